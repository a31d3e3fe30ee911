/*
 * Runs an edit command on the focused widget by turning the operation into a slot name and
 * invoking it by that name, since the three Qt editor classes have slots of the same names but no
 * common base that declares them.
 */
#include "app/ui/focusededit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace tessaly {

namespace {

// Whether a text field or editor has the focus, and whether it can be changed.
std::optional<bool> focusedFieldIsEditable()
{
    QWidget *focus = QApplication::focusWidget();
    if (const auto *line = qobject_cast<QLineEdit *>(focus))
        return !line->isReadOnly();
    if (const auto *edit = qobject_cast<QTextEdit *>(focus))
        return !edit->isReadOnly();
    if (const auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return !plain->isReadOnly();
    return std::nullopt;
}

const char *slotOf(FocusedEdit::Operation operation)
{
    switch (operation) {
    case FocusedEdit::Operation::Undo:
        return "undo";
    case FocusedEdit::Operation::Redo:
        return "redo";
    case FocusedEdit::Operation::Cut:
        return "cut";
    case FocusedEdit::Operation::Copy:
        return "copy";
    case FocusedEdit::Operation::Paste:
        return "paste";
    }
    return "";
}

} // namespace

bool FocusedEdit::can(Operation operation)
{
    const std::optional<bool> editable = focusedFieldIsEditable();
    // With no text field in focus this is false for every operation. A read-only field gives true
    // for Copy and false for the rest.
    return editable && (*editable || operation == Operation::Copy);
}

void FocusedEdit::run(Operation operation)
{
    // Once can() has passed, the focus widget is one of the three editor kinds, so it is not null
    // and has the slot.
    if (can(operation))
        QMetaObject::invokeMethod(QApplication::focusWidget(), slotOf(operation));
}

} // namespace tessaly
