/*
 * Reads and writes the settings record that decides whether the tour opens. The defaults serve
 * twice in read(): as the fallback for the whole record and again for each field. tourDue() then
 * compares the version read with currentVersion.
 */
#include "settings/onboardingstate.h"

#include "store/settingstable.h"

namespace tessaly {

const QString OnboardingState::settingKey = QStringLiteral("ui.onboarding");
const QString OnboardingState::currentVersion = QStringLiteral("v2");

namespace {

Record toRecord(const OnboardingState &state)
{
    return Record{{"completed", state.completed}, {"version", toUtf8(state.version)}};
}

} // namespace

OnboardingState OnboardingState::read(const Database &db)
{
    const OnboardingState defaults;
    const Record value = SettingsTable::readSetting(db, settingKey, toRecord(defaults));
    OnboardingState state;
    state.completed = boolField(value, "completed", defaults.completed);
    state.version = textField(value, "version", defaults.version);
    return state;
}

StoreResult OnboardingState::write(Database &db, const OnboardingState &state)
{
    return SettingsTable::writeSetting(db, settingKey, toRecord(state));
}

StoreResult OnboardingState::complete(Database &db)
{
    // Both fields are needed: with an older version stored, tourDue() would stay true despite
    // completed.
    return write(db, OnboardingState{true, currentVersion});
}

} // namespace tessaly
