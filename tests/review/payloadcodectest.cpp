#include "review/payloadcodec.h"

#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-$");

struct HandFixture
{
    const char *name;
    QString link;
    std::optional<QString> text;
};

// Bit streams written out by hand, six to a character, highest bit first; numbers lowest bit first.
class HandFixtures : public ::testing::TestWithParam<HandFixture>
{
};

TEST_P(HandFixtures, DecodeAsTheFormatSays)
{
    EXPECT_EQ(decodePayload(GetParam().link), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Payload, HandFixtures,
    ::testing::Values(
        // 00 | 10000110 ("a") | 000 | 01000110 ("b") | 010 (end)
        HandFixture{"twoBytes", QStringLiteral("IYIy"), QStringLiteral("ab")},
        // 00 | 10000110 | 001 (entry 4: one past the end, "a" + "a") | 110 (entry 3) | 010
        HandFixture{"codeOnePastTheEnd", QStringLiteral("IY5A"), QStringLiteral("aaaa")},
        // 10 | 1011010001110010 (U+4E2D) | 010
        HandFixture{"sixteenBitUnit", QStringLiteral("rRyQ"), QStringLiteral("中")},
        // 01 (end) at once
        HandFixture{"endAtOnce", QStringLiteral("Q"), QString()},
        // 11: no first code
        HandFixture{"firstCodeThree", QStringLiteral("w"), std::nullopt},
        // 00 | 10000110 | 111: names an entry two past the end
        HandFixture{"codePastTheNextEntry", QStringLiteral("Ibg"), std::nullopt},
        // the reader runs out before the end code
        HandFixture{"truncated", QStringLiteral("IY"), QString()},
        HandFixture{"empty", QString(), std::nullopt},
        HandFixture{"outsideTheAlphabet", QStringLiteral("IY=y"), std::nullopt},
        HandFixture{"unicodeOutsideTheAlphabet", QStringLiteral("IY中y"), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PayloadCodec, EncodesWhatTheHandFixturesDecode)
{
    // The encoder pads with one more character when the end code fills the last one.
    EXPECT_EQ(encodePayload(u"ab"), QStringLiteral("IYIyA"));
    EXPECT_EQ(encodePayload(u"aaaa"), QStringLiteral("IY5A"));
    EXPECT_EQ(encodePayload(u"中"), QStringLiteral("rRyQ"));
    EXPECT_EQ(encodePayload(u""), QStringLiteral("Q"));
}

QString longText()
{
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("第%1段：雲深不知處，劍氣縱橫三萬里。The hero said \"ok\" 😀\r\n\n").arg(i);
    return text;
}

TEST(PayloadCodec, RoundTrips)
{
    QString everyUnit;
    for (int unit = 0; unit < 0x10000; unit += 7)
        everyUnit += QChar(char16_t(unit)); // lone surrogates included: the coder works on code units
    const QList<QString> texts{QStringLiteral("x"),
                               QStringLiteral("{\"content\":\"Hello\"}"),
                               QStringLiteral("青雲志：第一章\n\n少年立於崖邊。"),
                               QStringLiteral("😀👨‍👩‍👧 emoji 🀄"),
                               QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
                               QString(QChar(0)) + QStringLiteral("nul and \u00ff and \u0100"),
                               everyUnit,
                               longText()};
    for (const QString &text : texts) {
        const QString encoded = encodePayload(text);
        for (const QChar c : encoded)
            ASSERT_TRUE(kAlphabet.contains(c));
        EXPECT_EQ(decodePayload(encoded), text) << text.left(40).toStdString();
    }
}

TEST(PayloadCodec, SpacesReadAsPlus)
{
    // A query string turns "+" into a space; the decoder turns it back.
    QString text;
    QString encoded;
    for (int i = 0; !encoded.contains(QLatin1Char('+')); ++i) {
        text += QString::number(i * 7919) + QChar(char16_t(0x4e00 + i));
        encoded = encodePayload(text);
    }
    EXPECT_EQ(decodePayload(QString(encoded).replace(QLatin1Char('+'), QLatin1Char(' '))), text);
}

TEST(PayloadCodec, RandomTruncatedAndHugeInputEndBounded)
{
    QRandomGenerator random(20261215);
    const auto randomText = [&](qsizetype length) {
        QString text;
        text.reserve(length);
        for (qsizetype i = 0; i < length; ++i)
            text += kAlphabet.at(random.bounded(int(kAlphabet.size())));
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::optional<QString> decoded = decodePayload(randomText(random.bounded(1, 400)));
        if (decoded) {
            EXPECT_LE(decoded->size(), 400 * kMaxExpansion);
        }
    }
    const QString link = encodePayload(longText());
    for (int round = 0; round < 200; ++round) {
        const qsizetype cut = random.bounded(int(link.size()));
        const std::optional<QString> decoded = decodePayload(QStringView(link).left(cut));
        ASSERT_TRUE(!decoded || decoded->isEmpty() || longText().startsWith(*decoded));
    }
    const std::optional<QString> huge = decodePayload(randomText(3'000'000));
    EXPECT_TRUE(!huge || huge->size() <= kMaxDecodedUnits);
}

TEST(PayloadCodec, OutputBeyondItsLimitDecodesToNothing)
{
    // Repetition makes output grow with the square of the input; the limit stops it, not memory.
    const QString repeated(5000, QLatin1Char('a'));
    const QString encoded = encodePayload(repeated);
    EXPECT_LT(encoded.size() * 10, repeated.size());
    EXPECT_EQ(decodePayload(encoded, repeated.size()), repeated);
    EXPECT_EQ(decodePayload(encoded, repeated.size() - 1), std::nullopt);
}

} // namespace
} // namespace tessaly
