#include "app/ui/mainwindow.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/currentbookkeeper.h"
#include "app/framestate.h"
#include "app/i18n.h"
#include "app/loadingscreenplan.h"
#include "app/onboardinghandover.h"
#include "app/reminderfeed.h"
#include "app/toastcenter.h"
#include "app/ui/featureview.h"
#include "app/ui/headerbar.h"
#include "app/ui/loadingscreen.h"
#include "app/ui/placeholderview.h"
#include "app/ui/reminderspanel.h"
#include "app/ui/sidebar.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "export/atomicfile.h"
#include "store/preferences.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIODevice>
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

MainWindow::MainWindow(const WindowConfiguration &configuration, Workspace &workspace, ViewRegistry views,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_workspace(workspace)
    , m_views(std::move(views))
    , m_state(new FrameState(workspace.preferences, systemPrefersDark(), this))
    , m_keeper(new CurrentBookKeeper(workspace.db, workspace.preferences, workspace.currentBook, this))
    , m_feed(new ReminderFeed(workspace.db, this))
    , m_sidebar(new Sidebar)
    , m_header(new HeaderBar)
    , m_pages(new QStackedWidget)
    , m_askAboutUnsaved([this](const UnsavedText &unsaved) { return askAboutUnsavedText(this, unsaved); })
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

    const auto openKey = [this](const QString &key) { openView(ViewRequest{key, {}}); };
    connect(m_sidebar, &Sidebar::viewChosen, this, openKey);
    connect(m_header, &HeaderBar::viewChosen, this, openKey);
    connect(&workspace.events, &AppEvents::viewRequested, this, &MainWindow::openView);
    connect(m_sidebar, &Sidebar::collapseToggled, m_state, &FrameState::setSidebarCollapsed);
    connect(m_state, &FrameState::sidebarCollapsedChanged, this, &MainWindow::applySidebarWidth);
    connect(m_sidebar, &Sidebar::switchBookRequested, this, [openKey] { openKey(ViewTable::library); });
    connect(m_sidebar, &Sidebar::classicRequested, this, [this] { setAlternative(false); });
    connect(m_header, &HeaderBar::languageChosen, m_state, &FrameState::setLanguage);
    connect(m_header, &HeaderBar::themeToggleClicked, m_state, &FrameState::toggleTheme);
    connect(m_state, &FrameState::themeChanged, this, &MainWindow::applyTheme);
    connect(m_header, &HeaderBar::addChapterClicked, &workspace.events, &AppEvents::addChapterRequested);
    connect(m_header, &HeaderBar::bellClicked, this, &MainWindow::showReminders);
    connect(m_keeper, &CurrentBookKeeper::bookChanged, this, &MainWindow::refreshBook);
    connect(m_feed, &ReminderFeed::changed, this, &MainWindow::refreshReminders);
    connect(&workspace.events, &AppEvents::restartTourRequested, this, &MainWindow::onboardingRequested);
    connect(&I18n::instance(), &I18n::languageChanged, this, &MainWindow::retranslate);
    workspace.currentBook.setGuard([this] { return leaveCurrentView(); });

    applyTheme();
    applySidebarWidth();
    refreshBook();
    retranslate();
    showView(ViewRequest{m_state->viewKey(), {}});
}

MainWindow::~MainWindow()
{
    m_workspace.currentBook.setGuard({});
}

void MainWindow::buildMenu()
{
    m_viewMenu = menuBar()->addMenu(QString());
    auto *layouts = new QActionGroup(this);
    m_classicAction = m_viewMenu->addAction(QString(), this, [this] { setAlternative(false); });
    m_previewAction = m_viewMenu->addAction(QString(), this, [this] { setAlternative(true); });
    // A refused switch keeps the arrangement, so the checked entry follows it rather than the click.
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

ViewRequest MainWindow::pageRequest(const ViewRequest &request) const
{
    // The alternative arrangement opens on the writing desk.
    if (m_alternative && request.viewKey == ViewTable::home)
        return m_views.resolve(ViewRequest{ViewTable::chapters, request.argument});
    return m_views.resolve(request);
}

FeatureView *MainWindow::pageFor(const QString &pageKey)
{
    if (FeatureView *page = m_pageByKey.value(pageKey))
        return page;
    const ViewRegistry::Factory *factory = m_views.factory(pageKey);
    FeatureView *page = factory ? (*factory)(m_workspace, m_pages) : new PlaceholderView(pageKey, m_pages);
    m_pages->addWidget(page);
    m_pageByKey.insert(pageKey, page);
    connect(page, &FeatureView::headerChanged, this, [this, page] {
        if (page == m_shown)
            refreshHeaderDeclarations();
    });
    return page;
}

bool MainWindow::leaveCurrentView()
{
    return !m_shown || m_shown->leave();
}

bool MainWindow::showsAnotherPage(const QString &key) const
{
    return m_pageByKey.value(pageRequest(ViewRequest{key, {}}).viewKey) != m_shown;
}

void MainWindow::openView(const ViewRequest &request)
{
    const QString key = ViewTable::resolveStoredKey(request.viewKey);
    if (key == m_state->viewKey() && request.argument.isEmpty())
        return;
    if (showsAnotherPage(key) && !leaveCurrentView()) {
        showNavigation(); // the clicked entry stays on the view that refused
        return;
    }
    m_state->setViewKey(key);
    showView(ViewRequest{key, request.argument});
}

void MainWindow::showView(const ViewRequest &request)
{
    const ViewRequest page = pageRequest(request);
    m_shown = pageFor(page.viewKey);
    m_pages->setCurrentWidget(m_shown);
    m_shown->enter(page);
    showNavigation();
    refreshHeaderDeclarations();
}

void MainWindow::showNavigation()
{
    m_sidebar->setCurrentView(m_state->viewKey());
    m_header->setView(m_state->viewKey());
}

void MainWindow::setAlternative(bool alternative)
{
    if (alternative != m_alternative) {
        m_alternative = alternative;
        if (showsAnotherPage(m_state->viewKey()) && !leaveCurrentView())
            m_alternative = !alternative;
        else
            applyAlternative();
    }
    (m_alternative ? m_previewAction : m_classicAction)->setChecked(true);
}

void MainWindow::applyAlternative()
{
    m_sidebar->setAlternative(m_alternative);
    m_header->setAlternative(m_alternative);
    showView(ViewRequest{m_state->viewKey(), {}});
}

bool MainWindow::readyToClose(bool mayAsk)
{
    if (leaveCurrentView())
        return true;
    const std::optional<UnsavedText> unsaved = m_shown->unsavedText();
    if (!unsaved || !mayAsk || m_asking)
        return false; // the view has said why, or the question is open already
    m_asking = true;
    const UnsavedTextAnswer answer = m_askAboutUnsaved(*unsaved);
    m_asking = false;
    return keepUnsavedText(*unsaved, answer);
}

bool MainWindow::keepUnsavedText(const UnsavedText &unsaved, const UnsavedTextAnswer &answer)
{
    switch (answer.choice) {
    case UnsavedTextAnswer::Choice::Stay:
        return false;
    case UnsavedTextAnswer::Choice::CopyAndClose:
        QGuiApplication::clipboard()->setText(unsaved.text);
        return true;
    case UnsavedTextAnswer::Choice::SaveAndClose:
        break;
    }
    const AtomicWriteResult written = writeFileAtomically(answer.file, [&](QIODevice &file, QString *error) {
        const QByteArray bytes = unsaved.text.toUtf8();
        if (file.write(bytes) == bytes.size())
            return true;
        *error = file.errorString();
        return false;
    });
    if (!written.ok)
        m_workspace.toasts.show(
            translate(QStringLiteral("frame.unsaved.saveFailed"), {{QStringLiteral("file"), answer.file}}),
            ToastKind::Warning);
    return written.ok;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (readyToClose())
        event->accept();
    else
        event->ignore();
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
    refreshHeaderDeclarations();
}

void MainWindow::refreshHeaderDeclarations()
{
    const std::optional<HeaderChip> chip = m_shown ? m_shown->headerChip() : std::nullopt;
    m_header->setChip(chip ? chip->text : QString(), chip && chip->highlighted);
    m_header->setAddChapterVisible(m_shown && m_shown->offersAddChapter());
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
    refreshHeaderDeclarations();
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
