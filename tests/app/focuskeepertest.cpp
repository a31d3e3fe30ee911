/*
 * Checks how focus behaves, with FocusKeeper installed on the application, when the focused button
 * is disabled and enabled again. Focus must not jump to the next field, which would scroll the
 * page, and it returns to the button unless it was put elsewhere meanwhile.
 */
#include "app/ui/focuskeeper.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly {
namespace {

// A settings-like page: a button at the top of a long scrolled page, a word list's field far below.
class FocusKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_keeper.reset(FocusKeeper::install(*qApp));
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        m_button = new QPushButton(QStringLiteral("Back up to cloud"), page);
        column->addWidget(m_button);
        // Pushes the field far below the 300 pixel high area, so focus landing there would move
        // the scroll bar.
        column->addSpacing(3000);
        m_below = new QLineEdit(page);
        column->addWidget(m_below);
        m_area.setWidget(page);
        m_area.resize(400, 300);
        m_area.show();
        m_area.activateWindow();
        // hasFocus() is true only inside the active window, so the focus checks must wait for
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_area));
        m_button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(m_button->hasFocus());
    }

    // Declared before the area, so it is destroyed after it.
    std::unique_ptr<FocusKeeper> m_keeper;
    QScrollArea m_area;
    QPushButton *m_button = nullptr;
    QLineEdit *m_below = nullptr;
};

TEST_F(FocusKeeperTest, DisablingTheFocusedButtonNeitherMovesFocusNorScrolls)
{
    m_button->setEnabled(false);
    EXPECT_FALSE(m_below->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(m_area.verticalScrollBar()->value(), 0);

    m_button->setEnabled(true);
    EXPECT_TRUE(m_button->hasFocus());
}

TEST_F(FocusKeeperTest, FocusTheAuthorMovesMeanwhileStaysWhereTheyPutIt)
{
    m_button->setEnabled(false);
    m_below->setFocus(Qt::MouseFocusReason);
    m_button->setEnabled(true);
    EXPECT_TRUE(m_below->hasFocus());
}

} // namespace
} // namespace tessaly
