#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tessaly {

// The two deployment settings of cloud backup: the service's base address and its publishable
// key. Read from cloud.ini beside the program (keys "url" and "publishableKey") and from the
// environment (TESSALY_CLOUD_URL, TESSALY_CLOUD_PUBLISHABLE_KEY), which wins; both trimmed.
struct CloudSettings
{
    QString url;
    QString publishableKey;

    // Both set, and the address is https, or plain http only to this computer: sessions must
    // never travel in the clear.
    bool isConfigured() const;

    static CloudSettings load();
    static CloudSettings load(const QString &iniPath, const QProcessEnvironment &environment);

    static const QString urlVariable;
    static const QString keyVariable;
};

} // namespace tessaly
