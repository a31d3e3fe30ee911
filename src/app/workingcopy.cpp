/*
 * Keeps an editable draft of one record and writes it back to its table. edit() marks the draft
 * pending and starts the timer; the timer, save() and leave() all end in store(), which rereads
 * the record before writing. That reread and the live query's both go through follow(), which
 * compares the record with the last one seen and carries a pending edit over or sets it aside.
 * restoreKeptAside() makes such an edit pending again.
 */
#include "app/workingcopy.h"

#include "app/recordrebase.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace tessaly {

WorkingCopy::WorkingCopy(Database &db, Settings settings, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_table(std::move(settings.table))
    , m_key(std::move(settings.key))
    , m_rule(settings.rule)
    , m_stampField(std::move(settings.stampField))
    , m_timer(new QTimer(this))
{
    // Held as QPointer, so a query deleted before the copy turns null and store() skips it.
    for (LiveQuery *query : settings.ownerQueries)
        m_ownerQueries.append(query);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { store(Trigger::Timed); });
    // Only noted here; the next follow() uses the mark up.
    connect(&db, &Database::changedOutside, this, [this] { m_outsideChange = true; });
    m_query = new LiveQuery(
        db, {m_table}, [this] { reread(); }, this);
}

// Nothing is stored here: a pending edit is lost unless save() or leave() stored it before.
WorkingCopy::~WorkingCopy() = default;

void WorkingCopy::setRule(const SaveRule &rule)
{
    m_rule = rule;
    // A running timer still has the old delay, so it is started afresh under the new rule, or not
    // at all when saving is explicit.
    m_timer->stop();
    if (m_pending)
        scheduleSave();
}

void WorkingCopy::edit(const std::function<void(Record &)> &change)
{
    // Changing a copy lets an edit without effect be told apart and dropped.
    Record edited = m_draft;
    change(edited);
    if (edited == m_draft)
        return;
    m_draft = std::move(edited);
    // Typing the stored value back ends the pending state, but a record that does not exist yet
    // stays pending.
    m_pending = m_draft != m_stored || !m_exists;
    if (m_asleep)
        enter(); // the author is at it again: the view stayed after all
    if (m_pending)
        scheduleSave();
    else
        m_timer->stop();
}

void WorkingCopy::scheduleSave()
{
    if (m_asleep || m_rule.kind == SaveRule::Kind::Explicit)
        return;
    // After a pause the wait starts again with every edit; periodically it runs from the first.
    if (m_rule.kind == SaveRule::Kind::AfterQuiet || !m_timer->isActive())
        m_timer->start(int(m_rule.delay.count()));
}

StoreResult WorkingCopy::save()
{
    return store(Trigger::Explicit);
}

StoreResult WorkingCopy::store(Trigger trigger)
{
    m_timer->stop();
    if (!m_pending)
        return {};
    // Whatever was committed meanwhile, by this window or another program, is taken in first.
    m_db.checkForOutsideChanges();
    reread();
    // The reread may have set the edit aside or found the same values already stored.
    if (!m_pending)
        return {};
    // The stamp goes into a copy, so a failed write leaves the draft as it was.
    Record record = m_draft;
    if (!m_stampField.empty())
        record[m_stampField] = toUtf8(Clock::nowIso());
    StoreResult result;
    {
        // These must live until put() returns; they mark the write as the owner's own.
        std::vector<std::unique_ptr<LiveQuery::OwnWrite>> own;
        own.push_back(std::make_unique<LiveQuery::OwnWrite>(*m_query));
        for (const QPointer<LiveQuery> &query : m_ownerQueries)
            if (query)
                own.push_back(std::make_unique<LiveQuery::OwnWrite>(*query));
        result = m_db.put(m_table, record);
    }
    if (!result.ok()) {
        if (trigger == Trigger::Timed)
            Q_EMIT saveFailed(result);
        return result;
    }
    // The draft takes the stamp too; otherwise it would differ from the stored record and look
    // edited.
    m_draft = record;
    m_stored = std::move(record);
    m_exists = true;
    m_pending = false;
    Q_EMIT saved(trigger);
    return result;
}

StoreResult WorkingCopy::leave()
{
    m_timer->stop();
    const StoreResult result = store(Trigger::Explicit);
    if (result.ok()) {
        m_asleep = true;
        m_query->setAwake(false);
    }
    return result;
}

void WorkingCopy::enter()
{
    m_asleep = false;
    m_query->setAwake(true);
    if (m_pending)
        scheduleSave();
}

void WorkingCopy::reread()
{
    follow(m_db.get(m_table, m_key));
}

void WorkingCopy::follow(const std::optional<Record> &stored)
{
    // Cleared even when this record turns out unchanged, so that an old outside commit is not
    // blamed for a later change.
    const bool outside = std::exchange(m_outsideChange, false);
    const Record now = stored.value_or(Record::object());
    if (stored.has_value() == m_exists && now == m_stored)
        return;
    const Record base = std::exchange(m_stored, now);
    const bool existed = std::exchange(m_exists, stored.has_value());
    if (m_pending) {
        const RebasedEdit rebased = rebaseEdit(base, m_draft, now);
        // An outside change, or a record that appeared or vanished, sets the edit aside even
        // without a field conflict.
        if (outside || !existed || !m_exists || rebased.conflict) {
            keepAside(base);
        } else {
            m_draft = rebased.record;
            // Nothing stays pending if the other side stored the same values; a timer still
            // running then finds nothing to store.
            m_pending = m_draft != m_stored;
        }
    } else {
        m_draft = now;
    }
    Q_EMIT replaced();
}

void WorkingCopy::keepAside(const Record &base)
{
    m_keptAside = m_draft;
    // Kept so that restoring can tell the fields the author changed from those changed elsewhere.
    m_keptBase = base;
    m_draft = m_stored;
    m_pending = false;
    m_timer->stop();
    Q_EMIT keptAsideChanged();
}

void WorkingCopy::restoreKeptAside()
{
    if (!m_keptAside)
        return;
    // Emptied before the signals, so their slots find no kept edit.
    const Record kept = *std::exchange(m_keptAside, std::nullopt);
    // Over a record deleted meanwhile, the whole edited record comes back.
    m_draft = m_exists ? rebaseEdit(m_keptBase, kept, m_stored, true).record : kept;
    m_pending = m_draft != m_stored || !m_exists;
    Q_EMIT keptAsideChanged();
    Q_EMIT replaced();
    if (m_pending)
        scheduleSave();
}

void WorkingCopy::discardKeptAside()
{
    if (!m_keptAside)
        return;
    m_keptAside.reset();
    Q_EMIT keptAsideChanged();
}

} // namespace tessaly
