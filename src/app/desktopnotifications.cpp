#include "app/desktopnotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace tessaly {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// How long the desktop keeps the notification up, in milliseconds; -1 leaves it to the desktop.
constexpr int kExpiry = -1;

} // namespace

bool DesktopNotifications::supported() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // The service may be started on demand by the bus rather than running already.
    return bus.interface()->isServiceRegistered(kService).value() ||
           bus.interface()->activatableServiceNames().value().contains(kService);
}

void DesktopNotifications::askPermission(std::function<void(bool granted)> answered)
{
    answered(supported());
}

void DesktopNotifications::show(const QString &title, const QString &body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << QStringLiteral("app.tessaly.Tessaly")
         << title << body << QStringList() << QVariantMap() << kExpiry;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

} // namespace tessaly
