#include "app/ui/stylerole.h"
#include "app/ui/theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

QColor textColour(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

// A widget takes a look of the frame's style sheet through its role. One merely named like a role
// (a dialog's field named as a sidebar label was) keeps the plain look.
TEST(StyleRole, TheLookFollowsTheRoleNotTheObjectName)
{
    QWidget page;
    page.setStyleSheet(Theme::styleSheet(false, {}));
    auto *named = new QLabel(&page);
    named->setObjectName(QStringLiteral("hint"));
    auto *hint = new QLabel(&page);
    StyleRole::set(hint, "hint");
    auto *late = new QLabel(&page);

    EXPECT_EQ(textColour(named), Theme::textColor(false));
    EXPECT_EQ(textColour(hint), Theme::mutedColor(false));
    EXPECT_EQ(hint->font().pixelSize(), 12);

    // A role given after the widget has its look takes effect at once, and clearing it undoes it.
    EXPECT_EQ(textColour(late), Theme::textColor(false));
    StyleRole::set(late, "hint");
    EXPECT_EQ(textColour(late), Theme::mutedColor(false));
    StyleRole::set(late, "");
    EXPECT_EQ(textColour(late), Theme::textColor(false));
}

} // namespace
} // namespace tessaly
