/*
 * Follows text on its way to a PDF: paragraphsHtml makes paragraphs of plain text or markup,
 * DocumentPage cuts the laid-out body into strips between lines, and saveDocumentPdf writes a page
 * for each part with watermark and page number. The tests of longer documents share one body that
 * is expected to fill three pages, so changing it changes their counts. The progress callback also
 * controls the run: returning false from it cancels the save, and a file already at the path must
 * then survive.
 */
#include "export/documentpdf.h"
#include "export/documentpage.h"
#include "export/documenttext.h"
#include "import/pdftext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Both texts are UTF-8 bytes and are decoded with fromUtf8 before the comparison; the name becomes
// the suffix of the test name.
struct TextCase
{
    const char *name;
    const char *input;
    const char *paragraphs;
};

class ParagraphsTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ParagraphsTest, FollowsTheParagraphRule)
{
    EXPECT_EQ(paragraphsHtml(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().paragraphs));
}

// A line break or a closing block tag gives one break, and two or more breaks in a row start a new
// paragraph. So "</p><div>" yields a single break and stays in one paragraph as <br>, while
// "</p><p></p><p>" yields two and splits. Breaks at the very end are dropped. Other tags turn into
// spaces, and runs of space shrink to one. "< b >" counts as a tag because it is closed, whereas
// "<3" has no closing bracket and remains text. Input without any text gives a dash, never an
// empty result.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParagraphsTest,
    ::testing::Values(TextCase{"Empty", "", "<p>—</p>"},
                      TextCase{"OnlyTagsAndSpace", " <p> </p>\t<br> ", "<p>—</p>"},
                      TextCase{"PlainLine", "  林 動  ", "<p>林 動</p>"},
                      TextCase{"BlankLineSplits", "一\n\n二", "<p>一</p><p>二</p>"},
                      TextCase{"SingleBreakStaysInParagraph", "一\n二", "<p>一<br>二</p>"},
                      TextCase{"ClosingBlockTagsBreak", "<p>一</p><div>二</div><li>三</li><H3>四</H3>",
                               "<p>一<br>二<br>三<br>四</p>"},
                      TextCase{"DoubleBreakTagsMakeParagraphs", "一<br><br/>二<BR />", "<p>一</p><p>二</p>"},
                      TextCase{"ManyBreaksCollapse", "一\n\n\n\n\n二", "<p>一</p><p>二</p>"},
                      TextCase{"OtherTagsBecomeSpaces", "<b>粗</b><i>斜</i>\t\t字", "<p>粗 斜 字</p>"},
                      TextCase{"TextIsEscaped", "Tom & \"Jerry\" > 'x' <3",
                               "<p>Tom &amp; &quot;Jerry&quot; &gt; &#39;x&#39; &lt;3</p>"},
                      TextCase{"AngleBracketsEnclosingTextAreATag", "a < b > c", "<p>a c</p>"},
                      TextCase{"ParagraphsOfMarkup", "<p>甲</p><p></p><p>乙</p>", "<p>甲</p><p>乙</p>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentTextTest, EscapesTheFiveCharacters)
{
    // Each character is escaped exactly once: the "&" that begins "&lt;" must not itself turn into
    // "&amp;".
    EXPECT_EQ(escapeHtml(QStringLiteral("<a href=\"x\">Tom's & Jerry</a>")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Jerry&lt;/a&gt;"));
    EXPECT_EQ(escapeHtml(QStringLiteral("第一章")), QStringLiteral("第一章"));
}

// About three A4 pages of text: lines of mixed heights, so that a plain cut every page height
// would fall inside a line somewhere.
QString threePageBody()
{
    QString body;
    for (int i = 0; i < 44; ++i) {
        // Adds a heading before paragraphs 0, 9, 18, 27 and 36, which breaks up the even line
        // spacing.
        if (i % 9 == 0)
            body += QStringLiteral("<h2>第 %1 節</h2>").arg(i);
        body += QStringLiteral("<p>%1 林動站在山巔，望著遠方翻湧的雲海，心中默念師父的叮囑。</p>").arg(i);
    }
    return body;
}

// Stops at the first pixel that is not opaque white. The rows from first to first + count - 1 must
// lie inside the image.
bool rowsAreWhite(const QImage &image, int first, int count)
{
    for (int y = first; y < first + count; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

TEST(DocumentPageTest, PagesEndBetweenLines)
{
    const DocumentPage page(QStringLiteral("林動｜角色檔案"), threePageBody(), QStringLiteral("Tessaly"));
    // The first strip may be 100 pixels taller than the others, 2200 against 2100, so three strips
    // can cover at most 6400 pixels.
    const int limit = 2100;
    const std::vector<DocumentPage::Strip> strips = page.strips(limit + 100, limit);
    ASSERT_EQ(strips.size(), 3u);
    int top = 0;
    for (const DocumentPage::Strip &strip : strips) {
        // Each strip must start where the one before ended. With the check against bitmapHeight()
        // after the loop, this proves that no row is lost or painted twice.
        EXPECT_EQ(strip.top, top);
        EXPECT_LE(strip.height, strip.top == 0 ? limit + 100 : limit);
        top += strip.height;
        const QImage image = page.paint(strip);
        ASSERT_EQ(image.width(), 1588);
        ASSERT_EQ(image.height(), strip.height);
        // A cut through a line of text would leave parts of glyphs on the edge rows of the strips
        // on both sides of it.
        EXPECT_TRUE(rowsAreWhite(image, image.height() - 2, 2)) << "strip at " << strip.top;
        EXPECT_TRUE(rowsAreWhite(image, 0, 2)) << "strip at " << strip.top;
        // An entirely blank strip would pass both edge checks, so there must be something painted
        // in between.
        EXPECT_FALSE(rowsAreWhite(image, 0, image.height()));
    }
    EXPECT_EQ(top, page.bitmapHeight());
}

TEST(DocumentPdfTest, ThreePagesCarryWatermarkAndPageNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.pdf"));
    std::vector<std::pair<int, int>> reported;
    const DocumentPdfResult result =
        saveDocumentPdf(path, {QStringLiteral("林動｜角色檔案"), threePageBody(), QStringLiteral("Wm")},
                        [&](int done, int total) {
                            reported.emplace_back(done, total);
                            return true;
                        });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.pages, 3);
    // Progress is reported once before the first page and once after each page, which makes four
    // calls for three pages.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QString> text = extractPdfText(file.readAll());
    ASSERT_TRUE(text.has_value());
    // The extracted text has a blank line between pages, so splitting there gives one entry per
    // page, in page order.
    const QStringList pages = text->split(QStringLiteral("\n\n"));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("%1 / 3").arg(i + 1))) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Wm"))) << pages[i].toStdString();
    }
}

TEST(DocumentPdfTest, CancellingKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The callback agrees at 0 and 1 and refuses at 2, so the save stops with two of the three
    // pages done. The old file must not have been touched by then.
    const DocumentPdfResult result =
        saveDocumentPdf(path, {QStringLiteral("T"), threePageBody()}, [](int done, int) { return done < 2; });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    // Opens by path again, so it reads whatever file stands there after the cancelled save.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(DocumentPdfTest, RendersOffTheInterfaceThread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("worker.pdf"));
    // The path is copied into the lambda because the work runs on a pool thread; result() then
    // blocks until the document is finished.
    QFuture<DocumentPdfResult> rendered = QtConcurrent::run([path] {
        return saveDocumentPdf(path, {QStringLiteral("林動｜角色檔案"), threePageBody()});
    });
    const DocumentPdfResult result = rendered.result();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.pages, 3);
}

TEST(DocumentPdfTest, AShortDocumentIsOnePage)
{
    QTemporaryDir dir;
    // paragraphsHtml of an empty string gives the dash paragraph, so even a document without text
    // fills one page.
    const DocumentPdfResult result =
        saveDocumentPdf(dir.filePath(QStringLiteral("a.pdf")), {QStringLiteral("T"), paragraphsHtml({})});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.pages, 1);
}

} // namespace
} // namespace tessaly
