#pragma once

#include <QString>

class QInputMethodEvent;

namespace tessaly {

// Decides when a field's text may be reported: never while an input method composes, and each
// text once.
class CompositionGate
{
public:
    void follow(const QInputMethodEvent *event);
    // Whether the text is new and may be reported now; it then counts as reported.
    bool pass(const QString &text);
    bool isComposing() const { return m_composing; }

private:
    bool m_composing = false;
    QString m_reported;
};

} // namespace tessaly
