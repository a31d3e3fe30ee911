/*
 * Checks what reading a file by its path gives: title, text, encoding and repaired lines, or a
 * failure kind. Inputs are stored fixtures or bytes written to a temporary folder that is removed
 * after each test. Some tests pass bytes straight to extractDocxText or extractPdfText, to set a
 * size limit or to read a PDF painted in memory, and so bypass the check of the file type.
 */
#include "import/importfile.h"
#include "import/docxtext.h"
#include "import/pdftext.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

QString fixture(const QString &name)
{
    return test::fixturePath(QStringLiteral("import/") + name);
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ImportFileTest : public ::testing::Test
{
protected:
    // The file closes when it goes out of scope on return, so the caller can read the path at
    // once. EXPECT is used because ASSERT returns without a value and would not compile in this
    // function.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(ImportFileTest, TextFilesGiveTheirNameAsTitleAndUtf8Text)
{
    // The suffix is in upper case, the byte order mark must not reach the text, and FF, which is
    // never valid in UTF-8, becomes U+FFFD without making the file count as another encoding.
    const ImportFileText notes =
        readImportFile(write(QStringLiteral("Notes.TXT"), "\xEF\xBB\xBFline\xFF one"));
    ASSERT_TRUE(notes.ok());
    EXPECT_EQ(notes.title, QStringLiteral("Notes"));
    EXPECT_EQ(notes.text, QStringLiteral("line\uFFFD one"));

    EXPECT_EQ(notes.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(notes.repairedLines, (QList<qsizetype>{1}));

    const ImportFileText legacy = readImportFile(write(
        QStringLiteral("gbk.txt"), QStringEncoder("GBK").encode(QStringLiteral("第一章 师父说：“走吧。”"))));
    EXPECT_EQ(legacy.text, QStringLiteral("第一章 师父说：“走吧。”"));
    EXPECT_EQ(legacy.encoding, QStringLiteral("GBK"));

    const ImportFileText dotted = readImportFile(write(QStringLiteral("a.b.md"), "# 標題\n"));
    ASSERT_TRUE(dotted.ok());
    // Just the last suffix comes off: a.b.md gives a.b.
    EXPECT_EQ(dotted.title, QStringLiteral("a.b"));
    EXPECT_EQ(dotted.text, QStringLiteral("# 標題\n"));
}

TEST_F(ImportFileTest, RefusesOtherTypesEmptyAndMissingFiles)
{
    const ImportFileText rtf = readImportFile(write(QStringLiteral("story.rtf"), "{\\rtf1}"));
    EXPECT_EQ(rtf.failure, ImportFileText::Failure::UnsupportedType);
    EXPECT_EQ(rtf.errorText(), QStringLiteral("Unsupported file type: story.rtf"));
    // A name without a suffix is refused as a type, although its content is plain text.
    EXPECT_EQ(readImportFile(write(QStringLiteral("README"), "x")).failure,
              ImportFileText::Failure::UnsupportedType);
    EXPECT_EQ(readImportFile(write(QStringLiteral("empty.txt"), "")).failure, ImportFileText::Failure::Empty);
    EXPECT_EQ(readImportFile(m_dir.filePath(QStringLiteral("gone.md"))).failure,
              ImportFileText::Failure::Unreadable);
}

TEST_F(ImportFileTest, DocxGivesParagraphsWithBlankLinesAndTabs)
{
    const ImportFileText docx = readImportFile(fixture(QStringLiteral("chapter.docx")));
    ASSERT_TRUE(docx.ok());
    EXPECT_EQ(docx.title, QStringLiteral("chapter"));
    // Each paragraph ends in two line breaks, the last one too. The four breaks after the speech
    // are therefore its own end plus that of an empty paragraph.
    EXPECT_EQ(docx.text, QStringLiteral("第一章 初入青雲門\n\n師父\t說：「走吧。」\n\n\n\nEnd & more\n\n"));
    // Tab stops set in a paragraph's properties are layout; only a tab inside a run is text.
    const ImportFileText stops = readImportFile(fixture(QStringLiteral("tab-stops.docx")));
    ASSERT_TRUE(stops.ok());
    EXPECT_EQ(stops.text, QStringLiteral("名字\t林平之\n\nSecond\n\n"));
}

TEST_F(ImportFileTest, DamagedOrForeignDocxFails)
{
    EXPECT_FALSE(readImportFile(fixture(QStringLiteral("notdocx.docx"))).ok());
    const QByteArray good = fixtureBytes(QStringLiteral("chapter.docx"));
    // A zip archive keeps its directory at the end, so the first half has none.
    EXPECT_FALSE(readImportFile(write(QStringLiteral("cut.docx"), good.left(good.size() / 2))).ok());
    EXPECT_FALSE(readImportFile(write(QStringLiteral("text.docx"), "plain text")).ok());
    // A body that unpacks past the limit is refused, whatever the archive claims.
    const QByteArray large = fixtureBytes(QStringLiteral("large-body.docx"));
    // Read first with the default limit, so that the refusal after it comes from the limit of 1
    // MiB and not from the archive.
    EXPECT_TRUE(extractDocxText(large).has_value());
    EXPECT_FALSE(extractDocxText(large, 1024 * 1024).has_value());
}

TEST_F(ImportFileTest, PdfJoinsItemsBySpacesAndPagesByBlankLines)
{
    const ImportFileText pdf = readImportFile(fixture(QStringLiteral("two-pages.pdf")));
    ASSERT_TRUE(pdf.ok());
    EXPECT_EQ(pdf.title, QStringLiteral("two-pages"));
    EXPECT_EQ(pdf.text, QStringLiteral("Hello World\n\nSecond"));
    EXPECT_FALSE(readImportFile(fixture(QStringLiteral("damaged.pdf"))).ok());
    EXPECT_FALSE(readImportFile(write(QStringLiteral("x.pdf"), "%PDF-1.4 nothing")).ok());
    // Opened, but with no pages, or with a page whose text was lost to a damaged stream.
    EXPECT_EQ(readImportFile(fixture(QStringLiteral("no-pages.pdf"))).failure,
              ImportFileText::Failure::Unreadable);
    EXPECT_EQ(readImportFile(fixture(QStringLiteral("lost-page.pdf"))).failure,
              ImportFileText::Failure::Unreadable);
    // Opened only with its password ("secret"), which the import does not ask for.
    EXPECT_EQ(readImportFile(fixture(QStringLiteral("password.pdf"))).failure,
              ImportFileText::Failure::Unreadable);
}

// A long document is read in parts at once; the pages must still come back whole and in order.
TEST_F(ImportFileTest, LongPdfKeepsEveryPageInOrder)
{
    constexpr int pageCount = 100;
    QByteArray bytes;
    {
        // The inner scope ends painter, writer and buffer in that order. The document is finished
        // when the painter ends, so the bytes are complete only after the closing brace.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 1; page <= pageCount; ++page) {
            // The writer starts on a page of its own; a call for page 1 would leave a blank page
            // in front.
            if (page > 1)
                writer.newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page));
        }
    }
    QStringList expected;
    for (int page = 1; page <= pageCount; ++page)
        expected.append(QStringLiteral("Page %1").arg(page));
    EXPECT_EQ(extractPdfText(bytes), expected.join(QStringLiteral("\n\n")));
}

// Fonts that map ideographs to Kangxi radicals or compatibility ideographs give the look-alikes
// back; they are read as the unified ideographs. Other compatibility forms (full-width) stay.
TEST_F(ImportFileTest, PdfRadicalsAndCompatibilityIdeographsBecomeIdeographs)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK TC")));
        painter.drawText(QPointF(100, 100), QStringLiteral("\u2F92\u2E9F\uF900\U0002F800見，ＡＢ"));
    }
    // Traced by character: U+2F92 gives 見, U+2E9F gives 母, U+F900 gives U+8C48, and U+2F800, a
    // surrogate pair in the input, gives U+4E3D. The last 見 and the full-width comma and letters
    // pass through as they are.
    EXPECT_EQ(extractPdfText(bytes), QStringLiteral("見母\u8C48\u4E3D見，ＡＢ"));
}

TEST_F(ImportFileTest, ReadsOffTheCallingThread)
{
    QFuture<ImportFileText> future = readImportFileAsync(fixture(QStringLiteral("two-pages.pdf")));
    // Waiting blocks this thread without running its event loop, so the read must finish without
    // events delivered here.
    future.waitForFinished();
    EXPECT_EQ(future.result().text, QStringLiteral("Hello World\n\nSecond"));
}

} // namespace
} // namespace tessaly
