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

// Fading out, the quote leaves the screen's ground before the window beneath shows through: the
// two texts never show over each other.
TEST(LoadingScreenTest, TheQuoteFadesBeforeTheWindowShowsThrough)
{
    EXPECT_EQ(LoadingScreenPlan::fadeAt(0).text, 1);
    EXPECT_EQ(LoadingScreenPlan::fadeAt(0).ground, 1);
    EXPECT_EQ(LoadingScreenPlan::fadeAt(1).ground, 0);
    double lastText = 1;
    double lastGround = 1;
    for (int step = 0; step <= 100; ++step) {
        const LoadingScreenPlan::FadeStep fade = LoadingScreenPlan::fadeAt(step / 100.0);
        SCOPED_TRACE(step);
        EXPECT_TRUE(fade.text == 0 || fade.ground == 1);
        EXPECT_LE(fade.text, lastText);
        EXPECT_LE(fade.ground, lastGround);
        lastText = fade.text;
        lastGround = fade.ground;
    }
}

} // namespace
} // namespace tessaly::test
