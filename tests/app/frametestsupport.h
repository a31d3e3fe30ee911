/*
 * Provides the fixtures for tests that need a main window: one gives access to the workspace, the
 * other builds windows over it and finds their navigation buttons. A window made here belongs to
 * the test that asked for it.
 */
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
class FrameTest : public ViewTest
{
protected:
    // Dereferences without a check, so m_workspace must be set before the first call.
    Workspace &workspace() { return *m_workspace; }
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
        // Navigation buttons share one object name and differ in their viewKey property. Null
        // means that no button carries the key, which tests also use to check that a view is not
        // offered.
        for (auto *button : window.findChildren<QToolButton *>(QStringLiteral("navButton"))) {
            if (button->property("viewKey").toString() == key)
                return button;
        }
        return nullptr;
    }
};

} // namespace tessaly::test
