/*
 * Stacks an optional heading over an empty layout that is filled through body(), and paints the
 * rounded panel behind both itself.
 */
#include "progress/ui/progresscard.h"

#include "app/ui/stylerole.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tessaly {

ProgressCard::ProgressCard(QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_body(new QVBoxLayout)
{
    StyleRole::set(m_title, "panelTitle");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addLayout(m_body);
    m_body->setSpacing(8);
    // Hides the label until a title is given, so a card without a heading leaves no gap.
    setTitle(QString());
}

void ProgressCard::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

void ProgressCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    QColor fill = palette().color(QPalette::Base);
    // With both roles the same colour the card would vanish into the page, so a dark window gets a
    // lighter fill and a light one a slightly darker fill.
    if (fill == window)
        fill = window.lightness() < 128 ? window.lighter(125) : window.darker(103);
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.12f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // Half a pixel inward keeps the whole one-pixel border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tessaly
