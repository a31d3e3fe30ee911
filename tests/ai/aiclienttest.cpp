/*
 * Checks what the AI client puts on the wire for each provider and how it turns replies, error
 * statuses and lost connections into an outcome. The tests script a local server, choose a
 * provider or name one for a connection test, wait for the outcome, and then compare it with the
 * request the server recorded. An outcome holds either a result or an error text, so failures are
 * compared by their exact wording. The provider and status tests are tables, where a new case is
 * one more row.
 */
#include "aitestfixture.h"

#include "ai/aimessages.h"
#include "ai/aiprovider.h"
#include "ai/aireferences.h"
#include "store/recorddefaults.h"

#include <QTest>

#include <gmock/gmock.h>

namespace tessaly::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The system prompt as a message of its own, ahead of the user's. The ollama, openai, deepseek and
// grok rows expect this form, while claude takes the system prompt as a separate field.
const Record kTwoMessages = Record::array(
    {{{"role", "system"}, {"content", "你是編輯"}}, {{"role", "user"}, {"content", "檢查這一章"}}});

struct ProviderCase
{
    const char *provider;
    const char *path;
    Record expectedBody;
    // Left empty for a provider that takes no key, which makes the test check that no key header
    // was sent.
    std::map<std::string, std::string> expectedHeaders;
    const char *reply;
};

// Names a failing case by its provider and leaves the long body out of the test output.
void PrintTo(const ProviderCase &c, std::ostream *os)
{
    *os << c.provider;
}

class ProviderRequestTest : public AiTest, public ::testing::WithParamInterface<ProviderCase>
{
};

TEST_P(ProviderRequestTest, SendsTheProvidersExactBodyAndHeadersAndReadsItsReply)
{
    const ProviderCase &c = GetParam();
    // The spaces around the key must be gone from the headers: the rows expect exactly
    // "sk-secret-123".
    choose(QString::fromUtf8(c.provider), QStringLiteral("  sk-secret-123 "));
    m_server.reply(200, c.reply);

    const AiCallOutcome outcome = callAndWait(QStringLiteral("檢查這一章"), QStringLiteral("你是編輯"));

    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.result->text, QStringLiteral("回覆"));
    EXPECT_EQ(outcome.result->provider, QString::fromUtf8(c.provider));
    // The result names the model from the provider table, not one read from the reply.
    EXPECT_EQ(outcome.result->model, findAiProvider(outcome.result->provider)->model);
    // The raw reply is kept whole, including the white space that is trimmed from the text.
    EXPECT_EQ(outcome.result->raw, Record::parse(c.reply));
    // No context is passed with this call, so no references may be reported.
    EXPECT_TRUE(outcome.result->referencesUsed.empty());
    const auto received = m_server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, c.path);
    // Same fields in the same order, nothing else.
    EXPECT_EQ(Record::parse(received[0].body).dump(), c.expectedBody.dump());
    EXPECT_EQ(received[0].headers.at("Content-Type"), "application/json");
    // A missing header makes at() throw, which GoogleTest reports as a failure of this case.
    for (const auto &[name, value] : c.expectedHeaders)
        EXPECT_EQ(received[0].headers.at(name), value) << name;
    if (c.expectedHeaders.empty()) {
        EXPECT_EQ(received[0].headers.count("Authorization"), 0u);
        EXPECT_EQ(received[0].headers.count("x-api-key"), 0u);
    }
}

// The space before the text and the line feed after it check trimming, since the result must be
// exactly 回覆. The three providers with the chat completions path share this reply.
const char *const kChatReply = R"({"choices":[{"message":{"role":"assistant","content":" 回覆\n"}}]})";

// The bodies differ in more than the model name. Claude has max_tokens and a top-level system
// field, and ollama nests the temperature under options. The openai, deepseek and grok rows are
// alike except for the model. Fields must be written in the order the client sends them, because
// the comparison is made on the dumped text.
INSTANTIATE_TEST_SUITE_P(
    Providers, ProviderRequestTest,
    ::testing::Values(
        ProviderCase{"claude",
                     "/v1/messages",
                     {{"model", "claude-sonnet-4-20250514"},
                      {"max_tokens", 1800},
                      {"system", "你是編輯"},
                      {"messages", Record::array({{{"role", "user"}, {"content", "檢查這一章"}}})}},
                     {{"x-api-key", "sk-secret-123"}, {"anthropic-version", "2023-06-01"}},
                     R"({"content":[{"type":"text","text":"回覆"}]})"},
        ProviderCase{"ollama",
                     "/api/chat",
                     {{"model", "qwen2.5:7b"},
                      {"stream", false},
                      {"messages", kTwoMessages},
                      {"options", {{"temperature", 0.4}}}},
                     {},
                     R"({"message":{"role":"assistant","content":"回覆 "}})"},
        ProviderCase{
            "openai",
            "/v1/chat/completions",
            {{"model", "gpt-4o"}, {"temperature", 0.4}, {"stream", false}, {"messages", kTwoMessages}},
            {{"Authorization", "Bearer sk-secret-123"}},
            kChatReply},
        ProviderCase{
            "deepseek",
            "/v1/chat/completions",
            {{"model", "deepseek-chat"}, {"temperature", 0.4}, {"stream", false}, {"messages", kTwoMessages}},
            {{"Authorization", "Bearer sk-secret-123"}},
            kChatReply},
        ProviderCase{
            "grok",
            "/v1/chat/completions",
            {{"model", "grok-2-latest"}, {"temperature", 0.4}, {"stream", false}, {"messages", kTwoMessages}},
            {{"Authorization", "Bearer sk-secret-123"}},
            kChatReply}),
    [](const auto &info) { return std::string(info.param.provider); });

// One error reply of the server and the complete message the user must get for it.
struct StatusCase
{
    int status;
    std::string body;
    std::string contentType;
    QString expected;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.status << " " << c.body;
}

class StatusTableTest : public AiTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(StatusTableTest, ErrorStatusBecomesItsMessage)
{
    const StatusCase &c = GetParam();
    m_server.reply(c.status, c.body, c.contentType);
    // A single provider is enough here, as the rows vary just the status, the body and the content
    // type.
    EXPECT_EQ(testAndWait(QStringLiteral("openai")).error, c.expected);
}

// The detail may come from error.message, from error as a plain string, from a top-level message
// or from a plain text body. In the 429 row the error object has no message, so the top-level one
// is used. Statuses 401 and 408 keep their fixed text even when a detail is given, while 402, 403,
// 404, 429 and 503 put a prefix before it. An empty or unrecognised detail, as in {"detail":"x"},
// gives the fixed text. Status 418 has no wording of its own and is reported by its number.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusTableTest,
    ::testing::Values(
        StatusCase{400, "model field is malformed", "text/plain", QStringLiteral("model field is malformed")},
        StatusCase{400, "", "", aimessages::kBadRequest},
        StatusCase{401, R"({"error":{"message":"Incorrect key"}})", "application/json",
                   aimessages::kInvalidKey},
        StatusCase{402, R"({"error":{"message":"餘額為零"}})", "application/json",
                   QStringLiteral("帳戶額度不足：餘額為零")},
        StatusCase{402, "", "", aimessages::kQuota},
        StatusCase{403, R"({"error":"region blocked"})", "application/json",
                   QStringLiteral("沒有權限：region blocked")},
        StatusCase{403, R"({"error":""})", "application/json", aimessages::kForbidden},
        StatusCase{404, R"({"message":"no such model"})", "application/json",
                   QStringLiteral("找不到模型或端點：no such model")},
        StatusCase{408, R"({"message":"slow"})", "application/json", aimessages::kRequestTimeout},
        StatusCase{418, "", "", QStringLiteral("連線失敗（HTTP 418）")},
        StatusCase{429, R"({"error":{"type":"rate"},"message":"slow down"})", "application/json",
                   QStringLiteral("請求過於頻繁：slow down")},
        StatusCase{500, R"({"detail":"x"})", "application/json", aimessages::kServer},
        StatusCase{503, "upstream down", "text/plain",
                   QStringLiteral("AI 服務暫時無法使用：upstream down")}));

TEST_F(AiTest, RedirectsAreNotFollowedSoTheKeyStaysWithItsHost)
{
    m_server.reply(307, "");
    const AiCallOutcome outcome = testAndWait(QStringLiteral("grok"));
    // Like 418 in the table, a 307 gets the general text with its number, so a redirect ends the
    // call as an error.
    EXPECT_EQ(outcome.error, QStringLiteral("連線失敗（HTTP 307）"));
    EXPECT_EQ(m_server.received().size(), 1u);
}

TEST_F(AiTest, KeyEchoedByTheProviderNeverReachesTheMessage)
{
    // The server repeats the key in its error text. Three asterisks must take its place, with the
    // rest of the message left as it was.
    m_server.reply(400, R"({"error":{"message":"bad key sk-secret-123 given"}})");
    const AiCallOutcome outcome = testAndWait(QStringLiteral("deepseek"));
    EXPECT_THAT(outcome.error.toStdString(), Not(HasSubstr("sk-secret-123")));
    EXPECT_EQ(outcome.error, QStringLiteral("bad key *** given"));
}

TEST_F(AiTest, TimeOutAndUnreachableUseTheProvidersWording)
{
    m_server.hang();
    // Short enough to keep the test quick, since both calls below have to run into it.
    m_transport.setTimeout(std::chrono::milliseconds(150));
    EXPECT_EQ(testAndWait(QStringLiteral("claude")).error, aimessages::kTimeout);
    EXPECT_EQ(testAndWait(kAiOllama).error, aimessages::kTimeoutOllama);

    // A closed port refuses the connection, so these calls fail as unreachable instead of timing
    // out.
    pointAllProvidersAt(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    EXPECT_EQ(testAndWait(QStringLiteral("claude")).error, aimessages::kUnreachable);
    EXPECT_EQ(testAndWait(kAiOllama).error, aimessages::kUnreachableOllama);
}

TEST_F(AiTest, OverlappingRequestsEachKeepTheirOwnTimer)
{
    m_server.hang();
    // This limit is meant for the first call alone. It is raised to 5000 ms after that call has
    // started, which must not extend the timer already running.
    m_transport.setTimeout(std::chrono::milliseconds(300));
    std::optional<AiCallOutcome> first;
    m_client.testAiConnection(QStringLiteral("claude"), QStringLiteral("k"), &m_receiver,
                              [&](const AiCallOutcome &o) { first = o; });
    m_transport.setTimeout(std::chrono::milliseconds(5000));
    std::optional<AiCallOutcome> second;
    m_client.testAiConnection(kAiOllama, QString(), &m_receiver, [&](const AiCallOutcome &o) { second = o; });
    // The limit of 3000 ms lies between the two time-outs: the first call must end by then, at
    // about 300 ms, and the second must still be open. If the later value applied to both, this
    // wait would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 3000));
    EXPECT_EQ(first->error, aimessages::kTimeout);
    EXPECT_FALSE(second.has_value());
}

// Status 200 is not enough for success. Text of white space alone, an empty list of choices and a
// body that is not JSON all end in the no-content message, which has its own wording for ollama.
TEST_F(AiTest, ReplyWithoutReadableTextFails)
{
    m_server.reply(200, R"({"message":{"content":"  \n "}})");
    EXPECT_EQ(testAndWait(kAiOllama).error, aimessages::kNoContentOllama);
    m_server.reply(200, R"({"choices":[]})");
    EXPECT_EQ(testAndWait(QStringLiteral("openai")).error, aimessages::kNoContent);
    m_server.reply(200, "<html>not json</html>", "text/html");
    EXPECT_EQ(testAndWait(QStringLiteral("claude")).error, aimessages::kNoContent);
}

// The tool_use part has no text and is skipped, while the last part counts although it has no
// type. The joined text has a blank line between the parts and no spaces at its ends.
TEST_F(AiTest, ClaudeTextPartsAreJoinedByALineBreak)
{
    m_server.reply(
        200, R"({"content":[{"type":"text","text":" 第一段"},{"type":"tool_use"},{"text":"第二段 "}]})");
    const AiCallOutcome outcome = testAndWait(QStringLiteral("claude"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.result->text, QStringLiteral("第一段\n\n第二段"));
}

TEST_F(AiTest, ConnectionTestSendsTheFixedPrompts)
{
    m_server.reply(200, R"({"message":{"content":"連線成功"}})");
    ASSERT_TRUE(testAndWait(kAiOllama).ok());
    const Record body = Record::parse(m_server.received().at(0).body);
    // The system prompt goes first and the user's prompt second, so the indexes matter here.
    EXPECT_EQ(body["messages"][0]["content"], toUtf8(aimessages::kTestSystemPrompt));
    EXPECT_EQ(body["messages"][1]["content"], toUtf8(aimessages::kTestPrompt));
}

TEST_F(AiTest, RefusesWithoutSendingWhenOffOrKeyMissing)
{
    // No provider has been chosen yet, so the call is refused as disabled before a key is looked
    // at.
    EXPECT_EQ(callAndWait(QStringLiteral("p"), QStringLiteral("s")).error, aimessages::kDisabled);
    choose(QStringLiteral("claude"), QStringLiteral("   "));
    EXPECT_EQ(callAndWait(QStringLiteral("p"), QStringLiteral("s")).error, aimessages::kKeyMissing);
    // Covers both refusals above: the server must not have seen a single request.
    EXPECT_TRUE(m_server.received().empty());
}

// An empty key, which stops claude with kKeyMissing, must not stop ollama. That its request has no
// key header is checked by the ollama row of the provider table, where a key is set.
TEST_F(AiTest, OllamaNeedsNoKeyAndSendsNone)
{
    choose(kAiOllama, QString());
    m_server.reply(200, R"({"message":{"content":"好"}})");
    EXPECT_TRUE(callAndWait(QStringLiteral("p"), QStringLiteral("s")).ok());
}

// Without a book id the note belongs to no book and is open to all of them. The ai-reference tag
// marks it as a reference and is left out of the prompt, where just "magic" appears.
Record referenceNote(const QString &title, const QString &content, const QString &bookId = {})
{
    Record note = RecordDefaults::note(bookId);
    note["title"] = toUtf8(title);
    note["content"] = toUtf8(content);
    note["tags"] = Record::array({"ai-reference", "magic"});
    return note;
}

TEST_F(AiTest, ReferencesMatchingTheQueryAreAppendedToTheSystemPrompt)
{
    choose(QStringLiteral("openai"));
    m_server.reply(200, kChatReply);
    const Record sword = referenceNote(QStringLiteral("劍宗門規"), QStringLiteral("弟子不得私鬥"));
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), sword));
    // This note belongs to book-2 while the call is made for book-1, so it must not reach the
    // prompt.
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), referenceNote(QStringLiteral("其他書"), QStringLiteral("x"),
                                                                QStringLiteral("book-2"))));

    AiCallContext context;
    context.chapterContent = QStringLiteral("劍宗弟子下山");
    context.bookId = QStringLiteral("book-1");
    const AiCallOutcome outcome = callAndWait(QStringLiteral("prompt"), QStringLiteral("你是編輯"), context);

    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.result->referencesUsed.size(), 1u);
    EXPECT_EQ(outcome.result->referencesUsed[0]["id"], sword["id"]);
    const Record body = Record::parse(m_server.received().at(0).body);
    // The expected text is built with withReferenceBlock, so this test checks where the block goes
    // and what it holds. The wording of the frame is fixed in the reference tests.
    EXPECT_EQ(
        fromUtf8(body["messages"][0]["content"].get<std::string>()),
        withReferenceBlock(QStringLiteral("你是編輯"), QStringLiteral("【劍宗門規】(magic)\n弟子不得私鬥")));
    // The references change the system message alone; the user's prompt is sent as given.
    EXPECT_EQ(body["messages"][1]["content"], "prompt");
}

} // namespace
} // namespace tessaly::test
