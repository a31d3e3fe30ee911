/*
 * Builds the services a view needs on top of the progress records and switches the shared I18n
 * object to English, keeping the earlier language.
 */
#include "progressviewfixture.h"

#include "app/i18n.h"

namespace tessaly::test {

void ProgressViewTest::SetUp()
{
    ProgressTest::SetUp();
    m_language = I18n::instance().language();
    I18n::instance().setLanguage(QStringLiteral("en"));
    m_preferenceStore = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_preferenceStore);
    m_workspace = std::make_unique<Workspace>(
        Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
}

void ProgressViewTest::TearDown()
{
    // Reverse order of building, so nothing outlives the object it was made from.
    m_workspace.reset();
    m_preferences.reset();
    m_preferenceStore.reset();
    I18n::instance().setLanguage(m_language);
    ProgressTest::TearDown();
}

} // namespace tessaly::test
