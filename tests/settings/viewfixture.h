#pragma once

#include "testsupport.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "settings/onboardingflow.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <QSignalSpy>

namespace tessaly::test {

// A workspace as views receive it, in English, with every toast recorded.
class ViewTest : public WorkspaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame's hand-over, as the program wires it.
    BookHandOver handOver();
    QStringList toastTexts() const;

    PreferenceStore m_store{pathInTemp(QStringLiteral("preferences.ini"))};
    Preferences m_preferences{m_store};
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    Workspace m_workspace{m_db, m_preferences, m_session, m_events, m_currentBook, m_toasts};
    QSignalSpy m_toastSpy{&m_toasts, &ToastCenter::toastRequested};
};

} // namespace tessaly::test
