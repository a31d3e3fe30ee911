/*
 * Lets a test make an asynchronous AI call and get its outcome as a plain return value. Setup aims
 * the listed providers at the loopback server, and the two call helpers hand their work to wait(),
 * which runs the event loop until the callback has answered.
 */
#include "aitestfixture.h"

#include "ai/aiprovider.h"

#include <QTest>

namespace tessaly::test {

void AiTest::SetUp()
{
    WorkspaceTest::SetUp();
    pointAllProvidersAt(m_server.baseUrl());
}

void AiTest::pointAllProvidersAt(const QString &baseUrl)
{
    AiEndpoints endpoints;
    for (const AiProvider &provider : aiProviders())
        endpoints.setBaseUrl(provider.id, QUrl(baseUrl));
    m_transport.setEndpoints(endpoints);
}

void AiTest::choose(const QString &providerId, const QString &key)
{
    AiSettings settings = m_settings.loadAiSettings();
    settings.selectedProvider = providerId;
    // Only this provider's key is replaced; the rest of the loaded settings is saved back as it
    // was.
    settings.config(providerId).apiKey = key;
    ASSERT_TRUE(m_settings.saveAiSettings(settings));
}

AiCallOutcome AiTest::wait(const std::function<void(AiCallback)> &start)
{
    std::optional<AiCallOutcome> outcome;
    start([&outcome](const AiCallOutcome &result) { outcome = result; });
    EXPECT_FALSE(outcome) << "the callback must not run inside the call";
    // Waiting processes events, without which a queued answer could not arrive; it gives up after
    // 10 seconds, and the next line then returns a failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    return outcome.value_or(AiCallOutcome::failure(QStringLiteral("no answer")));
}

AiCallOutcome AiTest::callAndWait(const QString &prompt, const QString &systemPrompt,
                                  const AiCallContext &context)
{
    return wait([&](AiCallback done) {
        m_client.callAi(prompt, systemPrompt, context, &m_receiver, std::move(done));
    });
}

AiCallOutcome AiTest::testAndWait(const QString &providerId, const QString &key)
{
    return wait(
        [&](AiCallback done) { m_client.testAiConnection(providerId, key, &m_receiver, std::move(done)); });
}

} // namespace tessaly::test
