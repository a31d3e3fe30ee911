#pragma once

#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

struct AiProvider;

// One provider's entry of the AI settings. In memory it carries the key; the stored record never
// does (keys rest in the credential store).
struct AiProviderConfig
{
    QString provider;
    QString apiKey;
    // "idle", "success" or "error": the outcome of the last connection test.
    QString status = QStringLiteral("idle");
    // ISO time of the last connection test.
    std::optional<QString> updatedAt;

    QString trimmedKey() const { return apiKey.trimmed(); }
};

// The value of the settings record "ai.settings".
struct AiSettings
{
    static inline const QString kSettingsKey = QStringLiteral("ai.settings");

    QString selectedProvider = QStringLiteral("none");
    // One entry per provider, in the provider table's order.
    std::vector<AiProviderConfig> providers;

    static AiSettings defaults();
    // Stored fields over the defaults: an unknown selectedProvider reads as "none", each stored
    // provider entry replaces its default entry whole. Keys are taken as stored.
    static AiSettings fromRecord(const Record &stored);
    // The record to store: every apiKey empty.
    Record toRecord() const;
    // Empties every key a stored record holds in clear (one restored from an old backup), keeping
    // everything else as it is; returns whether there was one.
    static bool clearStoredKeys(Record &stored);

    AiProviderConfig &config(const QString &providerId);
    const AiProviderConfig &config(const QString &providerId) const;
};

// A provider counts as usable when it needs no key or its trimmed key is not empty.
bool isProviderUsable(const AiProvider &provider, const AiProviderConfig &config);
// How many of the five providers are usable (Ollama always is).
int configuredProviderCount(const AiSettings &settings);

enum class AiStatusBadge { Local, NotSet, Connected, Failed, Saved };
AiStatusBadge aiStatusBadge(const AiProvider &provider, const AiProviderConfig &config);

struct AiAvailability
{
    bool enabled = false;
    bool ready = false;
    QString label;
};
AiAvailability aiAvailability(const AiSettings &settings);

} // namespace tessaly
