/*
 * Shared helpers for the platform tests. The add functions start from the default record, override
 * what a test cares about and write straight to the database, past any session or view, so a test
 * with one already open calls settle() afterwards.
 */
#include "platformtestsupport.h"

#include "settings/updatereminder.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QCoreApplication>

namespace tessaly::test {

QString PlatformTest::addPlatform(const char *id, std::initializer_list<int> days, const char *customName,
                                  const char *bookId)
{
    Record platform = RecordDefaults::platform(QString::fromLatin1(bookId));
    platform["id"] = id;
    platform["customName"] = customName;
    platform["recurringDays"] = Record(days);
    EXPECT_TRUE(m_db.put(Tables::platforms, platform));
    return QString::fromLatin1(id);
}

QString PlatformTest::addEntry(const char *platformId, const char *date, qint64 views, qint64 subscribers,
                               const char *bookId)
{
    Record entry = RecordDefaults::platformStat(QString::fromLatin1(bookId), QString::fromLatin1(platformId));
    entry["date"] = date;
    entry["views"] = views;
    entry["subscribers"] = subscribers;
    EXPECT_TRUE(m_db.put(Tables::platformStats, entry));
    // The id comes from the defaults, so repeated calls for the same platform and day add separate
    // rows.
    return fromUtf8(entry["id"].get<std::string>());
}

void PlatformTest::settle()
{
    QCoreApplication::processEvents();
    // The second round handles events posted while the first was running.
    QCoreApplication::processEvents();
}

void PlatformTest::setReminders(bool enabled, const char *lastDismissed, const char *lastNotified)
{
    // Starting from the stored settings keeps the fields not set here; a null date argument clears
    // that date.
    UpdateReminderSettings settings = UpdateReminderSettings::read(m_db);
    settings.enabled = enabled;
    settings.lastDismissedDate =
        lastDismissed ? std::optional<QString>(QString::fromLatin1(lastDismissed)) : std::nullopt;
    settings.lastNotifiedDate =
        lastNotified ? std::optional<QString>(QString::fromLatin1(lastNotified)) : std::nullopt;
    ASSERT_TRUE(UpdateReminderSettings::write(m_db, settings));
}

} // namespace tessaly::test
