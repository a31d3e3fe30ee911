/*
 * Tests the record store on SQLite: opening and upgrading files, writing records with their
 * columns, transactions, change announcements and prepared reads. A record is stored as a JSON
 * document beside columns copied from some of its fields, and many tests check that the two agree
 * or that the document comes back unchanged. Where the store would refuse or repair something, the
 * tests reach the file through plain SQLite calls to set up the state they need. Tests of several
 * connections open a second Database on the same path. Signal spies count what is announced, so
 * they are created or cleared just before the step under test.
 */
#include "testsupport.h"

#include "store/chaptersummary.h"
#include "store/deletions.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QFile>
#include <QSignalSpy>

#include <functional>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

const QString kChapters = QStringLiteral("chapters");

// Keeps the order of the records, so comparing the result also checks the sorting.
QStringList idsOf(const std::vector<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids.append(textField(record, "id"));
    return ids;
}

QStringList indexNames(sqlite3 *db)
{
    QStringList names;
    sqlite3_stmt *statement = nullptr;
    // Names starting with sqlite_ belong to indexes SQLite makes itself. If preparing fails the
    // statement stays null, the loop does not run and the list is empty.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return names;
}

using DatabaseTest = WorkspaceTest;

TEST_F(DatabaseTest, OpensAtCurrentVersionWithEveryTable)
{
    // The version and the table count are written out here, so a change to the schema has to be
    // made in this test as well.
    EXPECT_EQ(m_db.schemaVersion(), 6);
    ASSERT_EQ(Schema::tables().size(), 27u);
    for (const TableSchema &table : Schema::tables())
        EXPECT_EQ(m_db.count(table.name), 0) << table.name.toStdString();
}

TEST_F(DatabaseTest, UpgradingVersionTwoKeepsRecordsAndAddsLaterTablesAndIndexes)
{
    const QString path = pathInTemp(QStringLiteral("old.sqlite"));
    ASSERT_TRUE(Database::createAtVersion(path, 2).ok());
    // The fields are deliberately not in alphabetical order, and the text is compared exactly
    // after the upgrade, so rewriting the document would show.
    const std::string document = R"({"id":"w1","bookId":"b1","kind":"location","zeta":1,"alpha":[2]})";
    {
        // Plain SQLite is used because opening the file with Database would already upgrade it.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_FALSE(indexNames(raw).contains(QStringLiteral("worldEntries_bookId")));
        // Only the key and the document are given. The search by bookId at the end finds the row
        // only if the value is taken from the document.
        const std::string sql = "INSERT INTO worldEntries(key, doc) VALUES('w1', '" + document + "')";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The table must be missing now, or finding it later would say nothing about the upgrade.
        EXPECT_NE(sqlite3_exec(raw, "SELECT 1 FROM abilities", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    Database upgraded;
    ASSERT_TRUE(upgraded.open(path).ok());
    EXPECT_EQ(upgraded.schemaVersion(), 6);
    for (const char *table :
         {"abilities", "items", "chapterAnalyses", "plotContradictions", "aiReports", "chapterFeedback"})
        EXPECT_EQ(upgraded.count(QString::fromLatin1(table)), 0) << table;
    const QStringList indexes = indexNames(upgraded.handle());
    for (const char *index : {"worldEntries_bookId", "notes_createdAt", "inspirationCards_color",
                              "scratchpadSessions_endedAt", "writingLogs_date", "chapterFeedback_chapterId"})
        EXPECT_TRUE(indexes.contains(QString::fromLatin1(index))) << index;

    const std::optional<Record> kept = upgraded.get(QStringLiteral("worldEntries"), QStringLiteral("w1"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(serializeRecord(*kept), document);
    EXPECT_EQ(upgraded.where(QStringLiteral("worldEntries"), QStringLiteral("bookId"), "b1").size(), 1u);
}

TEST_F(DatabaseTest, UnknownFieldsAndFieldOrderSurviveAWrite)
{
    Record chapter = Record::parse(R"({"zeta":true,"id":"c1","bookId":"b","custom":{"b":1,"a":2}})");
    ASSERT_TRUE(m_db.put(kChapters, chapter));
    EXPECT_EQ(serializeRecord(*m_db.get(kChapters, QStringLiteral("c1"))), serializeRecord(chapter));
}

// A write that changes only the text leaves the columns alone; every other write must update them.
TEST_F(DatabaseTest, ColumnsAgreeWithTheDocumentAfterEveryWrite)
{
    QStringList disagreements;
    for (const QString &field : Schema::table(kChapters)->columnFields())
        disagreements.append(QStringLiteral("\"%1\" IS NOT json_extract(doc, '$.%1')").arg(field));
    const std::string sql = toUtf8(QStringLiteral("SELECT count(*) FROM chapters WHERE ") +
                                   disagreements.join(QStringLiteral(" OR ")));

    Record chapter = RecordDefaults::chapter(QStringLiteral("b"), 0);
    // The edits build on each other, since they change the same chapter by reference. They cover
    // text alone, a column alone, both at once, and a field that is set and then removed, after
    // which its column has to be NULL again.
    const std::vector<std::function<void()>> edits = {
        [&] { chapter["content"] = "<p>雨夜</p>"; },
        [&] { chapter["title"] = "第一章"; },
        [&] { chapter["sortOrder"] = 4, chapter["content"] = "<p>風夜</p>"; },
        [&] { chapter["mood"] = "calm"; },
        [&] { chapter.erase("mood"); },
        [&] { chapter["wordCount"] = 2, chapter["summary"] = "夜"; },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]();
        ASSERT_TRUE(m_db.put(kChapters, chapter));
        int rc = SQLITE_OK;
        // The query counts rows whose columns differ from their document, so 0 means that they
        // agree.
        EXPECT_EQ(Statement::singleInteger(m_db.handle(), sql, &rc), 0) << "after edit " << i;
        EXPECT_EQ(serializeRecord(*m_db.get(kChapters, textField(chapter, "id"))), serializeRecord(chapter));
    }
}

TEST_F(DatabaseTest, FailingTransactionStoresNothingAndAnnouncesNothing)
{
    ASSERT_TRUE(m_db.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 0)));
    const QString existing = idsOf(m_db.all(kChapters)).front();
    // Created after the first put, so that only an announcement by the transaction would be
    // counted.
    QSignalSpy announcements(&m_db, &Database::tablesChanged);

    const StoreResult result = m_db.transact({kChapters, QStringLiteral("books")}, [&](Transaction &tx) {
        tx.put(QStringLiteral("books"), RecordDefaults::book(QStringLiteral("s")));
        tx.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 1));
        Record duplicate = RecordDefaults::chapter(QStringLiteral("b"), 2);
        duplicate["id"] = toUtf8(existing);
        // insert() refuses a key that exists, where put() would replace the record. It comes last,
        // so a book and a chapter have been written by then and have to be undone.
        tx.insert(kChapters, duplicate);
    });

    EXPECT_EQ(result.error, StoreError::KeyExists);
    EXPECT_EQ(m_db.count(kChapters), 1);
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 0);
    EXPECT_EQ(announcements.count(), 0);
}

TEST_F(DatabaseTest, AnnouncesWrittenTablesOnceAfterCommit)
{
    QSignalSpy announcements(&m_db, &Database::tablesChanged);
    // Starts at -1 to tell a slot that never ran from one that counted no chapters.
    qint64 seenInSlot = -1;
    QObject::connect(&m_db, &Database::tablesChanged, &m_db, [&] { seenInSlot = m_db.count(kChapters); });

    const StoreResult result =
        m_db.transact({kChapters, QStringLiteral("books"), QStringLiteral("series")}, [&](Transaction &tx) {
            tx.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 0));
            tx.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 1));
            tx.put(QStringLiteral("books"), RecordDefaults::book(QStringLiteral("s")));
        });

    ASSERT_TRUE(result);
    ASSERT_EQ(announcements.count(), 1);
    EXPECT_EQ(announcements.front().front().value<QSet<QString>>(),
              (QSet<QString>{kChapters, QStringLiteral("books")}));
    // Both chapters can be read from within the slot, so listeners may query the store as soon as
    // they are told.
    EXPECT_EQ(seenInSlot, 2);
}

TEST_F(DatabaseTest, ChaptersWithEqualOrderFollowCreationTime)
{
    const QString book = QStringLiteral("b");
    // The defaults take the creation time from this clock. "later" is stamped one second after
    // "earlier" though it is made first.
    setNow(QStringLiteral("2026-03-05T10:00:02.000Z"));
    Record later = RecordDefaults::chapter(book, 2);
    setNow(QStringLiteral("2026-03-05T10:00:01.000Z"));
    Record earlier = RecordDefaults::chapter(book, 2);
    Record first = RecordDefaults::chapter(book, 1);
    // Inserted in an order that neither the keys nor the insertion would explain.
    later["id"] = "0";
    earlier["id"] = "9";
    ASSERT_TRUE(m_db.putMany(kChapters, {later, first, earlier}));

    // The chapter with order 1 leads. The two with order 2 follow by time, "9" before "0", which
    // is the reverse of their keys.
    EXPECT_EQ(idsOf(m_db.chaptersOfBook(book)),
              (QStringList{textField(first, "id"), QStringLiteral("9"), QStringLiteral("0")}));
}

// Records written together share one statement: nothing of one record may reach the next.
TEST_F(DatabaseTest, WritingManyKeepsEachRecordsOwnColumns)
{
    Record done = RecordDefaults::chapter(QStringLiteral("b"), 0);
    done["status"] = "done";
    // Has no status and no sortOrder. If values stayed bound from the record before, this row
    // would show "done" and 0 instead of two nulls.
    Record bare = Record{{"id", "bare"}, {"bookId", "c"}};
    ASSERT_TRUE(m_db.putMany(kChapters, {done, bare}));

    // The comparison is 0 for the first record and 1 for "bare", which puts "bare" last whatever
    // key the other one was given.
    const QList<QVariantList> rows = m_db.select(
        QStringLiteral("SELECT key, bookId, status, sortOrder FROM chapters ORDER BY key = 'bare'"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              (QVariantList{textField(done, "id"), QStringLiteral("b"), QStringLiteral("done"), qint64(0)}));
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("bare"), QStringLiteral("c"), QVariant(), QVariant()}));
    EXPECT_EQ(m_db.get(kChapters, QStringLiteral("bare")), bare);

    // A record without a key anywhere in the batch stores none of it.
    const StoreResult result = m_db.putMany(
        kChapters, {RecordDefaults::chapter(QStringLiteral("b"), 1), Record{{"title", "no id"}}});
    EXPECT_EQ(result.error, StoreError::InvalidRecord);
    EXPECT_EQ(m_db.count(kChapters), 2);
}

TEST_F(DatabaseTest, DocumentThatIsNotARecordIsSkippedAndKept)
{
    // Goes in through SQLite because put() takes a Record. The text is valid JSON but an array,
    // not an object.
    ASSERT_EQ(sqlite3_exec(m_db.handle(), "INSERT INTO notes(key, doc) VALUES('bad', '[1,2]')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), RecordDefaults::note()));
    EXPECT_EQ(m_db.all(QStringLiteral("notes")).size(), 1u);
    // count() counts rows without looking at the documents, so it gives 2 where all() returns 1
    // record.
    EXPECT_EQ(m_db.count(QStringLiteral("notes")), 2);
}

TEST_F(DatabaseTest, StorageFullLeavesEverythingAsItWas)
{
    Record small = RecordDefaults::chapter(QStringLiteral("b"), 0);
    ASSERT_TRUE(m_db.put(kChapters, small));
    // Caps the size of the file for this connection. At SQLite's default page size of 4096 bytes,
    // 60 pages hold 245,760 bytes, far less than the 2 MiB text below. SQLite does not set the cap
    // below the pages already in the file, so the small chapter stays in place.
    ASSERT_EQ(sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr),
              SQLITE_OK);

    Record huge = RecordDefaults::chapter(QStringLiteral("b"), 1);
    huge["content"] = std::string(2 * 1024 * 1024, 'x');
    Record changed = small;
    changed["title"] = "changed";
    const StoreResult result = m_db.transact({kChapters}, [&](Transaction &tx) {
        // This write would fit by itself. It comes before the huge one so that the test can see it
        // undone when the second fails.
        tx.put(kChapters, changed);
        tx.put(kChapters, huge);
    });

    EXPECT_EQ(result.error, StoreError::StorageFull);
    EXPECT_EQ(m_db.count(kChapters), 1);
    EXPECT_EQ(serializeRecord(*m_db.get(kChapters, textField(small, "id"))), serializeRecord(small));
}

TEST_F(DatabaseTest, SelectRefusesStatementsThatWrite)
{
    ASSERT_TRUE(m_db.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 0)));
    EXPECT_TRUE(m_db.select(QStringLiteral("DELETE FROM chapters")).isEmpty());
    ReadQuery write(m_db, "UPDATE chapters SET title = 'x'");
    EXPECT_FALSE(write.next());
    // next() returning false could also mean that there are no rows; failed() tells the two apart.
    EXPECT_TRUE(write.failed());
    EXPECT_EQ(m_db.count(kChapters), 1);
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT title FROM chapters")).front().front(), QStringLiteral(""));
    const QList<QVariantList> rows =
        m_db.select(QStringLiteral("SELECT count(*), sum(wordCount) FROM chapters WHERE bookId = ?"),
                    {QStringLiteral("b")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().value(0).toInt(), 1);
}

// One case of the refusal test. "make" writes the candidate file at the path it is given, and
// "name" becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RefusedFile
{
    const char *name;
    std::function<void(const QString &path)> make;
    Database::OpenError expected;
};

class RefusedFileTest : public WorkspaceTest, public ::testing::WithParamInterface<RefusedFile>
{
};

// The file is closed when the function returns, so the bytes are written out before the store
// opens it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs one or more statements, parted by semicolons, past the store's own checks. sqlite3_open
// creates the file if it is missing, which is how the foreign database comes into being.
void rawExec(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

TEST_P(RefusedFileTest, IsRefusedAndLeftUnchanged)
{
    const QString path = pathInTemp(QStringLiteral("candidate.sqlite"));
    GetParam().make(path);
    // The whole file is read before and after the attempt, so a single byte changed by the refused
    // opening would fail the test.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    Database db;
    EXPECT_EQ(db.open(path).error, GetParam().expected);
    // A refusal must also leave the object closed, not just return an error.
    EXPECT_FALSE(db.isOpen());

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
}

// The text file has no SQLite header, while the foreign database is valid but holds another
// program's table; both give the same error. The other two start from a proper workspace file and
// spoil one thing each.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedFile{"TextFile",
                                  [](const QString &path) { writeBytes(path, QByteArray(4096, 'a')); },
                                  Database::OpenError::NotWorkspace},
                      RefusedFile{"ForeignDatabase",
                                  [](const QString &path) { rawExec(path, "CREATE TABLE mail(id INTEGER)"); },
                                  Database::OpenError::NotWorkspace},
                      RefusedFile{"NewerVersion",
                                  [](const QString &path) {
                                      Database::createAtVersion(path, 6);
                                      // Only the version number is raised, from 6 to 7, so nothing
                                      // else about the file can be the reason for the refusal.
                                      rawExec(path, "PRAGMA user_version = 7");
                                  },
                                  Database::OpenError::NewerVersion},
                      RefusedFile{"DamagedPages",
                                  [](const QString &path) {
                                      Database::createAtVersion(path, 6);
                                      QFile file(path);
                                      file.open(QIODevice::ReadWrite);
                                      QByteArray bytes = file.readAll();
                                      // The first 4096 bytes, header included, stay as they were,
                                      // so the file still begins like a workspace and the damage
                                      // lies further in.
                                      for (qsizetype i = 4096; i < bytes.size(); ++i)
                                          bytes[i] = char(0x5a);
                                      // Reading left the position at the end; without going back
                                      // the changed bytes would be appended instead of replacing
                                      // the old ones.
                                      file.seek(0);
                                      file.write(bytes);
                                  },
                                  Database::OpenError::Damaged}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, ColumnMissingFromAFileOfTheCurrentVersionIsAddedAndFilledAlone)
{
    const QString path = pathInTemp(QStringLiteral("without-mood.sqlite"));
    ASSERT_TRUE(Database::createAtVersion(path, Schema::currentVersion).ok());
    // A file made before the chapter list kept the mood as a column. Its title column holds a
    // value the document does not: only the missing column may be filled.
    const std::string document = R"({"id":"c1","bookId":"b","title":"Rain","mood":"tense"})";
    // The index has to go first, because SQLite refuses to drop a column that an index uses.
    rawExec(path, ("DROP INDEX chapters_outline; ALTER TABLE chapters DROP COLUMN mood;"
                   "INSERT INTO chapters(key, bookId, title, doc) VALUES('c1', 'b', 'kept', '" +
                   document + "')")
                      .c_str());

    Database reopened;
    ASSERT_TRUE(reopened.open(path).ok());
    // mood is taken from the document as "tense", while title keeps "kept" although the document
    // says "Rain".
    EXPECT_EQ(reopened.select(QStringLiteral("SELECT mood, title FROM chapters WHERE key = 'c1'")),
              (QList<QVariantList>{{QStringLiteral("tense"), QStringLiteral("kept")}}));
    EXPECT_EQ(serializeRecord(*reopened.get(kChapters, QStringLiteral("c1"))), document);
    // The index dropped above has to be back as well, not just the column.
    EXPECT_TRUE(indexNames(reopened.handle()).contains(QStringLiteral("chapters_outline")));
}

// Files from before chapters had volumes: the list's index without the volume, and no column.
TEST_F(DatabaseTest, FileWithoutVolumesGetsTheVolumeColumnAndTheOutlineIndex)
{
    const QString path = pathInTemp(QStringLiteral("without-volume.sqlite"));
    ASSERT_TRUE(Database::createAtVersion(path, Schema::currentVersion).ok());
    // The volume stands in the document alone, since the column is dropped below; the chapter list
    // can show it only after the column is added and filled.
    const std::string document = R"({"id":"c1","bookId":"b","title":"Rain","volume":"卷一"})";
    rawExec(path, ("DROP INDEX chapters_outline; ALTER TABLE chapters DROP COLUMN volume;"
                   "CREATE INDEX chapters_list ON chapters(bookId, sortOrder, createdAt, key, title, status, "
                   "wordCount, mood);"
                   "INSERT INTO chapters(key, bookId, title, doc) VALUES('c1', 'b', 'Rain', '" +
                   document + "')")
                      .c_str());

    Database reopened;
    ASSERT_TRUE(reopened.open(path).ok());
    const std::vector<ChapterSummary> chapters = ChapterSummary::listOfBook(reopened, QStringLiteral("b"));
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0].volume, QStringLiteral("卷一"));
    EXPECT_EQ(serializeRecord(*reopened.get(kChapters, QStringLiteral("c1"))), document);
    const QStringList indexes = indexNames(reopened.handle());
    EXPECT_TRUE(indexes.contains(QStringLiteral("chapters_outline")));
    // The index without the volume has to be removed, not left beside its successor.
    EXPECT_FALSE(indexes.contains(QStringLiteral("chapters_list")));
}

TEST_F(DatabaseTest, CommitsOfAnotherConnectionAreAnnouncedAsAChangeOfEveryTable)
{
    QSignalSpy outside(&m_db, &Database::changedOutside);
    QSignalSpy changed(&m_db, &Database::tablesChanged);
    // Starts with a commit of this connection, to show that the check tells its own changes from
    // those of others.
    ASSERT_TRUE(m_db.put(kChapters, RecordDefaults::chapter(QStringLiteral("b"), 0)));
    m_db.checkForOutsideChanges();
    EXPECT_EQ(outside.count(), 0) << "an own commit is no outside change";

    Database other;
    ASSERT_TRUE(other.open(m_db.path()).ok());
    m_db.checkForOutsideChanges();
    EXPECT_EQ(outside.count(), 0) << "opening an up-to-date file writes nothing";
    // The put above has already been announced, so the spy is emptied to count only what the other
    // connection causes.
    changed.clear();

    ASSERT_TRUE(other.put(QStringLiteral("notes"), RecordDefaults::note()));
    // wait() runs the event loop until the signal comes or two seconds pass.
    // checkForOutsideChanges() is not called here, so the database has to notice by itself.
    ASSERT_TRUE(outside.wait(2000)) << "noticed on its own within two seconds";
    ASSERT_EQ(changed.count(), 1);
    // The other connection wrote to notes alone, yet the announcement names all tables of the
    // schema, so listeners have to reload whatever they show.
    EXPECT_EQ(changed.front().front().value<QSet<QString>>().size(), qsizetype(Schema::tables().size()));
    EXPECT_EQ(m_db.count(QStringLiteral("notes")), 1);

    // Asking again without a new commit must leave the count at 1.
    m_db.checkForOutsideChanges();
    EXPECT_EQ(outside.count(), 1) << "announced once";
}

TEST_F(DatabaseTest, ReadsTakenTogetherSeeOneMomentOfTheFile)
{
    Database other;
    ASSERT_TRUE(other.open(m_db.path()).ok());
    qint64 before = -1;
    qint64 after = -1;
    EXPECT_TRUE(m_db.readTogether([&] {
        before = m_db.count(QStringLiteral("notes"));
        // The other connection commits between the two reads and is not held up by them. The
        // second read still gives 0, and the note appears only once the group has ended.
        EXPECT_TRUE(other.put(QStringLiteral("notes"), RecordDefaults::note()));
        after = m_db.count(QStringLiteral("notes"));
        return true;
    }));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(m_db.count(QStringLiteral("notes")), 1);
}

// The prepared statements of this connection that are not finalised.
std::vector<sqlite3_stmt *> keptStatements(sqlite3 *db)
{
    std::vector<sqlite3_stmt *> kept;
    // Passing null asks for the first statement; each later call gives the one after, and null
    // ends the walk.
    for (sqlite3_stmt *statement = sqlite3_next_stmt(db, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(db, statement))
        kept.push_back(statement);
    return kept;
}

qint64 notesOfBook(const Database &db, const QString &bookId)
{
    ReadQuery query(db, "SELECT count(*) FROM notes WHERE bookId = ?", {bookId});
    // -1 stands for a read that gave no row, which keeps a failure apart from a count of 0.
    return query.next() ? query.integer(0) : -1;
}

// A read is prepared once and kept for its next use, reset in between: it holds no read open, so
// the next use sees what another connection committed meanwhile, and it keeps none of its values.
TEST_F(DatabaseTest, AReadIsPreparedOnceAndSeesLaterCommits)
{
    Database other;
    ASSERT_TRUE(other.open(m_db.path()).ok());
    ASSERT_TRUE(other.put(QStringLiteral("notes"), RecordDefaults::note(QStringLiteral("b"))));
    EXPECT_EQ(notesOfBook(m_db, QStringLiteral("b")), 1);
    const std::vector<sqlite3_stmt *> kept = keptStatements(m_db.handle());
    ASSERT_EQ(kept.size(), 1u);
    // Not busy means that the statement was reset after its read. A statement left in the middle
    // of its rows would keep its read open and with it an old state of the file.
    EXPECT_EQ(sqlite3_stmt_busy(kept.front()), 0);
    EXPECT_EQ(sqlite3_bind_parameter_count(kept.front()), 1);
    EXPECT_EQ(sqlite3_sql(kept.front()), std::string("SELECT count(*) FROM notes WHERE bookId = ?"));

    ASSERT_TRUE(other.put(QStringLiteral("notes"), RecordDefaults::note(QStringLiteral("b"))));
    EXPECT_EQ(notesOfBook(m_db, QStringLiteral("b")), 2);
    // The addresses are compared, so a statement prepared again in place of the kept one, or a
    // second one beside it, would normally show.
    EXPECT_EQ(keptStatements(m_db.handle()), kept) << "the same statement again";
    EXPECT_EQ(notesOfBook(m_db, QStringLiteral("other book")), 0);
    {
        // A parameter without a value is NULL, and IS matches it with notes that have no book,
        // where = would match nothing. Both notes belong to a book, so the count is 0.
        ReadQuery unbound(m_db, "SELECT count(*) FROM notes WHERE bookId IS ?");
        ASSERT_TRUE(unbound.next());
        EXPECT_EQ(unbound.integer(0), 0) << "no value left from an earlier use";
    }
}

// The same read inside itself: each runs on a statement of its own.
TEST_F(DatabaseTest, TheSameReadNestedInsideItselfRunsApart)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_db.put(QStringLiteral("notes"), RecordDefaults::note(QStringLiteral("b"))));
    const char *sql = "SELECT key FROM notes ORDER BY key";
    int pairs = 0;
    // Stays open during the whole loop while the inner query runs the same text. On a shared
    // statement the inner read would disturb the outer one's position; apart, three notes give 3 ×
    // 3 = 9 pairs.
    ReadQuery outer(m_db, sql);
    while (outer.next()) {
        ReadQuery inner(m_db, sql);
        while (inner.next())
            ++pairs;
    }
    EXPECT_FALSE(outer.failed());
    EXPECT_EQ(pairs, 9);
}

TEST_F(DatabaseTest, ReadingATableOutsideTheSchemaIsAProgrammingError)
{
#ifdef QT_NO_DEBUG
    // With Qt's debug checks compiled out, an unknown table name gives an empty result.
    EXPECT_TRUE(m_db.all(QStringLiteral("chapter")).empty());
#else
    // In this style GoogleTest starts the test program again for the child process instead of only
    // forking, which suits a program that may have other threads running. The abort happens in the
    // child, so the test itself goes on to the second check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(m_db.all(QStringLiteral("chapter")), "no table named");
    EXPECT_DEATH(m_db.get(QStringLiteral("chapter"), QStringLiteral("c1")), "no table named");
#endif
}

} // namespace
} // namespace tessaly::test
