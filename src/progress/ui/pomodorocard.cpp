/*
 * Builds the Pomodoro controls and keeps them in step with a timer that the card refers to but
 * does not own. Start and reset clicks go straight to the timer, whose changed signal brings the
 * new state back through showTimer. The sound and focus switches are only passed on as signals,
 * and the owner answers through the show methods. The timer must outlive the card's use of it.
 */
#include "progress/ui/pomodorocard.h"

#include "app/i18n.h"
#include "progress/pomodorotimer.h"
#include "progress/ui/pomodororing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tessaly {

PomodoroCard::PomodoroCard(PomodoroTimer &timer, QWidget *parent)
    : ProgressCard(parent)
    , m_timer(timer)
    , m_ring(new PomodoroRing(this))
    , m_startPause(new QPushButton(this))
    , m_reset(new QPushButton(this))
    , m_sessions(new QLabel(this))
    , m_sound(new QCheckBox(this))
    , m_focusMode(new QPushButton(this))
{
    m_ring->setObjectName(QStringLiteral("pomodoroRing"));
    m_startPause->setObjectName(QStringLiteral("pomodoroStart"));
    m_reset->setObjectName(QStringLiteral("pomodoroReset"));
    m_sessions->setObjectName(QStringLiteral("pomodoroSessions"));
    m_sound->setObjectName(QStringLiteral("pomodoroSound"));
    m_focusMode->setObjectName(QStringLiteral("focusMode"));
    m_focusMode->setCheckable(true);
    m_startPause->setDefault(true);

    body()->addWidget(m_ring, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_startPause);
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    body()->addLayout(buttons);
    body()->addWidget(m_sessions, 0, Qt::AlignHCenter);
    auto *switches = new QHBoxLayout;
    switches->addWidget(m_sound);
    switches->addStretch(1);
    switches->addWidget(m_focusMode);
    body()->addLayout(switches);
    body()->addStretch(1); // a card taller than its content (focus mode) keeps it at the top

    connect(m_startPause, &QPushButton::clicked, &m_timer, &PomodoroTimer::toggle);
    connect(m_reset, &QPushButton::clicked, &m_timer, &PomodoroTimer::reset);
    connect(&m_timer, &PomodoroTimer::changed, this, &PomodoroCard::showTimer);
    connect(m_sound, &QCheckBox::toggled, this, &PomodoroCard::soundToggled);
    connect(m_focusMode, &QPushButton::toggled, this, &PomodoroCard::focusModeToggled);
    // Fills the captions and the ring at once, without waiting for the timer's first changed
    // signal.
    retranslate();
}

// The count is part of a translated sentence, so it is stored and the text rebuilt; a later
// language change can then reuse it.
void PomodoroCard::showSessions(qint64 sessionsToday)
{
    m_sessionCount = sessionsToday;
    retranslate();
}

void PomodoroCard::showSound(bool on)
{
    // Without the blocker, setChecked would emit soundToggled and the stored setting would be
    // reported back as if the author had clicked.
    const QSignalBlocker quiet(m_sound);
    m_sound->setChecked(on);
}

void PomodoroCard::showFocusMode(bool on)
{
    // ProgressView::setFocusMode calls this, and its own slot listens to focusModeToggled, so an
    // unblocked change would re-enter it. The blocker also holds back this button's other signals,
    // hence the explicit retranslate for the new caption.
    const QSignalBlocker quiet(m_focusMode);
    m_focusMode->setChecked(on);
    retranslate();
}

void PomodoroCard::showTimer()
{
    // Any mode other than Focus is captioned as a break.
    const bool focus = m_timer.mode() == PomodoroTimer::Mode::Focus;
    m_ring->setState(m_timer.remainingFraction(), PomodoroTimer::display(m_timer.remainingSeconds()),
                     translate(focus ? QStringLiteral("pomodoro.focus") : QStringLiteral("pomodoro.break")));
    m_startPause->setText(
        translate(m_timer.isRunning() ? QStringLiteral("pomodoro.pause") : QStringLiteral("pomodoro.start")));
}

void PomodoroCard::retranslate()
{
    setTitle(translate(QStringLiteral("pomodoro.title")));
    m_reset->setText(translate(QStringLiteral("pomodoro.reset")));
    m_sessions->setText(
        translate(QStringLiteral("pomodoro.sessionsToday"), {{QStringLiteral("count"), m_sessionCount}}));
    m_sound->setText(translate(QStringLiteral("pomodoro.sound")));
    // The caption names what a click will do next, so it depends on the checked state, which must
    // be set before this runs.
    m_focusMode->setText(translate(m_focusMode->isChecked() ? QStringLiteral("progress.exitFocus")
                                                            : QStringLiteral("pomodoro.focusMode")));
    showTimer();
}

} // namespace tessaly
