/*
 * Checks review links from both ends: finding the payload parameter in a link, decoding it to a
 * ReviewPayload, and making links from payloads or from chapters in the database. The decoding
 * steps build on each other, from the link's hash to the codec's text to a JSON object with text
 * content, and a failure at any of them gives no payload. The later tests take the same path
 * through chapter sharing, with its clipboard and toasts, and through the command line.
 */
#include "review/reviewlink.h"
#include "app/toastcenter.h"
#include "review/chapterreview.h"
#include "review/payloadcodec.h"
#include "review/reviewdraft.h"
#include "review/ui/chaptersharing.h"
#include "testsupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ReviewLink, PayloadParameterOfTheReviewHash)
{
    struct Case
    {
        QString link;
        std::optional<QString> payload;
    };
    // Only a parameter after "#/review?" counts, so one in the ordinary query before the hash is
    // passed over. In the second case the outer white space goes, "%2B" becomes "+", a bare "+"
    // stays as it is and the first of two payloads wins. A parameter without a value is present
    // but empty, which differs from having none.
    const QList<Case> cases{
        {QStringLiteral("tessaly://app/#/review?payload=IYIy"), QStringLiteral("IYIy")},
        {QStringLiteral("  https://example.com/app/#/review?x=1&payload=A%2BB+C&payload=no\n"),
         QStringLiteral("A+B+C")},
        {QStringLiteral("https://example.com/?payload=IYIy#/review?payload=abc"), QStringLiteral("abc")},
        {QStringLiteral("#/review?payload"), QString()},
        {QStringLiteral("https://example.com/?payload=IYIy#/home"), std::nullopt},
        {QStringLiteral("https://example.com/?payload=IYIy"), std::nullopt},
        {QStringLiteral("tessaly://app/#/review"), std::nullopt},
        {QStringLiteral("tessaly://app/#/review?other=1"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReviewLink::payloadParameter(c.link), c.payload) << c.link.toStdString();
}

// Takes any text, valid JSON or not, so that a link can carry contents ReviewLink::make() would
// not produce.
QString linkOf(const QString &json)
{
    return QStringLiteral("https://example.com/#/review?payload=") + encodePayload(json);
}

TEST(ReviewLink, OnlyAnObjectWithTextContentIsAPayload)
{
    // The codec can carry all of these texts; they are refused for what they hold. The last shows
    // that the whole text must be one JSON value, not just its beginning.
    for (const char *json : {"", "not json", "[1,2]", "\"text\"", R"({"content":3})", R"({"reviewId":"r"})",
                             R"({"content":null})", R"({"content":"x"} trailing)"})
        EXPECT_FALSE(ReviewLink::decode(linkOf(QString::fromUtf8(json)))) << json;
    // Here the codec itself refuses the payload, before there is any JSON to read.
    EXPECT_FALSE(ReviewLink::decode(QStringLiteral("https://example.com/#/review?payload=w")));

    // Content has to be a string but may be empty. An optional field of the wrong type reads as
    // empty, and an unknown key does no harm.
    const std::optional<ReviewPayload> loose =
        ReviewLink::decode(linkOf(QStringLiteral(R"({"content":"","bookTitle":7,"extra":true})")));
    ASSERT_TRUE(loose);
    EXPECT_TRUE(loose->content.isEmpty());
    EXPECT_TRUE(loose->bookTitle.isEmpty());
}

TEST(ReviewLink, MadeLinksDecodeToTheirPayload)
{
    QString longContent;
    // Quotes, backslashes and line breaks need JSON escapes, and the joined emoji span several
    // code units. Thousands of similar paragraphs also give the codec long repeats to work with.
    for (int i = 0; i < 3000; ++i)
        longContent +=
            QStringLiteral("第%1段，少年拔劍 ⚔️ 👨‍👩‍👧 \"quoted\" \\ back\n\n").arg(i);
    const ReviewPayload payload{QStringLiteral("4b7c0d3e-1111-4222-8333-944445555666"),
                                QStringLiteral("b"),
                                QStringLiteral("c"),
                                QStringLiteral("青雲志"),
                                QStringLiteral("第一章 雪夜"),
                                QStringLiteral("第 1 章"),
                                QStringLiteral("摘要 & more"),
                                longContent};
    const QString link = ReviewLink::make(payload);
    EXPECT_TRUE(link.startsWith(QStringLiteral("tessaly://app/#/review?payload=")));
    EXPECT_TRUE(ReviewLink::isReviewLink(link));
    const std::optional<ReviewPayload> decoded = ReviewLink::decode(link);
    ASSERT_TRUE(decoded);
    // Comparing the documents covers the other fields along with the content.
    EXPECT_EQ(decoded->toDocument(), payload.toDocument());
}

QByteArray fixture(const QString &name)
{
    QFile file(test::fixturePath(QStringLiteral("review/") + name));
    // A file that cannot be opened gives empty bytes, so the caller's assertion on the decoded
    // payload fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A round trip cannot reveal a mistake that encoder and decoder share; a fixed link from elsewhere
// can.
TEST(ReviewLink, DecodesALinkOfAnotherProducer)
{
    // Made by an independent encoder of the format, with "+" escaped in the query.
    const std::optional<ReviewPayload> payload =
        ReviewLink::decode(QString::fromUtf8(fixture("review-link.txt")));
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->toDocument(), Record::parse(fixture("review-payload.json").toStdString()));
    // The single line break in the second paragraph does not split it.
    EXPECT_EQ(reviewParagraphs(payload->content),
              (QStringList{QStringLiteral("雪落無聲。"),
                           QStringLiteral("少年推門而出，手中長劍映著月色 🌙。\n他回頭望了一眼。"),
                           QStringLiteral("「走吧。」師父說。😀 The end.")}));
}

class ChapterReviewTest : public test::WorkspaceTest
{
};

TEST_F(ChapterReviewTest, AChapterBecomesParagraphsUnderANewReview)
{
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(R"({"id":"b1","title":"青雲志"})")));
    // Chapter c0 comes first by sortOrder, which makes c1 the second chapter and its label
    // "Chapter 2".
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"),
                         Record::parse(R"({"id":"c0","bookId":"b1","title":"序","sortOrder":0})")));
    ASSERT_TRUE(
        m_db.put(QStringLiteral("chapters"),
                 Record::parse(R"({"id":"c1","bookId":"b1","title":"雪夜","sortOrder":1,"summary":"初雪",
            "content":"<p>  雪落&amp;無聲 </p><p></p><p>少年<br>推門</p><h2>二</h2>"})")));
    const std::optional<ReviewPayload> first = chapterReviewPayload(m_db, QStringLiteral("c1"));
    ASSERT_TRUE(first);
    // The entity is decoded and outer spaces are trimmed. The empty paragraph leaves no gap, <br>
    // becomes a single line break, and the heading is a paragraph of its own.
    EXPECT_EQ(first->content, QStringLiteral("雪落&無聲\n\n少年\n推門\n\n二"));
    EXPECT_EQ(first->bookTitle, QStringLiteral("青雲志"));
    EXPECT_EQ(first->chapterTitle, QStringLiteral("雪夜"));
    EXPECT_EQ(first->chapterLabel, QStringLiteral("Chapter 2"));
    EXPECT_EQ(first->summary, QStringLiteral("初雪"));
    // A UUID in text form without braces has 36 characters.
    EXPECT_EQ(first->reviewId.size(), 36);
    // Each call makes a new id, so sharing a chapter twice starts two separate reviews.
    EXPECT_NE(chapterReviewPayload(m_db, QStringLiteral("c1"))->reviewId, first->reviewId);
    EXPECT_FALSE(chapterReviewPayload(m_db, QStringLiteral("gone")));
}

TEST_F(ChapterReviewTest, SharingCopiesALinkOfTheChapterOrWarns)
{
    // No book is stored for this chapter; sharing must work without one.
    ASSERT_TRUE(
        m_db.put(QStringLiteral("chapters"),
                 Record::parse(R"({"id":"c1","bookId":"b1","sortOrder":0,"content":"<p>雪落無聲</p>"})")));
    ToastCenter toasts;
    QStringList shown;
    QObject::connect(&toasts, &ToastCenter::toastRequested,
                     [&shown](const QString &text, ToastKind, int) { shown.append(text); });

    const QString link = shareChapterForReview(m_db, QStringLiteral("c1"), toasts);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    const std::optional<ReviewPayload> payload = ReviewLink::decode(link);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->chapterId, QStringLiteral("c1"));
    EXPECT_EQ(payload->content, QStringLiteral("雪落無聲"));
    EXPECT_EQ(shown.size(), 1);

    // A chapter that does not exist gives an empty link and a second toast, and the clipboard
    // keeps the earlier link.
    EXPECT_TRUE(shareChapterForReview(m_db, QStringLiteral("gone"), toasts).isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    EXPECT_EQ(shown.size(), 2);
}

TEST(ReviewLinkCli, DecodePrintsThePayloadOrFails)
{
    ReviewPayload payload;
    payload.reviewId = QStringLiteral("r-1");
    payload.chapterTitle = QStringLiteral("雪夜");
    payload.content = QStringLiteral("一\n\n二");
    const test::CliRun good =
        test::runCli({QStringLiteral("review"), QStringLiteral("decode"), ReviewLink::make(payload)});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    // Standard output must parse as the payload document, so nothing else may be printed there.
    EXPECT_EQ(Record::parse(good.out.toStdString()), payload.toDocument());

    // The codec refuses this payload. The message goes to the error stream and standard output
    // stays empty, so a script reading it gets no partial result.
    const test::CliRun bad = test::runCli({QStringLiteral("review"), QStringLiteral("decode"),
                                           QStringLiteral("tessaly://app/#/review?payload=w")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_FALSE(bad.err.isEmpty());
}

} // namespace
} // namespace tessaly
