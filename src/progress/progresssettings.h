#pragma once

#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// The progress view's two workspace settings: the daily goal and the Pomodoro sound switch.
class ProgressSettings final
{
public:
    static constexpr qint64 defaultGoal = 1200;
    static inline const QString goalKey = QStringLiteral("writing.dailyGoal");
    static inline const QString soundKey = QStringLiteral("writing.pomodoroSound");

    // The stored goal; a missing record, or a value that reads as 0 or as no number, gives 1200.
    static qint64 goal(const Database &db);
    // Stored as decimal text; an emptied field stores 0, which reads back as the default.
    static StoreResult setGoal(Database &db, qint64 goal);
    // On unless stored as false.
    static bool sound(const Database &db);
    static StoreResult setSound(Database &db, bool on);
};

} // namespace tessaly
