/*
 * Shows a cover at a fixed size as it will look with the current input; show() stores the values
 * and schedules a repaint, and paintEvent() draws from them.
 */
#include "library/ui/coverpreview.h"
#include "app/ui/theme.h"

#include "library/ui/coverpainter.h"

#include <QPainter>

namespace tessaly {

CoverPreview::CoverPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("coverPreview"));
    setFixedSize(sizeHint());
}

// This hides QWidget::show() for callers that hold a CoverPreview.
void CoverPreview::show(const QImage &picture, const QColor &theme, const QString &title)
{
    m_picture = picture;
    m_theme = theme;
    m_title = title;
    // The title is only painted or not drawn at all, so a screen reader gets it from here.
    setAccessibleName(title);
    update();
}

void CoverPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CoverPainter::paint(painter, rect(), m_picture, m_theme, 8);
    // The title is written only on the gradient; a picture stands alone.
    if (!m_picture.isNull())
        return;
    QFont font = this->font();
    font.setBold(true);
    Theme::scale(font, 1.15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_title);
}

} // namespace tessaly
