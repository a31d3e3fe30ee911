/*
 * Gathers the progress figures from the database: words per day, streaks, heatmap, totals and
 * project deadlines. compute() loads the logs once for both day windows, adds the book's chapter
 * words as a fallback, and fills the figures in an order where later steps read earlier ones. The
 * remaining methods cut windows out of a computed result and do not touch the database. Days are
 * ISO date strings throughout, so comparing them as text also compares them by date.
 */
#include "progress/progressfigures.h"

#include "progress/progressrules.h"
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

// Logged words per day (several books on one day add up); a day with a log of 0 is present.
QHash<QString, qint64> loggedWords(const Database &db, const QString &firstDay, const QString &lastDay)
{
    QHash<QString, qint64> words;
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT date, sum(coalesce(json_extract(doc, '$.words'), 0)) FROM writingLogs "
                       "WHERE date >= ? AND date <= ? GROUP BY date"),
        {firstDay, lastDay});
    for (const QVariantList &row : rows)
        words.insert(row.value(0).toString(), row.value(1).toLongLong());
    return words;
}

// Both ends are included and the days start at 0 words. A first day that is not a date gives an
// empty list.
std::vector<DayWords> dayRange(const QString &firstDay, const QString &lastDay)
{
    std::vector<DayWords> days;
    const QDate last = QDate::fromString(lastDay, Qt::ISODate);
    for (QDate day = QDate::fromString(firstDay, Qt::ISODate); day.isValid() && day <= last;
         day = day.addDays(1))
        days.push_back({day.toString(Qt::ISODate), 0});
    return days;
}

// Covers twelve calendar months including the current one: for 2024-05-17 the window starts on
// 2023-06-01.
QString heatmapStart(const QString &today)
{
    const QDate date = QDate::fromString(today, Qt::ISODate);
    return QDate(date.year(), date.month(), 1).addMonths(-11).toString(Qt::ISODate);
}

void addTotals(ProgressFigures &figures)
{
    qint64 writingDays = 0;
    // Without any logged words the best day stays today with 0. The strict comparison below keeps
    // the earliest of several equal days.
    figures.bestDay = {figures.today, 0};
    for (const DayWords &entry : figures.heatmap) {
        figures.totalWords += entry.words;
        writingDays += entry.words > 0 ? 1 : 0;
        if (entry.words > figures.bestDay.words)
            figures.bestDay = entry;
    }
    // Days without words do not lower the average: 300, 0 and 500 give 800 over 2 days, so 400.
    // The floor of 1 avoids a division by zero when nothing was written.
    figures.averagePerWritingDay =
        std::llround(double(figures.totalWords) / double(std::max<qint64>(1, writingDays)));
}

qint64 bookWords(const Database &db, const QString &bookId)
{
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT sum(wordCount) FROM chapters WHERE bookId = ?"), {bookId});
    // The sum over no chapters is SQL NULL, which converts to 0.
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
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
        // A project whose book is gone keeps its entry, with an empty title.
        if (const auto book = db.get(Tables::books, entry.bookId))
            entry.title = textField(*book, "title");
        entry.words = bookWords(db, entry.bookId);
        // A target that is absent or not a number stays unset, which deadlineRatio() treats
        // differently from a stored 0.
        const auto target = project.find("targetWordCount");
        if (target != project.end() && target->is_number())
            entry.target = integerField(project, "targetWordCount");
        entry.ratio = ProgressRules::deadlineRatio(entry.words, entry.target);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const DeadlineEntry &a, const DeadlineEntry &b) {
        // The book id settles equal deadlines, so their order does not depend on how the projects
        // were read.
        return std::tie(a.deadline, a.bookId) < std::tie(b.deadline, b.bookId);
    });
    return entries;
}

} // namespace

// A chapter counts with its whole word count on the day it was last updated, not with the words
// added that day. A timestamp sorts after its own bare date, so changes made on firstDay are
// included.
std::vector<DayWords> ProgressFigures::chapterWordsByDay(const Database &db, const QString &bookId,
                                                         const QString &firstDay)
{
    std::vector<DayWords> words;
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT substr(updatedAt, 1, 10), sum(wordCount) FROM chapters "
                                 "WHERE bookId = ? AND updatedAt >= ? GROUP BY 1"),
                  {bookId, firstDay});
    for (const QVariantList &row : rows)
        words.push_back({row.value(0).toString(), row.value(1).toLongLong()});
    return words;
}

ProgressFigures ProgressFigures::compute(const Database &db, const std::optional<QString> &bookId,
                                         const QString &today)
{
    ProgressFigures figures;
    figures.today = today;
    db.readTogether([&] {
        const QString firstDay = ProgressRules::daysBefore(today, ProgressRules::streakDays - 1);
        const QString heatmapFirst = heatmapStart(today);
        // Either window can start first. With 365 streak days and today 2024-12-31, firstDay is
        // 2024-01-02 but the heatmap begins on 2024-01-01.
        const QHash<QString, qint64> logged = loggedWords(db, std::min(firstDay, heatmapFirst), today);
        QHash<QString, qint64> chapters;
        if (bookId) {
            for (const DayWords &day : chapterWordsByDay(db, *bookId, firstDay))
                chapters.insert(day.day, day.words);
            if (const auto log = db.get(Tables::writingLogs, ChapterSaver::logId(today, *bookId)))
                figures.sessionsToday = integerField(*log, "sessionCount");
        }
        // Taken from the chapters even if today has a log, so it can differ from the last entry of
        // days. Without a book it is 0.
        figures.todayWords = chapters.value(today);

        figures.days = dayRange(firstDay, today);
        std::vector<qint64> words;
        for (DayWords &day : figures.days) {
            // The lookup has to tell a log of 0 from no log: with 700 chapter words, the first
            // gives 0 and the second 700.
            const auto log = logged.constFind(day.day);
            day.words = log != logged.cend() ? *log : chapters.value(day.day);
            words.push_back(day.words);
        }
        const ProgressRules::Streaks streaks = ProgressRules::streaks(words);
        figures.currentStreak = streaks.current;
        figures.longestStreak = streaks.longest;

        figures.heatmap = dayRange(heatmapFirst, today);
        for (DayWords &day : figures.heatmap)
            day.words = logged.value(day.day);
        // Reads figures.today and the heatmap, so the heatmap must be filled by now.
        addTotals(figures);
        figures.deadlines = projectDeadlines(db);
        return true;
    });
    return figures;
}

// Returns fewer entries when there are not that many: 7 out of 3 gives 3. n must not be negative,
// or the range would start past the end.
std::vector<DayWords> ProgressFigures::lastDays(int n) const
{
    return {days.end() - std::min<qsizetype>(n, qsizetype(days.size())), days.end()};
}

std::vector<DayWords> ProgressFigures::heatmapCells(int n) const
{
    return {heatmap.end() - std::min<qsizetype>(n, qsizetype(heatmap.size())), heatmap.end()};
}

// The sum starts at 0 with the window, not with the first day known: 100, 0 and 50 become 100, 100
// and 150.
std::vector<DayWords> ProgressFigures::cumulative(int n) const
{
    std::vector<DayWords> running = lastDays(n);
    qint64 sum = 0;
    for (DayWords &day : running)
        day.words = sum += day.words;
    return running;
}

} // namespace tessaly
