#include "charactersviewfixture.h"

#include "ai/memorycredentialstore.h"

namespace tessaly::test {

void CharactersViewTest::SetUp()
{
    CharactersTest::SetUp();
    m_preferenceStore = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_preferenceStore);
    m_workspace = std::make_unique<Workspace>(
        Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
    m_ai = std::make_unique<AiServices>(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    m_currentBook.setId(m_bookId);
}

void CharactersViewTest::TearDown()
{
    m_ai.reset();
    m_workspace.reset();
    m_preferences.reset();
    m_preferenceStore.reset();
    CharactersTest::TearDown();
}

} // namespace tessaly::test
