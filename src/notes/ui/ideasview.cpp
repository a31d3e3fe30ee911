/*
 * Holds the notes tab, which is built at once, and a board tab that is built when its page is
 * first shown. Both take their link choices from one shared query. The tabs' live queries are
 * passed to watch, the board's only once it exists. enter chooses the tab, and where needed the
 * note, from the request; leave asks the notes tab alone.
 */
#include "notes/ui/ideasview.h"

#include "app/i18n.h"
#include "app/linkchoicesquery.h"
#include "app/workspace.h"
#include "notes/ui/boardtab.h"
#include "notes/ui/notestab.h"
#include "store/livequery.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaly {

IdeasView::IdeasView(Workspace &workspace, QWidget *parent)
    : FeatureView(parent)
    , m_tabs(new QTabWidget(this))
    , m_choices(new LinkChoicesQuery(workspace.db, workspace.currentBook, this))
    , m_ws(workspace)
    , m_notes(new NotesTab(workspace, *m_choices, this))
    , m_boardPage(new QWidget(this))
{
    setObjectName(QStringLiteral("ideasView"));
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(m_notes, QString());
    // An empty page holds the board's place until buildBoardIfShown fills it.
    m_tabs->addTab(m_boardPage, QString());
    auto *boardLayout = new QVBoxLayout(m_boardPage);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->addWidget(m_tabs);

    for (LiveQuery *query : m_notes->queries() + QList{m_choices->query()})
        watch(query);
    connect(m_tabs, &QTabWidget::currentChanged, this, &IdeasView::buildBoardIfShown);
    connect(m_notes, &NotesTab::queryAdded, this, [this](LiveQuery *query) { watch(query); });
    connect(&I18n::instance(), &I18n::languageChanged, this, &IdeasView::retranslate);
    retranslate();
}

IdeasView::~IdeasView() = default;

// The notes tab is entered whichever tab ends up in front. An empty argument keeps the current
// tab, and one that matches none of the known words is taken as the id of a note to select.
void IdeasView::enter(const ViewRequest &request)
{
    m_notes->enter();
    if (request.argument == ViewRequest::create) {
        m_tabs->setCurrentWidget(m_notes);
        m_notes->createNote();
    } else if (request.argument == notesTab) {
        m_tabs->setCurrentWidget(m_notes);
    } else if (request.argument == inspirationTab) {
        m_tabs->setCurrentWidget(m_boardPage);
    } else if (!request.argument.isEmpty()) {
        m_tabs->setCurrentWidget(m_notes);
        m_notes->selectNote(request.argument);
    }
}

bool IdeasView::leave()
{
    return m_notes->leave();
}

void IdeasView::retranslate()
{
    m_tabs->setTabText(m_tabs->indexOf(m_notes), translate(QStringLiteral("notes.tab")));
    m_tabs->setTabText(m_tabs->indexOf(m_boardPage), translate(QStringLiteral("inspiration.tab")));
}

// Runs on each tab change; the test of m_board makes sure the board is built only once.
void IdeasView::buildBoardIfShown()
{
    if (m_board || m_tabs->currentWidget() != m_boardPage)
        return;
    m_board = new BoardTab(m_ws, *m_choices, m_boardPage);
    m_boardPage->layout()->addWidget(m_board);
    m_board->show(); // the page is on screen already: shown now, not on the next turn of the loop
    // These queries come into being with the board, so the constructor could not watch them.
    for (LiveQuery *query : m_board->queries())
        watch(query);
}

} // namespace tessaly
