#pragma once

#include "settings/spellchecksettings.h"

#include <QObject>

namespace tessaly {

class Database;

// Keeps the stored spellcheck settings at hand and reports each change once the turn of the event
// loop that saved it is over (several saves in one turn are reported once).
class SpellcheckSettingsWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellcheckSettingsWatch)

public:
    explicit SpellcheckSettingsWatch(Database &db, QObject *parent = nullptr);

    const SpellcheckSettings &settings() const { return m_settings; }

Q_SIGNALS:
    void changed(const tessaly::SpellcheckSettings &settings);

private:
    void reload();

    Database &m_db;
    SpellcheckSettings m_settings;
};

} // namespace tessaly
