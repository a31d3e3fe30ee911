#pragma once

#include <QWidget>

namespace tessaly {

// The Pomodoro's dial: a ring of the remaining share around the remaining time and the mode.
class PomodoroRing final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PomodoroRing)

public:
    explicit PomodoroRing(QWidget *parent = nullptr);

    void setState(double remainingFraction, const QString &time, const QString &mode);
    QString timeText() const { return m_time; }

    QSize sizeHint() const override { return {190, 190}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction = 1.0;
    QString m_time;
    QString m_mode;
};

} // namespace tessaly
