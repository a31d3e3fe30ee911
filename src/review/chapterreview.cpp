/*
 * Turns a stored chapter into the payload of a review link. The chapter's HTML is read into a
 * temporary document, flattened to plain text, and combined with titles and a position looked up
 * in the database. A missing chapter or unreadable text ends the work early, while a missing book
 * only leaves its title empty.
 */
#include "review/chapterreview.h"

#include "app/i18n.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/htmlfragmentreader.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tessaly {

QString reviewContentOf(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text = block.text().trimmed();
        // Qt holds a line break inside a block as U+2028. Trimming came first and counts it as
        // white space, so breaks at either end are already gone.
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        if (!text.isEmpty())
            paragraphs.append(text);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

std::optional<ReviewPayload> chapterReviewPayload(const Database &db, const QString &chapterId)
{
    const std::optional<Record> chapter = db.get(Tables::chapters, chapterId);
    if (!chapter)
        return std::nullopt;
    QTextDocument document;
    if (!readHtmlFragment(textField(*chapter, "content"), document))
        return std::nullopt;
    const QString bookId = textField(*chapter, "bookId");
    const std::optional<Record> book = db.get(Tables::books, bookId);
    const std::vector<Record> chapters = db.chaptersOfBook(bookId);
    // Counts the chapters before this one: the third chapter stops at 2 and is labelled 3. If the
    // list lacks the chapter, place ends at the list's size.
    qsizetype place = 0;
    while (place < qsizetype(chapters.size()) && textField(chapters[size_t(place)], "id") != chapterId)
        ++place;
    ReviewPayload payload;
    // A new id per call keeps two reviews of the same chapter apart.
    payload.reviewId = newRecordId();
    payload.bookId = bookId;
    payload.chapterId = chapterId;
    payload.bookTitle = book ? textField(*book, "title") : QString();
    payload.chapterTitle = textField(*chapter, "title");
    payload.chapterLabel =
        translate(QStringLiteral("writingDesk.chapterNumber"), {{QStringLiteral("n"), place + 1}});
    payload.summary = textField(*chapter, "summary");
    payload.content = reviewContentOf(document);
    return payload;
}

} // namespace tessaly
