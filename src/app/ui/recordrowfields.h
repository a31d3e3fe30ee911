#pragma once

#include "store/record.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tessaly {

class CommittedLineEdit;

// The editable text fields of rows shown for a list of records, each change stored at once.
// While the same records are shown, a re-read puts the stored values into the fields in place
// instead of rebuilding the rows, so a field being typed in keeps its text, cursor and focus; a
// field with focus or an input method composing is left as the author has it.
class RecordRowFields final
{
public:
    using Read = std::function<QString(const Record &)>;

    // Whether the rows shown were built for this: the records' ids in their order, and anything
    // else the rows show that the fields do not (names, types).
    bool shows(const QStringList &shape) const { return !m_rebuilding && shape == m_shape; }
    // The rows are rebuilt for this shape; their fields are added again.
    void reset(const QStringList &shape);
    void add(const QString &id, CommittedLineEdit *field, Read read);
    // Puts the records' stored values into their fields.
    void refresh(const std::vector<Record> &records) const;
    // The next shows() is false: the rows must be built again (another filter, language, …).
    void invalidate() { m_rebuilding = true; }

private:
    struct Field
    {
        QPointer<CommittedLineEdit> edit;
        Read read;
    };

    QStringList m_shape;
    QHash<QString, QList<Field>> m_fields;
    bool m_rebuilding = true;
};

} // namespace tessaly
