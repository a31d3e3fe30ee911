/*
 * Exports a book's project PDF through the command line and reads the text back out of the file,
 * then checks the exits for an unknown book and for a missing output path.
 */
#include "import/pdftext.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QFile>

namespace tessaly {
namespace {

using test::CliRun;
using test::runCli;

class ProjectPdfCliTest : public test::WorkspaceTest
{
protected:
    // An empty path leaves out -o altogether, which lets a test run the command without an output
    // file.
    CliRun exportPdf(const QString &id, const QString &path)
    {
        QStringList arguments{QStringLiteral("--db"), m_db.path(), QStringLiteral("export"),
                              QStringLiteral("project-pdf"), id};
        if (!path.isEmpty())
            arguments << QStringLiteral("-o") << path;
        return runCli(arguments);
    }
};

TEST_F(ProjectPdfCliTest, WritesTheProjectPdfOrFails)
{
    const QString book = m_build.book(Record::parse(R"({"title":"青雲志"})"));
    m_build.chapter(book, Record::parse(R"({"title":"下山","summary":"離開師門"})"));
    const QString path = pathInTemp(QStringLiteral("project.pdf"));
    const CliRun run = exportPdf(book, path);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // If no text can be extracted, the empty string fails the comparison without an exception.
    EXPECT_TRUE(
        extractPdfText(file.readAll()).value_or(QString()).startsWith(QStringLiteral("Tessaly 1 / ")));

    const QString none = pathInTemp(QStringLiteral("none.pdf"));
    const CliRun unknown = exportPdf(QStringLiteral("nobody"), none);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("no book with the id nobody"));
    // A failed export must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(none));
    // Without -o the command is a usage error, code 2, even though the book exists.
    EXPECT_EQ(exportPdf(book, {}).exitCode, 2);
}

} // namespace
} // namespace tessaly
