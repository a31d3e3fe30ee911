/*
 * Runs the reference command through runCli and checks what a caller sees: the exit code, a JSON
 * object on standard output, or an error code on standard error. Local input comes from files
 * written to the temporary folder, and web input from a PageServer that lives as long as its test.
 */
#include "pageserver.h"
#include "testsupport.h"

#include <QFile>

namespace tessaly::test {
namespace {

class ReferenceCliTest : public WorkspaceTest
{
protected:
    QString write(const QString &name, const QByteArray &bytes) const
    {
        // The returned path is ready for another reader, because the QFile destructor closes and
        // flushes the file on return.
        const QString path = pathInTemp(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(ReferenceCliTest, ReadPrintsTheSourceOfALocalFile)
{
    const QString path = write(QStringLiteral("sect.md"), "\r\n# 青雲宗\r\n門規\r\n");
    const CliRun run = runCli({QStringLiteral("reference"), QStringLiteral("read"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Record source = Record::parse(run.out.toStdString());
    EXPECT_EQ(source["type"], "webpage");
    EXPECT_EQ(source["title"], "sect");
    EXPECT_EQ(source["content"], "# 青雲宗\n門規");
    // The length counts characters after trimming and after CRLF became LF: 5 for the heading
    // line, 1 for the line break and 2 for the last line make 8. The same text takes 18 bytes in
    // UTF-8.
    EXPECT_EQ(source["contentLength"], 8);
    EXPECT_EQ(source["sourceName"], "sect.md");
    EXPECT_EQ(source["url"], "");
    // The keys are compared as an ordered list, so moving a field in the output fails here even if
    // its value stays right.
    EXPECT_EQ(std::vector<std::string>({"type", "title", "description", "siteName", "content",
                                        "contentLength", "sourceName", "url"}),
              [&] {
                  std::vector<std::string> keys;
                  for (const auto &item : source.items())
                      keys.push_back(item.key());
                  return keys;
              }());
}

TEST_F(ReferenceCliTest, FailuresGoToStandardErrorAsTheirCode)
{
    const CliRun blank = runCli(
        {QStringLiteral("reference"), QStringLiteral("read"), write(QStringLiteral("blank.txt"), "  \n ")});
    // The file exists and can be read, but holds nothing except whitespace, which counts as a
    // failure with nothing on standard output.
    EXPECT_NE(blank.exitCode, 0);
    EXPECT_TRUE(blank.out.isEmpty());
    EXPECT_TRUE(blank.err.contains("no_content")) << blank.err.toStdString();

    PageServer server;
    const CliRun missing =
        runCli({QStringLiteral("reference"), QStringLiteral("fetch"), server.url("/missing")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("fetch_failed")) << missing.err.toStdString();
}

TEST_F(ReferenceCliTest, FetchPrintsTheSourceOfAPage)
{
    PageServer server;
    const CliRun run = runCli({QStringLiteral("reference"), QStringLiteral("fetch"), server.url("/article")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Record source = Record::parse(run.out.toStdString());
    EXPECT_EQ(source["title"], "Azure Cloud Sect");
    EXPECT_EQ(source["url"], server.url("/article").toStdString());
}

} // namespace
} // namespace tessaly::test
