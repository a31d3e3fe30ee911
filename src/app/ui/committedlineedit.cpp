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
    m_composing = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    report();
}

void CommittedLineEdit::report()
{
    if (m_composing || text() == m_reported)
        return;
    m_reported = text();
    Q_EMIT committedTextChanged(m_reported);
}

} // namespace tessaly
