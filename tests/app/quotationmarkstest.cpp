#include "app/quotationmarks.h"

#include <gtest/gtest.h>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

using Direction = ScriptConverter::Direction;

struct QuoteCase
{
    const char16_t *curly;
    const char16_t *corner;
};

// Each pair converts both ways: curly quotes to corner brackets and back.
class QuotationMarksTest : public ::testing::TestWithParam<QuoteCase>
{
};

TEST_P(QuotationMarksTest, ConvertsBothWays)
{
    const QString curly = QString::fromUtf16(GetParam().curly);
    const QString corner = QString::fromUtf16(GetParam().corner);
    EXPECT_EQ(convertQuotationMarks(Direction::ToTraditional, curly), corner);
    EXPECT_EQ(convertQuotationMarks(Direction::ToSimplified, corner), curly);
}

INSTANTIATE_TEST_SUITE_P(QuotationMarks, QuotationMarksTest,
                         ::testing::Values(QuoteCase{u"他說：“走吧。”", u"他說：「走吧。」"},
                                           // Nested, the inner pair ending between two Chinese characters.
                                           QuoteCase{u"“她說‘好’是真的。”", u"「她說『好』是真的。」"},
                                           QuoteCase{u"<p>“一”</p><p>‘二’</p>",
                                                     u"<p>「一」</p><p>『二』</p>"},
                                           // Apostrophes inside a quoted English phrase stay.
                                           QuoteCase{u"‘don’t’與‘l’amour’", u"『don’t』與『l’amour』"},
                                           QuoteCase{u"沒有引號", u"沒有引號"}));

TEST(QuotationMarksOneWayTest, ASingleMarkThatPairsWithNothingStays)
{
    // An apostrophe alone, an unpaired opening mark, a possessive with no opening mark.
    for (const char16_t *text : {u"don’t", u"‘未完", u"the authors’ books", u"rock ’n’ roll"}) {
        const QString input = QString::fromUtf16(text);
        EXPECT_EQ(convertQuotationMarks(Direction::ToTraditional, input), input);
    }
}

} // namespace
} // namespace tessaly::test
