/*
 * Adds the AI services to the base fixture, building them after its set-up and dropping them
 * before its tear-down.
 */
#include "charactersviewfixture.h"

#include "app/memorycredentialstore.h"

namespace tessaly::test {

void CharactersViewTest::SetUp()
{
    CharactersTest::SetUp();
    m_ai = std::make_unique<AiServices>(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    m_currentBook.setId(m_bookId);
}

void CharactersViewTest::TearDown()
{
    m_ai.reset();
    CharactersTest::TearDown();
}

} // namespace tessaly::test
