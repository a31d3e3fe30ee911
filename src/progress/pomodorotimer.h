#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

namespace tessaly {

// The Pomodoro: 25 minutes of focus, then 5 of break, each period started by hand. The remaining
// time follows Clock, so a late tick loses no time. Each second the display drops by one down to
// 00:01; the tick after it ends the period, the full duration after its start (00:00 is never
// shown), and readies the other mode, stopped.
class PomodoroTimer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PomodoroTimer)

public:
    enum class Mode { Focus, Break };
    Q_ENUM(Mode)
    static constexpr int focusSeconds = 1500;
    static constexpr int breakSeconds = 300;

    explicit PomodoroTimer(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    int remainingSeconds() const { return m_remaining; }
    bool isRunning() const { return m_running; }
    // The remaining share of the mode's full duration, 0…1, for the ring.
    double remainingFraction() const;
    // "mm:ss" of a number of seconds.
    static QString display(int seconds);
    static int durationOf(Mode mode);

    void toggle();
    void start();
    void pause();
    // Stops and readies a focus period of 25:00.
    void reset();
    // Called every second while running; reads the clock.
    void tick();

Q_SIGNALS:
    void changed();
    void periodEnded(tessaly::PomodoroTimer::Mode ended);

private:
    int remainingNow() const;

    QTimer *m_ticker = nullptr;
    Mode m_mode = Mode::Focus;
    int m_remaining = focusSeconds;
    bool m_running = false;
    QDateTime m_startedAt;
    int m_remainingAtStart = focusSeconds;
};

} // namespace tessaly
