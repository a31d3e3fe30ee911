#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

class CoverThumbnails;
class ShelfModel;
struct ShelfBook;

// Paints the book cards and the "Add new book" card. The two layouts differ only in the card's
// proportions: tall covers on the shelf, wide ones in the grid.
class BookCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookCardDelegate)

public:
    enum class Layout { Shelf, Grid };

    BookCardDelegate(ShelfModel &model, CoverThumbnails &covers, QObject *parent = nullptr);

    void setLayout(Layout layout) { m_layout = layout; }
    Layout layout() const { return m_layout; }
    QSize cardSize() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QRectF coverRect(const QRect &card) const;
    void paintBook(QPainter &painter, const QStyleOptionViewItem &option, const ShelfBook &book,
                   bool current) const;
    void paintCoverTexts(QPainter &painter, const QRectF &cover, const ShelfBook &book,
                         const QFont &base) const;
    void paintDetails(QPainter &painter, const QStyleOptionViewItem &option, const QRectF &area,
                      const ShelfBook &book) const;
    void paintAddCard(QPainter &painter, const QStyleOptionViewItem &option) const;

    ShelfModel &m_model;
    CoverThumbnails &m_covers;
    Layout m_layout = Layout::Shelf;
};

} // namespace tessaly
