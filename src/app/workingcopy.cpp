/*
 * Keeps one draft in step with one stored record. edit() changes the draft, marks it pending and
 * lets scheduleSave() start the timer; the timer or a direct call then runs save(). Changes from
 * the other side arrive through the live query, which calls reread(). m_pending decides who wins:
 * while it is set, reread() leaves the draft alone.
 */
#include "app/workingcopy.h"

#include "app/storeresultreport.h"
#include "store/database.h"
#include "store/livequery.h"

#include <QTimer>

namespace tessaly {

WorkingCopy::WorkingCopy(Database &db, ToastCenter &toasts, const QString &table, const QString &key,
                         const QString &failureKey, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_table(table)
    , m_key(key)
    , m_failureKey(failureKey)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &WorkingCopy::save);
    m_query = new LiveQuery(
        db, {table}, [this] { reread(); }, this);
}

WorkingCopy::~WorkingCopy() = default;

void WorkingCopy::setAutoSave(AutoSave mode, std::chrono::milliseconds wait)
{
    m_mode = mode;
    m_timer->setInterval(int(wait.count()));
    // Drops a wait begun under the old mode; a pending edit then starts a new one, or none with
    // AutoSave::Never.
    m_timer->stop();
    if (m_pending)
        scheduleSave();
}

void WorkingCopy::edit(const std::function<void(Record &)> &change)
{
    change(m_draft);
    m_pending = true;
    scheduleSave();
}

// With a wait of 3 s and edits at 0, 1 and 2 s, AfterPause saves at 5 s and Periodically at 3 s.
void WorkingCopy::scheduleSave()
{
    // After a pause the wait starts again with every edit; periodically it runs from the first.
    if (m_mode == AutoSave::AfterPause || (m_mode == AutoSave::Periodically && !m_timer->isActive()))
        m_timer->start();
}

bool WorkingCopy::save()
{
    m_timer->stop();
    if (!m_pending)
        return true;
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.put(m_table, m_draft);
    }
    // On failure m_pending stays set but the timer stays stopped, so the next attempt comes with
    // the next edit or call of save().
    if (!reportStoreResult(m_toasts, result, m_failureKey)) {
        Q_EMIT saveFailed(result);
        return false;
    }
    m_pending = false;
    m_exists = true;
    Q_EMIT saved();
    return true;
}

void WorkingCopy::reread()
{
    if (m_pending)
        return; // the author's edit wins; it is stored over the change
    std::optional<Record> stored = m_db.get(m_table, m_key);
    m_exists = stored.has_value();
    // A deleted record leaves an empty object as the draft, not a null value.
    Record fresh = stored ? std::move(*stored) : Record::object();
    if (fresh == m_draft)
        return;
    m_draft = std::move(fresh);
    Q_EMIT replaced();
}

} // namespace tessaly
