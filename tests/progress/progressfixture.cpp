/*
 * Seeds the test store with books, chapters, daily logs and project deadlines, on top of the
 * workspace the base fixture sets up first. The writes are checked with ASSERT, which on failure
 * leaves only the helper: the calling test is marked as failed but runs on.
 */
#include "progressfixture.h"

#include "store/record.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

namespace tessaly::test {

void ProgressTest::SetUp()
{
    ViewTest::SetUp();
    addBook(book, QStringLiteral("Cloud Sea"));
}

// A negative count gives a day ahead: daysAgo(-24) is 2026-03-29.
QString ProgressTest::daysAgo(int days)
{
    return WritingFigures::daysBefore(today, days);
}

void ProgressTest::addBook(const QString &id, const QString &title)
{
    ASSERT_TRUE(m_db.put(Tables::books, {{"id", toUtf8(id)}, {"title", toUtf8(title)}}).ok());
}

void ProgressTest::addChapter(const QString &bookId, qint64 words, const QString &day)
{
    // A fresh id per call lets several chapters of one book and day stand side by side.
    const Record chapter = {{"id", toUtf8(newRecordId())},
                            {"bookId", toUtf8(bookId)},
                            {"wordCount", words},
                            {"updatedAt", toUtf8(day + QStringLiteral("T08:00:00.000Z"))}};
    ASSERT_TRUE(m_db.put(Tables::chapters, chapter).ok());
}

void ProgressTest::addLog(const QString &day, qint64 words, const QString &bookId, qint64 sessions)
{
    // The id is built from day and book, so a second call for the same pair addresses the same
    // record.
    const Record log = {{"id", toUtf8(day + QLatin1Char('-') + bookId)},
                        {"date", toUtf8(day)},
                        {"bookId", toUtf8(bookId)},
                        {"words", words},
                        {"sessionCount", sessions},
                        {"updatedAt", toUtf8(day + QStringLiteral("T09:00:00.000Z"))}};
    ASSERT_TRUE(m_db.put(Tables::writingLogs, log).ok());
}

void ProgressTest::addProject(const QString &bookId, const QString &deadline, std::optional<qint64> target)
{
    Record project = {{"bookId", toUtf8(bookId)}, {"deadline", toUtf8(deadline)}};
    // A missing target is stored as an explicit null, not left out.
    project["targetWordCount"] = target ? Record(*target) : Record(nullptr);
    ASSERT_TRUE(m_db.put(Tables::projects, project).ok());
}

} // namespace tessaly::test
