#pragma once

#include "app/reminderlist.h"

#include <QObject>
#include <QString>

class QTimer;

#include <vector>

namespace tessaly {

class Database;

// The reminder list kept up to date with platforms, statistics, projects and books, and the window
// title that counts it.
class ReminderFeed final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReminderFeed)

public:
    explicit ReminderFeed(Database &db, QObject *parent = nullptr);

    const std::vector<Reminder> &reminders() const { return m_reminders; }
    QString windowTitle() const { return windowTitleFor(static_cast<int>(m_reminders.size())); }

    // "(n) Tessaly" while n > 0, else "Tessaly".
    static QString windowTitleFor(int count);
    static QString labelText(const Reminder &reminder);
    // The dates in the interface language.
    static QString detailText(const Reminder &reminder);
    // Milliseconds from now (Clock) to the next local midnight, when the list is built again.
    static qint64 msToNextLocalDay();

public Q_SLOTS:
    // Also for a new day: the list depends on today's date.
    void refresh();

Q_SIGNALS:
    void changed();

private:
    void scheduleNewDay();

    Database &m_db;
    QTimer *m_newDay = nullptr;
    std::vector<Reminder> m_reminders;
};

} // namespace tessaly
