/*
 * Runs the countdown from clock readings instead of counting ticks. start() notes the time and the
 * seconds left, remainingNow() derives the current value from both, and tick() publishes it or
 * ends the period. The ticker only prompts these readings.
 */
#include "progress/pomodorotimer.h"

#include "store/clock.h"

#include <QTimer>

#include <algorithm>

namespace tessaly {

PomodoroTimer::PomodoroTimer(QObject *parent)
    : QObject(parent)
    , m_ticker(new QTimer(this))
{
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &PomodoroTimer::tick);
}

double PomodoroTimer::remainingFraction() const
{
    return double(m_remaining) / double(durationOf(m_mode));
}

QString PomodoroTimer::display(int seconds)
{
    // Two digits are the minimum width: 65 seconds give "01:05".
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int PomodoroTimer::durationOf(Mode mode)
{
    return mode == Mode::Focus ? focusSeconds : breakSeconds;
}

void PomodoroTimer::toggle()
{
    if (m_running)
        pause();
    else
        start();
}

void PomodoroTimer::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startedAt = Clock::nowUtc();
    // With 1500 noted here, a tick 10 seconds later finds 1490, even if ticks between were missed.
    m_remainingAtStart = m_remaining;
    m_ticker->start();
    Q_EMIT changed();
}

void PomodoroTimer::pause()
{
    if (!m_running)
        return;
    // Pausing never ends a period; at least one second is left for the next start.
    m_remaining = std::max(1, remainingNow());
    m_running = false;
    m_ticker->stop();
    Q_EMIT changed();
}

void PomodoroTimer::reset()
{
    m_ticker->stop();
    m_running = false;
    m_mode = Mode::Focus;
    m_remaining = focusSeconds;
    Q_EMIT changed();
}

void PomodoroTimer::tick()
{
    if (!m_running)
        return;
    // A tick that finds a second left, 00:01 shown for that second, ends the period.
    const int remaining = remainingNow();
    if (remaining > 0) {
        m_remaining = remaining;
        Q_EMIT changed();
        return;
    }
    // Kept because mode() already names the next period when periodEnded goes out.
    const Mode ended = m_mode;
    m_ticker->stop();
    m_running = false;
    m_mode = ended == Mode::Focus ? Mode::Break : Mode::Focus;
    m_remaining = durationOf(m_mode);
    Q_EMIT changed();
    Q_EMIT periodEnded(ended);
}

int PomodoroTimer::remainingNow() const
{
    const qint64 elapsed = m_startedAt.secsTo(Clock::nowUtc());
    // A clock set back before the start counts as no time elapsed.
    return int(qint64(m_remainingAtStart) - std::max<qint64>(0, elapsed));
}

} // namespace tessaly
