/*
 * The page that joins a book's character list, the tabs of the selected character and the AI
 * detection around one CharactersSession. User actions go to the session, whose signals then bring
 * the list, the header and the tabs up to date; failed writes are reported as toasts. Tabs after
 * the first are built when first opened, so their pointers are null until then and have to be
 * tested outside the code that builds them. Detection runs in a BookDetection of its own, and what
 * it finds reaches the session only after the user accepts a dialog.
 */
#include "storybible/ui/charactersview.h"

#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/chipgroup.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "app/workspace.h"
#include "store/database.h"
#include "store/livequery.h"
#include "storybible/bookdetection.h"
#include "storybible/characterdetection.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/ui/appearancespanel.h"
#include "storybible/ui/belongingstab.h"
#include "storybible/ui/characterbadge.h"
#include "storybible/ui/characterfieldsform.h"
#include "storybible/ui/characterlistpanel.h"
#include "storybible/ui/characterprofileexport.h"
#include "storybible/ui/detectiondialog.h"
#include "storybible/ui/imagestab.h"
#include "storybible/ui/relationshipgraphview.h"
#include "storybible/ui/relationstab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaly {

namespace {

using Kind = CharacterFieldsForm::Kind;

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

constexpr int kBadgeSize = 44;

} // namespace

CharactersView::CharactersView(Workspace &workspace, AiServices &ai, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("characters.title"), QStringLiteral("characters.subtitle"),
                QStringLiteral("project.noBook")},
               parent)
    , m_workspace(workspace)
    , m_ai(ai)
    , m_session(new CharactersSession(workspace.db, this))
    , m_detection(new BookDetection(workspace.db, ai.client(), ai.settings(), this))
{
    setObjectName(QStringLiteral("charactersView"));
    m_list = new CharacterListPanel(*m_session, this);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(buildDetail());
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 5);
    splitter->setChildrenCollapsible(false);
    for (LiveQuery *query : m_session->queries())
        watch(query);
    // Both connect steps need m_list, and connectSession() also needs the buttons, the tabs and
    // the empty state made by buildDetail(), so they come after the widgets.
    connectSession();
    connectDetection();
    setContent(splitter);
}

void CharactersView::connectSession()
{
    CharactersSession *session = m_session;
    connect(session, &CharactersSession::listChanged, this, &CharactersView::showList);
    connect(session, &CharactersSession::selectionChanged, this, &CharactersView::showSelection);
    // A tab is rebuilt only when what it shows was read again, never for a change it made itself.
    connect(session, &CharactersSession::picturesChanged, this, [this] {
        // Null until the tab is first opened. A change missed here is not lost, as tab() loads the
        // content right after building it.
        if (m_images)
            m_images->load();
    });
    connect(session, &CharactersSession::belongingsChanged, this, [this] {
        if (m_belongings)
            m_belongings->load();
    });
    // Either signal reloads the relations tab and marks the graph stale, so one of each redraws an
    // open graph twice.
    for (auto changed : {&CharactersSession::castChanged, &CharactersSession::relationsChanged}) {
        connect(session, changed, this, [this] {
            if (m_relations)
                m_relations->load();
        });
        // The graph shows every character and relation of the book; it is redrawn while it is shown,
        // or when it is shown next.
        connect(session, changed, this, [this] {
            m_graphStale = true;
            showGraph();
        });
    }
    connect(session, &CharactersSession::chaptersChanged, this, [this] {
        // Needs no null test: the panel belongs to the first tab, which buildDetail() has already
        // made.
        m_appearances->load();
        if (m_relations)
            m_relations->load();
    });
    connect(session, &CharactersSession::autoSaved, this,
            [this] { m_workspace.toasts.success(text("common.autoSaved")); });
    connect(session, &CharactersSession::saveFailed, this,
            [this](const StoreResult &result) { report(result, "characters.saveFailed"); });
    connect(m_list, &CharacterListPanel::addRequested, this, &CharactersView::createCharacter);
    connect(m_list, &CharacterListPanel::deleteRequested, this, &CharactersView::confirmDelete);
    connect(m_noCharacter, &EmptyState::actionTriggered, this, &CharactersView::createCharacter);
    connect(m_save, &QPushButton::clicked, this, &CharactersView::saveSelected);
    connect(m_exportPdf, &QPushButton::clicked, this, [this] {
        // Goes through relations() rather than m_relations, which is null as long as that tab has
        // not been built.
        exportCharacterProfile(this, m_workspace.toasts, m_workspace.db, m_session->selectedId(),
                               relations()->chips()->current(), m_exportPdf);
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Builds the page on the first visit and does nothing on later ones. The showGraph() after
        // it covers a graph that went stale while another tab was open.
        tab(Tab(index));
        showGraph();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { confirmDelete(m_session->selectedId()); });
}

CharactersView::~CharactersView() = default;

QWidget *CharactersView::buildDetail()
{
    m_detailPages = new QStackedWidget(this);
    m_noCharacter = new EmptyState(m_detailPages);
    auto *detail = new QWidget(m_detailPages);
    m_badge = new QLabel(detail);
    m_name = new QLabel(detail);
    StyleRole::set(m_name, "panelTitle");
    m_save = new QPushButton(detail);
    StyleRole::set(m_save, "primary");
    m_delete = new QPushButton(detail);
    StyleRole::set(m_delete, "ghost");
    m_exportPdf = new QPushButton(detail);
    StyleRole::set(m_exportPdf, "ghost");
    m_tabs = new QTabWidget(detail);
    m_tabs->setDocumentMode(true);
    // Showing the view polishes every widget under it: a tab's content is built when it is first
    // shown, and kept up to date from then on.
    for (int i = 0; i <= int(Tab::Graph); ++i) {
        // A page starts with an empty layout, which tab() reads as "not built yet". Page index and
        // Tab value are the same number, so the pages have to be added in the order of the enum,
        // with Graph last.
        auto *page = new QWidget;
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, QString());
    }
    // The first page became current while the tabs were being added, before currentChanged was
    // connected, so it has to be built by hand. The code that shows a selection also relies on
    // m_appearances existing from here on.
    m_tabs->widget(int(Tab::Basics))->layout()->addWidget(buildTab(Tab::Basics));

    m_headerRow = new QHBoxLayout;
    m_headerRow->addWidget(m_badge);
    m_headerRow->addWidget(m_name, 1);
    m_headerRow->addWidget(m_exportPdf);
    m_headerRow->addWidget(m_delete);
    m_headerRow->addWidget(m_save);
    auto *layout = new QVBoxLayout(detail);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addLayout(m_headerRow);
    m_keptAside = new KeptAsideBar(detail);
    layout->addWidget(m_keptAside);
    layout->addWidget(m_tabs, 1);
    // The order matters: showList() and showSelection() pick index 0 for the empty state and 1 for
    // the detail.
    m_detailPages->addWidget(m_noCharacter);
    m_detailPages->addWidget(detail);
    return m_detailPages;
}

// Makes the content of one tab and sets the pointers to it. The content has no parent yet; the
// page's layout gives it one when the caller adds it. To be called once per tab, as a second call
// would replace the pointers while the first widgets live on.
QWidget *CharactersView::buildTab(Tab tab)
{
    switch (tab) {
    case Tab::Basics:
        m_basics = new CharacterFieldsForm(
            *m_session, {{"name", "character.name"},
                         {"aliases", "character.aliases", Kind::CommaList},
                         {"nickname", "character.nickname"},
                         {"age", "character.age"},
                         {"birthday", "characters.birthday", Kind::Line, "characters.birthdayHint"},
                         {"gender", "character.gender"},
                         {"role", "characters.role", Kind::Role},
                         {"faction", "character.faction"}});
        m_appearances = new AppearancesPanel(*m_session);
        return scrolled({m_basics, m_appearances});
    case Tab::Appearance:
        m_appearance = new CharacterFieldsForm(
            *m_session, {{"height", "characters.height"},
                         {"weight", "characters.weight"},
                         {"hairColor", "characters.hairColor"},
                         {"eyeColor", "characters.eyeColor"},
                         {"features", "characters.features"},
                         {"clothingStyle", "characters.clothingStyle"},
                         {"appearanceDescription", "characters.appearanceDescription", Kind::Text}});
        return scrolled({m_appearance});
    case Tab::Personality:
        m_personality =
            new CharacterFieldsForm(*m_session, {{"personalityTraits", "characters.traits", Kind::CommaList},
                                                 {"goals", "characters.goals", Kind::Text},
                                                 {"fears", "characters.fears", Kind::Text},
                                                 {"secrets", "characters.secrets", Kind::Text},
                                                 {"backstory", "characters.backstory", Kind::Text}});
        return scrolled({m_personality});
    case Tab::AbilitiesItems:
        return m_belongings = new BelongingsTab(*m_session, m_workspace.toasts);
    case Tab::Images:
        return m_images = new ImagesTab(*m_session, m_workspace.toasts);
    case Tab::Relationships:
        return m_relations = new RelationsTab(*m_session, m_workspace.toasts);
    case Tab::Graph:
        m_graph = new RelationshipGraphView;
        // The list then follows by way of selectionChanged, as it does for any other change of the
        // selection.
        connect(m_graph, &RelationshipGraphView::characterActivated, m_session, &CharactersSession::select);
        return m_graph;
    }
    Q_UNREACHABLE();
    return nullptr;
}

// Only for a tab that has been built: the pointers are used here without a test.
void CharactersView::loadTab(Tab tab)
{
    switch (tab) {
    case Tab::Basics:
        m_basics->load();
        m_appearances->load();
        break;
    case Tab::Appearance:
        m_appearance->load();
        break;
    case Tab::Personality:
        m_personality->load();
        break;
    case Tab::AbilitiesItems:
        m_belongings->load();
        break;
    case Tab::Images:
        m_images->load();
        break;
    case Tab::Relationships:
        m_relations->load();
        break;
    case Tab::Graph:
        showGraph();
        break;
    }
}

// The forms that exist so far, so that callers can loop over them without null tests.
QList<CharacterFieldsForm *> CharactersView::builtForms() const
{
    QList<CharacterFieldsForm *> forms;
    for (CharacterFieldsForm *form : {m_basics, m_appearance, m_personality})
        if (form)
            forms.append(form);
    return forms;
}

QWidget *CharactersView::scrolled(const QList<QWidget *> &widgets)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 12, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // Takes up the spare height, so that a short form stays at the top instead of being spread
    // out.
    layout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// Returns the page of a tab and fills it on the first call. The content is built, added, shown and
// then loaded; loading comes last because it needs the pointers that buildTab() sets.
QWidget *CharactersView::tab(Tab tab)
{
    QWidget *page = m_tabs->widget(int(tab));
    if (page->layout()->isEmpty()) {
        QWidget *content = buildTab(tab);
        page->layout()->addWidget(content);
        // A widget added to a page that is already visible starts out hidden.
        content->show();
        loadTab(tab);
    }
    return page;
}

void CharactersView::enter(const ViewRequest &request)
{
    // AI is offered as the settings stand when the view opens.
    m_list->setDetectionOffered(m_ai.settings().getAiAvailability().ready);
    m_session->enter();
    // The argument is a character's id. It is applied after enter(), so the request has the last
    // word on what is selected.
    if (!request.argument.isEmpty())
        m_session->select(request.argument);
}

// Returns false when the session could not finish its work; the user has been told by then.
bool CharactersView::leave()
{
    return report(m_session->leave(), "characters.saveFailed");
}

bool CharactersView::report(const StoreResult &result, const char *failureKey)
{
    return reportStoreResult(m_workspace.toasts, result, QString::fromLatin1(failureKey));
}

void CharactersView::createCharacter()
{
    report(m_session->createCharacter().result, "characters.saveFailed");
}

std::optional<HeaderChip> CharactersView::headerChip() const
{
    if (!m_session->bookId())
        return std::nullopt;
    // Counts characters(), not listed(), so that a filter in the list does not change the number.
    return HeaderChip{
        translateCount(QStringLiteral("frame.chip.characters"), qint64(m_session->characters().size()))};
}

void CharactersView::showBook(const std::optional<QString> &bookId)
{
    m_session->setBook(bookId);
    if (isVisible())
        m_session->enter(); // the frame left the view for the change of book, and it stays
}

void CharactersView::showList()
{
    m_list->showList();
    // A new list can mean that the selected character was renamed or is gone, so the page and the
    // header are brought up to date as well.
    m_detailPages->setCurrentIndex(m_session->selected() ? 1 : 0);
    showDetailHeader();
    // The header chip carries the number of characters, which may have changed with the list.
    Q_EMIT headerChanged();
}

void CharactersView::showSelection()
{
    m_list->showSelection();
    m_detailPages->setCurrentIndex(m_session->selected() ? 1 : 0);
    m_keptAside->setCopy(m_session->selected());
    if (WorkingCopy *copy = m_session->selected()) {
        // The character stays the same when its copy is replaced, so only what is drawn from the
        // copy is shown again: forms, appearances and header. Pictures, belongings and relations
        // have session signals of their own.
        connect(copy, &WorkingCopy::replaced, this, [this] {
            for (CharacterFieldsForm *form : builtForms())
                form->load();
            m_appearances->load();
            showDetailHeader();
        });
    }
    for (CharacterFieldsForm *form : builtForms())
        form->load();
    m_appearances->load();
    if (m_relations)
        m_relations->reset();
    if (m_images)
        m_images->load();
    if (m_belongings)
        m_belongings->load();
    showDetailHeader();
}

void CharactersView::showDetailHeader()
{
    const Record *character = m_session->character(m_session->selectedId());
    // Without a character the badge and name keep their old content, since the empty state is
    // shown in place of the header.
    if (!character)
        return;
    m_badge->setPixmap(characterBadge(*m_session, *character, kBadgeSize));
    m_name->setText(characterDisplayName(*character));
}

void CharactersView::saveSelected()
{
    // Disabled until the write has run, so that a second click cannot queue another save.
    m_save->setEnabled(false);
    m_save->setText(text("common.saving"));
    // One turn of the event loop lets "Saving..." show before the write.
    QTimer::singleShot(0, this, [this] {
        if (report(m_session->save(), "characters.saveFailed"))
            m_workspace.toasts.success(text("toast.saved"));
        // Restored after a failure too, so that the user can try again.
        m_save->setEnabled(true);
        m_save->setText(text("common.save"));
    });
}

void CharactersView::confirmDelete(const QString &characterId)
{
    // Reached from the delete button and from the list's context menu, so the id need not be that
    // of the selected character. An id without a character ends here, with no question asked.
    const Record *character = m_session->character(characterId);
    if (!character)
        return;
    // The name is read before the question is asked. Afterwards only the id is used, because the
    // session's records may change while the dialog is open and the pointer would then be out of
    // date.
    const QString title = translate(QStringLiteral("characters.deleteTitle"),
                                    {{QStringLiteral("name"), characterDisplayName(*character)}});
    if (confirmDestructive(this, {title, text("common.cannotUndo"), text("common.delete")}))
        report(m_session->deleteCharacter(characterId).result, "common.deleteFailed");
}

void CharactersView::detectCharacters()
{
    const std::optional<QString> book = m_session->bookId();
    // One detection at a time: a request while one is running is dropped.
    if (!book || m_detection->isRunning())
        return;
    // Remembered because the user may open another book while the detection runs; offerDetected()
    // compares the two.
    m_detectionBook = *book;
    // Set before start(), so that a signal sent during that call, such as nothingToRead, can still
    // switch the running state off again.
    m_list->setDetectionRunning(true);
    m_detection->start(*book);
}

void CharactersView::connectDetection()
{
    connect(m_list, &CharacterListPanel::detectRequested, this, &CharactersView::detectCharacters);
    connect(m_list, &CharacterListPanel::detectCancelRequested, this, [this] {
        // The panel is reset right here, without waiting for the detection to signal its end.
        m_detection->cancel();
        m_list->setDetectionRunning(false);
    });
    connect(m_detection, &BookDetection::progressed, m_list, &CharacterListPanel::setDetectionProgress);
    connect(m_detection, &BookDetection::nothingToRead, this, [this] {
        m_list->setDetectionRunning(false);
        m_workspace.toasts.warning(text("characters.noneFound"));
    });
    connect(m_detection, &BookDetection::finished, this, &CharactersView::offerDetected);
}

void CharactersView::offerDetected(const DetectionResult &result)
{
    m_list->setDetectionRunning(false);
    // Copied, so that the check after the dialog uses the book of this result even if
    // m_detectionBook has changed meanwhile.
    const QString book = m_detectionBook;
    DetectionDialog dialog(
        characterCandidates(cleanEntities(result.of(EntityCategory::Character)), m_session->characters()),
        this);
    // The book can change while the dialog is open. The candidates are then dropped, as they would
    // otherwise be added to a book they were not found in.
    if (dialog.exec() != QDialog::Accepted || m_session->bookId() != book)
        return;
    const std::vector<Record> added = charactersFromCandidates(dialog.candidates(), book);
    // An accepted dialog can still yield no records; nothing is written then and no toast appears.
    if (!added.empty() && report(m_session->addCharacters(added), "characters.saveFailed"))
        m_workspace.toasts.success(
            translate(QStringLiteral("characters.added"), {{QStringLiteral("n"), qint64(added.size())}}));
}

void CharactersView::showGraph()
{
    // Draws only when the graph is built, on the current tab and out of date, so it can be called
    // after any change. A relation edited on another tab just leaves the flag set; opening the
    // graph draws it once and clears the flag, and opening it again draws nothing.
    if (!m_graph || m_tabs->currentIndex() != int(Tab::Graph) || !m_graphStale)
        return;
    m_graphStale = false;
    m_graph->setGraph(m_session->characters(), m_session->bookRelations());
}

void CharactersView::retranslate()
{
    m_noCharacter->setTexts(text("characters.empty"), QString());
    m_noCharacter->setAction(text("characters.add"));
    m_save->setText(text("common.save"));
    m_delete->setText(text("common.delete"));
    m_exportPdf->setText(text("characterProfile.exportPdf"));
    m_keptAside->retranslate();
    // In the order of the Tab values, because the page index picks the title. A new tab needs its
    // key at the same position.
    static const char *const tabKeys[] = {"character.tab.basics",      "character.tab.appearance",
                                          "character.tab.personality", "character.tab.abilitiesItems",
                                          "character.tab.images",      "character.tab.relationships",
                                          "character.tab.graph"};
    // A single ampersand in a tab title marks a shortcut key, so "Abilities & Items" is passed as
    // "Abilities && Items" to show the sign itself.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, text(tabKeys[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    for (CharacterFieldsForm *form : builtForms())
        form->retranslate();
    m_list->retranslate();
    m_appearances->retranslate();
    if (m_relations)
        m_relations->retranslate();
    if (m_images)
        m_images->retranslate();
    if (m_belongings)
        m_belongings->retranslate();
    // An untitled character is shown under a translated name, so the header has to be set again
    // too.
    showDetailHeader();
}

} // namespace tessaly
