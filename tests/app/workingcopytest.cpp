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
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("en"));
        ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"stored"})")));
    }

    QString storedText() const { return textField(*m_db.get(notes, QStringLiteral("n1")), "text"); }

    static void setText(WorkingCopy &copy, const char *text)
    {
        copy.edit([text](Record &draft) { draft["text"] = text; });
    }

    const QString notes = QStringLiteral("notes");
    ToastCenter m_toasts;
};

TEST_F(WorkingCopyTest, SavesAfterAPauseOrPeriodicallyWhileEditsGoOn)
{
    WorkingCopy copy(m_db, m_toasts, notes, QStringLiteral("n1"), QStringLiteral("library.saveFailed"));
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("stored"));
    QSignalSpy saved(&copy, &WorkingCopy::saved);

    // Edits closer together than the pause are stored once, after the last.
    copy.setAutoSave(WorkingCopy::AutoSave::AfterPause, 1000ms);
    for (const char *text : {"a", "ab", "abc", "abcd", "abcde"}) {
        setText(copy, text);
        QTest::qWait(30);
    }
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(copy.isPending());
    ASSERT_TRUE(test::waitForValue([&] { return saved.count(); }, 1, 5000));
    EXPECT_EQ(storedText(), QStringLiteral("abcde"));

    // Periodically: stored while the edits go on.
    copy.setAutoSave(WorkingCopy::AutoSave::Periodically, 100ms);
    for (int i = 0; i < 20; ++i) {
        setText(copy, QByteArray::number(i).constData());
        QTest::qWait(30);
    }
    EXPECT_GE(saved.count(), 3);
    EXPECT_TRUE(copy.flush());
    EXPECT_EQ(storedText(), QStringLiteral("19"));
    EXPECT_FALSE(copy.isPending());
}

TEST_F(WorkingCopyTest, ChangesElsewhereReplaceTheDraftOnlyWithoutAPendingEdit)
{
    WorkingCopy copy(m_db, m_toasts, notes, QStringLiteral("n1"), QStringLiteral("library.saveFailed"));
    QSignalSpy replaced(&copy, &WorkingCopy::replaced);
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"elsewhere"})")));
    ASSERT_TRUE(test::waitForValue([&] { return replaced.count(); }, 1));
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("elsewhere"));

    setText(copy, "mine");
    ASSERT_TRUE(m_db.put(notes, Record::parse(R"({"id":"n1","text":"again"})")));
    QTest::qWait(20);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(textField(copy.draft(), "text"), QStringLiteral("mine"));

    // Its own save is not read back as a change made elsewhere.
    const int runs = copy.query()->runCount();
    EXPECT_TRUE(copy.save());
    QTest::qWait(20);
    EXPECT_EQ(copy.query()->runCount(), runs);
    EXPECT_EQ(storedText(), QStringLiteral("mine"));

    ASSERT_TRUE(m_db.remove(notes, QStringLiteral("n1")));
    ASSERT_TRUE(test::waitFor([&] { return !copy.exists(); }));
}

TEST_F(WorkingCopyTest, FailedSaveWarnsAndKeepsTheEdit)
{
    WorkingCopy copy(m_db, m_toasts, notes, QStringLiteral("n1"), QStringLiteral("library.saveFailed"));
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    const std::string precious(1024 * 1024, 'x');
    copy.edit([&](Record &draft) { draft["text"] = precious; });
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr);
    EXPECT_FALSE(copy.flush());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.last().at(0).toString(), translate(QStringLiteral("common.storageFull")));
    EXPECT_TRUE(copy.isPending());
    EXPECT_EQ(copy.draft()["text"], precious);

    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    EXPECT_TRUE(copy.flush());
    EXPECT_EQ(storedText(), QString::fromStdString(precious));
}

TEST(StoreResultReport, StorageFullOrTheCallersOwnText)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    const QString own = QStringLiteral("library.saveFailed");
    EXPECT_FALSE(storeFailureText({}, own));
    EXPECT_EQ(storeFailureText({StoreError::StorageFull, {}}, own),
              translate(QStringLiteral("common.storageFull")));
    EXPECT_EQ(storeFailureText({StoreError::Failed, QStringLiteral("disk I/O")}, own), translate(own));
}

struct SelectionCase
{
    const char *name;
    QStringList ids;
    QString selected;
    QString kept;
    QString afterDelete;
};

class SelectionRuleTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectionRuleTest, KeepsOrMovesToANeighbour)
{
    EXPECT_EQ(SelectionRule::kept(GetParam().ids, GetParam().selected), GetParam().kept);
    EXPECT_EQ(SelectionRule::afterDelete(GetParam().ids, GetParam().selected), GetParam().afterDelete);
}

const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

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
