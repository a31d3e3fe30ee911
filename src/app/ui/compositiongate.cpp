/*
 * Remembers the composing state and the last reported text. Only that last text is compared, so a,
 * b, a passes three times; an empty first text does not pass.
 */
#include "app/ui/compositiongate.h"

#include <QInputMethodEvent>

namespace tessaly {

void CompositionGate::follow(const QInputMethodEvent *event)
{
    m_composing = !event->preeditString().isEmpty();
}

bool CompositionGate::pass(const QString &text)
{
    if (m_composing || text == m_reported)
        return false;
    m_reported = text;
    return true;
}

} // namespace tessaly
