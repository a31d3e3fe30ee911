/*
 * Answers two read-only queries from the command line: the saved versions of a chapter, and a text
 * search through one book. Both get an open database and the parsed options, stop through fail
 * when an id or option does not fit, and otherwise write to standard output.
 */
#include "cli/commandline.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/booksearch.h"
#include "writing/chapterversions.h"
#include "writing/wordcount.h"

#include <QCommandLineParser>

namespace tessaly {

int CommandLine::versions(const Database &db, const QString &chapterId, const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("show"))) {
        const std::optional<Record> version = ChapterVersions::find(db, parser.value(QStringLiteral("show")));
        // The lookup goes by version id alone, so the chapter is compared as well: a version of
        // another chapter gets the same error as an unknown id.
        if (!version || textField(*version, "chapterId") != chapterId)
            return fail(QStringLiteral("chapter %1 has no version with the id %2")
                            .arg(chapterId, parser.value(QStringLiteral("show"))));
        return writeStandardOutput(chapterPlainText(textField(*version, "content")).toUtf8() + '\n');
    }
    // An array from the start, so a chapter without versions prints [] and not null.
    Record list = Record::array();
    for (const ChapterVersions::Listed &version : ChapterVersions::ofChapter(db, chapterId))
        list.push_back({{"id", toUtf8(version.id)},
                        {"createdAt", toUtf8(Clock::isoOf(version.createdAt))},
                        {"wordCount", version.words}});
    return writeStandardOutput(QByteArray::fromStdString(list.dump(2)) + '\n');
}

int CommandLine::search(const Database &db, const QString &query, const QCommandLineParser &parser)
{
    const QString bookId = parser.value(QStringLiteral("book"));
    if (bookId.isEmpty())
        return fail(QStringLiteral("search needs --book ID"), Usage);
    // An unknown book is an error here, apart from a search that finds nothing.
    if (!db.get(Tables::books, bookId))
        return fail(QStringLiteral("no book with the id %1").arg(bookId));
    const TextMatcher matcher(query, {.matchCase = parser.isSet(QStringLiteral("match-case")),
                                      .wholeWord = parser.isSet(QStringLiteral("whole-word")),
                                      .eitherScript = parser.isSet(QStringLiteral("either-script"))});
    return writeStandardOutput(BookSearch::toJson(BookSearch::all(db, bookId, matcher)));
}

} // namespace tessaly
