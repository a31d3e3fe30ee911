#pragma once

#include "progress/ui/progresscard.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaly {

class PomodoroRing;
class PomodoroTimer;

// "Pomodoro timer": the ring, Start/Pause and Reset, today's sessions, the sound switch and the
// focus-mode switch. It shows the timer it is given and forwards the author's intents to it.
class PomodoroCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PomodoroCard)

public:
    PomodoroCard(PomodoroTimer &timer, QWidget *parent = nullptr);

    void showSessions(qint64 sessionsToday);
    void showSound(bool on);
    void showFocusMode(bool on);
    void retranslate();

Q_SIGNALS:
    void soundToggled(bool on);
    void focusModeToggled(bool on);

private:
    void showTimer();

    PomodoroTimer &m_timer;
    PomodoroRing *m_ring = nullptr;
    QPushButton *m_startPause = nullptr;
    QPushButton *m_reset = nullptr;
    QLabel *m_sessions = nullptr;
    QCheckBox *m_sound = nullptr;
    QPushButton *m_focusMode = nullptr;
    qint64 m_sessionCount = 0;
};

} // namespace tessaly
