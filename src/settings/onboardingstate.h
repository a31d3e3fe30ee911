#pragma once

#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// The settings record "ui.onboarding": whether the current tour was closed or finished.
struct OnboardingState
{
    static const QString settingKey;
    static const QString currentVersion; // "v2"

    bool completed = false;
    QString version = currentVersion;

    // The tour opens on start until the current version has been completed.
    bool tourDue() const { return !completed || version != currentVersion; }

    static OnboardingState read(const Database &db);
    static StoreResult write(Database &db, const OnboardingState &state);
    // Stores {completed: true, version: "v2"}.
    static StoreResult complete(Database &db);
};

} // namespace tessaly
