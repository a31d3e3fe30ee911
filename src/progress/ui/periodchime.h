#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace tessaly {

// The short sound played when a Pomodoro period ends. It is loaded at the first play; without an
// audio device it stays silent and nothing else happens.
class PeriodChime final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodChime)

public:
    static inline const QUrl sound{QStringLiteral("qrc:/sounds/period-end.wav")};

    explicit PeriodChime(QObject *parent = nullptr);

    void play();
    // The effect that plays it; none before the first play.
    const QSoundEffect *effect() const { return m_effect; }

private:
    QSoundEffect *m_effect = nullptr;
};

} // namespace tessaly
