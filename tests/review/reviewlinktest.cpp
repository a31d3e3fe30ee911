#include "review/reviewlink.h"
#include "review/payloadcodec.h"
#include "testsupport.h"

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

QString linkOf(const QString &json)
{
    return QStringLiteral("https://example.com/#/review?payload=") + encodePayload(json);
}

TEST(ReviewLink, OnlyAnObjectWithTextContentIsAPayload)
{
    for (const char *json : {"", "not json", "[1,2]", "\"text\"", R"({"content":3})", R"({"reviewId":"r"})",
                             R"({"content":null})", R"({"content":"x"} trailing)"})
        EXPECT_FALSE(ReviewLink::decode(linkOf(QString::fromUtf8(json)))) << json;
    EXPECT_FALSE(ReviewLink::decode(QStringLiteral("https://example.com/#/review?payload=w")));

    const std::optional<ReviewPayload> loose =
        ReviewLink::decode(linkOf(QStringLiteral(R"({"content":"","bookTitle":7,"extra":true})")));
    ASSERT_TRUE(loose);
    EXPECT_TRUE(loose->content.isEmpty());
    EXPECT_TRUE(loose->bookTitle.isEmpty());
}

TEST(ReviewLink, MadeLinksDecodeToTheirPayload)
{
    QString longContent;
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
    EXPECT_EQ(decoded->toDocument(), payload.toDocument());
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
    EXPECT_EQ(Record::parse(good.out.toStdString()), payload.toDocument());

    const test::CliRun bad = test::runCli({QStringLiteral("review"), QStringLiteral("decode"),
                                           QStringLiteral("tessaly://app/#/review?payload=w")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_FALSE(bad.err.isEmpty());
}

} // namespace
} // namespace tessaly
