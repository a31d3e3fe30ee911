#pragma once

#include "app/workingcopy.h"
#include "store/record.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;

// The fields of a form bound to one working copy. The copy's draft fills the fields, and filling
// is never an edit; each committed change of a field (never half-composed input-method text) goes
// to the copy at once. Refilling leaves alone a field that already shows its value or whose input
// method is composing, so the author's cursor and unfinished text stay where they are.
class FieldBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldBinding)

public:
    using Read = std::function<QString(const Record &)>;
    using Write = std::function<void(Record &, const QString &)>;
    // How the binding reaches a kind of field.
    struct Access
    {
        std::function<QString()> shown;
        std::function<void(const QString &)> show;
        std::function<bool()> isComposing;
    };

    explicit FieldBinding(QObject *parent = nullptr);
    ~FieldBinding() override;

    // A plain text field of the record, read and written as it stands.
    static Read textOf(const char *name);
    static Write textInto(const char *name);

    void bind(CommittedLineEdit *field, const char *name);
    void bind(CommittedLineEdit *field, Read read, Write write);
    void bind(CommittedTextEdit *field, const char *name);
    void bind(CommittedTextEdit *field, Read read, Write write);
    // Any other kind of field: connect its committed-value signal to the returned function.
    std::function<void(const QString &)> bind(QWidget *field, Access access, Read read, Write write);

    // The copy to edit (none: every field empty and disabled); fills the fields from it and
    // follows its replaced() signal.
    void setCopy(WorkingCopy *copy);
    WorkingCopy *copy() const { return m_copy; }
    // Shows the draft again.
    void fill();

private:
    struct Field
    {
        QPointer<QWidget> widget;
        Access access;
        Read read;
    };

    QList<Field> m_fields;
    QPointer<WorkingCopy> m_copy;
    QMetaObject::Connection m_replaced;
    bool m_filling = false;
};

} // namespace tessaly
