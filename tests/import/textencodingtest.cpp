/*
 * Exercises decodeText, which turns raw bytes into text, the name of the encoding it settled on
 * and the numbers of the lines it had to repair. The parameterized cases make a round trip:
 * QStringEncoder produces the bytes from known text, and decodeText, given nothing but those
 * bytes, must return that text and the expected name. Separate tests cover byte order marks and
 * damaged UTF-8.
 */
#include "import/textencoding.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct EncodedCase
{
    const char *encoding;
    QString text;
    // The name decodeText has to report, held apart from the name the encoder is created with.
    QString detected;
};

class TextEncoding : public ::testing::TestWithParam<EncodedCase>
{
};

// Chinese novels saved on Windows come in the system's legacy encoding; short texts too, where
// the statistical guess has too little to go on.
TEST_P(TextEncoding, ReadsChineseLegacyEncodings)
{
    QStringEncoder encoder(GetParam().encoding);
    // Whether Qt can encode GBK or Big5 by name depends on how it was built, so the test stops
    // here instead of comparing unusable bytes.
    ASSERT_TRUE(encoder.isValid());
    const QByteArray bytes = encoder.encode(GetParam().text);
    ASSERT_FALSE(encoder.hasError());
    const DecodedText decoded = decodeText(bytes);
    EXPECT_EQ(decoded.text, GetParam().text);
    EXPECT_EQ(decoded.encoding, GetParam().detected);
    EXPECT_TRUE(decoded.repairedLines.isEmpty());
}

// 林平之 appears under both Big5 and GBK: the characters are the same but the bytes differ, so the
// bytes must decide. 𠮷 lies outside the Basic Multilingual Plane, which GBK cannot express, hence
// the GB18030 case.
INSTANTIATE_TEST_SUITE_P(
    Files, TextEncoding,
    ::testing::Values(
        EncodedCase{"GBK",
                    QStringLiteral("第一章 初入青云门\n师父说：“走吧。”他回头看了一眼，这是一个简单的开始。"),
                    QStringLiteral("GBK")},
        EncodedCase{"GB18030", QStringLiteral("第二章 吉祥\n𠮷字在这里，师父说：“走吧。”"),
                    QStringLiteral("GB18030")},
        EncodedCase{
            "Big5",
            QStringLiteral("第一章 初入青雲門\n師父說：「走吧。」他回頭看了一眼，這是一個簡單的開始。"),
            QStringLiteral("Big5")},
        EncodedCase{"GBK", QStringLiteral("这是一个测试"), QStringLiteral("GBK")},
        EncodedCase{"Big5", QStringLiteral("師父說"), QStringLiteral("Big5")},
        EncodedCase{"Big5", QStringLiteral("林平之"), QStringLiteral("Big5")},
        EncodedCase{"GBK", QStringLiteral("林平之"), QStringLiteral("GBK")},
        EncodedCase{"UTF-8", QStringLiteral("第一章 林平之"), QStringLiteral("UTF-8")}));

TEST(TextEncodingMarks, ByteOrderMarksDecide)
{
    const QString text = QStringLiteral("師父說 ok");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const DecodedText little = decodeText(utf16.encode(text));
    EXPECT_EQ(little.text, text);
    EXPECT_EQ(little.encoding, QStringLiteral("UTF-16LE"));
    const DecodedText marked = decodeText("\xEF\xBB\xBF" + text.toUtf8());
    EXPECT_EQ(marked.text, text);
    EXPECT_EQ(marked.encoding, QStringLiteral("UTF-8"));
}

// Damaged UTF-8 stays UTF-8, with the faulty places named rather than read as another encoding.
TEST(TextEncodingRepair, NamesTheRepairedLines)
{
    // 0xFF and 0xC0 cannot occur in valid UTF-8. Each becomes one U+FFFD, and lines count from 1,
    // which gives 2 and 4.
    const DecodedText decoded = decodeText("第一行正常\n第二\xFF行\n第三行\n\xC0第四行 and more text\n");
    EXPECT_EQ(decoded.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(decoded.text, QStringLiteral("第一行正常\n第二\uFFFD行\n第三行\n\uFFFD第四行 and more text\n"));
    EXPECT_EQ(decoded.repairedLines, (QList<qsizetype>{2, 4}));
    EXPECT_EQ(decodeText("caf\xE9 au lait").repairedLines, (QList<qsizetype>{1}));
    // A U+FFFD that was already in the input is valid UTF-8, so finding one in the result does not
    // prove a repair.
    EXPECT_TRUE(decodeText(QStringLiteral("\uFFFD stays as written").toUtf8()).repairedLines.isEmpty());
}

} // namespace
} // namespace tessaly
