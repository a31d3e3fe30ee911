/*
 * Takes a workspace created at the current schema version, strips two version columns and an index
 * with raw SQL, adds one version row, and reopens the file through Database to find the columns,
 * their values and the index back in place. The raw connection is closed before Database opens the
 * same path.
 */
#include "store/database.h"
#include "store/schema.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class VersionColumnsTest : public WorkspaceTest
{
};

// A workspace written before versions kept their book and words as columns: opening it adds
// them, fills them from the stored versions and leaves every document as it was.
TEST_F(VersionColumnsTest, AnOlderWorkspaceGainsTheVersionColumnsFilledFromItsDocuments)
{
    const QString path = pathInTemp(QStringLiteral("older.sqlite"));
    ASSERT_TRUE(Database::createAtVersion(path, Schema::currentVersion).ok());
    const std::string document =
        R"({"id":"v1","chapterId":"c1","bookId":"b1","createdAt":"2026-03-01T00:00:00.000Z","wordCount":7,"content":"<p>x</p>"})";
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    // SQLite refuses to drop a column that an index still uses, so the index goes first. The
    // document is pasted between single quotes as it stands, which works because its text holds no
    // apostrophe.
    const std::string sql = "DROP INDEX chapterVersions_book; ALTER TABLE chapterVersions DROP COLUMN bookId;"
                            "ALTER TABLE chapterVersions DROP COLUMN wordCount;"
                            "INSERT INTO chapterVersions(key, chapterId, createdAt, doc) VALUES('v1', 'c1', "
                            "'2026-03-01T00:00:00.000Z', '" +
                            document + "')";
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);

    Database reopened;
    ASSERT_TRUE(reopened.open(path).ok());
    EXPECT_EQ(
        reopened.select(QStringLiteral("SELECT bookId, wordCount FROM chapterVersions WHERE key = 'v1'")),
        (QList<QVariantList>{{QStringLiteral("b1"), qint64(7)}}));
    // The comparison is on serialized text, so a changed key order would fail as well as a changed
    // value.
    EXPECT_EQ(serializeRecord(*reopened.get(Tables::chapterVersions, QStringLiteral("v1"))), document);
    EXPECT_EQ(reopened.select(
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'chapterVersions_book'")),
              (QList<QVariantList>{{qint64(1)}}));
}

} // namespace
} // namespace tessaly::test
