/*
 * Works out which dates a month's calendar shows and what each of them holds. The only state is
 * the first of the month; the first date shown, the rows and the cells are derived from it on each
 * call. Apart from that, entriesByDay() counts database rows and days() joins those counts with
 * the platforms' weekdays. Cells and counts meet through dayKey(), so both sides must keep its
 * format.
 */
#include "app/updatecalendar.h"

#include "app/i18n.h"
#include "app/languagerules.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/readquery.h"

#include <QLocale>

namespace tessaly {

UpdateCalendar::UpdateCalendar(const QDate &day)
{
    showMonthOf(day);
}

void UpdateCalendar::showMonthOf(const QDate &day)
{
    // Keeping the first makes month steps exact: addMonths() would turn January 31 into February
    // 28 or 29 and stay on that day afterwards.
    m_first = QDate(day.year(), day.month(), 1);
}

void UpdateCalendar::showPrevious()
{
    m_first = m_first.addMonths(-1);
}

void UpdateCalendar::showNext()
{
    m_first = m_first.addMonths(1);
}

QDate UpdateCalendar::firstShown() const
{
    // The weekday counts from Sunday as 0, so a month beginning on a Wednesday starts 3 days
    // earlier.
    return m_first.addDays(-PlatformSchedule::weekdayOf(m_first));
}

int UpdateCalendar::rows() const
{
    const qint64 shownDays = firstShown().daysTo(m_first) + m_first.daysInMonth();
    // Rounds up to whole weeks. 31 days from a Friday give 5 + 31 = 36 days, so 42 / 7 = 6 rows;
    // 28 days from a Sunday give 4, raised to 5.
    return int((shownDays + weekDays - 1) / weekDays) > 5 ? 6 : 5;
}

std::vector<CalendarCell> UpdateCalendar::cells() const
{
    // Read once, so that the cells agree on today even if midnight passes during the loop.
    const QDate now = today();
    std::vector<CalendarCell> cells;
    const int count = rows() * weekDays;
    cells.reserve(std::size_t(count));
    for (QDate date = firstShown(); int(cells.size()) < count; date = date.addDays(1))
        cells.push_back({date, dayKey(date), date.month() == m_first.month(), date == now});
    return cells;
}

QString UpdateCalendar::heading(const QDate &month, const QString &language)
{
    const I18n &texts = I18n::instance();
    // Chinese names months by number ("1月"), English by name.
    const QString name =
        isChineseLanguage(language)
            ? texts.translateIn(language, QStringLiteral("updateCalendar.monthNumber"),
                                {{QStringLiteral("number"), month.month()}})
            : QLocale(QLocale::English).standaloneMonthName(month.month(), QLocale::LongFormat);
    return texts.translateIn(
        language, QStringLiteral("updateCalendar.heading"),
        {{QStringLiteral("month"), name}, {QStringLiteral("year"), QString::number(month.year())}});
}

QStringList UpdateCalendar::weekdayNames()
{
    // One text holds the seven names, so each translation must list them from Sunday, separated by
    // commas without spaces.
    return translate(QStringLiteral("updateCalendar.weekdays")).split(QLatin1Char(','));
}

QString UpdateCalendar::toolTip(const CalendarDay &day, ToolTipOrder order)
{
    const bool entriesFirst = order == ToolTipOrder::EntriesFirst;
    return QStringLiteral("%1 / %2")
        .arg(entriesFirst ? day.entries : day.scheduled)
        .arg(entriesFirst ? day.scheduled : day.entries);
}

QDate UpdateCalendar::today()
{
    return Clock::toLocal(Clock::nowUtc()).date();
}

QHash<QString, CalendarDay> UpdateCalendar::days(const std::vector<CalendarCell> &cells,
                                                 const std::vector<ScheduledPlatform> &platforms,
                                                 const QHash<QString, int> &entriesByDay)
{
    // The schedule depends on the weekday alone, so the platforms are counted once into seven sums
    // that the cells then look up.
    int scheduledOn[weekDays] = {};
    for (const ScheduledPlatform &platform : platforms) {
        for (int weekday = 0; weekday < weekDays; ++weekday)
            scheduledOn[weekday] += platform.updatesOn(weekday) ? 1 : 0;
    }
    QHash<QString, CalendarDay> days;
    days.reserve(qsizetype(cells.size()));
    // Each cell gets a day, even an empty one: value() gives 0 for a day key without entries.
    for (const CalendarCell &cell : cells)
        days.insert(cell.dayKey,
                    {scheduledOn[PlatformSchedule::weekdayOf(cell.date)], entriesByDay.value(cell.dayKey)});
    return days;
}

QHash<QString, int> UpdateCalendar::entriesByDay(const Database &db, const std::optional<QString> &bookId,
                                                 const QDate &first, const QDate &last)
{
    QVariantList values{dayKey(first), dayKey(last)};
    // Both ends are included. ISO day keys sort as text in date order, which lets BETWEEN compare
    // them.
    std::string sql = "SELECT date, count(*) FROM platformStats WHERE date BETWEEN ? AND ?";
    if (bookId) {
        // The third placeholder, so the book's id must follow the two dates in values.
        sql += " AND bookId = ?";
        values.push_back(*bookId);
    }
    sql += " GROUP BY date";
    QHash<QString, int> counts;
    ReadQuery query(db, sql, values);
    while (query.next())
        counts.insert(query.text(0), int(query.integer(1)));
    return counts;
}

} // namespace tessaly
