/*
 * Keeps one book's figures, goal and timer together and signals when the day's words reach the
 * goal. A change in the watched tables leads to read(), which computes the figures anew, while
 * open() and editGoal() change the goal they are measured against. These three take the percentage
 * before their change and pass it to checkGoalReached(), so the signal marks a crossing and not a
 * state. Writes go through static helpers, and their results are mostly handed back to the caller.
 */
#include "progress/progresssession.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "progress/progresssettings.h"
#include "progress/progresswrites.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/tablenames.h"
#include "writing/dailygoal.h"

#include <algorithm>

namespace tessaly {

ProgressSession::ProgressSession(Database &db, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_preferences(preferences)
    , m_goal(ProgressSettings::defaultGoal)
{
    m_query = new LiveQuery(
        db, {Tables::chapters, Tables::projects, Tables::books, Tables::writingLogs}, [this] { read(); },
        this);
    connect(&m_timer, &PomodoroTimer::periodEnded, this, &ProgressSession::onPeriodEnded);
}

void ProgressSession::setBook(const std::optional<QString> &bookId)
{
    // Setting the same book again must not reset a running timer.
    if (bookId == m_book)
        return;
    m_book = bookId;
    m_timer.reset();
    m_query->refresh();
}

void ProgressSession::open()
{
    // Measured with the goal held so far. Capped at 99 below, it counts as not reached, so a goal
    // already met signals on each opening with a book.
    const int before = m_book ? percent() : 100;
    m_goal = ProgressSettings::goal(m_db);
    m_sound = ProgressSettings::sound(m_db);
    Q_EMIT goalChanged();
    // Opening the view at a reached goal celebrates it too.
    checkGoalReached(std::min(before, 99));
}

void ProgressSession::close()
{
    m_timer.reset();
}

int ProgressSession::percent() const
{
    return DailyGoal::progressPercent(m_figures.todayWords, m_goal);
}

StoreResult ProgressSession::editGoal(qint64 goal)
{
    // Has to be taken before m_goal changes, as percent() uses the current goal. The new goal is
    // in force before it is stored, so a failed write shows only in the result.
    const int before = percent();
    m_goal = goal;
    Q_EMIT goalChanged();
    checkGoalReached(before);
    return ProgressSettings::setGoal(m_db, goal);
}

StoreResult ProgressSession::storeGoal()
{
    return ProgressSettings::setGoal(m_db, m_goal);
}

StoreResult ProgressSession::setSound(bool on)
{
    m_sound = on;
    return ProgressSettings::setSound(m_db, on);
}

StoreResult ProgressSession::deleteDeadline(const QString &bookId)
{
    return ProgressWrites::clearDeadline(m_db, bookId);
}

QString ProgressSession::focusText() const
{
    return m_book ? m_preferences.read(PreferenceKeys::focusText(*m_book)).value_or(QString()) : QString();
}

void ProgressSession::editFocusText(const QString &text)
{
    if (!m_book)
        return;
    // Empty text removes the entry; focusText() reads a missing one as empty text, so the view
    // sees no difference.
    if (text.isEmpty())
        m_preferences.remove(PreferenceKeys::focusText(*m_book));
    else
        m_preferences.write(PreferenceKeys::focusText(*m_book), text);
}

StoreResult ProgressSession::saveAsNote(const QString &text)
{
    if (!m_book)
        return {};
    const QString title =
        translate(QStringLiteral("progress.focusNoteTitle"),
                  {{QStringLiteral("date"), formatDate(Clock::todayKey(), I18n::instance().language())}});
    return ProgressWrites::addNote(m_db, *m_book, title, text);
}

void ProgressSession::read()
{
    // Has to come before m_figures is replaced, otherwise both percentages would be the new one
    // and no crossing would show.
    const int before = percent();
    m_figures = ProgressFigures::compute(m_db, m_book, Clock::todayKey());
    Q_EMIT figuresChanged();
    checkGoalReached(before);
}

void ProgressSession::onPeriodEnded(PomodoroTimer::Mode ended)
{
    // Sent whatever the mode and even without a book; only a focus period with a book goes on to
    // be logged.
    Q_EMIT periodEnded(m_sound);
    if (ended != PomodoroTimer::Mode::Focus || !m_book)
        return;
    // A failed write reports nothing: the period is done all the same, only not counted.
    ProgressWrites::recordFocusSession(m_db, *m_book);
    Q_EMIT focusSessionCompleted();
}

void ProgressSession::checkGoalReached(int percentBefore)
{
    // Going from 99 to 100 signals, from 100 to 100 does not, so further writing past the goal
    // stays quiet.
    if (m_book && percentBefore < 100 && percent() >= 100)
        Q_EMIT goalReached();
}

} // namespace tessaly
