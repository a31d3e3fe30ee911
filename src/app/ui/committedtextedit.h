#pragma once

#include "app/ui/compositiongate.h"

#include <QPlainTextEdit>

namespace tessaly {

// A multi-line plain-text field that reports its text only outside input-method composition.
class CommittedTextEdit final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommittedTextEdit)

public:
    explicit CommittedTextEdit(QWidget *parent = nullptr);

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
