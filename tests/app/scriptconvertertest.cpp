/*
 * Checks the conversion between Simplified and Traditional Chinese, mostly through the shared
 * converter and its real dictionaries. The tests cover choice by phrase, text already in the
 * target script, the program's own interface tables, markup, broken input and missing
 * dictionaries. A conversion returns its text together with an error, so the tests look at ok() as
 * well as at the text. The case table and the interface tables name a direction; the small helpers
 * fix one each.
 */
#include "app/scriptconverter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

using Direction = ScriptConverter::Direction;

// The EXPECT reports a failed conversion with its error but does not stop, so the caller's
// comparison runs too.
QString traditional(const QString &text)
{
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
    // The characters around decide: 发 can stand for 發 or 髮, and the phrase 头发 settles it as 髮.
    EXPECT_EQ(traditional(QStringLiteral("头发里的汉字")), QStringLiteral("頭髮裡的漢字"));
    EXPECT_EQ(simplified(QStringLiteral("頭髮裡的漢字")), QStringLiteral("头发里的汉字"));
    // Empty text is no error and stays empty.
    EXPECT_EQ(traditional(QString()), QString());
    EXPECT_EQ(simplified(QString()), QString());
}

TEST(ScriptConverterTest, APhraseThatMapsToItselfKeepsItsCharacters)
{
    // 据 alone becomes 據, but the phrase 拮据 is listed as itself.
    EXPECT_EQ(traditional(QStringLiteral("据")), QStringLiteral("據"));
    // Taken character by character this would give 拮據, so the phrase has to win over the single
    // character.
    EXPECT_EQ(traditional(QStringLiteral("手头拮据")), QStringLiteral("手頭拮据"));
}

// The texts are UTF-16 literals, so a case is plain data until the test makes QStrings of it.
struct ScriptCase
{
    Direction direction;
    const char16_t *input;
    const char16_t *expected;
};

class TargetScriptTest : public ::testing::TestWithParam<ScriptCase>
{
};

TEST_P(TargetScriptTest, ConvertsOnlyWhatBelongsToTheOtherScript)
{
    const ScriptCase &c = GetParam();
    const QString input = QString::fromUtf16(c.input);
    const ConversionResult result = ScriptConverter::instance().convert(c.direction, input);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.text, QString::fromUtf16(c.expected));
}

// 著 shows the rule: in 显著特征 it stays, as the clause is already Simplified, but in 他看著我說什麼 it
// becomes 着. Likewise 台 stays in 平台數據 and becomes 颱 in 一只手伸向台风. In the mixed 什么顯著 only 顯 changes.
INSTANTIATE_TEST_SUITE_P(
    ScriptConverterTest, TargetScriptTest,
    ::testing::Values(
        // Already in the target script: characters both scripts use stay.
        ScriptCase{Direction::ToSimplified, u"你正在写什么？显著特征", u"你正在写什么？显著特征"},
        ScriptCase{Direction::ToTraditional, u"平台數據，只影響這台裝置", u"平台數據，只影響這台裝置"},
        // The other script still converts, those characters included.
        ScriptCase{Direction::ToSimplified, u"他看著我說什麼，乾淨的臺階", u"他看着我说什么，干净的台阶"},
        ScriptCase{Direction::ToTraditional, u"一只手伸向台风", u"一隻手伸向颱風"},
        // A clause mixing both scripts converts, but never a character only the target script has.
        ScriptCase{Direction::ToSimplified, u"什么顯著", u"什么显著"}));

// Every text of the interface in one script stays as it is when converted to that script, but for
// the name of the other script's language, written in its own script.
void forEachText(const QJsonObject &object, const QString &path,
                 const std::function<void(const QString &, const QString &)> &visit)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The path begins with a dot: with an empty start, a key b inside a gives .a.b. The
        // pattern that skips keys relies on a dot before every part, the first one included.
        const QString key = path + u'.' + it.key();
        // Objects are walked in depth and strings are visited; values of other kinds are passed
        // over.
        if (it->isObject())
            forEachText(it->toObject(), key, visit);
        else if (it->isString())
            visit(key, it->toString());
    }
}

TEST(ScriptConverterTest, InterfaceTextsInTheTargetScriptStayAsTheyAre)
{
    const struct
    {
        const char *file;
        Direction direction;
        QString otherLanguage;
    } tables[] = {{":/i18n/zh-CN.json", Direction::ToSimplified, QStringLiteral("zh-TW|zhTW")},
                  {":/i18n/zh-TW.json", Direction::ToTraditional, QStringLiteral("zh-CN|zhCN")}};
    for (const auto &table : tables) {
        QFile file(QString::fromLatin1(table.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table.file;
        // Matches a whole part of the key, at its end or before another dot: .x.zhTW and .x.zhTW.y
        // match, .x.zhTWy does not.
        const QRegularExpression otherLanguage(QStringLiteral("\\.(%1)(\\.|$)").arg(table.otherLanguage));
        const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
        // JSON that cannot be parsed gives an empty object, and then the walk below would compare
        // nothing and pass.
        ASSERT_FALSE(texts.isEmpty()) << table.file;
        forEachText(texts, QString(), [&](const QString &key, const QString &text) {
            if (otherLanguage.match(key).hasMatch())
                return;
            const ConversionResult result = ScriptConverter::instance().convert(table.direction, text);
            EXPECT_EQ(result.text, text) << table.file << ' ' << key.toStdString();
        });
    }
}

TEST(ScriptConverterTest, MarkupSurvivesBothWays)
{
    const QString html = QStringLiteral(
        "<h1 style=\"text-align: center\">第一章 后来</h1><p>他说：“<strong>这里</strong>”<br>"
        "<a href=\"https://example.com/a?b=1&amp;c=2\" target=\"_blank\">链接</a></p><hr><p></p>");
    const QString converted = traditional(html);
    // Only the Chinese text changes. Tags, attributes, the &amp; entity and the curly quotes come
    // through as they were, since quotation marks are not this converter's work.
    EXPECT_EQ(converted,
              QStringLiteral(
                  "<h1 style=\"text-align: center\">第一章 後來</h1><p>他說：“<strong>這裡</strong>”<br>"
                  "<a href=\"https://example.com/a?b=1&amp;c=2\" target=\"_blank\">鏈接</a></p><hr><p></p>"));
    // Converting back must give the first text exactly, markup included.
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
    // The first two characters are the mark for \xff and 漢. Whatever follows must be replacement
    // characters only, whether the cut-off sequence gives one or two.
    EXPECT_EQ(bytes.text.mid(2).count(QChar(0xFFFD)), bytes.text.size() - 2);
    // A lone surrogate, and text after a NUL character, come through.
    const QString odd = QString(QChar(0xD800)) + QStringLiteral("后") + QChar(0) + QStringLiteral("后来");
    const ConversionResult text = converter.convert(Direction::ToTraditional, odd);
    ASSERT_TRUE(text.ok());
    // Five UTF-16 units go in and five must come out: the surrogate, 后, the NUL and 后来. Handling
    // the text as a C string would end it at the NUL.
    EXPECT_EQ(text.text.size(), odd.size());
    EXPECT_TRUE(text.text.endsWith(QStringLiteral("後") + QChar(0) + QStringLiteral("後來")));
}

TEST(ScriptConverterTest, MissingDictionariesAreReportedAndLeaveNoText)
{
    // A converter of its own, because the shared instance has working dictionaries. The first path
    // serves ToTraditional, the second ToSimplified.
    ScriptConverter converter(QStringLiteral("/nonexistent/s2tw.json"),
                              QStringLiteral("/nonexistent/tw2s.json"));
    // Preloading must get through the missing files; the error is read from the conversion that
    // follows.
    converter.preload();
    const ConversionResult result = converter.convert(Direction::ToSimplified, QStringLiteral("漢字"));
    EXPECT_FALSE(result.ok());
    // The error names the file of the direction asked for, so the reader knows which one is
    // missing.
    EXPECT_TRUE(result.error.contains(QStringLiteral("tw2s.json")));
    EXPECT_TRUE(result.text.isEmpty());
}

} // namespace
} // namespace tessaly::test
