/*
 * Ties text fields to a record held by a WorkingCopy, in both directions. Each bind() stores how
 * to read the field's value from a record and connects the field's committed text to a writer that
 * edits the copy. setCopy() and the copy's replaced() signal run fill(), which shows the draft in
 * every bound field.
 */
#include "app/ui/fieldbinding.h"

#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/workingcopy.h"

namespace tessaly {

FieldBinding::FieldBinding(QObject *parent)
    : QObject(parent)
{}

FieldBinding::~FieldBinding() = default;

FieldBinding::Read FieldBinding::textOf(const char *name)
{
    // Only the pointer is captured, so name must live as long as the binding, as a string literal
    // does.
    return [name](const Record &record) { return textField(record, name); };
}

FieldBinding::Write FieldBinding::textInto(const char *name)
{
    return [name](Record &record, const QString &value) { record[name] = toUtf8(value); };
}

void FieldBinding::bind(CommittedLineEdit *field, const char *name)
{
    bind(field, textOf(name), textInto(name));
}

void FieldBinding::bind(CommittedLineEdit *field, Read read, Write write)
{
    const Access access{[field] { return field->text(); },
                        [field](const QString &value) {
                            field->setText(value);
                            // setText() leaves the cursor at the end, which would scroll a long
                            // text to its tail.
                            field->setCursorPosition(0);
                        },
                        [field] { return field->isComposing(); }};
    connect(field, &CommittedLineEdit::committedTextChanged, this,
            bind(field, access, std::move(read), std::move(write)));
}

void FieldBinding::bind(CommittedTextEdit *field, const char *name)
{
    bind(field, textOf(name), textInto(name));
}

void FieldBinding::bind(CommittedTextEdit *field, Read read, Write write)
{
    const Access access{[field] { return field->toPlainText(); },
                        [field](const QString &value) { field->setPlainText(value); },
                        [field] { return field->isComposing(); }};
    connect(field, &CommittedTextEdit::committedTextChanged, this,
            bind(field, access, std::move(read), std::move(write)));
}

std::function<void(const QString &)> FieldBinding::bind(QWidget *field, Access access, Read read, Write write)
{
    m_fields.append({field, std::move(access), std::move(read)});
    return [this, write = std::move(write)](const QString &value) {
        // Text reported while fill() runs came from the copy and must not be written back as an
        // edit.
        if (m_filling || !m_copy)
            return;
        m_copy->edit([&](Record &record) { write(record, value); });
    };
}

void FieldBinding::setCopy(WorkingCopy *copy)
{
    // Cuts the former copy off first, or its later replacements would still refill the fields.
    disconnect(m_replaced);
    m_copy = copy;
    if (copy)
        m_replaced = connect(copy, &WorkingCopy::replaced, this, &FieldBinding::fill);
    fill();
}

void FieldBinding::fill()
{
    const Record draft = m_copy ? m_copy->draft() : Record::object();
    m_filling = true;
    for (const Field &field : std::as_const(m_fields)) {
        // Checked before the closures below run, since they hold the field's raw pointer.
        if (!field.widget)
            continue;
        field.widget->setEnabled(m_copy != nullptr);
        const QString value = field.read(draft);
        // Setting text during composition would disturb the input method, and setting an equal
        // text would needlessly move the cursor and clear the undo history.
        if (field.access.isComposing() || field.access.shown() == value)
            continue;
        field.access.show(value);
    }
    m_filling = false;
}

} // namespace tessaly
