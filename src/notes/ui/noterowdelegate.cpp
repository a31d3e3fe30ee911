/*
 * Draws the rows of the notes list as rounded cards with three lines of text, and tells the list
 * how high such a card is. The view asks sizeHint() for the height, then paint() works down the
 * rectangle it is given, from title to excerpt to the line shared by tags and date. Both take
 * their line heights from the same fonts, padding and gap, so a layout change in one has to be
 * made in the other. Nothing is kept between rows: the texts come from the model index and the
 * colours from the option's palette.
 */
#include "notes/ui/noterowdelegate.h"

#include "app/ui/theme.h"

#include <QPainter>

namespace tessaly {

namespace {

constexpr int padding = 10;
constexpr int lineGap = 4;

QString elided(const QFont &font, const QString &text, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QFont smaller(QFont font)
{
    Theme::scale(font, 0.88);
    return font;
}

} // namespace

// The height is the three lines plus 28 pixels: two gaps of 4 and a padding of 10 above and below.
// The index is ignored, so rows in the same font are equally high.
QSize NoteRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QFont bold = option.font;
    bold.setBold(true);
    const int height = QFontMetrics(bold).height() + QFontMetrics(option.font).height() +
                       QFontMetrics(smaller(option.font)).height() + 2 * lineGap + 2 * padding;
    return {200, height};
}

void NoteRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    const QRectF card = QRectF(option.rect).adjusted(2, 2, -2, -2);
    QColor fill = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    // At 18% opacity the highlight only tints the card, so the text can keep its normal colours on
    // a selected row.
    if (selected)
        fill.setAlphaF(0.18f);
    painter->setPen(QPen(selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Mid), 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(card, 8, 8);

    const QRect inner = option.rect.adjusted(padding, padding, -padding, -padding);
    QFont bold = option.font;
    bold.setBold(true);
    const QFont small = smaller(option.font);
    const QColor text = palette.color(QPalette::Text);
    const QColor muted = palette.color(QPalette::PlaceholderText);
    int y = inner.top();

    QString title = index.data(Qt::DisplayRole).toString();
    if (index.data(PinnedRole).toBool())
        title = QStringLiteral("📌 ") + title;
    painter->setFont(Theme::withEmoji(bold));
    painter->setPen(text);
    const int titleHeight = QFontMetrics(bold).height();
    painter->drawText(QRect(inner.left(), y, inner.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(bold, title, inner.width()));
    y += titleHeight + lineGap;

    painter->setFont(option.font);
    painter->setPen(muted);
    const int excerptHeight = QFontMetrics(option.font).height();
    painter->drawText(QRect(inner.left(), y, inner.width(), excerptHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(option.font, index.data(ExcerptRole).toString(), inner.width()));
    y += excerptHeight + lineGap;

    painter->setFont(small);
    // The date is drawn whole on the right and the tags get what is left: in 180 pixels with a
    // date 60 wide, they are cut at 110.
    const QRect last(inner.left(), y, inner.width(), QFontMetrics(small).height());
    const QString date = index.data(DateRole).toString();
    const int dateWidth = QFontMetrics(small).horizontalAdvance(date);
    painter->drawText(last, Qt::AlignRight | Qt::AlignVCenter, date);
    painter->setPen(palette.color(QPalette::Highlight));
    painter->drawText(last.adjusted(0, 0, -dateWidth - padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(small, index.data(TagsRole).toString(), last.width() - dateWidth - padding));
    painter->restore();
}

} // namespace tessaly
