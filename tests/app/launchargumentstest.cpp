/*
 * Checks how the command line is turned into a request: start the program with its review links,
 * print help or the version, or refuse with a message. One table of cases covers the actions with
 * English messages, and a separate test covers the Chinese ones.
 */
#include "host/launcharguments.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tessaly::test {
namespace {

using Action = LaunchRequest::Action;

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// A row with {} as messagePart does not check the message.
struct LaunchCase
{
    const char *name;
    QStringList arguments;
    Action action;
    QStringList links;
    QString messagePart;
};

class LaunchArgumentsTest : public testing::TestWithParam<LaunchCase>
{
};

// The same review link in its two accepted forms, the program's own scheme and a web address.
const QString kLink = QStringLiteral("tessaly://app/#/review?payload=IYIy");
const QString kWebLink = QStringLiteral("https://example.com/app/#/review?payload=IYIy");

TEST_P(LaunchArgumentsTest, ReadsWhatTheProgramWasAskedToDo)
{
    const LaunchCase &given = GetParam();
    const LaunchRequest request = readLaunchArguments(given.arguments, QStringLiteral("en"));
    EXPECT_EQ(request.action, given.action);
    EXPECT_EQ(request.links, given.links);
    EXPECT_TRUE(request.message.contains(given.messagePart)) << request.message.toStdString();
}

// The arguments come without the program's name. Some rows show rules: the sign-in link starts the
// program but is not listed as a review link, --help wins over a link beside it and drops that
// link, and after -- even --help is read as a link and so refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchArgumentsTest,
    testing::Values(
        LaunchCase{"nothing", {}, Action::Start, {}, {}},
        LaunchCase{"links", {kLink, kWebLink}, Action::Start, {kLink, kWebLink}, {}},
        LaunchCase{"signInComingBack", {QStringLiteral("tessaly://cloud")}, Action::Start, {}, {}},
        LaunchCase{"help",
                   {kLink, QStringLiteral("--help")},
                   Action::PrintHelp,
                   {},
                   QStringLiteral("Usage: tessaly")},
        LaunchCase{"shortHelp", {QStringLiteral("-h")}, Action::PrintHelp, {}, QStringLiteral("--version")},
        LaunchCase{
            "version", {QStringLiteral("--version")}, Action::PrintVersion, {}, QStringLiteral("Tessaly ")},
        LaunchCase{
            "shortVersion", {QStringLiteral("-v")}, Action::PrintVersion, {}, QStringLiteral("Tessaly ")},
        LaunchCase{"unknownOption",
                   {QStringLiteral("--bogus")},
                   Action::Refuse,
                   {},
                   QStringLiteral("Unknown option: --bogus")},
        LaunchCase{"notALink",
                   {QStringLiteral("chapter.txt")},
                   Action::Refuse,
                   {},
                   QStringLiteral("Not a review link: chapter.txt")},
        LaunchCase{"afterTheEndOfOptions",
                   {QStringLiteral("--"), QStringLiteral("--help")},
                   Action::Refuse,
                   {},
                   QStringLiteral("Not a review link: --help")}),
    [](const testing::TestParamInfo<LaunchCase> &info) { return std::string(info.param.name); });

// The language is an argument, so the messages do not depend on the language I18n is set to.
TEST(LaunchArgumentsLanguageTest, SpeaksTheGivenLanguage)
{
    EXPECT_TRUE(readLaunchArguments({QStringLiteral("--help")}, QStringLiteral("zh-TW"))
                    .message.contains(QStringLiteral("用法")));
    EXPECT_TRUE(readLaunchArguments({QStringLiteral("-x")}, QStringLiteral("zh-CN"))
                    .message.contains(QStringLiteral("未知的选项")));
}

} // namespace
} // namespace tessaly::test
