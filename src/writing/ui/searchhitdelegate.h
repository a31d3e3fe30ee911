#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Draws a search result's context with its match marked; rows without a match draw as usual.
class SearchHitDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchHitDelegate)

public:
    // A QPoint of the match's start and length in the row's text.
    static constexpr int MatchRole = Qt::UserRole + 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tessaly
