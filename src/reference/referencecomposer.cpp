/*
 * Leads a reference from an address, a file or typed text to a stored note. A web read passes
 * through the stages Fetching, Analyzing and Done; a file is read at once and joins at Analyzing,
 * and a failure returns the form to Idle. Results from the reader arrive in callbacks that change
 * the form and then emit changed(). save() turns the form into a note and keeps that note as the
 * offer in m_saved, which addToIdeas() or skipIdeas() ends.
 */
#include "reference/referencecomposer.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "reference/localreferencefile.h"
#include "reference/referencereader.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QPointer>

namespace tessaly {

namespace {

QString failureText(const QString &code)
{
    return translate(referenceFailureKey(code));
}

} // namespace

ReferenceComposer::ReferenceComposer(Database &db, ToastCenter &toasts, ReferenceReader &reader,
                                     QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_reader(reader)
{}

bool ReferenceComposer::isReading() const
{
    return m_form.stage == ReferenceForm::Stage::Fetching || m_form.stage == ReferenceForm::Stage::Analyzing;
}

void ReferenceComposer::importAddress()
{
    const QString address = m_form.address.trimmed();
    if (address.isEmpty() || isReading())
        return;
    m_form.stageError.clear();
    m_form.stage = ReferenceForm::Stage::Fetching;
    Q_EMIT changed();
    // The reader may answer after the composer is gone, so the callback looks at self before it
    // touches a member.
    m_reader.fetchPage(address, [this, self = QPointer(this)](const ReferenceRead &read) {
        if (!self)
            return;
        if (!read.source)
            return fail(read.error);
        // Moves the stage to Analyzing, so isReading() stays true without a gap until the summary
        // ends.
        m_form.takeSource(*read.source);
        Q_EMIT changed();
        summarizeSource();
    });
}

void ReferenceComposer::readFile(const QString &path)
{
    if (isReading())
        return;
    m_form.stageError.clear();
    const ReferenceRead read = readLocalReferenceFile(path);
    if (!read.source)
        return fail(read.error);
    m_form.takeSource(*read.source);
    m_form.address.clear();
    Q_EMIT changed();
    summarizeSource();
}

void ReferenceComposer::summarizeSource()
{
    // Needs a source in the form: both callers run takeSource() first.
    const ReferenceSource &source = *m_form.source;
    const SummaryRequest request{source.title, source.content, source.type, I18n::instance().language()};
    m_reader.summarize(request, [this, self = QPointer(this)](const SummaryResult &summary) {
        if (!self)
            return;
        if (!summary.ok())
            return fail(summary.error);
        m_form.takeSummary(summary.summary, summary.suggestedTags);
        m_toasts.success(translate(QStringLiteral("ref.stage.done")));
        Q_EMIT changed();
    });
}

void ReferenceComposer::fail(const QString &code)
{
    m_form.fail(code);
    Q_EMIT changed();
}

void ReferenceComposer::autoExtract()
{
    if (m_extracting)
        return;
    const QString content = m_form.content.trimmed();
    if (content.isEmpty()) {
        m_toasts.warning(translate(QStringLiteral("ref.manual.pasteFirst")));
        return;
    }
    QString title = m_form.title.trimmed();
    // The typed title wins, then that of the read source, then a fixed word, which is sent with
    // the request but not put into the form.
    if (title.isEmpty())
        title = m_form.source ? m_form.source->title : QStringLiteral("Reference");
    const QString type = m_form.source ? m_form.source->type : QStringLiteral("webpage");
    // Set before the call, so that a reader answering inside summarize() can still clear it.
    m_extracting = true;
    Q_EMIT changed();
    m_reader.summarize({title, content, type, I18n::instance().language()},
                       [this, self = QPointer(this)](const SummaryResult &summary) {
                           if (!self)
                               return;
                           // Cleared on success and failure alike, or later calls of autoExtract()
                           // would return at the first test. A failure leaves the form's text and
                           // tags as they were.
                           m_extracting = false;
                           if (summary.ok()) {
                               m_form.takeExtract(summary.summary, summary.suggestedTags);
                               m_toasts.success(translate(QStringLiteral("ref.manual.extracted")));
                           } else {
                               m_toasts.warning(failureText(summary.error));
                           }
                           Q_EMIT changed();
                       });
}

void ReferenceComposer::save()
{
    const std::optional<Record> note = m_form.referenceNote(m_bookId);
    if (!note ||
        !reportStoreResult(m_toasts, m_db.insert(Tables::notes, *note), QStringLiteral("toast.error")))
        return;
    // Reached only after a successful insert: on failure the form keeps its fields and can be
    // saved again. The note is a separate record, so clearing the form does not touch it.
    m_form.clear();
    m_saved = note;
    m_toasts.success(translate(QStringLiteral("toast.saved")));
    Q_EMIT changed();
}

void ReferenceComposer::addToIdeas()
{
    if (!m_saved)
        return;
    if (const std::optional<Record> note = ideasNoteOf(*m_saved)) {
        // A failed insert keeps the offer open for another try.
        if (!reportStoreResult(m_toasts, m_db.insert(Tables::notes, *note), QStringLiteral("toast.error")))
            return;
        m_toasts.success(translate(QStringLiteral("ref.alsoIdeas.added")));
    }
    skipIdeas();
}

void ReferenceComposer::skipIdeas()
{
    m_saved.reset();
    Q_EMIT changed();
}

} // namespace tessaly
