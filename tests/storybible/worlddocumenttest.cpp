/*
 * Checks the printable document of a book's world entries at three stages: the HTML body, the
 * title and file name, and the finished PDF. The entries are first read from the database into a
 * sources value, from which the body and the document are built for a given language. Saving that
 * document gives the PDF, whose pages are counted from its extracted text. The last test lets the
 * command line export the same book and compares the page counts.
 */
#include "worldfixture.h"

#include "app/downscaledimage.h"
#include "export/documentpdf.h"
#include "import/pdftext.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/worlddocument.h"
#include "storybible/worldsession.h"

#include <QFile>

namespace tessaly::test {
namespace {

class WorldDocumentTest : public WorldTest
{
protected:
    // A function that returns a value cannot use ASSERT_TRUE, so a failed read is reported here
    // and the test goes on with empty sources.
    WorldDocumentSources sources() const
    {
        const std::optional<WorldDocumentSources> read = WorldDocumentSources::read(m_db, m_bookId);
        EXPECT_TRUE(read.has_value());
        return read.value_or(WorldDocumentSources{});
    }
    // Takes a blank line in the extracted text as the border between two pages. Gives -1 when the
    // file cannot be opened or its text cannot be read.
    static int pagesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const std::optional<QString> text = extractPdfText(file.readAll());
        return text ? int(text->split(QStringLiteral("\n\n")).size()) : -1;
    }
};

TEST_F(WorldDocumentTest, AnEmptyBookGivesOnlyTheHeader)
{
    const DocumentPdfInput document = worldDocument(sources(), QStringLiteral("en"));
    EXPECT_EQ(document.title, QStringLiteral("Azure Sky | World Building"));
    EXPECT_TRUE(document.bodyHtml.isEmpty());
    const DocumentPdfResult written = saveDocumentPdf(pathInTemp(QStringLiteral("empty.pdf")), document);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    // Without entries the body is empty, yet the header alone still fills one page.
    EXPECT_EQ(written.pages, 1);
}

TEST_F(WorldDocumentTest, SectionsFollowTheKindsAndEntriesTheirIdsWithEscapedTexts)
{
    // The ids are chosen against the order of storing. Custom entry a has the smallest id but
    // follows the locations, since sections go by kind. Among the locations, b comes before c
    // although it was stored later.
    addEntry("custom", {{"id", "a"}, {"name", "Relic <One>"}, {"customCategory", "Relics"}});
    addEntry(
        "location",
        {{"id", "c"}, {"name", "Cloud City"}, {"description", "<p>High &amp; far &lt;b&gt;</p><p>Next</p>"}});
    addEntry("location", {{"id", "b"}, {"name", ""}});
    const QString body = worldDocumentBody(sources(), QStringLiteral("en"));
    const qsizetype locations = body.indexOf(QStringLiteral("<h2>Locations</h2>"));
    const qsizetype custom = body.indexOf(QStringLiteral("<h2>Custom</h2>"));
    ASSERT_GE(locations, 0);
    EXPECT_GT(custom, locations);
    // A kind without entries gets no heading.
    EXPECT_FALSE(body.contains(QStringLiteral("<h2>Timeline</h2>")));
    EXPECT_LT(body.indexOf(QStringLiteral("Untitled entry")), body.indexOf(QStringLiteral("Cloud City")));
    // Names are plain text and must be escaped on their way into the HTML, or this one would be
    // read as a tag.
    EXPECT_TRUE(body.contains(QStringLiteral("Relic &lt;One&gt;")));
    EXPECT_TRUE(body.contains(QStringLiteral("Mar 05, 2026")));
    // The stored references are shown as their characters, escaped once.
    EXPECT_TRUE(body.contains(QStringLiteral("<p>High &amp; far &lt;b&gt;<br>Next</p>")));
    EXPECT_TRUE(
        worldDocumentBody(sources(), QStringLiteral("zh-TW")).contains(QStringLiteral("2026年03月05日")));
}

TEST_F(WorldDocumentTest, ImagesGoTwoToARow)
{
    for (int i = 0; i < 3; ++i) {
        const QString id = addEntry("location", {{"name", "Place"}});
        WorldSession session(m_db);
        session.setBook(m_bookId);
        ASSERT_TRUE(session.select(id));
        ASSERT_TRUE(session.setImage(DownscaledImage::read(pictureFile("p.png", 120, Qt::red))).ok());
    }
    const QString body = worldDocumentBody(sources(), QStringLiteral("en"));
    EXPECT_EQ(body.count(QStringLiteral("<img src=\"data:image/jpeg;base64,")), 3);
    // Three images give a full row and a second row with one cell; no fourth cell of that width is
    // written to fill it.
    EXPECT_EQ(body.count(QStringLiteral("<td width=\"50%\">")), 3);
}

TEST_F(WorldDocumentTest, TitleAndFileNameFallBackWithoutABookTitle)
{
    EXPECT_EQ(worldDocumentFileName(QStringLiteral("Azure Sky")),
              QStringLiteral("Azure Sky_world_2026-03-05.pdf"));
    // A slash would split the file name into a folder and a file, so it is replaced.
    EXPECT_EQ(worldDocumentFileName(QStringLiteral("A/B")), QStringLiteral("A-B_world_2026-03-05.pdf"));
    // The first "world" stands in for the missing title, the second is the fixed part of the name.
    EXPECT_EQ(worldDocumentFileName(QString()), QStringLiteral("world_world_2026-03-05.pdf"));
    WorldDocumentSources untitled;
    EXPECT_EQ(worldDocument(untitled, QStringLiteral("en")).title, QStringLiteral("World | World Building"));
    EXPECT_EQ(worldDocument(untitled, QStringLiteral("zh-CN")).title, QStringLiteral("世界 | 世界观"));
}

TEST_F(WorldDocumentTest, TheCommandLineWritesTheSameDocument)
{
    // Odd numbers become timeline entries and even ones factions, 20 of each, enough text for more
    // than one page.
    for (int i = 0; i < 40; ++i)
        addEntry(i % 2 ? "timeline" : "faction", {{"name", "Entry " + std::to_string(i)},
                                                  {"description", "<p>Some lore to fill a page.</p>"}});
    const QString here = pathInTemp(QStringLiteral("here.pdf"));
    ASSERT_TRUE(saveDocumentPdf(here, worldDocument(sources(), QStringLiteral("en"))).ok);
    const QString there = pathInTemp(QStringLiteral("there.pdf"));
    const CliRun run = runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"),
                               QStringLiteral("world-pdf"), m_bookId, QStringLiteral("-o"), there});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Needed for the comparison below to mean something: two unreadable files would both give -1
    // and count as equal.
    EXPECT_GT(pagesOf(here), 1);
    EXPECT_EQ(pagesOf(there), pagesOf(here));

    // An unknown book must end with exit code 1 and a message that repeats the id.
    const CliRun unknown =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"), QStringLiteral("world-pdf"),
                QStringLiteral("nobook"), QStringLiteral("-o"), there});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("no book with the id nobook"));
}

} // namespace
} // namespace tessaly::test
