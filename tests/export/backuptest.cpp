/*
 * Pins down the backup document and the restore that reads it back: the exact text written, what a
 * restore replaces, and which inputs it refuses. Tests build a document from the database or write
 * one by hand, send it through the restore helper, and then compare stored records, often as
 * snapshots taken before and after. The central rule is that a refused restore leaves the records
 * as they were, even when the fault comes late in the stream. Further tests cover the safety copy,
 * the atomic file write beneath the exports, and the texts shown for a failed restore.
 */
#include "app/atomicfile.h"
#include "app/i18n.h"
#include "backupfixture.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "export/exportfiles.h"
#include "export/saferestore.h"
#include "store/readquery.h"
#include "store/schema.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <map>

namespace tessaly {
namespace {

Record parsed(const char *json)
{
    return Record::parse(json);
}

class BackupTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        // Field order, nesting, numbers, escapes and unknown fields must all survive.
        ASSERT_TRUE(
            m_db.put(QStringLiteral("books"),
                     parsed(R"({"id":"b1","title":"青雲志 \"一\"\n\t","zeta":1,"alpha":[1.5,null,true,{}],)"
                            R"("nested":{"z":[],"a":{"k":"\u0001"}},"seriesId":"s1"})")));
        // Stored after b1 but sorted before it by key, which is why the document test finds b1 at
        // index 1 of the books list.
        ASSERT_TRUE(m_db.put(QStringLiteral("books"), parsed(R"({"id":"b0","title":"","seriesId":"s1"})")));
        ASSERT_TRUE(m_db.put(QStringLiteral("chapters"),
                             parsed(R"({"id":"c1","bookId":"b1","content":"<p>第一章</p>","wordCount":3})")));
        // Settings records are identified by their "key" member, where the other tables here use
        // "id".
        ASSERT_TRUE(
            m_db.put(QStringLiteral("settings"), parsed(R"({"key":"writing.dailyGoal","value":"1200"})")));
        // This table is not part of a backup. The record lets the tests check that it is neither
        // exported nor touched by a restore.
        ASSERT_TRUE(m_db.put(QStringLiteral("chapterFeedback"), parsed(R"({"id":"f1","bookId":"b1"})")));
    }

    // Every record of every table, serialised, so that field order counts.
    std::map<QString, std::vector<std::string>> snapshot() const
    {
        // A table gets its entry with its first record, so an empty table has none. Two snapshots
        // still agree when the table is empty in both.
        std::map<QString, std::vector<std::string>> tables;
        for (const TableSchema &table : Schema::tables()) {
            for (const Record &record : m_db.all(table.name))
                tables[table.name].push_back(serializeRecord(record));
        }
        return tables;
    }

    RestoreResult restore(const QByteArray &document)
    {
        QBuffer buffer;
        // QBuffer takes new data only while it is closed, so the bytes are set before it is opened
        // for the restore to stream from.
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        return restoreBackupDocument(m_db, buffer);
    }
};

TEST_F(BackupTest, DocumentIsTheStoredRecordsIndentedByTwoSpaces)
{
    const QByteArray document = buildBackupDocument(m_db);
    // Parsing and dumping can give back the same text only because the record type keeps members
    // in the order they were read.
    const Record doc = Record::parse(document.toStdString());
    // Our streaming writer lays the text out exactly as a JSON library's two-space dump does.
    EXPECT_EQ(document.toStdString(), doc.dump(2));

    std::vector<std::string> members;
    for (const auto &member : doc.items())
        members.push_back(member.key());
    EXPECT_EQ(members, (std::vector<std::string>{"exportedAt", "version", "tables"}));
    EXPECT_EQ(doc["exportedAt"], "2026-03-05T10:00:00.000Z");
    EXPECT_EQ(doc["version"], 1);

    QStringList tables;
    for (const auto &member : doc["tables"].items())
        tables.append(fromUtf8(member.key()));
    EXPECT_EQ(tables, backupTables());
    // The comparison above would still agree after a table was added to or dropped from
    // backupTables(). This fixed count makes such a change visible.
    EXPECT_EQ(tables.size(), 26);
    EXPECT_FALSE(tables.contains(QStringLiteral("chapterFeedback")));
    EXPECT_EQ(doc["tables"]["books"][1], *m_db.get(QStringLiteral("books"), QStringLiteral("b1")));
    // The written form is compared too, because numbers such as 1 and 1.0 can be equal as values
    // and still differ as text.
    EXPECT_EQ(serializeRecord(doc["tables"]["books"][1]),
              serializeRecord(*m_db.get(QStringLiteral("books"), QStringLiteral("b1"))));
}

TEST_F(BackupTest, RoundTripReplacesAChangedWorkspaceWithTheIdenticalOne)
{
    const auto before = snapshot();
    const QByteArray document = buildBackupDocument(m_db);

    // Three kinds of change, one record removed, one added and one edited, so the restore has to
    // insert, delete and overwrite to get back to the start.
    ASSERT_TRUE(m_db.remove(QStringLiteral("books"), QStringLiteral("b1")));
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), parsed(R"({"id":"n-later","title":"later"})")));
    ASSERT_TRUE(
        m_db.put(QStringLiteral("chapters"), parsed(R"({"id":"c1","bookId":"b1","content":"changed"})")));

    const RestoreResult result = restore(document);
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    // The four are b0, b1, c1 and the daily goal setting. f1 is not counted, since its table is
    // outside the backup, yet the snapshot comparison below includes it and so shows that it
    // survived.
    EXPECT_EQ(result.records, 4);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(buildBackupDocument(m_db), document);
}

// A record is stored as the record type reads and writes it, whatever its text: a repeated name
// keeps its last value in the first place, numbers and escapes are written the record's way, and
// the columns the lists read hold the same values.
TEST_F(BackupTest, RecordsAreStoredAsTheRecordTypeWritesThem)
{
    // In c3 the title comes twice: the stored text must read id, title "new", bookId, and the
    // title column must hold "new" as well. The inner b is likewise stored once, as 2. The u value
    // in c2 is the largest unsigned 64-bit number, which a signed integer could not hold and a
    // double would round.
    const std::vector<std::string> chapters{
        R"({"id":"c2","bookId":"b1","title":"A \u00e9\/\u0001","n":1.0,"e":1E300,"u":18446744073709551615,)"
        R"("i":-3,"deep":{"a":[{"b":1,"c":[]}]}})",
        R"({"id":"c3","title":"old","bookId":"b1","title":"new","deep":{"a":[{"b":1,"b":2}]}})"};
    std::string document = buildBackupDocument(m_db).toStdString();
    // The search text depends on the writer's exact spacing, one space after the colon. The new
    // records go in right behind the bracket, each followed by a comma, which stays valid JSON
    // because the fixture's c1 comes after them.
    const std::string list = "\"chapters\": [";
    const size_t at = document.find(list);
    ASSERT_NE(at, std::string::npos);
    document.insert(at + list.size(), chapters[0] + "," + chapters[1] + ",");
    const RestoreResult result = restore(QByteArray::fromStdString(document));
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    for (const std::string &chapter : chapters) {
        const Record record = Record::parse(chapter);
        // The doc text and the title column are stored side by side and could disagree, so both
        // are read and checked against the same parsed record.
        ReadQuery stored(m_db, "SELECT doc, title FROM chapters WHERE key = ?", {textField(record, "id")});
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.textView(0), serializeRecord(record));
        EXPECT_EQ(stored.text(1), textField(record, "title"));
    }
}

TEST_F(BackupTest, RestoreAnnouncesEveryBackupTableOnce)
{
    QSet<QString> announced;
    int announcements = 0;
    // Counting the signals matters as much as keeping the set: with one signal per table, only the
    // last table would remain in announced and the count would not be 1.
    QObject::connect(&m_db, &Database::tablesChanged, [&](const QSet<QString> &tables) {
        announced = tables;
        ++announcements;
    });
    ASSERT_TRUE(restore(buildBackupDocument(m_db)).ok());
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(announced, QSet<QString>(backupTables().begin(), backupTables().end()));
}

// A backup made before the newer tables existed restores, and leaves those tables empty; feedback
// and unknown members are not touched.
TEST_F(BackupTest, OlderBackupWithoutTheNewerTablesRestores)
{
    QStringList newer;
    for (const QString &table : backupTables()) {
        // Worked out from the schema, so a table added later with a higher since value joins the
        // list by itself. The assertion below stops the test if the list is empty, as it would
        // then prove nothing about missing tables.
        if (Schema::table(table)->since > Schema::oldestVersion)
            newer.append(table);
    }
    ASSERT_FALSE(newer.isEmpty());
    // The newer tables are left out together here, and that is accepted. Leaving out a single
    // table, such as aiReports, while the others are present is refused with BadTables in the
    // cases further down.
    const RestoreResult result =
        restore(R"({"exportedAt":"x","version":1,"tables":{)" +
                test::emptyTableMembers(newer + QStringList{QStringLiteral("books")}) +
                R"("books":[{"id":"b9","title":"新"}],)"
                R"("chapterFeedback":[{"id":"f2"}],"unknownTable":[{"id":"u"}]}})");
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    ASSERT_EQ(m_db.all(QStringLiteral("books")).size(), 1u);
    EXPECT_EQ(textField(m_db.all(QStringLiteral("books")).front(), "title"), QStringLiteral("新"));
    for (const QString &table : backupTables()) {
        if (table != QLatin1String("books")) {
            EXPECT_EQ(m_db.count(table), 0) << table.toStdString();
        }
    }
    EXPECT_TRUE(m_db.get(QStringLiteral("chapterFeedback"), QStringLiteral("f1")));
    EXPECT_FALSE(m_db.get(QStringLiteral("chapterFeedback"), QStringLiteral("f2")));
}

TEST_F(BackupTest, MembersMayComeInAnyOrder)
{
    // The tables arrive before version and exportedAt, so the restore cannot judge those two until
    // it has already read the records. A version written as 1.0 counts as 1, whereas the text "1"
    // is refused below. The unknown nested member "extra" is passed over.
    const RestoreResult result =
        restore(R"({"tables":{)" + test::emptyTableMembers({QStringLiteral("notes")}) +
                R"("notes":[{"id":"n1"}]},"extra":{"deep":[[{}]]},"version":1.0,)"
                R"("exportedAt":"x"})");
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(m_db.count(QStringLiteral("notes")), 1);
    // The document gives books as an empty list, so the two seeded books are removed.
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 0);
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct RefusedCase
{
    const char *name;
    QByteArray document;
    RestoreError error;
};

// A document naming every table, the given members in place of their empty lists.
QByteArray everyTableWith(const QStringList &tables, const QByteArray &members)
{
    // The text from emptyTableMembers ends in a comma, so members must not be empty and must not
    // end in a comma of its own.
    return R"({"exportedAt":"x","version":1,"tables":{)" + test::emptyTableMembers(tables) + members + "}}";
}

// Every table but one.
QByteArray without(const QString &table)
{
    QByteArray members = test::emptyTableMembers({table});
    // Drops the comma after the last table. Left in place before the closing brace, it would make
    // the document invalid JSON, and the cases would get NotJson where they expect BadTables.
    members.chop(1);
    return R"({"exportedAt":"x","version":1,"tables":{)" + members + "}}";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one BackupTest already has.
class RefusedDocument : public BackupTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedDocument, ChangesNothing)
{
    const auto before = snapshot();
    const RestoreResult result = restore(GetParam().document);
    EXPECT_EQ(result.error, GetParam().error) << result.detail.toStdString();
    // A refusal has to come with an explanation, whatever its kind.
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

constexpr auto kInvalid = RestoreError::InvalidPayload;

// InvalidPayload is for valid JSON with a wrong root, version, exportedAt or tables member,
// NotJson for text that does not parse, BadRecord for an entry that is no object, has no text key
// or repeats one, and BadTables for a wrong set or type of tables. Several documents have two
// faults and so fix which one is reported: Version2 also lacks most tables but gives
// InvalidPayload, RecordIsText lacks them too but gives BadRecord, and TrailingText has no tables
// but gives NotJson. A missing table is therefore reported only when nothing else is wrong.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocument,
    ::testing::Values(
        RefusedCase{"Version2", R"({"exportedAt":"x","version":2,"tables":{"books":[]}})", kInvalid},
        RefusedCase{"VersionAsText", R"({"exportedAt":"x","version":"1","tables":{}})", kInvalid},
        RefusedCase{"MissingExportedAt", R"({"version":1,"tables":{"books":[]}})", kInvalid},
        RefusedCase{"EmptyExportedAt", R"({"exportedAt":"","version":1,"tables":{}})", kInvalid},
        RefusedCase{"MissingTables", R"({"exportedAt":"x","version":1})", kInvalid},
        RefusedCase{"TablesIsAnArray", R"({"exportedAt":"x","version":1,"tables":[]})", kInvalid},
        RefusedCase{"TablesIsNull", R"({"exportedAt":"x","version":1,"tables":null})", kInvalid},
        // Refused only after the tables were cleared and refilled inside the transaction.
        RefusedCase{"VersionLast", R"({"exportedAt":"x","tables":{"books":[{"id":"z"}]},"version":3})",
                    kInvalid},
        RefusedCase{"RootIsAnArray", R"([{"exportedAt":"x","version":1,"tables":{}}])", kInvalid},
        RefusedCase{"RootIsANumber", "1", kInvalid},
        RefusedCase{"NotJson", "tessaly backup", RestoreError::NotJson},
        RefusedCase{"EmptyFile", "", RestoreError::NotJson},
        RefusedCase{"Truncated", R"({"exportedAt":"x","version":1,"tables":{"books":[{"id":"z"},)",
                    RestoreError::NotJson},
        RefusedCase{"TrailingText", R"({"exportedAt":"x","version":1,"tables":{}} and more)",
                    RestoreError::NotJson},
        RefusedCase{"RecordIsText", R"({"exportedAt":"x","version":1,"tables":{"books":["b"]}})",
                    RestoreError::BadRecord},
        RefusedCase{"RecordWithoutKey",
                    R"({"exportedAt":"x","version":1,"tables":{"books":[{"title":"t"}]}})",
                    RestoreError::BadRecord},
        RefusedCase{"NumericKey", R"({"exportedAt":"x","version":1,"tables":{"settings":[{"key":5}]}})",
                    RestoreError::BadRecord},
        // A cut or hand-edited document would empty the tables it lost.
        RefusedCase{"NoTables", R"({"exportedAt":"x","version":1,"tables":{}})", RestoreError::BadTables},
        RefusedCase{"TableMissing", without(QStringLiteral("chapters")), RestoreError::BadTables},
        RefusedCase{"NewerTableMissing", without(QStringLiteral("aiReports")), RestoreError::BadTables},
        RefusedCase{"TableRenamed",
                    everyTableWith({QStringLiteral("chapters")}, R"("chapter":[{"id":"c9"}])"),
                    RestoreError::BadTables},
        RefusedCase{"TableIsAnObject", everyTableWith({QStringLiteral("books")}, R"("books":{"id":"b9"})"),
                    RestoreError::BadTables},
        RefusedCase{"TableIsNull", everyTableWith({QStringLiteral("books")}, R"("books":null)"),
                    RestoreError::BadTables},
        RefusedCase{
            "TableTwice",
            everyTableWith({QStringLiteral("books")}, R"("books":[{"id":"b8"}],"books":[{"id":"b9"}])"),
            RestoreError::BadTables},
        RefusedCase{"DuplicateIds",
                    everyTableWith({QStringLiteral("books")}, R"("books":[{"id":"b9","title":"a"},)"
                                                              R"({"id":"b9","title":"b"}])"),
                    RestoreError::BadRecord}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupTest, DeeplyNestedRecordIsRefusedAndChangesNothing)
{
    const auto before = snapshot();
    const int depth = 10000;
    // The brackets balance, so this is valid JSON and depth is the only thing wrong with the
    // record. A reader that called itself once per level could run out of stack on it.
    const QByteArray document = R"({"exportedAt":"x","version":1,"tables":{"books":[{"id":"deep","v":)" +
                                QByteArray(depth, '[') + QByteArray(depth, ']') + "}]}}";
    const RestoreResult result = restore(document);
    EXPECT_EQ(result.error, RestoreError::BadRecord);
    // BadRecord also stands for missing and repeated keys, so the text is checked to show that the
    // nesting was the cause.
    EXPECT_TRUE(result.detail.contains(QStringLiteral("nested"))) << result.detail.toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BackupTest, UnreadableFileChangesNothing)
{
    // A file that cannot be opened gives ReadFailed, which keeps it apart from an empty one,
    // reported as NotJson.
    const RestoreResult result = restoreBackupFile(m_db, pathInTemp(QStringLiteral("missing.json")));
    EXPECT_EQ(result.error, RestoreError::ReadFailed);
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 2);
}

TEST_F(BackupTest, SafetyBackupSitsBesideTheDatabaseNamedWithTheMoment)
{
    const SafetyBackup safety = writeSafetyBackup(m_db);
    ASSERT_TRUE(safety.written.ok) << safety.written.error.toStdString();
    // The moment is the exportedAt time with its colons turned into hyphens, 10:00:00.000Z
    // becoming 10-00-00.000Z, because Windows does not allow colons in file names.
    EXPECT_EQ(safety.path,
              pathInTemp(QStringLiteral("tessaly-backup-before-restore-2026-03-05T10-00-00.000Z.json")));
    QFile file(safety.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), buildBackupDocument(m_db));
}

TEST_F(BackupTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const QString path = pathInTemp(QStringLiteral("out/backup.json"));
    // The folder "out" does not exist and the export does not create it, so the write fails before
    // any file appears.
    EXPECT_FALSE(exportFullBackup(m_db, path).ok);
    EXPECT_FALSE(QFile::exists(path));

    const QString existing = pathInTemp(QStringLiteral("kept.json"));
    // The writer's return value decides whether the file is kept, and write returns the number of
    // bytes taken, 3 for "old".
    ASSERT_TRUE(
        writeFileAtomically(existing, [](QIODevice &out, QString *) { return out.write("old") == 3; }).ok);
    // This writer fails after it has already written text. The old content can survive that only
    // if the text goes somewhere else first and replaces the target on success.
    const AtomicWriteResult failed = writeFileAtomically(existing, [](QIODevice &out, QString *error) {
        out.write("partial new text");
        *error = QStringLiteral("stopped");
        return false;
    });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, QStringLiteral("stopped"));
    EXPECT_FALSE(failed.diskFull);
    // A failure that names no cause is not reported as the cancellation that cleans up after it.
    const AtomicWriteResult unnamed =
        writeFileAtomically(existing, [](QIODevice &out, QString *) { return out.write("x") < 0; });
    // Writing "x" returned 1, so the writer's test for a negative count was false: it reported
    // failure without setting an error, although the device had none either. A general message has
    // to fill the gap.
    EXPECT_FALSE(unnamed.ok);
    EXPECT_FALSE(unnamed.error.isEmpty());
    EXPECT_FALSE(unnamed.error.contains(QStringLiteral("cancel"), Qt::CaseInsensitive))
        << unnamed.error.toStdString();
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Hidden files are listed too, since a leftover temporary file might be one. The single match
    // is kept.json itself.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")).size(),
              1);
}

// A refused document from the cloud is named as a cloud backup, not as a file.
TEST_F(BackupTest, RefusalTextsNameWhereTheBackupCameFrom)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    QBuffer in;
    in.setData(R"({"version":2})");
    in.open(QIODevice::ReadOnly);
    // The safety copy is written even though the document is then refused, so its result is good
    // while the restore's is not.
    const SafeRestore refused = restoreAfterSafetyBackup(m_db, in);
    ASSERT_TRUE(refused.safety.written.ok);
    EXPECT_EQ(refused.restored.error, RestoreError::InvalidPayload);
    EXPECT_EQ(restoreFailureText(refused, RestoreSource::File),
              QStringLiteral("This file is not a Tessaly backup. Nothing was changed."));
    EXPECT_EQ(restoreFailureText(refused, RestoreSource::Cloud),
              QStringLiteral("This cloud backup is not a valid Tessaly backup. Nothing was changed."));
    // Text that is not JSON and JSON that is not a backup lead to the same cloud message.
    const SafeRestore notJson{refused.safety, {RestoreError::NotJson, QStringLiteral("x"), 0}};
    EXPECT_EQ(restoreFailureText(notJson, RestoreSource::Cloud),
              restoreFailureText(refused, RestoreSource::Cloud));
    // Here the safety copy itself failed and the restore part keeps its defaults. The message must
    // pass on the cause of the failed write.
    const SafeRestore unsaved{{{false, QStringLiteral("disk gone"), {}, false}, {}}, {}};
    EXPECT_FALSE(unsaved.ok());
    EXPECT_TRUE(restoreFailureText(unsaved, RestoreSource::Cloud).contains(QStringLiteral("disk gone")));
}

TEST(BackupFileName, UsesTheDayKey)
{
    // The day is passed in as text and used unchanged, so the name does not depend on the clock.
    EXPECT_EQ(backupFileName(QStringLiteral("2026-03-05")), QStringLiteral("tessaly-backup-2026-03-05.json"));
}

} // namespace
} // namespace tessaly
