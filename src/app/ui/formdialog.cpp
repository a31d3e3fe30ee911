/*
 * Builds a dialog of form rows above a cancel and a save button, and leaves what saving does to
 * store() in a subclass. Required line fields are kept in a list, and a committed change of one
 * checks them all again to enable or disable the save button. Cancelling rejects the dialog
 * without calling store().
 */
#include "app/ui/formdialog.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/stylerole.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

FormDialog::FormDialog(const QString &title, const QString &saveLabel, QWidget *parent)
    : QDialog(parent)
    , m_form(new QFormLayout)
{
    setWindowTitle(title);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(translate(QStringLiteral("common.cancel")), QDialogButtonBox::RejectRole);
    m_save = buttons->addButton(saveLabel, QDialogButtonBox::AcceptRole);
    StyleRole::set(m_save, "primary");
    m_save->setObjectName(QStringLiteral("acceptButton"));
    m_save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &FormDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
}

FormDialog::~FormDialog() = default;

CommittedLineEdit *FormDialog::addLineField(const QString &label, const QString &value, bool required)
{
    auto *field = new CommittedLineEdit(this);
    field->setText(value);
    m_form->addRow(label, field);
    if (required) {
        m_required.append(field);
        connect(field, &CommittedLineEdit::committedTextChanged, this, &FormDialog::updateSave);
        // The initial text was set before the connection was made, so it is checked here: a
        // required field added with an empty value disables the button at once.
        updateSave();
    }
    return field;
}

CommittedTextEdit *FormDialog::addTextField(const QString &label, const QString &value)
{
    auto *field = new CommittedTextEdit(this);
    field->setPlainText(value);
    m_form->addRow(label, field);
    return field;
}

void FormDialog::addRow(const QString &label, QWidget *field)
{
    m_form->addRow(label, field);
}

void FormDialog::addRow(const QString &label, QLayout *field)
{
    m_form->addRow(label, field);
}

void FormDialog::save()
{
    // save() can also be called without the button, so its state is tested here, before store()
    // gets to run.
    if (m_save->isEnabled() && store())
        accept();
}

bool FormDialog::store()
{
    return true;
}

void FormDialog::updateSave()
{
    // A field of spaces only counts as empty. With no required fields all_of() gives true and the
    // button is enabled.
    const bool filled = std::all_of(m_required.begin(), m_required.end(), [](const CommittedLineEdit *field) {
        return !field->text().trimmed().isEmpty();
    });
    m_save->setEnabled(filled);
}

} // namespace tessaly
