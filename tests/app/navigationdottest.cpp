/*
 * Shows the main window with its registered views and follows the pulsing mark on the stats entry
 * through two days. A stored platform sets the due weekdays, UpdateDayState holds whether the day
 * is due or dismissed, and markUpdateDays ties that state to the window. Moving the clock must be
 * followed by refresh() before the mark is looked for again.
 */
#include "frametestsupport.h"

#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/bookcounts.h"
#include "app/memorycredentialstore.h"
#include "app/ui/pulsingdot.h"
#include "app/viewtable.h"
#include "host/viewsetup.h"
#include "progress/ui/platformstatsview.h"
#include "progress/updatedaystate.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QTest>

namespace tessaly::test {
namespace {

using NavigationDotTest = MainWindowTest;

PulsingDot *dotOn(QToolButton *button)
{
    // Null means no entry or no mark on it. As findChild also finds hidden widgets, a dismissed
    // mark has to be gone and not merely hidden.
    return button ? button->findChild<PulsingDot *>(QStringLiteral("navigationDot")) : nullptr;
}

// The fixture's now is Thursday 2026-03-05.
TEST_F(NavigationDotTest, StatsEntryPulsesWhileAPlatformIsDueUntilDismissedAndReturnsNextDay)
{
    Record platform = RecordDefaults::platform(QStringLiteral("book"));
    // Thursday and Friday, so both the fixture's day and 2026-03-06, to which the clock moves
    // later, are due.
    platform["recurringDays"] = Record::parse("[4, 5]");
    ASSERT_TRUE(m_db.put(Tables::platforms, platform));
    AiServices ai(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    BookCounts counts(m_db, m_currentBook);
    UpdateDayState updateDays(m_db);
    auto window = makeWindow(registerViews(ai, counts, updateDays));
    markUpdateDays(*window, updateDays);
    window->show();
    PulsingDot *dot = dotOn(navButton(*window, ViewTable::stats));
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(dot->isPulsing());
    window->setAlternative(true); // a rebuilt navigation keeps the mark
    window->setAlternative(false);
    EXPECT_NE(dotOn(navButton(*window, ViewTable::stats)), nullptr);

    ASSERT_TRUE(updateDays.dismiss());
    EXPECT_EQ(dotOn(navButton(*window, ViewTable::stats)), nullptr);
    setNow(QStringLiteral("2026-03-06T10:00:00.000Z"));
    updateDays.refresh();
    EXPECT_NE(dotOn(navButton(*window, ViewTable::stats)), nullptr);

    window->openView(ViewRequest{ViewTable::stats, {}});
    EXPECT_NE(window->findChild<PlatformStatsView *>(), nullptr);
}

} // namespace
} // namespace tessaly::test
