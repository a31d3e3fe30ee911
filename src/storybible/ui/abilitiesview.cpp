/*
 * Shows the abilities or the items of a book as a filtered list beside an editor, and runs an AI
 * check whose report has a tab of its own. Input goes from the widgets to the session (mode,
 * filters, selection, create, save, delete), and the session's signals lead back to the show
 * functions, which draw from the session's state and not from the widgets'. When the session
 * refuses a mode or a row because an edit could not be stored, the view puts the old one back. The
 * widgets are built before the parts are connected, since the connections need their pointers.
 */
#include "storybible/ui/abilitiesview.h"

#include "ai/aicheckrunner.h"
#include "ai/aireports.h"
#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/chipgroup.h"
#include "app/ui/emptystate.h"
#include "app/ui/filterbar.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/undotoast.h"
#include "app/workspace.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "storybible/abilitiessession.h"
#include "storybible/abilityconsistency.h"
#include "storybible/loretables.h"
#include "storybible/ui/loreeditor.h"
#include "storybible/ui/lorepicker.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Takes the key without its group: text("newItem") looks up "abilities.newItem". Texts of other
// groups, such as "aiReport.result", go to translate() directly.
QString text(const char *key)
{
    return translate(QStringLiteral("abilities.") + QLatin1String(key));
}

// The list beside the editor, as the window first lays them out.
constexpr int kListWidth = 360;
constexpr int kDetailWidth = 820;

// The keys of the mode chips, which come back through currentChanged. changeMode() compares with
// the items key and takes any other key as abilities.
const QString kAbilitiesKey = QStringLiteral("abilities");
const QString kItemsKey = QStringLiteral("items");

// The rows and the type filter both get their type texts here, so a type reads the same in the
// list and in the picker.
const ChoiceTable &typesOf(LoreMode mode)
{
    return mode == LoreMode::Abilities ? LoreTables::abilityTypes() : LoreTables::itemTypes();
}

} // namespace

AbilitiesView::AbilitiesView(Workspace &workspace, AiServices &ai, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("abilities.title"), QStringLiteral("abilities.subtitle"),
                QStringLiteral("abilities.noBook"), QStringLiteral("abilities.subtitleNoBook")},
               parent)
    , m_workspace(workspace)
    , m_ai(ai)
    , m_session(new AbilitiesSession(workspace.db, this))
    , m_runner(new AiCheckRunner(workspace.db, ai.client(), this))
{
    setObjectName(QStringLiteral("abilitiesView"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // The build functions return widgets without a parent; the layout or the splitter that takes
    // them becomes responsible for them.
    layout->addWidget(buildToolbar());
    auto *splitter = new QSplitter(content);
    splitter->addWidget(buildList());
    splitter->addWidget(buildDetail());
    // The sizes set below are only the first split. When the window grows, the higher factor gives
    // the editor side the larger part of the new width.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 5);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({kListWidth, kDetailWidth});
    layout->addWidget(splitter, 1);
    // showReport() is the callback, so the panel follows the table of stored reports whoever
    // writes to it. A change of book is no change to that table, which is why showBook() refreshes
    // this query by hand.
    m_reportQuery = new LiveQuery(
        workspace.db, {Tables::aiReports}, [this] { showReport(); }, this);
    for (LiveQuery *query : m_session->queries())
        watch(query);
    watch(m_reportQuery);
    // Must follow the build functions: it connects the list's selection model, which exists once
    // buildList() has set the model.
    connectParts();
    setContent(content);
}

AbilitiesView::~AbilitiesView() = default;

QWidget *AbilitiesView::buildToolbar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 8);
    m_modes = new ChipGroup(bar, ChipGroup::Flow::OneRow);
    m_newAbility = new QPushButton(bar);
    m_newItem = new QPushButton(bar);
    m_aiButton = new AiCheckButton(QStringLiteral("abilities.aiCheck"), bar);
    for (QPushButton *button : {m_newAbility, m_newItem})
        StyleRole::set(button, "primary");
    row->addWidget(m_modes);
    row->addStretch(1);
    row->addWidget(m_aiButton);
    row->addWidget(m_newAbility);
    row->addWidget(m_newItem);
    return bar;
}

QWidget *AbilitiesView::buildList()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_filterBar = new FilterBar(panel);
    m_characterFilter = new LorePicker(panel);
    m_chapterFilter = new LorePicker(panel);
    m_typeFilter = new LorePicker(panel);
    m_listPages = new QStackedWidget(panel);
    m_list = new QListView(m_listPages);
    m_rows = new QStringListModel(this);
    m_list->setModel(m_rows);
    // A string list model accepts edits, and a double click would otherwise change a row's text in
    // the model without the session knowing.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // showList() gives each row the same two lines, so one measured height can serve the whole
    // list.
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(3);
    m_listEmpty = new EmptyState(m_listPages);
    // The order counts: showList() picks page 0, the list, when there are rows, and page 1, the
    // empty state, when there are none.
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(m_listEmpty);
    layout->addWidget(m_filterBar);
    for (LorePicker *picker : {m_characterFilter, m_chapterFilter, m_typeFilter})
        layout->addWidget(picker);
    layout->addWidget(m_listPages, 1);
    return panel;
}

QWidget *AbilitiesView::buildDetail()
{
    m_tabs = new QTabWidget;
    m_tabs->setDocumentMode(true);
    m_editors = new QStackedWidget;
    m_noSelection = new EmptyState(m_editors);
    // The first page added is the one a stacked widget shows, so the hint stands here until a
    // record is selected. Editors join the stack later, through editor().
    m_editors->addWidget(m_noSelection);
    m_report = new AiReportPanel;
    // An edit that met a change made outside this window waits here for the author.
    auto *editorPage = new QWidget;
    auto *editorLayout = new QVBoxLayout(editorPage);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_keptAside = new KeptAsideBar(editorPage);
    // The bar sits above the stack and not inside an editor, so both modes share it;
    // showSelection() tells it which copy to watch.
    editorLayout->addWidget(m_keptAside);
    editorLayout->addWidget(m_editors, 1);
    // The tabs are added in the order of the Tab enum, whose values serve as indexes. The titles
    // stay empty here: showSelection() and retranslate() set them.
    m_tabs->addTab(editorPage, QString());
    m_tabs->addTab(m_report, QString());
    return m_tabs;
}

void AbilitiesView::connectParts()
{
    connect(m_session, &AbilitiesSession::listChanged, this, &AbilitiesView::showList);
    connect(m_session, &AbilitiesSession::selectionChanged, this, &AbilitiesView::showSelection);
    connect(m_session, &AbilitiesSession::charactersChanged, this, [this] {
        showCharacterChoices();
        for (LoreEditor *built : builtEditors())
            built->showCharacters();
        showList(); // the rows name the owners
    });
    // The rows name no chapter, so unlike a change of characters this leaves the list as it is.
    connect(m_session, &AbilitiesSession::chaptersChanged, this, [this] {
        showChapterChoices();
        for (LoreEditor *built : builtEditors())
            built->showChapters();
    });
    connect(m_session, &AbilitiesSession::modeChanged, this, &AbilitiesView::showMode);
    // A save that the session makes by itself has no caller to return its result to, so a failure
    // arrives as a signal and is told in the same way as the others.
    connect(m_session, &AbilitiesSession::saveFailed, this, &AbilitiesView::report);
    connect(m_modes, &ChipGroup::currentChanged, this, &AbilitiesView::changeMode);
    connect(m_newAbility, &QPushButton::clicked, this, [this] { create(LoreMode::Abilities); });
    connect(m_newItem, &QPushButton::clicked, this, [this] { create(LoreMode::Items); });
    connect(m_filterBar, &FilterBar::filterChanged, this, &AbilitiesView::readFilters);
    for (LorePicker *picker : {m_characterFilter, m_chapterFilter, m_typeFilter})
        connect(picker, &LorePicker::valueChosen, this, &AbilitiesView::readFilters);
    // This is the selection model that setModel() made in buildList(). Setting another model on
    // the list would bring a new one, and this connection would no longer fire.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The row is -1 when the list has no current row; that is ignored, so losing the
                // mark in the list does not deselect the record in the session.
                const int row = current.row();
                if (row >= 0 && row < int(m_session->listed().size()) &&
                    !m_session->select(textField(m_session->listed()[std::size_t(row)], "id")))
                    showCurrentRow(); // the edit could not be stored: the selection stays
            });
    connect(m_aiButton, &QPushButton::clicked, this, &AbilitiesView::runCheck);
    connect(m_report, &AiReportPanel::runAgainRequested, this, &AbilitiesView::runCheck);
    connect(m_report, &AiReportPanel::copied, this, [this] { m_workspace.toasts.success(text("copied")); });
    // Both the toolbar button and the report panel can start a check, so both are told that one is
    // running.
    connect(m_runner, &AiCheckRunner::runningChanged, this, [this](bool running) {
        m_aiButton->setRunning(running);
        m_report->setRunning(running);
    });
    connect(m_runner, &AiCheckRunner::finished, this, &AbilitiesView::finishCheck);
    connect(m_runner, &AiCheckRunner::failed, this, [this] { m_workspace.toasts.warning(text("aiFailed")); });
}

// An editor is built when its mode first shows a record.
LoreEditor *AbilitiesView::editor(LoreMode mode)
{
    // A reference to the member pointer: assigning to it below fills m_abilityEditor or
    // m_itemEditor, and the next call for that mode finds the editor there.
    LoreEditor *&built = mode == LoreMode::Abilities ? m_abilityEditor : m_itemEditor;
    if (!built) {
        built = new LoreEditor(*m_session, mode, m_editors);
        m_editors->addWidget(built);
        connect(built, &LoreEditor::saveRequested, this, &AbilitiesView::saveSelected);
        connect(built, &LoreEditor::deleteRequested, this, &AbilitiesView::deleteSelected);
    }
    return built;
}

// Leaves out the mode whose editor does not exist yet, so a loop over the result never builds one
// just to refresh it.
QList<LoreEditor *> AbilitiesView::builtEditors() const
{
    QList<LoreEditor *> built;
    for (LoreEditor *editor : {m_abilityEditor, m_itemEditor})
        if (editor)
            built.append(editor);
    return built;
}

QPushButton *AbilitiesView::newButton(LoreMode mode) const
{
    return mode == LoreMode::Abilities ? m_newAbility : m_newItem;
}

void AbilitiesView::enter(const ViewRequest &request)
{
    // AI is offered as the settings stand when the view opens.
    m_aiButton->setAvailability(m_ai.settings().getAiAvailability());
    // The session is woken before a record is selected in it. The request's argument is that
    // record's id; when it is empty, the session's own selection stands.
    m_session->enter();
    if (!request.argument.isEmpty())
        m_session->select(request.argument);
}

// False when the pending edit could not be stored; the author has been told by then.
bool AbilitiesView::leave()
{
    return report(m_session->leave());
}

// Tells the author about a failure and returns whether the result was good, so callers can use it
// as the condition for their next step.
bool AbilitiesView::report(const StoreResult &result)
{
    return reportStoreResult(m_workspace.toasts, result, QStringLiteral("abilities.saveFailed"));
}

void AbilitiesView::showBook(const std::optional<QString> &bookId)
{
    // The book is set first, because showReport() asks the session for it when the report query is
    // refreshed.
    m_session->setBook(bookId);
    m_reportQuery->refresh();
    // A hidden view leaves its session alone here; enter() wakes it when the view is opened.
    if (isVisible())
        m_session->enter();
}

void AbilitiesView::changeMode(const QString &key)
{
    if (!m_session->setMode(key == kItemsKey ? LoreMode::Items : LoreMode::Abilities))
        showMode(); // the edit could not be stored: the mode stays
}

// Serves both a switch that happened and one the session refused: the chip is set from the
// session's mode, so a refused click on Items returns to Abilities. The editor tab comes to the
// front, since an open report says nothing about the new mode's records.
void AbilitiesView::showMode()
{
    m_modes->setCurrent(m_session->mode() == LoreMode::Items ? kItemsKey : kAbilitiesKey);
    m_tabs->setCurrentIndex(int(Tab::Editor));
    showModeFilters();
}

void AbilitiesView::create(LoreMode mode)
{
    // The mode is that of the button pressed, which may differ from the mode on screen.
    const RecordSession::Created created = m_session->create(mode);
    if (report(created.result))
        m_tabs->setCurrentIndex(int(Tab::Editor));
}

void AbilitiesView::saveSelected()
{
    // Read before the save, so the editor reloaded and the toast shown belong to the kind of
    // record that was saved.
    const LoreMode mode = m_session->mode();
    if (!report(m_session->save()))
        return;
    editor(mode)->load(); // the stored name, as the save made it
    m_workspace.toasts.success(text(mode == LoreMode::Abilities ? "abilitySaved" : "itemSaved"));
}

void AbilitiesView::deleteSelected()
{
    const RecordSession::Removed removed = m_session->removeSelected();
    // The undo is made from the record as it was before the removal, and is offered only when the
    // removal was stored.
    if (report(removed.result))
        UndoToast::offer(m_workspace.toasts, m_session->undoOf(removed.before),
                         QStringLiteral("common.deleteFailed"));
}

void AbilitiesView::readFilters()
{
    // All four values are read whichever one changed, so the session gets a complete filter each
    // time. An empty picker value is the "all" entry that stands first in each picker.
    m_session->setFilter(
        {m_filterBar->query(), m_characterFilter->value(), m_chapterFilter->value(), m_typeFilter->value()});
}

void AbilitiesView::showList()
{
    const LoreMode mode = m_session->mode();
    const std::vector<Record> &rows = m_session->listed();
    const ChoiceTable &types = typesOf(mode);
    // The texts keep the order of listed(). The row handler and showCurrentRow() rely on it: row 2
    // of the model must be listed()[2].
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const Record &row : rows)
        texts.append(loreDisplayName(row, mode) + QLatin1Char('\n') +
                     m_session->ownerName(textField(row, loreOwnerField(mode))) + QStringLiteral(" · ") +
                     types.textOf(textField(row, "type")));
    // Covers the replacement of the rows and the return of the current row, so neither can reach
    // the row handler and select a record in the session.
    const QSignalBlocker blocker(m_list->selectionModel());
    m_rows->setStringList(texts);
    showCurrentRow();
    m_listPages->setCurrentIndex(rows.empty() ? 1 : 0);
    m_listEmpty->setTexts(text(mode == LoreMode::Abilities ? "emptyAbilities" : "emptyItems"), QString());
}

void AbilitiesView::showCurrentRow()
{
    const std::vector<Record> &rows = m_session->listed();
    const QString selected = m_session->selectedId();
    // Stays -1 when nothing is selected or the filters hide the selected record. index(-1) is then
    // invalid and leaves the list without a current row, while the editor keeps the record. With
    // ids a, b, c and b selected, the loop stops at 1.
    int current = -1;
    for (int i = 0; i < int(rows.size()) && current < 0; ++i)
        if (textField(rows[std::size_t(i)], "id") == selected)
            current = i;
    // When showList() is the caller its own blocker is already active; this one restores that
    // blocked state at its end, so the two can be nested.
    const QSignalBlocker blocker(m_list->selectionModel());
    m_list->setCurrentIndex(m_rows->index(current));
}

void AbilitiesView::showSelection()
{
    const LoreMode mode = m_session->mode();
    m_noSelection->setTexts(text(mode == LoreMode::Abilities ? "chooseAbility" : "chooseItem"), QString());
    m_tabs->setTabText(int(Tab::Editor), text(mode == LoreMode::Abilities ? "modeAbilities" : "modeItems"));
    m_keptAside->setCopy(m_session->selected());
    // Without a selected record no editor is asked for, and so none is built.
    LoreEditor *shown = m_session->selected() ? editor(mode) : nullptr;
    // Loaded before it comes to the front, so the editor does not appear with the fields of the
    // record it showed last.
    if (shown)
        shown->load();
    // The cast gives both branches one type; the two pointer types have no common type the
    // operator could find by itself.
    m_editors->setCurrentWidget(shown ? static_cast<QWidget *>(shown) : m_noSelection);
    showCurrentRow();
}

void AbilitiesView::showModeFilters()
{
    // Abilities and items have different types, so the choices are replaced with the mode. The
    // extra entry with the empty value means no restriction.
    m_typeFilter->setChoices(
        LorePicker::fromTable(typesOf(m_session->mode()), {{QString(), text("allTypes")}}));
    m_filterBar->setPlaceholder(
        text(m_session->mode() == LoreMode::Abilities ? "searchAbility" : "searchItem"));
}

void AbilitiesView::showCharacterChoices()
{
    LorePicker::Choices characters{{QString(), text("allCharacters")}};
    for (const Record &character : m_session->characters()) {
        const QString name = textField(character, "name");
        characters.emplace_back(textField(character, "id"),
                                name.isEmpty() ? text("untitledCharacter") : name);
    }
    m_characterFilter->setChoices(characters);
}

void AbilitiesView::showChapterChoices()
{
    LorePicker::Choices chapters{{QString(), text("allChapters")}};
    // Counts by index because chapterLabel() takes a position, while the value stored in the
    // choice is the chapter's id.
    for (int i = 0; i < int(m_session->chapters().size()); ++i)
        chapters.emplace_back(m_session->chapters()[std::size_t(i)].id, m_session->chapterLabel(i));
    m_chapterFilter->setChoices(chapters);
}

void AbilitiesView::runCheck()
{
    const std::optional<QString> book = m_session->bookId();
    // Without a book there is nothing to check, and the click has no effect. The language is read
    // at the start of each run, so a check follows the language in use at that moment.
    if (book)
        m_runner->run(AbilityConsistency::check(), {*book}, I18n::instance().language());
}

void AbilitiesView::finishCheck(const AiCheckStored &stored)
{
    // Told before the book is compared, so a report that could not be stored is announced even
    // when another book is open by now.
    report(stored.result);
    // A check started in book A that ends while B is open stops here: no tab is switched and no
    // toast appears over B. With no book open, the comparison is made with an empty text.
    if (stored.report.value("bookId", Record()) != Record(toUtf8(m_session->bookId().value_or(QString()))))
        return; // the book changed while the check ran; its report waits for it
    // The button takes the provider's name from the report itself, so it names the one that gave
    // this answer.
    m_aiButton->setAvailability({true, true, AiReports::providerName(stored.report)});
    m_report->setReport(stored.report);
    m_tabs->setCurrentIndex(int(Tab::Result));
    m_workspace.toasts.success(text("aiFinished"));
}

void AbilitiesView::showReport()
{
    // Without a book the panel is given no report, which clears the one of the book before.
    const std::optional<QString> book = m_session->bookId();
    m_report->setReport(book ? AiReports::newest(m_workspace.db, *book, AbilityConsistency::kind)
                             : std::nullopt);
}

void AbilitiesView::retranslate()
{
    m_modes->setChips({{kAbilitiesKey, text("modeAbilities")}, {kItemsKey, text("modeItems")}});
    m_newAbility->setText(text("newAbility"));
    m_newItem->setText(text("newItem"));
    m_aiButton->retranslate();
    // Only the result tab is named here; the other title depends on the mode and is set by
    // showSelection() below.
    m_tabs->setTabText(int(Tab::Result), translate(QStringLiteral("aiReport.result")));
    m_keptAside->retranslate();
    for (LoreEditor *built : builtEditors())
        built->retranslate();
    showCharacterChoices();
    showChapterChoices();
    showModeFilters();
    // Rows and hints are put together from translated parts, so they are made anew and not just
    // relabelled.
    showList();
    showSelection();
}

} // namespace tessaly
