/*
 * Plays one fixed sound through a single QSoundEffect, which is made on first use, owned by this
 * object and reused afterwards.
 */
#include "progress/ui/periodchime.h"

#include <QSoundEffect>

namespace tessaly {

PeriodChime::PeriodChime(QObject *parent)
    : QObject(parent)
{}

void PeriodChime::play()
{
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setSource(sound);
        m_effect->setVolume(0.6f);
    }
    m_effect->play();
}

} // namespace tessaly
