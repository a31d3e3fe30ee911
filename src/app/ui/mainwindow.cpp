/*
 * Builds the frame around the pages and routes what happens in it. Navigation from the sidebar,
 * the header and application events meets in openView(), which asks the shown page for leave,
 * stores the view key in m_state and lets showView() fetch the page, enter it and refresh the
 * frame around it. Closing, the current book's guard and the alternative arrangement put the same
 * question to the shown page. Pages are built on first use and stay in m_pageByKey until
 * reloadViews() drops them. Theme, language, book and reminder changes arrive as signals, each
 * refreshing the parts of the frame it touches.
 */
#include "app/ui/mainwindow.h"

#include "app/appevents.h"
#include "app/atomicfile.h"
#include "app/currentbook.h"
#include "app/currentbookkeeper.h"
#include "app/framestate.h"
#include "app/i18n.h"
#include "app/loadingscreenplan.h"
#include "app/onboardinghandover.h"
#include "app/reminderfeed.h"
#include "app/toastcenter.h"
#include "app/ui/featureview.h"
#include "app/ui/framecommands.h"
#include "app/ui/framemenus.h"
#include "app/ui/headerbar.h"
#include "app/ui/loadingscreen.h"
#include "app/ui/placeholderview.h"
#include "app/ui/reminderspanel.h"
#include "app/ui/sidebar.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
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

// Calls the system dark when its window colour lies in the lower half of the 0 to 255 lightness
// range. It has to be read before applyTheme() replaces the application palette, which is why the
// constructor calls it in its initialiser list.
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

    StyleRole::set(m_pages, "pages");
    auto *content = new QWidget;
    StyleRole::set(content, "content");
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_header);
    // The label exists only for a read-only database, so retranslate(), which gives it its text,
    // tests the pointer first.
    if (workspace.db.isReadOnly()) {
        m_readOnlyNotice = new QLabel;
        m_readOnlyNotice->setObjectName(QStringLiteral("readOnlyNotice"));
        StyleRole::set(m_readOnlyNotice, "readOnlyNotice");
        m_readOnlyNotice->setWordWrap(true);
        contentLayout->addWidget(m_readOnlyNotice);
    }
    contentLayout->addWidget(m_pages, 1);

    auto *root = new QWidget(this);
    StyleRole::set(root, "frameRoot");
    auto *rootLayout = new QHBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    rootLayout->addWidget(m_sidebar);
    rootLayout->addWidget(content, 1);
    setCentralWidget(root);
    new ToastOverlay(workspace.toasts, root);
    m_commands = FrameCommands::menus(*this, workspace);
    m_windowKeys = FrameCommands::windowKeys(*this);
    m_menus = new FrameMenus(m_commands, menuBar(), this);

    // Passes no argument, so choosing the entry of the view already open ends early in openView().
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
    // Queued: the view that restored is still in its own call when the signal comes.
    connect(&workspace.events, &AppEvents::workspaceReplaced, this, &MainWindow::reloadViews,
            Qt::QueuedConnection);
    connect(&I18n::instance(), &I18n::languageChanged, this, &MainWindow::retranslate);
    workspace.currentBook.setGuard([this] { return leaveCurrentView(); });

    // The first fill comes after everything is built and connected: showView() needs m_menus, both
    // for its own refresh and for the connection pageFor() makes. Until showView() has run m_shown
    // is null, which the refresh methods allow for.
    applyTheme();
    applySidebarWidth();
    refreshBook();
    retranslate();
    showView(ViewRequest{m_state->viewKey(), {}});
    restoreWindowGeometry();
}

MainWindow::~MainWindow()
{
    delete m_menus; // it follows the focus through the commands, which go before the window's children
    // The guard captures this window, while the current book belongs to the workspace, so it must
    // not keep the guard once the window is gone.
    m_workspace.currentBook.setGuard({});
}

// The pointers lead to members of this window and to the shown view's own table, if it has one.
// Fetch the list again after a view change instead of keeping it.
QList<const CommandTable *> MainWindow::activeCommands() const
{
    QList<const CommandTable *> tables{&m_commands, &m_windowKeys};
    if (const CommandTable *viewCommands = m_shown == nullptr ? nullptr : m_shown->commands())
        tables.append(viewCommands);
    return tables;
}

// Reads the base64 text that closeEvent() wrote. With nothing stored, the size from the
// configuration stands.
void MainWindow::restoreWindowGeometry()
{
    const std::optional<QString> stored = m_workspace.preferences.read(PreferenceKeys::windowGeometry);
    if (stored)
        restoreGeometry(QByteArray::fromBase64(stored->toLatin1()));
}

void MainWindow::setFullScreenWriting(bool on)
{
    // Set before the rest because showChrome() reads it, as does pageFor() for pages built later.
    m_fullScreenWriting = on;
    m_menus->action(QStringLiteral("fullScreen"))->setChecked(on);
    showChrome();
    for (FeatureView *page : std::as_const(m_pageByKey))
        page->setDistractionFree(on);
    if (on)
        showFullScreen();
    else if (isFullScreen())
        showNormal();
}

// Full-screen writing and a view that fills the window leave only the view.
void MainWindow::showChrome()
{
    const bool hidden = m_fullScreenWriting || (m_shown && m_shown->fillsWindow());
    menuBar()->setVisible(!hidden);
    m_sidebar->setVisible(!hidden);
    m_header->setVisible(!hidden);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // A disabled command does not swallow its key: the event goes on to the base class as if
    // nothing had matched.
    if (const Command *command = m_windowKeys.matching(QKeySequence(event->keyCombination()));
        command != nullptr && command->isEnabled()) {
        command->run();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QString MainWindow::currentViewKey() const
{
    return m_state->viewKey();
}

// Only the page is exchanged here; m_state keeps the key that was asked for. Someone on home who
// turns the alternative arrangement off therefore gets the home page back.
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
    // A key without a factory gets a placeholder, which is kept in the map like any other page.
    const ViewRegistry::Factory *factory = m_views.factory(pageKey);
    FeatureView *page = factory ? (*factory)(m_workspace, m_pages) : new PlaceholderView(pageKey, m_pages);
    m_pages->addWidget(page);
    m_pageByKey.insert(pageKey, page);
    // A page built during full-screen writing was not there when setFullScreenWriting() told the
    // others.
    page->setDistractionFree(m_fullScreenWriting);
    // Pages stay alive while hidden and may still signal, so only the shown one may change the
    // header or the chrome.
    connect(page, &FeatureView::headerChanged, this, [this, page] {
        if (page == m_shown)
            refreshHeaderDeclarations();
    });
    connect(page, &FeatureView::fillsWindowChanged, this, [this, page] {
        if (page == m_shown)
            showChrome();
    });
    connect(page, &FeatureView::commandsChanged, m_menus, &FrameMenus::refreshEnabled);
    return page;
}

// With no page shown there is nothing to ask, and the answer is yes. In turn, a no means that
// m_shown is set, which readyToClose() relies on.
bool MainWindow::leaveCurrentView()
{
    return !m_shown || m_shown->leave();
}

// Compares pages, not keys: two keys served by the same page can be exchanged without asking for
// leave. A page not built yet looks up as null and so counts as another one while something is
// shown.
bool MainWindow::showsAnotherPage(const QString &key) const
{
    return m_pageByKey.value(pageRequest(ViewRequest{key, {}}).viewKey) != m_shown;
}

void MainWindow::openView(const ViewRequest &request)
{
    const QString key = ViewTable::resolveStoredKey(request.viewKey);
    // Asking again for the open view does nothing unless an argument comes along; then the view is
    // entered again so that it receives the argument.
    if (key == m_state->viewKey() && request.argument.isEmpty())
        return;
    if (showsAnotherPage(key) && !leaveCurrentView()) {
        showNavigation(); // the clicked entry stays on the view that refused
        return;
    }
    // Stored before showView(), since showNavigation() marks the entry from m_state.
    m_state->setViewKey(key);
    showView(ViewRequest{key, request.argument});
}

// Does not ask for leave; callers have to settle that first. m_shown is set before enter(), so a
// header or chrome signal the page sends while entering is already accepted as coming from the
// shown page.
void MainWindow::showView(const ViewRequest &request)
{
    const ViewRequest page = pageRequest(request);
    m_shown = pageFor(page.viewKey);
    m_pages->setCurrentWidget(m_shown);
    m_shown->enter(page);
    showChrome();
    showNavigation();
    refreshHeaderDeclarations();
    m_menus->refreshEnabled();
}

void MainWindow::showNavigation()
{
    m_sidebar->setCurrentView(m_state->viewKey());
    m_header->setView(m_state->viewKey());
}

void MainWindow::setAlternative(bool alternative)
{
    if (alternative != m_alternative) {
        // Changed before the test because pageRequest() reads it: on home, switching it on makes
        // the chapters page the target, so the view has to be asked. If the view refuses, the flag
        // is put back.
        m_alternative = alternative;
        if (showsAnotherPage(m_state->viewKey()) && !leaveCurrentView())
            m_alternative = !alternative;
        else
            applyAlternative();
    }
    // Runs after a refusal too, so the menu's check mark returns to the arrangement still in
    // force.
    m_menus->action(m_alternative ? QStringLiteral("preview") : QStringLiteral("classic"))->setChecked(true);
}

void MainWindow::applyAlternative()
{
    m_sidebar->setAlternative(m_alternative);
    m_header->setAlternative(m_alternative);
    showView(ViewRequest{m_state->viewKey(), {}});
}

// Returns whether the window may close. A view that refuses to be left can still be overruled by
// the answer about its unsaved text; without such text, or when mayAsk is false, the refusal
// stands.
bool MainWindow::readyToClose(bool mayAsk)
{
    if (leaveCurrentView())
        return true;
    const std::optional<UnsavedText> unsaved = m_shown->unsavedText();
    if (!unsaved || !mayAsk || m_asking)
        return false; // the view has said why, or the question is open already
    // Covers the time the question is open, so that a second close request arriving meanwhile is
    // refused instead of asking twice.
    m_asking = true;
    const UnsavedTextAnswer answer = m_askAboutUnsaved(*unsaved);
    m_asking = false;
    return keepUnsavedText(*unsaved, answer);
}

// Returns true only when closing would lose nothing the author wants kept: staying gives false,
// copying gives true once the text is handed to the clipboard, and saving depends on the write
// below.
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
    // The length is compared in UTF-8 bytes, not characters (an "é" is one character but two
    // bytes), and a short write counts as a failure. A failed save shows a warning and returns
    // false, so the window stays open with the text still in it.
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

// Nothing is stored until the close is agreed. Ignoring the event keeps the window open.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!readyToClose()) {
        event->ignore();
        return;
    }
    if (m_fullScreenWriting)
        setFullScreenWriting(false); // the stored geometry is the window's own
    m_workspace.preferences.write(PreferenceKeys::windowGeometry,
                                  QString::fromLatin1(saveGeometry().toBase64()));
    event->accept();
}

// Runs for a change of book as well as of theme, since the book's colour goes into both the
// palette and the style sheet. Without a book the colour is empty.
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
    // Remembers which side of the limit the window is on, for resizeEvent() to compare with. The
    // stored choice is not touched: at 1000 pixels the sidebar is collapsed regardless, and from
    // 1024 on it follows the choice again.
    m_sidebarIconOnly = width() < kIconOnlyBelowWidth;
    m_sidebar->setCollapsed(m_state->sidebarCollapsed() || m_sidebarIconOnly);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Only crossing the narrow width changes the sidebar; every other resize leaves it (and the focus) be.
    if ((width() < kIconOnlyBelowWidth) != m_sidebarIconOnly)
        applySidebarWidth();
}

void MainWindow::refreshBook()
{
    const std::optional<Record> &book = m_keeper->book();
    m_sidebar->setBook(book);
    // No book is passed as nullopt, which the header can tell apart from a book whose title is
    // empty.
    m_header->setBookTitle(book ? std::optional<QString>(textField(*book, "title")) : std::nullopt);
    applyTheme();
    refreshHeaderDeclarations();
}

// With no view shown, as during construction and reloading, this clears the chip and hides the
// add-chapter button.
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

void MainWindow::setNavigationMark(const QString &key, bool marked)
{
    m_sidebar->setMarked(key, marked);
}

bool MainWindow::hasNavigationMark(const QString &key) const
{
    return m_sidebar->isMarked(key);
}

void MainWindow::showReminders()
{
    auto *panel = new RemindersPanel(this);
    // Each click on the bell builds a new panel, so each has to free itself when closed.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setReminders(m_feed->reminders());
    panel->popUnder(m_header->bellButton());
}

void MainWindow::retranslate()
{
    m_sidebar->retranslate();
    m_header->retranslate();
    m_header->setLanguage(I18n::instance().language());
    m_menus->retranslate();
    if (m_readOnlyNotice)
        m_readOnlyNotice->setText(translate(QStringLiteral("frame.readOnlyNotice")));
    // The window title and the chip's text come from the feed and the shown view, so they are
    // fetched again after the language changes.
    refreshReminders();
    refreshHeaderDeclarations();
}

// After a restore every view is built again on the restored workspace: views keep state beside
// their live queries (a section's choices, a session's selection) that belongs to the workspace
// replaced. The view shown stays the one shown.
void MainWindow::reloadViews()
{
    for (FeatureView *page : std::as_const(m_pageByKey)) {
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    m_pageByKey.clear();
    // Cleared before refreshBook(), which reads the shown view's header declarations and would
    // otherwise turn to a page about to be deleted.
    m_shown = nullptr;
    refreshBook();
    refreshReminders();
    showView(ViewRequest{m_state->viewKey(), {}});
}

// The onboarding check runs once the loading screen has finished, or at once when no loading
// screen is due.
void MainWindow::startSession()
{
    if (!LoadingScreenPlan::isDue(m_workspace.session)) {
        requestOnboardingIfDue();
        return;
    }
    // No pointer is kept: the screen is a child of this window and deletes itself when it
    // finishes.
    auto *loading =
        new LoadingScreen(m_workspace.session, LoadingScreenPlan::pickQuote(*QRandomGenerator::global()),
                          this, m_loadingTiming);
    connect(loading, &LoadingScreen::finished, this, &MainWindow::requestOnboardingIfDue);
    loading->start();
}

// The same signal also carries a request to restart the tour, which comes straight from the
// application events and skips this check.
void MainWindow::requestOnboardingIfDue()
{
    if (OnboardingHandOver::isDue(m_workspace.db))
        Q_EMIT onboardingRequested();
}

} // namespace tessaly
