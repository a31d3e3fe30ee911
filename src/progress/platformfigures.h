#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// A statistics entry as the platform-stats view and the command line read it: no notes, no words.
struct StatEntry
{
    QString id;
    QString platformId;
    QString date; // as stored: a day key, or whatever was typed before dates were checked
    QString chapterId;
    qint64 views = 0;
    qint64 subscribers = 0;

    bool operator==(const StatEntry &) const = default;
};

// Differences of this week's sums from last week's.
struct Growth
{
    qint64 views = 0;
    qint64 subscribers = 0;

    bool operator==(const Growth &) const = default;
};

// The figures of a book's statistics entries: latest per platform, the week-on-week growth, the
// chart values. Weeks run Sunday to Saturday; an entry belongs to the week holding its date, and
// an entry whose date is no day key to none.
class PlatformFigures final
{
public:
    // Every entry of the book, ascending by date and then id.
    static std::vector<StatEntry> readBook(const Database &db, const QString &bookId);

    // The platform's entry with the greatest date, ties to the id that sorts first; none without.
    static std::optional<StatEntry> latest(const std::vector<StatEntry> &entries, const QString &platformId);
    // Entries of a platform in date order (then id), ascending or descending.
    static std::vector<StatEntry> ofPlatform(const std::vector<StatEntry> &entries, const QString &platformId,
                                             bool ascending);
    static std::vector<StatEntry> ofDay(const std::vector<StatEntry> &entries, const QString &dayKey);
    // This week (the one holding today, a local date) minus last week.
    static Growth growth(const std::vector<StatEntry> &entries, const QDate &today);
    static QDate weekStart(const QDate &day);
    // Entries per day key.
    static QHash<QString, int> countsByDay(const std::vector<StatEntry> &entries);

    // A valid calendar date written YYYY-MM-DD.
    static bool isDayKey(const QString &text);
    static std::optional<QDate> dateOf(const QString &text);
    // "MM/DD" of a day key; other text as it is.
    static QString chartLabel(const QString &date);
    // "+" before 0 or more, with the interface language's separators.
    static QString signedText(qint64 difference);
    // A count typed into a number field: digits, group separators ignored ("1,234"); empty is 0;
    // anything else (a sign, a decimal point, letters, more than 18 digits) none.
    static std::optional<qint64> parseCount(const QString &text);
};

} // namespace tessaly
