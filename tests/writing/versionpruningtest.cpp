#include "writing/versionpruning.h"
#include "store/clock.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tessaly::test {
namespace {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-06-30T12:00:00.000Z"), Qt::ISODateWithMs);

VersionPruning::Entry at(const QString &id, const QString &chapterId, qint64 hoursAgo, qint64 words = 10)
{
    return {id, chapterId, kNow.addSecs(-hoursAgo * 3600), words};
}

struct AgeCase
{
    const char *name;
    std::vector<VersionPruning::Entry> versions;
    QStringList removed;
};

class VersionAgeTest : public ::testing::TestWithParam<AgeCase>
{
protected:
    void SetUp() override { Clock::setLocalZone(QTimeZone::utc()); }
    void TearDown() override { Clock::reset(); }
};

TEST_P(VersionAgeTest, KeepsTheNewestOfEachSlot)
{
    QStringList removed = VersionPruning::toRemove(GetParam().versions, kNow, 1'000'000);
    removed.sort();
    QStringList expected = GetParam().removed;
    expected.sort();
    EXPECT_EQ(removed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, VersionAgeTest,
    ::testing::Values(
        AgeCase{"EveryVersionOfTheLastDayStays", {at("a", "c", 1), at("b", "c", 2), at("c", "c", 23)}, {}},
        // 30 and 32 hours ago are both on 2026-06-29; 60 hours ago is the day before.
        AgeCase{"OneADayAfterThat", {at("a", "c", 30), at("b", "c", 32), at("c", "c", 60)}, {"b"}},
        AgeCase{"DaysAreCountedPerChapter", {at("a", "c1", 30), at("b", "c2", 31)}, {}},
        // 2026-05-11 … 2026-05-17 is one ISO week, long past the daily month.
        AgeCase{"OneAWeekPastAMonth",
                {at("a", "c", 24 * 45), at("b", "c", 24 * 46), at("c", "c", 24 * 48), at("d", "c", 24 * 52)},
                {"b", "c"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VersionBudgetTest, OldestGoFirstButTheNewVersionStays)
{
    const std::vector<VersionPruning::Entry> versions{at("old", "c1", 3, 50), at("mid", "c2", 2, 50),
                                                      at("new", "c1", 1, 50)};
    EXPECT_EQ(VersionPruning::toRemove(versions, kNow, 100), QStringList{"old"});
    EXPECT_EQ(VersionPruning::toRemove(versions, kNow, 10, QStringLiteral("new")),
              (QStringList{"old", "mid"}));
    EXPECT_EQ(VersionPruning::toRemove(versions, kNow, 10, QStringLiteral("old")),
              (QStringList{"mid", "new"}));
}

// A year of serial writing: a new chapter of 3,000 characters a day, written over ten sessions
// (each session's first save keeps a version of the text so far), and edits to five older
// chapters a day (one version each). After every write, the versions must hold no more than
// twice the manuscript, and every chapter touched lately must still have a version.
TEST(VersionBudgetTest, AYearOfWritingStaysWithinTwiceTheManuscript)
{
    Clock::setLocalZone(QTimeZone::utc());
    std::map<QString, qint64> chapters; // id → words
    std::vector<VersionPruning::Entry> versions;
    qint64 next = 0;
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-01-01T08:00:00.000Z"), Qt::ISODateWithMs);
    qint64 worst = 0;
    auto keep = [&](const QString &chapterId) {
        const qint64 words = chapters[chapterId];
        if (words == 0)
            return;
        const QString id = QString::number(next++);
        versions.push_back({id, chapterId, now, words});
        qint64 manuscript = 0;
        for (const auto &[chapter, count] : chapters)
            manuscript += count;
        const QStringList removed =
            VersionPruning::toRemove(versions, now, VersionPruning::budgetFactor * manuscript, id);
        const QSet<QString> gone(removed.begin(), removed.end());
        std::erase_if(versions, [&gone](const auto &entry) { return gone.contains(entry.id); });
        qint64 held = 0;
        for (const auto &entry : versions)
            held += entry.words;
        ASSERT_LE(held, VersionPruning::budgetFactor * manuscript) << "on " << now.toString().toStdString();
        worst = std::max(worst, held * 100 / manuscript);
        ASSERT_TRUE(std::any_of(versions.begin(), versions.end(),
                                [&id](const auto &entry) { return entry.id == id; }));
    };
    for (int day = 0; day < 365; ++day) {
        const QString today = QStringLiteral("ch%1").arg(day);
        for (int session = 0; session < 10; ++session) {
            now = now.addSecs(3600);
            keep(today);
            chapters[today] += 300;
        }
        for (int edit = 1; edit <= 5 && edit <= day; ++edit) {
            now = now.addSecs(600);
            keep(QStringLiteral("ch%1").arg((day * 7 + edit * 13) % day));
        }
        now = now.addSecs(24 * 3600 - 10 * 3600 - 5 * 600);
    }
    EXPECT_LE(worst, 200);
    EXPECT_GT(versions.size(), 100u) << "the budget should still leave a useful history";
    Clock::reset();
}

} // namespace
} // namespace tessaly::test
