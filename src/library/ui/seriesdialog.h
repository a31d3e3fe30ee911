#pragma once

#include "app/ui/formdialog.h"
#include "store/record.h"

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;
class Database;
class ToastCenter;

// "New series", or a stored series to rename: a name and a note. Saving with a blank name does
// nothing and keeps the dialog.
class SeriesDialog final : public FormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeriesDialog)

public:
    enum class Purpose { Create, Rename };
    SeriesDialog(Database &db, ToastCenter &toasts, const Record &draft, QWidget *parent = nullptr,
                 Purpose purpose = Purpose::Create);

    // The draft with what is typed now, kept by the view while the dialog is closed.
    Record draft() const;

protected:
    bool store() override;

private:
    Database &m_db;
    ToastCenter &m_toasts;
    Record m_draft;
    CommittedLineEdit *m_name = nullptr;
    CommittedTextEdit *m_note = nullptr;
};

} // namespace tessaly
