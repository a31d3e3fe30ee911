#pragma once

#include "app/ui/compositiongate.h"

#include <QLineEdit>

namespace tessaly {

// A single-line field that reports its text only outside input-method composition: while a
// Chinese input method composes, nothing is reported; the composed text is reported once.
class CommittedLineEdit final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommittedLineEdit)

public:
    explicit CommittedLineEdit(QWidget *parent = nullptr);

    // An input method is composing: the shown text is not the field's value yet.
    bool isComposing() const { return m_gate.isComposing(); }

Q_SIGNALS:
    void committedTextChanged(const QString &text);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void report();

    CompositionGate m_gate;
};

} // namespace tessaly
