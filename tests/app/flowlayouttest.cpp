/*
 * Checks how the flow layout breaks lines, using box positions worked out by hand. Each test lays
 * the boxes out at a chosen width through layOut() and then compares heights and rectangles.
 */
#include "app/ui/flowlayout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Three 100×20 boxes with 6 px between them.
class FlowLayoutTest : public ::testing::Test
{
protected:
    FlowLayoutTest()
    {
        for (QWidget *&box : m_boxes) {
            box = new QWidget(&m_host);
            box->setFixedSize(100, 20);
            m_layout->addWidget(box);
        }
    }

    void layOut(int width)
    {
        // The host is not shown, so the geometry is set by hand instead of waiting for a layout
        // pass.
        m_host.resize(width, m_layout->heightForWidth(width));
        m_layout->setGeometry(m_host.rect());
    }

    QWidget m_host;
    FlowLayout *m_layout = new FlowLayout(&m_host, 6, 4);
    std::array<QWidget *, 3> m_boxes{};
};

TEST_F(FlowLayoutTest, KeepsOneLineWhileItFits)
{
    // Exactly enough: 3 × 100 plus 2 × 6.
    layOut(312);
    EXPECT_EQ(m_layout->heightForWidth(312), 20);
    EXPECT_EQ(m_boxes[2]->geometry(), QRect(212, 0, 100, 20));
}

TEST_F(FlowLayoutTest, WrapsWhatDoesNotFitAndNeverClips)
{
    // One pixel short, so the third box drops to y = 20 + 4 and the height becomes 44.
    layOut(311);
    EXPECT_EQ(m_layout->heightForWidth(311), 44);
    EXPECT_EQ(m_boxes[2]->geometry(), QRect(0, 24, 100, 20));
    layOut(100);
    EXPECT_EQ(m_layout->heightForWidth(100), 68);
    for (QWidget *box : m_boxes)
        EXPECT_TRUE(m_host.rect().contains(box->geometry()));
    EXPECT_EQ(m_layout->minimumSize(), QSize(100, 20));
}

TEST_F(FlowLayoutTest, HiddenItemsTakeNoRoom)
{
    // A hidden box gives up its gap as well: 100 + 6 + 100 is 206.
    m_boxes[1]->hide();
    layOut(206);
    EXPECT_EQ(m_layout->heightForWidth(206), 20);
    EXPECT_EQ(m_boxes[2]->geometry(), QRect(106, 0, 100, 20));
}

} // namespace
} // namespace tessaly::test
