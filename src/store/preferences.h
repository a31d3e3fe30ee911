#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class PreferenceStore;

// Typed access to the local preference store, so that no view spells a key or parses a value.
// JSON preferences that are missing or do not parse read as their defaults.
class Preferences final
{
public:
    explicit Preferences(PreferenceStore &store);

    PreferenceStore &store() { return m_store; }

    // The frame's five preferences, stored as JSON text.
    QString module() const;
    void setModule(const QString &key);
    std::optional<QString> book() const;
    void setBook(const std::optional<QString> &bookId);
    bool sidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);
    QString language() const;
    void setLanguage(const QString &language);
    // "light" or "dark"; the default follows the system's colour scheme.
    QString theme(bool systemPrefersDark) const;
    void setTheme(const QString &theme);

    // The string layer's own cache of the last language it switched to (plain text).
    std::optional<QString> cachedLanguage() const;
    void setCachedLanguage(const QString &language);

    // Generic JSON preferences for other owners (drafts, panel states).
    Record readJson(const QString &key) const;
    void writeJson(const QString &key, const Record &value);
    std::optional<QString> readText(const QString &key) const;
    void writeText(const QString &key, const QString &value);
    void remove(const QString &key);

private:
    QString jsonText(const QString &key, const QString &fallback) const;

    PreferenceStore &m_store;
};

} // namespace tessaly
