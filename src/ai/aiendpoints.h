#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

namespace tessaly {

class Preferences;
struct AiProvider;

// Where each provider's requests go: the public hosts by default. An installation may name other
// hosts in the local preference store (never in the workspace, so a restored backup cannot send
// keys elsewhere). Only HTTPS addresses, or plain HTTP on the loopback interface, are accepted.
class AiEndpoints final
{
public:
    // The preference key: a JSON object of provider id → base address ("https://host[:port]").

    static AiEndpoints fromPreferences(const Preferences &preferences);
    static bool isAcceptedBaseUrl(const QUrl &url);

    // Ignores addresses that are not accepted.
    void setBaseUrl(const QString &providerId, const QUrl &url);
    QUrl url(const AiProvider &provider) const;

private:
    QHash<QString, QUrl> m_baseUrls;
};

} // namespace tessaly
