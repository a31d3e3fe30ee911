/*
 * Works out words per day, streaks and book totals from two tables: writingLogs, which holds
 * logged words by date, and chapters, whose word counts are dated by their last update. Logs are
 * loaded for a whole range of days, and a DayRule then decides how each day's logs and changed
 * chapters combine into one number. wordsPerDay fills a gapless list that streaks scans forwards,
 * while currentStreak walks backwards and asks for chapters day by day. Days are compared as ISO
 * text, so bounds must be day keys or timestamps that begin with one.
 */
#include "store/writingfigures.h"

#include "store/database.h"
#include "store/readquery.h"

#include <QDate>

#include <algorithm>

namespace tessaly {

namespace {

// Exactly the texts that begin with a day key sort from it to the next day's key, so the words
// index answers "changed that day" with a plain range.
QString nextDay(const QString &dayKey)
{
    // A negative count goes forward, across month ends too: the last day of January gives the
    // first of February.
    return WritingFigures::daysBefore(dayKey, -1);
}

qint64 sumOf(const Database &db, std::string_view sql, const QVariantList &values)
{
    ReadQuery query(db, sql, values);
    // No row reads as 0, so a caller cannot tell it from a true zero.
    return query.next() ? query.integer(0) : 0;
}

QHash<QString, qint64> wordsByKey(const Database &db, std::string_view sql, const QVariantList &values)
{
    QHash<QString, qint64> words;
    ReadQuery query(db, sql, values);
    // A repeated key would replace the earlier value, so the SQL has to group by its first column.
    while (query.next())
        words.insert(query.text(0), query.integer(1));
    return words;
}

// The words of the first log of each day, in id order.
QHash<QString, qint64> firstLoggedWordsByDay(const Database &db, const QString &firstDay,
                                             const QString &lastDay)
{
    QHash<QString, qint64> words;
    ReadQuery query(db,
                    "SELECT date, coalesce(json_extract(doc, '$.words'), 0) FROM writingLogs "
                    "WHERE date >= ? AND date <= ? ORDER BY date, key",
                    {firstDay, lastDay});
    // Looks up the day with this row's words as the fallback, so a value already there is put back
    // unchanged. Logs of 300 and then 500 on one day leave 300, and a first log of 0 stays 0.
    while (query.next())
        words.insert(query.text(0), words.value(query.text(0), query.integer(1)));
    return words;
}

// The words of a day by a rule: its logs and, when the rule needs them, the words of the chapters
// changed that day, asked for only then.
template <typename Changed>
qint64 wordsOfDay(WritingFigures::DayRule rule, const QHash<QString, qint64> &logged, const QString &day,
                  const Changed &changed)
{
    const auto log = logged.constFind(day);
    // The larger figure wins: 200 logged and 350 in changed chapters give 350. Here changed runs
    // for each day asked about, logged or not.
    if (rule == WritingFigures::DayRule::Desk)
        return std::max(log != logged.cend() ? *log : 0, changed());
    // A log of 0 still counts as a log, so the day gives 0 and the chapters are not asked for.
    return log != logged.cend() ? *log : changed();
}

QHash<QString, qint64> loggedWordsOf(const Database &db, WritingFigures::DayRule rule,
                                     const QString &firstDay, const QString &lastDay)
{
    return rule == WritingFigures::DayRule::Home ? firstLoggedWordsByDay(db, firstDay, lastDay)
                                                 : WritingFigures::loggedWordsByDay(db, firstDay, lastDay);
}

// Home falls back on every book's chapters, the other views on the current book's only.
std::optional<std::optional<QString>> fallbackBooks(WritingFigures::DayRule rule,
                                                    const std::optional<QString> &bookId)
{
    // The outer value is set and the inner one empty, which means chapters of every book. The
    // nullopt at the end means no chapters at all.
    if (rule == WritingFigures::DayRule::Home)
        return std::optional<QString>();
    if (bookId)
        return bookId;
    return std::nullopt;
}

} // namespace

int WritingFigures::streakWindow(DayRule rule)
{
    // The window counts today as one of its days, so callers go back one day less than its length.
    return rule == DayRule::Desk ? deskLookBackDays + 1 : yearDays;
}

std::vector<DayWords> WritingFigures::wordsPerDay(const Database &db, DayRule rule,
                                                  const std::optional<QString> &bookId,
                                                  const QString &firstDay, const QString &lastDay)
{
    std::vector<DayWords> days;
    db.readTogether([&] {
        const QHash<QString, qint64> logged = loggedWordsOf(db, rule, firstDay, lastDay);
        const auto books = fallbackBooks(rule, bookId);
        // This has no upper bound, so days after lastDay may be loaded too, but the loop below
        // never looks them up.
        const QHash<QString, qint64> chapters =
            books ? chapterWordsByDay(db, *books, firstDay) : QHash<QString, qint64>();
        const QDate last = QDate::fromString(lastDay, Qt::ISODate);
        // A first day that is no valid date, or one after lastDay, gives an empty list.
        for (QDate date = QDate::fromString(firstDay, Qt::ISODate); date.isValid() && date <= last;
             date = date.addDays(1)) {
            const QString day = date.toString(Qt::ISODate);
            // Days without words are added as 0. Leaving them out would join two streaks across
            // the gap.
            days.push_back({day, wordsOfDay(rule, logged, day, [&] { return chapters.value(day); })});
        }
        return true;
    });
    return days;
}

WritingFigures::Streaks WritingFigures::streaksOf(const Database &db, DayRule rule,
                                                  const std::optional<QString> &bookId, const QString &today)
{
    std::vector<qint64> words;
    // Both ends are included: a window of 7 starts 6 days before today. Days come oldest first, as
    // streaks needs to find the current run at the end.
    for (const DayWords &day :
         wordsPerDay(db, rule, bookId, daysBefore(today, streakWindow(rule) - 1), today))
        words.push_back(day.words);
    return streaks(words);
}

// Walks back from today and stops at the first day without words, so that the chapters of a day
// are summed only for the days of the streak that have no log.
int WritingFigures::currentStreak(const Database &db, DayRule rule, const std::optional<QString> &bookId,
                                  const QString &today)
{
    int streak = 0;
    db.readTogether([&] {
        const QHash<QString, qint64> logged =
            loggedWordsOf(db, rule, daysBefore(today, streakWindow(rule) - 1), today);
        const auto books = fallbackBooks(rule, bookId);
        QString day = today;
        // day is captured by reference, so each call sums the day the loop has reached.
        const auto changed = [&] { return books ? wordsChangedOn(db, *books, day) : 0; };
        // Stopping at the window keeps the walk within the days whose logs were loaded. A today
        // without words gives 0 at once.
        while (streak < streakWindow(rule) && wordsOfDay(rule, logged, day, changed) > 0) {
            ++streak;
            day = daysBefore(day, 1);
        }
        return true;
    });
    return streak;
}

WritingFigures::Streaks WritingFigures::streaks(const std::vector<qint64> &words)
{
    Streaks streaks;
    int run = 0;
    for (const qint64 day : words) {
        // Words of 0, 5, 3, 0, 7 give runs of 0, 1, 2, 0, 1, so the longest is 2 and the current
        // 1.
        run = day > 0 ? run + 1 : 0;
        streaks.longest = std::max(streaks.longest, run);
    }
    streaks.current = run;
    return streaks;
}

QHash<QString, qint64> WritingFigures::loggedWordsByDay(const Database &db, const QString &firstDay,
                                                        const QString &lastDay)
{
    // Logs of 300 and 500 on one day add up to 800. A day without logs is missing from the result
    // rather than 0, which is how wordsOfDay knows to fall back.
    return wordsByKey(db,
                      "SELECT date, sum(coalesce(json_extract(doc, '$.words'), 0)) FROM writingLogs "
                      "WHERE date >= ? AND date <= ? GROUP BY date",
                      {firstDay, lastDay});
}

qint64 WritingFigures::loggedWordsOfDay(const Database &db, const QString &day)
{
    return loggedWordsByDay(db, day, day).value(day);
}

QHash<QString, qint64> WritingFigures::chapterWordsByDay(const Database &db,
                                                         const std::optional<QString> &bookId,
                                                         const QString &firstDay)
{
    // A chapter counts with its whole wordCount on the day of its last update only: 2000 words
    // touched today add 2000 to today and nothing to earlier days. The first ten characters of
    // updatedAt are its day key.
    if (bookId)
        return wordsByKey(db,
                          "SELECT substr(updatedAt, 1, 10), sum(wordCount) FROM chapters "
                          "WHERE bookId = ? AND updatedAt >= ? GROUP BY 1",
                          {*bookId, firstDay});
    return wordsByKey(db,
                      "SELECT substr(updatedAt, 1, 10), sum(wordCount) FROM chapters "
                      "WHERE updatedAt >= ? GROUP BY 1",
                      {firstDay});
}

qint64 WritingFigures::bookWordsOfDay(const Database &db, const QString &bookId, const QString &day)
{
    return wordsChangedBetween(db, bookId, day, nextDay(day));
}

qint64 WritingFigures::wordsChangedOn(const Database &db, const std::optional<QString> &bookId,
                                      const QString &day)
{
    if (bookId)
        return bookWordsOfDay(db, *bookId, day);
    // The upper bound is the next day's key, excluded, because a timestamp within the day sorts
    // after the bare day key and an inclusive end at day would miss it.
    return sumOf(db,
                 "SELECT coalesce(sum(wordCount), 0) FROM chapters WHERE updatedAt >= ? AND updatedAt < ?",
                 {day, nextDay(day)});
}

qint64 WritingFigures::wordsChangedSince(const Database &db, const std::optional<QString> &bookId,
                                         const QString &since)
{
    // since itself is included and may be a day key or a longer timestamp, as the comparison is on
    // text.
    if (bookId)
        return sumOf(db,
                     "SELECT coalesce(sum(wordCount), 0) FROM chapters WHERE bookId = ? AND updatedAt >= ?",
                     {*bookId, since});
    return sumOf(db, "SELECT coalesce(sum(wordCount), 0) FROM chapters WHERE updatedAt >= ?", {since});
}

qint64 WritingFigures::wordsChangedBetween(const Database &db, const QString &bookId, const QString &since,
                                           const QString &until)
{
    // A sum over no rows is NULL in SQL, hence the coalesce. With until excluded, ranges that meet
    // do not count a chapter twice.
    return sumOf(db,
                 "SELECT coalesce(sum(wordCount), 0) FROM chapters "
                 "WHERE bookId = ? AND updatedAt >= ? AND updatedAt < ?",
                 {bookId, since, until});
}

qint64 WritingFigures::bookWords(const Database &db, const QString &bookId)
{
    return sumOf(db, "SELECT coalesce(sum(wordCount), 0) FROM chapters WHERE bookId = ?", {bookId});
}

qint64 WritingFigures::chapterCount(const Database &db, const QString &bookId)
{
    return sumOf(db, "SELECT count(*) FROM chapters WHERE bookId = ?", {bookId});
}

QHash<QString, WritingFigures::BookTotals> WritingFigures::totalsByBook(const Database &db)
{
    QHash<QString, BookTotals> totals;
    // One grouped pass gives what chapterCount and bookWords give for a single book. A book
    // without chapters has no entry.
    ReadQuery query(db, "SELECT bookId, count(*), coalesce(sum(wordCount), 0) FROM chapters GROUP BY bookId");
    while (query.next())
        totals.insert(query.text(0), {query.integer(1), query.integer(2)});
    return totals;
}

QString WritingFigures::daysBefore(const QString &dayKey, int days)
{
    // Only the first ten characters are parsed, so a full timestamp works too. Text that is no
    // date gives an empty string.
    return QDate::fromString(dayKey.left(10), Qt::ISODate).addDays(-days).toString(Qt::ISODate);
}

} // namespace tessaly
