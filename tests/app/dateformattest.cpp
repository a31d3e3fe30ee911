/*
 * Pins the exact text that four date formatters return. Three of them, for dates, deadlines and
 * relative times, run over tables of rows in which an input and a language code lead to one
 * expected string. Their fixtures share a base that fixes the clock and the local zone, so "today"
 * and "ago" do not depend on when or where the tests run. The date-and-time formatter takes no
 * language code: its test swaps the default QLocale instead and puts it back at the end.
 */
#include "app/dateformat.h"
#include "store/clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

// Now is 2026-03-05 10:00 UTC; the local calendar is Taipei (UTC+8).
class DateFormatTest : public ::testing::Test
{
protected:
    // Both settings are static on Clock and outlive the fixture object, so they are made again
    // before each test and dropped again in TearDown.
    void SetUp() override
    {
        // The Z suffix makes this a UTC moment. In Taipei it is 18:00 on the same 5 March, so both
        // calendars agree on today.
        Clock::setFixedNow(
            QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00.000Z"), Qt::ISODateWithMs));
        // Eight hours ahead of UTC, so a late UTC evening falls on the next local day. A formatter
        // that used the UTC day would fail the 20:30 rows.
        Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    }
    // GoogleTest runs this after a failed assertion too, so the fixed time does not reach later
    // tests in the same process.
    void TearDown() override { Clock::reset(); }
};

// One table row, shared by the three parameterised suites.
struct DateCase
{
    // A UTC timestamp, a plain day key such as 2026-12-01, text that is no date, or a null string.
    QString value;
    QString language;
    // A null value is shown as a dash, and text that cannot be read as a date comes back
    // unchanged.
    QString expected;
};

// Each formatter has a fixture class of its own because GoogleTest runs a table against all the
// TEST_P bodies of its suite. With one shared class the deadline rows would also be fed to
// formatDate.
class FormatDateTest : public DateFormatTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(FormatDateTest, ShowsTheDateInTheLanguage)
{
    EXPECT_EQ(formatDate(GetParam().value, GetParam().language), GetParam().expected);
}

// The language code decides the order as well as the words: "en" puts the month first, "en-GB" the
// day. 2026-02-30 has the shape of a day key but is no real day, so it must come back as typed and
// not roll over into March.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTest,
    ::testing::Values(
        // 20:30 UTC on 4 March is already 5 March in Taipei.
        DateCase{QStringLiteral("2026-03-04T20:30:00.000Z"), QStringLiteral("en"),
                 QStringLiteral("Mar 05, 2026")},
        DateCase{QStringLiteral("2026-03-04T20:30:00.000Z"), QStringLiteral("zh-TW"),
                 QStringLiteral("2026年03月05日")},
        DateCase{QStringLiteral("2026-03-04T20:30:00.000Z"), QStringLiteral("zh-CN"),
                 QStringLiteral("2026年03月05日")},
        // A day key keeps its own date whatever the zone.
        DateCase{QStringLiteral("2026-12-01"), QStringLiteral("en"), QStringLiteral("Dec 01, 2026")},
        DateCase{QStringLiteral("2026-12-01"), QStringLiteral("zh-TW"), QStringLiteral("2026年12月01日")},
        DateCase{QStringLiteral("2026-12-01"), QStringLiteral("zh-CN"), QStringLiteral("2026年12月01日")},
        DateCase{QStringLiteral("2026-12-01"), QStringLiteral("en-GB"), QStringLiteral("01 Dec 2026")},
        DateCase{QString(), QStringLiteral("en"), QStringLiteral("—")},
        DateCase{QStringLiteral("next spring"), QStringLiteral("zh-TW"), QStringLiteral("next spring")},
        DateCase{QStringLiteral("2026-02-30"), QStringLiteral("en"), QStringLiteral("2026-02-30")}));

class FormatDeadlineTest : public DateFormatTest, public ::testing::WithParamInterface<DateCase>
{
};

// Taking a day key as its midnight in Taipei, with now at 18:00 on the 5th, the 8th is 2.25 days
// away and rounds up to 3. The 1st is 4.75 days back, and rounding up gives -4, shown as 4 days
// overdue. The 5th itself is -0.75, which rounds up to 0 and reads as due today.
TEST_P(FormatDeadlineTest, CountsDaysRoundedUp)
{
    EXPECT_EQ(formatDeadline(GetParam().value, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDeadlineTest,
    ::testing::Values(
        DateCase{QStringLiteral("2026-03-05"), QStringLiteral("en"), QStringLiteral("Due today")},
        DateCase{QStringLiteral("2026-03-06"), QStringLiteral("en"), QStringLiteral("1 day left")},
        DateCase{QStringLiteral("2026-03-04"), QStringLiteral("en"), QStringLiteral("1 day overdue")},
        DateCase{QStringLiteral("2026-03-08"), QStringLiteral("en"), QStringLiteral("3 days left")},
        DateCase{QStringLiteral("2026-03-01"), QStringLiteral("en"), QStringLiteral("4 days overdue")},
        DateCase{QStringLiteral("2026-03-05"), QStringLiteral("zh-TW"), QStringLiteral("今天到期")},
        // Simplified Chinese still gets the Traditional forms.
        DateCase{QStringLiteral("2026-03-08"), QStringLiteral("zh-CN"), QStringLiteral("還有 3 天")},
        DateCase{QStringLiteral("2026-03-04"), QStringLiteral("zh-CN"), QStringLiteral("已逾期 1 天")},
        DateCase{QString(), QStringLiteral("en"), QStringLiteral("—")},
        DateCase{QStringLiteral("someday"), QStringLiteral("en"), QStringLiteral("someday")}));

class FormatRelativeTest : public DateFormatTest, public ::testing::WithParamInterface<DateCase>
{
};

// The rows sit on both sides of each change of unit. 09:01 is 59 minutes back and stays in
// minutes, while 09:00 is 60 and becomes 1 hour. 11:00 on 3 March is 47 hours back and stays in
// hours, while 10:00 is 48 and becomes 2 days.
TEST_P(FormatRelativeTest, PicksMinutesHoursOrDays)
{
    EXPECT_EQ(formatRelative(GetParam().value, GetParam().language), GetParam().expected);
}

// The first value lies 20 seconds ahead of the fixed time and still reads "now". Two days back has
// a word of its own in Chinese but stays a number in English. Unlike the deadlines, the zh-CN rows
// here expect Simplified characters.
INSTANTIATE_TEST_SUITE_P(Cases, FormatRelativeTest,
                         ::testing::Values(DateCase{QStringLiteral("2026-03-05T10:00:20.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("now")},
                                           DateCase{QStringLiteral("2026-03-05T09:59:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("1 minute ago")},
                                           DateCase{QStringLiteral("2026-03-05T09:01:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("59 minutes ago")},
                                           DateCase{QStringLiteral("2026-03-05T09:00:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("1 hour ago")},
                                           DateCase{QStringLiteral("2026-03-05T13:00:00.000Z"),
                                                    QStringLiteral("zh-TW"), QStringLiteral("3 小時後")},
                                           DateCase{QStringLiteral("2026-03-03T11:00:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("47 hours ago")},
                                           DateCase{QStringLiteral("2026-03-03T10:00:00.000Z"),
                                                    QStringLiteral("zh-CN"), QStringLiteral("前天")},
                                           DateCase{QStringLiteral("2026-03-03T10:00:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("2 days ago")},
                                           DateCase{QStringLiteral("2026-03-15T10:00:00.000Z"),
                                                    QStringLiteral("en"), QStringLiteral("in 10 days")},
                                           DateCase{QStringLiteral("2026-03-15T10:00:00.000Z"),
                                                    QStringLiteral("zh-CN"), QStringLiteral("10 天后")},
                                           DateCase{QString(), QStringLiteral("en"), QStringLiteral("—")}));

// Taiwan's short time asks for a day period Qt cannot write: the morning/afternoon mark stands in,
// never a stray "B"; other languages keep their own forms.
TEST(FormatDateTimeTest, WritesEveryLanguagesTimeWithoutStrayLetters)
{
    // An hour past noon tells the two clock styles apart: 1:06 with a day mark, or 13:06.
    const QDateTime afternoon(QDate(2027, 1, 4), QTime(13, 6));
    // A default-constructed QLocale takes the current default, so this has to come before the
    // first setDefault().
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("zh_TW")));
    EXPECT_EQ(formatDateTime(afternoon), QStringLiteral("2027/1/4 下午1:06"));
    // Only the absence of the letter is checked for the long form; its full wording is not pinned.
    EXPECT_FALSE(formatDateTime(afternoon, QLocale::LongFormat).contains(QLatin1Char('B')));
    QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
    EXPECT_EQ(formatDateTime(afternoon), QStringLiteral("2027/1/4 13:06"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatDateTime(afternoon), QStringLiteral("1/4/27 1:06 PM"));
    // The default locale belongs to the whole process. The checks above are EXPECTs, which do not
    // return early, so a failure still reaches this line.
    QLocale::setDefault(before);
}

} // namespace
} // namespace tessaly::test
