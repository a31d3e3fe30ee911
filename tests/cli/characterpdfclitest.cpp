/*
 * Exports a character profile as PDF through the command line program and checks the file by
 * extracting its text again. The fixture stores one book and one character of it, and exportPdf()
 * builds the arguments for both tests. The failing cases must give their own exit codes, and an
 * unknown id must leave no file behind.
 */
#include "import/pdftext.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QFile>

namespace tessaly {
namespace {

using test::CliRun;
using test::runCli;

class CharacterPdfCliTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        ASSERT_TRUE(m_db.put(Tables::books, Record::parse(R"({"id":"b1","title":"青雲志"})")));
        ASSERT_TRUE(m_db.put(Tables::characters,
                             Record::parse(R"({"id":"k1","bookId":"b1","name":"林動","faction":"天玄宗"})")));
    }

    CliRun exportPdf(const QString &id, const QString &path)
    {
        QStringList arguments{QStringLiteral("--db"), m_db.path(), QStringLiteral("export"),
                              QStringLiteral("character-pdf"), id};
        // An empty path leaves out -o altogether, which the program must answer with exit code 2.
        if (!path.isEmpty())
            arguments << QStringLiteral("-o") << path;
        return runCli(arguments);
    }
};

TEST_F(CharacterPdfCliTest, WritesTheProfilePdf)
{
    const QString path = pathInTemp(QStringLiteral("profile.pdf"));
    const CliRun run = exportPdf(QStringLiteral("k1"), path);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QString> text = extractPdfText(file.readAll());
    ASSERT_TRUE(text.has_value());
    // Pages are separated by a blank line, and the page mark must be the whole extracted text of
    // each: with two pages, "Tessaly 1 / 2" and "Tessaly 2 / 2".
    const QStringList pages = text->split(QStringLiteral("\n\n"));
    for (qsizetype i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], QStringLiteral("Tessaly %1 / %2").arg(i + 1).arg(pages.size()));
}

TEST_F(CharacterPdfCliTest, UnknownCharacterOrNoFileFails)
{
    const QString path = pathInTemp(QStringLiteral("none.pdf"));
    const CliRun unknown = exportPdf(QStringLiteral("nobody"), path);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("no character with the id nobody"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(exportPdf(QStringLiteral("k1"), {}).exitCode, 2);
}

} // namespace
} // namespace tessaly
