#pragma once

#include "progress/pomodorotimer.h"
#include "progress/progressfigures.h"
#include "store/storeresult.h"

#include <QObject>

#include <optional>

namespace tessaly {

class Database;
class LiveQuery;
class Preferences;

// What the progress view works with: the figures of the current book, read again whenever the
// chapters, projects, books or writing logs change; the goal and the sound switch; the Pomodoro.
class ProgressSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressSession)

public:
    ProgressSession(Database &db, Preferences &preferences, QObject *parent = nullptr);

    // For the view to watch, so it sleeps while the view is hidden.
    LiveQuery *query() const { return m_query; }
    PomodoroTimer &timer() { return m_timer; }

    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> book() const { return m_book; }
    // Reads the goal and the sound switch from the settings, as on opening the view.
    void open();
    // Leaving the view discards the timer: a running focus period records nothing.
    void close();

    const ProgressFigures &figures() const { return m_figures; }
    qint64 goal() const { return m_goal; }
    int percent() const;
    bool sound() const { return m_sound; }

    // Every edit of the goal field is stored at once; the view keeps showing what was entered.
    StoreResult editGoal(qint64 goal);
    // "Change goal": stores the current value again.
    StoreResult storeGoal();
    StoreResult setSound(bool on);
    StoreResult deleteDeadline(const QString &bookId);

    // The focus writing area of the current book, kept from visit to visit (empty without a book).
    QString focusText() const;
    // Every edit is kept at once.
    void editFocusText(const QString &text);
    // Keeps text written in the focus area as a note of the current book, titled with today's date.
    StoreResult saveAsNote(const QString &text);

Q_SIGNALS:
    void figuresChanged();
    void goalChanged();
    // Today's words reached the goal (after being below it, or on opening).
    void goalReached();
    // A period ended; the view plays the short sound when asked to.
    void periodEnded(bool playSound);
    // A focus period ended; today's log of the book has been written, or failed to be.
    void focusSessionCompleted();

private:
    void read();
    void onPeriodEnded(PomodoroTimer::Mode ended);
    void checkGoalReached(int percentBefore);

    Database &m_db;
    Preferences &m_preferences;
    LiveQuery *m_query = nullptr;
    PomodoroTimer m_timer;
    std::optional<QString> m_book;
    ProgressFigures m_figures;
    qint64 m_goal = 1200;
    bool m_sound = true;
};

} // namespace tessaly
