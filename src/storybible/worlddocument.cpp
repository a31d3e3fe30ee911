/*
 * Turns a book's world entries into HTML for a PDF. WorldDocumentSources::read collects the
 * records and images, and the functions that build the document work from that copy without the
 * database. worldDocument puts the title together and takes the body from worldDocumentBody, which
 * groups the entries by kind.
 */
#include "storybible/worlddocument.h"

#include "app/choicetable.h"
#include "app/dateformat.h"
#include "app/i18n.h"
#include "export/documenttext.h"
#include "export/markdownexport.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/worldchoices.h"
#include "storybible/worldlist.h"

namespace tessaly {

namespace {

QString textIn(const QString &language, const char *key)
{
    return I18n::instance().translateIn(language, QString::fromLatin1(key));
}

QString entryHtml(const WorldDocumentSources &sources, const Record &entry, const QString &language)
{
    const QString name = textField(entry, "name");
    // Both values go in through one arg call, so a %2 typed in a name stays text and is not
    // replaced by the date.
    QString html =
        QStringLiteral("<h3>%1</h3><p style=\"color:#6b6259\">%2</p>")
            .arg(escapeHtml(name.isEmpty() ? textIn(language, "worldBuilding.untitledEntry") : name),
                 escapeHtml(formatDate(textField(entry, "createdAt"), language)));
    const QString assetId = textField(entry, "imageAssetId");
    // An asset that read did not find gives an empty string here, as QHash::value does for a
    // missing key.
    if (!assetId.isEmpty())
        html += imageGridHtml({sources.images.value(assetId)});
    return html + richTextParagraphsHtml(textField(entry, "description"));
}

} // namespace

std::optional<WorldDocumentSources> WorldDocumentSources::read(const Database &db, const QString &bookId)
{
    WorldDocumentSources sources;
    // Reading jointly keeps title, entries and images from the same state; the lambda's false for
    // a missing book becomes nullopt below.
    const bool found = db.readTogether([&] {
        const std::optional<Record> book = db.get(Tables::books, bookId);
        if (!book)
            return false;
        sources.bookTitle = textField(*book, "title").trimmed();
        sources.entries = db.where(Tables::worldEntries, QStringLiteral("bookId"), toUtf8(bookId));
        for (const Record &entry : sources.entries) {
            const QString assetId = textField(entry, "imageAssetId");
            if (assetId.isEmpty())
                continue;
            if (const std::optional<Record> asset = db.get(Tables::assets, assetId))
                sources.images.insert(assetId, textField(*asset, "data"));
        }
        return true;
    });
    return found ? std::optional(std::move(sources)) : std::nullopt;
}

QString worldDocumentBody(const WorldDocumentSources &sources, const QString &language)
{
    QString html;
    // Kinds set the outer order: entries held as custom, location, custom come out as a location
    // section, then one custom section with both in their held order.
    for (const ChoiceTable::Choice &kind : worldKinds().choices()) {
        QString section;
        for (const Record &entry : sources.entries)
            if (textField(entry, "kind") == kind.value)
                section += entryHtml(sources, entry, language);
        if (!section.isEmpty())
            html += QStringLiteral("<h2>%1</h2>")
                        .arg(escapeHtml(I18n::instance().translateIn(language, kind.textKey))) +
                    section;
    }
    return html;
}

DocumentPdfInput worldDocument(const WorldDocumentSources &sources, const QString &language)
{
    DocumentPdfInput input;
    // read has trimmed the title, so one made of blanks counts as untitled here.
    input.title = (sources.bookTitle.isEmpty() ? textIn(language, "worldBuilding.pdfUntitledBook")
                                               : sources.bookTitle) +
                  QStringLiteral(" | ") + textIn(language, "worldBuilding.title");
    input.bodyHtml = worldDocumentBody(sources, language);
    return input;
}

QString worldDocumentFileName(const QString &bookTitle)
{
    // Trimmed here as well, since this title need not come from read: two spaces give world_world_
    // and the day key.
    const QString title = bookTitle.trimmed();
    return QStringLiteral("%1_world_%2.pdf")
        .arg(title.isEmpty() ? QStringLiteral("world") : safeFileName(title), Clock::todayKey());
}

} // namespace tessaly
