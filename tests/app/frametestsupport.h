#pragma once

#include "testsupport.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/mainwindow.h"
#include "app/ui/viewregistry.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <QToolButton>

#include <memory>

namespace tessaly::test {

// A workspace database plus everything a frame or a view is handed.
class FrameTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_store = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
        m_preferences = std::make_unique<Preferences>(*m_store);
        m_workspace = std::make_unique<Workspace>(
            Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
    }
    void TearDown() override
    {
        m_workspace.reset();
        I18n::instance().setLanguage(QStringLiteral("en"));
        WorkspaceTest::TearDown();
    }

    Workspace &workspace() { return *m_workspace; }

    std::unique_ptr<PreferenceStore> m_store;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    std::unique_ptr<Workspace> m_workspace;
};

// A main window over the fixture's workspace.
class MainWindowTest : public FrameTest
{
protected:
    std::unique_ptr<MainWindow> makeWindow(ViewRegistry views = {})
    {
        const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                                QSize(1200, 800), QSize(1200, 800)};
        return std::make_unique<MainWindow>(configuration, workspace(), std::move(views));
    }
    QToolButton *navButton(MainWindow &window, const QString &key)
    {
        for (auto *button : window.findChildren<QToolButton *>(QStringLiteral("navButton"))) {
            if (button->property("viewKey").toString() == key)
                return button;
        }
        return nullptr;
    }
};

} // namespace tessaly::test
