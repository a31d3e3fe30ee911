/*
 * Compares the Markdown exports of one book and of the whole library with expected text, and
 * checks which records a book bundle gathers and how file names are formed. Two fixture files hold
 * a small workspace and the expected book text, while the library text and file names are written
 * out in the tests. Tests that expect books call loadFixtureWorkspace first, because the database
 * starts without any. The export time can be a literal because the workspace clock is fixed.
 */
#include "export/bookbundle.h"
#include "export/exportfiles.h"
#include "export/markdownexport.h"
#include "testsupport.h"

#include <QFile>

namespace tessaly {
namespace {

// A file that cannot be opened gives an empty string, so callers have to notice that themselves,
// as the line count check in the bundle test does.
QString fixtureText(const QString &name)
{
    QFile file(test::fixturePath(QStringLiteral("export/") + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class MarkdownTest : public test::WorkspaceTest
{
protected:
    void loadFixtureWorkspace()
    {
        const Record tables = Record::parse(toUtf8(fixtureText(QStringLiteral("book-workspace.json"))));
        for (const auto &table : tables.items()) {
            for (const Record &record : table.value())
                ASSERT_TRUE(m_db.put(fromUtf8(table.key()), record));
        }
    }
};

TEST_F(MarkdownTest, BookBundleMatchesTheHandWrittenFileLineByLine)
{
    loadFixtureWorkspace();
    const std::optional<BookBundle> bundle = buildBookBundle(m_db, QStringLiteral("b1"));
    ASSERT_TRUE(bundle);
    const QStringList expected = fixtureText(QStringLiteral("book-bundle.md")).split(QLatin1Char('\n'));
    // An empty text still splits into one line, so this catches a fixture that could not be read.
    ASSERT_GT(expected.size(), 100);
    const QStringList actual = bookMarkdown(*bundle).split(QLatin1Char('\n'));
    // Stops at the shorter text to stay in range. The sizes are compared only afterwards, so the
    // first differing lines are reported even when lines are missing or added.
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        EXPECT_EQ(actual.at(i), expected.at(i)) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(MarkdownTest, BundleHoldsOnlyTheBooksRecordsAndItsPictures)
{
    loadFixtureWorkspace();
    // p1 belongs to the book itself, p2 and p3 to other records that the bundle covers, and p0 to
    // b2, so it must stay out. They are stored out of order and expected back by id.
    for (const char *asset : {R"({"id":"p3","ownerId":"c1"})", R"({"id":"p1","ownerId":"b1"})",
                              R"({"id":"p2","ownerId":"w1"})", R"({"id":"p0","ownerId":"b2"})"})
        ASSERT_TRUE(m_db.put(QStringLiteral("assets"), Record::parse(asset)));
    const std::optional<BookBundle> bundle = buildBookBundle(m_db, QStringLiteral("b1"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->exportedAt, QStringLiteral("2026-03-05T10:00:00.000Z"));
    ASSERT_EQ(bundle->chapters.size(), 2u);
    EXPECT_EQ(textField(bundle->chapters.front(), "id"), QStringLiteral("ch-a"));
    QStringList assets;
    for (const Record &asset : bundle->assets)
        assets.append(textField(asset, "id"));
    EXPECT_EQ(assets, (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    EXPECT_FALSE(buildBookBundle(m_db, QStringLiteral("missing")));
}

TEST_F(MarkdownTest, LibraryWithoutBooksIsHeadingAndTime)
{
    EXPECT_EQ(libraryMarkdown(m_db),
              QStringLiteral("# Tessaly Library Export\n\nExported at: 2026-03-05T10:00:00.000Z\n"));
}

TEST_F(MarkdownTest, LibraryListsEveryBookInIdOrder)
{
    loadFixtureWorkspace();
    const QString expected = QStringLiteral(
        "# Tessaly Library Export\n\nExported at: 2026-03-05T10:00:00.000Z\n\n"
        "## 青雲志\n- Genre: 仙俠\n- Status: ongoing\n- Category: novel\n\n"
        "### Characters\n- 林風 (protagonist)\n- Unnamed Character (antagonist)\n\n"
        "### Chapters\n- Chapter 1: 初入青雲 | 6 words | 拜師\n- Chapter 2: Untitled Chapter | 0 words | "
        "N/A\n\n"
        "### World\n- 青雲門 (custom)\n\n"
        "### Abilities / Items\n- Ability: 御劍 (movement)\n- Ability: Unnamed Ability (attack)\n"
        "- Item: 青鋒劍 (weapon)\n\n---\n\n"
        "## Other\n- Genre: N/A\n- Status: draft\n- Category: essay\n\n"
        "### Characters\n- None\n\n### Chapters\n- Chapter 1: not this book |  words | N/A\n\n"
        "### World\n- None\n\n### Abilities / Items\n- None\n- None\n\n---\n");
    EXPECT_EQ(libraryMarkdown(m_db), expected);
}

TEST_F(MarkdownTest, ExportBookOfAMissingBookWritesNothing)
{
    const QString path = pathInTemp(QStringLiteral("book.md"));
    // The book is looked up before any file is made, so a wrong id leaves nothing behind.
    EXPECT_FALSE(exportBookMarkdown(m_db, QStringLiteral("missing"), path).ok);
    EXPECT_FALSE(QFile::exists(path));
}

struct NameCase
{
    const char *title;
    const char *fileName;
};

class BookFileName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(BookFileName, UsesTheSafeTitle)
{
    EXPECT_EQ(bookMarkdownFileName(QString::fromUtf8(GetParam().title), QStringLiteral("2026-03-05")),
              QString::fromUtf8(GetParam().fileName));
}

INSTANTIATE_TEST_SUITE_P(Titles, BookFileName,
                         ::testing::Values(NameCase{"a:b/c?", "a-b-c-_ai-bundle_2026-03-05.md"},
                                           NameCase{"", "tessaly_ai-bundle_2026-03-05.md"},
                                           NameCase{"\u3000 ", "tessaly_ai-bundle_2026-03-05.md"},
                                           NameCase{"<*>\"|\\", "------_ai-bundle_2026-03-05.md"},
                                           NameCase{" 青雲\t志\n", "青雲-志-_ai-bundle_2026-03-05.md"}));

TEST(MarkdownFileNames, LibraryUsesTheDayKey)
{
    EXPECT_EQ(libraryMarkdownFileName(QStringLiteral("2026-03-05")),
              QStringLiteral("tessaly-library-ai-bundle_2026-03-05.md"));
}

TEST(MarkdownPlainText, TagsAndAllWhiteSpaceBecomeOneSpace)
{
    // Tags turn into spaces, runs of white space shrink to one, and the ends are trimmed. The
    // ideographic and no-break space characters count as white space, but the entity &nbsp; is not
    // decoded and stays as text, so a&nbsp;<b>b becomes "a&nbsp; b".
    EXPECT_EQ(markdownPlainText(QStringLiteral("<p>\u3000\u3000第一段</p>\n<p>a&nbsp;<b>b</b>\u00a0 c</p>")),
              QStringLiteral("第一段 a&nbsp; b c"));
    EXPECT_EQ(markdownPlainText(QStringLiteral("<p></p>")), QString());
}

} // namespace
} // namespace tessaly
