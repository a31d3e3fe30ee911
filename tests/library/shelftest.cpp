/*
 * Covers the library's logic below its windows. Shelf::read gathers books with their series names,
 * chapter counts and word totals, and then filters and searches them; LibraryTexts turns stored
 * values into words for the reader; LibraryActions validates and saves drafts of books and series;
 * CoverFile and CoverThumbnails read pictures and scale them. Most tests write records through the
 * fixture, call one of these and compare the returned value or the stored record. Texts depend on
 * the language set in I18n, so tests that expect a particular one set it first.
 */
#include "libraryfixture.h"

#include "app/i18n.h"
#include "library/coverfile.h"
#include "library/coverthumbnails.h"
#include "library/libraryactions.h"
#include "library/librarytexts.h"
#include "library/shelf.h"
#include "store/recorddefaults.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

using Outcome = LibraryActions::Outcome;

// Reduces books to their titles in order, so a whole result can be compared, and printed on
// failure, as one list.
QStringList titles(const std::vector<ShelfBook> &books)
{
    QStringList shown;
    for (const ShelfBook &book : books)
        shown.append(book.title);
    return shown;
}

TEST_F(LibraryTest, ShelfSumsChaptersPerBookNewestFirstAndNamesMissingSeriesEmpty)
{
    const QString saga = addSeries(QStringLiteral("Saga"));
    // The explicit times put the two books a month apart, so the expected order does not hang on
    // how fast the test runs.
    const QString older = addBook(QStringLiteral("Older"), saga, QStringLiteral("ongoing"), {},
                                  QStringLiteral("2026-01-01T00:00:00.000Z"));
    // No series has the id "gone". The book must still be listed, with an empty series name.
    const QString newer = addBook(QStringLiteral("Newer"), QStringLiteral("gone"), QStringLiteral("draft"),
                                  {}, QStringLiteral("2026-02-01T00:00:00.000Z"));
    addChapters(older, 3, 1200);
    // The record is read in full, changed and written back, so that the other fields keep their
    // values.
    Record book = *m_db.get(QStringLiteral("books"), newer);
    book["coverAssetId"] = "missing-asset";
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), book).ok());

    const Shelf shelf = Shelf::read(m_db);
    ASSERT_EQ(titles(shelf.books()), QStringList({QStringLiteral("Newer"), QStringLiteral("Older")}));
    const ShelfBook &first = shelf.books()[0];
    EXPECT_EQ(first.chapterCount, 0);
    EXPECT_TRUE(first.seriesName.isEmpty());
    EXPECT_FALSE(first.hasCover()) << "a cover naming no asset shows the gradient";
    // The shelf leaves the missing name empty, and the wording for it is added only when it is
    // shown.
    EXPECT_EQ(LibraryTexts::seriesName(first.seriesName), QStringLiteral("Untitled series"));
    const ShelfBook &second = shelf.books()[1];
    EXPECT_EQ(second.chapterCount, 3);
    // 3 chapters of 1,200 words each.
    EXPECT_EQ(second.wordTotal, 3600);
    EXPECT_EQ(second.seriesName, QStringLiteral("Saga"));
}

TEST_F(LibraryTest, DraftOnlyBooksArePlanningAndHiatusIsEmpty)
{
    const QString series = addSeries(QStringLiteral("S"));
    // addBook's default status is "draft", which is counted as Planning and not under a filter of
    // its own.
    addBook(QStringLiteral("A"), series);
    addBook(QStringLiteral("B"), series);
    const Shelf shelf = Shelf::read(m_db);
    EXPECT_EQ(shelf.countFor(ShelfFilter::All), 2);
    EXPECT_EQ(shelf.countFor(ShelfFilter::Planning), 2);
    EXPECT_EQ(shelf.countFor(ShelfFilter::Ongoing), 0);
    EXPECT_EQ(shelf.countFor(ShelfFilter::Completed), 0);
    EXPECT_EQ(shelf.countFor(ShelfFilter::Hiatus), 0);
    // An empty search text matches every book, so the filter alone decides here.
    EXPECT_EQ(shelf.visible(ShelfFilter::Planning, {}).size(), 2u);
    EXPECT_TRUE(shelf.visible(ShelfFilter::Hiatus, {}).empty());
}

TEST_F(LibraryTest, SearchMatchesTitleGenreAndSeriesNameTrimmedAndCaseless)
{
    const QString moon = addSeries(QStringLiteral("Moon Chronicles"));
    const QString sun = addSeries(QStringLiteral("Sun"));
    addBook(QStringLiteral("First"), moon, QStringLiteral("ongoing"), QStringLiteral("xianxia"));
    addBook(QStringLiteral("Second"), moon, QStringLiteral("completed"));
    addBook(QStringLiteral("Third"), sun, QStringLiteral("ongoing"), QStringLiteral("Urban"));
    const Shelf shelf = Shelf::read(m_db);

    // Trimmed and compared without regard to case, this becomes a part of "Moon Chronicles".
    // Neither title contains it; both books match through their series.
    EXPECT_EQ(titles(shelf.visible(ShelfFilter::All, QStringLiteral("  moon CHRON "))).size(), 2);
    EXPECT_EQ(titles(shelf.visible(ShelfFilter::All, QStringLiteral("urban"))),
              QStringList{QStringLiteral("Third")});
    // Filter and search must both hold: First and Second are in the Moon series, but Second is
    // completed.
    EXPECT_EQ(titles(shelf.visible(ShelfFilter::Ongoing, QStringLiteral("moon"))),
              QStringList{QStringLiteral("First")});
    EXPECT_TRUE(shelf.visible(ShelfFilter::All, QStringLiteral("nothing")).empty());
}

// A word total with the percentage and the label expected for it.
struct ProgressCase
{
    qint64 words;
    double percent;
    const char *label;
};

class ProgressTest : public ::testing::TestWithParam<ProgressCase>
{
};

// The percentage is words / 66,000 * 100 with a ceiling of 100: 33,000 gives 50, 660 gives 1, and
// 70,000, which would be about 106, gives 100. At 100 the label changes from a number to "done".
TEST_P(ProgressTest, IsMeasuredAgainstSixtySixThousandWords)
{
    // This suite does not derive from the workspace fixture, so it sets the language its labels
    // are written in.
    I18n::instance().setLanguage(QStringLiteral("en"));
    const BookProgress progress = LibraryTexts::progress(GetParam().words);
    EXPECT_DOUBLE_EQ(progress.percent, GetParam().percent);
    EXPECT_EQ(progress.label, QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Words, ProgressTest,
                         ::testing::Values(ProgressCase{70000, 100, "done"}, ProgressCase{66000, 100, "done"},
                                           ProgressCase{33000, 50, "50%"}, ProgressCase{0, 0, "0%"},
                                           ProgressCase{660, 1, "1%"}));

TEST_F(LibraryTest, EveryStatusAndCategoryShowsThroughItsTable)
{
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("completed")), QStringLiteral("Done"));
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("short-story")), QStringLiteral("Short story"));
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("fanfic")), QStringLiteral("Fan fiction"));
    // A value without an entry in the table is returned as it is, so unknown stored data stays
    // readable.
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("weird")), QStringLiteral("weird"));
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("planning")), QStringLiteral("計劃中"));
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("essay")), QStringLiteral("散文"));
    EXPECT_EQ(LibraryTexts::valueText(QStringLiteral("other")), QStringLiteral("其他"));
    EXPECT_EQ(LibraryTexts::number(70000), QStringLiteral("70,000"));
}

TEST_F(LibraryTest, SavingABookWithoutSeriesCreatesUntitledSeriesProjectAndMakesItCurrent)
{
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    Record draft = LibraryActions::newBookDraft({});
    draft["title"] = "  Rivers  ";
    // The null pointer stands for no cover chosen.
    const auto result = LibraryActions::saveBook(m_db, m_currentBook, draft, nullptr);
    ASSERT_EQ(result.outcome, Outcome::Saved);

    const auto series = m_db.all(QStringLiteral("series"));
    ASSERT_EQ(series.size(), 1u);
    // The name is stored in the language in force at the time of saving, here Simplified Chinese,
    // and is not translated on display.
    EXPECT_EQ(textField(series[0], "name"), QStringLiteral("未命名系列"));
    const Record book = *m_db.get(QStringLiteral("books"), result.id);
    EXPECT_EQ(textField(book, "title"), QStringLiteral("Rivers"));
    EXPECT_EQ(textField(book, "seriesId"), textField(series[0], "id"));
    // The project is stored under the id of its book, so one id finds both.
    EXPECT_TRUE(m_db.get(QStringLiteral("projects"), result.id).has_value());
    EXPECT_EQ(m_currentBook.id(), result.id);
}

TEST_F(LibraryTest, BlankTitleOrNameStoresNothing)
{
    Record draft = LibraryActions::newBookDraft({});
    draft["title"] = "   ";
    EXPECT_EQ(LibraryActions::saveBook(m_db, m_currentBook, draft, nullptr).outcome, Outcome::NothingToSave);
    Record series = RecordDefaults::series();
    // A tab between spaces is blank too, so the check is on whitespace in general.
    series["name"] = " \t ";
    EXPECT_EQ(LibraryActions::saveSeries(m_db, series).outcome, Outcome::NothingToSave);
    // Saving a book without a series would also create a series and a project, so a refusal has to
    // come before any of the three is written.
    for (const char *table : {"series", "books", "projects"})
        EXPECT_EQ(m_db.count(QString::fromLatin1(table)), 0) << table;
    EXPECT_FALSE(m_currentBook.id().has_value());
}

TEST_F(LibraryTest, UpdatingKeepsCreatedAtAndTheExistingProject)
{
    const QString series = addSeries(QStringLiteral("S"));
    const QString id = addBook(QStringLiteral("Old"), series);
    // The synopsis marks this project as the original; a save that wrote a fresh default project
    // would lose it.
    Record project = RecordDefaults::project(id);
    project["synopsis"] = "<p>kept</p>";
    ASSERT_TRUE(m_db.put(QStringLiteral("projects"), project).ok());
    const QString createdAt = textField(*m_db.get(QStringLiteral("books"), id), "createdAt");

    // Moves the clock after the book was created, so that updatedAt can be told from createdAt.
    setNow(QStringLiteral("2026-03-06T08:00:00.000Z"));
    // The draft is the stored record with its id, which makes the save an update and not a new
    // book.
    Record draft = *m_db.get(QStringLiteral("books"), id);
    draft["title"] = "New";
    ASSERT_EQ(LibraryActions::saveBook(m_db, m_currentBook, draft, nullptr).outcome, Outcome::Saved);
    const Record book = *m_db.get(QStringLiteral("books"), id);
    EXPECT_EQ(textField(book, "createdAt"), createdAt);
    EXPECT_EQ(textField(book, "updatedAt"), QStringLiteral("2026-03-06T08:00:00.000Z"));
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("projects"), id), "synopsis"),
              QStringLiteral("<p>kept</p>"));
    EXPECT_EQ(m_db.count(QStringLiteral("series")), 1);
}

TEST_F(LibraryTest, CoverIsStoredWithTheBookUnderItsExistingCoverId)
{
    const CoverFile first = CoverFile::read(writeImage(QStringLiteral("first.png"), {40, 60}, Qt::red));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.mimeType, QStringLiteral("image/png"));
    EXPECT_TRUE(first.dataUrl.startsWith(QStringLiteral("data:image/png;base64,")));

    Record draft = LibraryActions::newBookDraft(addSeries(QStringLiteral("S")));
    draft["title"] = "Covered";
    const auto created = LibraryActions::saveBook(m_db, m_currentBook, draft, &first);
    ASSERT_EQ(created.outcome, Outcome::Saved);
    Record book = *m_db.get(QStringLiteral("books"), created.id);
    // The link runs both ways: the book names the asset in coverAssetId, and the asset names the
    // book in ownerId.
    const QString assetId = textField(book, "coverAssetId");
    const Record asset = *m_db.get(QStringLiteral("assets"), assetId);
    EXPECT_EQ(textField(asset, "ownerType"), QStringLiteral("book"));
    EXPECT_EQ(textField(asset, "ownerId"), created.id);
    EXPECT_EQ(textField(asset, "kind"), QStringLiteral("cover"));
    EXPECT_EQ(textField(asset, "name"), QStringLiteral("first.png"));
    EXPECT_EQ(textField(asset, "data"), first.dataUrl);

    const CoverFile second = CoverFile::read(writeFile(QStringLiteral("cover"), [&] {
        QFile file(pathInTemp(QStringLiteral("first.png")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }()));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.mimeType, QStringLiteral("image/*")) << "a file whose name reports no image type";
    // The book already carries a coverAssetId, so the second cover replaces that asset in place
    // and the count stays at 1.
    ASSERT_EQ(LibraryActions::saveBook(m_db, m_currentBook, book, &second).outcome, Outcome::Saved);
    EXPECT_EQ(m_db.count(QStringLiteral("assets")), 1);
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("assets"), assetId), "name"), QStringLiteral("cover"));
}

TEST_F(LibraryTest, FilesThatAreNoPicturesAreRefused)
{
    // The name says PNG but the contents do not, and the contents decide. A file that cannot be
    // opened is reported as a different error.
    EXPECT_EQ(CoverFile::read(writeFile(QStringLiteral("notes.png"), "just some text")).error,
              CoverFile::Error::NotImage);
    EXPECT_EQ(CoverFile::read(pathInTemp(QStringLiteral("absent.png"))).error, CoverFile::Error::Unreadable);
}

TEST_F(LibraryTest, ThumbnailsLoadOffThreadOncePerVersion)
{
    const CoverFile big = CoverFile::read(writeImage(QStringLiteral("big.png"), {1200, 1600}, Qt::blue));
    Record asset = coverAssetRecord(QStringLiteral("a1"), QStringLiteral("b1"), big);
    ASSERT_TRUE(m_db.put(QStringLiteral("assets"), asset).ok());
    // A copy whose data URL announces a PNG but holds no picture, to see how a failed decode is
    // reported.
    Record broken = asset;
    broken["id"] = "a2";
    broken["data"] = "data:image/png;base64,AAAA";
    ASSERT_TRUE(m_db.put(QStringLiteral("assets"), broken).ok());

    CoverThumbnails covers(m_db.path());
    QSignalSpy ready(&covers, &CoverThumbnails::ready);
    // The first request returns a null image at once and starts the loading; ready announces when
    // it has ended.
    EXPECT_TRUE(covers.thumbnail(QStringLiteral("a1"), QStringLiteral("v1")).isNull());
    EXPECT_TRUE(covers.thumbnail(QStringLiteral("a2"), QStringLiteral("v1")).isNull());
    // Two signals for two requests: the broken picture reports its end as well, so a caller is not
    // left waiting.
    ASSERT_TRUE(waitForValue([&] { return ready.count(); }, 2));
    const QImage thumbnail = covers.thumbnail(QStringLiteral("a1"), QStringLiteral("v1"));
    ASSERT_FALSE(thumbnail.isNull());
    // The source is 1,200 pixels wide. The thumbnail must stay within 400 and still be at least as
    // wide as the cover that is drawn from it.
    EXPECT_LE(thumbnail.width(), 400) << "thumbnails are scaled, never the full picture";
    EXPECT_GE(thumbnail.width(), thumbnailCover().width());
    EXPECT_TRUE(covers.thumbnail(QStringLiteral("a2"), QStringLiteral("v1")).isNull());
    EXPECT_EQ(ready.count(), 2) << "a decoded picture is served from the cache";
    // The version belongs to the cache key. The same asset under "v2" counts as not loaded, and
    // its loading brings the third signal awaited below.
    EXPECT_TRUE(covers.thumbnail(QStringLiteral("a1"), QStringLiteral("v2")).isNull())
        << "a replaced picture reloads";
    ASSERT_TRUE(waitForValue([&] { return ready.count(); }, 3));
}

TEST_F(LibraryTest, SeriesIsStoredTrimmedWithItsNote)
{
    Record draft = RecordDefaults::series();
    // Saving trims the name, while the description is kept as written.
    draft["name"] = "  Jade  ";
    draft["description"] = "note";
    const auto result = LibraryActions::saveSeries(m_db, draft);
    ASSERT_EQ(result.outcome, Outcome::Saved);
    const Record series = *m_db.get(QStringLiteral("series"), result.id);
    EXPECT_EQ(textField(series, "name"), QStringLiteral("Jade"));
    EXPECT_EQ(textField(series, "description"), QStringLiteral("note"));
}

} // namespace
} // namespace tessaly::test
