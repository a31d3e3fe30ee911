/*
 * Shows the workspace's books as cards and keeps them in step with the database. A live query over
 * four tables calls readShelf(), which replaces the snapshot in m_shelf; showShelf() then applies
 * filter and search to that snapshot and fills chips, pages and model. Typing and chip changes
 * repeat only the second step, without reading the database. Dialogs and prompts write to the
 * database, and their changes come back through the query.
 */
#include "library/ui/libraryview.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/ui/chipgroup.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/ui/stylerole.h"
#include "app/workspace.h"
#include "library/coverthumbnails.h"
#include "library/libraryactions.h"
#include "library/ui/bookcarddelegate.h"
#include "library/ui/bookdeletionprompt.h"
#include "library/ui/bookdialog.h"
#include "library/ui/seriesdialog.h"
#include "library/ui/serieslistdialog.h"
#include "library/ui/shelfmodel.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key, const char *fallback)
{
    return translate(QString::fromLatin1(key), {}, QString::fromLatin1(fallback));
}

// Gives the bare label; showShelf() appends the number of books.
QString chipText(ShelfFilter filter)
{
    switch (filter) {
    case ShelfFilter::All:
        return text("library.filter.all", "All");
    case ShelfFilter::Ongoing:
        return text("library.filter.ongoing", "Ongoing");
    case ShelfFilter::Completed:
        return text("library.filter.completed", "Completed");
    case ShelfFilter::Planning:
        return text("library.filter.planning", "Planning");
    case ShelfFilter::Hiatus:
        return text("library.filter.hiatus", "Hiatus");
    }
    return {};
}

} // namespace

// The order matters: the thumbnails and the model exist before buildShelf() hands them to the
// delegate, and both build methods run before the layouts take up their widgets.
LibraryView::LibraryView(Workspace &workspace, QWidget *parent)
    : FeatureView(parent)
    , m_workspace(workspace)
    , m_seriesDraft(RecordDefaults::series())
    , m_covers(std::make_unique<CoverThumbnails>(workspace.db.path()))
    , m_model(new ShelfModel(this))
{
    setObjectName(QStringLiteral("libraryView"));
    m_header = new PageHeader(this);
    buildToolbar();
    buildShelf();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(m_header);
    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(6);
    toolbar->addWidget(m_search, 1);
    toolbar->addWidget(m_chips);
    toolbar->addSpacing(12);
    toolbar->addWidget(m_shelfLayout);
    toolbar->addWidget(m_gridLayout);
    toolbar->addSpacing(12);
    toolbar->addWidget(m_seriesList);
    toolbar->addWidget(m_newSeries);
    toolbar->addWidget(m_newBook);
    layout->addLayout(toolbar);
    layout->addWidget(m_pages, 1);

    // A thumbnail that becomes ready later is passed to the model, which stands between the loader
    // and the cards.
    connect(m_covers.get(), &CoverThumbnails::ready, m_model, &ShelfModel::coverReady);
    connect(&workspace.currentBook, &CurrentBook::changed, this,
            [this](const std::optional<QString> &id) { m_model->setCurrentBookId(id.value_or(QString())); });
    connect(&I18n::instance(), &I18n::languageChanged, this, &LibraryView::retranslate);
    // The signal above reports later changes only, so the book that is already current is set by
    // hand.
    m_model->setCurrentBookId(workspace.currentBook.id().value_or(QString()));
    // The callback reaches the search field, the chips, the pages and the model, so the query is
    // created after all of them. Chapters are watched for the counts on the cards and assets for
    // the covers.
    m_query = new LiveQuery(
        workspace.db, {Tables::books, Tables::series, Tables::chapters, Tables::assets},
        [this] { readShelf(); }, this);
    watch(m_query);
    // The build methods leave labels and buttons without text; this first call fills them, and
    // later ones follow a change of language.
    retranslate();
}

// Defined here, where CoverThumbnails is a complete type, which the owning pointer needs to delete
// it.
LibraryView::~LibraryView() = default;

void LibraryView::buildToolbar()
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("librarySearch"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &LibraryView::showShelf);

    m_chips = new ChipGroup(this, ChipGroup::Flow::OneRow);
    connect(m_chips, &ChipGroup::currentChanged, this, [this](const QString &key) {
        // The key is the filter's number as text, as written by showShelf(): "2" stands for
        // Completed.
        m_filter = ShelfFilter(key.toInt());
        showShelf();
    });

    // The two buttons share a parent and are auto-exclusive, so checking one releases the other.
    // The shelf button starts checked to match the delegate's initial layout.
    auto layoutButton = [this](bool grid) {
        auto *button = new QToolButton(this);
        button->setCheckable(true);
        button->setChecked(!grid);
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, [this, grid] { setLayoutMode(grid); });
        return button;
    };
    m_shelfLayout = layoutButton(false);
    m_shelfLayout->setObjectName(QStringLiteral("shelfLayout"));
    StyleRole::set(m_shelfLayout, "shelfLayout");
    m_gridLayout = layoutButton(true);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    StyleRole::set(m_gridLayout, "gridLayout");

    m_seriesList = new QPushButton(this);
    m_seriesList->setObjectName(QStringLiteral("seriesListButton"));
    connect(m_seriesList, &QPushButton::clicked, this, &LibraryView::openSeriesList);
    m_newSeries = new QPushButton(this);
    m_newSeries->setObjectName(QStringLiteral("newSeries"));
    connect(m_newSeries, &QPushButton::clicked, this, &LibraryView::openNewSeries);
    m_newBook = new QPushButton(this);
    m_newBook->setObjectName(QStringLiteral("newBook"));
    m_newBook->setDefault(false);
    connect(m_newBook, &QPushButton::clicked, this, &LibraryView::openNewBook);
}

void LibraryView::buildShelf()
{
    // The view does not take ownership of its delegate, so this widget is its parent.
    m_delegate = new BookCardDelegate(*m_model, *m_covers, this);
    m_cards = new QListView(this);
    m_cards->setObjectName(QStringLiteral("libraryCards"));
    m_cards->setModel(m_model);
    m_cards->setItemDelegate(m_delegate);
    m_cards->setViewMode(QListView::IconMode);
    // Icon mode would let the user drag cards about; Static pins them, and Adjust wraps the rows
    // anew when the width changes.
    m_cards->setMovement(QListView::Static);
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setSpacing(10);
    m_cards->setMouseTracking(true);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->verticalScrollBar()->setSingleStep(24);
    // The current book is marked by the delegate's ring, not by a selection. The view still keeps
    // a current index, which the keyboard handling in eventFilter() works with.
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->viewport()->setAutoFillBackground(false);
    m_cards->installEventFilter(this);
    connect(m_cards, &QListView::clicked, this,
            [this](const QModelIndex &index) { activateCard(index.row()); });
    m_cards->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_cards, &QListView::customContextMenuRequested, this, &LibraryView::showCardMenu);

    auto *empty = new QWidget(this);
    m_empty = new EmptyState(empty);
    connect(m_empty, &EmptyState::actionTriggered, this, &LibraryView::emptyStateAction);
    auto *emptyLayout = new QVBoxLayout(empty);
    // One part of the free height above and two below put the message somewhat over the middle.
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(m_empty);
    emptyLayout->addStretch(2);

    m_pages = new QStackedWidget(this);
    // The order sets the page numbers showShelf() uses: 0 for the cards, 1 for the empty state.
    m_pages->addWidget(m_cards);
    m_pages->addWidget(empty);
}

void LibraryView::retranslate()
{
    m_header->setTexts(text("library.title", "My Library"), QString());
    m_search->setPlaceholderText(text("library.search", "Search books..."));
    m_shelfLayout->setText(text("library.layoutShelf", "Shelf"));
    m_gridLayout->setText(text("library.layoutGrid", "Grid"));
    m_seriesList->setText(text("library.seriesList.open", "Series…"));
    m_newSeries->setText(text("library.newSeries", "New series"));
    m_newBook->setText(text("library.newBook", "New book"));
    // Chip labels and the empty state are written by showShelf(), so it has to run again for a new
    // language. The cards translate their texts while painting and are refreshed through the
    // model.
    showShelf();
    m_model->refreshTexts();
}

void LibraryView::readShelf()
{
    m_shelf = Shelf::read(m_workspace.db);
    showShelf();
}

// Rebuilds everything that depends on snapshot, filter or search. It can run at any time, as it
// reads only the snapshot.
void LibraryView::showShelf()
{
    ChipGroup::Chips chips;
    for (ShelfFilter filter : kShelfFilters) {
        // The count ignores the search, so a chip may read "Ongoing 3" while the search leaves a
        // single card.
        chips.append({QString::number(int(filter)),
                      chipText(filter) + QLatin1Char(' ') + QString::number(m_shelf.countFor(filter))});
    }
    m_chips->setChips(chips);
    std::vector<ShelfBook> books = m_shelf.visible(m_filter, m_search->text());
    // Decided before the list is moved into the model below, after which it must not be read.
    m_pages->setCurrentIndex(books.empty() ? 1 : 0);
    showEmptyState();
    m_model->setBooks(std::move(books));
}

// Tells whether the workspace has any books, not whether some are hidden. The answer fits its name
// only while the empty page is showing, which is when the text and the button matter.
bool LibraryView::onlyFilteredOut() const
{
    return !m_shelf.books().empty();
}

void LibraryView::showEmptyState()
{
    // "No books yet" would be untrue while books exist that the filter or search hides.
    if (onlyFilteredOut()) {
        m_empty->setTexts({}, text("library.noMatch", "No books match this filter or search."));
        m_empty->setAction(text("library.clearFilter", "Clear filter"));
    } else {
        m_empty->setTexts({}, text("library.empty", "No books yet. Start your first shelf."));
        m_empty->setAction(text("library.newBook", "New book"));
    }
}

// Asks the same question as showEmptyState(), so the button does what its label says.
void LibraryView::emptyStateAction()
{
    if (!onlyFilteredOut()) {
        openNewBook();
        return;
    }
    m_filter = ShelfFilter::All;
    m_chips->setCurrent(QString::number(int(ShelfFilter::All)));
    m_search->clear();
    // Clearing a search field that is already empty sends no signal, so the shelf is redrawn
    // explicitly after the filter is reset.
    showShelf();
}

void LibraryView::setLayoutMode(bool grid)
{
    m_delegate->setLayout(grid ? BookCardDelegate::Layout::Grid : BookCardDelegate::Layout::Shelf);
    // A relayout asks the delegate for the new card proportions.
    m_cards->doItemsLayout();
}

// Works in two steps: a book that is not current becomes current, and only activating the current
// book opens its dialog. The add card goes straight to a new book.
void LibraryView::activateCard(int row)
{
    if (m_model->isAddCard(row)) {
        openNewBook();
        return;
    }
    const ShelfBook *book = m_model->book(row);
    if (!book)
        return;
    if (book->id != m_model->currentBookId()) {
        m_workspace.currentBook.setId(book->id);
        return;
    }
    // The card holds a summary only, so the full record is read for editing. If the book has been
    // deleted in the meantime, nothing opens.
    const auto stored = m_workspace.db.get(Tables::books, book->id);
    if (!stored)
        return;
    const QImage cover =
        book->hasCover() ? m_covers->thumbnail(book->coverAssetId, book->coverVersion) : QImage();
    openBook(RecordDefaults::withDefaults(Tables::books, *stored), true, cover);
}

void LibraryView::showCardMenu(const QPoint &position)
{
    // A click between the cards gives an invalid index with row -1; like the add card, it has no
    // book and gets no menu.
    const ShelfBook *book = m_model->book(m_cards->indexAt(position).row());
    if (!book)
        return;
    QMenu menu(this);
    // Copied because the menu runs its own event loop, in which the live query may replace the
    // model's books and leave the pointer dangling.
    const QString bookId = book->id;
    menu.addAction(text("library.deleteBook", "Delete book…"), this, [this, bookId] { deleteBook(bookId); });
    menu.exec(m_cards->viewport()->mapToGlobal(position));
}

void LibraryView::deleteBook(const QString &bookId)
{
    BookDeletionPrompt::deleteBook(this, m_workspace, bookId);
}

void LibraryView::openNewBook()
{
    // Series come newest change first, so a new book is proposed for the one changed last, or for
    // none when there are no series.
    const QString newestSeries = m_shelf.series().empty() ? QString() : m_shelf.series().front().id;
    openBook(LibraryActions::newBookDraft(newestSeries), false, QImage());
}

// open() returns at once, so the dialog lives on the heap and deletes itself on closing. It copies
// the series into its box while being built, so a later read of the shelf does not disturb it.
void LibraryView::openBook(const Record &draft, bool stored, const QImage &cover)
{
    auto *dialog = new BookDialog(m_workspace, *m_covers, m_shelf.series(), draft, stored, cover, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void LibraryView::openNewSeries()
{
    auto *dialog = new SeriesDialog(m_workspace.db, m_workspace.toasts, m_seriesDraft, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished() arrives before the dialog is deleted, so its draft can still be read here.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // A created series starts the next dialog afresh; a cancelled one keeps what was typed.
        m_seriesDraft = result == QDialog::Accepted ? RecordDefaults::series() : dialog->draft();
    });
    dialog->open();
}

void LibraryView::openSeriesList()
{
    auto *dialog = new SeriesListDialog(m_workspace, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Only the create request does anything. The timer is tied to this view, so the call is dropped if
// the view is gone by then.
void LibraryView::enter(const ViewRequest &request)
{
    // After the frame has shown the view, so the dialog opens over it.
    if (request.argument == ViewRequest::create)
        QTimer::singleShot(0, this, &LibraryView::openNewBook);
}

// Handles keys pressed on the card list. Returning true keeps a handled key from the list itself;
// everything else goes on to the base class.
bool LibraryView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cards && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys do the same as a click, so pressing Return twice on a book makes it current
        // and then opens it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            m_cards->currentIndex().isValid()) {
            activateCard(m_cards->currentIndex().row());
            return true;
        }
        const ShelfBook *book = m_model->book(m_cards->currentIndex().row());
        // Delete needs a book under the current index, so on the add card the key passes through.
        if (key == Qt::Key_Delete && book) {
            deleteBook(book->id);
            return true;
        }
    }
    return FeatureView::eventFilter(watched, event);
}

} // namespace tessaly
