#pragma once

#include "charactersfixture.h"

#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <memory>

namespace tessaly::test {

// The characters test workspace with the services a view is given.
class CharactersViewTest : public CharactersTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<AiServices> m_ai;
};

} // namespace tessaly::test
