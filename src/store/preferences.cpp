/*
 * Turns typed preference values into the text that PreferenceStore keeps, and back. Choices,
 * optional texts, flags and flag sets all pass through the JsonPreference overloads, where parsing
 * and serialising happen; texts, marks and ranges use the store's text directly. Unreadable stored
 * text is not an error: it ends as the fallback, an empty optional or a discarded value, depending
 * on the kind. The object holds only a reference, so the store has to outlive it.
 */
#include "store/preferences.h"

#include "store/preferencestore.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

std::optional<QString> jsonString(const Record &value)
{
    // A discarded value is not a string either, so an absent key, broken JSON and a wrong type all
    // end here.
    if (!value.is_string())
        return std::nullopt;
    return fromUtf8(value.get_ref<const std::string &>());
}

} // namespace

Preferences::Preferences(PreferenceStore &store)
    : m_store(store)
{}

QString Preferences::read(const ChoicePreference &preference) const
{
    // The fallback is returned without being checked against allowed; theme relies on this, as its
    // empty fallback is not in its list.
    const std::optional<QString> value = jsonString(read(JsonPreference{preference.key}));
    if (!value || (!preference.allowed.isEmpty() && !preference.allowed.contains(*value)))
        return preference.fallback;
    return *value;
}

void Preferences::write(const ChoicePreference &preference, const QString &value)
{
    write(JsonPreference{preference.key}, toUtf8(value));
}

std::optional<QString> Preferences::read(const OptionalTextPreference &preference) const
{
    return jsonString(read(JsonPreference{preference.key}));
}

void Preferences::write(const OptionalTextPreference &preference, const std::optional<QString> &value)
{
    // None is stored as the JSON text null and the key stays; it reads back as nullopt, just as an
    // absent key does.
    write(JsonPreference{preference.key}, value ? Record(toUtf8(*value)) : Record(nullptr));
}

bool Preferences::read(const FlagPreference &preference) const
{
    const Record value = read(JsonPreference{preference.key});
    return value.is_boolean() ? value.get<bool>() : preference.fallback;
}

void Preferences::write(const FlagPreference &preference, bool value)
{
    write(JsonPreference{preference.key}, value);
}

QHash<QString, bool> Preferences::read(const FlagSetPreference &preference) const
{
    const Record stored = read(JsonPreference{preference.key});
    QHash<QString, bool> flags;
    // The result holds exactly the names in defaults; other fields of the stored object are
    // dropped.
    for (const auto &[name, fallback] : preference.defaults)
        flags.insert(name, boolField(stored, toUtf8(name), fallback));
    return flags;
}

void Preferences::write(const FlagSetPreference &preference, const QHash<QString, bool> &flags)
{
    Record value = Record::object();
    // The whole object is replaced: a name missing from flags is written as its default, not as
    // the value stored before.
    for (const auto &[name, fallback] : preference.defaults)
        value[toUtf8(name)] = flags.value(name, fallback);
    write(JsonPreference{preference.key}, value);
}

std::optional<QString> Preferences::read(const TextPreference &preference) const
{
    std::optional<QString> text = m_store.value(preference.key);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

bool Preferences::write(const TextPreference &preference, const QString &value)
{
    // size() counts UTF-16 units. With a maxLength of 3145728, a text of that size is kept and one
    // unit more is refused, leaving the earlier value in place.
    if (preference.maxLength > 0 && value.size() > preference.maxLength)
        return false;
    m_store.setValue(preference.key, value);
    return true;
}

bool Preferences::read(const MarkPreference &preference) const
{
    // An absent key compares unequal to setText, and so does any other text, so both read as not
    // set.
    return m_store.value(preference.key) == preference.setText;
}

void Preferences::write(const MarkPreference &preference, bool set)
{
    if (set)
        m_store.setValue(preference.key, preference.setText);
    else
        m_store.remove(preference.key);
}

std::optional<int> Preferences::read(const RangePreference &preference) const
{
    const std::optional<QString> text = m_store.value(preference.key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Clamped while still a double, so that a huge number cannot overflow int: for 100 to 10000,
    // "1e12" gives 10000, "50" gives 100 and "1500.6" gives 1501.
    return static_cast<int>(std::clamp<double>(std::round(number), preference.minimum, preference.maximum));
}

void Preferences::write(const RangePreference &preference, int value)
{
    m_store.setValue(preference.key,
                     QString::number(std::clamp(value, preference.minimum, preference.maximum)));
}

Record Preferences::read(const JsonPreference &preference) const
{
    const std::optional<QString> text = m_store.value(preference.key);
    if (!text)
        return Record(Record::value_t::discarded);
    // With exceptions turned off, malformed text parses to a discarded value, the same result as
    // for an absent key.
    return Record::parse(toUtf8(*text), nullptr, false);
}

void Preferences::write(const JsonPreference &preference, const Record &value)
{
    m_store.setValue(preference.key, fromUtf8(serializeRecord(value)));
}

QString Preferences::theme(bool systemPrefersDark) const
{
    const QString theme = read(PreferenceKeys::theme);
    // Empty only when neither "light" nor "dark" is stored, since any other value falls back to
    // the empty default.
    if (!theme.isEmpty())
        return theme;
    return systemPrefersDark ? QStringLiteral("dark") : QStringLiteral("light");
}

void Preferences::remove(const QString &key)
{
    m_store.remove(key);
}

} // namespace tessaly
