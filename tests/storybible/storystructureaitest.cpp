/*
 * Drives the AI checks of the structure view from the click on a button to the stored records and
 * the shown text, with a test server in the provider's place. Tests that expect an answer choose a
 * provider and queue a reply before they open the view, then click and wait, because the call
 * finishes later in the event loop. A full-book check leaves contradictions and a report, a
 * character check a report about one character, and a mind map only an outline in the view. The
 * last test compares the command line's prompts with those StructureChecks builds.
 */
#include "structurefixture.h"

#include "ai/aimessages.h"
#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "store/tablenames.h"
#include "storybible/structurechecks.h"
#include "storybible/ui/mindmaptab.h"
#include "storybible/ui/storystructureview.h"
#include "storybible/ui/structurechecksbar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>

namespace tessaly::test {
namespace {

// Wraps a text as the answer of Claude's API. The content has to be a list of blocks, hence the
// extra braces around the single text block.
std::string claudeReply(const QString &text)
{
    return Record({{"content", {{{"type", "text"}, {"text", toUtf8(text)}}}}}).dump();
}

// Mixes what a model may send: prose before the JSON, a code fence, one severity in Chinese and
// one in English, and a second problem without a suggestion.
const QString kFencedAnswer = QStringLiteral(
    "以下是檢查結果：\n```json\n{\"problems\": [{\"description\": \"第三章受傷，第四章全力出手\", "
    "\"severity\": \"輕微\", \"suggestion\": \"補一段療傷\"}, {\"description\": \"時間不符\", \"severity\": "
    "\"high\"}]}\n```");

// The book has structure data, so the structure tab with its check buttons is shown.
class StoryStructureAiTest : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        addAct(QStringLiteral("opening"), QStringLiteral("林風入門"));
    }

    // The view is shown because isVisible is false for every child of a hidden window. A provider
    // chosen after this call is followed by another enter before the buttons are read.
    std::unique_ptr<StoryStructureView> open()
    {
        auto view = std::make_unique<StoryStructureView>(*m_workspace, *m_ai);
        view->resize(1180, 900);
        view->show();
        view->enter({QStringLiteral("story"), {}});
        return view;
    }
    std::vector<Record> stored(const QString &table) const { return m_db.all(table); }
    static AiReportPanel *panel(StoryStructureView &view, const char *name)
    {
        return view.findChild<AiReportPanel *>(QString::fromLatin1(name));
    }
    static void chooseCharacter(StoryStructureView &view, const QString &id)
    {
        auto *picker = view.findChild<QComboBox *>(QStringLiteral("structureCharacterPicker"));
        ASSERT_NE(picker, nullptr);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand.
        picker->setCurrentIndex(picker->findData(id));
        Q_EMIT picker->activated(picker->currentIndex());
    }
};

TEST_F(StoryStructureAiTest, AFencedAnswerBecomesContradictionsAndTheShownReport)
{
    choose(QStringLiteral("claude"));
    m_server.reply(200, claudeReply(kFencedAnswer));
    const auto view = open();
    AiCheckButton *check = view->checks().fullBookButton();
    ASSERT_TRUE(check->isVisible() && check->isEnabled());
    EXPECT_EQ(check->toolTip(), QStringLiteral("Claude"));
    check->click();
    // Read straight after the click, before the event loop runs again, so the button must switch
    // to its running text within the click itself.
    EXPECT_EQ(check->text(), QStringLiteral("AI analyzing..."));
    ASSERT_TRUE(waitFor([&] { return !check->isRunning(); }));

    const std::vector<Record> contradictions = stored(Tables::plotContradictions);
    ASSERT_EQ(contradictions.size(), 2u);
    // Keyed by description, so the check does not depend on the order in which the table returns
    // its rows.
    std::map<std::string, std::string> severities;
    for (const Record &contradiction : contradictions)
        severities[contradiction["description"].get<std::string>()] =
            contradiction["severity"].get<std::string>();
    // The answer's words are translated before they are stored: 輕微 becomes minor and high becomes
    // review.
    EXPECT_EQ(severities["第三章受傷，第四章全力出手"], "minor");
    EXPECT_EQ(severities["時間不符"], "review");
    const std::vector<Record> reports = stored(Tables::aiReports);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["kind"], "plot-contradiction");
    EXPECT_EQ(reports[0]["title"], "plot-contradiction");
    // A check of the whole book has no target, which is stored as null and not as an empty string.
    EXPECT_TRUE(reports[0]["targetId"].is_null());
    // The report keeps the whole answer, prose and fence included, although the contradictions
    // were taken from the JSON inside it.
    EXPECT_EQ(reports[0]["rendered"], toUtf8(kFencedAnswer));
    EXPECT_EQ(reports[0]["provider"], "claude");
    // The view went to the reports tab by itself when the check ended; the test never asks for
    // that tab.
    EXPECT_EQ(view->currentTab(), StoryStructureView::reportsTab);
    AiReportPanel *shown = panel(*view, "plotContradictionReport");
    EXPECT_EQ(shown->reportText(), kFencedAnswer);
    EXPECT_EQ(shown->metaText(), QStringLiteral("Claude · 2026年03月05日"));

    // Copying says nothing.
    const qsizetype toasts = m_toastTexts.size();
    shown->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), kFencedAnswer);
    EXPECT_EQ(m_toastTexts.size(), toasts);
}

TEST_F(StoryStructureAiTest, TwoRunsKeepBothSetsAndTheReportsTabShowsTheNewer)
{
    choose(QStringLiteral("claude"));
    m_server.reply(200, claudeReply(kFencedAnswer));
    const auto view = open();
    view->checks().fullBookButton()->click();
    ASSERT_TRUE(waitFor([&] { return stored(Tables::aiReports).size() == 1; }));
    // Being stored and being finished are waited for separately, since the second run has to start
    // from an idle button.
    ASSERT_TRUE(waitFor([&] { return !view->checks().fullBookButton()->isRunning(); }));
    // The later time makes the second report the newer one and gives its line another date to look
    // for.
    setNow(QStringLiteral("2026-04-01T09:00:00.000Z"));
    m_server.reply(200, claudeReply(QStringLiteral(
                            R"({"problems": [{"description": "再一個", "severity": "severe"}]})")));
    panel(*view, "plotContradictionReport")->runAgainButton()->click();
    ASSERT_TRUE(waitFor([&] { return stored(Tables::aiReports).size() == 2; }));
    // The second run adds to the first and does not replace it: two contradictions and one more
    // make three.
    EXPECT_EQ(stored(Tables::plotContradictions).size(), 3u);
    EXPECT_TRUE(waitFor([&] {
        return panel(*view, "plotContradictionReport")->metaText() ==
               QStringLiteral("Claude · 2026年04月01日");
    }));
}

TEST_F(StoryStructureAiTest, AnAnswerWithoutProblemsStoresOnlyItsReport)
{
    choose(QStringLiteral("claude"));
    // Prose without any JSON is a valid answer that names no problem. Its report is stored and no
    // contradiction is made from it.
    m_server.reply(200, claudeReply(QStringLiteral("一切正常，沒有發現問題。")));
    const auto view = open();
    view->checks().fullBookButton()->click();
    ASSERT_TRUE(waitFor([&] { return stored(Tables::aiReports).size() == 1; }));
    EXPECT_TRUE(stored(Tables::plotContradictions).empty());
}

TEST_F(StoryStructureAiTest, TheCharacterCheckNeedsAChosenCharacterAndStoresItsReport)
{
    const QString hero = addCharacter(QStringLiteral("林風"));
    choose(QStringLiteral("claude"));
    m_server.reply(200, claudeReply(QStringLiteral("林風的年齡前後不一。")));
    const auto view = open();
    AiCheckButton *check = view->checks().characterButton();
    // A provider is set, yet the button stays disabled until a character is chosen. Its tooltip in
    // that state is the same text as for a missing key.
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->toolTip(), QStringLiteral("Set up an API key in Settings first"));
    chooseCharacter(*view, hero);
    ASSERT_TRUE(check->isEnabled());
    check->click();
    ASSERT_TRUE(waitFor([&] { return stored(Tables::aiReports).size() == 1; }));
    const Record report = stored(Tables::aiReports).front();
    EXPECT_EQ(report["kind"], "character-consistency");
    EXPECT_EQ(report["targetId"], toUtf8(hero));
    // The title puts the character's name before the kind, where the full-book report has the kind
    // alone.
    EXPECT_EQ(report["title"], "林風 character-consistency");
    // The report can be in the table before the tab has changed, so this waits instead of reading
    // once.
    EXPECT_TRUE(waitFor([&] { return view->currentTab() == StoryStructureView::reportsTab; }));
    EXPECT_EQ(panel(*view, "characterConsistencyReport")->reportText(),
              QStringLiteral("林風的年齡前後不一。"));
    // The body is JSON whose message content is itself JSON in a string, so it takes two parses to
    // reach the character.
    const Record sent = Record::parse(
        Record::parse(m_server.received().front().body)["messages"][0]["content"].get<std::string>());
    EXPECT_EQ(sent["character"]["name"], "林風");
}

TEST_F(StoryStructureAiTest, TheMindMapAnswerIsShownUntilTheViewIsLeft)
{
    addChapter(QStringLiteral("山門"), {}, 1);
    choose(QStringLiteral("claude"));
    m_server.reply(200, claudeReply(QStringLiteral("• 開頭\n  - 林風入門")));
    const auto view = open();
    view->showTab(StoryStructureView::mindMapTab);
    auto *map = view->findChild<MindMapTab *>();
    // Without an answer the outline is built from the book: the chapter 山門 stands under the
    // opening act.
    EXPECT_EQ(map->outline(), QStringLiteral("• Opening\n  - 山門\n  - ..."));
    view->checks().mindMapButton()->click();
    ASSERT_TRUE(waitFor([&] { return map->outline() == QStringLiteral("• 開頭\n  - 林風入門"); }));
    // Unlike the other two checks, the mind map stores no report, so the outline in the view is
    // the only copy of the answer.
    EXPECT_TRUE(stored(Tables::aiReports).empty());
    ASSERT_TRUE(view->leave());
    view->enter({QStringLiteral("story"), {}});
    // Leaving dropped the answer, and entering again shows the outline built from the book.
    EXPECT_EQ(map->outline(), QStringLiteral("• Opening\n  - 山門\n  - ..."));
}

TEST_F(StoryStructureAiTest, AFailedCallSaysWhyStoresNothingAndTheButtonReturns)
{
    choose(QStringLiteral("claude"));
    m_server.reply(500, R"({"error":{"message":"overloaded"}})");
    const auto view = open();
    AiCheckButton *check = view->checks().fullBookButton();
    check->click();
    // Waits for the button and not for a record, because a failed call stores none.
    ASSERT_TRUE(waitFor([&] { return !check->isRunning(); }));
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->text(), QStringLiteral("AI full-book check"));
    // The reason overloaded is taken from the message in the error body and put after the app's
    // own text.
    EXPECT_TRUE(m_toastTexts.contains(QStringLiteral("AI 服務暫時無法使用：overloaded")))
        << m_toastTexts.join('|').toStdString();
    EXPECT_TRUE(stored(Tables::aiReports).empty());
    EXPECT_TRUE(stored(Tables::plotContradictions).empty());
}

TEST_F(StoryStructureAiTest, APromptLongerThanTheProviderTakesIsRefusedBeforeSending)
{
    const QString hero = addCharacter(QStringLiteral("林風"));
    // Ollama's model takes 32,768 tokens: 40,000 ideographs are more.
    addChapter(QStringLiteral("長章"), QString(40000, QChar(0x5929)), 1);
    choose(QStringLiteral("ollama"), {});
    const auto view = open();
    chooseCharacter(*view, hero);
    view->checks().characterButton()->click();
    ASSERT_TRUE(waitFor([&] { return !view->checks().characterButton()->isRunning(); }));
    // The length is checked before anything goes out: the server has received no request, and no
    // reply was queued for one.
    EXPECT_TRUE(m_server.received().empty());
    ASSERT_FALSE(m_toastTexts.isEmpty());
    EXPECT_TRUE(m_toastTexts.back().startsWith(QStringLiteral("內容過長：")))
        << m_toastTexts.back().toStdString();
    EXPECT_TRUE(m_toastTexts.back().contains(QStringLiteral("Ollama (Qwen)")));
    EXPECT_TRUE(stored(Tables::aiReports).empty());
}

TEST_F(StoryStructureAiTest, WithoutAProviderThereAreNoChecksAndNoReportsTab)
{
    const auto view = open();
    EXPECT_FALSE(view->checks().fullBookButton()->isVisible());
    EXPECT_FALSE(view->checks().mindMapButton()->isVisible());
    // Without a provider there is no reports tab, so asking for it leaves the current tab as it
    // was.
    view->showTab(StoryStructureView::reportsTab);
    EXPECT_EQ(view->currentTab(), StoryStructureView::structureTab);
    // A provider with a blank key lies between the two states: the buttons and the reports tab are
    // there, but the button is disabled and its tooltip says what to do.
    choose(QStringLiteral("openai"), QStringLiteral("  "));
    view->enter({QStringLiteral("story"), {}});
    EXPECT_TRUE(view->checks().fullBookButton()->isVisible());
    EXPECT_FALSE(view->checks().fullBookButton()->isEnabled());
    EXPECT_EQ(view->checks().fullBookButton()->toolTip(),
              QStringLiteral("Set up an API key in Settings first"));
    view->showTab(StoryStructureView::reportsTab);
    EXPECT_EQ(view->currentTab(), StoryStructureView::reportsTab);
}

TEST_F(StoryStructureAiTest, TheCompanionPrintsTheSameRequestAndRunsTheCheck)
{
    const QString hero = addCharacter(QStringLiteral("林風"));
    for (const QString &kind : {StructureChecks::plotContradictionKind,
                                StructureChecks::characterConsistencyKind, StructureChecks::mindMapKind}) {
        // Names the kind in a failure message, as all three share the same lines.
        SCOPED_TRACE(kind.toStdString());
        const CliRun run =
            runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"), QStringLiteral("prompt"), kind,
                    m_bookId, QStringLiteral("--character"), hero});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const Record printed = Record::parse(run.out.toStdString());
        // Both sides read the same database, book and character, so a difference can only come
        // from how the request is built.
        const std::optional<AiCheckRequest> request =
            StructureChecks::byKind(kind)->request(m_db, {m_bookId, hero}, QStringLiteral("en"));
        ASSERT_TRUE(request);
        EXPECT_EQ(printed["system"], toUtf8(request->systemPrompt));
        EXPECT_EQ(printed["prompt"], toUtf8(request->prompt));
    }
    const CliRun noCharacter =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("ai"), QStringLiteral("prompt"),
                StructureChecks::characterConsistencyKind, m_bookId});
    // Without a character this request cannot be made, and the command reports that by exit code
    // 1.
    EXPECT_EQ(noCharacter.exitCode, 1);
}

} // namespace
} // namespace tessaly::test
