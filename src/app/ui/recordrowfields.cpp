/*
 * Keeps, for each record id, the line edits showing it and the function that reads each one's
 * value.
 */
#include "app/ui/recordrowfields.h"

#include "app/ui/committedlineedit.h"

namespace tessaly {

void RecordRowFields::reset(const QStringList &shape)
{
    m_shape = shape;
    m_fields.clear();
    m_rebuilding = false;
}

void RecordRowFields::add(const QString &id, CommittedLineEdit *field, Read read)
{
    m_fields[id].append({field, std::move(read)});
}

void RecordRowFields::refresh(const std::vector<Record> &records) const
{
    for (const Record &record : records) {
        for (const Field &field : m_fields.value(textField(record, "id"))) {
            const QString value = field.read(record);
            // The guarded pointer is null once its row is gone. Skipping equal text also leaves
            // the cursor where it is.
            if (!field.edit || field.edit->hasFocus() || field.edit->isComposing() ||
                field.edit->text() == value)
                continue;
            field.edit->setText(value); // reported back, it equals the stored value: nothing is written
        }
    }
}

} // namespace tessaly
