/*
 * Writes a small book from a test database as e-book, Word document and plain text, and checks the
 * bytes that come out. Each test passes a BookExportRequest to BookExport::write or runs the
 * command line tool on the same database, then reads the result back through readFile or part. The
 * e-book and the document are also given to outside programs where these are installed, and copied
 * for a look by eye when a folder is named in the environment. Cancelled exports, a missing book
 * and bad arguments are covered too.
 */
#include "publishing/bookexport.h"
#include "publishing/bookepubexport.h"

#include "store/database.h"
#include "testsupport.h"
#include "writing/platformtext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using test::CliRun;
using test::runCli;

// A three-chapter book, the second chapter's title already numbered.
class BookExportTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        m_book = m_build.book({{"title", "寒山"}});
        // Each chapter brings its own case: half-width punctuation, outer spaces and bold text in
        // the first, a title with its number and straight quotes in the second, an empty title in
        // the third. Several expected texts below depend on these exact strings.
        m_chapters = {
            m_build.chapter(m_book,
                            {{"title", "夜雨"}, {"content", "<p>  他说,走吧... </p><p><b>雨</b>停了。</p>"}}),
            m_build.chapter(m_book, {{"title", "第2章 重逢"}, {"content", "<p>\u3000\u3000\"好\"</p>"}}),
            m_build.chapter(m_book, {{"title", ""}, {"content", "<p>End.</p>"}})};
    }

    // An unreadable file gives the same empty result as an empty one, so callers compare with text
    // that is not empty.
    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One part of a written archive; empty when it is not there.
    static QByteArray part(const QString &archive, const QString &name)
    {
        QuaZip zip(archive);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
            return {};
        // Reads the entry that setCurrentFile chose on the archive, so that call has to succeed
        // first.
        QuaZipFile file(&zip);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_book;
    QStringList m_chapters;
};

// Written files are kept for a look by eye in the folder TESSALY_SCREENSHOT_DIR names.
void keepForReview(const QString &path)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // QFile::copy does not overwrite, so without this a second run would keep showing the
        // first run's file.
        QFile::remove(QDir(folder).filePath(QFileInfo(path).fileName()));
        QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
    }
}

// A page of the e-book drawn as a reader without its own styles would, for a look by eye.
void renderForReview(const QString &page, const QByteArray &style, const QString &name)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTextDocument document;
    // The default style sheet applies only to HTML set after it, so it has to come before setHtml.
    document.setDefaultStyleSheet(QString::fromUtf8(style));
    document.setHtml(page);
    // The width is fixed before the size is asked for, since the height depends on where the lines
    // wrap.
    document.setTextWidth(420);
    QImage image(420, int(document.size().height()) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    // Ends the painting before the image is saved, so nothing is still drawing on it.
    painter.end();
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The checker's verdict on a file; nothing where it is not installed. The Debian package's
// command runs its jar through binfmt, which containers often lack, so the jar is run by java.
std::optional<QString> epubcheckErrors(const QString &path)
{
    const QString jar = QStringLiteral("/usr/share/java/epubcheck.jar");
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    // The result has three states: no value when the checker or java is absent, an empty string
    // when the file passes, and the report or a timeout message otherwise.
    if (!QFile::exists(jar) || java.isEmpty())
        return std::nullopt;
    QProcess check;
    check.start(java, {QStringLiteral("-jar"), jar, path});
    // Gives the checker up to two minutes; false also comes back when the process could not start.
    if (!check.waitForFinished(120000))
        return QStringLiteral("epubcheck did not finish");
    const QString report = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    // Exit code 0 is not enough, because the checker also ends with it when there are only
    // warnings; the sentence in the report rules those out.
    if (check.exitCode() == 0 && report.contains(QStringLiteral("No errors or warnings detected")))
        return QString();
    return report;
}

TEST_F(BookExportTest, EbookWithACoverPassesTheCheckerAndHoldsEveryChapter)
{
    QImage picture(60, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray png;
    // The buffer writes straight into png, which then holds the encoded picture for the data URL
    // below.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString asset = m_build.put(
        QStringLiteral("assets"),
        {{"id", "cover-1"},
         {"ownerType", "book"},
         {"ownerId", toUtf8(m_book)},
         {"kind", "cover"},
         {"mimeType", "image/png"},
         {"data", toUtf8(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()))}});
    // The record is read whole, given the link to the cover and put back whole, so its title and
    // other fields stay.
    Record book = *m_db.get(QStringLiteral("books"), m_book);
    book["coverAssetId"] = toUtf8(asset);
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), book));

    const QString path = pathInTemp(QStringLiteral("book.epub"));
    const ExportResult written = BookExport::write(
        m_db, BookExportFormat::Epub, {.bookId = m_book, .author = QStringLiteral("沈青")}, path);
    ASSERT_TRUE(written.complete()) << written.error.toStdString();
    keepForReview(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A zip entry starts with a 30-byte header, then the name and the data. Here that is 8 bytes
    // of name and 20 of content, so 30 + 8 + 20 = 58 bytes are read and the first 30 dropped. The
    // comparison holds only if the entry is first, uncompressed and without an extra field.
    EXPECT_EQ(file.read(58).mid(30), QByteArray("mimetypeapplication/epub+zip"))
        << "the mimetype comes first, stored";
    const QString package = QString::fromUtf8(part(path, QStringLiteral("OEBPS/content.opf")));
    for (const char *expected : {"<dc:title>寒山</dc:title>", "<dc:creator>沈青</dc:creator>",
                                 "<dc:language>zh-Hans</dc:language>", "properties=\"cover-image\""})
        EXPECT_TRUE(package.contains(QString::fromUtf8(expected))) << expected;
    const QString second = QString::fromUtf8(part(path, QStringLiteral("OEBPS/chapter-2.xhtml")));
    // The stored title already says 第2章, so no second number may be put before it.
    EXPECT_TRUE(second.contains(QStringLiteral("<h1>第2章 重逢</h1>")));
    const QString first = QString::fromUtf8(part(path, QStringLiteral("OEBPS/chapter-1.xhtml")));
    EXPECT_TRUE(first.contains(QStringLiteral("<p><b>雨</b>停了。</p>")))
        << "no white space inside a paragraph";
    renderForReview(first, part(path, QStringLiteral("OEBPS/style.css")), QStringLiteral("epub-chapter-1"));
    EXPECT_FALSE(part(path, QStringLiteral("OEBPS/nav.xhtml")).isEmpty());
    EXPECT_FALSE(part(path, QStringLiteral("OEBPS/toc.ncx")).isEmpty());
    const std::optional<QString> errors = epubcheckErrors(path);
    // Without the checker there is no verdict, and the test rests on the checks above.
    if (errors) {
        EXPECT_TRUE(errors->isEmpty()) << errors->toStdString();
    }
}

TEST(BookEpubLanguage, ToldFromTheScriptOfTheText)
{
    // The first two strings are one sentence in both scripts: 劍, 說 and 話 mark the traditional one,
    // 剑, 说 and 话 the simplified one. Text in Latin letters gives en.
    EXPECT_EQ(BookEpubExport::languageOf(QStringLiteral("劍出寒山，夜雨說話")), QStringLiteral("zh-Hant"));
    EXPECT_EQ(BookEpubExport::languageOf(QStringLiteral("剑出寒山，夜雨说话")), QStringLiteral("zh-Hans"));
    EXPECT_EQ(BookEpubExport::languageOf(QStringLiteral("The plum blossoms")), QStringLiteral("en"));
}

TEST_F(BookExportTest, DocumentHasAHeadingOnANewPagePerChapterAndKeepsMarks)
{
    const QString path = pathInTemp(QStringLiteral("book.docx"));
    const ExportResult written = BookExport::write(m_db, BookExportFormat::Docx, {.bookId = m_book}, path);
    ASSERT_TRUE(written.complete()) << written.error.toStdString();
    keepForReview(path);
    const QString document = QString::fromUtf8(part(path, QStringLiteral("word/document.xml")));
    // The first heading must not have the page break, or the document would open with an empty
    // page. The third chapter has no title, so its heading is the number alone. The match runs
    // from the style to the start of the text, so the order of the elements counts as well.
    for (const char *heading : {"第1章 夜雨", "第2章 重逢", "第3章"})
        EXPECT_TRUE(document.contains(QStringLiteral("<w:pStyle w:val=\"Heading1\"/>") +
                                      (QString::fromUtf8(heading) == QStringLiteral("第1章 夜雨")
                                           ? QString()
                                           : QStringLiteral("<w:pageBreakBefore/>")) +
                                      QStringLiteral("</w:pPr><w:r><w:t xml:space=\"preserve\">") +
                                      QString::fromUtf8(heading)))
            << heading;
    // Only the bold character gets the bold property, so the marked text has to be in a run of its
    // own.
    EXPECT_TRUE(document.contains(
        QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">雨</w:t></w:r>")));
    EXPECT_FALSE(part(path, QStringLiteral("word/styles.xml")).isEmpty());
    EXPECT_FALSE(part(path, QStringLiteral("[Content_Types].xml")).isEmpty());

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Ends the test early but not as a failure; the checks on the XML have already run.
    if (office.isEmpty())
        return;
    QProcess convert;
    // The converter names its output after the input, so book.docx becomes book.pdf in the test's
    // own folder.
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"), QStringLiteral("--outdir"), m_dir.path(), path});
    ASSERT_TRUE(convert.waitForFinished(120000));
    EXPECT_TRUE(QFile::exists(pathInTemp(QStringLiteral("book.pdf")))) << "the office suite opens it";
}

TEST_F(BookExportTest, TextHasEveryChapterUnderItsTitleLine)
{
    const QString path = pathInTemp(QStringLiteral("book.txt"));
    const ExportResult written = BookExport::write(
        m_db, BookExportFormat::Txt, {.bookId = m_book, .options = {.cornerQuotes = true}}, path);
    ASSERT_TRUE(written.complete()) << written.error.toStdString();
    // Traces the clean-up: 他说,走吧... becomes 他说，走吧…… with full-width marks, the outer spaces give
    // way to a two-character indent, and the straight quotes become 「」 through cornerQuotes. End.
    // keeps its Western full stop. One line break ends the file, not an empty line.
    EXPECT_EQ(QString::fromUtf8(readFile(path)),
              QStringLiteral("第1章 夜雨\n\n\u3000\u3000他说，走吧……\n\n\u3000\u3000雨停了。\n\n"
                             "第2章 重逢\n\n\u3000\u3000「好」\n\n第3章\n\n\u3000\u3000End.\n"));
}

TEST_F(BookExportTest, ARangeWritesThoseChaptersWithTheirNumbers)
{
    const QString path = pathInTemp(QStringLiteral("part.txt"));
    // The range counts from 1 and includes both ends, so {2, 2} is the second chapter alone. The
    // quotes stay straight because cornerQuotes is not set, and the title keeps its empty line
    // even with singleLineBreaks.
    ASSERT_TRUE(BookExport::write(m_db, BookExportFormat::Txt,
                                  {.bookId = m_book, .range = {2, 2}, .options = {.singleLineBreaks = true}},
                                  path)
                    .ok);
    EXPECT_EQ(QString::fromUtf8(readFile(path)), QStringLiteral("第2章 重逢\n\n\u3000\u3000\"好\"\n"));
}

TEST_F(BookExportTest, ACancelledExportLeavesNoFileAndAnOldOneAsItWas)
{
    const QString path = pathInTemp(QStringLiteral("book.txt"));
    int calls = 0;
    // Returning false cancels. With three chapters the callback goes on at done = 1 and stops at
    // done = 2, which makes exactly two calls; total stays 3 throughout.
    const BookExportRequest cancelling{.bookId = m_book, .progress = [&](int done, int total) {
                                           ++calls;
                                           EXPECT_EQ(total, 3);
                                           return done < 2;
                                       }};
    const ExportResult cancelled = BookExport::write(m_db, BookExportFormat::Txt, cancelling, path);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.error, BookExport::cancelledError);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(QFile::exists(path));

    {
        // The inner scope closes the file, so its bytes are on disk before the export runs against
        // the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_FALSE(BookExport::write(m_db, BookExportFormat::Txt, cancelling, path).ok);
    // The old content must survive, so a cancelled export may not have emptied or replaced the
    // target.
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

TEST_F(BookExportTest, AMissingBookWritesNothing)
{
    const QString path = pathInTemp(QStringLiteral("none.txt"));
    EXPECT_FALSE(BookExport::write(m_db, BookExportFormat::Txt, {.bookId = QStringLiteral("nope")}, path).ok);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(BookExportTest, CompanionPublishesAChapterAndExportsTheBook)
{
    // The tool opens the fixture's database by its path, so it sees the chapters made in SetUp.
    const CliRun published =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("publish"), m_chapters[1],
                QStringLiteral("--title"), QStringLiteral("--corner-quotes")});
    ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(published.out), QStringLiteral("第2章 重逢\n\n\u3000\u3000「好」\n"));
    // An id that is not found ends with 1, while the backward range further down ends with 2, so
    // scripts can tell the two apart.
    EXPECT_EQ(runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("publish"), QStringLiteral("nope")})
                  .exitCode,
              1);

    const QString path = pathInTemp(QStringLiteral("cli.txt"));
    const CliRun exported =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"), QStringLiteral("txt"), m_book,
                QStringLiteral("-o"), path, QStringLiteral("--chapters"), QStringLiteral("3-3")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // The chapter keeps its number in the book: exported alone, the third is still 第3章 and not
    // 第1章.
    EXPECT_EQ(readFile(path), QStringLiteral("第3章\n\n\u3000\u3000End.\n").toUtf8());
    EXPECT_EQ(
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"), QStringLiteral("txt"), m_book,
                QStringLiteral("-o"), path, QStringLiteral("--chapters"), QStringLiteral("3-1")})
            .exitCode,
        2);
}

} // namespace
} // namespace tessaly
