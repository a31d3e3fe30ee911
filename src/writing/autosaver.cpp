#include "writing/autosaver.h"

#include "store/livequery.h"

namespace tessaly {

AutoSaver::AutoSaver(Database &db, std::function<ChapterChanges()> currentContent, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_currentContent(std::move(currentContent))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &AutoSaver::timedOut);
}

AutoSaver::~AutoSaver() = default;

void AutoSaver::noteChange(const QString &chapterId)
{
    m_chapterId = chapterId;
    m_timer.start();
}

void AutoSaver::timedOut()
{
    flush();
}

bool AutoSaver::flush()
{
    m_timer.stop();
    if (!isPending())
        return true;
    return save(m_chapterId, m_currentContent());
}

bool AutoSaver::save(const QString &chapterId, ChapterChanges content)
{
    std::optional<LiveQuery::OwnWrite> own;
    if (m_ownQuery)
        own.emplace(*m_ownQuery);
    const ChapterSaver::Outcome outcome = ChapterSaver::save(m_db, chapterId, std::move(content), m_lastDay);
    own.reset();
    m_lastDay = outcome.ok() ? std::optional(outcome.today) : std::nullopt;
    if (!outcome.result.ok()) {
        m_chapterId = chapterId;
        if (!m_failing)
            Q_EMIT failed(outcome.result);
        m_failing = true;
        return false;
    }
    m_failing = false;
    if (m_chapterId == chapterId)
        m_chapterId.clear();
    if (outcome.chapterExists)
        Q_EMIT saved(outcome);
    return true;
}

void AutoSaver::dropIfFor(const QString &chapterId)
{
    if (isPending(chapterId)) {
        m_timer.stop();
        m_chapterId.clear();
    }
}

} // namespace tessaly
