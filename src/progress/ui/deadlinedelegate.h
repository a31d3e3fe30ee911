#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Draws a deadline row: the title, the date and countdown, the delete button, a bar of the ratio
// coloured by how far the book has come, and the words against the target. A click on the button
// (or Delete on the current row, handled by the list) asks to delete the deadline.
class DeadlineDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeadlineDelegate)

public:
    static constexpr int rowHeight = 64;

    explicit DeadlineDelegate(QObject *parent = nullptr);

    // The delete button's place in a row's rectangle.
    static QRect removeRect(const QRect &row);
    // Green from 80 %, amber from 50 %, else red.
    static QColor ratioColor(int ratio);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

Q_SIGNALS:
    void removeClicked(const QModelIndex &index);
};

} // namespace tessaly
