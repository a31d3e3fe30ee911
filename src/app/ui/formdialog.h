#pragma once

#include <QDialog>
#include <QList>

class QFormLayout;
class QLayout;
class QPushButton;

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;

// The base of dialogs that ask for a few fields. Fields are committed fields: what they report
// and hold never includes text an input method is still composing. Save is enabled only while
// every required field holds text. Saving runs store(); the dialog closes only when it succeeds, so
// a refused or failed save keeps what was entered.
class FormDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormDialog)

public:
    FormDialog(const QString &title, const QString &saveLabel, QWidget *parent = nullptr);
    ~FormDialog() override;

    CommittedLineEdit *addLineField(const QString &label, const QString &value = {}, bool required = false);
    CommittedTextEdit *addTextField(const QString &label, const QString &value = {});
    // A row of another kind: a choice, a picture, buttons.
    void addRow(const QString &label, QWidget *field);
    void addRow(const QString &label, QLayout *field);

    QPushButton *saveButton() const { return m_save; }
    // What the save button does: stores, and closes the dialog when that succeeded.
    void save();

protected:
    // Stores what the dialog holds; false keeps the dialog open. By default nothing to store.
    virtual bool store();

private:
    void updateSave();

    QFormLayout *m_form = nullptr;
    QPushButton *m_save = nullptr;
    QList<CommittedLineEdit *> m_required;
};

} // namespace tessaly
