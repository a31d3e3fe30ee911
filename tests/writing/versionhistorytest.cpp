/*
 * Tests how earlier texts of a chapter are kept, listed, restored, pruned and compared. A version
 * is written from the stored text just before a save, a script conversion, a restore or a
 * replacement overwrites it, so it holds the old text and not the new one. Most tests act through
 * a desk session, an automatic saver or the chapter saver and then read the versions back from the
 * database. The fixture's clock is set by hand, because version times decide the order and when
 * the next one is due. The comparison tests at the end need no database.
 */
#include "deskviewfixture.h"

#include "store/database.h"
#include "writing/autosaver.h"
#include "writing/bookreplace.h"
#include "writing/chapterversions.h"
#include "writing/desksession.h"
#include "writing/textcomparison.h"

#include <QTest>

namespace tessaly::test {
namespace {

class VersionHistoryTest : public DeskViewTest
{
protected:
    DeskSession &openSession()
    {
        // The session fetches the editor's text through this callback, so a test has to set
        // m_typed before it notes an edit and flushes.
        m_deskSession =
            std::make_unique<DeskSession>(*m_workspace, [this] { return ChapterContent(m_typed); });
        m_deskSession->start();
        m_deskSession->setShown(true);
        return *m_deskSession;
    }
    void TearDown() override
    {
        // The session is built over the workspace, so it goes before the base class takes that
        // down.
        m_deskSession.reset();
        DeskViewTest::TearDown();
    }
    // The texts of a chapter's versions, newest first.
    QStringList versionTexts(const QString &chapterId) const
    {
        QStringList texts;
        // The list carries no text, so each version is looked up again by its id.
        for (const ChapterVersions::Listed &listed : ChapterVersions::ofChapter(m_db, chapterId))
            texts.append(textField(*ChapterVersions::find(m_db, listed.id), "content"));
        return texts;
    }

    QString m_typed;
    std::unique_ptr<DeskSession> m_deskSession;
};

TEST_F(VersionHistoryTest, AVersionHoldsTheChapterAsItWasWithLightColumnsForLists)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>林風抬頭</p>"));
    ASSERT_TRUE(ChapterSaver::save(m_db, id, {.title = QStringLiteral("第一章")}).ok()); // counts its words
    const auto outcome =
        ChapterSaver::save(m_db, id, {.content = QStringLiteral("<p>新的</p>"), .keepVersion = true});
    ASSERT_TRUE(outcome.ok());
    ASSERT_FALSE(outcome.versionId.isEmpty());
    const Record version = *ChapterVersions::find(m_db, outcome.versionId);
    EXPECT_EQ(textField(version, "chapterId"), id);
    EXPECT_EQ(textField(version, "bookId"), m_bookId);
    EXPECT_EQ(textField(version, "content"), QStringLiteral("<p>林風抬頭</p>"));
    EXPECT_EQ(textField(version, "createdAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_EQ(textField(version, "title"), QStringLiteral("第一章"));
    // The four characters of 林風抬頭 give the count of 4; it belongs to the version's text, not to
    // the new one.
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT bookId, wordCount FROM chapterVersions")),
              (QList<QVariantList>{{m_bookId, qint64(4)}}));
}

TEST_F(VersionHistoryTest, ScriptConversionLeavesAVersionWithTheOldText)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>简体字</p>"));
    DeskSession &session = openSession();
    session.convertScript(true);
    EXPECT_EQ(textField(chapter(id), "content"), QStringLiteral("<p>簡體字</p>"));
    EXPECT_EQ(versionTexts(id), QStringList{QStringLiteral("<p>简体字</p>")});
}

TEST_F(VersionHistoryTest, RestoringAVersionKeepsTheCurrentTextAndCanBeUndone)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>第一稿</p>"));
    // Afterwards the chapter holds 第二稿 and the version named by first holds 第一稿.
    const QString first =
        ChapterSaver::save(m_db, id, {.content = QStringLiteral("<p>第二稿</p>"), .keepVersion = true})
            .versionId;
    DeskSession &session = openSession();
    // A later time, so the version kept by the restore sorts ahead of the first one.
    setNow(QStringLiteral("2026-03-05T10:05:00.000Z"));
    // The returned id is that of the version just made from the replaced text; restoring that id
    // is how a restore is undone.
    const QString undo = session.restoreVersion(first);
    ASSERT_FALSE(undo.isEmpty());
    EXPECT_EQ(textField(chapter(id), "content"), QStringLiteral("<p>第一稿</p>"));
    EXPECT_EQ(integerField(chapter(id), "wordCount"), 3);
    EXPECT_EQ(versionTexts(id),
              (QStringList{QStringLiteral("<p>第二稿</p>"), QStringLiteral("<p>第一稿</p>")}));

    setNow(QStringLiteral("2026-03-05T10:06:00.000Z"));
    // Undoing is an ordinary restore: it keeps 第一稿 once more before bringing 第二稿 back, which makes
    // three versions.
    ASSERT_FALSE(session.restoreVersion(undo).isEmpty());
    EXPECT_EQ(textField(chapter(id), "content"), QStringLiteral("<p>第二稿</p>"));
    EXPECT_EQ(versionTexts(id).size(), 3) << "undoing keeps the restored text too";
}

TEST_F(VersionHistoryTest, TheAutomaticSaveKeepsAVersionAtItsFirstSaveThenEveryTenMinutes)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>開頭</p>"));
    AutoSaver saver(m_db, [this] { return ChapterChanges{.content = m_typed}; });
    // The clock is set before the flush, as the time of the save decides whether a version is
    // kept. A failed ASSERT in here leaves only the lambda, and the test goes on.
    auto typeAndSave = [&](const QString &text, const QString &at) {
        setNow(at);
        m_typed = text;
        saver.noteChange(id);
        ASSERT_TRUE(saver.flush().ok());
    };
    typeAndSave(QStringLiteral("<p>一</p>"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    typeAndSave(QStringLiteral("<p>二</p>"), QStringLiteral("2026-03-05T10:09:59.000Z"));
    // The first save kept 開頭. The second comes 9 minutes 59 seconds later, just short of the
    // interval, so 一 is overwritten without a version.
    EXPECT_EQ(versionTexts(id), QStringList{QStringLiteral("<p>開頭</p>")});
    typeAndSave(QStringLiteral("<p>三</p>"), QStringLiteral("2026-03-05T10:10:00.000Z"));
    // Exactly ten minutes after the last kept version is enough, and what is kept is the text
    // being replaced, 二.
    EXPECT_EQ(versionTexts(id), (QStringList{QStringLiteral("<p>二</p>"), QStringLiteral("<p>開頭</p>")}));

    // A new run starts afresh.
    AutoSaver nextRun(m_db, [this] { return ChapterChanges{.content = m_typed}; });
    setNow(QStringLiteral("2026-03-05T10:11:00.000Z"));
    m_typed = QStringLiteral("<p>四</p>");
    nextRun.noteChange(id);
    ASSERT_TRUE(nextRun.flush().ok());
    // Only a minute has passed since the last version, yet 三 is kept: the interval is counted by
    // each saver and not read from the stored versions.
    EXPECT_EQ(versionTexts(id).front(), QStringLiteral("<p>三</p>"));
}

TEST_F(VersionHistoryTest, TheHistoryPanelShowsTheVersionTheFirstSaveKept)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>開頭</p>"));
    DeskSession &session = openSession();
    ASSERT_TRUE(session.panels().versions.empty());
    m_typed = QStringLiteral("<p>開頭以後</p>");
    session.noteEdit();
    ASSERT_TRUE(session.flush().ok());
    // The session has to refresh its panels after the save by itself; nothing here asks it to.
    EXPECT_EQ(session.panels().versions.size(), 1u);
}

TEST_F(VersionHistoryTest, ReplaceAllAcrossThreeChaptersKeepsAVersionOfEachAndUndoes)
{
    const QString one =
        addChapter(m_bookId, 0, QStringLiteral("<p>林風<strong>拔劍</strong>，林風笑了。</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>林風走了</p>"));
    const QString none = addChapter(m_bookId, 2, QStringLiteral("<p>無人</p>"));
    const QString three = addChapter(m_bookId, 3, QStringLiteral("<p>是林風嗎</p>"));
    DeskSession &session = openSession();
    const BookReplace::Result replaced = session.replaceText(
        {one, two, none, three}, TextMatcher(QStringLiteral("林風"), {}), QStringLiteral("林峰"));
    ASSERT_TRUE(replaced.result.ok());
    // Two matches in the first chapter and one each in the second and fourth. The chapter without
    // a match gets no version, so three are kept.
    EXPECT_EQ(replaced.replaced, 4);
    EXPECT_EQ(replaced.keptVersions.size(), 3);
    // The markup between the two matches has to come through untouched.
    EXPECT_EQ(textField(chapter(one), "content"),
              QStringLiteral("<p>林峰<strong>拔劍</strong>，林峰笑了。</p>"));
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>林峰走了</p>"));
    EXPECT_EQ(textField(chapter(three), "content"), QStringLiteral("<p>是林峰嗎</p>"));
    EXPECT_EQ(versionTexts(two), QStringList{QStringLiteral("<p>林風走了</p>")});
    EXPECT_TRUE(versionTexts(none).isEmpty());

    // The kept versions are all that undo needs; they lead back to each chapter's old text.
    ASSERT_TRUE(BookReplace::undo(m_db, replaced.keptVersions).ok());
    EXPECT_EQ(textField(chapter(one), "content"),
              QStringLiteral("<p>林風<strong>拔劍</strong>，林風笑了。</p>"));
    EXPECT_EQ(textField(chapter(three), "content"), QStringLiteral("<p>是林風嗎</p>"));
}

TEST_F(VersionHistoryTest, ReplacingOneMatchLeavesTheOthers)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>cat and cat and cat</p>"));
    // The last argument picks a single match, counted from zero: 1 is the middle "cat".
    const BookReplace::Result replaced =
        BookReplace::replace(m_db, {id}, TextMatcher(QStringLiteral("cat"), {}), QStringLiteral("dog"), 1);
    EXPECT_EQ(replaced.replaced, 1);
    EXPECT_EQ(textField(chapter(id), "content"), QStringLiteral("<p>cat and dog and cat</p>"));
}

TEST_F(VersionHistoryTest, VersionsOfABookArePrunedWhenOneIsWritten)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>一二三四五</p>"));
    // Saves the same text without keeping a version, so that the word count the limit is based on
    // is stored first.
    ASSERT_TRUE(ChapterSaver::save(m_db, id, {.content = QStringLiteral("<p>一二三四五</p>")}).ok());
    // The book holds 5 words; its versions may hold 10.
    for (const char *at :
         {"2026-03-05T10:00:00.000Z", "2026-03-05T10:20:00.000Z", "2026-03-05T10:40:00.000Z"}) {
        setNow(QString::fromLatin1(at));
        ASSERT_TRUE(ChapterSaver::save(m_db, id,
                                       {.content = QStringLiteral("<p>一二三四五</p>"), .keepVersion = true})
                        .ok());
    }
    const std::vector<ChapterVersions::Listed> kept = ChapterVersions::ofChapter(m_db, id);
    // Each version holds 5 words, so the third would bring the total to 15; the oldest goes and
    // two remain. All three are less than a day old, so it is the word limit and not their age
    // that removes one.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.front().createdAt.toString(Qt::ISODate), QStringLiteral("2026-03-05T10:40:00Z"));
}

TEST(TextComparisonTest, AChineseEditShowsExactlyTheCharactersChanged)
{
    const std::vector<TextPiece> pieces =
        compareTexts(QStringLiteral("林風拔劍而起"), QStringLiteral("林峰拔刀而起"));
    // Where a character was exchanged, the removed piece comes before the added one.
    EXPECT_EQ(pieces, (std::vector<TextPiece>{{TextPiece::Kind::Same, QStringLiteral("林")},
                                              {TextPiece::Kind::Removed, QStringLiteral("風")},
                                              {TextPiece::Kind::Added, QStringLiteral("峰")},
                                              {TextPiece::Kind::Same, QStringLiteral("拔")},
                                              {TextPiece::Kind::Removed, QStringLiteral("劍")},
                                              {TextPiece::Kind::Added, QStringLiteral("刀")},
                                              {TextPiece::Kind::Same, QStringLiteral("而起")}}));
    // The emoji takes two UTF-16 units; comparing unit by unit must not cut it in half.
    EXPECT_EQ(compareTexts(QStringLiteral("😀a"), QStringLiteral("😀b")).front().text, QStringLiteral("😀"));
}

// Both texts come back from the pieces: the same and removed ones give the version, the same and
// added ones the current text, whether characters or (for a long rewrite) lines were compared.
TEST(TextComparisonTest, ThePiecesGiveBackBothTexts)
{
    const QString shortBefore = QStringLiteral("林風拔劍\n而起😀");
    const QString shortAfter = QStringLiteral("林峰\n拔刀而起😀！");
    QString longBefore;
    QString longAfter;
    for (int line = 0; line < 4000; ++line) {
        longBefore += QStringLiteral("第%1行的舊文字\n").arg(line);
        longAfter += QStringLiteral("第%1行%2\n")
                         .arg(line)
                         .arg(line % 3 ? QStringLiteral("的舊文字") : QStringLiteral("改過了"));
    }
    for (const auto &[before, after] :
         {std::pair(shortBefore, shortAfter), std::pair(longBefore, longAfter)}) {
        QString version;
        QString current;
        for (const TextPiece &piece : compareTexts(before, after)) {
            // Skipping the added pieces rebuilds the old text, and skipping the removed ones the
            // new text. Any piece lost, doubled or out of order shows up as a difference.
            if (piece.kind != TextPiece::Kind::Added)
                version += piece.text;
            if (piece.kind != TextPiece::Kind::Removed)
                current += piece.text;
        }
        EXPECT_EQ(version, before);
        EXPECT_EQ(current, after);
    }
}

} // namespace
} // namespace tessaly::test
