/*
 * Declares the fixture that holds a view's services for the length of one test.
 */
#pragma once

#include "progressfixture.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <memory>

namespace tessaly::test {

// The progress records plus the services a view is given, in English.
class ProgressViewTest : public ProgressTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    // Made in SetUp from the members above and reset first in TearDown, so a view using it must be
    // gone by then.
    std::unique_ptr<Workspace> m_workspace;
    // Language found at SetUp, put back in TearDown.
    QString m_language;
};

} // namespace tessaly::test
