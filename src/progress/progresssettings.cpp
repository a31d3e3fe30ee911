#include "progress/progresssettings.h"

#include "store/database.h"
#include "store/settingstable.h"

#include <cmath>

namespace tessaly {

namespace {

// Decimal text is valid JSON, but a value may also have been stored as a JSON string.
double numberOf(const Record &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number = fromUtf8(value.get_ref<const std::string &>()).trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    return 0.0;
}

} // namespace

qint64 ProgressSettings::goal(const Database &db)
{
    const double stored = numberOf(SettingsTable::readValue(db, goalKey));
    // Beyond any sensible goal a value is as unreadable as text, and would overflow.
    if (!std::isfinite(stored) || std::fabs(stored) >= 1e12 || std::llround(stored) == 0)
        return defaultGoal;
    return std::llround(stored);
}

StoreResult ProgressSettings::setGoal(Database &db, qint64 goal)
{
    return SettingsTable::writeSetting(db, goalKey, Record(goal));
}

bool ProgressSettings::sound(const Database &db)
{
    const Record stored = SettingsTable::readValue(db, soundKey);
    if (stored.is_boolean())
        return stored.get<bool>();
    return !(stored.is_string() && stored.get_ref<const std::string &>() == "false");
}

StoreResult ProgressSettings::setSound(Database &db, bool on)
{
    return SettingsTable::writeSetting(db, soundKey, Record(on));
}

} // namespace tessaly
