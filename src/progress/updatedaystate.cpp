/*
 * Works out which platforms are due today and whether the banner and the navigation dot show.
 * Changes to the tables, the timer and a successful dismiss() all lead to refresh(), which
 * recomputes everything from the database and emits changed() only when a result differs. Nothing
 * is adjusted step by step, so extra calls do no harm.
 */
#include "progress/updatedaystate.h"

#include "app/reminderlist.h"
#include "settings/updatereminder.h"
#include "store/clock.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace tessaly {

namespace {

constexpr qint64 kLongestWait = 60 * 1000;

} // namespace

UpdateDayState::UpdateDayState(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_newDay(new QTimer(this))
{
    m_newDay->setSingleShot(true);
    m_newDay->setTimerType(Qt::VeryCoarseTimer);
    // The timer is single-shot, so it has to be started again after each refresh.
    connect(m_newDay, &QTimer::timeout, this, [this] {
        refresh();
        scheduleNewDay();
    });
    new LiveQuery(
        db, {Tables::platforms, Tables::settings}, [this] { refresh(); }, this);
    scheduleNewDay();
}

void UpdateDayState::refresh()
{
    std::vector<DuePlatform> due = ReminderList::dueToday(m_db);
    const UpdateReminderSettings settings = UpdateReminderSettings::read(m_db);
    const bool dismissedToday = settings.lastDismissedDate == Clock::todayKey();
    const bool dot = !due.empty() && !dismissedToday;
    // The banner needs all that the dot needs, and reminders enabled too, so it never shows
    // without the dot.
    const bool banner = dot && settings.enabled;
    if (due == m_due && dot == m_dotShown && banner == m_bannerShown)
        return;
    m_due = std::move(due);
    m_dotShown = dot;
    m_bannerShown = banner;
    Q_EMIT changed();
}

StoreResult UpdateDayState::dismiss()
{
    UpdateReminderSettings settings = UpdateReminderSettings::read(m_db);
    settings.lastDismissedDate = Clock::todayKey();
    StoreResult result = UpdateReminderSettings::write(m_db, settings);
    // Only a stored dismissal hides anything; after a failed write the banner and dot stay, and
    // the caller gets the error.
    if (result)
        refresh();
    return result;
}

qint64 UpdateDayState::msToNextDayChange()
{
    const QDateTime now = Clock::nowUtc();
    const QDateTime local = Clock::toLocal(now);
    const QDateTime localMidnight(local.date().addDays(1), QTime(0, 0), Clock::localZone());
    const QDateTime utcMidnight(now.date().addDays(1), QTime(0, 0), QTimeZone::utc());
    // At 23:30 in a zone two hours ahead of UTC, local midnight is 30 minutes away and UTC
    // midnight 150, so the result is 1,800,000.
    return std::max<qint64>(0, std::min(now.msecsTo(localMidnight), now.msecsTo(utcMidnight)));
}

void UpdateDayState::scheduleNewDay()
{
    // A second past the change, so the new day has certainly begun; at least every minute, since
    // a timer does not count the time the computer sleeps and the clock may be set meanwhile.
    m_newDay->start(std::chrono::milliseconds(std::min<qint64>(msToNextDayChange() + 1000, kLongestWait)));
}

} // namespace tessaly
