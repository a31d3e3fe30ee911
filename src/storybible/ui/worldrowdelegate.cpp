/*
 * Draws a list row by hand as two lines of text with a delete mark at the right, and turns a click
 * on that mark into a signal carrying the row's id. The style paints the background first and the
 * text goes over it. deleteRect serves both drawing and hit testing, so the mark reacts where it
 * is painted.
 */
#include "storybible/ui/worldrowdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tessaly {

namespace {

constexpr int kPadding = 8;
constexpr int kMarkSize = 22;

} // namespace

QSize WorldRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics metrics(option.font);
    // A font 16 pixels high gives 16 + 32 + 4 = 52; the 4 is the gap between the two lines.
    return {option.rect.width(), 2 * kPadding + 2 * metrics.height() + 4};
}

QRect WorldRowDelegate::deleteRect(const QRect &rect)
{
    // QRect::right() is left + width - 1: in a row of 300 by 52 at the origin the mark starts at x
    // = 299 - 8 - 22 = 269 and y = 15.
    return {rect.right() - kPadding - kMarkSize, rect.top() + (rect.height() - kMarkSize) / 2, kMarkSize,
            kMarkSize};
}

void WorldRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Otherwise the style would draw the display text too, beneath the lines drawn below.
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &colours = option.palette;
    // The right margin leaves room for the mark: in a row 300 wide the text ends at 261, before
    // the mark at 269.
    const QRect inner = option.rect.adjusted(kPadding, kPadding, -2 * kPadding - kMarkSize, -kPadding);
    QFont nameFont = option.font;
    nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setFont(nameFont);
    painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(
        inner, Qt::AlignLeft | Qt::AlignTop,
        nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, inner.width()));
    const QString second =
        (QStringList{index.data(SubtitleRole).toString()} + index.data(TagsRole).toStringList())
            .join(QStringLiteral("  "));
    painter->setFont(option.font);
    painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                      metrics.elidedText(second, Qt::ElideRight, inner.width()));
    painter->drawText(deleteRect(option.rect), Qt::AlignCenter, QStringLiteral("✕"));
    painter->restore();
}

bool WorldRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The id is read during the event and held by value, since the index may no longer be valid
    // when the queued signal goes out.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            deleteRect(option.rect).contains(mouse->position().toPoint())) {
            // After the click is handled: the deletion refills the list this row belongs to.
            QMetaObject::invokeMethod(
                this, [this, id = index.data(IdRole).toString()] { Q_EMIT deleteRequested(id); },
                Qt::QueuedConnection);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace tessaly
