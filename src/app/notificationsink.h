#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// Where system notifications go: the desktop's notification service, or a recorder in tests.
class NotificationSink
{
public:
    NotificationSink() = default;
    virtual ~NotificationSink() = default;
    NotificationSink(const NotificationSink &) = delete;
    NotificationSink &operator=(const NotificationSink &) = delete;

    // Whether this desktop shows system notifications at all.
    virtual bool supported() const = 0;
    virtual bool permitted() const = 0;
    // Asks the author or the desktop for permission; answered is called once, perhaps at once.
    virtual void askPermission(std::function<void(bool granted)> answered) = 0;
    virtual void show(const QString &title, const QString &body) = 0;
};

} // namespace tessaly
