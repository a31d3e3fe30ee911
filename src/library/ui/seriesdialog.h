#pragma once

#include "store/record.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tessaly {

class Database;
class ToastCenter;

// "New series": a name and a note. Create with a blank name does nothing and keeps the dialog.
class SeriesDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeriesDialog)

public:
    SeriesDialog(Database &db, ToastCenter &toasts, const Record &draft, QWidget *parent = nullptr);

    // The draft with what is typed now, kept by the view while the dialog is closed.
    Record draft() const;
    void create();

private:
    Database &m_db;
    ToastCenter &m_toasts;
    Record m_draft;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_note = nullptr;
};

} // namespace tessaly
