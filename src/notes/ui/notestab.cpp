/*
 * Joins a NotesSession, which holds the listed notes and the open one, to a list panel and a
 * NoteEditor. User actions go to the session as calls, and what comes back goes through report(),
 * which shows a failure as a toast. The session answers with listChanged and openNoteChanged,
 * which lead to showList() and showOpenNote(). A change of book or language ends in retranslate(),
 * which also refills the list because its rows contain formatted text. While the list is refilled,
 * m_filling keeps the moving selection from being taken for a click.
 */
#include "notes/ui/notestab.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/linkchoicesquery.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "app/workspace.h"
#include "notes/notelist.h"
#include "notes/notessession.h"
#include "notes/ui/noteeditor.h"
#include "notes/ui/noterowdelegate.h"
#include "store/livequery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// The order of the entries in the sort box; the first becomes its current entry as soon as it is
// added.
constexpr NoteSort sorts[] = {NoteSort::Latest, NoteSort::Oldest, NoteSort::Title};

const QString saveFailedKey = QStringLiteral("notes.saveFailed");

} // namespace

NotesTab::NotesTab(Workspace &workspace, LinkChoicesQuery &choices, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_session(new NotesSession(workspace.db, SaveRule::every(NotesSession::autoSaveInterval), this))
    , m_header(new PageHeader(this))
    , m_pages(new QStackedWidget(this))
    , m_noBook(new EmptyState(this))
    , m_editorPages(new QStackedWidget(this))
    , m_editor(new NoteEditor(this))
    , m_empty(new EmptyState(this))
{
    setObjectName(QStringLiteral("notesTab"));
    m_editorPages->addWidget(m_editor);
    m_editorPages->addWidget(m_empty);
    auto *splitter = new QSplitter(this);
    // buildListPanel() creates m_list, m_sort and the filter fields, so it has to run before
    // showBook() and retranslate() below, which use them.
    splitter->addWidget(buildListPanel());
    splitter->addWidget(m_editorPages);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    // showBook() picks these pages by index, 0 without a book and 1 with one, so the order of the
    // two calls matters.
    m_pages->addWidget(m_noBook);
    m_pages->addWidget(splitter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_header);
    layout->addWidget(m_pages, 1);

    connect(m_session, &NotesSession::listChanged, this, &NotesTab::showList);
    connect(m_session, &NotesSession::openNoteChanged, this, &NotesTab::showOpenNote);
    connect(m_editor, &NoteEditor::changed, m_session, &NotesSession::editNote);
    connect(m_editor, &NoteEditor::saveRequested, this, [this] { report(m_session->saveNote()); });
    // The editor does not flip its own pin, so the state is read back from the draft after the
    // toggle, whatever its result, and handed to the button. The note is asked for again because
    // there may be none.
    connect(m_editor, &NoteEditor::pinRequested, this, [this] {
        report(m_session->togglePin());
        if (const WorkingCopy *note = m_session->openNote())
            m_editor->setPinned(boolField(note->draft(), "pinned"));
    });
    connect(m_editor, &NoteEditor::deleteRequested, this, &NotesTab::confirmDelete);
    connect(m_empty, &EmptyState::actionTriggered, this, &NotesTab::createNote);
    connect(&workspace.currentBook, &CurrentBook::changed, this, &NotesTab::showBook);
    connect(&I18n::instance(), &I18n::languageChanged, this, &NotesTab::retranslate);
    // The signal only tells of later changes, so the choices there are now have to be handed over
    // once.
    m_editor->setChoices(choices.choices());
    connect(&choices, &LinkChoicesQuery::changed, m_editor, &NoteEditor::setChoices);
    showBook();
    retranslate();
}

NotesTab::~NotesTab() = default;

QWidget *NotesTab::buildListPanel()
{
    auto *panel = new QWidget(this);
    m_listTitle = new QLabel(panel);
    StyleRole::set(m_listTitle, "panelTitle");
    m_newNote = new QPushButton(panel);
    StyleRole::set(m_newNote, "primary");
    m_search = new CommittedLineEdit(panel);
    m_search->setObjectName(QStringLiteral("notesSearch"));
    m_search->setClearButtonEnabled(true);
    m_tagFilter = new CommittedLineEdit(panel);
    m_tagFilter->setObjectName(QStringLiteral("notesTagFilter"));
    m_tagFilter->setClearButtonEnabled(true);
    m_sort = new QComboBox(panel);
    // The items get no text here, only the sort's key as data. retranslate() builds the label from
    // that key and applyFilter() turns it back into a NoteSort.
    for (NoteSort sort : sorts)
        m_sort->addItem(QString(), noteSortKey(sort));
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("notesList"));
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    m_list->setItemDelegate(new NoteRowDelegate(m_list));
    m_list->setSpacing(2);
    m_list->setFrameShape(QFrame::NoFrame);

    auto *top = new QHBoxLayout;
    top->addWidget(m_listTitle, 1);
    top->addWidget(m_newNote);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_tagFilter, 1);
    filters->addWidget(m_sort);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addLayout(top);
    layout->addWidget(m_search);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);

    connect(m_newNote, &QPushButton::clicked, this, &NotesTab::createNote);
    connect(m_search, &CommittedLineEdit::committedTextChanged, this, &NotesTab::applyFilter);
    connect(m_tagFilter, &CommittedLineEdit::committedTextChanged, this, &NotesTab::applyFilter);
    // Connected after the box is filled: adding the first item moves the index from -1 to 0, which
    // would otherwise already run applyFilter().
    connect(m_sort, &QComboBox::currentIndexChanged, this, &NotesTab::applyFilter);
    // setCurrentItem() in showList() emits this signal too, and without the m_filling check a mere
    // refill would select a note in the session. The item is null when no row is current.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling && item)
            selectNote(item->data(NoteRowDelegate::IdRole).toString());
    });
    return panel;
}

QList<LiveQuery *> NotesTab::queries() const
{
    return {m_session->query()};
}

void NotesTab::selectNote(const QString &noteId)
{
    // A refused store keeps the open note, and the list shows it selected again.
    report(m_session->select(noteId));
    // Queued, because this method can run inside the list's own currentItemChanged, and showList()
    // deletes the items that the list is still working with.
    QMetaObject::invokeMethod(this, &NotesTab::showList, Qt::QueuedConnection);
}

void NotesTab::createNote()
{
    report(m_session->createNote());
}

// The result reaches the caller as well as the toast, so that a failed store can keep the view
// open.
bool NotesTab::leave()
{
    return report(m_session->leave());
}

void NotesTab::enter()
{
    m_session->enter();
}

// An empty key stands for the general save message; only confirmDelete() names another.
bool NotesTab::report(const StoreResult &result, const QString &failureKey)
{
    return reportStoreResult(m_workspace.toasts, result, failureKey.isEmpty() ? saveFailedKey : failureKey);
}

// Reads all three controls afresh, so any of them can trigger it and the values their signals
// carry are not needed.
void NotesTab::applyFilter()
{
    m_session->setFilter(
        {m_search->text(), m_tagFilter->text(), noteSortOf(m_sort->currentData().toString())});
}

void NotesTab::retranslate()
{
    const bool book = m_workspace.currentBook.id().has_value();
    m_header->setTexts(text("notes.title"), text(book ? "notes.subtitle" : "notes.subtitleNoBook"));
    m_noBook->setTexts(text("notes.noBook"), {});
    m_listTitle->setText(text("notes.listTitle"));
    m_newNote->setText(text("notes.newNote"));
    m_search->setPlaceholderText(text("notes.search"));
    m_tagFilter->setPlaceholderText(text("notes.tagFilter"));
    // Changing an item's text leaves the index alone, so this does not set off applyFilter().
    for (int i = 0; i < m_sort->count(); ++i)
        m_sort->setItemText(i, translate(QStringLiteral("notes.sort.") + m_sort->itemData(i).toString()));
    m_empty->setTexts(text("notes.empty"), {});
    m_empty->setAction(text("notes.newNotePlus"));
    m_editor->retranslate();
    // noteRow() is given the language, so rows built before the change would keep their old texts.
    showList();
}

void NotesTab::showBook()
{
    // The session gets its book first, since the calls below depend on it: enter() has to act on
    // the new book, and hasBook() chooses the page. In the constructor the tab is not visible yet,
    // so entering is left to a later call of enter().
    m_session->setBook(m_workspace.currentBook.id());
    if (isVisible())
        m_session->enter(); // the frame left the view for the change of book, and it stays
    m_pages->setCurrentIndex(m_session->hasBook() ? 1 : 0);
    retranslate();
}

void NotesTab::showList()
{
    const QString language = I18n::instance().language();
    const QString open = m_session->openId();
    m_filling = true;
    m_list->clear();
    for (const Record &note : m_session->listed()) {
        const NoteRow row = noteRow(note, language);
        auto *item = new QListWidgetItem(row.title, m_list);
        item->setData(NoteRowDelegate::IdRole, row.id);
        item->setData(NoteRowDelegate::PinnedRole, row.pinned);
        item->setData(NoteRowDelegate::ExcerptRole, row.excerpt);
        item->setData(NoteRowDelegate::TagsRole, row.tags.join(QLatin1Char(' ')));
        item->setData(NoteRowDelegate::DateRole, row.date);
        // If the filter hides the open note, no row matches and none is current, while the editor
        // goes on showing the note.
        if (row.id == open)
            m_list->setCurrentItem(item);
    }
    m_filling = false;
}

void NotesTab::showOpenNote()
{
    WorkingCopy *note = m_session->openNote();
    // The cast gives both branches one type, as the editor and the empty state are unrelated
    // classes below QWidget.
    m_editorPages->setCurrentWidget(note ? static_cast<QWidget *>(m_editor) : m_empty);
    // Also called without a note, so that the editor lets go of the previous copy before the early
    // return.
    m_editor->setNote(note);
    if (!note)
        return;
    // Only a save set off by the timer is announced here, since nobody asked for it; other
    // triggers pass silently.
    connect(note, &WorkingCopy::saved, this, [this](WorkingCopy::Trigger trigger) {
        if (trigger == WorkingCopy::Trigger::Timed)
            m_workspace.toasts.success(text("common.autoSaved"));
    });
    connect(note, &WorkingCopy::saveFailed, this, [this](const StoreResult &result) { report(result); });
    // queries() lists just the session's own query, so the one belonging to the note is announced
    // when the note opens.
    Q_EMIT queryAdded(note->query());
    showList();
}

void NotesTab::confirmDelete()
{
    const WorkingCopy *note = m_session->openNote();
    if (!note)
        return;
    // The title comes from the draft, so the question names the note as it stands in the editor's
    // working copy.
    const QString question = translate(QStringLiteral("notes.deleteQuestion"),
                                       {{QStringLiteral("title"), noteTitle(note->draft())}});
    if (confirmDestructive(this, {text("common.delete"), question, text("common.delete")}))
        report(m_session->deleteNote(), QStringLiteral("common.deleteFailed"));
}

} // namespace tessaly
