/*
 * Covers the path from settings to summary: choosing a provider, reading its answer and making the
 * request itself. The first two parts call static functions on prepared values. The last sends a
 * request through the fixture's transport to a local server, where both the answer and the bytes
 * sent can be checked.
 */
#include "ai/aitestfixture.h"

#include "ai/aisettings.h"
#include "reference/referencesummarizer.h"

#include <optional>

namespace tessaly::test {
namespace {

AiSettings settingsWith(const QString &selected,
                        std::initializer_list<std::pair<const char *, const char *>> keys,
                        bool ollamaTested = false)
{
    AiSettings settings = AiSettings::defaults();
    settings.selectedProvider = selected;
    // Keys are stored as given, blanks included, so that the cases can tell a real key from one
    // made of spaces.
    for (const auto &[id, key] : keys)
        settings.config(QString::fromLatin1(id)).apiKey = QString::fromLatin1(key);
    // A status of success is what marks Ollama as tested; it needs no key to be picked.
    if (ollamaTested)
        settings.config(QStringLiteral("ollama")).status = QStringLiteral("success");
    return settings;
}

TEST(ReferenceSummaryProviderTest, ChosenElseTestedOllamaElseFirstKeyElseOllama)
{
    // An explicit choice wins even though grok has no key here and claude has one.
    EXPECT_EQ(ReferenceSummarizer::providerFor(settingsWith("grok", {{"claude", "k"}})),
              QStringLiteral("grok"));
    // A tested Ollama comes before a provider that merely has a key.
    EXPECT_EQ(ReferenceSummarizer::providerFor(settingsWith("none", {{"claude", "k"}}, true)),
              QStringLiteral("ollama"));
    // The order comes from the settings and not from this list: openai is picked although grok is
    // named first. The spaces around its key do not matter.
    EXPECT_EQ(ReferenceSummarizer::providerFor(settingsWith("none", {{"grok", "k"}, {"openai", " k "}})),
              QStringLiteral("openai"));
    // A key of spaces counts as none, so the choice ends at Ollama although it was never tested.
    EXPECT_EQ(ReferenceSummarizer::providerFor(settingsWith("none", {{"claude", "   "}})),
              QStringLiteral("ollama"));
}

struct AnswerCase
{
    const char *name;
    const char *text;
    const char *summary; // empty: the answer fails with "ai_failed"
    QStringList tags;
};

class ReferenceSummaryAnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(ReferenceSummaryAnswerTest, ReadsTheJsonObjectOfTheAnswer)
{
    AiCallResult reply;
    reply.text = QString::fromUtf8(GetParam().text);
    const SummaryResult result = ReferenceSummarizer::resultOf({reply, {}});
    EXPECT_EQ(result.summary, QString::fromUtf8(GetParam().summary));
    // The case table marks failure with an empty summary, so success is expected exactly when the
    // expected text has a first character.
    EXPECT_EQ(result.ok(), *GetParam().summary != '\0');
    EXPECT_EQ(result.suggestedTags, GetParam().tags);
}

// The cases show how loosely the answer is read: an object inside prose and a code fence is found,
// texts are trimmed, a repeated tag is dropped and missing tags give an empty list. Tags without a
// summary still fail, and their tags are discarded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceSummaryAnswerTest,
    ::testing::Values(
        AnswerCase{"Whole",
                   R"({"summary":" 青雲宗禁止私鬥。 ","suggestedTags":["faction"," magic ","faction"]})",
                   "青雲宗禁止私鬥。",
                   {"faction", "magic"}},
        AnswerCase{"InCodeFence", "Here it is:\n```json\n{\"summary\":\"A sect.\"}\n```", "A sect.", {}},
        AnswerCase{"NoSummary", R"({"suggestedTags":["faction"]})", "", {}},
        AnswerCase{"NotJson", "The sect forbids duels.", "", {}}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

class ReferenceSummarizerTest : public AiTest
{
protected:
    // Turns the callback interface into a plain return value by running the event loop until the
    // answer arrives. The answer must not come before summarize() returns, so callers can rely on
    // it being asynchronous.
    SummaryResult summarize(const SummaryRequest &request)
    {
        std::optional<SummaryResult> result;
        m_summarizer.summarize(request, [&result](const SummaryResult &answer) { result = answer; });
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        EXPECT_TRUE(waitFor([&result] { return result.has_value(); }));
        return result.value_or(SummaryResult::failed(QStringLiteral("no answer")));
    }

    // The settings and transport belong to the base class, so they exist before this member is
    // built and outlive it.
    ReferenceSummarizer m_summarizer{m_settings, m_transport};
};

TEST_F(ReferenceSummarizerTest, AsksTheChosenProviderInTheTargetLanguage)
{
    choose(QStringLiteral("openai"), QStringLiteral("sk-ref-key"));
    // The model's answer is JSON inside a JSON string, hence the escaped quotes: the outer object
    // is the provider's reply, and its content is parsed a second time for the summary and tags.
    m_server.reply(200, R"({"choices":[{"message":{"role":"assistant","content":)"
                        R"("{\"summary\":\"青雲宗禁止私鬥。\",\"suggestedTags\":[\"faction\"]}"}}]})");
    const SummaryResult result = summarize({QStringLiteral("青雲宗"), QStringLiteral("宗門規矩全文"),
                                            QStringLiteral("webpage"), QStringLiteral("zh-TW")});
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.summary, QStringLiteral("青雲宗禁止私鬥。"));
    EXPECT_EQ(result.suggestedTags, QStringList{"faction"});
    const auto received = m_server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].headers.at("Authorization"), "Bearer sk-ref-key");
    const QString body = QString::fromStdString(received[0].body);
    // The language code zh-TW reaches the model as a language name in the prompt.
    EXPECT_TRUE(body.contains(QStringLiteral("Traditional Chinese"))) << received[0].body;
    EXPECT_TRUE(body.contains(QStringLiteral("宗門規矩全文")));
    EXPECT_TRUE(body.contains(QStringLiteral("summary")));
}

TEST_F(ReferenceSummarizerTest, AChosenProviderWithoutAKeyIsNotAsked)
{
    choose(QStringLiteral("claude"), QString());
    EXPECT_EQ(
        summarize({QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("webpage"), QStringLiteral("en")})
            .error,
        QStringLiteral("missing_api_key"));
    // The missing key is reported before anything is sent, yet still through the callback.
    EXPECT_TRUE(m_server.received().empty());
}

} // namespace
} // namespace tessaly::test
