/*
 * Edits the name and note of one series record. The constructor fills two fields from the draft it
 * is given, draft() lays their present text over a copy of that record, and store() passes the
 * result to LibraryActions and reduces the outcome to a yes or no.
 */
#include "library/ui/seriesdialog.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "library/libraryactions.h"

namespace tessaly {

namespace {

QString text(const char *key, const char *fallback)
{
    return translate(QString::fromLatin1(key), {}, QString::fromLatin1(fallback));
}

} // namespace

SeriesDialog::SeriesDialog(Database &db, ToastCenter &toasts, const Record &draft, QWidget *parent,
                           Purpose purpose)
    : FormDialog(purpose == Purpose::Create ? text("library.newSeries", "New series")
                                            : text("library.seriesList.renameTitle", "Rename series"),
                 purpose == Purpose::Create ? text("common.create", "Create") : text("common.save", "Save"),
                 parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_draft(draft)
    , m_name(addLineField(text("library.seriesName", "Series name"), textField(draft, "name")))
    , m_note(addTextField(text("library.seriesNote", "Series note"), textField(draft, "description")))
{
    setObjectName(QStringLiteral("seriesDialog"));
    m_name->setObjectName(QStringLiteral("seriesName"));
    m_note->setObjectName(QStringLiteral("seriesNote"));
    // Tab moves on to the next field instead of typing a tab into the note.
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(96);
    resize(420, sizeHint().height());
}

Record SeriesDialog::draft() const
{
    // Starting from the record passed in keeps every field other than name and description as it
    // was.
    Record draft = m_draft;
    draft["name"] = toUtf8(m_name->text());
    draft["description"] = toUtf8(m_note->toPlainText());
    return draft;
}

bool SeriesDialog::store()
{
    const LibraryActions::Result result = LibraryActions::saveSeries(m_db, draft());
    // Only Failed raises a toast; any outcome other than Saved returns false.
    if (result.outcome == LibraryActions::Outcome::Failed)
        reportStoreResult(m_toasts, {result.error, {}}, QStringLiteral("library.saveFailed"));
    return result.outcome == LibraryActions::Outcome::Saved;
}

} // namespace tessaly
