/*
 * Sends wheel events to a combo box and a spin box while a WheelGuard is installed on the
 * application, and checks that their values change only while they hold the focus. The boxes share
 * a page with a line edit that takes the focus first. Both are scrolled without focus, then each
 * again with it.
 */
#include "app/ui/wheelguard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly {
namespace {

void wheelDown(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // An angle delta of -120 is one notch downwards, which moves the combo box from index 0 to 1
    // and the spin box from 0 to -1.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST(WheelGuard, BoxesTakeTheWheelOnlyWithFocus)
{
    const std::unique_ptr<WheelGuard> guard(WheelGuard::install(*qApp));
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *combo = new QComboBox(&page);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    auto *spin = new QSpinBox(&page);
    spin->setRange(-10, 10);
    auto *elsewhere = new QLineEdit(&page);
    layout->addWidget(combo);
    layout->addWidget(spin);
    layout->addWidget(elsewhere);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Focus is parked here so that neither box holds it during the first round.
    elsewhere->setFocus();

    wheelDown(combo);
    wheelDown(spin);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 0);
    // A wheel must not hand out focus on its way either.
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

    combo->setFocus();
    wheelDown(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    spin->setFocus();
    wheelDown(spin);
    EXPECT_EQ(spin->value(), -1);
}

} // namespace
} // namespace tessaly
