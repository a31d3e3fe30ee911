/*
 * Runs an AI check from request to stored report against a scripted server, then exercises the
 * panel and the button that show such results to the user. A run builds its request from the
 * database, sends it through the client and ends either in the finished signal with a stored
 * record or in the failed signal with a message. The fixture picks a provider and scripts a reply
 * before a run starts, and two signal spies record how it ended. The panel and button tests need
 * no server: they set state directly and read back what the widgets show.
 */
#include "aitestfixture.h"

#include "ai/aicheck.h"
#include "ai/aicheckrunner.h"
#include "ai/aiprovider.h"
#include "ai/aireports.h"
#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>

namespace tessaly::test {
namespace {

// The \n inside the raw string is a JSON escape, so the parsed text holds a real line feed. The
// two spaces that follow it must still be there in the report's rendered text.
const char *const kReply = R"({"content":[{"type":"text","text":"• 第一點\n  • 縮排的第二點"}]})";

// A check of the book's title, so the request shows what was read and in which language.
AiCheck titleCheck()
{
    // The first member is the kind that reports are stored and looked up under; the second builds
    // the request when the check is run.
    return {QStringLiteral("title-check"),
            [](const Database &db, const AiCheckSubject &subject,
               const QString &language) -> std::optional<AiCheckRequest> {
                const std::optional<Record> book = db.get(Tables::books, subject.bookId);
                // Returning no request ends the run with the failed signal and no report, which
                // the "book gone" case relies on.
                if (!book)
                    return std::nullopt;
                Record document = Record::object();
                // A book without a title gives an empty string here instead of an exception.
                document["bookTitle"] = book->value("title", Record(""));
                // The language is appended to the system prompt so that a test can read it back
                // from the wire: zh-TW arrives as "system zh-TW".
                return AiCheckRequest{aiPromptJson(document), QStringLiteral("system ") + language};
            }};
}

// Members are built in declaration order, so the runner has to stand before the two spies that
// connect to it. It is also built before SetUp chooses a provider, so a run has to take the
// settings as they are when it starts.
class AiCheckTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        m_bookId = m_build.book({{"title", "長夜"}});
        choose(QStringLiteral("claude"));
        // The reply has Claude's shape, a content array of text parts, so it goes with the
        // provider chosen above. It answers repeated requests until a test scripts another one.
        m_server.reply(200, kReply);
    }

    // Runs the check and waits for its end; the spies hold what it said.
    void runAndWait(const AiCheck &check, const AiCheckSubject &subject)
    {
        // ASSERT_TRUE leaves this helper, not the calling test, which goes on after a failure
        // here. Callers therefore check the spies or the stored reports themselves.
        ASSERT_TRUE(m_runner.run(check, subject, QStringLiteral("zh-TW")));
        // The run must still be under way when run() returns, even where nothing can be sent, as
        // with a missing key or book. Failures are thus reported later and not from inside run().
        EXPECT_TRUE(m_runner.isRunning());
        ASSERT_TRUE(waitFor([this] { return !m_runner.isRunning(); }));
    }

    std::vector<Record> reports() const { return m_db.all(Tables::aiReports); }

    QString m_bookId;
    AiCheckRunner m_runner{m_db, m_client};
    QSignalSpy m_finished{&m_runner, &AiCheckRunner::finished};
    QSignalSpy m_failed{&m_runner, &AiCheckRunner::failed};
};

TEST_F(AiCheckTest, AnswerIsStoredAsAReportWithTheRequestSentAsBuilt)
{
    // Half an hour before midnight UTC, so a time stamp converted to a zone ahead of UTC would
    // land on the next day and fail the comparison with createdAt.
    setNow(QStringLiteral("2026-03-05T23:30:00.000Z"));
    runAndWait(titleCheck(), {m_bookId});

    ASSERT_EQ(m_finished.count(), 1);
    EXPECT_EQ(m_failed.count(), 0);
    const auto received = m_server.received();
    ASSERT_EQ(received.size(), 1u);
    const Record body = Record::parse(received[0].body);
    EXPECT_EQ(body["system"], "system zh-TW");
    // The document travels as one string inside the message, indented by two spaces and with the
    // Chinese title left unescaped.
    EXPECT_EQ(body["messages"][0]["content"], "{\n  \"bookTitle\": \"長夜\"\n}");

    const std::vector<Record> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    const Record &report = stored.front();
    // Comparing the key lists as vectors catches a missing, an extra and a moved field alike. The
    // order is not alphabetical, so a record has to keep the order its fields were inserted in.
    const std::vector<std::string> fields{"id",    "bookId",   "kind", "provider",  "targetId",
                                          "title", "rendered", "raw",  "createdAt", "updatedAt"};
    std::vector<std::string> keys;
    for (const auto &[key, value] : report.items())
        keys.push_back(key);
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(report["bookId"], toUtf8(m_bookId));
    EXPECT_EQ(report["kind"], "title-check");
    // The check supplies no title of its own, so the report's title repeats the kind.
    EXPECT_EQ(report["title"], "title-check");
    EXPECT_EQ(report["provider"], "claude");
    // A subject that names just a book still gets the targetId field, holding null.
    EXPECT_TRUE(report["targetId"].is_null());
    EXPECT_EQ(report["rendered"], "• 第一點\n  • 縮排的第二點");
    ASSERT_TRUE(report["raw"].is_string());
    // The raw reply is stored as text. Both sides are parsed before comparing, so spacing does not
    // matter, but the content must be complete.
    EXPECT_EQ(Record::parse(report["raw"].get<std::string>()), Record::parse(kReply));
    EXPECT_EQ(report["createdAt"], "2026-03-05T23:30:00.000Z");
    EXPECT_EQ(report["updatedAt"], report["createdAt"]);
    // The signal carries the record as it was stored, so a listener need not read it back from the
    // database.
    EXPECT_EQ(m_finished.at(0).at(0).value<AiCheckStored>().report, report);
}

TEST_F(AiCheckTest, EveryRunKeepsItsReportAndTheNewestIsTheLatest)
{
    // Leaves a first report that the run on 6 March must add to, not replace.
    runAndWait(titleCheck(), {m_bookId});
    setNow(QStringLiteral("2026-03-06T08:00:00.000Z"));
    m_server.reply(200, R"({"content":[{"type":"text","text":"第二次"}]})");
    runAndWait(titleCheck(), {m_bookId});
    // Another book's report and another kind are not the book's newest of the kind.
    setNow(QStringLiteral("2026-03-07T08:00:00.000Z"));
    // This run gets the same scripted reply, so its rendered text is also 第二次. In the checks below
    // it is the date, 6 and not 7 March, that tells the two reports apart.
    runAndWait(titleCheck(), {m_build.book()});
    Record otherKind =
        AiReports::make(m_bookId, QStringLiteral("other"), std::nullopt, QStringLiteral("other"),
                        {QStringLiteral("claude"), {}, QStringLiteral("x"), Record::object(), {}});
    // Written straight to the table, because the runner would store it under the check's own kind.
    ASSERT_TRUE(m_db.put(Tables::aiReports, otherKind));

    // Two runs for the book, one for another book and one record of another kind make four.
    EXPECT_EQ(reports().size(), 4u);
    const std::optional<Record> newest = AiReports::newest(m_db, m_bookId, QStringLiteral("title-check"));
    ASSERT_TRUE(newest);
    EXPECT_EQ((*newest)["rendered"], "第二次");
    EXPECT_EQ(AiReports::dateText(*newest), QStringLiteral("2026年03月06日"));
    EXPECT_FALSE(AiReports::newest(m_db, m_bookId, QStringLiteral("missing")));
}

TEST_F(AiCheckTest, NoAnswerStoresNothingAndEndsTheRun)
{
    // Each entry changes the shared fixture and returns the subject to run on. The changes carry
    // over from case to case, so the order counts: "missing key" has to choose a provider again
    // after "no provider" has saved kAiNone.
    const std::vector<std::pair<const char *, std::function<AiCheckSubject()>>> cases{
        {"provider error",
         [this] {
             m_server.reply(500, R"({"error":{"message":"overloaded"}})");
             return AiCheckSubject{m_bookId};
         }},
        {"no provider",
         [this] {
             AiSettings settings = m_settings.loadAiSettings();
             settings.selectedProvider = kAiNone;
             EXPECT_TRUE(m_settings.saveAiSettings(settings));
             return AiCheckSubject{m_bookId};
         }},
        {"missing key",
         [this] {
             // Two spaces stand for the key, since a blank key has to be treated like an absent
             // one.
             choose(QStringLiteral("openai"), QStringLiteral("  "));
             return AiCheckSubject{m_bookId};
         }},
        {"book gone", [] { return AiCheckSubject{newRecordId()}; }},
    };
    for (const auto &[name, arrange] : cases) {
        SCOPED_TRACE(name);
        // Clearing this spy gives each case its own count of one. The finished spy is not cleared,
        // so its zero after the loop covers all four cases.
        m_failed.clear();
        runAndWait(titleCheck(), arrange());
        EXPECT_EQ(m_failed.count(), 1);
        // The emptiness test comes first because at(0) must not be called on an empty spy, and the
        // expectation above does not stop the test.
        EXPECT_FALSE(m_failed.isEmpty() || m_failed.at(0).at(0).toString().isEmpty());
    }
    EXPECT_EQ(m_finished.count(), 0);
    EXPECT_TRUE(reports().empty());
}

TEST_F(AiCheckTest, OneRunAtATimeAndGoingAwayMidRunIsSafe)
{
    // With no answer coming, the run stays open for as long as the test needs it.
    m_server.hang();
    // A runner on the heap can be destroyed in the middle of its run, unlike the fixture's member.
    auto runner = std::make_unique<AiCheckRunner>(m_db, m_client);
    QSignalSpy running(runner.get(), &AiCheckRunner::runningChanged);
    ASSERT_TRUE(runner->run(titleCheck(), {m_bookId}, QStringLiteral("en")));
    EXPECT_FALSE(runner->run(titleCheck(), {m_bookId}, QStringLiteral("en")));
    EXPECT_EQ(runner->runningKind(), QStringLiteral("title-check"));
    // Waiting for the request to arrive makes sure that the runner is destroyed with a call really
    // in flight.
    ASSERT_TRUE(waitFor([this] { return !m_server.received().empty(); }));
    runner.reset();
    // The one signal comes from the start of the first run. Neither the refused second run nor the
    // destruction may add another.
    EXPECT_EQ(running.count(), 1);
}

class AiReportPanelTest : public WorkspaceTest
{
protected:
    static Record report()
    {
        // The second line starts with four spaces, which must survive both display and copying. No
        // time is passed in, so the date expected in the panel comes from the clock the test runs
        // under.
        Record report = AiReports::make(
            QStringLiteral("b"), QStringLiteral("k"), std::nullopt, QStringLiteral("k"),
            {QStringLiteral("openai"), {}, QStringLiteral("甲\n    乙"), Record::object(), {}});
        return report;
    }
};

TEST_F(AiReportPanelTest, ShowsProviderDateAndTextAndCopiesIt)
{
    AiReportPanel panel;
    // A child widget counts as visible only once its window is shown, so without this the later
    // check for a visible copy button would fail.
    panel.show();
    EXPECT_FALSE(panel.copyButton()->isVisible());
    EXPECT_TRUE(panel.metaText().isEmpty());

    panel.setReport(report());
    // The stored provider id is openai, but the line shows the display name, ChatGPT.
    EXPECT_EQ(panel.metaText(), QStringLiteral("Analyzed with ChatGPT · 2026年03月05日"));
    EXPECT_EQ(panel.reportText(), QStringLiteral("甲\n    乙"));
    EXPECT_TRUE(panel.copyButton()->isVisible());
    QSignalSpy copied(&panel, &AiReportPanel::copied);
    panel.copyButton()->click();
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("甲\n    乙"));

    // The key given here replaces the default wording of the line, which drops "Analyzed with".
    AiReportPanel bare(QStringLiteral("aiReport.providerDate"));
    bare.setReport(report());
    EXPECT_EQ(bare.metaText(), QStringLiteral("ChatGPT · 2026年03月05日"));
}

// The availability, running and allowed members are what a test sets; the four after them are what
// the button must then show.
struct ButtonCase
{
    const char *name;
    AiAvailability availability;
    bool running;
    bool allowed;
    bool visible;
    bool enabled;
    QString text;
    QString hint;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ButtonCase &c, std::ostream *os)
{
    *os << c.name;
}

class AiCheckButtonTest : public WorkspaceTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(AiCheckButtonTest, PresenceStateTextAndHint)
{
    const ButtonCase &c = GetParam();
    QWidget window;
    // The window owns the button and deletes it when it goes out of scope.
    auto *button = new AiCheckButton(QStringLiteral("aiReport.runAgain"), &window);
    window.show();
    button->setAvailability(c.availability);
    button->setRunning(c.running);
    button->setAllowed(c.allowed);
    EXPECT_EQ(button->isVisible(), c.visible);
    EXPECT_EQ(button->isEnabled(), c.enabled);
    EXPECT_EQ(button->text(), c.text);
    EXPECT_EQ(button->toolTip(), c.hint);
}

// Expected as the hint in the four states other than ready.
const QString kNeedsKey = QStringLiteral("Set up an API key in Settings first");

// The noKey, running and heldBack rows each change one input of the ready row, and each change
// alone must disable the button while leaving it visible. Running also replaces the label. In
// noProvider the first availability flag is false, which hides the button altogether. The function
// at the end makes the row's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(States, AiCheckButtonTest,
                         ::testing::Values(ButtonCase{"ready",
                                                      {true, true, QStringLiteral("Claude")},
                                                      false,
                                                      true,
                                                      true,
                                                      true,
                                                      QStringLiteral("Run again"),
                                                      QStringLiteral("Claude")},
                                           ButtonCase{"noKey",
                                                      {true, false, QStringLiteral("Claude")},
                                                      false,
                                                      true,
                                                      true,
                                                      false,
                                                      QStringLiteral("Run again"),
                                                      kNeedsKey},
                                           ButtonCase{"running",
                                                      {true, true, QStringLiteral("Claude")},
                                                      true,
                                                      true,
                                                      true,
                                                      false,
                                                      QStringLiteral("AI analyzing..."),
                                                      kNeedsKey},
                                           ButtonCase{"heldBack",
                                                      {true, true, QStringLiteral("Claude")},
                                                      false,
                                                      false,
                                                      true,
                                                      false,
                                                      QStringLiteral("Run again"),
                                                      kNeedsKey},
                                           ButtonCase{"noProvider",
                                                      {false, false, QStringLiteral("AI")},
                                                      false,
                                                      true,
                                                      false,
                                                      false,
                                                      QStringLiteral("Run again"),
                                                      kNeedsKey}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tessaly::test
