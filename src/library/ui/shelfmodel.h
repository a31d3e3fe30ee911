#pragma once

#include "library/shelf.h"

#include <QAbstractListModel>

#include <functional>

namespace tessaly {

// The cards of the shelf: the visible books, then the "Add new book" card.
class ShelfModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfModel)

public:
    explicit ShelfModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setBooks(std::vector<ShelfBook> books);
    // The book of a row; null for the "Add new book" card.
    const ShelfBook *book(int row) const;
    bool isAddCard(int row) const { return row == int(m_books.size()); }
    int bookCount() const { return int(m_books.size()); }

    QString currentBookId() const { return m_currentBookId; }
    void setCurrentBookId(const QString &id);
    // Repaints the cards whose cover is this asset.
    void coverReady(const QString &assetId);
    // Repaints every card, for a new language.
    void refreshTexts();

private:
    void repaintRowsWhere(const std::function<bool(const ShelfBook &)> &match);

    std::vector<ShelfBook> m_books;
    QString m_currentBookId;
};

} // namespace tessaly
