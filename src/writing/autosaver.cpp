#include "writing/autosaver.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"
#include "writing/backgroundsaver.h"

#include <utility>

namespace tessaly {

namespace {

// A timed save that comes due while the one before is still committing tries again this soon.
constexpr int kBusyRetryMs = 100;

} // namespace

AutoSaver::AutoSaver(Database &db, std::function<ChapterChanges()> currentContent, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_currentContent(std::move(currentContent))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoSaver::timedOut);
    connect(&m_watcher, &QFutureWatcher<ChapterSaver::Outcome>::finished, this,
            &AutoSaver::finishBackgroundSave);
    connect(&m_db, &Database::changedOutside, this, [this] { m_outsideSeen = true; });
}

AutoSaver::~AutoSaver()
{
    // The owner may be half destroyed: the save in progress is only waited for and announced.
    m_ownQuery = nullptr;
    if (m_inFlight)
        announce(m_inFlight->outcome.result());
}

void AutoSaver::noteChange(const QString &chapterId)
{
    m_chapterId = chapterId;
    ++m_change;
    m_asleep = false; // the author types: the desk is shown after all
    arm();
}

void AutoSaver::setRule(const SaveRule &rule)
{
    m_rule = rule;
    m_timer.stop();
    if (isPending())
        arm();
}

void AutoSaver::arm()
{
    if (m_asleep || m_rule.kind == SaveRule::Kind::Explicit)
        return;
    if (m_rule.kind == SaveRule::Kind::AfterQuiet || !m_timer.isActive())
        m_timer.start(int(m_rule.delay.count()));
}

StoreResult AutoSaver::leave()
{
    const StoreResult result = flush();
    m_asleep = result.ok();
    return result;
}

void AutoSaver::enter()
{
    m_asleep = false;
    if (isPending())
        arm();
}

void AutoSaver::timedOut()
{
    if (!isPending())
        return;
    // Another program's commit is first taken in by the owner, which may keep the edit aside
    // rather than have it written over that commit.
    m_outsideSeen = false;
    m_db.checkForOutsideChanges();
    if (m_inFlight || m_outsideSeen) {
        m_timer.start(kBusyRetryMs);
        return;
    }
    // A workspace that cannot be written fails the save at once, without a second connection.
    if (m_db.path().isEmpty() || m_db.isReadOnly()) {
        flush();
        return;
    }
    startBackgroundSave();
}

void AutoSaver::startBackgroundSave()
{
    if (!m_background)
        m_background = std::make_unique<BackgroundSaver>(m_db.path());
    m_db.expectCommitElsewhere();
    m_inFlight = InFlight{.chapterId = m_chapterId,
                          .change = m_change,
                          .outcome = m_background->save(m_chapterId, contentToSave(m_chapterId),
                                                        lastDayOn(Connection::Background))};
    m_watcher.setFuture(m_inFlight->outcome);
}

void AutoSaver::finishBackgroundSave()
{
    if (!m_inFlight || !m_inFlight->outcome.isFinished())
        return;
    const InFlight done = *std::exchange(m_inFlight, std::nullopt);
    const ChapterSaver::Outcome outcome = done.outcome.result();
    announce(outcome);
    settle(done.chapterId, done.change, outcome, Connection::Background);
}

void AutoSaver::announce(const ChapterSaver::Outcome &outcome)
{
    std::optional<LiveQuery::OwnWrite> own;
    if (m_ownQuery)
        own.emplace(*m_ownQuery);
    m_db.announceCommitElsewhere(outcome.ok() ? outcome.writtenTables() : QSet<QString>());
}

StoreResult AutoSaver::flush()
{
    m_timer.stop();
    if (m_inFlight) {
        m_inFlight->outcome.waitForFinished();
        finishBackgroundSave();
    }
    if (!isPending())
        return {};
    return save(m_chapterId, contentToSave(m_chapterId));
}

ChapterChanges AutoSaver::contentToSave(const QString &chapterId)
{
    ChapterChanges changes = m_currentContent();
    changes.keepVersion = m_versions.isDue(chapterId, Clock::nowUtc());
    return changes;
}

StoreResult AutoSaver::save(const QString &chapterId, ChapterChanges content)
{
    std::optional<LiveQuery::OwnWrite> own;
    if (m_ownQuery)
        own.emplace(*m_ownQuery);
    const ChapterSaver::Outcome outcome =
        ChapterSaver::save(m_db, chapterId, std::move(content), lastDayOn(Connection::Shared));
    own.reset();
    return settle(chapterId, m_change, outcome, Connection::Shared);
}

// A save is done: the edit stays pending when it failed or when the author changed the chapter
// again while it was being stored.
StoreResult AutoSaver::settle(const QString &chapterId, quint64 change, const ChapterSaver::Outcome &outcome,
                              Connection connection)
{
    m_lastDay = outcome.ok() ? std::optional(outcome.today) : std::nullopt;
    m_lastDayOn = connection;
    if (!outcome.result.ok()) {
        m_chapterId = chapterId;
        Q_EMIT failed(outcome.result, !std::exchange(m_failing, true));
        return outcome.result;
    }
    m_failing = false;
    if (!outcome.versionId.isEmpty())
        m_versions.kept(chapterId, Clock::nowUtc());
    if (m_chapterId == chapterId && m_change == change)
        m_chapterId.clear();
    if (outcome.chapterExists)
        Q_EMIT saved(outcome);
    return {};
}

std::optional<ChapterSaver::DayWords> AutoSaver::lastDayOn(Connection connection) const
{
    return m_lastDayOn == connection ? m_lastDay : std::nullopt;
}

void AutoSaver::dropIfFor(const QString &chapterId)
{
    if (isPending(chapterId)) {
        m_timer.stop();
        m_chapterId.clear();
    }
}

} // namespace tessaly
