/*
 * Converts the AI settings between their stored record and memory, and derives from them what the
 * interface shows. Reading starts from a full set of defaults and overlays the stored entries that
 * are well formed, so there is one entry per provider in the table whatever the record holds. The
 * status functions depend on that when they look up a provider's entry. Usability, badges and
 * availability all rest on the same test of whether a provider has the key it needs.
 */
#include "ai/aisettings.h"

#include "ai/aiprovider.h"

#include <algorithm>

namespace tessaly {

namespace {

bool isKnownSelection(const QString &id)
{
    return id == kAiNone || findAiProvider(id) != nullptr;
}

AiProviderConfig defaultConfig(const QString &id)
{
    AiProviderConfig config;
    config.provider = id;
    return config;
}

AiProviderConfig configFromRecord(const QString &id, const Record &stored)
{
    AiProviderConfig config = defaultConfig(id);
    config.apiKey = textField(stored, "apiKey");
    const QString status = textField(stored, "status");
    // Any other stored status, including a missing one, leaves the default "idle".
    if (status == QLatin1String("success") || status == QLatin1String("error"))
        config.status = status;
    const auto updatedAt = stored.find("updatedAt");
    if (updatedAt != stored.end() && updatedAt->is_string())
        config.updatedAt = fromUtf8(updatedAt->get_ref<const std::string &>());
    return config;
}

} // namespace

AiSettings AiSettings::defaults()
{
    AiSettings settings;
    for (const AiProvider &provider : aiProviders())
        settings.providers.push_back(defaultConfig(provider.id));
    return settings;
}

AiSettings AiSettings::fromRecord(const Record &stored)
{
    AiSettings settings = defaults();
    if (!stored.is_object())
        return settings;
    const QString selected = textField(stored, "selectedProvider", kAiNone);
    // A selection that is not in the provider table falls back to "none", so the rest of the
    // program need not handle unknown ids.
    settings.selectedProvider = isKnownSelection(selected) ? selected : kAiNone;
    const auto providers = stored.find("providers");
    if (providers == stored.end() || !providers->is_object())
        return settings;
    // The loop runs over the known providers rather than the stored map, so stored entries with
    // unknown ids are dropped and the table's order is kept.
    for (AiProviderConfig &config : settings.providers) {
        const auto entry = providers->find(toUtf8(config.provider));
        if (entry != providers->end() && entry->is_object())
            config = configFromRecord(config.provider, *entry);
    }
    return settings;
}

bool AiSettings::clearStoredKeys(Record &stored)
{
    if (!stored.is_object())
        return false;
    const auto providers = stored.find("providers");
    if (providers == stored.end() || !providers->is_object())
        return false;
    bool cleared = false;
    for (Record &entry : *providers) {
        const auto key = entry.is_object() ? entry.find("apiKey") : entry.end();
        // A value that is not a string, such as null or a number, counts as a key too and is
        // replaced. Entries that are not objects are skipped.
        if (key != entry.end() && !(key->is_string() && key->get_ref<const std::string &>().empty())) {
            *key = "";
            cleared = true;
        }
    }
    return cleared;
}

Record AiSettings::toRecord() const
{
    Record providerMap = Record::object();
    for (const AiProviderConfig &config : providers) {
        // The key is written empty whatever the configuration holds; AiSettingsStore puts one back
        // where it still has to rest in the record.
        providerMap[toUtf8(config.provider)] = Record{
            {"provider", toUtf8(config.provider)},
            {"apiKey", ""},
            {"status", toUtf8(config.status)},
            {"updatedAt", config.updatedAt ? Record(toUtf8(*config.updatedAt)) : Record(nullptr)},
        };
    }
    return Record{{"selectedProvider", toUtf8(selectedProvider)}, {"providers", providerMap}};
}

AiProviderConfig &AiSettings::config(const QString &providerId)
{
    // Casting away const is allowed because this overload runs on a settings object that is itself
    // not const.
    return const_cast<AiProviderConfig &>(std::as_const(*this).config(providerId));
}

const AiProviderConfig &AiSettings::config(const QString &providerId) const
{
    const auto found = std::find_if(providers.begin(), providers.end(), [&](const AiProviderConfig &config) {
        return config.provider == providerId;
    });
    // The id must belong to an entry of the list. "none" has no entry, so callers look the
    // provider up first.
    Q_ASSERT(found != providers.end());
    return *found;
}

bool isProviderUsable(const AiProvider &provider, const AiProviderConfig &config)
{
    return !provider.requiresKey || !config.trimmedKey().isEmpty();
}

int configuredProviderCount(const AiSettings &settings)
{
    int count = 0;
    for (const AiProvider &provider : aiProviders()) {
        if (isProviderUsable(provider, settings.config(provider.id)))
            ++count;
    }
    return count;
}

AiStatusBadge aiStatusBadge(const AiProvider &provider, const AiProviderConfig &config)
{
    // The order of the checks matters. A keyless provider is Local until it has been tested, then
    // shows the test's result. A missing key outranks the status, so an entry with "success" but
    // an emptied key shows NotSet.
    if (!provider.requiresKey && config.status == QLatin1String("idle"))
        return AiStatusBadge::Local;
    if (!isProviderUsable(provider, config))
        return AiStatusBadge::NotSet;
    if (config.status == QLatin1String("success"))
        return AiStatusBadge::Connected;
    if (config.status == QLatin1String("error"))
        return AiStatusBadge::Failed;
    return AiStatusBadge::Saved;
}

AiAvailability aiAvailability(const AiSettings &settings)
{
    const AiProvider *provider = findAiProvider(settings.selectedProvider);
    // "none" has no provider, so it is reported as disabled. A chosen provider that lacks its key
    // is enabled but not ready.
    if (!provider)
        return {false, false, kAiGenericLabel};
    return {true, isProviderUsable(*provider, settings.config(provider->id)), provider->displayName};
}

} // namespace tessaly
