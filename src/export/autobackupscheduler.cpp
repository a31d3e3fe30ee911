/*
 * Runs AutoBackups::write() in the background when a backup is due and reports the outcome by
 * signal. The timer only prompts check(), where m_writing and m_nextDue decide. The outcome
 * arrives through the watcher or waitForBackup(), and finished() announces it once either way.
 */
#include "export/autobackupscheduler.h"

#include "store/clock.h"
#include "store/database.h"

namespace tessaly {

AutoBackupScheduler::AutoBackupScheduler(QString databasePath, QObject *parent,
                                         std::chrono::milliseconds lookEvery)
    : QObject(parent)
    , m_connection(std::move(databasePath), BackgroundConnection::Access::Read)
{
    m_timer.setInterval(lookEvery);
    connect(&m_timer, &QTimer::timeout, this, &AutoBackupScheduler::check);
    connect(&m_watcher, &QFutureWatcher<AutoBackups::Result>::finished, this, &AutoBackupScheduler::finished);
}

AutoBackupScheduler::~AutoBackupScheduler()
{
    // Disconnected first so that the wait announces nothing; the wait keeps the members alive
    // until the job is done.
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
}

void AutoBackupScheduler::start()
{
    check();
    m_timer.start();
}

void AutoBackupScheduler::check()
{
    const QDateTime now = Clock::nowUtc();
    if (isWriting() || (m_nextDue.isValid() && now < m_nextDue))
        return;
    // Set at the start, so a failed or skipped backup also waits the full interval.
    m_nextDue = now.addSecs(intervalSeconds);
    m_writing = true;
    m_watcher.setFuture(m_connection.run<AutoBackups::Result>(
        [now](Database &db) { return AutoBackups::write(db, now); },
        [](const QString &detail) {
            AutoBackups::Result unopened;
            unopened.error = detail;
            return unopened;
        }));
}

void AutoBackupScheduler::waitForBackup()
{
    if (!isWriting())
        return;
    m_watcher.waitForFinished();
    finished();
}

void AutoBackupScheduler::finished()
{
    // Once waitForBackup() has announced the outcome, a late signal from the watcher finds
    // m_writing false and does nothing.
    if (!m_writing || !m_watcher.future().isFinished())
        return;
    m_writing = false;
    const AutoBackups::Result result = m_watcher.future().result();
    switch (result.outcome) {
    case AutoBackups::Outcome::Written:
        Q_EMIT written(result);
        break;
    case AutoBackups::Outcome::SpaceShort:
        if (!std::exchange(m_warned, true))
            Q_EMIT spaceShort();
        break;
    case AutoBackups::Outcome::Failed:
        Q_EMIT failed(result.error);
        break;
    }
}

} // namespace tessaly
