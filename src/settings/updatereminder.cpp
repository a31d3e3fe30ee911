/*
 * Converts the update reminder settings to and from one record in the settings table. Reading
 * tolerates missing fields, while writing replaces the whole record, so callers start from what
 * read returned.
 */
#include "settings/updatereminder.h"

#include "store/settingstable.h"

namespace tessaly {

const QString UpdateReminderSettings::settingKey = QStringLiteral("ui.update-reminder");

namespace {

// An unset day is written as null, which dateField reads back as unset.
Record dateValue(const std::optional<QString> &day)
{
    return day ? Record(toUtf8(*day)) : Record(nullptr);
}

// A missing field, null or a value of another type gives no day. The text is not checked to be a
// date.
std::optional<QString> dateField(const Record &value, const char *field)
{
    const auto it = value.find(field);
    if (it == value.end() || !it->is_string())
        return std::nullopt;
    return fromUtf8(it->get_ref<const std::string &>());
}

Record toRecord(const UpdateReminderSettings &settings)
{
    return Record{{"enabled", settings.enabled},
                  {"lastDismissedDate", dateValue(settings.lastDismissedDate)},
                  {"lastNotifiedDate", dateValue(settings.lastNotifiedDate)},
                  {"permissionAsked", settings.permissionAsked}};
}

} // namespace

UpdateReminderSettings UpdateReminderSettings::read(const Database &db)
{
    // The defaults serve twice: as the fallback for the whole record and for each flag in it.
    const UpdateReminderSettings defaults;
    const Record value = SettingsTable::readSetting(db, settingKey, toRecord(defaults));
    UpdateReminderSettings settings;
    settings.enabled = boolField(value, "enabled", defaults.enabled);
    settings.lastDismissedDate = dateField(value, "lastDismissedDate");
    settings.lastNotifiedDate = dateField(value, "lastNotifiedDate");
    settings.permissionAsked = boolField(value, "permissionAsked", defaults.permissionAsked);
    return settings;
}

StoreResult UpdateReminderSettings::write(Database &db, const UpdateReminderSettings &settings)
{
    return SettingsTable::writeSetting(db, settingKey, toRecord(settings));
}

} // namespace tessaly
