#pragma once

#include "app/platformschedule.h"
#include "store/storeresult.h"

#include <QObject>

#include <vector>

class QTimer;

namespace tessaly {

class Database;

// The platforms due today (every book) and what the frame and home show of them: the update-day
// banner while reminders are enabled and the banner was not dismissed today, the navigation dot
// while it was not dismissed today. Follows the platforms and the reminder settings, and a new day.
class UpdateDayState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDayState)

public:
    explicit UpdateDayState(Database &db, QObject *parent = nullptr);

    const std::vector<DuePlatform> &due() const { return m_due; }
    // The banner's platforms; empty when the banner is not to show.
    std::vector<DuePlatform> bannerPlatforms() const
    {
        return m_bannerShown ? m_due : std::vector<DuePlatform>();
    }
    bool showsDot() const { return m_dotShown; }
    // Hides the banner and the dot until another day.
    StoreResult dismiss();

    // Milliseconds to the next moment a day changes: local midnight (the weekday) or UTC midnight
    // (the day key), whichever comes first.
    static qint64 msToNextDayChange();

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    // The due list, the banner or the dot changed.
    void changed();

private:
    void scheduleNewDay();

    Database &m_db;
    QTimer *m_newDay = nullptr;
    std::vector<DuePlatform> m_due;
    bool m_bannerShown = false;
    bool m_dotShown = false;
};

} // namespace tessaly
