#pragma once

#include "ai/loopbackserver.h"
#include "charactersfixture.h"

#include "ai/aiservices.h"
#include "storybible/ui/abilitiesview.h"

#include <memory>

namespace tessaly::test {

// A current book in English with in-memory keys and every provider pointed at a loopback server.
class AbilitiesTest : public CharactersTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses a provider and gives it a key.
    void choose(const QString &providerId, const QString &key = QStringLiteral("sk-secret-123"));
    QString addAbility(const Record &fields);
    QString addItem(const Record &fields);
    // The view on the current book, shown and entered.
    std::unique_ptr<AbilitiesView> open();

    LoopbackServer m_server;
    std::unique_ptr<AiServices> m_ai;
};

} // namespace tessaly::test
