/*
 * Checks conversion between simplified and traditional Chinese, from single words and phrases to
 * markup, damaged input and missing dictionaries. The two helpers convert, report an error as a
 * test failure and hand back the text alone, so that tests can compare plain strings. The last two
 * tests call ScriptConverter directly, as they need raw bytes or dictionary paths of their own.
 */
#include "app/scriptconverter.h"

#include <gtest/gtest.h>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

using Direction = ScriptConverter::Direction;

QString traditional(const QString &text)
{
    // A failure is recorded with its error, and the test goes on with the text that came back.
    const ConversionResult result = toTraditional(text);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.text;
}

QString simplified(const QString &text)
{
    const ConversionResult result = toSimplified(text);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.text;
}

TEST(ScriptConverterTest, ConvertsWithTaiwanFormsAndPhrases)
{
    // 发 has two traditional forms, 髮 for hair and 發 for sending out, so the word 头发 has to decide;
    // 裡 is the form used in Taiwan.
    EXPECT_EQ(traditional(QStringLiteral("头发里的汉字")), QStringLiteral("頭髮裡的漢字"));
    EXPECT_EQ(simplified(QStringLiteral("頭髮裡的漢字")), QStringLiteral("头发里的汉字"));
    EXPECT_EQ(traditional(QString()), QString());
    EXPECT_EQ(simplified(QString()), QString());
}

TEST(ScriptConverterTest, APhraseThatMapsToItselfKeepsItsCharacters)
{
    // 据 alone becomes 據, but the phrase 拮据 is listed as itself.
    EXPECT_EQ(traditional(QStringLiteral("据")), QStringLiteral("據"));
    // 头 beside the phrase still becomes 頭, so only the phrase itself is kept.
    EXPECT_EQ(traditional(QStringLiteral("手头拮据")), QStringLiteral("手頭拮据"));
}

TEST(ScriptConverterTest, MarkupSurvivesBothWays)
{
    const QString html = QStringLiteral(
        "<h1 style=\"text-align: center\">第一章 后来</h1><p>他说：“<strong>这里</strong>”<br>"
        "<a href=\"https://example.com/a?b=1&amp;c=2\" target=\"_blank\">链接</a></p><hr><p></p>");
    const QString converted = traditional(html);
    // The tags, attributes, entity and curly quotes must come out unchanged, with only the Chinese
    // between them converted.
    EXPECT_EQ(converted,
              QStringLiteral(
                  "<h1 style=\"text-align: center\">第一章 後來</h1><p>他說：“<strong>這裡</strong>”<br>"
                  "<a href=\"https://example.com/a?b=1&amp;c=2\" target=\"_blank\">鏈接</a></p><hr><p></p>"));
    EXPECT_EQ(simplified(converted), html);
}

TEST(ScriptConverterTest, BrokenTextNeverFailsOrLosesWhatFollows)
{
    ScriptConverter &converter = ScriptConverter::instance();
    // A lone lead byte and a cut-off sequence become replacement characters.
    const ConversionResult bytes =
        converter.convertUtf8(Direction::ToTraditional, QByteArrayView("\xff汉\xe6\xb1"));
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(bytes.text.startsWith(QStringLiteral("\uFFFD漢\uFFFD")));
    // The first mark and 漢 take two places. The rest must be replacement marks only, however many
    // the cut-off sequence gives.
    EXPECT_EQ(bytes.text.mid(2).count(QChar(0xFFFD)), bytes.text.size() - 2);
    // A lone surrogate, and text after a NUL character, come through.
    const QString odd = QString(QChar(0xD800)) + QStringLiteral("后") + QChar(0) + QStringLiteral("后来");
    const ConversionResult text = converter.convert(Direction::ToTraditional, odd);
    ASSERT_TRUE(text.ok());
    // Each of the five UTF-16 units gives one unit, so nothing was dropped or added.
    EXPECT_EQ(text.text.size(), odd.size());
    EXPECT_TRUE(text.text.endsWith(QStringLiteral("後") + QChar(0) + QStringLiteral("後來")));
}

TEST(ScriptConverterTest, MissingDictionariesAreReportedAndLeaveNoText)
{
    // A converter of its own, so the shared instance keeps its dictionaries.
    ScriptConverter converter(QStringLiteral("/nonexistent/s2tw.json"),
                              QStringLiteral("/nonexistent/tw2s.json"));
    converter.preload();
    const ConversionResult result = converter.convert(Direction::ToSimplified, QStringLiteral("漢字"));
    EXPECT_FALSE(result.ok());
    // The error names the file for the direction asked for, tw2s.json for simplified.
    EXPECT_TRUE(result.error.contains(QStringLiteral("tw2s.json")));
    EXPECT_TRUE(result.text.isEmpty());
}

} // namespace
} // namespace tessaly::test
