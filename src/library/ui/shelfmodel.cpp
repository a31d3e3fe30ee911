/*
 * Presents the visible books as a flat list with one extra row at the end. New books replace the
 * whole list in a model reset, while a new current book, an arrived cover or a new language emits
 * dataChanged for the rows concerned.
 */
#include "library/ui/shelfmodel.h"

#include "app/i18n.h"
#include "library/librarytexts.h"

namespace tessaly {

ShelfModel::ShelfModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int ShelfModel::rowCount(const QModelIndex &parent) const
{
    // The rows have no children, so a valid parent has none. An empty shelf still has one row.
    return parent.isValid() ? 0 : int(m_books.size()) + 1;
}

QVariant ShelfModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const ShelfBook *shown = book(index.row());
    if (!shown)
        return translate(QStringLiteral("library.addNewBook"), {}, QStringLiteral("Add new book"));
    return LibraryTexts::bookTitle(shown->title);
}

void ShelfModel::setBooks(std::vector<ShelfBook> books)
{
    beginResetModel();
    m_books = std::move(books);
    endResetModel();
}

const ShelfBook *ShelfModel::book(int row) const
{
    return row >= 0 && row < int(m_books.size()) ? &m_books[size_t(row)] : nullptr;
}

void ShelfModel::setCurrentBookId(const QString &id)
{
    // Kept before it is overwritten: the card losing the mark needs a repaint as well as the one
    // gaining it.
    const QString previous = m_currentBookId;
    m_currentBookId = id;
    repaintRowsWhere([&](const ShelfBook &book) { return book.id == previous || book.id == id; });
}

void ShelfModel::coverReady(const QString &assetId)
{
    repaintRowsWhere([&](const ShelfBook &book) { return book.coverAssetId == assetId; });
}

void ShelfModel::refreshTexts()
{
    // There is at least one row, so both ends are valid; three books give rows 0 to 3.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void ShelfModel::repaintRowsWhere(const std::function<bool(const ShelfBook &)> &match)
{
    for (int row = 0; row < int(m_books.size()); ++row) {
        if (match(m_books[size_t(row)]))
            Q_EMIT dataChanged(index(row), index(row));
    }
}

} // namespace tessaly
