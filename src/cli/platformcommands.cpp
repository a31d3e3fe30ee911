/*
 * Prints platform reminders and growth figures as JSON. Each command first lets setNowFrom fix the
 * clock from --date and --time, so it can show the state of another day, and then reads the
 * database and writes to standard output. The order matters: whatever is worked out from the clock
 * must come after that call.
 */
#include "cli/commandline.h"

#include "app/reminderlist.h"
#include "app/updatecalendar.h"
#include "progress/platformfigures.h"
#include "progress/updatedaynotifier.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/record.h"
#include "store/tablenames.h"

#include <QCommandLineParser>

namespace tessaly {

namespace {

// The kind decides the keys: both update reminders carry a platformId, a deadline a bookId, and
// DueToday has no date.
Record reminderJson(const Reminder &reminder)
{
    switch (reminder.kind) {
    case ReminderKind::DueToday:
        return {{"platformId", toUtf8(reminder.id)}, {"name", toUtf8(reminder.label)}};
    case ReminderKind::Overdue:
        return {{"platformId", toUtf8(reminder.id)},
                {"name", toUtf8(reminder.label)},
                {"date", toUtf8(reminder.date)}};
    case ReminderKind::Deadline:
        // A missing title becomes null, so it stays apart from an empty one.
        return {{"bookId", toUtf8(reminder.id)},
                {"title", reminder.hasLabel ? Record(toUtf8(reminder.label)) : Record(nullptr)},
                {"deadline", toUtf8(reminder.date)}};
    }
    return nullptr;
}

} // namespace

// Returns the error text, so an empty optional means success. The clock is fixed even with neither
// option set, which holds one moment for the whole command. A part not given comes from the
// present local time: --time 09:30 alone keeps today's date, and in a zone two hours ahead of UTC
// the clock is set to 07:30 UTC.
std::optional<QString> CommandLine::setNowFrom(const QCommandLineParser &parser)
{
    const QDateTime now = Clock::toLocal(Clock::nowUtc());
    QDate date = now.date();
    QTime time = now.time();
    if (parser.isSet(QStringLiteral("date"))) {
        const std::optional<QDate> given = PlatformFigures::dateOf(parser.value(QStringLiteral("date")));
        if (!given)
            return QStringLiteral("--date needs a day as YYYY-MM-DD, not %1")
                .arg(parser.value(QStringLiteral("date")));
        date = *given;
    }
    if (parser.isSet(QStringLiteral("time"))) {
        time = QTime::fromString(parser.value(QStringLiteral("time")), QStringLiteral("HH:mm"));
        if (!time.isValid())
            return QStringLiteral("--time needs a time as HH:MM, not %1")
                .arg(parser.value(QStringLiteral("time")));
    }
    Clock::setFixedNow(QDateTime(date, time, Clock::localZone()).toUTC());
    return std::nullopt;
}

int CommandLine::platformReminders(const Database &db, const QCommandLineParser &parser)
{
    if (const std::optional<QString> error = setNowFrom(parser))
        return fail(*error, Usage);
    Record lists{{"dueToday", Record::array()}, {"overdue", Record::array()}, {"deadlines", Record::array()}};
    for (const Reminder &reminder : ReminderList::build(db)) {
        const char *list = reminder.kind == ReminderKind::DueToday  ? "dueToday"
                           : reminder.kind == ReminderKind::Overdue ? "overdue"
                                                                    : "deadlines";
        lists[list].push_back(reminderJson(reminder));
    }
    // wouldNotify is asked only once the hour has been reached, judged by the clock fixed above.
    lists["notify"] =
        UpdateDayNotifier::checkHourReached(Clock::nowUtc()) && UpdateDayNotifier::wouldNotify(db);
    return writeStandardOutput(QByteArray::fromStdString(lists.dump(2)) + '\n');
}

int CommandLine::platformGrowth(const Database &db, const QString &bookId, const QCommandLineParser &parser)
{
    if (const std::optional<QString> error = setNowFrom(parser))
        return fail(*error, Usage);
    if (!db.get(Tables::books, bookId))
        return fail(QStringLiteral("no book with the id %1").arg(bookId));
    const Growth growth =
        PlatformFigures::growth(PlatformFigures::readBook(db, bookId), UpdateCalendar::today());
    const Record json{{"views", growth.views}, {"subscribers", growth.subscribers}};
    return writeStandardOutput(QByteArray::fromStdString(json.dump(2)) + '\n');
}

} // namespace tessaly
