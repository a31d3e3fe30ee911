/*
 * Sets up the ability tests with AI services that keep keys in memory and reach one local server
 * for every provider. The services are built on the base fixture's database, so they are created
 * after its SetUp and released before its TearDown.
 */
#include "abilitiesfixture.h"

#include "ai/aiprovider.h"
#include "ai/aisettingsstore.h"
#include "app/memorycredentialstore.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly::test {

void AbilitiesTest::SetUp()
{
    CharactersTest::SetUp();
    AiEndpoints endpoints;
    for (const AiProvider &provider : aiProviders())
        endpoints.setBaseUrl(provider.id, QUrl(m_server.baseUrl()));
    m_ai = std::make_unique<AiServices>(m_db, std::make_unique<MemoryCredentialStore>(), endpoints);
    m_currentBook.setId(m_bookId);
}

void AbilitiesTest::TearDown()
{
    m_ai.reset();
    CharactersTest::TearDown();
}

void AbilitiesTest::choose(const QString &providerId, const QString &key)
{
    // Loading first and saving the whole settings back keeps what was stored for other providers.
    AiSettings settings = m_ai->settings().loadAiSettings();
    settings.selectedProvider = providerId;
    settings.config(providerId).apiKey = key;
    ASSERT_TRUE(m_ai->settings().saveAiSettings(settings));
}

QString AbilitiesTest::addAbility(const Record &fields)
{
    return m_build.put(Tables::abilities, RecordDefaults::ability(m_bookId), fields);
}

QString AbilitiesTest::addItem(const Record &fields)
{
    return m_build.put(Tables::items, RecordDefaults::item(m_bookId), fields);
}

std::unique_ptr<AbilitiesView> AbilitiesTest::open()
{
    // The caller owns the view; held as a local, it is gone before TearDown resets m_ai.
    auto view = std::make_unique<AbilitiesView>(*m_workspace, *m_ai);
    view->resize(1100, 720);
    view->show();
    view->enter({QStringLiteral("abilities"), QString()});
    return view;
}

} // namespace tessaly::test
