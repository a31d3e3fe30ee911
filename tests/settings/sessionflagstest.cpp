/*
 * Checks that a session flag starts unset, and that setting it stores the text 1 and makes it read
 * back as seen.
 */
#include "settings/sessionflags.h"
#include "store/sessionstore.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

TEST(SessionFlagsTest, LoadingScreenIsSeenOncePerRun)
{
    SessionStore store;
    SessionFlags flags(store);
    EXPECT_FALSE(flags.loadingSeen());
    flags.setLoadingSeen();
    EXPECT_EQ(store.value(QStringLiteral("tessaly.session.loading-seen")), QStringLiteral("1"));
    EXPECT_TRUE(flags.loadingSeen());
}

} // namespace
} // namespace tessaly::test
