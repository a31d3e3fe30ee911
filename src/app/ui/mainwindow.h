#pragma once

#include "app/applicationcontext.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QStackedWidget;

namespace tessaly {

class BookCounts;
class CurrentBookKeeper;
class FrameState;
class HeaderBar;
class ReminderFeed;
class Sidebar;
struct Workspace;

// The one window of the program, object name "main": sidebar, header and one view at a time,
// the reminders, the toasts and the start-up loading screen.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    MainWindow(const WindowConfiguration &configuration, Workspace &workspace, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Once the window shows: the loading screen when due, then the onboarding tour when due.
    void startSession();

    FrameState &state() { return *m_state; }
    QString currentViewKey() const;
    // The page showing now: the registered view, or the placeholder of its key.
    QWidget *currentPage() const;
    bool isAlternative() const { return m_alternative; }
    void setAlternative(bool alternative);
    // Opens the reminders panel under the bell.
    void showReminders();

Q_SIGNALS:
    // The onboarding tour is due or was asked for; its dialog connects here.
    void onboardingRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenu();
    void showView(const QString &key);
    QWidget *pageFor(const QString &key);
    void applyTheme();
    void applySidebarWidth();
    void refreshBook();
    void refreshChip();
    void refreshReminders();
    void retranslate();
    void requestOnboardingIfDue();

    Workspace &m_workspace;
    FrameState *m_state = nullptr;
    CurrentBookKeeper *m_keeper = nullptr;
    ReminderFeed *m_feed = nullptr;
    BookCounts *m_counts = nullptr;
    Sidebar *m_sidebar = nullptr;
    HeaderBar *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    QHash<QString, QWidget *> m_pageByKey;
    QAction *m_classicAction = nullptr;
    QAction *m_previewAction = nullptr;
    QMenu *m_viewMenu = nullptr;
    QAction *m_sidebarAction = nullptr;
    QAction *m_remindersAction = nullptr;
    bool m_alternative = false;
};

} // namespace tessaly
