#include "publishing/bookexport.h"

#include "store/database.h"
#include "testsupport.h"
#include "writing/platformtext.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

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
        m_chapters = {
            m_build.chapter(m_book,
                            {{"title", "夜雨"}, {"content", "<p>  他说,走吧... </p><p><b>雨</b>停了。</p>"}}),
            m_build.chapter(m_book, {{"title", "第2章 重逢"}, {"content", "<p>\u3000\u3000\"好\"</p>"}}),
            m_build.chapter(m_book, {{"title", ""}, {"content", "<p>End.</p>"}})};
    }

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
        QuaZipFile file(&zip);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_book;
    QStringList m_chapters;
};

TEST_F(BookExportTest, DocumentHasAHeadingOnANewPagePerChapterAndKeepsMarks)
{
    const QString path = pathInTemp(QStringLiteral("book.docx"));
    const ExportResult written = BookExport::write(m_db, BookExportFormat::Docx, {.bookId = m_book}, path);
    ASSERT_TRUE(written.complete()) << written.error.toStdString();
    const QString document = QString::fromUtf8(part(path, QStringLiteral("word/document.xml")));
    for (const char *heading : {"第1章 夜雨", "第2章 重逢", "第3章"})
        EXPECT_TRUE(document.contains(QStringLiteral("<w:pStyle w:val=\"Heading1\"/>") +
                                      (QString::fromUtf8(heading) == QStringLiteral("第1章 夜雨")
                                           ? QString()
                                           : QStringLiteral("<w:pageBreakBefore/>")) +
                                      QStringLiteral("</w:pPr><w:r><w:t xml:space=\"preserve\">") +
                                      QString::fromUtf8(heading)))
            << heading;
    EXPECT_TRUE(document.contains(
        QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">雨</w:t></w:r>")));
    EXPECT_FALSE(part(path, QStringLiteral("word/styles.xml")).isEmpty());
    EXPECT_FALSE(part(path, QStringLiteral("[Content_Types].xml")).isEmpty());

    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return;
    QProcess convert;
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
    EXPECT_EQ(QString::fromUtf8(readFile(path)),
              QStringLiteral("第1章 夜雨\n\n\u3000\u3000他说，走吧……\n\n\u3000\u3000雨停了。\n\n"
                             "第2章 重逢\n\n\u3000\u3000「好」\n\n第3章\n\n\u3000\u3000End.\n"));
}

TEST_F(BookExportTest, ARangeWritesThoseChaptersWithTheirNumbers)
{
    const QString path = pathInTemp(QStringLiteral("part.txt"));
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
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_FALSE(BookExport::write(m_db, BookExportFormat::Txt, cancelling, path).ok);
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
    const CliRun published =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("publish"), m_chapters[1],
                QStringLiteral("--title"), QStringLiteral("--corner-quotes")});
    ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(published.out), QStringLiteral("第2章 重逢\n\n\u3000\u3000「好」\n"));
    EXPECT_EQ(runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("publish"), QStringLiteral("nope")})
                  .exitCode,
              1);

    const QString path = pathInTemp(QStringLiteral("cli.txt"));
    const CliRun exported =
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"), QStringLiteral("txt"), m_book,
                QStringLiteral("-o"), path, QStringLiteral("--chapters"), QStringLiteral("3-3")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(readFile(path), QStringLiteral("第3章\n\n\u3000\u3000End.\n").toUtf8());
    EXPECT_EQ(
        runCli({QStringLiteral("--db"), m_db.path(), QStringLiteral("export"), QStringLiteral("txt"), m_book,
                QStringLiteral("-o"), path, QStringLiteral("--chapters"), QStringLiteral("3-1")})
            .exitCode,
        2);
}

} // namespace
} // namespace tessaly
