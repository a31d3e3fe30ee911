/*
 * Computes all the numbers of the progress view in one pass and returns them as a plain value.
 * compute() fills the per-day words and streaks for the given book or for none, then the heatmap,
 * from which the totals are derived, and last the deadlines. The heatmap, its totals and the
 * deadlines take no book and are the same whichever one is chosen. The member functions afterwards
 * only cut or sum the days already held.
 */
#include "progress/progressfigures.h"

#include "progress/progressrules.h"
#include "progress/progresswrites.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/chaptersaver.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tessaly {

namespace {

std::vector<DayWords> dayRange(const QString &firstDay, const QString &lastDay)
{
    std::vector<DayWords> days;
    const QDate last = QDate::fromString(lastDay, Qt::ISODate);
    // Both ends are included and every day starts at 0 words. A first day that does not parse or
    // lies after the last gives an empty list.
    for (QDate day = QDate::fromString(firstDay, Qt::ISODate); day.isValid() && day <= last;
         day = day.addDays(1))
        days.push_back({day.toString(Qt::ISODate), 0});
    return days;
}

QString heatmapStart(const QString &today)
{
    const QDate date = QDate::fromString(today, Qt::ISODate);
    // Covers twelve calendar months including the current one: any day in March leads to 1 April
    // of the year before.
    return QDate(date.year(), date.month(), 1).addMonths(-11).toString(Qt::ISODate);
}

void addTotals(ProgressFigures &figures)
{
    qint64 writingDays = 0;
    // Starting from today with 0 makes today the best day when nothing was written. The strict
    // comparison below keeps the earliest of equal days.
    figures.bestDay = {figures.today, 0};
    for (const DayWords &entry : figures.heatmap) {
        figures.totalWords += entry.words;
        writingDays += entry.words > 0 ? 1 : 0;
        if (entry.words > figures.bestDay.words)
            figures.bestDay = entry;
    }
    // Days without words do not lower the average: 1000 words on 3 writing days give 333. The
    // minimum of 1 avoids a division by zero.
    figures.averagePerWritingDay =
        std::llround(double(figures.totalWords) / double(std::max<qint64>(1, writingDays)));
}

std::vector<DeadlineEntry> projectDeadlines(const Database &db)
{
    std::vector<DeadlineEntry> entries;
    for (const Record &project : db.all(Tables::projects)) {
        DeadlineEntry entry;
        entry.deadline = textField(project, "deadline");
        if (entry.deadline.isEmpty())
            continue;
        entry.bookId = textField(project, "bookId");
        // A project whose book is not found keeps its entry, with an empty title.
        if (const auto book = db.get(Tables::books, entry.bookId))
            entry.title = textField(*book, "title");
        entry.words = WritingFigures::bookWords(db, entry.bookId);
        const auto target = project.find("targetWordCount");
        if (target != project.end() && target->is_number())
            entry.target = integerField(project, "targetWordCount");
        entry.ratio = ProgressRules::deadlineRatio(entry.words, entry.target);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const DeadlineEntry &a, const DeadlineEntry &b) {
        // Deadlines compare as text, and the book id settles equal ones.
        return std::tie(a.deadline, a.bookId) < std::tie(b.deadline, b.bookId);
    });
    return entries;
}

} // namespace

ProgressFigures ProgressFigures::compute(const Database &db, const std::optional<QString> &bookId,
                                         const QString &today)
{
    ProgressFigures figures;
    figures.today = today;
    db.readTogether([&] {
        constexpr WritingFigures::DayRule rule = WritingFigures::DayRule::Progress;
        // Today belongs to the window, so a window of 30 days would begin 29 days back.
        const QString firstDay = WritingFigures::daysBefore(today, WritingFigures::streakWindow(rule) - 1);
        figures.days = WritingFigures::wordsPerDay(db, rule, bookId, firstDay, today);
        std::vector<qint64> words;
        for (const DayWords &day : figures.days)
            words.push_back(day.words);
        const WritingFigures::Streaks streaks = WritingFigures::streaks(words);
        figures.currentStreak = streaks.current;
        figures.longestStreak = streaks.longest;
        // Without a book today's words and sessions keep their initial values.
        if (bookId) {
            figures.todayWords = WritingFigures::bookWordsOfDay(db, *bookId, today);
            if (const auto log = db.get(Tables::writingLogs, ChapterSaver::logId(today, *bookId)))
                figures.sessionsToday = ProgressWrites::focusSessions(*log);
        }

        const QString heatmapFirst = heatmapStart(today);
        const QHash<QString, qint64> logged = WritingFigures::loggedWordsByDay(db, heatmapFirst, today);
        figures.heatmap = dayRange(heatmapFirst, today);
        // Days missing from the log get 0, so the heatmap has no gaps.
        for (DayWords &day : figures.heatmap)
            day.words = logged.value(day.day);
        addTotals(figures);
        figures.deadlines = projectDeadlines(db);
        return true;
    });
    return figures;
}

std::vector<DayWords> ProgressFigures::lastDays(int n) const
{
    // Asking for more days than there are gives them all; n must not be negative.
    return {days.end() - std::min<qsizetype>(n, qsizetype(days.size())), days.end()};
}

std::vector<DayWords> ProgressFigures::heatmapCells(int n) const
{
    return {heatmap.end() - std::min<qsizetype>(n, qsizetype(heatmap.size())), heatmap.end()};
}

std::vector<DayWords> ProgressFigures::cumulative(int n) const
{
    std::vector<DayWords> running = lastDays(n);
    qint64 sum = 0;
    // The sum starts at the first day of the window, not before it: 5, 0, 7 become 5, 5, 12.
    for (DayWords &day : running)
        day.words = sum += day.words;
    return running;
}

} // namespace tessaly
