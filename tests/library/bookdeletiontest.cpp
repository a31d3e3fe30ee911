/*
 * Deletes books and series from a workspace filled through the whole schema, then compares the
 * database with what it held before. SetUp builds two equally filled books in one series plus a
 * note that belongs to no book, so each deletion has something to take and something it must
 * leave. The tests compare text dumps of the tables to show what went, that undo brings back the
 * same content, and that the safety backup still holds the deleted book. The last one checks the
 * counts and the wording that describe a book before it goes.
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "export/saferestore.h"
#include "library/bookdeletion.h"
#include "store/deletions.h"
#include "store/schema.h"
#include "store/tablenames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <ranges>

namespace tessaly::test {
namespace {

using Dump = std::map<QString, std::vector<std::string>>;

// Every record of every table, as stored text, in key order.
Dump dumpOf(const Database &db)
{
    Dump dump;
    for (const TableSchema &table : Schema::tables()) {
        for (const Record &record : db.all(table.name))
            dump[table.name].push_back(record.dump());
    }
    return dump;
}

class BookDeletionTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // I18n is one instance shared by the process, so the language found here is put back in
        // TearDown. English is needed because contentsText is compared with English words.
        m_language = I18n::instance().language();
        I18n::instance().setLanguage(QStringLiteral("en"));
        m_series = m_build.series({{"name", "Saga"}});
        m_book = fillBook("Doomed");
        // A twin of the doomed book in the same series; without it a deletion that emptied whole
        // tables would go unnoticed.
        m_other = fillBook("Kept");
        m_globalNote = m_build.note(QString(), {{"title", "Global"}});
    }

    void TearDown() override
    {
        I18n::instance().setLanguage(m_language);
        WorkspaceTest::TearDown();
    }

    // A record of the book in every table that has one, and a picture for every owner type.
    QString fillBook(const char *title)
    {
        const QString bookId = m_build.book({{"title", title}, {"seriesId", toUtf8(m_series)}});
        const Record book = toUtf8(bookId);
        const QString chapterId = m_build.chapter(bookId, {{"wordCount", 1200}});
        // This version names its chapter but no book, so it can be reached only by way of the
        // chapter. The loop below adds a second version that does carry the bookId.
        m_build.put(Tables::chapterVersions,
                    {{"id", toUtf8(newRecordId())}, {"chapterId", toUtf8(chapterId)}});
        m_build.put(Tables::projects, {{"bookId", book}});
        const QString characterId = m_build.character(bookId);
        const QString cardId = m_build.card(bookId);
        m_build.note(bookId);
        for (const QString &table : Schema::tables() | std::views::transform(&TableSchema::name)) {
            // Apart from series and settings, which get no record per book, the tables skipped
            // here are filled above or, for assets, below. Any other table, including one added to
            // the schema later, receives a record naming the book, which keeps the count in the
            // deletion test in step with the schema.
            if (table == Tables::series || table == Tables::books || table == Tables::projects ||
                table == Tables::assets || table == Tables::settings || table == Tables::characters ||
                table == Tables::notes || table == Tables::inspirationCards || table == Tables::chapters)
                continue;
            m_build.put(table, {{"id", toUtf8(newRecordId())}, {"bookId", book}});
        }
        // The loop above did not keep the ids it made. The book has one world entry by now, so the
        // front record is the one wanted.
        const QString worldId =
            textField(m_db.where(Tables::worldEntries, QStringLiteral("bookId"), book).front(), "id");
        const std::pair<const char *, QString> owners[] = {
            {"book", bookId}, {"character", characterId}, {"world", worldId}, {"inspiration", cardId}};
        for (const auto &[type, owner] : owners) {
            // A picture names its owner by type and id and carries no bookId, so it belongs to the
            // book only through the book itself, its character, its world entry or its card.
            m_build.put(Tables::assets, {{"id", toUtf8(newRecordId())},
                                         {"ownerType", type},
                                         {"ownerId", toUtf8(owner)},
                                         {"data", "data:image/png;base64,AA=="}});
        }
        return bookId;
    }

    QString m_series;
    QString m_book;
    QString m_other;
    QString m_globalNote;
    QString m_language;
};

TEST_F(BookDeletionTest, RemovesEveryRecordOfTheBookAndNothingElse)
{
    const Dump before = dumpOf(m_db);
    // Collected before the deletion, because afterwards the book's records can no longer be read
    // from the database.
    const Deletions::Snapshot doomed = Deletions::bookRecords(m_db, m_book);
    const BookDeletion::Result result = BookDeletion::deleteBook(m_db, m_book);
    ASSERT_TRUE(result.ok());

    const Dump after = dumpOf(m_db);
    for (const auto &[table, records] : before) {
        std::vector<std::string> expected;
        for (const std::string &record : records) {
            // Equal text in the same table means the same record here, since the records carry an
            // id of their own or, for projects, the bookId.
            const bool gone =
                std::ranges::any_of(doomed.records, [&](const Deletions::Snapshot::Entry &entry) {
                    return entry.table == table && entry.record.dump() == record;
                });
            if (!gone)
                expected.push_back(record);
        }
        // A table left without records has no key in the dump, and map::at would throw on it, so
        // an absent table is compared as an empty list.
        EXPECT_EQ(after.contains(table) ? after.at(table) : std::vector<std::string>(), expected)
            << table.toStdString();
        if (table == Tables::series || table == Tables::settings)
            continue;
        // Every table held a record of the doomed book, and of the kept one.
        EXPECT_LT(expected.size(), records.size()) << table.toStdString() << " kept a record of the book";
        EXPECT_FALSE(expected.empty()) << table.toStdString() << " lost the other book's records";
    }
    EXPECT_TRUE(m_db.get(Tables::notes, m_globalNote));
    EXPECT_TRUE(m_db.get(Tables::series, m_series));
    // Every table but the series and the settings, plus the version named only by its chapter.
    EXPECT_EQ(result.deleted.before.records.size(), std::size_t(Schema::tables().size() - 2 + 3 + 1));
}

TEST_F(BookDeletionTest, UndoPutsTheBookBackExactly)
{
    const Dump before = dumpOf(m_db);
    const BookDeletion::Result result = BookDeletion::deleteBook(m_db, m_book);
    ASSERT_TRUE(result.ok());
    // Without this check a deletion that did nothing would pass the comparison after the undo.
    ASSERT_NE(dumpOf(m_db), before);
    ASSERT_TRUE(BookDeletion::undoOf(m_db, result)().ok());
    EXPECT_EQ(dumpOf(m_db), before);
}

TEST_F(BookDeletionTest, WritesTheSafetyBackupFirst)
{
    const BookDeletion::Result result = BookDeletion::deleteBook(m_db, m_book);
    ASSERT_TRUE(result.ok());
    const QFileInfo backup(result.safety.path);
    EXPECT_TRUE(backup.exists());
    EXPECT_EQ(backup.absolutePath(), QFileInfo(m_db.path()).absolutePath());
    // The backup holds the workspace as it was before the deletion.
    Database restored;
    ASSERT_TRUE(restored.open(pathInTemp(QStringLiteral("restored.db"))).ok());
    ASSERT_TRUE(restoreFileAfterSafetyBackup(restored, result.safety.path).ok());
    EXPECT_TRUE(restored.get(Tables::books, m_book));
    // Two books with four pictures each make 8, so the deleted book's pictures are in the backup
    // too.
    EXPECT_EQ(restored.all(Tables::assets).size(), 8u);
}

TEST_F(BookDeletionTest, DeletingASeriesTakesItsBooks)
{
    // Created without naming the series, so it must outlive it. It gets no chapters, which is why
    // the chapters table is expected to end up empty.
    const QString elsewhere = m_build.book({{"title", "Elsewhere"}});
    const BookDeletion::Result result = BookDeletion::deleteSeries(m_db, m_series);
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(m_db.get(Tables::series, m_series));
    EXPECT_EQ(m_db.all(Tables::books).size(), 1u);
    EXPECT_TRUE(m_db.get(Tables::books, elsewhere));
    EXPECT_EQ(m_db.all(Tables::chapters).size(), 0u);
    EXPECT_TRUE(m_db.get(Tables::notes, m_globalNote));
}

TEST_F(BookDeletionTest, ContentsNameWhatGoes)
{
    const BookDeletion::Contents contents = BookDeletion::bookContents(m_db, m_book);
    EXPECT_EQ(contents.books, 1);
    EXPECT_EQ(contents.chapters, 1);
    EXPECT_EQ(contents.words, 1200);
    EXPECT_EQ(contents.characters, 1);
    EXPECT_EQ(contents.notes, 1);
    EXPECT_EQ(contents.cards, 1);
    EXPECT_EQ(contents.pictures, 4);
    // The first 29 characters end two letters into the next item, enough to pin the singular
    // "chapter", the thousands separator and the comma between items.
    EXPECT_EQ(BookDeletion::contentsText(contents).left(29), QStringLiteral("1 chapter (1,200 words), 1 ch"));
    EXPECT_EQ(BookDeletion::contentsText({}), QStringLiteral("nothing but the book itself"));
}

} // namespace
} // namespace tessaly::test
