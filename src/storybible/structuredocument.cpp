/*
 * Builds the printable HTML of a book's story structure and the title and file name that go with
 * it. StructureDocumentSources::read gathers the records in one joint read, and the functions
 * after it work from those records without touching the database. structureDocument wraps the body
 * in a title, while structureDocumentBody joins the acts, foreshadowing, conflicts and arcs in
 * that order. Record text is escaped or passed to paragraphsHtml on its way into the markup, and
 * missing entries become a dash or an untitled label.
 */
#include "storybible/structuredocument.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "export/documenttext.h"
#include "export/markdownexport.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/storychoices.h"
#include "storybible/structurerules.h"

namespace tessaly {

namespace {

const QString kDash = QStringLiteral("—");

// Keys are given without their common prefix: "pdf.zhTW.acts" is looked up as
// "storyStructure.pdf.zhTW.acts".
QString text(const char *key)
{
    return translate(QStringLiteral("storyStructure.") + QLatin1String(key));
}

// The value is trimmed first, so a field of blanks counts as missing and gets the untitled label.
QString orUntitled(const Record &record, const char *field, const char *untitledKey)
{
    const QString value = textField(record, field).trimmed();
    return value.isEmpty() ? text(untitledKey) : value;
}

QString heading(const char *key)
{
    return QStringLiteral("<h2>%1</h2>").arg(escapeHtml(text(key)));
}

// A list of one item per record, or the single item "—".
template <typename Item> QString listHtml(const std::vector<Record> &records, Item item)
{
    // What item returns goes into the markup as it stands, so the callback must do its own
    // escaping, as boldThen does.
    QString html = QStringLiteral("<ul>");
    for (const Record &record : records)
        html += QStringLiteral("<li>") + item(record) + QStringLiteral("</li>");
    if (records.empty())
        html += QStringLiteral("<li>") + kDash + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

// Both values go through one arg() call, which fills the places in a single pass: a title holding
// "%2" keeps it instead of having the rest pasted into it.
QString boldThen(const QString &bold, const QString &rest)
{
    return QStringLiteral("<b>%1</b> — %2").arg(escapeHtml(bold), escapeHtml(rest));
}

// Walks the known acts rather than the stored ones, so the document has a heading for each act in
// a fixed order even when the book has no record for it.
QString actsHtml(const StructureDocumentSources &sources)
{
    QString html = heading("pdf.zhTW.acts");
    for (const ChoiceTable::Choice &act : storyActs().choices()) {
        QString notes;
        for (const Record &stored : sources.acts)
            if (textField(stored, "act") == act.value)
                notes = textField(stored, "notes");
        html += QStringLiteral("<h3>%1</h3>").arg(escapeHtml(translate(act.textKey))) + paragraphsHtml(notes);
    }
    return html;
}

QString arcsHtml(const StructureDocumentSources &sources)
{
    QString html = heading("pdf.zhTW.arcs");
    if (sources.characters.empty())
        return html + QStringLiteral("<p>") + kDash + QStringLiteral("</p>");
    for (const Record &character : sources.characters) {
        // A character without an arc keeps this empty object, so its name and three stage headings
        // are still written.
        Record arc = Record::object();
        for (const Record &candidate : sources.arcs)
            if (textField(candidate, "characterId") == textField(character, "id"))
                arc = candidate;
        html +=
            QStringLiteral("<h3>%1</h3>").arg(escapeHtml(orUntitled(character, "name", "untitledCharacter")));
        for (const char *stage : {"beginning", "middle", "ending"})
            html += QStringLiteral("<p><b>%1</b></p>").arg(escapeHtml(text(stage))) +
                    paragraphsHtml(textField(arc, stage));
    }
    return html;
}

std::vector<Record> ofBook(const Database &db, const QString &table, const QString &bookId)
{
    return db.where(table, QStringLiteral("bookId"), toUtf8(bookId));
}

} // namespace

// The reads share one readTogether call so that the lists belong to the same state of the book.
// Both exits of the callback return true, so found is what tells a missing book from one that was
// read.
std::optional<StructureDocumentSources> StructureDocumentSources::read(const Database &db,
                                                                       const QString &bookId)
{
    StructureDocumentSources sources;
    bool found = false;
    db.readTogether([&] {
        std::optional<Record> book = db.get(Tables::books, bookId);
        if (!book)
            return true;
        found = true;
        sources.book = std::move(*book);
        // Acts are fetched by their built id, which gives act order without sorting; an act never
        // stored is skipped.
        for (const ChoiceTable::Choice &act : storyActs().choices())
            if (std::optional<Record> stored = db.get(Tables::storyActs, storyActId(bookId, act.value)))
                sources.acts.push_back(std::move(*stored));
        sources.foreshadowing = ofBook(db, Tables::foreshadowing, bookId);
        sources.conflicts = ofBook(db, Tables::conflicts, bookId);
        sources.characters = ofBook(db, Tables::characters, bookId);
        sources.arcs = ofBook(db, Tables::characterArcs, bookId);
        return true;
    });
    if (!found)
        return std::nullopt;
    return sources;
}

QString structureDocumentBody(const StructureDocumentSources &sources)
{
    QString html = actsHtml(sources);
    html += heading("pdf.zhTW.foreshadowing") + listHtml(sources.foreshadowing, [](const Record &entry) {
                return boldThen(orUntitled(entry, "description", "untitledForeshadowing"),
                                textField(entry, "status"));
            });
    // A conflict shows its description, falling back to its status when the description is blank.
    html += heading("pdf.zhTW.conflicts") + listHtml(sources.conflicts, [](const Record &conflict) {
                const QString description = textField(conflict, "description").trimmed();
                return boldThen(orUntitled(conflict, "title", "untitledConflict"),
                                description.isEmpty() ? textField(conflict, "status") : description);
            });
    return html + arcsHtml(sources);
}

DocumentPdfInput structureDocument(const StructureDocumentSources &sources)
{
    DocumentPdfInput input;
    input.title =
        orUntitled(sources.book, "title", "pdf.untitledBook") + QStringLiteral("｜") + text("pdf.zhTW.document");
    input.bodyHtml = structureDocumentBody(sources);
    return input;
}

// A blank title becomes the untranslated word "story", so the name never starts with the
// underscore.
QString structureDocumentFileName(const Record &book)
{
    const QString title = textField(book, "title").trimmed();
    return QStringLiteral("%1_%2_%3.pdf")
        .arg(safeFileName(title.isEmpty() ? QStringLiteral("story") : title), text("pdf.zhTW.document"),
             Clock::todayKey());
}

} // namespace tessaly
