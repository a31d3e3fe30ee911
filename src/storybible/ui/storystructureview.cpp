/*
 * Builds the story-structure page of a book from a structure tab, a mind map and the check
 * reports, and connects them to one session. enter() reads the AI settings, starts the session and
 * sets up the tabs; leave() ends the visit and reports the session's result. showBook() moves the
 * session, the checks and the panels to another book. Signals bring changes back: presence chooses
 * between the empty state and the structure tab, and store failures become toasts through
 * report(). The pages are found by index, so their order must match the tab lists in currentTab()
 * and showTab().
 */
#include "storybible/ui/storystructureview.h"

#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "ai/ui/aicheckbutton.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/chipgroup.h"
#include "app/ui/emptystate.h"
#include "app/ui/stylerole.h"
#include "app/workspace.h"
#include "export/ui/documentpdfexport.h"
#include "store/livequery.h"
#include "storybible/structuredocument.h"
#include "storybible/structuresession.h"
#include "storybible/ui/mindmaptab.h"
#include "storybible/ui/structurechecksbar.h"
#include "storybible/ui/structurelistpanel.h"
#include "storybible/ui/structuretab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const QString kSaveFailed = QStringLiteral("storyStructure.saveFailed");

QString text(const char *key)
{
    // text("tab.reports") looks up "storyStructure.tab.reports". Keys outside that prefix, such as
    // "toast.created", go to translate() directly.
    return translate(QStringLiteral("storyStructure.") + QLatin1String(key));
}

QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    // The area takes ownership of the content and resizes it with the window.
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

StoryStructureView::StoryStructureView(Workspace &workspace, AiServices &ai, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("storyStructure.title"), QStringLiteral("storyStructure.subtitle"),
                QStringLiteral("storyStructure.noBook")},
               parent)
    , m_workspace(workspace)
    , m_ai(ai)
    , m_session(new StructureSession(workspace.db, this))
    , m_checks(new StructureChecksBar(workspace.db, ai.client(), this))
{
    setObjectName(QStringLiteral("storyStructureView"));
    m_exportPdf = new QPushButton(this);
    m_exportPdf->setObjectName(QStringLiteral("exportStructurePdf"));
    StyleRole::set(m_exportPdf, "ghost");
    addHeaderWidget(m_exportPdf);

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_tabs = new ChipGroup(content);
    layout->addWidget(m_tabs);
    m_pages = new QStackedWidget(content);
    // The order of these three pages gives the indices 0, 1 and 2 that belong to structure, mind
    // map and reports.
    m_pages->addWidget(buildStructurePage());
    m_mindMap = new MindMapTab(*m_session, m_pages);
    m_pages->addWidget(scrolled(m_mindMap, m_pages));
    m_pages->addWidget(scrolled(m_checks->reportsTab(m_pages), m_pages));
    layout->addWidget(m_pages, 1);
    // Needs m_structure and m_mindMap, which the lines above create, because the check buttons are
    // put inside their panels.
    placeChecks();

    for (LiveQuery *query : m_session->queries())
        watch(query);
    watch(m_checks->reportsQuery());
    connect(m_tabs, &ChipGroup::currentChanged, this, &StoryStructureView::showTab);
    connect(m_session, &StructureSession::presenceChanged, this, &StoryStructureView::showPresence);
    connect(m_session, &StructureSession::saveFailed, this, &StoryStructureView::report);
    connect(m_structure, &StructureTab::storeFailed, this, &StoryStructureView::report);
    connect(m_empty, &EmptyState::actionTriggered, this, &StoryStructureView::addStructureNode);
    connect(m_exportPdf, &QPushButton::clicked, this, &StoryStructureView::exportPdf);
    setContent(content);
}

StoryStructureView::~StoryStructureView() = default;

// Spreads the buttons of the checks bar over the panels they act on and connects its results: a
// finished report opens the reports tab, an outline goes to the mind map, and a failure becomes a
// warning toast.
void StoryStructureView::placeChecks()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_checks->fullBookButton());
    row->addWidget(m_checks->characterButton());
    row->addStretch(1);
    m_structure->plotPanel()->addTopWidget(buttons);
    m_mindMap->titleRow()->addWidget(m_checks->mindMapButton());
    connect(m_structure, &StructureTab::characterChosen, m_checks, &StructureChecksBar::setCharacter);
    connect(m_checks, &StructureChecksBar::reported, this, [this] { showTab(reportsTab); });
    connect(m_checks, &StructureChecksBar::mindMapAnswered, m_mindMap,
            [this](const QString &outline) { m_mindMap->setAnswer(outline); });
    connect(m_checks, &StructureChecksBar::failed, this,
            [this](const QString &message) { m_workspace.toasts.warning(message); });
}

// Page 0 is the empty state and page 1 the structure tab; showPresence() switches by these
// numbers. Also creates m_empty and m_structure, which the constructor uses afterwards.
QWidget *StoryStructureView::buildStructurePage()
{
    m_structurePages = new QStackedWidget(m_pages);
    m_empty = new EmptyState(m_structurePages);
    m_empty->setObjectName(QStringLiteral("structureEmpty"));
    auto *emptyPage = new QWidget(m_structurePages);
    auto *emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_empty);
    emptyLayout->addStretch(1);
    m_structurePages->addWidget(emptyPage);
    m_structure = new StructureTab(*m_session, m_structurePages);
    m_structurePages->addWidget(scrolled(m_structure, m_structurePages));
    return m_structurePages;
}

void StoryStructureView::enter(const ViewRequest &request)
{
    // AI is offered as the settings stand when the view opens.
    const AiAvailability availability = m_ai.settings().getAiAvailability();
    // Set before showTabs(), which uses it to decide whether there is a reports chip.
    m_providerSelected = availability.enabled;
    m_checks->setAvailability(availability);
    m_session->enter();
    showTabs();
    // Comes after showTabs(), so that the requested tab wins over the one shown last. A name that
    // is not a tab is ignored by showTab().
    if (!request.argument.isEmpty())
        showTab(request.argument);
}

bool StoryStructureView::leave()
{
    // The generated mind map is not kept once the author leaves.
    m_mindMap->setAnswer(std::nullopt);
    return report(m_session->leave());
}

bool StoryStructureView::report(const StoreResult &result)
{
    return reportStoreResult(m_workspace.toasts, result, kSaveFailed);
}

void StoryStructureView::showBook(const std::optional<QString> &bookId)
{
    {
        // The panels are shown once, below, rather than list by list as the session reads them.
        const QSignalBlocker quiet(m_session);
        m_session->setBook(bookId);
    }
    // The checks bar keeps its own book and has to follow the session; the mind map answer below
    // was made for the previous book and is dropped.
    m_checks->setBook(bookId);
    m_mindMap->setAnswer(std::nullopt);
    // The session's signals were blocked during the change, so the panel and the choice of page
    // are brought up to date by hand.
    m_structure->reload();
    showPresence();
    if (isVisible())
        m_session->enter(); // the frame left the view for the change of book, and it stays
}

void StoryStructureView::showTabs()
{
    ChipGroup::Chips chips{{structureTab, text("tab.structure")}, {mindMapTab, text("tab.mindmap")}};
    if (m_providerSelected)
        chips.append({reportsTab, text("tab.reports")});
    // Taken from the page stack before the chips are replaced, as the tab to fall back on if the
    // chip group has no current chip afterwards.
    const QString shown = currentTab();
    m_tabs->setChips(chips);
    showTab(m_tabs->current().isEmpty() ? shown : m_tabs->current());
}

QString StoryStructureView::currentTab() const
{
    static const QStringList tabs{structureTab, mindMapTab, reportsTab};
    // An index outside the list, such as the -1 of an empty stack, gives the structure tab.
    return tabs.value(m_pages->currentIndex(), structureTab);
}

void StoryStructureView::showTab(const QString &tab)
{
    static const QStringList tabs{structureTab, mindMapTab, reportsTab};
    const qsizetype index = tabs.indexOf(tab);
    // An unknown name, or the reports tab while no provider is enabled, leaves the current page as
    // it is.
    if (index < 0 || (tab == reportsTab && !m_providerSelected))
        return;
    // After a click the chip is current already; the other callers rely on this to keep chip and
    // page together.
    m_tabs->setCurrent(tab);
    m_pages->setCurrentIndex(int(index));
    // The mind map is refreshed each time its tab is shown.
    if (tab == mindMapTab)
        m_mindMap->refresh();
}

void StoryStructureView::showPresence()
{
    m_structurePages->setCurrentIndex(m_session->presence().any() ? 1 : 0);
}

void StoryStructureView::addStructureNode()
{
    // Read once before the node is added, so that the node and the selection afterwards refer to
    // the same act even if the tab is redrawn in between.
    const QString act = m_structure->selectedAct();
    if (!report(m_session->addStructureNode(act)))
        return;
    m_structure->selectAct(act);
    showTab(structureTab);
    m_workspace.toasts.success(translate(QStringLiteral("toast.created")));
}

void StoryStructureView::exportPdf()
{
    const std::optional<QString> book = bookId();
    // What was typed a moment ago is in the document too.
    if (!book || !report(m_session->leave()))
        return;
    m_session->enter();
    const std::optional<StructureDocumentSources> sources =
        StructureDocumentSources::read(m_workspace.db, *book);
    if (!sources)
        return;
    // Marks the export as running and blocks a second click until exportDocumentPdf() returns. The
    // return above comes before this, so the button cannot stay disabled.
    m_exportPdf->setText(text("exporting"));
    m_exportPdf->setEnabled(false);
    exportDocumentPdf(this, m_workspace.toasts, structureDocumentFileName(sources->book),
                      structureDocument(*sources));
    m_exportPdf->setText(text("exportPdf"));
    m_exportPdf->setEnabled(true);
}

void StoryStructureView::retranslate()
{
    m_exportPdf->setText(text("exportPdf"));
    m_empty->setTexts(translate(QStringLiteral("storyStructure.empty.title")),
                      translate(QStringLiteral("storyStructure.empty.subtitle")));
    m_empty->setAction(translate(QStringLiteral("storyStructure.empty.cta")));
    m_structure->retranslate();
    m_mindMap->retranslate();
    m_checks->retranslate();
    // The chip labels are translated texts, so the chips are set again; showTabs() keeps the open
    // tab.
    showTabs();
}

} // namespace tessaly
