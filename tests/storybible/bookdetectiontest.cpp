/*
 * Runs name detection over a small book and checks the text it reads, the names it finds, its
 * progress and its cancelling. start() returns at once and the outcome arrives later as a signal,
 * so the tests attach their spies before starting and wait on them. A run over text ends in
 * finished, one over a book without text in nothingToRead.
 */
#include "charactersviewfixture.h"

#include "store/database.h"
#include "storybible/bookdetection.h"
#include "storybible/characterdetection.h"

#include <QSignalSpy>

#include <algorithm>

namespace tessaly::test {
namespace {

class BookDetectionTest : public CharactersViewTest
{
protected:
    void SetUp() override
    {
        CharactersViewTest::SetUp();
        // The second chapter is stored first, so the right order can come only from sortOrder. The
        // chapter in another book names the same character and must stay out of the text.
        addChapter("第二章", "張小凡笑了。師父來了。", 2);
        addChapter("第一章", "張小凡看著師父。張小凡走了。", 1);
        m_build.chapter(m_build.book(), {{"title", "Elsewhere"}, {"content", "張小凡"}});
    }

    std::unique_ptr<BookDetection> detection()
    {
        return std::make_unique<BookDetection>(m_db, m_ai->client(), m_ai->settings());
    }
};

QStringList characterNames(const DetectionResult &result)
{
    QStringList names;
    for (const DetectedEntity &entity : result.of(EntityCategory::Character))
        names.append(entity.name);
    return names;
}

TEST_F(BookDetectionTest, ReadsTheBooksChaptersOneByOneAsTheWholeListGivesThem)
{
    const std::optional<QString> read = BookDetection::readManuscript(m_db, m_bookId, {});
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, manuscriptText(m_db.chaptersOfBook(m_bookId)));
    EXPECT_TRUE(read->startsWith("第一章\n\n張小凡看著師父"));
    int asked = 0;
    // The callback is asked whether to stop. It answers no the first time and yes the second, so
    // reading ends midway and returns nothing instead of half a text.
    EXPECT_FALSE(BookDetection::readManuscript(m_db, m_bookId, {{}, [&] { return ++asked == 2; }}));
    EXPECT_EQ(asked, 2);
}

TEST_F(BookDetectionTest, FindsTheNamesLaterWithRisingProgress)
{
    auto detecting = detection();
    QSignalSpy finished(detecting.get(), &BookDetection::finished);
    QSignalSpy progressed(detecting.get(), &BookDetection::progressed);
    detecting->start(m_bookId);
    EXPECT_TRUE(detecting->isRunning());
    // No result can have arrived yet; it is delivered once wait() runs the event loop.
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(finished.wait());
    EXPECT_FALSE(detecting->isRunning());
    const auto result = finished.at(0).at(0).value<DetectionResult>();
    EXPECT_TRUE(characterNames(result).contains("張小凡"));
    EXPECT_TRUE(characterNames(result).contains("師父"));
    std::vector<int> percents;
    for (const QList<QVariant> &signal : progressed)
        percents.push_back(signal.at(0).toInt());
    ASSERT_FALSE(percents.empty());
    // Equal neighbours pass; only a step back fails.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(BookDetectionTest, ABookWithoutTextHasNothingToRead)
{
    const QString empty = m_build.book();
    // A title of two spaces and no content count as no text.
    m_build.chapter(empty, {{"title", "  "}});
    auto detecting = detection();
    QSignalSpy nothing(detecting.get(), &BookDetection::nothingToRead);
    QSignalSpy finished(detecting.get(), &BookDetection::finished);
    detecting->start(empty);
    ASSERT_TRUE(nothing.wait());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(detecting->isRunning());
}

// A cancelled detection delivers nothing, not even after a new one started; the new one does.
TEST_F(BookDetectionTest, ACancelledDetectionDeliversNothing)
{
    auto detecting = detection();
    QSignalSpy finished(detecting.get(), &BookDetection::finished);
    detecting->start(m_bookId);
    detecting->cancel();
    EXPECT_FALSE(detecting->isRunning());
    detecting->start(m_bookId);
    ASSERT_TRUE(finished.wait());
    detecting.reset(); // waits for every job given
    // Counted after the reset, so a result of the cancelled run delivered up to then would make it
    // 2.
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
} // namespace tessaly::test
