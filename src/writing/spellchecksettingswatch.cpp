#include "writing/spellchecksettingswatch.h"

#include "store/livequery.h"
#include "store/tablenames.h"

namespace tessaly {

SpellcheckSettingsWatch::SpellcheckSettingsWatch(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    // The first run loads the settings; later runs follow every change to the table.
    new LiveQuery(
        db, {Tables::settings}, [this] { reload(); }, this);
}

void SpellcheckSettingsWatch::reload()
{
    SpellcheckSettings loaded = SpellcheckSettings::load(m_db);
    if (loaded == m_settings)
        return;
    m_settings = std::move(loaded);
    Q_EMIT changed(m_settings);
}

} // namespace tessaly
