#pragma once

#include <QDialog>
#include <QList>

class QFormLayout;
class QPushButton;

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;

// The base of dialogs that ask for a few fields. Fields are committed fields: what they report
// and hold never includes text an input method is still composing. Save is enabled only while
// every required field holds text.
class FormDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormDialog)

public:
    FormDialog(const QString &title, const QString &saveLabel, QWidget *parent = nullptr);
    ~FormDialog() override;

    CommittedLineEdit *addLineField(const QString &label, const QString &value = {}, bool required = false);
    CommittedTextEdit *addTextField(const QString &label, const QString &value = {});

    QPushButton *saveButton() const { return m_save; }

private:
    void updateSave();

    QFormLayout *m_form = nullptr;
    QPushButton *m_save = nullptr;
    QList<CommittedLineEdit *> m_required;
};

} // namespace tessaly
