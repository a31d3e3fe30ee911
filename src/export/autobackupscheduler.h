#pragma once

#include "export/autobackups.h"
#include "store/backgroundconnection.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace tessaly {

// Writes the automatic backup when the program starts and every 4 hours while it runs, on a
// connection of its own in the background, never two at once. Time is read through Clock at
// each look, so a test moves the clock and calls check() instead of waiting for the timer.
class AutoBackupScheduler final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoBackupScheduler)

public:
    static constexpr qint64 intervalSeconds = 4 * 3600;
    static constexpr std::chrono::milliseconds defaultLook{60 * 1000};

    explicit AutoBackupScheduler(QString databasePath, QObject *parent = nullptr,
                                 std::chrono::milliseconds lookEvery = defaultLook);
    ~AutoBackupScheduler() override;

    // Writes the first backup now and looks again on the timer.
    void start();
    // Starts a backup when one is due and none is being written.
    void check();
    bool isWriting() const { return m_writing; }
    // Waits for the backup being written, if any, and announces it.
    void waitForBackup();

Q_SIGNALS:
    void written(const tessaly::AutoBackups::Result &result);
    // The volume is short of room: said once a run, however often a backup is skipped.
    void spaceShort();
    void failed(const QString &error);

private:
    void finished();

    BackgroundConnection m_connection;
    QTimer m_timer;
    QFutureWatcher<AutoBackups::Result> m_watcher;
    QDateTime m_nextDue; // none before the first backup
    bool m_warned = false;
    bool m_writing = false; // until the backup's outcome is announced
};

} // namespace tessaly
