#pragma once

#include "app/platformschedule.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// One cell of an update calendar: the calendar date it shows, as a day key too.
struct CalendarCell
{
    QDate date;
    QString dayKey;
    bool inMonth = false;
    bool today = false;

    bool operator==(const CalendarCell &) const = default;
};

// What one day of an update calendar holds, as its owner counts it.
struct CalendarDay
{
    int scheduled = 0; // platforms whose update weekdays hold the day's weekday
    int entries = 0;   // statistics entries dated that day

    bool operator==(const CalendarDay &) const = default;
};

// The month an update calendar shows: whole weeks from the Sunday on or before the first, five
// rows, or six when the month reaches into a sixth week (five would hide its last days).
class UpdateCalendar final
{
public:
    static constexpr int weekDays = 7;

    enum class ToolTipOrder { EntriesFirst, ScheduledFirst };

    // Shows the month of the given day.
    explicit UpdateCalendar(const QDate &day);

    QDate month() const { return m_first; }
    void showMonthOf(const QDate &day);
    void showPrevious();
    void showNext();

    QDate firstShown() const;
    int rows() const;
    QDate lastShown() const { return firstShown().addDays(rows() * weekDays - 1); }
    // Row by row, Sunday first; today is the local calendar date of now (Clock).
    std::vector<CalendarCell> cells() const;

    // The month's full name and the year in a language ("January 2027", "2027年1月").
    static QString heading(const QDate &month, const QString &language);
    // Short weekday names, Sunday first, in the interface language.
    static QStringList weekdayNames();
    // The number of entries and of scheduled platforms joined by " / ", in the given order.
    static QString toolTip(const CalendarDay &day, ToolTipOrder order);
    // The local calendar date of now.
    static QDate today();
    static QString dayKey(const QDate &date) { return date.toString(Qt::ISODate); }

    // The days of the cells: the platforms' schedule and the entries counted per day key.
    static QHash<QString, CalendarDay> days(const std::vector<CalendarCell> &cells,
                                            const std::vector<ScheduledPlatform> &platforms,
                                            const QHash<QString, int> &entriesByDay);
    // Statistics entries per day key from first through last: the book's, or every book's.
    static QHash<QString, int> entriesByDay(const Database &db, const std::optional<QString> &bookId,
                                            const QDate &first, const QDate &last);

private:
    QDate m_first;
};

} // namespace tessaly
