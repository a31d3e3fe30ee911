/*
 * Rewrites matched text chapter by chapter. replace() loads a chapter, lets replaceInHtml() edit
 * its HTML inside a QTextDocument, and stores the result through ChapterSaver only when something
 * was replaced. The version ids it gathers are what undo() later takes to restore the texts.
 */
#include "writing/bookreplace.h"

#include "store/database.h"
#include "store/tablenames.h"
#include "writing/chapterversions.h"
#include "writing/htmlfragmentreader.h"
#include "writing/htmlfragmentwriter.h"

#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

BookReplace::Replaced BookReplace::replaceInHtml(const QString &html, const TextMatcher &matcher,
                                                 const QString &replacement, int index)
{
    QTextDocument document;
    if (!readHtmlFragment(html, document))
        return {};
    const std::vector<TextMatcher::Match> matches = matcher.matches(document.toPlainText());
    // An index of -1 passes this test even when there are no matches. The count then stays 0, and
    // replace() decides by the count, not by the returned html.
    if (index >= int(matches.size()))
        return {};
    int count = 0;
    // From the end, so positions before each replaced match stay valid.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        // The reverse iterator of the match numbered from the front: with 5 matches and index 1 it
        // is rbegin() + 3, the second match.
        if (index >= 0 && match != matches.rend() - 1 - index)
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(int(match->position));
        // KeepAnchor selects the match, and insertText() writes over the selection, so an empty
        // replacement deletes the match.
        cursor.setPosition(int(match->position + match->length), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        ++count;
    }
    return {writeHtmlFragment(document), count};
}

BookReplace::Result BookReplace::replace(Database &db, const QStringList &chapterIds,
                                         const TextMatcher &matcher, const QString &replacement, int index)
{
    Result result;
    for (const QString &chapterId : chapterIds) {
        const std::optional<Record> chapter = db.get(Tables::chapters, chapterId);
        if (!chapter)
            continue;
        const Replaced replaced = replaceInHtml(textField(*chapter, "content"), matcher, replacement, index);
        if (replaced.count == 0)
            continue;
        const ChapterSaver::Outcome outcome =
            ChapterSaver::save(db, chapterId, {.content = replaced.html, .keepVersion = true});
        if (!outcome.result.ok()) {
            result.result = outcome.result;
            return result;
        }
        result.replaced += replaced.count;
        if (!outcome.versionId.isEmpty())
            result.keptVersions.append(outcome.versionId);
    }
    return result;
}

StoreResult BookReplace::undo(Database &db, const QStringList &keptVersions)
{
    for (const QString &versionId : keptVersions) {
        const ChapterSaver::Outcome outcome = ChapterVersions::restore(db, versionId);
        if (!outcome.result.ok())
            return outcome.result;
    }
    return {};
}

} // namespace tessaly
