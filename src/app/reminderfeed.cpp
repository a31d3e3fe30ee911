/*
 * Holds the last built reminder list and rebuilds it for two causes: a change in one of the
 * watched tables, or the start of a new local day. Both go through refresh, which compares the new
 * list with the held one. The static methods turn a count or a reminder into display text and do
 * not touch the held list.
 */
#include "app/reminderfeed.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "store/clock.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace tessaly {

ReminderFeed::ReminderFeed(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    new LiveQuery(
        db, {Tables::platforms, Tables::platformStats, Tables::projects, Tables::books},
        [this] { refresh(); }, this);
    m_newDay = new QTimer(this);
    m_newDay->setSingleShot(true);
    m_newDay->setTimerType(Qt::VeryCoarseTimer);
    // The timer fires once and is then set again from the clock, so a day of 23 or 25 hours does
    // not shift later wake-ups.
    connect(m_newDay, &QTimer::timeout, this, [this] {
        refresh();
        scheduleNewDay();
    });
    scheduleNewDay();
}

void ReminderFeed::scheduleNewDay()
{
    // A second past midnight, so the new day's key is certain to have begun.
    m_newDay->start(std::chrono::milliseconds(msToNextLocalDay() + 1000));
}

// At 23:59:30 local time this gives 30000, and scheduleNewDay then waits 31000.
qint64 ReminderFeed::msToNextLocalDay()
{
    const QDateTime now = Clock::toLocal(Clock::nowUtc());
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), Clock::localZone());
    return std::max<qint64>(0, now.msecsTo(midnight));
}

void ReminderFeed::refresh()
{
    std::vector<Reminder> reminders = ReminderList::build(m_db);
    // An equal list ends here, so changed is emitted only when the reminders really differ.
    if (reminders == m_reminders)
        return;
    m_reminders = std::move(reminders);
    Q_EMIT changed();
}

QString ReminderFeed::windowTitleFor(int count)
{
    const QString product = QStringLiteral("Tessaly");
    return count > 0 ? QStringLiteral("(%1) %2").arg(count).arg(product) : product;
}

QString ReminderFeed::labelText(const Reminder &reminder)
{
    return reminder.hasLabel ? reminder.label : translate(QStringLiteral("frame.book.none"));
}

QString ReminderFeed::detailText(const Reminder &reminder)
{
    const QVariantMap values{
        {QStringLiteral("date"), formatDate(reminder.date, I18n::instance().language())}};
    switch (reminder.kind) {
    case ReminderKind::DueToday:
        return translate(QStringLiteral("frame.reminders.dueToday"));
    case ReminderKind::Overdue:
        return translate(QStringLiteral("frame.reminders.overdue"), values);
    case ReminderKind::Deadline:
        return translate(QStringLiteral("frame.reminders.deadline"), values);
    }
    // Reached only by a kind outside the three above.
    return {};
}

} // namespace tessaly
