/*
 * Paints a deadline as one row of fixed height and handles the mouse on its delete button, which
 * is drawn and not a widget. The texts and the ratio come from the model by role. Painting, clicks
 * and the tooltip all take the button's place from removeRect(), so what is drawn and what reacts
 * stay together. A click only emits removeClicked(); deleting is left to the receiver.
 */
#include "progress/ui/deadlinedelegate.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "progress/ui/deadlinemodel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tessaly {

namespace {

// Pixels within a row: the title line and the button are 24 high, and the bar runs from 30 to 38
// below the top, with the words under it.
constexpr int buttonSize = 24;
constexpr int barTop = 30;
constexpr int barHeight = 8;

QFont titleFont()
{
    QFont font = Theme::interfaceFont(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

DeadlineDelegate::DeadlineDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QRect DeadlineDelegate::removeRect(const QRect &row)
{
    // QRect::right() is the last column inside the rectangle, hence the + 1: in a row from 0 to
    // 299 the button covers 276 to 299.
    return {row.right() - buttonSize + 1, row.top() + 1, buttonSize, buttonSize};
}

QColor DeadlineDelegate::ratioColor(int ratio)
{
    if (ratio >= 80)
        return QColor(0x4C, 0x9A, 0x6A);
    return ratio >= 50 ? QColor(0xD8, 0x9B, 0x2B) : QColor(0xC8, 0x55, 0x3D);
}

void DeadlineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The view uses the same painter for its other rows, so the font, pen, brush and hint set here
    // are undone by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The lowest 8 pixels are the gap to the next row. Only the bottom edge moves, so the button
    // lies where the event handlers find it from the full option.rect.
    const QRect row = option.rect.adjusted(0, 0, 0, -8);
    const QPalette &palette = option.palette;
    const QRect remove = removeRect(row);
    // Drawn first so that the texts and the bar lie on top of the tint, which covers the gap as
    // well.
    if (option.state & QStyle::State_HasFocus) {
        QColor focus = palette.color(QPalette::Highlight);
        focus.setAlphaF(0.12f);
        painter->fillRect(option.rect, focus);
    }

    const QRect topLine(row.left(), row.top(), remove.left() - row.left() - 6, buttonSize);
    const QString when = index.data(DeadlineModel::WhenRole).toString();
    painter->setFont(Theme::interfaceFont(13));
    // fontMetrics() follows the painter's current font, so the width has to be measured before the
    // switch to the title font.
    const int whenWidth = painter->fontMetrics().horizontalAdvance(when);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(topLine, Qt::AlignRight | Qt::AlignVCenter, when);
    painter->setFont(titleFont());
    painter->setPen(palette.color(QPalette::WindowText));
    // The title gets what the date leaves, less 12 pixels, and is cut with an ellipsis when
    // longer.
    const QRect titleRect = topLine.adjusted(0, 0, -whenWidth - 12, 0);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data(DeadlineModel::TitleRole).toString(),
                                                        Qt::ElideRight, titleRect.width()));
    painter->setFont(Theme::interfaceFont(13));
    painter->drawText(remove, Qt::AlignCenter, QStringLiteral("✕"));

    QColor track = palette.color(QPalette::WindowText);
    track.setAlphaF(0.1f);
    const QRectF bar(row.left(), row.top() + barTop, row.width(), barHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(track);
    painter->drawRoundedRect(bar, barHeight / 2.0, barHeight / 2.0);
    const int ratio = index.data(DeadlineModel::RatioRole).toInt();
    // The fill is a share of the track: a ratio of 25 on 400 pixels gives 100. Nothing clips it
    // here, so the model's ratio must not exceed 100.
    if (ratio > 0) {
        painter->setBrush(ratioColor(ratio));
        painter->drawRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * ratio / 100.0, bar.height())),
                                 barHeight / 2.0, barHeight / 2.0);
    }
    painter->setPen(palette.color(QPalette::WindowText));
    // In a 64 pixel row, 56 remain without the gap; the words get the 16 from 40 down to the last
    // one at 55.
    painter->drawText(QRect(row.left(), row.top() + barTop + barHeight + 2, row.width(),
                            row.bottom() - row.top() - barTop - barHeight - 1),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(DeadlineModel::WordsRole).toString());
    painter->restore();
}

QSize DeadlineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

bool DeadlineDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Acts on release of the left button over the mark; returning true keeps the base class
        // from handling the same click.
        if (mouse->button() == Qt::LeftButton &&
            removeRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT removeClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool DeadlineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Elsewhere in the row the base class decides, showing the item's own tooltip if it has one.
    if (event->type() == QEvent::ToolTip && removeRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), translate(QStringLiteral("progress.deleteDeadline")), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace tessaly
