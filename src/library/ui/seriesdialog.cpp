/*
 * Turns a draft series record into an editable form and saves it on request. The constructor fills
 * the two fields from the draft, draft() merges the typed text back into a copy, and create()
 * hands that copy to LibraryActions. The dialog is accepted once a save reports Saved.
 */
#include "library/ui/seriesdialog.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "library/libraryactions.h"
#include "library/ui/librarydialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

SeriesDialog::SeriesDialog(Database &db, ToastCenter &toasts, const Record &draft, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_draft(draft)
    , m_name(new QLineEdit(this))
    , m_note(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("seriesDialog"));
    setWindowTitle(translate(QStringLiteral("library.newSeries"), {}, QStringLiteral("New series")));
    m_name->setObjectName(QStringLiteral("seriesName"));
    m_name->setText(textField(draft, "name"));
    m_note->setObjectName(QStringLiteral("seriesNote"));
    m_note->setPlainText(textField(draft, "description"));
    // Tab moves on to the next widget instead of typing a tab character, so the form can be walked
    // by keyboard.
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(96);

    auto *form = new QFormLayout;
    form->addRow(translate(QStringLiteral("library.seriesName"), {}, QStringLiteral("Series name")), m_name);
    form->addRow(translate(QStringLiteral("library.seriesNote"), {}, QStringLiteral("Series note")), m_note);

    auto *buttons = LibraryDialogs::buttons(
        this, translate(QStringLiteral("common.create"), {}, QStringLiteral("Create")));
    // Goes to create() rather than straight to accept(), because the save decides whether the
    // dialog may close.
    connect(buttons, &QDialogButtonBox::accepted, this, &SeriesDialog::create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

// Starts from m_draft so that fields the form does not show survive; name and description are
// overwritten as typed, without trimming.
Record SeriesDialog::draft() const
{
    Record draft = m_draft;
    draft["name"] = toUtf8(m_name->text());
    draft["description"] = toUtf8(m_note->toPlainText());
    return draft;
}

// A failed save shows a toast and leaves the typed text in place.
void SeriesDialog::create()
{
    const LibraryActions::Result result = LibraryActions::saveSeries(m_db, draft());
    if (result.outcome == LibraryActions::Outcome::Failed)
        reportStoreResult(m_toasts, {result.error, {}}, QStringLiteral("library.saveFailed"));
    else if (result.outcome == LibraryActions::Outcome::Saved)
        accept();
}

} // namespace tessaly
