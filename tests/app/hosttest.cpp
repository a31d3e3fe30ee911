/*
 * Builds the application context and checks that a main window takes its name, title and size from
 * it, then checks the message for a database that cannot be opened.
 */
#include "frametestsupport.h"

#include "app/applicationcontext.h"
#include "app/openfailure.h"
#include "app/ui/mainwindow.h"

namespace tessaly::test {
namespace {

using HostTest = FrameTest;

TEST_F(HostTest, WindowFollowsItsConfiguration)
{
    QString error;
    const std::optional<ApplicationContext> context = buildContextOnLargeStack(&error);
    ASSERT_TRUE(context) << error.toStdString();
    EXPECT_EQ(context->identity.version, QStringLiteral("0.1.0"));

    MainWindow window(context->window, workspace(), {});
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaly"));
    EXPECT_EQ(window.size(), QSize(1200, 800));
    // 800 by 600 lies below the window's minimum, so Qt keeps it at 1200 by 800. The maximum stays
    // at Qt's default, which leaves the window free to grow.
    window.resize(800, 600);
    EXPECT_EQ(window.size(), QSize(1200, 800));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(HostFailureTest, OpenFailureNamesTheFileAndTheReason)
{
    // The detail "9" that comes with the error must appear in the sentence as the schema version.
    const QString text = describeOpenFailure(QStringLiteral("/tmp/x.sqlite"),
                                             {Database::OpenError::NewerVersion, QStringLiteral("9")});
    EXPECT_TRUE(text.contains(QStringLiteral("/tmp/x.sqlite")));
    EXPECT_TRUE(text.contains(QStringLiteral("newer version of Tessaly (schema version 9)")));
}

} // namespace
} // namespace tessaly::test
