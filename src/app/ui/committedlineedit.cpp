/*
 * Sends text changes and input-method events through one gate, which decides whether the text is
 * emitted.
 */
#include "app/ui/committedlineedit.h"

#include <QInputMethodEvent>

namespace tessaly {

CommittedLineEdit::CommittedLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CommittedLineEdit::report);
}

void CommittedLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The gate must know the composing state first, because the base handler can emit textChanged
    // and so call report().
    m_gate.follow(event);
    QLineEdit::inputMethodEvent(event);
    report();
}

void CommittedLineEdit::report()
{
    const QString current = text();
    if (m_gate.pass(current))
        Q_EMIT committedTextChanged(current);
}

} // namespace tessaly
