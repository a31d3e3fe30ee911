#pragma once

#include "app/platformschedule.h"

#include <QDateTime>
#include <QObject>

#include <vector>

class QTimer;

namespace tessaly {

class Database;
class NotificationSink;

// The 09:00 update-day notification. evaluate() runs when the frame starts, when the platforms or
// the interface language change and when reminders are switched on: it asks for permission once
// and arms one check for the next 09:00 local time, checking at once when that time of today has
// passed. The armed moment is held as a time of day, not as a timer's length, so a computer that
// slept or a clock that was set neither skips the check nor runs yesterday's late.
class UpdateDayNotifier final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDayNotifier)

public:
    static constexpr int checkHour = 9;

    UpdateDayNotifier(Database &db, NotificationSink &sink, QObject *parent = nullptr);

    // The armed check (UTC); invalid when none is armed.
    QDateTime pendingCheck() const { return m_pending; }

    // The next 09:00:00 local time after a moment: today's if still ahead, else tomorrow's.
    static QDateTime nextCheckAfter(const QDateTime &moment);
    // Whether a check now would notify, permission aside: reminders enabled, not yet notified
    // today and a platform due today. The check runs only from 09:00 local time on.
    static bool wouldNotify(const Database &db);
    static bool checkHourReached(const QDateTime &moment);
    // "Today is an update day. Remember to publish to {platforms}." in a language.
    static QString body(const std::vector<DuePlatform> &due, const QString &language);

public Q_SLOTS:
    void evaluate();
    // Runs the armed check when its moment has come and arms the next; the timer calls it.
    void poll();

Q_SIGNALS:
    void notified(const QString &body);

private:
    void askPermissionOnce();
    void arm();
    void check();
    void settingsChanged();

    Database &m_db;
    NotificationSink &m_sink;
    QTimer *m_timer = nullptr;
    QDateTime m_pending;
    bool m_enabled = false;
};

} // namespace tessaly
