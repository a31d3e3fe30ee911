/*
 * Assembles the writing page and connects its widgets to a DeskSession, which holds the book, the
 * selected chapter and the edit waiting to be stored. What the author does in the column, header,
 * editor and panels becomes a call on the session, and the session's signals come back to the
 * methods here that redraw from its state. Typing marks an edit at once, while the word counts
 * follow after a pause. The text is stored by the session, which asks the editor for it through a
 * callback, so the editor has to exist for as long as the session does. Leaving, hiding, sharing
 * and saving by hand all ask for a pending edit to be stored.
 */
#include "writing/ui/writingdeskview.h"

#include "app/storeresultreport.h"
#include "app/ui/keptasidebar.h"
#include "app/undotoast.h"

#include "app/appevents.h"
#include "app/i18n.h"
#include "app/ui/commandactions.h"
#include "app/ui/dialogopener.h"
#include "app/ui/emptystate.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "settings/customwords.h"
#include "settings/manuscriptdisplay.h"
#include "store/preferences.h"
#include "writing/chaptertidy.h"
#include "writing/dailygoal.h"
#include "writing/desksession.h"
#include "writing/platformtext.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/deskchaptercolumn.h"
#include "writing/ui/deskfooter.h"
#include "writing/ui/deskheaderbar.h"
#include "writing/ui/deskhistorydialogs.h"
#include "writing/ui/deskreferencepanels.h"
#include "writing/ui/deskstatusline.h"
#include "writing/ui/desksummarybar.h"
#include "writing/ui/deskwidgets.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/findbar.h"
#include "writing/ui/milestonedialog.h"
#include "writing/ui/quickswitcherdialog.h"
#include "writing/ui/richtextedit.h"
#include "writing/wordcount.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The pause after typing or selecting before the counts are brought up to date.
constexpr int kCountDelayMs = 300;
constexpr int kChapterColumnWidth = 300; // "第 1234 章 · 第1234章 風起雲湧" at the list's font

} // namespace

WritingDeskView::WritingDeskView(Workspace &workspace, QWidget *parent)
    : FeatureView(parent)
    , m_ws(workspace)
    , m_panelStates(DeskPanels::read(workspace.preferences))
{
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildEmptyState());
    // Each piece is made inside the parent it stays in: moving a built tree to another parent
    // polishes all of it again.
    auto *desk = new QSplitter(Qt::Horizontal, m_pages);
    m_column = new DeskChapterColumn(desk);
    desk->addWidget(m_column);
    desk->addWidget(buildMiddle(desk));
    m_panels = new DeskReferencePanels(m_panelStates, desk);
    desk->addWidget(m_panels);
    // Extra width goes to the middle alone; the side columns keep theirs when the window grows.
    desk->setStretchFactor(0, 0);
    desk->setStretchFactor(1, 1);
    desk->setStretchFactor(2, 0);
    // The side columns start narrow and give way before the editor reaches its minimum; the
    // chapter column is wide enough for a web novel's usual chapter title, or as the author left it.
    desk->setSizes(
        {m_ws.preferences.read(PreferenceKeys::chapterColumnWidth).value_or(kChapterColumnWidth), 1000, 240});
    // Dragging either handle ends up here; the first size is the chapter column's, the one width
    // that is remembered.
    connect(desk, &QSplitter::splitterMoved, this, [this, desk] {
        m_ws.preferences.write(PreferenceKeys::chapterColumnWidth, desk->sizes().constFirst());
    });
    desk->setChildrenCollapsible(false);
    m_pages->addWidget(desk);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // The callback reads m_editor, which buildMiddle() has made by now. The session is also needed
    // by connectPieces(), which passes it on to the history dialogs.
    m_session = new DeskSession(
        m_ws, [this] { return m_editor->content(); }, this);
    connectPieces();
    connectSession();
    addCommands();
    retranslate();
    // The query's first read shows everything (reloaded).
    m_session->start();
    watch(m_session->query());
}

// The session stores the pending edit while the editor can still give it.
WritingDeskView::~WritingDeskView()
{
    // Left to the base class, the session would be deleted after m_pages, which was added to this
    // widget first, and its callback would then reach for an editor that is gone.
    delete m_session;
}

void WritingDeskView::enter(const ViewRequest &request)
{
    m_session->enter();
    // An empty argument keeps the chapter the session already has; otherwise the requested one is
    // selected once the session has been entered.
    if (!request.argument.isEmpty())
        selectChapter(request.argument);
}

bool WritingDeskView::leave()
{
    // Said again on every refused leave, so the author knows why the desk stays.
    return reportStoreResult(m_ws.toasts, m_session->leave(), QStringLiteral("writingDesk.saveFailed"));
}

std::optional<HeaderChip> WritingDeskView::headerChip() const
{
    if (!m_session->bookId())
        return std::nullopt;
    return HeaderChip{
        translateCount(QStringLiteral("frame.chip.chapters"), qint64(m_session->chapters().size()))};
}

bool WritingDeskView::offersAddChapter() const
{
    return true;
}

std::optional<UnsavedText> WritingDeskView::unsavedText() const
{
    const std::optional<DeskSession::PendingText> pending = m_session->pendingText();
    if (!pending)
        return std::nullopt;
    return UnsavedText{pending->title, pending->plainText};
}

// True when no text is left unstored by a failure. Sharing a chapter depends on this answer and
// does not go ahead on false.
bool WritingDeskView::flushPendingSave()
{
    return m_session->flush().ok();
}

std::optional<QString> WritingDeskView::selectedChapterId() const
{
    return m_session->selectedId();
}

// The result says whether the session took the selection. Copying, tidying and renaming stop on
// false, since they work on the chapter being shown and would otherwise act on the wrong one.
bool WritingDeskView::selectChapter(const QString &chapterId)
{
    return m_session->select(chapterId);
}

// ---- building -------------------------------------------------------------------------------

QWidget *WritingDeskView::buildEmptyState()
{
    auto *page = new QWidget(m_pages);
    m_empty = new EmptyState(page);
    m_empty->setFixedWidth(560);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(m_empty, 0, Qt::AlignHCenter);
    layout->addStretch();
    // With no book there is nothing to write in, so the button leads to the library with the
    // request to create one.
    connect(m_empty, &EmptyState::actionTriggered, this, [this] {
        Q_EMIT m_ws.events.viewRequested(ViewRequest{ViewTable::library, ViewRequest::create});
    });
    return page;
}

QWidget *WritingDeskView::buildMiddle(QWidget *parent)
{
    m_middle = new QStackedWidget(parent);
    // Find and replace work on the chapter page only.
    connect(m_middle, &QStackedWidget::currentChanged, this, &FeatureView::commandsChanged);
    // Room for a readable line of manuscript; below it the side columns give way.
    m_middle->setMinimumWidth(440);
    m_noChapterMiddle = deskLabel({}, m_middle, true);
    m_noChapterMiddle->setAlignment(Qt::AlignCenter);
    m_middle->addWidget(m_noChapterMiddle);
    m_unreadable = deskLabel({}, m_middle);
    m_unreadable->setAlignment(Qt::AlignCenter);
    m_middle->addWidget(m_unreadable);

    m_chapterPage = new QWidget(m_middle);
    m_header = new DeskHeaderBar(m_chapterPage);
    m_editor = new ChapterEditor(m_chapterPage);
    m_editor->followSpellcheckSettings(m_ws.db);
    m_summaryBar = new DeskSummaryBar(m_chapterPage);
    m_keptAside = new KeptAsideBar(m_chapterPage);
    m_footer = new DeskFooter(m_chapterPage);
    // The bar works on the editor's text edit, so the editor has to be made before it. The order
    // on the page is set by the layout below, not by the order of creation.
    m_findBar = new FindBar(m_editor->textEdit(), m_chapterPage);
    m_statusLine = new DeskStatusLine(m_chapterPage);
    auto *layout = new QVBoxLayout(m_chapterPage);
    layout->setContentsMargins(12, 10, 12, 0);
    layout->setSpacing(6);
    layout->addWidget(m_header);
    layout->addWidget(m_keptAside);
    layout->addWidget(m_findBar);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_statusLine);
    layout->addWidget(m_summaryBar);
    layout->addWidget(m_footer);
    m_middle->addWidget(m_chapterPage);
    return m_middle;
}

// Routes what the author does to the session, or to a method here where a widget has to take part.
// Connections that name the session as receiver end with it, so none of them can call it after the
// destructor has deleted it.
void WritingDeskView::connectPieces()
{
    DeskSession *session = m_session;
    auto openView = [this](const QString &viewKey) {
        Q_EMIT m_ws.events.viewRequested(ViewRequest{viewKey, {}});
    };
    connect(m_column, &DeskChapterColumn::importRequested, this, [openView] { openView(ViewTable::import); });
    connect(m_column, &DeskChapterColumn::addRequested, session, &DeskSession::addChapter);
    connect(m_column, &DeskChapterColumn::chapterChosen, this, &WritingDeskView::selectChapter);
    connect(m_column, &DeskChapterColumn::renameRequested, this, &WritingDeskView::startRename);
    connect(m_column, &DeskChapterColumn::duplicateRequested, session, &DeskSession::duplicateChapter);
    connect(m_column, &DeskChapterColumn::shareRequested, this, [this](const QString &chapterId) {
        // The pending edit is stored first so that the shared chapter has the latest typing; if
        // that fails, nothing is requested.
        if (flushPendingSave())
            Q_EMIT chapterShareRequested(chapterId);
    });
    // On the chapter shown, so a tidy can be undone in the editor.
    connect(m_column, &DeskChapterColumn::publishCopyRequested, this, [this](const QString &chapterId) {
        if (selectChapter(chapterId))
            copyForPublishing();
    });
    connect(m_column, &DeskChapterColumn::tidyRequested, this, [this](const QString &chapterId) {
        if (selectChapter(chapterId))
            tidyChapter();
    });
    connect(
        m_column, &DeskChapterColumn::statusChosen, session,
        [session](const QString &id, const QString &status) { session->saveFields(id, {.status = status}); });
    connect(m_column, &DeskChapterColumn::deleteRequested, this, [this](const QString &id) {
        // Only the outcome is reported here. The offer to undo a deletion comes by another way,
        // through chapterDeleted in connectSession().
        reportStoreResult(m_ws.toasts, m_session->deleteChapter(id), QStringLiteral("common.deleteFailed"));
    });
    connect(m_column, &DeskChapterColumn::moveRequested, session, &DeskSession::moveChapter);
    connect(m_column, &DeskChapterColumn::volumeChosen, session, &DeskSession::assignVolume);
    connect(m_column, &DeskChapterColumn::volumeRenamed, session, &DeskSession::renameVolume);
    connect(m_column, &DeskChapterColumn::looseDraftChosen, this, [openView] { openView(ViewTable::ideas); });

    connect(m_header, &DeskHeaderBar::chapterPicked, this, [this](int row) {
        // The row is tested for a negative value before the cast, because -1 as size_t would be a
        // huge number. The upper bound covers a row that no longer exists in the session's list.
        if (row >= 0 && size_t(row) < m_session->chapters().size())
            selectChapter(m_session->chapters()[size_t(row)].id);
    });
    connect(m_header, &DeskHeaderBar::titleClicked, this, [this] {
        if (const std::optional<QString> selected = m_session->selectedId())
            startRename(*selected);
    });
    connect(m_header, &DeskHeaderBar::renamed, session, &DeskSession::rename);
    connect(m_header, &DeskHeaderBar::statusChosen, session, [session](const QString &status) {
        if (const std::optional<QString> selected = session->selectedId())
            session->saveFields(*selected, {.status = status});
    });
    connect(m_header, &DeskHeaderBar::moodChosen, session, [session](const QString &mood) {
        if (const std::optional<QString> selected = session->selectedId())
            session->saveFields(*selected, {.mood = mood});
    });
    connect(m_header, &DeskHeaderBar::convertRequested, session, &DeskSession::convertScript);
    // Set before the signal is connected, so that showing the stored choice cannot come back as a
    // toggle by the author.
    m_header->setConvertsQuotationMarks(session->convertsQuotationMarks());
    connect(m_header, &DeskHeaderBar::quotationMarksToggled, session,
            &DeskSession::setConvertsQuotationMarks);

    connect(m_editor, &ChapterEditor::changed, this, &WritingDeskView::editorChanged);
    // Counting waits for a pause in typing, so a keystroke never pays for it.
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(kCountDelayMs);
    connect(m_countTimer, &QTimer::timeout, this, &WritingDeskView::refreshCounts);
    // Each start() begins the wait again, so changes at 0, 100 and 200 ms lead to one count, at
    // about 500 ms. Typing starts the same timer from editorChanged().
    connect(m_editor->textEdit(), &QTextEdit::selectionChanged, m_countTimer, qOverload<>(&QTimer::start));
    connect(m_editor->toolbar(), &EditorToolbar::publishCopyClicked, this,
            &WritingDeskView::copyForPublishing);
    connect(m_editor, &ChapterEditor::quickSwitcherRequested, this, &WritingDeskView::openQuickSwitcher);
    connect(m_editor, &ChapterEditor::referenceRequested, this, [this](const QString &referenceId) {
        // The session is told which reference to show before the panel is opened on it.
        m_session->showReference(referenceId);
        m_panels->revealReferences();
    });
    connect(m_editor, &ChapterEditor::addToDictionaryRequested, this,
            [this](const QString &word) { storeCustomWord(m_ws.db, m_ws.toasts, word); });
    connect(m_editor, &ChapterEditor::ignoreWordRequested, this,
            [this](const QString &word) { storeIgnoredWord(m_ws.db, m_ws.toasts, word); });
    connect(m_keptAside, &KeptAsideBar::restoreRequested, session, &DeskSession::restoreKeptAside);
    connect(m_keptAside, &KeptAsideBar::discardRequested, session, &DeskSession::discardKeptAside);
    connect(session, &DeskSession::keptAsideChanged, m_keptAside,
            [this] { m_keptAside->setKept(m_session->hasKeptAside()); });
    connect(m_summaryBar, &DeskSummaryBar::saveRequested, session, &DeskSession::saveSummary);
    connect(m_summaryBar, &DeskSummaryBar::skipRequested, session, &DeskSession::skipSummary);
    connect(m_footer, &DeskFooter::goalEntered, session, &DeskSession::enterGoal);

    connect(m_panels, &DeskReferencePanels::panelToggled, this, [this](DeskPanels::Panel panel, bool open) {
        // The array is indexed by the panel's enum value, and the whole set of states is written
        // on each toggle.
        m_panelStates.open[size_t(panel)] = open;
        m_panelStates.write(m_ws.preferences);
    });
    connect(m_panels, &DeskReferencePanels::viewRequested, this, openView);
    connect(m_panels, &DeskReferencePanels::referenceClicked, session, &DeskSession::toggleReference);
    m_history = new DeskHistoryDialogs(m_ws, *session, this);
    connect(m_panels, &DeskReferencePanels::allVersionsRequested, m_history,
            &DeskHistoryDialogs::openVersions);
    connect(m_history, &DeskHistoryDialogs::chapterRequested, this, &WritingDeskView::selectChapter);
    connect(&m_ws.events, &AppEvents::addChapterRequested, session, &DeskSession::addChapter);
}

// Brings the session's changes to the widgets. Called before the session starts, so that its first
// read is already shown through these connections.
void WritingDeskView::connectSession()
{
    connect(m_session, &DeskSession::reloaded, this, &WritingDeskView::showAll);
    connect(m_session, &DeskSession::editorContentChanged, m_editor, &ChapterEditor::load);
    // Slots run in the order they were connected, so the editor has loaded the new content before
    // this one counts it. Swapped round, the line would show the words of the previous chapter.
    // Text that has just been loaded has no save to report, hence None.
    connect(m_session, &DeskSession::editorContentChanged, this, [this] {
        m_statusLine->setSaveState(DeskStatusLine::SaveState::None);
        refreshCounts();
    });
    connect(m_session, &DeskSession::selectionLeaving, m_header, [this] { m_header->finishRename(true); });
    connect(m_session, &DeskSession::chapterSaved, this, [this](int row) {
        const std::vector<ChapterSummary> &chapters = m_session->chapters();
        m_column->updateChapter(row, chapters[size_t(row)], chapters, m_session->selectedId());
        // Rows count from 0 and chapter numbers from 1, so row 4 matches selected number 5. The
        // saved chapter need not be the selected one, and the status line speaks for the selected
        // one alone.
        if (m_session->selectedNumber() == row + 1)
            m_statusLine->setSaveState(DeskStatusLine::SaveState::Saved);
    });
    connect(m_session, &DeskSession::saveFailed, this,
            [this] { m_statusLine->setSaveState(DeskStatusLine::SaveState::Failed); });
    connect(m_session, &DeskSession::figuresChanged, this, &WritingDeskView::showFigures);
    connect(m_session, &DeskSession::referencesChanged, this, &WritingDeskView::showReferences);
    connect(m_session, &DeskSession::versionsChanged, this,
            [this] { m_panels->showContent(m_session->panels()); });
    connect(m_session, &DeskSession::summaryPromptChanged, this, &WritingDeskView::askForSummary);
    connect(m_session, &DeskSession::milestoneDue, this, &WritingDeskView::showMilestones);
    connect(m_session, &DeskSession::chapterCountChanged, this, &FeatureView::headerChanged);
    // The status line shows that saving the text failed; this connection handles the failures that
    // carry a result and explains them in a toast.
    connect(m_session, &DeskSession::writeFailed, this, [this](const StoreResult &result) {
        reportStoreResult(m_ws.toasts, result, QStringLiteral("writingDesk.saveFailed"));
    });
    connect(m_session, &DeskSession::notice, &m_ws.toasts, &ToastCenter::show);
    connect(m_session, &DeskSession::chapterDeleted, this, [this](const DeskSession::Undo &undo) {
        UndoToast::offer(m_ws.toasts, undo, QStringLiteral("writingDesk.saveFailed"));
    });
}

// The quick switcher answers Ctrl+P anywhere in the window while the desk is shown; save, find
// and replace are reached through the window's menus and keys.
void WritingDeskView::addCommands()
{
    // Evaluated when a command asks for it, not here, so find and replace follow the page that is
    // current at that moment.
    const auto onChapter = [this] { return m_middle->currentWidget() == m_chapterPage; };
    CommandTable &own = m_ownCommands;
    own = CommandTable(QStringLiteral("nav.chapters"));
    // On macOS Qt::CTRL means the Command key and Qt::META the Control key, so the second sequence
    // makes Ctrl+P work there as well.
    own.add({QStringLiteral("switcher"),
             QStringLiteral("frame.shortcuts.switcher"),
             {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::META | Qt::Key_P)},
             [this] { openQuickSwitcher(); }});
    own.add({QStringLiteral("save"), QStringLiteral("frame.shortcuts.save"), {}, [this] { saveNow(); }});
    own.add({QStringLiteral("find"),
             QStringLiteral("frame.shortcuts.find"),
             {},
             [this] { m_findBar->open(); },
             onChapter});
    own.add({QStringLiteral("replace"),
             QStringLiteral("frame.shortcuts.replace"),
             {},
             [this] { m_findBar->openReplace(); },
             onChapter});
    own.add({QStringLiteral("publishCopy"),
             QStringLiteral("publishing.copy"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
             [this] { copyForPublishing(); }});
    own.add(
        {QStringLiteral("tidyChapter"), QStringLiteral("publishing.tidy"), {}, [this] { tidyChapter(); }});
    own.add({QStringLiteral("searchBook"),
             QStringLiteral("history.search.command"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
             [this] { m_history->openSearch(); }});
    m_commands = own;
    // The full table also lists the editor's bindings, but actions are made from the desk's own
    // commands alone: the editor answers its keys itself while it has the focus.
    m_commands.append(m_editor->textEdit()->keys());
    new CommandActions(own, this);
    // The result of find() is used without a check because "switcher" was added above; the two ids
    // have to change together.
    m_editor->toolbar()->setQuickSwitchKeys(m_commands.find(QStringLiteral("switcher"))->shownKeys());
}

bool WritingDeskView::saveNow()
{
    // Whatever the save set off (a reload included), the author asked and the text is stored.
    const bool stored = m_session->flush().ok();
    // A failed flush leaves the line untouched here; the Failed state is set by the saveFailed
    // connection.
    if (stored)
        m_statusLine->setSaveState(DeskStatusLine::SaveState::Saved);
    return stored;
}

// Hides or shows the pieces around the text. The summary bar is treated apart, because whether it
// belongs on the page depends on the session: it is asked anew when the mode ends, not simply made
// visible.
void WritingDeskView::setDistractionFree(bool on)
{
    m_distractionFree = on;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget *piece : {static_cast<QWidget *>(m_column), static_cast<QWidget *>(m_panels),
                           static_cast<QWidget *>(m_header), static_cast<QWidget *>(m_footer),
                           static_cast<QWidget *>(m_statusLine), static_cast<QWidget *>(m_editor->toolbar())})
        piece->setVisible(!on);
    if (on)
        m_summaryBar->hide();
    else
        askForSummary();
    if (on)
        m_editor->textEdit()->setFocus();
}

// Sets the fixed texts again. Texts that depend on the session's data are not renewed here, which
// is why a change of language is followed by showAll().
void WritingDeskView::retranslate()
{
    m_empty->setTexts(translate(QStringLiteral("emptyState.noBooks.title")),
                      translate(QStringLiteral("emptyState.noBooks.subtitle")));
    m_empty->setAction(translate(QStringLiteral("emptyState.noBooks.cta")));
    m_noChapterMiddle->setText(translate(QStringLiteral("writingDesk.noChapters")));
    m_unreadable->setText(translate(QStringLiteral("writingDesk.chapterUnreadable")));
    m_column->retranslate();
    m_header->retranslate();
    m_summaryBar->retranslate();
    m_keptAside->retranslate();
    m_panels->retranslate();
    m_footer->retranslate();
    m_findBar->retranslate();
    m_statusLine->retranslate();
}

// ---- showing ----------------------------------------------------------------------------------

void WritingDeskView::showAll()
{
    const std::optional<QString> book = m_session->bookId();
    // The indexes follow the order in which the constructor adds the pages: 0 is the empty state,
    // 1 the desk.
    m_pages->setCurrentIndex(book ? 1 : 0);
    if (!book)
        return;
    m_editor->setReferenceSource(&m_ws.db, *book);
    // Has to come before showChapter(), which reads the book title back from the column for the
    // header.
    m_column->setBook(m_session->bookTitle(), m_session->bookGenre());
    m_column->setChapters(m_session->chapters(), m_session->selectedId());
    m_column->setLooseDrafts(m_session->panels().looseDrafts);
    showChapter();
    m_panels->showContent(m_session->panels());
    showReferences();
    showFigures();
    if (!m_distractionFree)
        askForSummary(); // a renamed chapter is named anew
}

void WritingDeskView::askForSummary()
{
    const std::optional<QString> &chapterId = m_session->summaryChapterId();
    // With no chapter to ask about, the bar gets an empty optional and an empty title, so one call
    // both raises and withdraws the question.
    m_summaryBar->ask(chapterId, chapterId ? m_session->listTitle(*chapterId) : QString());
}

// Chooses the middle page and fills the header. The editor's text is not set here; it arrives
// through editorContentChanged. Without a chapter record, one that is selected but cannot be read
// gets its own message, apart from having no chapter at all.
void WritingDeskView::showChapter()
{
    const std::optional<Record> &chapter = m_session->chapter();
    if (!chapter) {
        m_middle->setCurrentWidget(m_session->isSelectedUnreadable() ? static_cast<QWidget *>(m_unreadable)
                                                                     : m_noChapterMiddle);
        return;
    }
    m_middle->setCurrentWidget(m_chapterPage);
    m_header->setChapters(m_session->chapters());
    m_header->showChapter(m_session->selectedNumber(), textField(*chapter, "title"),
                          textField(*chapter, "status"), textField(*chapter, "mood"),
                          m_column->shownBookTitle());
}

void WritingDeskView::showReferences()
{
    m_panels->showReferences(m_session->references(), m_session->expandedReference());
}

void WritingDeskView::showFigures()
{
    const DayFigures &figures = m_session->figures();
    const qint64 goal = m_session->goal();
    m_footer->setFigures(figures, goal, DailyGoal::progressPercent(figures.todayWords, goal));
}

void WritingDeskView::showMilestones(const QList<qint64> &thresholds)
{
    auto *dialog = new MilestoneDialog(thresholds, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The thresholds are copied into the handler, since the list passed in may be gone by the time
    // the dialog closes. The dialog deletes itself, and the session hears of it however it was
    // closed.
    connect(dialog, &QDialog::finished, m_session,
            [this, thresholds] { m_session->milestoneClosed(thresholds); });
    DialogOpener::open(dialog);
}

// ---- intents ----------------------------------------------------------------------------------

void WritingDeskView::startRename(const QString &chapterId)
{
    // The header renames the chapter it shows, so the chapter is selected first. Selecting can
    // succeed without a readable record, which the second test catches.
    if (!selectChapter(chapterId) || !m_session->chapter())
        return;
    m_header->startRename(chapterId, textField(*m_session->chapter(), "title"));
}

// Where an editor that could not take its chapter whole must stop: nothing of it is saved.
void WritingDeskView::editorChanged()
{
    // A chapter the editor could not read whole is never stored over.
    if (m_editor->isIncomplete())
        return;
    // The text is not passed along: the session fetches it through its callback when it needs it,
    // so a keystroke does not pay for writing out the chapter.
    m_session->noteEdit();
    m_statusLine->setSaveState(DeskStatusLine::SaveState::Saving);
    m_countTimer->start();
}

void WritingDeskView::refreshCounts()
{
    RichTextEdit *edit = m_editor->textEdit();
    m_statusLine->setWords(edit->wordCount());
    const QTextCursor cursor = edit->textCursor();
    // selectedText() separates paragraphs with U+2029 instead of a newline, so that is what
    // countWords() meets in a selection across paragraphs. Without a selection the count is set to
    // 0, which replaces an earlier figure.
    m_statusLine->setSelectedWords(cursor.hasSelection() ? countWords(cursor.selectedText()) : 0);
}

void WritingDeskView::openQuickSwitcher()
{
    const std::optional<QString> book = m_session->bookId();
    if (!book)
        return;
    auto *dialog = new QuickSwitcherDialog(m_ws.db, m_session->textIndex(), *book, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QuickSwitcherDialog::chosen, this,
            [this](QuickSwitcherDialog::Kind kind, const QString &id) {
                // A chapter opens here on the desk. The other kinds belong to other views, which
                // receive the id as the argument of the request; what is not a character goes to
                // the ideas view.
                if (kind == QuickSwitcherDialog::Kind::Chapter)
                    selectChapter(id);
                else
                    Q_EMIT m_ws.events.viewRequested(ViewRequest{kind == QuickSwitcherDialog::Kind::Character
                                                                     ? ViewTable::characters
                                                                     : ViewTable::ideas,
                                                                 id});
            });
    dialog->open();
}

void WritingDeskView::copyForPublishing()
{
    const std::optional<Record> &chapter = m_session->chapter();
    // An incomplete editor holds part of the chapter, and copying that would pass it off as the
    // whole.
    if (!chapter || m_editor->isIncomplete())
        return;
    // Built from the live document, so typing that has not been stored yet is included. The
    // options are read on each copy and follow the latest settings.
    QGuiApplication::clipboard()->setText(
        PlatformText::chapter(*m_editor->textEdit()->document(), PublishingOptions::read(m_ws.db),
                              m_session->selectedNumber(), textField(*chapter, "title")));
    m_ws.toasts.show(translate(QStringLiteral("publishing.copied")));
}

// Changes the text in place, so it refuses where the editor has no chapter, could not read it
// whole or may not be edited. The checks, the kept version and the change follow in that order.
void WritingDeskView::tidyChapter()
{
    QTextDocument *document = m_editor->textEdit()->document();
    const bool cornerQuotes = PublishingOptions::read(m_ws.db).cornerQuotes;
    if (!m_session->chapter() || m_editor->isIncomplete() || m_editor->textEdit()->isReadOnly())
        return;
    // Tested before a version is kept, so a chapter that is already tidy does not gain a needless
    // version.
    if (!ChapterTidy::needed(*document, cornerQuotes)) {
        m_ws.toasts.show(translate(QStringLiteral("publishing.nothingToTidy")), ToastKind::Info);
        return;
    }
    // Undo in the editor takes it back; the version keeps it past the session.
    if (!m_session->keepVersion())
        return;
    ChapterTidy::apply(*document, cornerQuotes);
    m_ws.toasts.show(translate(QStringLiteral("publishing.tidied")));
}

// ---- events ---------------------------------------------------------------------------------

void WritingDeskView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Counts and titles built with translated words are composed while showing, so the desk is
        // filled again after the fixed texts.
        showAll();
    }
    FeatureView::changeEvent(event);
}

void WritingDeskView::showEvent(QShowEvent *event)
{
    FeatureView::showEvent(event);
    // Read at each showing, so display preferences changed in another view apply when the author
    // returns.
    m_editor->setDisplay(ManuscriptDisplay::read(m_ws.preferences));
    m_session->setShown(true);
}

void WritingDeskView::hideEvent(QHideEvent *event)
{
    // The page can be hidden without leave() being called, for instance when the window is
    // minimised, so a pending edit is stored here too.
    m_session->flush();
    m_session->setShown(false);
    FeatureView::hideEvent(event);
}

} // namespace tessaly
