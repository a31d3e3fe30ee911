#pragma once

#include "testsupport.h"

#include "app/notificationsink.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tessaly::test {

// Records what would have been shown; permission and support as the test sets them.
class RecordingNotifications final : public NotificationSink
{
public:
    bool supported() const override { return m_supported; }
    bool permitted() const override { return m_granted; }
    void askPermission(std::function<void(bool granted)> answered) override
    {
        ++m_asked;
        m_granted = m_grantOnAsk;
        answered(m_granted);
    }
    void show(const QString &title, const QString &body) override { m_shown.push_back(title + u'|' + body); }

    bool m_supported = true;
    bool m_grantOnAsk = true;
    bool m_granted = false;
    int m_asked = 0;
    QStringList m_shown;
};

// Platforms and their statistics in the workspace of a test; the fixture's now is Thursday
// 2026-03-05 10:00 UTC in UTC.
class PlatformTest : public ViewTest
{
protected:
    QString addPlatform(const char *id, std::initializer_list<int> days, const char *customName = "",
                        const char *bookId = "book");
    QString addEntry(const char *platformId, const char *date, qint64 views = 0, qint64 subscribers = 0,
                     const char *bookId = "book");
    // Live queries re-run after the turn of the event loop in which a write committed.
    static void settle();
    void setReminders(bool enabled, const char *lastDismissed = nullptr, const char *lastNotified = nullptr);
};

} // namespace tessaly::test
