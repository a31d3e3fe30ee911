/*
 * Sends at most one update-day notification per day key, provided the record of it is stored.
 * evaluate() arms a moment in m_pending, and the timer calls poll() at short intervals to compare
 * the clock with it. When the moment is reached, poll() arms the next one and calls check(), which
 * decides from the database whether to notify. The date stored after showing is what keeps later
 * checks of that day silent.
 */
#include "progress/updatedaynotifier.h"

#include "app/i18n.h"
#include "app/languagerules.h"
#include "app/notificationsink.h"
#include "app/reminderlist.h"
#include "settings/updatereminder.h"
#include "store/clock.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace tessaly {

namespace {

// The timer wakes at least this often: it does not count the time the computer sleeps.
constexpr qint64 kLongestWait = 60 * 1000;

} // namespace

UpdateDayNotifier::UpdateDayNotifier(Database &db, NotificationSink &sink, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_sink(sink)
    , m_timer(new QTimer(this))
    , m_enabled(UpdateReminderSettings::read(db).enabled)
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &UpdateDayNotifier::poll);
    // Queries read once as they are made; the frame's start is the first evaluate().
    new LiveQuery(
        db, {Tables::platforms},
        [this, started = false]() mutable {
            if (std::exchange(started, true))
                evaluate();
        },
        this);
    // The first read finds the value the constructor has just put in m_enabled, so it does not
    // evaluate.
    new LiveQuery(
        db, {Tables::settings}, [this] { settingsChanged(); }, this);
    connect(&I18n::instance(), &I18n::languageChanged, this, &UpdateDayNotifier::evaluate);
}

bool UpdateDayNotifier::checkHourReached(const QDateTime &moment)
{
    return Clock::toLocal(moment).time() >= QTime(checkHour, 0);
}

bool UpdateDayNotifier::wouldNotify(const Database &db)
{
    const UpdateReminderSettings settings = UpdateReminderSettings::read(db);
    return settings.enabled && settings.lastNotifiedDate != Clock::todayKey() &&
           !ReminderList::dueToday(db).empty();
}

// At 08:59 the result is today's 09:00; at exactly 09:00 it is already tomorrow's. Tomorrow is
// built from the local date instead of adding 24 hours, so it stays at 09:00 when the clocks
// change.
QDateTime UpdateDayNotifier::nextCheckAfter(const QDateTime &moment)
{
    const QDateTime local = Clock::toLocal(moment);
    QDateTime next(local.date(), QTime(checkHour, 0), Clock::localZone());
    if (next <= moment)
        next = QDateTime(local.date().addDays(1), QTime(checkHour, 0), Clock::localZone());
    return next.toUTC();
}

QString UpdateDayNotifier::body(const std::vector<DuePlatform> &due, const QString &language)
{
    QStringList names;
    for (const DuePlatform &platform : due)
        names.push_back(platform.displayName);
    const QString separator =
        I18n::instance().translateIn(language, QStringLiteral("updateReminder.nameSeparator"));
    return I18n::instance().translateIn(language, QStringLiteral("updateReminder.body"),
                                        {{QStringLiteral("platforms"), names.join(separator)}});
}

void UpdateDayNotifier::evaluate()
{
    m_enabled = UpdateReminderSettings::read(m_db).enabled;
    if (!m_enabled) {
        // An invalid moment makes poll() return without arming again.
        m_pending = {};
        m_timer->stop();
        return;
    }
    askPermissionOnce();
    arm();
    // arm() only looks ahead: at 10:00 it picks tomorrow, so today's check has to run here.
    if (checkHourReached(Clock::nowUtc()))
        check();
}

void UpdateDayNotifier::settingsChanged()
{
    // Only switching reminders on or off re-arms: the check's own writes change the record too.
    if (UpdateReminderSettings::read(m_db).enabled != m_enabled)
        evaluate();
}

void UpdateDayNotifier::askPermissionOnce()
{
    if (UpdateReminderSettings::read(m_db).permissionAsked || !m_sink.supported())
        return;
    // Any answer counts as asked, so a refusal is not followed by another request. The settings
    // are read again inside the callback to keep changes made before the answer came.
    m_sink.askPermission([this](bool) {
        UpdateReminderSettings settings = UpdateReminderSettings::read(m_db);
        settings.permissionAsked = true;
        UpdateReminderSettings::write(m_db, settings);
    });
}

void UpdateDayNotifier::arm()
{
    const QDateTime now = Clock::nowUtc();
    m_pending = nextCheckAfter(now);
    // At 08:59:30 the timer waits 30 seconds; at 07:00 it waits one minute, not two hours, and
    // poll() arms it again.
    m_timer->start(std::chrono::milliseconds(std::clamp<qint64>(now.msecsTo(m_pending), 0, kLongestWait)));
}

void UpdateDayNotifier::poll()
{
    if (!m_pending.isValid())
        return;
    const QDateTime now = Clock::nowUtc();
    // Has to be worked out before arm(), which replaces m_pending with the next moment.
    const bool reached = now >= m_pending;
    arm();
    // A check armed on an earlier day that is reached only now, before today's 09:00 (the computer
    // slept through it), waits for today's.
    if (reached && checkHourReached(now))
        check();
}

void UpdateDayNotifier::check()
{
    // Without permission nothing is recorded, so a later check on the same day can still notify.
    if (!wouldNotify(m_db) || !m_sink.permitted())
        return;
    const QString text = body(ReminderList::dueToday(m_db), I18n::instance().language());
    m_sink.show(QStringLiteral("Tessaly"), text);
    UpdateReminderSettings settings = UpdateReminderSettings::read(m_db);
    settings.lastNotifiedDate = Clock::todayKey();
    UpdateReminderSettings::write(m_db, settings);
    Q_EMIT notified(text);
}

} // namespace tessaly
