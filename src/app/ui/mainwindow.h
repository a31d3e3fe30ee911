#pragma once

#include "app/applicationcontext.h"
#include "app/commandtable.h"
#include "app/loadingscreenplan.h"
#include "app/ui/unsavedtextquestion.h"
#include "app/ui/viewregistry.h"
#include "app/viewrequest.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tessaly {

class CurrentBookKeeper;
class FeatureView;
class FrameMenus;
class FrameState;
class HeaderBar;
class ReminderFeed;
class Sidebar;
struct Workspace;

// The one window of the program, object name "main": sidebar, header and one view at a time,
// the reminders, the toasts and the start-up loading screen. The current view is asked to leave
// before another is shown, before the current book changes and before the window closes.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    using UnsavedTextQuestion = std::function<UnsavedTextAnswer(const UnsavedText &)>;

    MainWindow(const WindowConfiguration &configuration, Workspace &workspace, ViewRegistry views,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Once the window shows: the loading screen when due, then the onboarding tour when due.
    void startSession();
    void setLoadingScreenTiming(const LoadingScreenPlan::Timing &timing) { m_loadingTiming = timing; }

    FrameState &state() { return *m_state; }
    QString currentViewKey() const;
    // The page showing now: the registered view, or the placeholder of its key.
    FeatureView *currentPage() const { return m_shown; }
    bool isAlternative() const { return m_alternative; }
    // Switching the arrangement may show another view; a refused leave keeps the arrangement.
    void setAlternative(bool alternative);
    // Shows the requested view after the current one agreed to leave; an unknown key opens home.
    void openView(const ViewRequest &request);
    // Opens the reminders panel under the bell.
    void showReminders();
    // The pulsing dot on a view's navigation entry.
    void setNavigationMark(const QString &key, bool marked);
    bool hasNavigationMark(const QString &key) const;
    // Full screen with the current view alone (the desk shows only its editor); Escape leaves.
    void setFullScreenWriting(bool on);
    bool isFullScreenWriting() const { return m_fullScreenWriting; }
    FrameMenus &menus() const { return *m_menus; }
    // The commands whose keys work now: the window's and the current view's.
    QList<const CommandTable *> activeCommands() const;

    // The current view stores its work; when it cannot and holds text it could not store, the
    // author is asked (when mayAsk) to copy it or save it elsewhere. False keeps the window open.
    bool readyToClose(bool mayAsk = true);
    // Replaces the modal question (tests).
    void setUnsavedTextQuestion(UnsavedTextQuestion question) { m_askAboutUnsaved = std::move(question); }

Q_SIGNALS:
    // The onboarding tour is due or was asked for; its dialog connects here.
    void onboardingRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restoreWindowGeometry();
    ViewRequest pageRequest(const ViewRequest &request) const;
    FeatureView *pageFor(const QString &pageKey);
    bool leaveCurrentView();
    // Whether the key is shown by another page than the current one (the current one need not leave).
    bool showsAnotherPage(const QString &key) const;
    void showView(const ViewRequest &request);
    void showNavigation();
    void showChrome();
    bool keepUnsavedText(const UnsavedText &unsaved, const UnsavedTextAnswer &answer);
    void applyTheme();
    void applySidebarWidth();
    void applyAlternative();
    void refreshBook();
    void refreshHeaderDeclarations();
    void refreshReminders();
    void retranslate();
    void requestOnboardingIfDue();
    void reloadViews();

    Workspace &m_workspace;
    ViewRegistry m_views;
    FrameState *m_state = nullptr;
    CurrentBookKeeper *m_keeper = nullptr;
    ReminderFeed *m_feed = nullptr;
    Sidebar *m_sidebar = nullptr;
    HeaderBar *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    // Shown under the header while the workspace cannot be written.
    QLabel *m_readOnlyNotice = nullptr;
    QHash<QString, FeatureView *> m_pageByKey;
    FeatureView *m_shown = nullptr;
    UnsavedTextQuestion m_askAboutUnsaved;
    CommandTable m_commands;
    CommandTable m_windowKeys;
    FrameMenus *m_menus = nullptr;
    LoadingScreenPlan::Timing m_loadingTiming;
    bool m_alternative = false;
    bool m_fullScreenWriting = false;
    bool m_sidebarIconOnly = false;
    bool m_asking = false;
};

} // namespace tessaly
