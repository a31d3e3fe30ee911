/*
 * Runs the ability consistency check from the view and from tessaly-cli, with a loopback server
 * answering in the provider's place. The library goes into the database, the check turns it into a
 * prompt, and the server's reply ends up as a record in aiReports, which the view then shows. Both
 * callers must produce kPrompt to the letter. Answers arrive while events are processed, so the
 * view tests wait for a stored report or an idle button before they look at results. A provider
 * has to be chosen before the view is entered, since that is when the button takes up the
 * settings.
 */
#include "abilitiesfixture.h"

#include "ai/aiprovider.h"
#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/tablenames.h"
#include "storybible/abilityconsistency.h"
#include "storybible/ui/abilitiesview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace tessaly::test {
namespace {

// The string is raw, so \n reaches the server as a JSON escape and becomes a line break only when
// the reply is parsed. The four spaces after it must survive into the shown report.
const char *const kReply =
    R"({"content":[{"type":"text","text":"• 劍意 first appears after it is used\n    check chapter 2"}]})";

// The library in the order the prompt lists it: whole abilities and items by id, chapters by their
// order (no content), characters by id with name and role only.
const char *const kPrompt = R"({
  "bookTitle": "長夜",
  "abilities": [
    {
      "id": "a1",
      "bookId": "b1",
      "name": "劍意",
      "characterId": "c2",
      "type": "attack",
      "otherChapterIds": [
        "ch2"
      ],
      "custom": true
    },
    {
      "id": "a2",
      "bookId": "b1",
      "name": "Shadow Step"
    }
  ],
  "items": [
    {
      "id": "i1",
      "bookId": "b1",
      "name": "Jade Ring",
      "ownerCharacterId": null
    }
  ],
  "chapters": [
    {
      "id": "ch2",
      "title": "山門",
      "summary": "入門",
      "tags": {
        "characters": [
          "林風"
        ],
        "locations": [],
        "events": []
      }
    },
    {
      "id": "ch1",
      "title": "夜雨",
      "summary": "",
      "tags": {
        "characters": [],
        "locations": [],
        "events": []
      }
    }
  ],
  "characters": [
    {
      "id": "c1",
      "name": "Su Yao",
      "role": "supporting"
    },
    {
      "id": "c2",
      "name": "林風",
      "role": "protagonist"
    }
  ]
})";

class AbilitiesAiTest : public AbilitiesTest
{
protected:
    void SetUp() override
    {
        AbilitiesTest::SetUp();
        // This is the default answer. A later call to reply() before the click takes its place, as
        // the test of the failed call does with its 500.
        m_server.reply(200, kReply);
    }

    // The records go in out of order so that the prompt has to sort them: a2 before a1, c2 before
    // c1, and ch1 with the higher sortOrder, which puts ch2 first. Ability a0 belongs to another
    // book, and the chapters' content and the age of c2 are there to be left out. The extra field
    // "custom" must come through, because abilities are sent whole.
    void putLibrary()
    {
        const char *const records[][2] = {
            {"books", R"({"id":"b1","title":"長夜"})"},
            {"abilities", R"({"id":"a2","bookId":"b1","name":"Shadow Step"})"},
            {"abilities", R"({"id":"a1","bookId":"b1","name":"劍意","characterId":"c2","type":"attack",
                "otherChapterIds":["ch2"],"custom":true})"},
            {"abilities", R"({"id":"a0","bookId":"other","name":"Elsewhere"})"},
            {"items", R"({"id":"i1","bookId":"b1","name":"Jade Ring","ownerCharacterId":null})"},
            {"chapters", R"({"id":"ch1","bookId":"b1","title":"夜雨","summary":"","content":"<p>secret</p>",
                "sortOrder":2,"tags":{"characters":[],"locations":[],"events":[]}})"},
            {"chapters", R"({"id":"ch2","bookId":"b1","title":"山門","summary":"入門","content":"<p>x</p>",
                "sortOrder":1,"tags":{"characters":["林風"],"locations":[],"events":[]}})"},
            {"characters", R"({"id":"c2","bookId":"b1","name":"林風","role":"protagonist","age":"17"})"},
            {"characters", R"({"id":"c1","bookId":"b1","name":"Su Yao","role":"supporting"})"},
        };
        for (const auto &[table, record] : records)
            ASSERT_TRUE(m_db.put(QString::fromLatin1(table), Record::parse(record)).ok());
        // The library belongs to b1, not to the book the fixture made current, so this has to
        // happen before a view is opened.
        m_currentBook.setId(QStringLiteral("b1"));
    }

    // Reads the database and not the view, so it also works after the view has been left.
    std::vector<Record> reports() const { return m_db.all(Tables::aiReports); }
};

TEST_F(AbilitiesAiTest, TheProviderReceivesTheWholeLibraryAndTheAnswerBecomesTheShownReport)
{
    putLibrary();
    choose(QStringLiteral("claude"));
    auto view = open();
    ASSERT_TRUE(view->aiButton()->isVisible());
    ASSERT_TRUE(view->aiButton()->isEnabled());
    EXPECT_EQ(view->aiButton()->toolTip(), QStringLiteral("Claude"));
    view->aiButton()->click();
    // Read straight after the click, before any waiting, so the running text must be set by the
    // click itself.
    EXPECT_EQ(view->aiButton()->text(), QStringLiteral("AI analyzing..."));
    ASSERT_TRUE(waitFor([this] { return reports().size() == 1; }));

    const auto received = m_server.received();
    ASSERT_EQ(received.size(), 1u);
    const Record body = Record::parse(received[0].body);
    // The Claude request carries the system prompt in a field of its own, so the first message is
    // already the library.
    EXPECT_EQ(body["system"], toUtf8(AbilityConsistency::systemPrompt(QStringLiteral("en"))));
    // Compared as text, not as parsed JSON: key order, the indent of two spaces and unescaped
    // Chinese characters all count.
    EXPECT_EQ(body["messages"][0]["content"].get<std::string>(), std::string(kPrompt));

    const Record report = reports().front();
    EXPECT_EQ(report["kind"], "ability-consistency");
    EXPECT_EQ(report["title"], "ability-consistency");
    EXPECT_EQ(report["bookId"], "b1");
    // The stored report does not yet mean the view has finished, so the idle button is waited for
    // separately before the tab and panel are read.
    ASSERT_TRUE(waitFor([&] { return !view->aiButton()->isRunning(); }));
    EXPECT_EQ(view->tabs()->currentIndex(), int(AbilitiesView::Tab::Result));
    // The date keeps its 年月日 form although the interface is in English.
    EXPECT_EQ(view->reportPanel()->metaText(), QStringLiteral("Analyzed with Claude · 2026年03月05日"));
    EXPECT_EQ(view->reportPanel()->reportText(),
              QStringLiteral("• 劍意 first appears after it is used\n    check chapter 2"));
    EXPECT_TRUE(m_toastTexts.contains(QStringLiteral("AI consistency analysis finished")));

    view->reportPanel()->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), view->reportPanel()->reportText());
    // The toast about the finished analysis came earlier, so the copy message is looked for in
    // last place.
    EXPECT_EQ(m_toastTexts.value(m_toastTexts.size() - 1), QStringLiteral("Copied AI report"));
}

TEST_F(AbilitiesAiTest, RunningAgainKeepsBothReportsAndShowsTheNewer)
{
    putLibrary();
    choose(QStringLiteral("claude"));
    auto view = open();
    view->aiButton()->click();
    ASSERT_TRUE(waitFor([this] { return reports().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !view->aiButton()->isRunning(); }));
    // Moving the clock gives the second report a later date than the first, which the shown date
    // and the choice of the newest report can be checked against.
    setNow(QStringLiteral("2026-04-01T09:00:00.000Z"));
    m_server.reply(200, R"({"content":[{"type":"text","text":"second"}]})");
    view->reportPanel()->runAgainButton()->click();
    ASSERT_TRUE(waitFor([this] { return reports().size() == 2; }));
    // Storing and showing are separate steps, so the panel's text gets its own wait.
    ASSERT_TRUE(waitFor([&] { return view->reportPanel()->reportText() == QStringLiteral("second"); }));
    EXPECT_EQ(view->reportPanel()->metaText(), QStringLiteral("Analyzed with Claude · 2026年04月01日"));

    // Opened afresh, the view shows the newest stored report.
    auto again = open();
    EXPECT_EQ(again->reportPanel()->reportText(), QStringLiteral("second"));
}

TEST_F(AbilitiesAiTest, LeavingTheViewWhileTheCheckRunsKeepsTheAnswer)
{
    putLibrary();
    choose(QStringLiteral("claude"));
    auto view = open();
    view->aiButton()->click();
    // Leaving must be allowed while the call is still running. The view object stays alive but
    // hidden, and the answer must still reach the database.
    ASSERT_TRUE(view->leave());
    view->hide();
    ASSERT_TRUE(waitFor([this] { return reports().size() == 1; }));
}

TEST_F(AbilitiesAiTest, AFailedCallStoresNothingAndSaysSo)
{
    putLibrary();
    choose(QStringLiteral("claude"));
    m_server.reply(500, R"({"error":{"message":"overloaded"}})");
    auto view = open();
    view->aiButton()->click();
    ASSERT_TRUE(waitFor([&] { return !view->aiButton()->isRunning(); }));
    EXPECT_TRUE(m_toastTexts.contains(
        QStringLiteral("Analysis failed. Please check your API key or network connection.")));
    EXPECT_TRUE(reports().empty());
    // The button has to come back enabled so that the user can try again after the failure.
    EXPECT_TRUE(view->aiButton()->isEnabled());
}

TEST_F(AbilitiesAiTest, TheButtonFollowsTheSettingsAsTheyStoodWhenTheViewOpened)
{
    putLibrary();
    // No provider has been chosen yet, so the button is hidden altogether.
    auto view = open();
    EXPECT_FALSE(view->aiButton()->isVisible());
    // A key of a single space counts as no key. The open view does not react to the saved change;
    // entering it again shows the button, disabled and with the hint about the key.
    choose(QStringLiteral("openai"), QStringLiteral(" "));
    EXPECT_FALSE(view->aiButton()->isVisible());
    view->enter({QStringLiteral("abilities"), QString()});
    EXPECT_TRUE(view->aiButton()->isVisible());
    EXPECT_FALSE(view->aiButton()->isEnabled());
    EXPECT_EQ(view->aiButton()->toolTip(), QStringLiteral("Set up an API key in Settings first"));
}

// tessaly-cli prints what the view sends, for each interface language.
TEST_F(AbilitiesAiTest, TheCompanionPrintsTheSameRequest)
{
    putLibrary();
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW"), QStringLiteral("zh-CN")}) {
        SCOPED_TRACE(language.toStdString());
        // The tool is given the path of the workspace this test has open, so it reads the records
        // just stored.
        const CliRun run = runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"),
                                   QStringLiteral("prompt"), QStringLiteral("ability-consistency"),
                                   QStringLiteral("b1"), QStringLiteral("--language"), language});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const Record printed = Record::parse(run.out.toStdString());
        const std::optional<AiCheckRequest> request =
            AbilityConsistency::check().request(m_db, {QStringLiteral("b1")}, language);
        ASSERT_TRUE(request);
        EXPECT_EQ(printed["system"], toUtf8(AbilityConsistency::systemPrompt(language)));
        // The language changes only the system prompt; the library text is the same for all three.
        EXPECT_EQ(printed["prompt"].get<std::string>(), std::string(kPrompt));
        EXPECT_EQ(printed["prompt"], toUtf8(request->prompt));
        std::vector<std::string> keys;
        for (const auto &[key, value] : printed.items())
            keys.push_back(key);
        // Comparing the whole list also rules out further fields and fixes their order.
        EXPECT_EQ(keys, (std::vector<std::string>{"system", "prompt"}));
    }
    const CliRun wrong = runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"),
                                 QStringLiteral("prompt"), QStringLiteral("ability-consistency"),
                                 QStringLiteral("b1"), QStringLiteral("--language"), QStringLiteral("fr")});
    // An unknown language ends with exit code 2, while a book that does not exist ends with 1 and
    // a message naming the id.
    EXPECT_EQ(wrong.exitCode, 2);
    const CliRun missing =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"), QStringLiteral("run"),
                QStringLiteral("ability-consistency"), QStringLiteral("nobook")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no book with the id nobook"));
}

// tessaly-cli runs the check through the provider chosen in the workspace, at the address the
// installation's preferences name, and stores the report as the view does.
TEST_F(AbilitiesAiTest, TheCompanionRunsTheCheckAndStoresItsReport)
{
    putLibrary();
    // Ollama is chosen with an empty key, and the check must run all the same.
    choose(kAiOllama, QString());
    // Ollama's reply holds its text in message.content, not in a list of content parts as Claude's
    // does.
    m_server.reply(200, R"({"message":{"role":"assistant","content":"• 一切一致"}})");
    const QString config = pathInTemp(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/Tessaly/Tessaly")));
    {
        // The block closes the store, after flush() has written the address to disk, before the
        // tool starts and reads the file.
        PreferenceStore preferences(config + QStringLiteral("/Tessaly/Tessaly/preferences.ini"));
        Preferences(preferences)
            .write(PreferenceKeys::aiEndpoints, Record{{"ollama", toUtf8(m_server.baseUrl())}});
        ASSERT_TRUE(preferences.flush());
    }
    // The tool finds its preferences through this variable. The old value is put back right after
    // the run, before an ASSERT could end the test and leave the changed value to later ones.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    const CliRun run = runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"),
                               QStringLiteral("run"), QStringLiteral("ability-consistency"),
                               QStringLiteral("b1"), QStringLiteral("--language"), QStringLiteral("zh-TW")});
    qputenv("XDG_CONFIG_HOME", previous);

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto received = m_server.received();
    ASSERT_EQ(received.size(), 1u);
    const Record body = Record::parse(received[0].body);
    // Here the system prompt is the first message and the library the second, unlike the Claude
    // request with its separate field.
    EXPECT_EQ(body["messages"][0]["content"],
              toUtf8(AbilityConsistency::systemPrompt(QStringLiteral("zh-TW"))));
    EXPECT_EQ(body["messages"][1]["content"].get<std::string>(), std::string(kPrompt));
    const std::vector<Record> stored = reports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()["rendered"], "• 一切一致");
    EXPECT_EQ(stored.front()["provider"], "ollama");
    // What the tool prints must be the very record it stored.
    EXPECT_EQ(Record::parse(run.out.toStdString()), stored.front());
}

TEST_F(AbilitiesAiTest, ABookWithoutAbilitiesOrItemsStillSendsItsPrompt)
{
    // An empty book yields empty lists and not a missing request; only the unknown id "gone"
    // yields none. The system prompt for zh-HK is in Traditional Chinese, as for Taiwan.
    ASSERT_TRUE(m_db.put(Tables::books, Record::parse(R"({"id":"b2","title":"空"})")).ok());
    const std::optional<AiCheckRequest> request =
        AbilityConsistency::check().request(m_db, {QStringLiteral("b2")}, QStringLiteral("zh-CN"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->prompt,
              QStringLiteral("{\n  \"bookTitle\": \"空\",\n  \"abilities\": [],\n  \"items\": [],\n"
                             "  \"chapters\": [],\n  \"characters\": []\n}"));
    EXPECT_TRUE(request->systemPrompt.startsWith(QStringLiteral("你是一位小说设定编辑。请用简体中文")));
    EXPECT_TRUE(
        AbilityConsistency::systemPrompt(QStringLiteral("zh-HK")).contains(QStringLiteral("繁體中文")));
    EXPECT_FALSE(AbilityConsistency::check().request(m_db, {QStringLiteral("gone")}, QStringLiteral("en")));
}

} // namespace
} // namespace tessaly::test
