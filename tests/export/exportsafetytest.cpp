/*
 * Checks how exports treat records that no longer parse, and whether a key that arrives through a
 * restore can leave again in a backup. The damage helper writes broken text into the doc column
 * directly through SQLite, without going through the database class. Exports are then expected to
 * finish, name what they left out as table/key and count as incomplete, both in the window and on
 * the command line. The last test restores a document holding a key and searches the built backup
 * and the command line's output for it.
 */
#include "ai/aisettings.h"
#include "app/i18n.h"
#include "backupfixture.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "export/bookbundle.h"
#include "export/exportfiles.h"
#include "export/markdownexport.h"
#include "export/ui/backupsection.h"
#include "store/settingstable.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>

#include <sqlite3.h>

namespace tessaly {
namespace {

using test::CliRun;
using test::runCli;

class ExportSafetyTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("en"));
        // Book b1 gets two chapters and a note while b2 has nothing, so damage inside one book can
        // be told apart from damage elsewhere in the library.
        for (const char *json : {R"({"id":"b1","title":"青雲志"})", R"({"id":"b2","title":"Other"})"})
            ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(json)));
        for (const char *json : {R"({"id":"c1","bookId":"b1","title":"一","content":"<p>kept</p>"})",
                                 R"({"id":"c2","bookId":"b1","title":"二","content":"<p>lost</p>"})"})
            ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), Record::parse(json)));
        ASSERT_TRUE(m_db.put(QStringLiteral("notes"), Record::parse(R"({"id":"n1","bookId":"b1"})")));
    }

    // Damage SQLite's integrity check does not see: the document no longer parses as a record.
    void damage(const char *table, const char *key, const char *doc)
    {
        sqlite3_stmt *statement = nullptr;
        // SQLite cannot bind a table name as a parameter, so it is put into the statement text,
        // while doc and key are bound. The key must belong to an existing row: an UPDATE that
        // matches none also ends in SQLITE_DONE.
        ASSERT_EQ(sqlite3_prepare_v2(m_db.handle(),
                                     QStringLiteral("UPDATE \"%1\" SET doc = ? WHERE key = ?")
                                         .arg(QLatin1String(table))
                                         .toUtf8()
                                         .constData(),
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite keep its own copy of the
        // text.
        sqlite3_bind_text(statement, 1, doc, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, key, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }

    void damageSome()
    {
        // Three kinds of damage: c2 is cut off inside a string, n1 is valid JSON but an array
        // instead of an object, and b2 is an object that never closes.
        damage("chapters", "c2", R"({"id":"c2","bookId":"b1","content":"<p>lo)");
        damage("notes", "n1", "[1]");
        damage("books", "b2", "{");
    }
};

TEST_F(ExportSafetyTest, EveryExportNamesTheDamagedRecordsItLeftOut)
{
    damageSome();
    // The damaged note no longer states its bookId in its text, yet it must still be counted among
    // the records of b1.
    const QStringList ofBook{QStringLiteral("chapters/c2"), QStringLiteral("notes/n1")};
    const QStringList all{QStringLiteral("books/b2"), QStringLiteral("chapters/c2"),
                          QStringLiteral("notes/n1")};

    EXPECT_EQ(buildBookBundle(m_db, QStringLiteral("b1"))->skipped, ofBook);
    const ExportResult book =
        exportBookMarkdown(m_db, QStringLiteral("b1"), pathInTemp(QStringLiteral("book.md")));
    // ok says that the file was written, complete() also that nothing was left out. Damage makes
    // only the second false.
    EXPECT_TRUE(book.ok);
    EXPECT_FALSE(book.complete());
    EXPECT_EQ(book.skipped, ofBook);

    QStringList library = exportLibraryMarkdown(m_db, pathInTemp(QStringLiteral("library.md"))).skipped;
    // Sorting leaves the order of the library's list open, whereas the book and backup lists are
    // compared as returned.
    library.sort();
    EXPECT_EQ(library, all);

    const ExportResult backup = exportFullBackup(m_db, pathInTemp(QStringLiteral("backup.json")));
    EXPECT_TRUE(backup.ok);
    EXPECT_EQ(backup.skipped, all);
    QFile file(pathInTemp(QStringLiteral("backup.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text comes from c1, which shows that one damaged chapter does not take the rest of its
    // table with it.
    EXPECT_TRUE(file.readAll().contains("kept"));

    // Repaired: nothing left out.
    damage("chapters", "c2", R"({"id":"c2","bookId":"b1"})");
    damage("notes", "n1", R"({"id":"n1","bookId":"b1"})");
    damage("books", "b2", R"({"id":"b2"})");
    EXPECT_TRUE(exportFullBackup(m_db, pathInTemp(QStringLiteral("whole.json"))).complete());
}

TEST_F(ExportSafetyTest, WindowAndCommandLineDoNotClaimSuccess)
{
    damageSome();
    BackupSection section(m_db);
    QSignalSpy toasts(&section, &BackupSection::toastRequested);
    section.exportBackupTo(pathInTemp(QStringLiteral("backup.json")));
    // Exactly one toast, so no message of success accompanies the warning.
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.last().at(1).value<ToastKind>(), ToastKind::Warning);
    EXPECT_EQ(toasts.last().at(0).toString(),
              QStringLiteral("The file was written, but 3 damaged records could not be read and are not in "
                             "it: books/b2, chapters/c2, notes/n1"));

    const QString db = m_db.path();
    const QList<QStringList> commands{
        {QStringLiteral("backup"), QStringLiteral("export")},
        {QStringLiteral("backup"), QStringLiteral("export"), QStringLiteral("-o"),
         pathInTemp(QStringLiteral("c.json"))},
        {QStringLiteral("export"), QStringLiteral("library")},
        {QStringLiteral("export"), QStringLiteral("book"), QStringLiteral("b1")},
    };
    for (const QStringList &command : commands) {
        const CliRun run = runCli(QStringList{QStringLiteral("--db"), db} + command);
        // The exit code is 1 although output is produced. The loop looks for chapters/c2 because
        // it lies within the scope of all four commands, unlike books/b2, which an export of b1
        // does not cover.
        EXPECT_EQ(run.exitCode, 1) << command.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains("chapters/c2")) << run.err.toStdString();
    }
}

// A backup from before keys moved to the credential store brings a key back in clear.
TEST_F(ExportSafetyTest, AKeyInARestoredRecordReachesNoBackup)
{
    // The settings value is a string that itself contains JSON, hence the escaped quotes here and
    // the second parse below.
    const QByteArray old =
        R"({"exportedAt":"x","version":1,"tables":{"settings":[{"key":"ai.settings","value":)"
        R"("{\"selectedProvider\":\"openai\",\"providers\":{\"openai\":{\"apiKey\":\"sk-secret-1\",)"
        R"(\"status\":\"success\"}}}","updatedAt":"y"}]}})";
    QBuffer in;
    // The document names only the settings table, and a restore refuses missing tables, so the
    // others are added first.
    in.setData(test::withEveryTable(old));
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(restoreBackupDocument(m_db, in).ok());

    const QByteArray backup = buildBackupDocument(m_db);
    // Only the start of the key is searched for, so a partly removed key would be found as well.
    EXPECT_FALSE(backup.contains("sk-secret"));
    const Record settings = Record::parse(
        Record::parse(backup.toStdString())["tables"]["settings"][0]["value"].get<std::string>());
    // The key alone is taken out: the fields around it must still be there.
    EXPECT_EQ(settings["selectedProvider"], "openai");
    EXPECT_EQ(settings["providers"]["openai"]["status"], "success");

    const CliRun run =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("backup"), QStringLiteral("export")});
    // Leaving out a key is not damage, so the command still reports success.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("selectedProvider"));
    EXPECT_FALSE(run.out.contains("sk-secret"));
}

} // namespace
} // namespace tessaly
