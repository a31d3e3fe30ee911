/*
 * Builds a book's project document as HTML and has it written as a PDF. ProjectSources::read()
 * first collects the book, its project record, chapters, characters and world entries from the
 * database; the section builders then work from that copy alone. Stored texts are reduced to plain
 * text or trimmed, then escaped before they enter the HTML, and empty ones fall back to a label or
 * a dash. writeProjectPdf() ties the steps together and stops before rendering when the book is
 * not found.
 */
#include "export/projectdocument.h"

#include "app/i18n.h"
#include "export/documenttext.h"
#include "export/markdownexport.h"
#include "export/projectfigures.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

const QString kDash = QStringLiteral("—");
constexpr int kBackstoryLength = 180;
constexpr int kWorldEntries = 20;
constexpr int kWorldDescriptionLength = 120;
constexpr int kChapterOpeningLength = 240;

// The document's section names and labels are fixed Traditional Chinese texts in every interface
// language. Read from the loaded tables only, never the current language, so any thread may ask.
QString fixedText(const char *key)
{
    return I18n::instance().translateIn(QStringLiteral("zh-TW"),
                                        QStringLiteral("projectPdf.zh-TW.") + QLatin1String(key));
}

// Trimmed, so a name or title made of spaces takes the same fallback as an empty one.
QString field(const Record &record, const char *name)
{
    return textField(record, name).trimmed();
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

QString headingHtml(const char *key)
{
    return QStringLiteral("<h2>%1</h2>").arg(escapeHtml(fixedText(key)));
}

QString mutedDash()
{
    return QStringLiteral("<p style=\"color:#8b7f71\">—</p>");
}

// Paragraphs of a text; nothing to show is the muted "—".
QString paragraphsOrDash(const QString &plain)
{
    return plain.isEmpty() ? mutedDash() : plainParagraphsHtml(plain);
}

QString overviewHtml(const ProjectSources &sources)
{
    // The total is turned into text first, so a book without words shows 0, while an empty title
    // or genre shows the dash.
    const std::pair<const char *, QString> boxes[] = {
        {"title", field(sources.book, "title")},
        {"genre", field(sources.book, "genre")},
        {"totalWords", QString::number(sources.totalWords)},
        {"progress", targetProgressText(targetProgress(sources.totalWords, projectTarget(sources.project)))},
    };
    QString cells;
    // Both values go into one arg() call, which substitutes in a single pass: a title containing
    // "%2" is printed as it stands.
    for (const auto &[label, value] : boxes)
        cells +=
            QStringLiteral("<td width=\"25%\" style=\"border:1px solid #ded6cc; background-color:#faf7f2\">"
                           "<p style=\"color:#6b6259; margin-bottom:4px\">%1</p>"
                           "<p style=\"font-size:18px; font-weight:700; margin-bottom:0px\">%2</p></td>")
                .arg(escapeHtml(fixedText(label)), escapeHtml(orDash(value)));
    return headingHtml("overview") +
           QStringLiteral("<table width=\"100%\" cellspacing=\"8\" cellpadding=\"10\"><tr>%1</tr></table>")
               .arg(cells);
}

QString characterCard(const Record &character)
{
    const QString name = field(character, "name");
    // The backstory is cut to 180 characters before it is escaped; cutting the escaped text could
    // split an entity in the middle.
    return QStringLiteral("<td width=\"50%\" valign=\"top\" style=\"border:1px solid #ded6cc\">"
                          "<p style=\"font-weight:700; margin-bottom:2px\">%1</p>"
                          "<p style=\"color:#6b6259; margin-bottom:6px\">%2</p><p>%3</p></td>")
        .arg(escapeHtml(name.isEmpty() ? fixedText("untitledCharacter") : name),
             escapeHtml(orDash(field(character, "faction"))),
             escapeHtml(orDash(documentPlainText(textField(character, "backstory")).left(kBackstoryLength))));
}

QString charactersHtml(const std::vector<Record> &characters)
{
    if (characters.empty())
        return headingHtml("characters") + mutedDash();
    QString rows;
    // Two cards share a row. Five characters give three rows, the last with an empty cell, so that
    // the single card keeps its half of the width.
    for (size_t i = 0; i < characters.size(); i += 2) {
        const QString second = i + 1 < characters.size() ? characterCard(characters[i + 1])
                                                         : QStringLiteral("<td width=\"50%\"></td>");
        rows += QStringLiteral("<tr>%1%2</tr>").arg(characterCard(characters[i]), second);
    }
    return headingHtml("characters") +
           QStringLiteral("<table width=\"100%\" cellspacing=\"8\" cellpadding=\"10\">%1</table>").arg(rows);
}

QString worldHtml(const std::vector<Record> &entries)
{
    if (entries.empty())
        return headingHtml("world") + mutedDash();
    QString items;
    for (const Record &entry : entries) {
        const QString name = field(entry, "name");
        QString about = documentPlainText(textField(entry, "description")).left(kWorldDescriptionLength);
        // An entry without a description shows its kind instead, which is not shortened.
        if (about.isEmpty())
            about = field(entry, "kind");
        items += QStringLiteral("<li><b>%1</b> — %2</li>")
                     .arg(escapeHtml(name.isEmpty() ? fixedText("untitledEntry") : name), escapeHtml(about));
    }
    return headingHtml("world") + QStringLiteral("<ul>%1</ul>").arg(items);
}

QString chaptersHtml(const std::vector<ProjectChapter> &chapters)
{
    QString html = headingHtml("chapters");
    if (chapters.empty())
        return html + mutedDash();
    // Chapters are numbered by their place in the list, not by the stored sortOrder, so gaps or
    // equal values there do not reach the printed numbers.
    for (size_t i = 0; i < chapters.size(); ++i) {
        const ProjectChapter &chapter = chapters[i];
        const QString title = chapter.title.trimmed();
        html += QStringLiteral("<h3>%1 %2 %3　%4　<span style=\"font-size:13px; font-weight:400; "
                               "color:#6b6259\">%5 %6</span></h3>")
                    .arg(escapeHtml(fixedText("chapterBefore")))
                    .arg(i + 1)
                    .arg(escapeHtml(fixedText("chapterAfter")),
                         escapeHtml(title.isEmpty() ? fixedText("untitledChapter") : title))
                    .arg(chapter.wordCount)
                    .arg(escapeHtml(fixedText("words")));
        // The summary is tested after its conversion to plain text, so one that holds nothing but
        // formatting still gives way to the chapter's opening. When both are empty the dash is
        // shown.
        const QString summary = documentPlainText(chapter.summary);
        html += paragraphsOrDash(summary.isEmpty() ? chapter.opening : summary);
    }
    return html;
}

// Chapters with the same sortOrder follow their creation time, which keeps the printed numbering
// from depending on the order the rows happen to be found in.
std::vector<ProjectChapter> readChapters(const Database &db, const QString &bookId)
{
    // Only the chapter being read is held in full; the document keeps its opening.
    ReadQuery query(db,
                    "SELECT title, wordCount, json_extract(doc, '$.summary'), json_extract(doc, '$.content') "
                    "FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt",
                    {bookId});
    std::vector<ProjectChapter> chapters;
    // The values fill ProjectChapter in the order its fields are declared, and that order matches
    // the selected columns. Title and summary are both strings, so a change to one side alone
    // would mix them up without a compile error.
    while (query.next())
        chapters.push_back({query.text(0), query.integer(1), query.text(2),
                            leadingPlainText(query.text(3), kChapterOpeningLength)});
    return chapters;
}

} // namespace

std::optional<ProjectSources> ProjectSources::read(const Database &db, const QString &bookId)
{
    ProjectSources sources;
    // The reads belong in one callback so that the parts describe the same state of the book; a
    // read moved outside could see a later edit. The callback's result tells whether the book was
    // found.
    const bool found = db.readTogether([&] {
        std::optional<Record> book = db.get(Tables::books, bookId);
        if (!book)
            return false;
        sources.book = std::move(*book);
        // The project record is stored under the book's own id. Without one, the empty object
        // makes description, synopsis and progress come out as dashes.
        sources.project = db.get(Tables::projects, bookId).value_or(Record::object());
        sources.chapters = readChapters(db, bookId);
        // Summed from the rows just read, so the total in the overview agrees with the word counts
        // printed beside the chapters.
        for (const ProjectChapter &chapter : sources.chapters)
            sources.totalWords += chapter.wordCount;
        sources.characters = db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(bookId));
        sources.worldEntries = db.where(Tables::worldEntries, QStringLiteral("bookId"), toUtf8(bookId));
        // The check matters because resize() also grows: with 7 entries it would append 13 blank
        // ones. With 25, the first 20 stay.
        if (sources.worldEntries.size() > size_t(kWorldEntries))
            sources.worldEntries.resize(kWorldEntries);
        return true;
    });
    return found ? std::optional(std::move(sources)) : std::nullopt;
}

// The order of the calls is the order of the sections in the PDF. Headings for description and
// synopsis are added here, while the other builders bring their own.
QString projectDocumentBody(const ProjectSources &sources)
{
    return overviewHtml(sources) + headingHtml("description") +
           paragraphsOrDash(documentPlainText(textField(sources.project, "description"))) +
           headingHtml("synopsis") +
           paragraphsOrDash(documentPlainText(textField(sources.project, "synopsis"))) +
           charactersHtml(sources.characters) + worldHtml(sources.worldEntries) +
           chaptersHtml(sources.chapters);
}

DocumentPdfInput projectDocument(const ProjectSources &sources)
{
    const QString title = field(sources.book, "title");
    DocumentPdfInput input;
    input.title =
        (title.isEmpty() ? QStringLiteral("Project") : title) + QStringLiteral("｜") + fixedText("document");
    input.bodyHtml = projectDocumentBody(sources);
    return input;
}

ExportResult writeProjectPdf(const Database &db, const QString &bookId, const QString &path,
                             const DocumentPdfProgress &progress)
{
    // The sources are complete before rendering starts, so the database is not read again while
    // pages are being written.
    const std::optional<ProjectSources> sources = ProjectSources::read(db, bookId);
    if (!sources)
        return {false, QStringLiteral("no book with the id %1").arg(bookId), {}};
    const DocumentPdfResult written = saveDocumentPdf(path, projectDocument(*sources), progress);
    // The full-disk flag is passed on beside the error text, so that callers can tell this failure
    // from others.
    return {written.ok, written.error, {}, written.diskFull};
}

QString projectPdfFileName(const QString &bookTitle, const QString &dayKey)
{
    // The empty title is replaced before safeFileName() sees it, since that function would turn it
    // into "tessaly". A title "A/B" starts the file name with "A-B".
    const QString title = bookTitle.trimmed();
    return QStringLiteral("%1_%2_%3.pdf")
        .arg(safeFileName(title.isEmpty() ? QStringLiteral("project") : title), fixedText("document"),
             dayKey);
}

} // namespace tessaly
