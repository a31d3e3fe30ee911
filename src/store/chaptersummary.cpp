/*
 * Lists a book's chapters as summaries with a single query, reading only the columns a summary
 * needs. Each row becomes one entry, with status and mood passed through enumText.
 */
#include "store/chaptersummary.h"

#include "store/database.h"
#include "store/readquery.h"

#include <array>

namespace tessaly {

namespace {

// Statuses and moods come from short fixed lists: share one string per value instead of
// allocating one per chapter, which matters for books of thousands of chapters.
QString enumText(std::string_view value)
{
    // Built once; returning an entry copies a QString that shares its data. A value not listed
    // here still works and gets a string of its own at the end.
    static const std::array<QString, 10> known{QStringLiteral("draft"),      QStringLiteral("revising"),
                                               QStringLiteral("done"),       QStringLiteral("light"),
                                               QStringLiteral("tense"),      QStringLiteral("sad"),
                                               QStringLiteral("exciting"),   QStringLiteral("romantic"),
                                               QStringLiteral("mysterious"), QString()};
    for (const QString &text : known) {
        // Comparing lengths first rules out many entries cheaply: "done" is compared by content
        // with no five-letter entry.
        if (text.size() == qsizetype(value.size()) && text == QLatin1StringView(value.data(), value.size()))
            return text;
    }
    return fromUtf8(value);
}

} // namespace

std::vector<ChapterSummary> ChapterSummary::listOfBook(const Database &db, const QString &bookId)
{
    std::vector<ChapterSummary> chapters;
    // createdAt and then key settle the order of chapters that share a sortOrder, so the list
    // comes out the same each time.
    ReadQuery statement(db,
                        "SELECT key, title, sortOrder, status, wordCount, mood, volume "
                        "FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt, key",
                        {bookId});
    while (statement.next()) {
        // The indexes follow the SELECT list, from 0 for key to 6 for volume, so a change to the
        // columns must be matched here.
        chapters.push_back({statement.text(0), statement.text(1), statement.integer(2),
                            enumText(statement.textView(3)), statement.integer(4),
                            enumText(statement.textView(5)), statement.text(6)});
    }
    return chapters;
}

} // namespace tessaly
