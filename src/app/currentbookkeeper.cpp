/*
 * Every trigger, a changed id or a write to books, ends in reevaluate, which reads the book keys,
 * lets choose pick one and then either corrects the current id or applies it. A correction comes
 * back through the changed signal, so apply runs on a settled id.
 */
#include "app/currentbookkeeper.h"

#include "app/currentbook.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/tablenames.h"

namespace tessaly {

CurrentBookKeeper::CurrentBookKeeper(Database &db, Preferences &preferences, CurrentBook &current,
                                     QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_preferences(preferences)
    , m_current(current)
{
    m_current.setId(m_preferences.read(PreferenceKeys::book));
    // A view may set any id; it is checked against the books like a stored one.
    connect(&m_current, &CurrentBook::changed, this, &CurrentBookKeeper::reevaluate);
    new LiveQuery(
        db, {Tables::books}, [this] { reevaluate(); }, this);
}

std::optional<QString> CurrentBookKeeper::choose(const std::optional<QString> &kept,
                                                 const QStringList &bookIdsInKeyOrder)
{
    if (kept && bookIdsInKeyOrder.contains(*kept))
        return kept;
    if (bookIdsInKeyOrder.isEmpty())
        return std::nullopt;
    return bookIdsInKeyOrder.front();
}

void CurrentBookKeeper::reevaluate()
{
    QStringList ids;
    for (const QVariantList &row : m_db.select(QStringLiteral("SELECT key FROM books ORDER BY key")))
        ids.append(row.value(0).toString());
    const std::optional<QString> chosen = choose(m_current.id(), ids);
    // With books "a" and "b" and the current id "x", "a" is chosen and set; the nested call finds
    // "a" in place and applies it, so this outer call must not apply again.
    if (chosen != m_current.id())
        m_current.replaceVanished(chosen); // re-enters through the changed signal
    else
        apply(chosen);
}

void CurrentBookKeeper::apply(const std::optional<QString> &id)
{
    m_preferences.write(PreferenceKeys::book, id);
    std::optional<Record> record = id ? m_db.get(Tables::books, *id) : std::nullopt;
    // Comparing whole records keeps the signal back when another book was written.
    if (record == m_book)
        return;
    m_book = std::move(record);
    Q_EMIT bookChanged();
}

} // namespace tessaly
