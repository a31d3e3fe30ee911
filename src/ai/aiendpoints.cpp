#include "ai/aiendpoints.h"

#include "ai/aiprovider.h"
#include "store/preferences.h"

#include <QHostAddress>

namespace tessaly {

AiEndpoints AiEndpoints::fromPreferences(const Preferences &preferences)
{
    AiEndpoints endpoints;
    const Record stored = preferences.read(PreferenceKeys::aiEndpoints);
    if (!stored.is_object())
        return endpoints;
    for (const auto &[id, value] : stored.items()) {
        if (value.is_string())
            endpoints.setBaseUrl(fromUtf8(id), QUrl(fromUtf8(value.get_ref<const std::string &>())));
    }
    return endpoints;
}

bool AiEndpoints::isAcceptedBaseUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    // Keys never cross the network in clear text.
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

void AiEndpoints::setBaseUrl(const QString &providerId, const QUrl &url)
{
    if (findAiProvider(providerId) && isAcceptedBaseUrl(url))
        m_baseUrls.insert(providerId, url);
}

QUrl AiEndpoints::url(const AiProvider &provider) const
{
    QUrl url = m_baseUrls.value(provider.id, QUrl(provider.defaultBaseUrl));
    url.setPath(provider.path);
    return url;
}

} // namespace tessaly
