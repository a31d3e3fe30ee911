/*
 * Checks the path from a chapter's text to a reviewer's feedback. Content is split into
 * paragraphs, a draft holds one comment for each paragraph, and the feedback document keeps those
 * that say something. A session ties this together: it opens a link, stores edits through the
 * preferences and brings the draft back when the same review is opened again. The session tests
 * run on a temporary preference file and a fixed clock, so the export time can be compared as
 * literal text.
 */
#include "review/reviewdraft.h"
#include "review/reviewlink.h"
#include "review/reviewsession.h"
#include "store/clock.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ReviewParagraphs, SplitAtBlankLinesTrimmedEmptyDropped)
{
    struct Case
    {
        QString content;
        QStringList paragraphs;
    };
    // A single line break stays inside its paragraph, while a run of blank lines of any length
    // here makes one split. Pieces holding only spaces or tabs vanish, so the fourth case gives an
    // empty list and not a list of empty strings.
    const QList<Case> cases{
        {QStringLiteral("one\ntwo\nthree"), {QStringLiteral("one\ntwo\nthree")}},
        {QStringLiteral("one\r\n\r\ntwo"), {QStringLiteral("one"), QStringLiteral("two")}},
        {QStringLiteral("\n\n  one  \n\n\n\n\n two\n \n\nthree\n"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {QStringLiteral("   \n\n\t\n\n"), {}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reviewParagraphs(c.content), c.paragraphs) << c.content.toStdString();
}

TEST(ReviewDraft, RestoreKeepsOnlyCommentsOfExistingParagraphs)
{
    // With three paragraphs, index 4 and index -1 are out of range, and the 7 and the object
    // without an index name no paragraph. For index 1 the first entry wins, so its note is "b" and
    // not "later duplicate".
    const Record stored = Record::parse(R"({"reviewerName":"阿青","generalNotes":"節奏好",
        "comments":[{"paragraphIndex":0,"highlighted":true,"note":"a"},
                    {"paragraphIndex":4,"highlighted":true,"note":"gone"},
                    {"paragraphIndex":1,"highlighted":false,"note":"b"},
                    {"paragraphIndex":1,"highlighted":true,"note":"later duplicate"},
                    {"paragraphIndex":-1,"note":"x"}, 7, {"note":"no index"}]})");
    const ReviewDraft draft = ReviewDraft::restore(stored, 3);
    EXPECT_EQ(draft.reviewerName, QStringLiteral("阿青"));
    EXPECT_EQ(draft.generalNotes, QStringLiteral("節奏好"));
    // Paragraph 2 has no stored comment but still gets an empty one, so the list can be indexed by
    // paragraph number.
    const QList<ParagraphComment> expected{
        {0, true, QStringLiteral("a")}, {1, false, QStringLiteral("b")}, {2, false, {}}};
    EXPECT_EQ(draft.comments, expected);

    // Stored data may be no JSON at all, an array, or an object whose fields have the wrong types.
    // Each still gives a usable draft with one empty comment per paragraph.
    for (const Record &unreadable : {Record(Record::value_t::discarded), Record::parse("[1]"),
                                     Record::parse(R"({"comments":"x","reviewerName":3})")}) {
        const ReviewDraft none = ReviewDraft::restore(unreadable, 2);
        EXPECT_TRUE(none.reviewerName.isEmpty());
        EXPECT_EQ(none.comments, (QList<ParagraphComment>{{0, false, {}}, {1, false, {}}}));
    }
}

// The values are positional and must follow the field order of ReviewPayload. The content splits
// into three paragraphs, which the session tests rely on; the id is a parameter so that two
// reviews can differ in nothing else.
ReviewPayload samplePayload(const QString &reviewId = QStringLiteral("r-1"))
{
    return {reviewId,
            QStringLiteral("b-1"),
            QStringLiteral("c-1"),
            QStringLiteral("青雲志"),
            QStringLiteral("第一章 雪夜"),
            QStringLiteral("Chapter 1"),
            QString(),
            QStringLiteral("雪落無聲。\n\n少年推門而出。\n\n劍光一閃 😀")};
}

TEST(ReviewFeedback, HoldsOnlyParagraphsWithFeedbackInOrder)
{
    ReviewDraft draft;
    draft.reviewerName = QStringLiteral("Lin");
    draft.generalNotes = QStringLiteral("Good");
    // Paragraph 0 has only white space as its note and no highlight, so it counts as no feedback.
    // A highlight alone or a note alone is enough for the other two.
    draft.comments = {{0, false, QStringLiteral("  \n ")}, {1, true, {}}, {2, false, QStringLiteral("why?")}};
    const Record feedback =
        feedbackDocument(samplePayload(), draft, QStringLiteral("2026-03-05T10:00:00.000Z"));
    // Comparing the whole text also fixes the key order, the two-space indent and the unescaped
    // Chinese title. The comments keep their original paragraph numbers 1 and 2 after the first is
    // dropped.
    EXPECT_EQ(QString::fromUtf8(feedbackBytes(feedback)), QStringLiteral(R"({
  "reviewId": "r-1",
  "bookId": "b-1",
  "chapterId": "c-1",
  "reviewerName": "Lin",
  "generalNotes": "Good",
  "chapterTitle": "第一章 雪夜",
  "comments": [
    {
      "paragraphIndex": 1,
      "highlighted": true,
      "note": ""
    },
    {
      "paragraphIndex": 2,
      "highlighted": false,
      "note": "why?"
    }
  ],
  "exportedAt": "2026-03-05T10:00:00.000Z"
})"));

    draft.comments = {{0, false, QStringLiteral(" ")}, {1, false, {}}};
    // A null value also reports empty(), so the next check is needed to show that the list is
    // still written as an array.
    EXPECT_TRUE(feedbackDocument(samplePayload(), draft, {})["comments"].empty());
    EXPECT_TRUE(feedbackDocument(samplePayload(), draft, {})["comments"].is_array());
}

TEST(ReviewFeedback, FileNameFollowsTheChapterTitle)
{
    EXPECT_EQ(feedbackFileName(QString()), QStringLiteral("chapter-review-feedback.json"));
    EXPECT_EQ(feedbackFileName(QStringLiteral("第一章 雪夜")),
              QStringLiteral("第一章 雪夜-review-feedback.json"));
    // A title from a link never leads the save dialog into another folder.
    EXPECT_EQ(feedbackFileName(QStringLiteral("../../etc/x")),
              QStringLiteral("..-..-etc-x-review-feedback.json"));
}

// Members are built in the order they are declared: the store needs the directory's path and the
// preferences need the store, so this order must stay.
class ReviewSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Clock::setFixedNow(
            QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00.000Z"), Qt::ISODateWithMs));
    }
    // The fixed time is set through a static call and would otherwise outlast this test and reach
    // later ones in the same process.
    void TearDown() override { Clock::reset(); }

    QTemporaryDir m_dir;
    PreferenceStore m_store{m_dir.filePath(QStringLiteral("preferences.ini"))};
    Preferences m_preferences{m_store};
};

TEST_F(ReviewSessionTest, ReopeningRestoresTheDraftAndAnotherReviewStartsEmpty)
{
    // The first session is destroyed at the end of the inner block, so what the second one shows
    // can only have come through the preferences.
    const QString link = ReviewLink::make(samplePayload());
    {
        ReviewSession session(m_preferences);
        ASSERT_TRUE(session.open(link));
        ASSERT_EQ(session.paragraphs().size(), 3);
        session.setReviewerName(QStringLiteral("Lin"));
        session.setGeneralNotes(QStringLiteral("Moving"));
        session.setHighlighted(2, true);
        session.setNote(1, QStringLiteral("Lovely"));
        // The content has paragraphs 0 to 2. A note for paragraph 7 is ignored and adds no entry
        // to the restored list.
        session.setNote(7, QStringLiteral("no such paragraph"));
    }
    ReviewSession again(m_preferences);
    ASSERT_TRUE(again.open(link));
    EXPECT_EQ(again.draft().reviewerName, QStringLiteral("Lin"));
    EXPECT_EQ(again.draft().generalNotes, QStringLiteral("Moving"));
    const QList<ParagraphComment> expected{
        {0, false, {}}, {1, false, QStringLiteral("Lovely")}, {2, true, {}}};
    EXPECT_EQ(again.draft().comments, expected);

    // This payload differs from the first in its review id alone, which shows that the id decides
    // which draft is restored.
    ReviewSession other(m_preferences);
    ASSERT_TRUE(other.open(ReviewLink::make(samplePayload(QStringLiteral("r-2")))));
    EXPECT_TRUE(other.draft().reviewerName.isEmpty());
    EXPECT_FALSE(other.draft().comments.at(2).highlighted);
}

TEST_F(ReviewSessionTest, SavedNoticeLastsItsTimeThenReturns)
{
    ReviewSession session(m_preferences);
    ASSERT_TRUE(session.open(ReviewLink::make(samplePayload())));
    EXPECT_FALSE(session.recentlySaved());
    // The spy is attached after open(), so only changes caused by the edit below are counted. The
    // short duration has to be set before that edit, which starts the notice.
    QSignalSpy changes(&session, &ReviewSession::savedStateChanged);
    session.setSavedNoticeDuration(std::chrono::milliseconds(30));
    session.setNote(0, QStringLiteral("x"));
    EXPECT_TRUE(session.recentlySaved());
    ASSERT_TRUE(test::waitFor([&] { return !session.recentlySaved(); }));
    // One signal for the notice appearing and one for it going away.
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ReviewSessionTest, FeedbackOfTheOpenedLink)
{
    // Without a title the file name falls back to "chapter", and without edits the comments list
    // is empty. The export time is the one fixed in SetUp().
    ReviewPayload untitled = samplePayload();
    untitled.chapterTitle.clear();
    ReviewSession session(m_preferences);
    ASSERT_TRUE(session.open(ReviewLink::make(untitled)));
    EXPECT_EQ(session.feedbackName(), QStringLiteral("chapter-review-feedback.json"));
    const QJsonDocument feedback = QJsonDocument::fromJson(session.feedbackFile());
    EXPECT_EQ(feedback[QStringLiteral("exportedAt")].toString(), QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_TRUE(feedback[QStringLiteral("comments")].toArray().isEmpty());
}

} // namespace
} // namespace tessaly
