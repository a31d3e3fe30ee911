/*
 * Puts a draft of one stored record through edits, timed and explicit saves, writes made elsewhere
 * and a full disk, then checks two small rules on plain values: the text shown for a failed store
 * and the row that stays selected in a list. The WorkingCopy tests edit record n1 and compare the
 * draft with the record read back from the database. Timed saves and changes from other writers
 * come in through the event loop, so the tests must let it run before they check for them.
 * Explicit calls such as save() and leave() answer at once through their result.
 */
#include "app/workingcopy.h"
#include "app/i18n.h"
#include "app/selectionrule.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "store/database.h"
#include "store/livequery.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

class WorkingCopyTest : public test::WorkspaceTest
{
protected:
    // The base set-up comes first because m_db is used below. The pinned time is what a save is
    // expected to put in updatedAt, so it can be compared as an exact string.
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("en"));
        setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
        ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"stored"})")));
    }

    // Reads past the working copy, straight from the database. A missing record becomes an empty
    // object, so a test then fails on its comparison and does not dereference an empty optional.
    Record stored() const { return m_db.get(notes, QStringLiteral("n1")).value_or(Record::object()); }
    QString storedText() const { return textField(stored(), "text"); }

    // The lambda holds only the pointer; assigning it to the draft copies the characters into the
    // record.
    static void setText(WorkingCopy &copy, const char *text)
    {
        copy.edit([text](Record &draft) { draft["text"] = text; });
    }

    const QString notes = QStringLiteral("notes");
};

TEST_F(WorkingCopyTest, SavesByItsRuleAndNeverWithoutAChange)
{
    WorkingCopy copy(m_db, {notes, QStringLiteral("n1"), SaveRule::afterQuiet(200ms)});
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("stored"));
    QSignalSpy saved(&copy, &WorkingCopy::saved);

    // Edits closer together than the pause are stored once, after the last.
    for (const char *text : {"a", "ab", "abc", "abcd", "abcde"}) {
        setText(copy, text);
        QTest::qWait(30);
    }
    // Five edits 30 ms apart take about 150 ms and the last is some 30 ms old here, so the 200 ms
    // pause has not run out.
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(copy.isPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }, 5000));
    EXPECT_EQ(storedText(), QStringLiteral("abcde"));
    EXPECT_EQ(textField(stored(), "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));

    // Every period: stored while the edits go on.
    copy.setRule(SaveRule::every(100ms));
    // The edits come 30 ms apart for about 600 ms, so waiting for a 100 ms pause would store
    // nothing until the end. A period of 100 ms gives about five saves; with the one counted
    // earlier, the bound of 3 leaves room for a slow machine.
    for (int i = 0; i < 20; ++i) {
        setText(copy, QByteArray::number(i).constData());
        QTest::qWait(30);
    }
    EXPECT_GE(saved.count(), 3);
    // The last edit may be newer than the last timed save, so an explicit save is needed before
    // the stored text is sure to be "19".
    EXPECT_TRUE(copy.save().ok());
    EXPECT_EQ(storedText(), QStringLiteral("19"));
    EXPECT_FALSE(copy.isPending());

    // Nothing changed (or changed back): nothing written, by the timer or on request.
    const quint32 version = m_db.dataVersion();
    const int saves = saved.count();
    // The text equals the stored one, so the draft has no difference to save, and the 200 ms wait
    // spans two periods of the timer.
    setText(copy, "19");
    QTest::qWait(200);
    EXPECT_TRUE(copy.save().ok());
    EXPECT_EQ(saved.count(), saves);
    EXPECT_EQ(m_db.dataVersion(), version);
}

TEST_F(WorkingCopyTest, LeaveStoresAndSleepsUntilEnter)
{
    WorkingCopy copy(m_db, {notes, QStringLiteral("n1"), SaveRule::every(20ms)});
    setText(copy, "typed");
    ASSERT_TRUE(copy.leave().ok());
    EXPECT_EQ(storedText(), QStringLiteral("typed"));
    EXPECT_TRUE(copy.isAsleep());

    // Asleep, it does not follow the stored record; enter() catches up.
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"elsewhere"})")));
    // Gives a notice of the change time to arrive, so an unchanged draft shows that the copy
    // ignored it and not that it was merely late.
    QTest::qWait(50);
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("typed"));
    copy.enter();
    EXPECT_FALSE(copy.isAsleep());
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("elsewhere"));

    // An edit wakes it (the view stayed after all), and the rule runs again.
    ASSERT_TRUE(copy.leave().ok());
    setText(copy, "typed again");
    EXPECT_FALSE(copy.isAsleep());
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedText() == QLatin1String("typed again"); }, 5000));
}

TEST_F(WorkingCopyTest, ItsOwnSavesAreTheOwnersWrites)
{
    int ownerRuns = 0;
    // The owner is declared before the copy that gets its address, so it is destroyed after the
    // copy.
    LiveQuery owner(m_db, {notes}, [&] { ++ownerRuns; });
    WorkingCopy copy(m_db, {notes, QStringLiteral("n1"), SaveRule::explicitOnly(), "updatedAt", {&owner}});
    const int copyRuns = copy.query()->runCount();
    setText(copy, "mine");
    ASSERT_TRUE(copy.save().ok());
    // Lets the event loop run, so a query that the save wrongly woke would have raised its count
    // by now. The rule is explicitOnly, so no timer adds a save of its own.
    QTest::qWait(20);
    EXPECT_EQ(ownerRuns, 1);
    EXPECT_EQ(copy.query()->runCount(), copyRuns);
}

TEST_F(WorkingCopyTest, ChangesElsewhereReplaceOrCarryThePendingEdit)
{
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"stored","title":"T"})")));
    WorkingCopy copy(m_db, {notes, QStringLiteral("n1")});
    QSignalSpy replaced(&copy, &WorkingCopy::replaced);
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"elsewhere","title":"T"})")));
    // wait() counts only signals sent after it starts, so the replacement must arrive through the
    // event loop and not inside put().
    EXPECT_TRUE(replaced.wait());
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("elsewhere"));

    // Another field changed elsewhere: the pending edit is carried over to it.
    setText(copy, "mine");
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"elsewhere","title":"New"})")));
    EXPECT_TRUE(replaced.wait());
    // The draft differed only in text and the new record only in title, so both changes survive:
    // "mine" with "New".
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("mine"));
    EXPECT_EQ(textField(copy.draft(), "title"), QStringLiteral("New"));
    ASSERT_TRUE(copy.save().ok());
    EXPECT_EQ(storedText(), QStringLiteral("mine"));
    EXPECT_EQ(textField(stored(), "title"), QStringLiteral("New"));

    // The same field changed elsewhere: the edit is kept aside, never written over it.
    setText(copy, "mine again");
    // The event loop does not run between this write and save(), so save() has to find the
    // conflict itself and cannot rely on a notice.
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"theirs","title":"New"})")));
    ASSERT_TRUE(copy.save().ok()); // takes the change in before writing
    EXPECT_EQ(storedText(), QStringLiteral("theirs"));
    ASSERT_TRUE(copy.keptAside().has_value());
    EXPECT_EQ(textField(*copy.keptAside(), "text"), QStringLiteral("mine again"));
    EXPECT_FALSE(copy.isPending());
    // The edit becomes pending again on top of "theirs", so the next save replaces that text on
    // purpose.
    copy.restoreKeptAside();
    EXPECT_TRUE(copy.isPending());
    ASSERT_TRUE(copy.save().ok());
    EXPECT_EQ(storedText(), QStringLiteral("mine again"));

    ASSERT_TRUE(m_db.remove(notes, QStringLiteral("n1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy.exists(); }));
}

TEST_F(WorkingCopyTest, FailedSaveKeepsTheEdit)
{
    WorkingCopy copy(m_db, {notes, QStringLiteral("n1"), SaveRule::afterQuiet(10ms)});
    QSignalSpy failed(&copy, &WorkingCopy::saveFailed);
    const std::string precious(1024 * 1024, 'x');
    copy.edit([&](Record &draft) { draft["text"] = precious; });
    // Set before the event loop runs again, so the 10 ms timer cannot save first. At SQLite's
    // default page size of 4096 bytes, 60 pages are 240 KiB, too little for the 1 MiB text. The
    // limit belongs to the connection, hence the use of m_db's own handle.
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr);
    EXPECT_TRUE(failed.wait()); // the timed save tells; the others return their result
    EXPECT_EQ(failed.first().first().value<StoreResult>().error, StoreError::StorageFull);
    EXPECT_EQ(copy.leave().error, StoreError::StorageFull);
    EXPECT_EQ(failed.count(), 1);
    // A leave() that cannot store must not put the copy to sleep, or enter() would read the stored
    // record over the unsaved text.
    EXPECT_FALSE(copy.isAsleep());
    EXPECT_TRUE(copy.isPending());
    EXPECT_EQ(copy.draft()["text"], precious);

    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    EXPECT_TRUE(copy.save().ok());
    EXPECT_EQ(storedText(), QString::fromStdString(precious));
}

TEST(StoreResultReport, StorageFullOrTheCallersOwnText)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    const QString own = QStringLiteral("library.saveFailed");
    // A default result is a success and gives no text. The caller passes a translation key, not
    // the text itself; for Failed that key's text is shown and the detail "disk I/O" is left out.
    EXPECT_FALSE(storeFailureText({}, own));
    EXPECT_EQ(storeFailureText({StoreError::StorageFull, {}}, own),
              translate(QStringLiteral("common.storageFull")));
    EXPECT_EQ(storeFailureText({StoreError::Failed, QStringLiteral("disk I/O")}, own), translate(own));
}

struct SelectionCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char *name;
    QStringList ids;
    QString selected;
    QString kept;
    QString afterDelete;
};

class SelectionRuleTest : public ::testing::TestWithParam<SelectionCase>
{
};

// The list is the one before the deletion. kept() holds on to a selection that is still listed and
// otherwise takes the first row. afterDelete() takes the next row, or the previous one at the end:
// from a, b, c, deleting b selects c and deleting c selects b.
TEST_P(SelectionRuleTest, KeepsOrMovesToANeighbour)
{
    EXPECT_EQ(SelectionRule::kept(GetParam().ids, GetParam().selected), GetParam().kept);
    EXPECT_EQ(SelectionRule::afterDelete(GetParam().ids, GetParam().selected), GetParam().afterDelete);
}

const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

// A selection of {} is a null QString, which Qt compares equal to an empty one, so the rules may
// return either for "no row".
INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionRuleTest,
    ::testing::Values(
        SelectionCase{"Middle", abc, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("c")},
        SelectionCase{"Last", abc, QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("b")},
        SelectionCase{"Only", {QStringLiteral("a")}, QStringLiteral("a"), QStringLiteral("a"), {}},
        SelectionCase{"Gone", abc, QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("a")},
        SelectionCase{"Nothing", abc, {}, QStringLiteral("a"), QStringLiteral("a")},
        SelectionCase{"Empty", {}, QStringLiteral("a"), {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tessaly
