#pragma once

#include "app/saverule.h"
#include "store/storeresult.h"
#include "writing/chaptersaver.h"
#include "writing/versionschedule.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

class BackgroundSaver;
class Database;
class LiveQuery;

// The pending automatic save of the desk, the chapter's working copy: a save rule (3 s after the
// last change unless told otherwise), leave() that stores and sleeps, flush() and a typed result,
// as every working copy. A change arms the timer for the chapter that was edited; when it runs
// out (or on flush) the editor's HTML is stored into that chapter, never into whatever chapter is
// shown by then. A failed save keeps the edit pending without a timer: the
// next change arms it again and a flush retries.
// The timed save commits on a connection of its own in the background, so typing never waits for
// the disk; the edit stays pending until that commit is done. A flush first waits for a
// background save in progress, then stores on the shared connection, so it returns with
// everything stored.
class AutoSaver final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoSaver)

public:
    static constexpr std::chrono::milliseconds defaultDelay{3000};

    // currentContent gives the editor's HTML and word count at the moment of saving.
    AutoSaver(Database &db, std::function<ChapterChanges()> currentContent, QObject *parent = nullptr);
    ~AutoSaver() override;

    // The editor changed while showing chapterId. The desk flushes before the editor shows
    // another chapter, so a pending edit always belongs to the chapter on screen.
    void noteChange(const QString &chapterId);
    void setRule(const SaveRule &rule);
    const SaveRule &rule() const { return m_rule; }
    bool isPending() const { return !m_chapterId.isEmpty(); }
    // A timed save is being committed in the background.
    bool isCommitting() const { return m_inFlight.has_value(); }
    bool isPending(const QString &chapterId) const { return isPending() && m_chapterId == chapterId; }
    QString pendingChapterId() const { return m_chapterId; }
    // The owner shows its saves from what they stored (saved()): the query does not re-run for them.
    void ignoreOwnSavesIn(LiveQuery *query) { m_ownQuery = query; }
    // Stores a pending edit now; ok when nothing is pending afterwards.
    StoreResult flush();
    // Stores the pending edit and stops the timer until enter() or the next change. A failed store
    // keeps it awake with its edit.
    StoreResult leave();
    void enter();
    bool isAsleep() const { return m_asleep; }
    // The chapter was deleted: its pending edit is dropped.
    void dropIfFor(const QString &chapterId);

Q_SIGNALS:
    void saved(const tessaly::ChapterSaver::Outcome &outcome);
    // Emitted for every failed save; firstOfRun marks the first of a run of failures, so the
    // warning shows once.
    void failed(const tessaly::StoreResult &result, bool firstOfRun);

private:
    // Where a save ran: the day's words one connection carried forward mean nothing to the other.
    enum class Connection { Shared, Background };

    void timedOut();
    void arm();
    void startBackgroundSave();
    void finishBackgroundSave();
    void announce(const ChapterSaver::Outcome &outcome);
    StoreResult save(const QString &chapterId, ChapterChanges content);
    StoreResult settle(const QString &chapterId, quint64 change, const ChapterSaver::Outcome &outcome,
                       Connection connection);
    std::optional<ChapterSaver::DayWords> lastDayOn(Connection connection) const;
    // The editor's content, asking for a version of the stored text when one is due.
    ChapterChanges contentToSave(const QString &chapterId);

    Database &m_db;
    std::function<ChapterChanges()> m_currentContent;
    QTimer m_timer;
    SaveRule m_rule = SaveRule::afterQuiet(defaultDelay);
    bool m_asleep = false;
    bool m_outsideSeen = false;
    QString m_chapterId;
    quint64 m_change = 0; // counts changes, so a save finishing late knows whether it stored the last
    LiveQuery *m_ownQuery = nullptr;
    bool m_failing = false;
    std::optional<ChapterSaver::DayWords> m_lastDay;
    Connection m_lastDayOn = Connection::Shared;
    VersionSchedule m_versions;

    struct InFlight
    {
        QString chapterId;
        quint64 change = 0;
        QFuture<ChapterSaver::Outcome> outcome;
    };
    std::unique_ptr<BackgroundSaver> m_background; // made at the first timed save
    std::optional<InFlight> m_inFlight;
    QFutureWatcher<ChapterSaver::Outcome> m_watcher;
};

} // namespace tessaly
