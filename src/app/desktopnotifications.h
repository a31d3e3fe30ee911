#pragma once

#include "app/notificationsink.h"

namespace tessaly {

// System notifications through the desktop's notification service (org.freedesktop.Notifications
// on the session bus). Such a desktop asks no permission: it is granted once the service answers.
class DesktopNotifications final : public NotificationSink
{
public:
    bool supported() const override;
    bool permitted() const override { return supported(); }
    void askPermission(std::function<void(bool granted)> answered) override;
    void show(const QString &title, const QString &body) override;
};

} // namespace tessaly
