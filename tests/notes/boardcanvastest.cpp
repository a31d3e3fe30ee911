/*
 * Drives a real, shown canvas with synthetic mouse and focus events and checks what reaches the
 * database and the screen. Each test stores its cards first, then open() builds a session and a
 * canvas on top of it, because the canvas works through the session it was given. Drags are judged
 * by counting database change signals, stacking by comparing grabbed pictures, and repainting by
 * an event filter that records the painted region.
 */
#include "notesfixture.h"

#include "notes/boardsession.h"
#include "notes/ui/boardcanvas.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

// Remembers the region of the canvas's last paint.
class PaintWatch final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the canvas still paints while it is watched.
        return false;
    }
    QRegion painted;
};

class BoardCanvasTest : public NotesTest
{
protected:
    void sendMouse(QEvent::Type type, QPointF at)
    {
        // A release reports the buttons still down afterwards, so the left button is no longer
        // among them.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, m_canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(m_canvas.get(), &event);
    }
    void open()
    {
        // The canvas refers to the session, so it must go before the assignment below destroys the
        // old session. TearDown keeps the same order.
        m_canvas.reset();
        m_board = std::make_unique<BoardSession>(m_db, m_toasts);
        m_board->setBook(m_bookId);
        m_canvas = std::make_unique<BoardCanvas>(*m_board);
        m_canvas->resize(900, 720);
        m_canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_canvas.get()));
    }
    void TearDown() override
    {
        m_canvas.reset();
        m_board.reset();
        NotesTest::TearDown();
    }

    std::unique_ptr<BoardSession> m_board;
    std::unique_ptr<BoardCanvas> m_canvas;
};

TEST_F(BoardCanvasTest, ADragStoresTheCardOnceWhenItEndsHoweverItEnds)
{
    enum class Grip { Card, Handle };
    // Ten steps of (5, 3) end at (50, 30). A card at (40, 40) sized 280 by 180 therefore moves to
    // (90, 70), while dragging the handle grows it to 330 by 210.
    const std::vector<std::tuple<const char *, Grip, std::function<void(QPointF)>, QRect>> cases = {
        {"release", Grip::Card, [this](QPointF at) { sendMouse(QEvent::MouseButtonRelease, at); },
         QRect(90, 70, 280, 180)},
        {"release after a resize", Grip::Handle,
         [this](QPointF at) { sendMouse(QEvent::MouseButtonRelease, at); }, QRect(40, 40, 330, 210)},
        {"focus lost", Grip::Card,
         [this](QPointF) {
             QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(m_canvas.get(), &lost);
         },
         QRect(90, 70, 280, 180)},
        {"canvas hidden", Grip::Card, [this](QPointF) { m_canvas->hide(); }, QRect(90, 70, 280, 180)},
    };
    for (const auto &[name, grip, end, expected] : cases) {
        SCOPED_TRACE(name);
        const QString id = addCard();
        open();
        const QPointF pressAt =
            grip == Grip::Card ? m_canvas->cardRect(0).center() : m_canvas->resizeHandleRect(0).center();
        // Watching starts after the card is added, so only writes made by the drag are counted.
        QSignalSpy writes(&m_db, &Database::tablesChanged);
        sendMouse(QEvent::MouseButtonPress, pressAt);
        for (int step = 1; step <= 10; ++step)
            sendMouse(QEvent::MouseMove, pressAt + QPointF(5 * step, 3 * step));
        EXPECT_EQ(writes.count(), 0);
        end(pressAt + QPointF(50, 30));
        EXPECT_EQ(writes.count(), 1);
        EXPECT_EQ(BoardSession::planeRectOf(m_db.get(Tables::inspirationCards, id).value()), expected);
        // The next case addresses its card as index 0, so this one must not remain on the board.
        ASSERT_TRUE(m_db.remove(Tables::inspirationCards, id).ok());
    }
}

TEST_F(BoardCanvasTest, TheSelectedCardComesToTheFront)
{
    const QString below = addCard({{"id", "card-a"}, {"title", "Below"}});
    addCard({{"id", "card-b"}, {"title", "Above"}}); // drawn over card-a at the same place
    open();
    m_board->select(below);
    const QPointF overlap = m_canvas->cardRect(0).center();
    // Both cards lie under this point. The press must hit the selected one, which is drawn in
    // front, and not card-b, which the id order alone would put on top.
    sendMouse(QEvent::MouseButtonPress, overlap);
    sendMouse(QEvent::MouseButtonRelease, overlap);
    EXPECT_EQ(m_board->selectedId(), below);
    const QImage shown = m_canvas->grab().toImage();
    m_board->select(QStringLiteral("card-b"));
    EXPECT_NE(m_canvas->grab().toImage(), shown);
}

TEST_F(BoardCanvasTest, AMovementRepaintsOnlyWhereTheCardWasAndIs)
{
    addCard();
    addCard({{"x", 600}, {"y", 400}});
    open();
    // Flushes paints left over from showing the window, so that they are not taken for the effect
    // of the drag.
    QApplication::processEvents();
    PaintWatch watch;
    m_canvas->installEventFilter(&watch);
    const QRectF before = m_canvas->cardRect(0);
    sendMouse(QEvent::MouseButtonPress, before.center());
    QApplication::processEvents(); // the press selects the card: that repaints it all
    watch.painted = {};
    sendMouse(QEvent::MouseMove, before.center() + QPointF(30, 20));
    // The repaint may arrive after sendMouse returns, so wait for a region before measuring it.
    ASSERT_TRUE(waitFor([&] { return !watch.painted.isEmpty(); }));
    const QRect moved = (before | m_canvas->cardRect(0)).toAlignedRect();
    EXPECT_TRUE(watch.painted.contains(moved));
    // The first check demands that the old and new places are both covered; this one caps the
    // repaint at two pixels beyond their union, so a full repaint fails.
    EXPECT_TRUE(moved.adjusted(-2, -2, 2, 2).contains(watch.painted.boundingRect()));
    sendMouse(QEvent::MouseButtonRelease, before.center() + QPointF(30, 20));
}

} // namespace
} // namespace tessaly::test
