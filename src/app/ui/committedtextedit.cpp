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
    m_composing = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
    report();
}

void CommittedTextEdit::report()
{
    const QString text = toPlainText();
    if (m_composing || text == m_reported)
        return;
    m_reported = text;
    Q_EMIT committedTextChanged(text);
}

} // namespace tessaly
