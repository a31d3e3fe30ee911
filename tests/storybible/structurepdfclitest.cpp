/*
 * Runs the command-line export of a book's structure as a PDF and compares it with the same
 * document rendered directly through writeDocumentPdf(). Both sides read the same database, so a
 * difference would come from the command and not from the data. The failure test fixes the exit
 * codes: 1 for an unknown book, 2 for a call without an output file.
 */
#include "export/documentpdf.h"
#include "store/tablenames.h"
#include "storybible/structuredocument.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>

namespace tessaly {
namespace {

using test::CliRun;
using test::runCli;

class StructurePdfCliTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        ASSERT_TRUE(m_db.put(Tables::books, Record::parse(R"({"id":"b1","title":"長夜"})")));
        ASSERT_TRUE(
            m_db.put(Tables::storyActs,
                     Record::parse(R"({"id":"b1-opening","bookId":"b1","act":"opening","notes":"始"})")));
    }

    CliRun exportPdf(const QString &id, const QString &path)
    {
        // The command opens the database by its path, so it sees the records that SetUp() stored
        // through m_db.
        QStringList arguments{QStringLiteral("--db"), m_db.path(), QStringLiteral("export"),
                              QStringLiteral("structure-pdf"), id};
        // An empty path leaves out -o altogether instead of passing an empty value, which is how a
        // test asks for the call without a file.
        if (!path.isEmpty())
            arguments << QStringLiteral("-o") << path;
        return runCli(arguments);
    }
};

// The companion renders the document the view exports.
TEST_F(StructurePdfCliTest, WritesTheStructurePdfTheViewWrites)
{
    const QString path = pathInTemp(QStringLiteral("structure.pdf"));
    const CliRun run = exportPdf(QStringLiteral("b1"), path);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QBuffer rendered;
    ASSERT_TRUE(rendered.open(QIODevice::WriteOnly));
    const DocumentPdfResult same = writeDocumentPdf(
        rendered, structureDocument(StructureDocumentSources::read(m_db, QStringLiteral("b1")).value()));
    ASSERT_TRUE(same.ok);
    EXPECT_TRUE(written.startsWith("%PDF-"));
    // Compares page counts and not bytes. The line end is part of the pattern so that the page
    // tree's "/Type /Pages" isn't counted as a page; either kind of line end is accepted.
    EXPECT_EQ(written.count("/Type /Page\n") + written.count("/Type /Page\r"),
              rendered.data().count("/Type /Page\n") + rendered.data().count("/Type /Page\r"));
}

TEST_F(StructurePdfCliTest, UnknownBookOrNoFileFails)
{
    const QString path = pathInTemp(QStringLiteral("none.pdf"));
    const CliRun unknown = exportPdf(QStringLiteral("nobook"), path);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("no book with the id nobook"));
    EXPECT_FALSE(QFile::exists(path));
    // Uses a book that exists, so the absent -o is the only possible cause of the failure.
    EXPECT_EQ(exportPdf(QStringLiteral("b1"), {}).exitCode, 2);
}

} // namespace
} // namespace tessaly
