#include "writing/autosaver.h"

namespace tessaly {

AutoSaver::AutoSaver(Database &db, std::function<QString()> currentHtml, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_currentHtml(std::move(currentHtml))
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
    return saveNow(m_chapterId, m_currentHtml());
}

bool AutoSaver::saveNow(const QString &chapterId, const QString &html)
{
    m_timer.stop();
    const ChapterSaver::Outcome outcome = ChapterSaver::save(m_db, chapterId, {.content = html});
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
