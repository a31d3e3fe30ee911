#pragma once

#include "store/storeresult.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// The settings record "ui.update-reminder". Dates are day keys (YYYY-MM-DD).
struct UpdateReminderSettings
{
    static const QString settingKey;

    bool enabled = true;
    std::optional<QString> lastDismissedDate;
    std::optional<QString> lastNotifiedDate;
    bool permissionAsked = false;

    bool operator==(const UpdateReminderSettings &) const = default;

    static UpdateReminderSettings read(const Database &db);
    // Stores the whole object; callers change one field of what they read.
    static StoreResult write(Database &db, const UpdateReminderSettings &settings);
};

} // namespace tessaly
