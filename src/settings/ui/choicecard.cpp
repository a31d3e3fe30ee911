/*
 * Paints a checkable card by hand, while QAbstractButton supplies clicking, the checked state and
 * the title as its text. setTexts() stores what is shown and asks for a new layout and repaint.
 * sizeHint() and paintEvent() compute the text height with the same formula, so a change to line
 * count or gap must be made in both.
 */
#include "settings/ui/choicecard.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace tessaly {

namespace {
constexpr int kPadding = 14;
constexpr int kBadgeSize = 36;
} // namespace

ChoiceCard::ChoiceCard(const QString &value, QWidget *parent)
    : QAbstractButton(parent)
    , m_value(value)
{
    setObjectName(QStringLiteral("choiceCard"));
    setCheckable(true);
    // Makes Qt repaint the card when the pointer enters or leaves, which the underMouse() border
    // in paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChoiceCard::setTexts(const QString &badge, const QString &title, const QString &detail)
{
    m_badge = badge;
    m_detail = detail;
    setText(title);
    // The detail line is only painted, so it joins the accessible name to reach screen readers.
    setAccessibleName(detail.isEmpty() ? title : title + QStringLiteral(", ") + detail);
    // The height depends on whether badge and detail are present, so the layout has to ask for the
    // size again.
    updateGeometry();
    update();
}

QSize ChoiceCard::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int lines = m_detail.isEmpty() ? 1 : 2;
    const int textHeight = metrics.height() * lines + (lines - 1) * 2;
    // The taller of text and badge decides. With a font height of 16, two lines take 34 and the
    // badge 36, so the card is 36 + 28 = 64 high.
    return {220, std::max(textHeight, m_badge.isEmpty() ? 0 : kBadgeSize) + 2 * kPadding};
}

void ChoiceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor text = palette().color(QPalette::WindowText);
    QColor border = text;
    // Strongest when checked, then under the pointer, then at rest; the badge of an unchecked card
    // is filled with the same colour.
    border.setAlphaF(isChecked() ? 1.0 : (underMouse() ? 0.35 : 0.18));
    QColor fill = accent;
    fill.setAlphaF(isChecked() ? 0.12 : 0.0);

    // A pen is centred on its path, so the 2-pixel checked border needs 1 pixel of room on each
    // side to avoid being clipped.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(isChecked() ? accent : border, isChecked() ? 2 : 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 10, 10);

    // x is the left edge of the text; a badge moves it right by its own size and a 12-pixel gap.
    int x = kPadding;
    if (!m_badge.isEmpty()) {
        const QRect badge(x, (height() - kBadgeSize) / 2, kBadgeSize, kBadgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? accent : border);
        painter.drawRoundedRect(badge, 8, 8);
        QFont badgeFont = font();
        badgeFont.setBold(true);
        painter.setFont(badgeFont);
        painter.setPen(isChecked() ? palette().color(QPalette::HighlightedText) : text);
        painter.drawText(badge, Qt::AlignCenter, m_badge);
        x += kBadgeSize + 12;
    }

    const QFontMetrics metrics(font());
    const int lines = m_detail.isEmpty() ? 1 : 2;
    int y = (height() - (metrics.height() * lines + (lines - 1) * 2)) / 2;
    // A checked card gives up 24 pixels: 20 for the tick drawn further down and 4 as a gap.
    const int textWidth = width() - x - kPadding - (isChecked() ? 24 : 0);
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(text);
    // Elided with the metrics of the bold font, which runs wider than the regular one; measuring
    // with the regular font could let a long title be cut off.
    painter.drawText(QRect(x, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(titleFont).elidedText(this->text(), Qt::ElideRight, textWidth));
    if (!m_detail.isEmpty()) {
        y += metrics.height() + 2;
        QColor muted = text;
        muted.setAlphaF(0.65);
        painter.setFont(font());
        painter.setPen(muted);
        painter.drawText(QRect(x, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_detail, Qt::ElideRight, textWidth));
    }
    if (isChecked()) {
        painter.setPen(accent);
        painter.setFont(titleFont);
        painter.drawText(QRect(width() - kPadding - 20, 0, 20, height()), Qt::AlignCenter,
                         QStringLiteral("✓"));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Inset so that the focus frame lies inside the card's border.
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace tessaly
