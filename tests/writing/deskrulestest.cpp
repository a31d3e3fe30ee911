/*
 * Checks the desk's rules mostly without a window: chapter order and titles, goals, milestones,
 * day figures, the summary prompt, panel states, quick references and the quick switcher's text
 * index. The tests put records into the fixture's database, call a rule and read its answer or the
 * stored records back; what an author has already been shown or has skipped is kept in the
 * preferences. The text index can also be filled asynchronously, answering from titles and from
 * saved chapters until it signals that the book's text is in.
 */
#include "deskfixture.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "store/chaptersummary.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "writing/chapterchoices.h"
#include "writing/chapteroperations.h"
#include "writing/chaptersaver.h"
#include "writing/dailygoal.h"
#include "writing/dayfigures.h"
#include "writing/deskpanels.h"
#include "writing/milestones.h"
#include "writing/quickreferences.h"
#include "writing/quickswitchersearch.h"
#include "writing/summaryprompt.h"
#include "writing/wordcount.h"

#include <QSignalSpy>

namespace tessaly::test {
namespace {

class DeskRulesTest : public DeskTest
{
protected:
    // Reads the list back from the database, so it shows the order that was stored and not what an
    // operation reported.
    QStringList order() const
    {
        QStringList ids;
        for (const ChapterSummary &c : ChapterSummary::listOfBook(m_db, m_bookId))
            ids.append(c.id);
        return ids;
    }
    // Day and book together form the id, so a second call for the same pair replaces the log and
    // does not add to it.
    void putLog(const QString &day, const QString &book, qint64 words)
    {
        ASSERT_TRUE(m_db.put(QStringLiteral("writingLogs"), Record{{"id", toUtf8(day + "-" + book)},
                                                                   {"date", toUtf8(day)},
                                                                   {"bookId", toUtf8(book)},
                                                                   {"words", words}})
                        .ok());
    }
};

TEST_F(DeskRulesTest, EqualSortOrdersListByCreationTime)
{
    // The younger chapter is added first; listing by insertion would therefore give the opposite
    // order.
    const QString later = addChapter(m_bookId, 0, {}, QStringLiteral("2026-03-02T00:00:00.000Z"));
    const QString earlier = addChapter(m_bookId, 0, {}, QStringLiteral("2026-03-01T00:00:00.000Z"));
    EXPECT_EQ(order(), (QStringList{earlier, later}));
}

TEST_F(DeskRulesTest, AddDuplicateAndDeleteKeepSelectionSound)
{
    // Both calls pass the same base title and the operation numbers it, giving "Untitled Chapter
    // 1" and "Untitled Chapter 2".
    const auto first = ChapterOperations::add(m_db, m_bookId, QStringLiteral("Untitled Chapter"));
    const auto second = ChapterOperations::add(m_db, m_bookId, QStringLiteral("Untitled Chapter"));
    ASSERT_TRUE(first.result.ok() && second.result.ok());
    EXPECT_EQ(textField(chapter(second.id), "title"), QStringLiteral("Untitled Chapter 2"));
    EXPECT_EQ(integerField(chapter(second.id), "sortOrder"), 1);
    EXPECT_EQ(textField(chapter(second.id)["sourceMeta"], "type"), QStringLiteral("manual"));

    // The copy goes to the end of the book, at 2, and not next to its original. Its title is the
    // original's with the given suffix.
    const auto copy = ChapterOperations::duplicate(m_db, first.id, QStringLiteral("Untitled Chapter"),
                                                   QStringLiteral("Copy"));
    ASSERT_TRUE(copy.result.ok());
    EXPECT_EQ(textField(chapter(copy.id), "title"), QStringLiteral("Untitled Chapter 1 Copy"));
    EXPECT_EQ(integerField(chapter(copy.id), "sortOrder"), 2);

    // Deleting the selected chapter selects the first remaining one in order.
    ASSERT_TRUE(ChapterOperations::remove(m_db, first.id).result.ok());
    // The deleted id is no longer in the order, so the choice falls to the first entry left. With
    // no chapters at all there is no selection, hence nullopt.
    EXPECT_EQ(ChapterOperations::selection(order(), first.id), second.id);
    EXPECT_EQ(ChapterOperations::selection({}, first.id), std::nullopt);
}

TEST_F(DeskRulesTest, ReorderRewritesPositionsAndKeepsUpdatedAt)
{
    // The positions 0, 5 and 9 have gaps on purpose: moving the last chapter onto the first
    // renumbers the book to 0, 1, 2, so b goes from 5 to 2 although it was not the one moved. Its
    // updatedAt must stay, as a new position is not an edit of the text.
    const QString a = addChapter(m_bookId, 0);
    const QString b = addChapter(m_bookId, 5, {}, QStringLiteral("2026-03-02T00:00:00.000Z"));
    const QString c = addChapter(m_bookId, 9, {}, QStringLiteral("2026-03-03T00:00:00.000Z"));
    ASSERT_TRUE(ChapterOperations::move(m_db, m_bookId, c, a).ok());
    EXPECT_EQ(order(), (QStringList{c, a, b}));
    EXPECT_EQ(integerField(chapter(b), "sortOrder"), 2);
    EXPECT_EQ(textField(chapter(b), "updatedAt"), QStringLiteral("2026-03-02T00:00:00.000Z"));
}

TEST(ChapterTitles, RenameAndDisplayRules)
{
    const QString untitled = QStringLiteral("未命名章節");
    // Renaming trims the title, and one made only of spaces falls back to the untitled text.
    EXPECT_EQ(ChapterOperations::renamedTitle(QStringLiteral("   "), untitled), untitled);
    EXPECT_EQ(ChapterOperations::renamedTitle(QStringLiteral("  序章 "), untitled), QStringLiteral("序章"));
    // A title of nothing but signs and spaces is displayed as untitled, while a single digit among
    // the signs is enough to keep it. The list title leaves such a title as it was typed.
    EXPECT_EQ(ChapterOperations::displayTitle(QStringLiteral(" + \u2192 -"), untitled), untitled);
    EXPECT_EQ(ChapterOperations::displayTitle(QStringLiteral("-1-"), untitled), QStringLiteral("-1-"));
    EXPECT_EQ(ChapterOperations::listTitle(QStringLiteral(" + "), untitled), QStringLiteral(" + "));
    // A status the desk does not know counts as a draft.
    EXPECT_EQ(ChapterOperations::normalStatus(QStringLiteral("published")), QStringLiteral("draft"));
}

TEST_F(DeskRulesTest, DailyGoalFromPreferenceProjectOrDefault)
{
    // With neither a stored goal nor a project, the default of 2000 applies.
    EXPECT_EQ(DailyGoal::goal(*m_preferences, m_db, m_bookId), 2000);
    Record project = RecordDefaults::project(m_bookId);
    // The project's target is used as it stands, even though it lies far above the limit put on a
    // goal the author types.
    project["targetWordCount"] = 80000;
    ASSERT_TRUE(m_db.put(QStringLiteral("projects"), project).ok());
    EXPECT_EQ(DailyGoal::goal(*m_preferences, m_db, m_bookId), 80000);

    // A typed goal is held between 100 and 10000, so "50" gives 100 and "20000" gives 10000. Text
    // that is no number leaves no goal of its own, and the project's 80000 applies again.
    DailyGoal::store(*m_preferences, QStringLiteral("50"));
    EXPECT_EQ(DailyGoal::goal(*m_preferences, m_db, m_bookId), 100);
    DailyGoal::store(*m_preferences, QStringLiteral("20000"));
    EXPECT_EQ(DailyGoal::goal(*m_preferences, m_db, m_bookId), 10000);
    DailyGoal::store(*m_preferences, QStringLiteral("lots"));
    EXPECT_EQ(DailyGoal::goal(*m_preferences, m_db, m_bookId), 80000);

    // 1995 of 2000 is 99.75 percent and rounds up to 100; 5000 of 2000 would be 250 percent and is
    // capped at 100.
    EXPECT_EQ(DailyGoal::progressPercent(1995, 2000), 100);
    EXPECT_EQ(DailyGoal::progressPercent(5000, 2000), 100);
    // The first call notes the celebration, so the second returns false although more words have
    // been written since.
    EXPECT_TRUE(DailyGoal::celebrateOnce(*m_preferences, 2000, 2000));
    EXPECT_FALSE(DailyGoal::celebrateOnce(*m_preferences, 2500, 2000));
}

TEST_F(DeskRulesTest, MilestonesOfALargeImportAreDueTogetherAndOnce)
{
    // Asking does not mark anything: due() lists the thresholds reached and not yet shown, and
    // only markShown() takes them off. At 250000 words just 200000 is left, because the three
    // lower ones were marked.
    const QList<qint64> due = Milestones::due(*m_preferences, m_bookId, 120000);
    EXPECT_EQ(due, (QList<qint64>{10000, 50000, 100000}));
    Milestones::markShown(*m_preferences, m_bookId, due);
    EXPECT_TRUE(Milestones::due(*m_preferences, m_bookId, 120000).isEmpty());
    EXPECT_EQ(Milestones::due(*m_preferences, m_bookId, 250000), QList<qint64>{200000});
    EXPECT_EQ(Milestones::messageKey(100000), QStringLiteral("milestone.100k"));
    // The marks belong to one book, so another book starts afresh. A threshold is due as soon as
    // the count equals it.
    EXPECT_EQ(Milestones::due(*m_preferences, QStringLiteral("other"), 10000), QList<qint64>{10000});
}

TEST_F(DeskRulesTest, TodayTakesTheLargerOfAllLogsAndThisBooksChapters)
{
    // The other book's 300 words and the 4 saved here make 304 in the logs of the day, against 4
    // in this book's chapters; the larger figure wins.
    putLog(QStringLiteral("2026-03-05"), QStringLiteral("book-2"), 300);
    const QString id = addChapter(m_bookId, 0);
    ASSERT_TRUE(ChapterSaver::save(m_db, id, {.content = QStringLiteral("a b c d")}).ok());
    EXPECT_EQ(DayFigures::compute(m_db, m_bookId).todayWords, 304);

    // The streak is today and yesterday; the next day back has no log, so the older one does not
    // extend it. The week adds 304, 10 and 10 to 324, and the log of 1000 words lies too far back
    // to count.
    putLog(QStringLiteral("2026-03-04"), m_bookId, 10);
    putLog(QStringLiteral("2026-03-02"), m_bookId, 10);
    putLog(QStringLiteral("2026-02-20"), m_bookId, 1000);
    const DayFigures figures = DayFigures::compute(m_db, m_bookId);
    EXPECT_EQ(figures.streak, 2);
    EXPECT_EQ(figures.weekWords, 324);
}

// The desk updates its footer from each save instead of reading sixty days again.
TEST_F(DeskRulesTest, FiguresAfterASaveAreThoseComputedAfresh)
{
    // The two days before today have words and today has none yet, so the first save of the day is
    // the one that lengthens the streak.
    putLog(QStringLiteral("2026-03-04"), m_bookId, 10);
    putLog(QStringLiteral("2026-03-03"), m_bookId, 10);
    const QString id = addChapter(m_bookId, 0);
    const DayFigures before = DayFigures::compute(m_db, m_bookId);
    const ChapterSaver::Outcome first = ChapterSaver::save(m_db, id, {.content = QStringLiteral("a b c d")});
    EXPECT_EQ(first.today.words, 4);
    // Today's first words start a streak that reaches into the days before.
    EXPECT_FALSE(before.afterSaveToday(m_db, first.today.words));

    // Computed once more now that today has its 4 words; from here on the streak stays as it is
    // and a save can be worked into the figures.
    DayFigures shown = DayFigures::compute(m_db, m_bookId);
    std::optional<ChapterSaver::DayWords> lastSave = first.today;
    // One save that adds words and one that removes them. Each outcome is handed to the next save,
    // and the figures carried forward must equal a fresh computation after both.
    for (const QString &content : {QStringLiteral("a b c d e f"), QStringLiteral("a")}) {
        const ChapterSaver::Outcome outcome = ChapterSaver::save(m_db, id, {.content = content}, lastSave);
        lastSave = outcome.today;
        const std::optional<DayFigures> after = shown.afterSaveToday(m_db, outcome.today.words);
        const DayFigures fresh = DayFigures::compute(m_db, m_bookId);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->todayWords, fresh.todayWords);
        EXPECT_EQ(after->weekWords, fresh.weekWords);
        EXPECT_EQ(after->streak, fresh.streak);
        shown = *after;
    }
    // Cutting the chapter from 6 words to 1 does not take words off the day, so it stays at 6. The
    // streak is today and the two logged days before it.
    EXPECT_EQ(shown.todayWords, 6);
    EXPECT_EQ(shown.streak, 3);

    // Once the clock has passed into the next day, the figures held are those of yesterday and no
    // longer can be carried forward; the caller has to compute again.
    setNow(QStringLiteral("2026-03-06T00:00:01.000Z"));
    EXPECT_FALSE(shown.afterSaveToday(m_db, 6));
}

TEST_F(DeskRulesTest, SummaryPromptOnlyForWrittenChaptersWithoutSummary)
{
    // A paragraph holding only a non-breaking space counts as unwritten, as does a chapter id that
    // does not exist.
    const QString empty = addChapter(m_bookId, 0, QStringLiteral("<p>&nbsp;</p>"));
    const QString written = addChapter(m_bookId, 1, QStringLiteral("<p>夜雨</p>"));
    EXPECT_FALSE(SummaryPrompt::shouldAsk(m_db, *m_preferences, empty));
    EXPECT_FALSE(SummaryPrompt::shouldAsk(m_db, *m_preferences, QStringLiteral("gone")));
    EXPECT_TRUE(SummaryPrompt::shouldAsk(m_db, *m_preferences, written));
    // Skipping is remembered for the chapter, so the author is not asked about it again.
    SummaryPrompt::skip(*m_preferences, written);
    EXPECT_FALSE(SummaryPrompt::shouldAsk(m_db, *m_preferences, written));
}

TEST_F(DeskRulesTest, PanelStatesSurviveAndMalformedValuesGiveDefaults)
{
    // Written to the store directly, because the panels' own write() would produce a well-formed
    // value. Text that cannot be parsed must give the defaults and not an error.
    m_preferences->store().setValue(PreferenceKeys::writingDeskSections.key, QStringLiteral("{oops"));
    EXPECT_EQ(DeskPanels::read(*m_preferences).open, (DeskPanels{}.open));
    DeskPanels panels;
    panels.open[DeskPanels::Versions] = true;
    panels.write(*m_preferences);
    EXPECT_TRUE(DeskPanels::read(*m_preferences).open[DeskPanels::Versions]);
}

TEST_F(DeskRulesTest, QuickReferencesRankLinksAndRecentWords)
{
    const QString chapterId = addChapter(m_bookId, 0);
    Record hero = RecordDefaults::character(m_bookId);
    hero["name"] = "林默";
    hero["chapterIds"] = Record::array({toUtf8(chapterId)});
    ASSERT_TRUE(m_db.put(QStringLiteral("characters"), hero).ok());
    // All notes get the same tag, so only their links, their words and their dates can decide the
    // rank.
    auto reference = [&](const char *title, const char *content, const char *updatedAt) {
        Record note = RecordDefaults::note(m_bookId);
        note["title"] = title;
        note["content"] = content;
        note["tags"] = Record::array({"ai-reference"});
        note["updatedAt"] = updatedAt;
        return note;
    };
    Record linked = reference("Linked", "", "2026-01-01T00:00:00.000Z");
    linked["linkedChapterIds"] = Record::array({toUtf8(chapterId)});
    // Tied to the chapter in two steps: the note links the character, and the character lists the
    // chapter. That ranks below a direct link.
    Record ofHero = reference("Hero", "", "2026-01-02T00:00:00.000Z");
    ofHero["linkedCharacterIds"] = Record::array({hero["id"]});
    // The dates run against the expected rank: the directly linked note is the oldest and the
    // unrelated one the newest. Ranking by date alone would give exactly the reverse order.
    const Record sword = reference("Sword lore", "the sword of dawn", "2026-01-03T00:00:00.000Z");
    const Record newest = reference("Misc", "", "2026-02-01T00:00:00.000Z");
    ASSERT_TRUE(m_db.putMany(QStringLiteral("notes"), {linked, ofHero, sword, newest}).ok());

    const QStringList tokens = QuickReferences::recentTokens(QStringLiteral("He drew the sword at 劍氣"));
    EXPECT_FALSE(tokens.contains(QStringLiteral("劍氣"))) << "two-ideograph runs do not count";
    // "sword" is among the recent words and in the third note, which puts it above the newer one
    // that shares no word; only that match sets the flag.
    const auto ranked = QuickReferences::rankQuickReferences(m_db, chapter(chapterId), tokens);
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(textField(ranked[0].note, "title"), QStringLiteral("Linked"));
    EXPECT_EQ(textField(ranked[1].note, "title"), QStringLiteral("Hero"));
    EXPECT_EQ(textField(ranked[2].note, "title"), QStringLiteral("Sword lore"));
    EXPECT_TRUE(ranked[2].matching);
    EXPECT_FALSE(ranked[3].matching);
}

// Only the end of a long chapter is decoded; its tokens are those of the whole plain text.
TEST(QuickReferenceTokens, TheEndOfTheHtmlGivesTheTokensOfTheWholeText)
{
    // One paragraph has 33 characters, so 400 of them make 13200, long enough for the chapter's
    // start to lie outside the part that is decoded.
    const QString filler = QStringLiteral("<p>ordinary filler words here</p>").repeated(400);
    // The cases are a chapter shorter than that part, one ending in nested blocks, a line break
    // and entities, one whose last paragraph is 8000 ideographs without a break, and one with no
    // tags at all. Wherever the cut falls, no piece of a tag or entity may turn up as a token.
    const QString cases[] = {
        QStringLiteral("<p>the sword of dawn</p>"),
        filler + QStringLiteral("<blockquote><p>dragon &amp; phoenix</p></blockquote><ul><li>lantern</li>"
                                "<li>moonlit<br>harbour</li></ul><p>天地玄黃宇宙洪荒 &lt;gate&gt;</p>"),
        filler + QStringLiteral("<p>") + QStringLiteral("長句無標").repeated(2000) + QStringLiteral("</p>"),
        QStringLiteral("plain text without markup, ").repeated(300) + QStringLiteral("closing lantern"),
    };
    for (const QString &html : cases) {
        EXPECT_EQ(QuickReferences::recentTokensOfHtml(toUtf8(html)),
                  QuickReferences::recentTokens(chapterPlainText(html)))
            << qPrintable(html.right(80));
    }
}

// A save notes its chapter; the index reads the stored text when it is next asked.
TEST_F(DeskRulesTest, TheTextIndexTakesASavedChapterInWhenRead)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>old words</p>"));
    ChapterTextIndex index;
    index.build(m_db, m_bookId);
    // Changed only in memory and never put into the database, so the new words can reach the index
    // through update() alone.
    Record saved = chapter(id);
    saved["content"] = "<p>Phoenix rising</p>";
    index.update(saved);
    ASSERT_EQ(index.entries().size(), 1u);
    // The search text is held in lower case, which is why "Phoenix" is looked for as "phoenix".
    EXPECT_TRUE(index.entries().front().searchText.contains(QStringLiteral("phoenix rising")));
    EXPECT_FALSE(index.entries().front().searchText.contains(QStringLiteral("old words")));
}

// A book's text comes in off the interface thread: titles answer until it is in, and a chapter
// saved while it is being read keeps its saved text.
TEST_F(DeskRulesTest, TheTextIndexIsBuiltOffTheThreadAndKeepsSavesMadeMeanwhile)
{
    const QString first = addChapter(m_bookId, 0, QStringLiteral("<p>old words</p>"));
    const QString second = addChapter(m_bookId, 1, QStringLiteral("<p>phoenix rising</p>"));
    ChapterTextIndex index;
    // Set up before the request, so the signal cannot be missed.
    QSignalSpy built(&index, &ChapterTextIndex::built);
    // Each entry is handed over with its title and the title's lower-case search text, all the
    // index has to search until the book is read.
    index.request(m_db, m_bookId,
                  {{first, QStringLiteral("Gate"), {}, QStringLiteral("gate")},
                   {second, QStringLiteral("Ash"), {}, QStringLiteral("ash")}});
    ASSERT_TRUE(index.isBuilding());
    const auto found = [&](const char *query) {
        return QuickSwitcherSearch::run(m_db, index, m_bookId, QString::fromUtf8(query)).chapters.size();
    };
    // "gate" is found in a title. "phoenix" stands only in the second chapter's stored text, which
    // is not in yet.
    EXPECT_EQ(found("gate"), 1u);
    EXPECT_EQ(found("phoenix"), 0u);
    Record saved = chapter(first);
    saved["content"] = "<p>dragon gate</p>";
    // The save arrives while the book is being read and can be found at once, without waiting for
    // the rest.
    index.update(saved);
    EXPECT_EQ(found("dragon"), 1u);

    ASSERT_TRUE(built.wait());
    EXPECT_FALSE(index.isBuilding());
    EXPECT_TRUE(index.isCurrent(m_bookId));
    // The text read in the background fills in the second chapter but must not replace the first:
    // its saved words stay, and the "old words" still in the database do not come back.
    EXPECT_EQ(found("phoenix"), 1u);
    EXPECT_EQ(found("dragon"), 1u);
    EXPECT_EQ(found("old words"), 0u);
}

TEST_F(DeskRulesTest, QuickSwitcherMatchesEachKindUpToEight)
{
    // Ten chapters match and eight are returned. The note has the word only in its tags, and the
    // query's spaces and capitals make no difference.
    for (int i = 0; i < 10; ++i)
        addChapter(m_bookId, i, QStringLiteral("<p>The Dragon gate</p>"));
    Record note = RecordDefaults::note(m_bookId);
    note["tags"] = Record::array({"dragon"});
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
    ChapterTextIndex index;
    index.build(m_db, m_bookId);
    const auto found = QuickSwitcherSearch::run(m_db, index, m_bookId, QStringLiteral("  DRAGON "));
    EXPECT_EQ(found.chapters.size(), 8u);
    EXPECT_EQ(found.notes.size(), 1u);
    // A blank query finds nothing, where a plain substring search would match everything.
    EXPECT_TRUE(QuickSwitcherSearch::run(m_db, index, m_bookId, QStringLiteral("  ")).isEmpty());
    // Chapters match their plain text, not their markup.
    EXPECT_TRUE(QuickSwitcherSearch::run(m_db, index, m_bookId, QStringLiteral("<p>")).chapters.empty());
}

// Rows carry their values: "— Mood" and "Clear" around the moods both mean none, and a value
// the table does not know shows the first row.
TEST(ChapterChoices, CombosMapRowsBackToValues)
{
    // Set before the combo is made, since its row texts are translations.
    I18n::instance().setLanguage(QStringLiteral("en"));
    ChoiceCombo mood(chapterMoods());
    mood.setNoValueRows(QStringLiteral("mood.label"), QStringLiteral("mood.clear"));
    // The two extra rows are the label at the top and the clearing row at the bottom.
    ASSERT_EQ(mood.count(), chapterMoods().size() + 2);
    mood.setValue(QStringLiteral("sad"));
    EXPECT_EQ(mood.currentText(), translate(QStringLiteral("mood.sad")));
    EXPECT_EQ(mood.value(), QStringLiteral("sad"));
    mood.setValue(QStringLiteral("gloomy"));
    EXPECT_EQ(mood.currentIndex(), 0);
    EXPECT_EQ(mood.value(), QString());
    EXPECT_EQ(mood.itemData(mood.count() - 1).toString(), QString());

    ChoiceCombo status(chapterStatuses());
    status.setValue(QStringLiteral("revising"));
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    // Only the texts change; the row is kept by its value. The value "revising" is shown under the
    // key "chapter.status.review", so the value cannot be worked out from the label.
    status.retranslate();
    EXPECT_EQ(status.value(), QStringLiteral("revising"));
    EXPECT_EQ(status.currentText(), translate(QStringLiteral("chapter.status.review")));
    // The language is shared by the whole process and is put back for the tests that follow.
    I18n::instance().setLanguage(QStringLiteral("en"));

    // An index past the last row gives an empty value and does not read beyond the table. A choice
    // without a colour answers with an invalid one, and an unknown value is shown as its own text.
    EXPECT_EQ(chapterStatuses().valueAt(2), QStringLiteral("done"));
    EXPECT_EQ(chapterStatuses().valueAt(3), QString());
    EXPECT_FALSE(chapterStatuses().colourOf(QStringLiteral("draft")).isValid());
    EXPECT_TRUE(chapterMoods().colourOf(QStringLiteral("tense")).isValid());
    EXPECT_EQ(chapterMoods().textOf(QStringLiteral("unknown")), QStringLiteral("unknown"));
}

} // namespace
} // namespace tessaly::test
