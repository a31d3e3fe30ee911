#pragma once

#include "app/ui/featureview.h"
#include "library/shelf.h"
#include "store/record.h"

#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tessaly {

class BookCardDelegate;
class ChipGroup;
class EmptyState;
class CoverThumbnails;
class LiveQuery;
class PageHeader;
class ShelfModel;
struct Workspace;

// "My Library": the shelf of every book, its filters and search, and the series and book dialogs.
// Clicking a book makes it current; clicking the current book opens it for editing. Entered with
// ViewRequest::create, it opens the new-book dialog.
class LibraryView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LibraryView)

public:
    explicit LibraryView(Workspace &workspace, QWidget *parent = nullptr);
    ~LibraryView() override;

    void enter(const ViewRequest &request) override;

    void openNewBook();
    void openNewSeries();
    void openSeriesList();
    void activateCard(int row);
    void deleteBook(const QString &bookId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void buildShelf();
    void retranslate();
    void readShelf();
    void showShelf();
    bool onlyFilteredOut() const;
    void showEmptyState();
    void emptyStateAction();
    void setLayoutMode(bool grid);
    void showCardMenu(const QPoint &position);
    void openBook(const Record &draft, bool stored, const QImage &cover);

    Workspace &m_workspace;
    Shelf m_shelf;
    ShelfFilter m_filter = ShelfFilter::All;
    Record m_seriesDraft;

    std::unique_ptr<CoverThumbnails> m_covers;
    ShelfModel *m_model = nullptr;
    BookCardDelegate *m_delegate = nullptr;
    LiveQuery *m_query = nullptr;

    PageHeader *m_header = nullptr;
    QLineEdit *m_search = nullptr;
    ChipGroup *m_chips = nullptr;
    QToolButton *m_shelfLayout = nullptr;
    QToolButton *m_gridLayout = nullptr;
    QPushButton *m_seriesList = nullptr;
    QPushButton *m_newSeries = nullptr;
    QPushButton *m_newBook = nullptr;
    QStackedWidget *m_pages = nullptr;
    QListView *m_cards = nullptr;
    EmptyState *m_empty = nullptr;
};

} // namespace tessaly
