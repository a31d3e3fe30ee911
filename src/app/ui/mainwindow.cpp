#include "app/ui/mainwindow.h"

#include "app/appevents.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/currentbookkeeper.h"
#include "app/framestate.h"
#include "app/i18n.h"
#include "app/loadingscreenplan.h"
#include "app/onboardinghandover.h"
#include "app/reminderfeed.h"
#include "app/ui/headerbar.h"
#include "app/ui/loadingscreen.h"
#include "app/ui/placeholderview.h"
#include "app/ui/reminderspanel.h"
#include "app/ui/sidebar.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"
#include "app/ui/viewregistry.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "store/preferences.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Below this width the sidebar shows icons only, whatever is stored.
constexpr int kIconOnlyBelowWidth = 1024;

bool systemPrefersDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

MainWindow::MainWindow(const WindowConfiguration &configuration, Workspace &workspace, QWidget *parent)
    : QMainWindow(parent)
    , m_workspace(workspace)
    , m_state(new FrameState(workspace.preferences, systemPrefersDark(), this))
    , m_keeper(new CurrentBookKeeper(workspace.db, workspace.preferences, workspace.currentBook, this))
    , m_feed(new ReminderFeed(workspace.db, this))
    , m_counts(new BookCounts(workspace.db, workspace.currentBook, this))
    , m_sidebar(new Sidebar)
    , m_header(new HeaderBar)
    , m_pages(new QStackedWidget)
{
    setObjectName(configuration.label);
    resize(configuration.innerSize);
    setMinimumSize(configuration.minimumInnerSize);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(Theme::interfaceFont());

    m_pages->setObjectName(QStringLiteral("pages"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_header);
    contentLayout->addWidget(m_pages, 1);

    auto *root = new QWidget(this);
    root->setObjectName(QStringLiteral("frameRoot"));
    auto *rootLayout = new QHBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    rootLayout->addWidget(m_sidebar);
    rootLayout->addWidget(content, 1);
    setCentralWidget(root);
    new ToastOverlay(workspace.toasts, root);
    buildMenu();

    connect(m_sidebar, &Sidebar::viewChosen, m_state, &FrameState::setViewKey);
    connect(m_header, &HeaderBar::viewChosen, m_state, &FrameState::setViewKey);
    connect(&workspace.events, &AppEvents::viewRequested, m_state,
            [this](const ViewRequest &request) { m_state->setViewKey(request.viewKey); });
    connect(m_state, &FrameState::viewKeyChanged, this, &MainWindow::showView);
    connect(m_sidebar, &Sidebar::collapseToggled, m_state, &FrameState::setSidebarCollapsed);
    connect(m_state, &FrameState::sidebarCollapsedChanged, this, &MainWindow::applySidebarWidth);
    connect(m_sidebar, &Sidebar::switchBookRequested, this,
            [this] { m_state->setViewKey(QStringLiteral("library")); });
    connect(m_sidebar, &Sidebar::classicRequested, this, [this] { setAlternative(false); });
    connect(m_header, &HeaderBar::languageChosen, m_state, &FrameState::setLanguage);
    connect(m_header, &HeaderBar::themeToggleClicked, m_state, &FrameState::toggleTheme);
    connect(m_state, &FrameState::themeChanged, this, &MainWindow::applyTheme);
    connect(m_header, &HeaderBar::addChapterClicked, &workspace.events, &AppEvents::addChapterRequested);
    connect(m_header, &HeaderBar::bellClicked, this, &MainWindow::showReminders);
    connect(m_keeper, &CurrentBookKeeper::bookChanged, this, &MainWindow::refreshBook);
    connect(m_counts, &BookCounts::changed, this, &MainWindow::refreshChip);
    connect(m_feed, &ReminderFeed::changed, this, &MainWindow::refreshReminders);
    connect(&workspace.events, &AppEvents::restartTourRequested, this, &MainWindow::onboardingRequested);
    connect(&I18n::instance(), &I18n::languageChanged, this, &MainWindow::retranslate);

    applyTheme();
    applySidebarWidth();
    refreshBook();
    retranslate();
    showView(m_state->viewKey());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu()
{
    m_viewMenu = menuBar()->addMenu(QString());
    auto *layouts = new QActionGroup(this);
    m_classicAction = m_viewMenu->addAction(QString(), this, [this] { setAlternative(false); });
    m_previewAction = m_viewMenu->addAction(QString(), this, [this] { setAlternative(true); });
    for (QAction *action : {m_classicAction, m_previewAction}) {
        action->setCheckable(true);
        layouts->addAction(action);
    }
    m_classicAction->setChecked(true);
    m_viewMenu->addSeparator();
    m_sidebarAction = m_viewMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_B), this, [this] {
        m_state->setSidebarCollapsed(!m_state->sidebarCollapsed());
    });
    m_remindersAction = m_viewMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this,
                                              &MainWindow::showReminders);
}

QString MainWindow::currentViewKey() const
{
    return m_state->viewKey();
}

QWidget *MainWindow::currentPage() const
{
    return m_pages->currentWidget();
}

QWidget *MainWindow::pageFor(const QString &key)
{
    if (QWidget *page = m_pageByKey.value(key))
        return page;
    const ViewRegistry::Factory *factory = ViewRegistry::factory(key);
    QWidget *page = factory ? (*factory)(m_workspace, m_pages) : new PlaceholderView(key, m_pages);
    m_pages->addWidget(page);
    m_pageByKey.insert(key, page);
    return page;
}

void MainWindow::showView(const QString &key)
{
    // The alternative arrangement opens on the writing desk.
    const bool desk = m_alternative && key == ViewTable::home;
    m_pages->setCurrentWidget(pageFor(desk ? QStringLiteral("chapters") : key));
    m_sidebar->setCurrentView(key);
    m_header->setView(key);
    refreshChip();
}

void MainWindow::setAlternative(bool alternative)
{
    m_alternative = alternative;
    (alternative ? m_previewAction : m_classicAction)->setChecked(true);
    m_sidebar->setAlternative(alternative);
    m_header->setAlternative(alternative);
    showView(m_state->viewKey());
}

void MainWindow::applyTheme()
{
    const QString bookColor = m_keeper->book() ? textField(*m_keeper->book(), "themeColor") : QString();
    QApplication::setPalette(Theme::applicationPalette(m_state->isDark(), bookColor));
    qApp->setStyleSheet(Theme::styleSheet(m_state->isDark(), bookColor));
    m_sidebar->setDark(m_state->isDark());
    m_header->setDark(m_state->isDark());
}

void MainWindow::applySidebarWidth()
{
    m_sidebar->setCollapsed(m_state->sidebarCollapsed() || width() < kIconOnlyBelowWidth);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applySidebarWidth();
}

void MainWindow::refreshBook()
{
    const std::optional<Record> &book = m_keeper->book();
    m_sidebar->setBook(book);
    m_header->setBookTitle(book ? std::optional<QString>(textField(*book, "title")) : std::nullopt);
    applyTheme();
}

void MainWindow::refreshChip()
{
    const QString key = m_state->viewKey();
    const auto text = [](const char *textKey, qint64 count) {
        return translate(QString::fromLatin1(textKey), {{QStringLiteral("count"), count}});
    };
    if (!m_keeper->book())
        m_header->setChip({}, false);
    else if (key == QLatin1String("chapters"))
        m_header->setChip(text("frame.chip.chapters", m_counts->chapters()), false);
    else if (key == QLatin1String("characters"))
        m_header->setChip(text("frame.chip.characters", m_counts->characters()), false);
    else if (key == QLatin1String("story") && m_counts->unresolvedForeshadowing() > 0)
        m_header->setChip(text("frame.chip.foreshadowing", m_counts->unresolvedForeshadowing()), true);
    else
        m_header->setChip({}, false);
}

void MainWindow::refreshReminders()
{
    setWindowTitle(m_feed->windowTitle());
    m_header->setReminderCount(static_cast<int>(m_feed->reminders().size()));
}

void MainWindow::showReminders()
{
    auto *panel = new RemindersPanel(this);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setReminders(m_feed->reminders());
    panel->popUnder(m_header->bellButton());
}

void MainWindow::retranslate()
{
    m_sidebar->retranslate();
    m_header->retranslate();
    m_header->setLanguage(m_state->language());
    m_viewMenu->setTitle(translate(QStringLiteral("frame.menu.view")));
    m_classicAction->setText(translate(QStringLiteral("frame.menu.classic")));
    m_previewAction->setText(translate(QStringLiteral("frame.menu.preview")));
    m_sidebarAction->setText(translate(QStringLiteral("frame.menu.toggleSidebar")));
    m_remindersAction->setText(translate(QStringLiteral("frame.menu.reminders")));
    refreshReminders();
    refreshChip();
}

void MainWindow::startSession()
{
    if (!LoadingScreenPlan::isDue(m_workspace.session)) {
        requestOnboardingIfDue();
        return;
    }
    auto *loading = new LoadingScreen(m_workspace.session,
                                      LoadingScreenPlan::pickQuote(*QRandomGenerator::global()), this);
    connect(loading, &LoadingScreen::finished, this, &MainWindow::requestOnboardingIfDue);
    loading->start();
}

void MainWindow::requestOnboardingIfDue()
{
    if (OnboardingHandOver::isDue(m_workspace.db))
        Q_EMIT onboardingRequested();
}

} // namespace tessaly
