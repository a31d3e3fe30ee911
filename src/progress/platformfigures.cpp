/*
 * Turns the stored statistics entries of a book into the values its view shows. readBook() loads
 * the entries once, and the other list functions are pure calculations over that vector, so they
 * can be called in any order. Dates stay text throughout: day keys compare in calendar order, and
 * isDayKey() is asked where other text must not count. The last functions convert between counts
 * or dates and the text shown or typed.
 */
#include "progress/platformfigures.h"

#include "store/database.h"
#include "store/readquery.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace tessaly {

namespace {

// The id breaks ties, so entries of one day keep the same order from one read to the next.
bool earlier(const StatEntry &a, const StatEntry &b)
{
    return a.date != b.date ? a.date < b.date : a.id < b.id;
}

qint64 sumInWeek(const std::vector<StatEntry> &entries, const QDate &start, qint64 StatEntry::*field)
{
    // Day keys sort as their days do; only the few texts inside the range are checked for being one.
    const QString first = start.toString(Qt::ISODate);
    // Both ends count: a week starting on the 3rd ends on the 9th, hence 6 and not 7.
    const QString last = start.addDays(6).toString(Qt::ISODate);
    qint64 sum = 0;
    for (const StatEntry &entry : entries) {
        if (entry.date >= first && entry.date <= last && PlatformFigures::isDayKey(entry.date))
            sum += entry.*field;
    }
    return sum;
}

} // namespace

std::vector<StatEntry> PlatformFigures::readBook(const Database &db, const QString &bookId)
{
    std::vector<StatEntry> entries;
    ReadQuery query(db,
                    "SELECT key, platformId, date, json_extract(doc, '$.chapterId'), "
                    "json_extract(doc, '$.views'), json_extract(doc, '$.subscribers') "
                    "FROM platformStats WHERE bookId = ? ORDER BY date, key",
                    {bookId});
    // The counts pass through double and lose any fraction: 12.7 is read as 12.
    while (query.next())
        entries.push_back({query.text(0), query.text(1), query.text(2), query.text(3),
                           qint64(query.value(4).toDouble()), qint64(query.value(5).toDouble())});
    return entries;
}

std::optional<StatEntry> PlatformFigures::latest(const std::vector<StatEntry> &entries,
                                                 const QString &platformId)
{
    std::optional<StatEntry> found;
    for (const StatEntry &entry : entries) {
        if (entry.platformId != platformId)
            continue;
        // The entries may come in any order, as each is compared with the best so far.
        if (!found || entry.date > found->date || (entry.date == found->date && entry.id < found->id))
            found = entry;
    }
    return found;
}

std::vector<StatEntry> PlatformFigures::ofPlatform(const std::vector<StatEntry> &entries,
                                                   const QString &platformId, bool ascending)
{
    std::vector<StatEntry> mine;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(mine),
                 [&](const StatEntry &entry) { return entry.platformId == platformId; });
    std::sort(mine.begin(), mine.end(), earlier);
    // Reversing turns the ids round too, so within one date the greatest id then comes first.
    if (!ascending)
        std::reverse(mine.begin(), mine.end());
    return mine;
}

std::vector<StatEntry> PlatformFigures::ofDay(const std::vector<StatEntry> &entries, const QString &dayKey)
{
    std::vector<StatEntry> day;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(day),
                 [&](const StatEntry &entry) { return entry.date == dayKey; });
    return day;
}

QDate PlatformFigures::weekStart(const QDate &day)
{
    // Qt numbers Monday 1 to Sunday 7, and the remainder makes Sunday 0. Wednesday the 6th goes
    // back 3 days to Sunday the 3rd; a Sunday stays where it is.
    return day.addDays(-(day.dayOfWeek() % 7));
}

Growth PlatformFigures::growth(const std::vector<StatEntry> &entries, const QDate &today)
{
    const QDate current = weekStart(today);
    const QDate previous = current.addDays(-7);
    // With 500 views last week and 300 this week the growth is -200. Entries dated later in the
    // current week than today count as well.
    return {sumInWeek(entries, current, &StatEntry::views) - sumInWeek(entries, previous, &StatEntry::views),
            sumInWeek(entries, current, &StatEntry::subscribers) -
                sumInWeek(entries, previous, &StatEntry::subscribers)};
}

QHash<QString, int> PlatformFigures::countsByDay(const std::vector<StatEntry> &entries)
{
    QHash<QString, int> counts;
    // A new key starts at 0. Dates are not checked here, so text that is no day key gets its own
    // count.
    for (const StatEntry &entry : entries)
        ++counts[entry.date];
    return counts;
}

bool PlatformFigures::isDayKey(const QString &text)
{
    return dateOf(text).has_value();
}

std::optional<QDate> PlatformFigures::dateOf(const QString &text)
{
    // The pattern fixes the shape and the parsing below checks the calendar: 2023-02-30 fits the
    // pattern but is no valid date.
    static const QRegularExpression dayKey(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!dayKey.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString PlatformFigures::chartLabel(const QString &date)
{
    return isDayKey(date) ? date.mid(5, 2) + QLatin1Char('/') + date.mid(8, 2) : date;
}

QString PlatformFigures::signedText(qint64 difference)
{
    // A negative number brings its own sign, so only the plus has to be added.
    const QString number = QLocale().toString(difference);
    return difference >= 0 ? QLatin1Char('+') + number : number;
}

std::optional<qint64> PlatformFigures::parseCount(const QString &text)
{
    QString digits = text;
    // The separator of the current locale goes first, then commas and spaces in every locale.
    // Where a dot groups digits, "1.234" therefore gives 1234. Emptiness is tested afterwards, so
    // a lone space counts as 0.
    digits.remove(QLocale().groupSeparator());
    digits.remove(QRegularExpression(QStringLiteral("[,\\s\\x{00a0}]")));
    if (digits.isEmpty())
        return 0;
    // Any 18-digit number fits into qint64, so the conversion below cannot overflow.
    static const QRegularExpression onlyDigits(QStringLiteral("^\\d{1,18}$"));
    if (!onlyDigits.match(digits).hasMatch())
        return std::nullopt;
    return digits.toLongLong();
}

} // namespace tessaly
