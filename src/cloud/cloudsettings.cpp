/*
 * Gathers the service address and key and decides whether they are fit to use. The load() without
 * arguments passes the real file path and process environment to the other one, which picks each
 * value and tidies the address. isConfigured() works from the two strings each time it is called.
 */
#include "cloud/cloudsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QSettings>
#include <QUrl>

namespace tessaly {

const QString CloudSettings::urlVariable = QStringLiteral("TESSALY_CLOUD_URL");
const QString CloudSettings::keyVariable = QStringLiteral("TESSALY_CLOUD_PUBLISHABLE_KEY");

bool CloudSettings::isConfigured() const
{
    const QUrl address(url);
    if (url.isEmpty() || publishableKey.isEmpty() || !address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    // QHostAddress parses only numeric addresses and stays null for a name, so localhost has to be
    // compared as text.
    const QHostAddress host(address.host());
    return address.scheme() == QLatin1String("http") &&
           (address.host() == QLatin1String("localhost") || host.isLoopback());
}

CloudSettings CloudSettings::load()
{
    return load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cloud.ini")),
                QProcessEnvironment::systemEnvironment());
}

CloudSettings CloudSettings::load(const QString &iniPath, const QProcessEnvironment &environment)
{
    const QSettings file(iniPath, QSettings::IniFormat);
    const auto pick = [&](const QString &variable, const QString &key) {
        const QString fromEnvironment = environment.value(variable).trimmed();
        // A variable that is unset or holds only spaces falls back to the file.
        return fromEnvironment.isEmpty() ? file.value(key).toString().trimmed() : fromEnvironment;
    };
    CloudSettings settings{pick(urlVariable, QStringLiteral("url")),
                           pick(keyVariable, QStringLiteral("publishableKey"))};
    // A loop, so that several trailing slashes all go.
    while (settings.url.endsWith(QLatin1Char('/')))
        settings.url.chop(1);
    return settings;
}

} // namespace tessaly
