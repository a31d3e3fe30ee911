#include "store/chaptersummary.h"

#include "store/database.h"
#include "store/statement.h"

namespace tessaly {

std::vector<ChapterSummary> ChapterSummary::listOfBook(const Database &db, const QString &bookId)
{
    std::vector<ChapterSummary> chapters;
    Statement statement(db.handle(), "SELECT key, title, sortOrder, status, wordCount, mood, createdAt "
                                     "FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt, key");
    statement.bindText(1, bookId);
    while (statement.step()) {
        chapters.push_back({statement.text(0), statement.text(1), statement.integer(2), statement.text(3),
                            statement.integer(4), statement.text(5), statement.text(6)});
    }
    return chapters;
}

} // namespace tessaly
