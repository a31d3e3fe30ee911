#include "writing/spellchecksettingswatch.h"

#include "store/livequery.h"

namespace tessaly {

SpellcheckSettingsWatch::SpellcheckSettingsWatch(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_settings(SpellcheckSettings::load(db))
{
    new LiveQuery(
        db, {QStringLiteral("settings")}, [this] { reload(); }, this);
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
