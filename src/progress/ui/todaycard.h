/*
 * Declares the card for today's progress, which is fed through showToday() and showStreaks() and
 * reports the user's actions by signals without storing anything itself.
 */
#pragma once

#include "progress/ui/progresscard.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tessaly {

class StreakBadge;

// Today's words against the goal, the goal field, the message and the two streak figures.
class TodayCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TodayCard)

public:
    explicit TodayCard(QWidget *parent = nullptr);

    void showToday(qint64 words, qint64 goal, int percent);
    void showStreaks(int current, int longest);
    void retranslate();

Q_SIGNALS:
    // Emitted for each edit by the user, not when showToday() fills the field.
    void goalEdited(qint64 goal);
    void changeGoalClicked();

private:
    QLabel *m_words = nullptr;
    QLabel *m_ofGoal = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_goalLabel = nullptr;
    QLineEdit *m_goal = nullptr;
    QPushButton *m_changeGoal = nullptr;
    StreakBadge *m_flame = nullptr;
    QLabel *m_longest = nullptr;
    // Last figures received, kept so that retranslate() can rebuild the texts.
    qint64 m_goalValue = 0;
    int m_percent = 0;
    int m_current = 0;
    int m_longestValue = 0;
};

} // namespace tessaly
