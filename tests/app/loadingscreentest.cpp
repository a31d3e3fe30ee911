#include "app/ui/loadingscreen.h"
#include "app/loadingscreenplan.h"
#include "store/sessionstore.h"
#include "testsupport.h"

#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The screen paints all it covers, so the window beneath is not painted again with each frame,
// and it stops animating once the quote stands, before it fades out.
TEST(LoadingScreenTest, LeavesTheWindowBeneathAloneAndStopsOnceTheQuoteStands)
{
    SessionStore session;
    QWidget window;
    window.resize(900, 640);
    auto *beneath = new QWidget(&window);
    beneath->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *screen = new LoadingScreen(session, 0, &window);
    screen->start();
    QCoreApplication::processEvents();
    PaintCounter counter;
    beneath->installEventFilter(&counter);
    EXPECT_TRUE(screen->isAnimating());
    QTest::qWait(200);
    EXPECT_EQ(counter.paints, 0);
    ASSERT_TRUE(waitFor([&] { return !screen->isAnimating(); }, LoadingScreenPlan::safetyMs));
    EXPECT_FALSE(screen->isFinished());
    EXPECT_EQ(screen->graphicsEffect(), nullptr) << "stopped by the fade, not once the quote stood";
    EXPECT_EQ(counter.paints, 0);
}

} // namespace
} // namespace tessaly::test
