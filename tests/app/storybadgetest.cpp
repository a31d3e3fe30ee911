/*
 * Follows unresolved foreshadowing from the database to the window: BookCounts counts it for the
 * current book, markOpenForeshadowing puts the mark on the story entry, and the header chip shows
 * the number. The test changes records behind the window's back and waits for both to catch up.
 */
#include "frametestsupport.h"

#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/bookcounts.h"
#include "app/framestate.h"
#include "app/memorycredentialstore.h"
#include "app/viewtable.h"
#include "host/viewsetup.h"
#include "progress/updatedaystate.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace tessaly::test {
namespace {

// The story entry's mark and the header's alert chip follow the current book's unresolved
// foreshadowing, as the frame has them with the program's own view registration.
class StoryBadgeTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_book = m_build.book({{"title", "劍來"}});
        m_otherBook = m_build.book();
        // The choice is written before the counts and the window are made, so both start with this
        // book.
        m_preferences->write(PreferenceKeys::book, m_book);
        m_ai = std::make_unique<AiServices>(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
        m_counts = std::make_unique<BookCounts>(m_db, m_currentBook);
    }
    void TearDown() override
    {
        // Both objects were built on the fixture's database, so they go before the base class
        // takes its own things down.
        m_counts.reset();
        m_ai.reset();
        MainWindowTest::TearDown();
    }

    // Returns the new record's id, with which setStatus can change it later.
    QString addForeshadowing(const QString &bookId, const QString &status)
    {
        return m_build.put(Tables::foreshadowing, RecordDefaults::foreshadowing(bookId),
                           {{"status", toUtf8(status)}});
    }
    void setStatus(const QString &id, const QString &status)
    {
        Record record = m_db.get(Tables::foreshadowing, id).value();
        record["status"] = toUtf8(status);
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(m_db.put(Tables::foreshadowing, record).ok());
    }
    bool marked(MainWindow &window)
    {
        QToolButton *entry = navButton(window, ViewTable::story);
        const auto *dot = entry ? entry->findChild<QWidget *>(QStringLiteral("navigationDot")) : nullptr;
        // isVisibleTo asks only whether the mark is hidden within its entry, so the answer does
        // not depend on the window being on screen.
        return dot && dot->isVisibleTo(entry);
    }
    static QString chipText(MainWindow &window)
    {
        // Takes the first visible label with the chip role. Labels of hidden views are passed
        // over, and no chip at all gives an empty text.
        for (const QLabel *label : window.findChildren<QLabel *>())
            if (label->property("styleRole").toString() == QStringLiteral("chip") && label->isVisible())
                return label->text();
        return {};
    }

    QString m_book;
    QString m_otherBook;
    std::unique_ptr<AiServices> m_ai;
    std::unique_ptr<BookCounts> m_counts;
};

TEST_F(StoryBadgeTest, CountsOnlyTheCurrentBooksUnresolvedForeshadowingLive)
{
    const QString open = addForeshadowing(m_book, QStringLiteral("unresolved"));
    addForeshadowing(m_book, QStringLiteral("unresolved"));
    addForeshadowing(m_book, QStringLiteral("resolved"));
    addForeshadowing(m_otherBook, QStringLiteral("unresolved"));
    // Declared before the window, so it is destroyed after it.
    UpdateDayState updateDays(m_db);
    const auto window = makeWindow(registerViews(*m_ai, *m_counts, updateDays));
    markOpenForeshadowing(*window, *m_counts);
    window->show();
    // The count reaches the window some time after the records are written, so each check waits
    // for it.
    EXPECT_TRUE(waitFor([&] { return marked(*window); }));
    window->openView({ViewTable::story, {}});
    // Of the four records one is resolved and one belongs to the other book, which leaves 2.
    EXPECT_TRUE(waitFor([&] { return chipText(*window) == QStringLiteral("2 unresolved foreshadowing"); }))
        << chipText(*window).toStdString();

    // Names a folder for pictures of the window, one for each language. When it is unset the loop
    // ends at once and nothing is saved.
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        if (folder.isEmpty())
            break;
        window->state().setLanguage(language);
        // Gives the window time to take on the new language before it is grabbed.
        QTest::qWait(50);
        window->grab().save(QDir(folder).filePath(QStringLiteral("story-badge-%1.png").arg(language)));
    }
    // The chip texts compared below are English.
    window->state().setLanguage(QStringLiteral("en"));

    setStatus(open, QStringLiteral("resolved"));
    EXPECT_TRUE(waitFor([&] { return chipText(*window) == QStringLiteral("1 unresolved foreshadowing"); }))
        << chipText(*window).toStdString();
    // Goes through all three records of the book; those already resolved are simply written again.
    for (const Record &entry : m_db.where(Tables::foreshadowing, QStringLiteral("bookId"), toUtf8(m_book)))
        setStatus(textField(entry, "id"), QStringLiteral("resolved"));
    // At zero the chip disappears together with the mark, rather than showing a 0.
    EXPECT_TRUE(waitFor([&] { return !marked(*window) && chipText(*window).isEmpty(); }));
}

} // namespace
} // namespace tessaly::test
