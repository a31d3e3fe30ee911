/*
 * Paints a filled circle with the first character of a name in it, from the initial and colour
 * that the setters store.
 */
#include "app/ui/initialavatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>

namespace tessaly {

InitialAvatar::InitialAvatar(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::Highlight))
{
    setFixedSize(diameter, diameter);
}

QString InitialAvatar::initialOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Works by grapheme, so a letter with a combining accent or an emoji of several code units
    // stays whole. Empty text has no next boundary and yields an empty initial.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return end <= 0 ? QString() : trimmed.left(end).toUpper();
}

void InitialAvatar::setName(const QString &name)
{
    m_initial = initialOf(name);
    update();
}

void InitialAvatar::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void InitialAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(rect());
    // Text in white or black, whichever stands out more on the colour (by perceived brightness).
    const qreal brightness = 0.299 * m_color.redF() + 0.587 * m_color.greenF() + 0.114 * m_color.blueF();
    // Pure yellow reaches 0.886 and gets black text, pure red 0.299 and gets white.
    painter.setPen(brightness > 0.6 ? Qt::black : Qt::white);
    QFont font = this->font();
    // The text is 45% of the diameter: 18 pixels for 40. At 16 the result would be 7, so the floor
    // of 8 applies.
    font.setPixelSize(qMax(8, height() * 9 / 20));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, m_initial);
}

} // namespace tessaly
