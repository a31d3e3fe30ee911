#pragma once

#include "store/preferencekeys.h"
#include "store/record.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tessaly {

class PreferenceStore;

// Typed access to the local preference store through the keys of PreferenceKeys, so that no
// feature spells a key or parses a value.
class Preferences final
{
public:
    explicit Preferences(PreferenceStore &store);

    PreferenceStore &store() { return m_store; }

    QString read(const ChoicePreference &preference) const;
    void write(const ChoicePreference &preference, const QString &value);
    std::optional<QString> read(const OptionalTextPreference &preference) const;
    void write(const OptionalTextPreference &preference, const std::optional<QString> &value);
    bool read(const FlagPreference &preference) const;
    void write(const FlagPreference &preference, bool value);
    QHash<QString, bool> read(const FlagSetPreference &preference) const;
    void write(const FlagSetPreference &preference, const QHash<QString, bool> &flags);
    std::optional<QString> read(const TextPreference &preference) const;
    // False, and nothing stored, when the value is longer than the preference allows.
    bool write(const TextPreference &preference, const QString &value);
    bool read(const MarkPreference &preference) const;
    // true stores the mark, false removes it.
    void write(const MarkPreference &preference, bool set);
    std::optional<int> read(const RangePreference &preference) const;
    void write(const RangePreference &preference, int value);
    Record read(const JsonPreference &preference) const;
    void write(const JsonPreference &preference, const Record &value);
    // Removes the value of any kind of preference.
    template <typename Preference> void remove(const Preference &preference) { remove(preference.key); }

    // "light" or "dark"; the default follows the system's colour scheme.
    QString theme(bool systemPrefersDark) const;

private:
    void remove(const QString &key);

    PreferenceStore &m_store;
};

} // namespace tessaly
