/*
 * Applies the gate to a multi-line field, asking it after text changes and input-method events.
 */
#include "app/ui/committedtextedit.h"

#include <QInputMethodEvent>

namespace tessaly {

CommittedTextEdit::CommittedTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &CommittedTextEdit::report);
}

void CommittedTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_gate.follow(event);
    QPlainTextEdit::inputMethodEvent(event);
    // Asked again because composition can end without a further textChanged; the gate stops a text
    // already reported.
    report();
}

void CommittedTextEdit::report()
{
    const QString current = toPlainText();
    if (m_gate.pass(current))
        Q_EMIT committedTextChanged(current);
}

} // namespace tessaly
