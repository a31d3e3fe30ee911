#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

struct DayWords
{
    QString day; // day key
    qint64 words = 0;
    bool operator==(const DayWords &) const = default;
};

// The one read model of words written: words per day, book words, chapter counts and streaks,
// for the desk, the progress view, home, the shelf and the share card alike. Days are UTC day
// keys (today is the key of now) and step back one calendar day at a time, so no day is counted
// twice or skipped when the local clock changes its offset.
class WritingFigures final
{
public:
    // How each view finds the words of a day.
    enum class DayRule {
        // The larger of every book's logged words that day and the book's chapter words changed
        // that day.
        Desk,
        // The day's logs, summed over books, when there is one (even of 0 words); else the book's
        // chapter words changed that day.
        Progress,
        // The first log of the day in id order when there is one; else the chapter words of every
        // book changed that day.
        Home,
    };
    struct Streaks
    {
        int current = 0; // days in a row back from today; 0 when today has no words
        int longest = 0;
        bool operator==(const Streaks &) const = default;
    };
    struct BookTotals
    {
        qint64 chapters = 0;
        qint64 words = 0;
    };

    // The desk looks back this many days before today; home and the progress view a year.
    static constexpr int deskLookBackDays = 60;
    static constexpr int yearDays = 365;

    // The days a rule's streak looks at, today included.
    static int streakWindow(DayRule rule);
    // The words of every day from firstDay through lastDay, oldest first.
    static std::vector<DayWords> wordsPerDay(const Database &db, DayRule rule,
                                             const std::optional<QString> &bookId, const QString &firstDay,
                                             const QString &lastDay);
    // The streaks of a rule up to today, over its window.
    static Streaks streaksOf(const Database &db, DayRule rule, const std::optional<QString> &bookId,
                             const QString &today);
    // The current streak alone, as streaksOf() counts it, reading only the days it reaches.
    static int currentStreak(const Database &db, DayRule rule, const std::optional<QString> &bookId,
                             const QString &today);
    // Streaks of words per day, oldest first, the last entry today.
    static Streaks streaks(const std::vector<qint64> &words);

    // Every book's logged words per day, for the days that have a log (a log of 0 included).
    static QHash<QString, qint64> loggedWordsByDay(const Database &db, const QString &firstDay,
                                                   const QString &lastDay);
    static qint64 loggedWordsOfDay(const Database &db, const QString &day);
    // Chapter words per day of change from firstDay on: the book's, or every book's without one.
    static QHash<QString, qint64> chapterWordsByDay(const Database &db, const std::optional<QString> &bookId,
                                                    const QString &firstDay);
    // The words of the book's chapters changed on a day.
    static qint64 bookWordsOfDay(const Database &db, const QString &bookId, const QString &day);
    // The same for the book's chapters, or every book's without one.
    static qint64 wordsChangedOn(const Database &db, const std::optional<QString> &bookId,
                                 const QString &day);
    // The words of the chapters changed at or after a moment (ISO text): the book's, or every book's.
    static qint64 wordsChangedSince(const Database &db, const std::optional<QString> &bookId,
                                    const QString &since);
    // The words of the book's chapters changed at or after since and before until (ISO texts).
    static qint64 wordsChangedBetween(const Database &db, const QString &bookId, const QString &since,
                                      const QString &until);
    static qint64 bookWords(const Database &db, const QString &bookId);
    static qint64 chapterCount(const Database &db, const QString &bookId);
    static QHash<QString, BookTotals> totalsByBook(const Database &db);

    // The day key n calendar days before a day key.
    static QString daysBefore(const QString &dayKey, int days);
};

} // namespace tessaly
