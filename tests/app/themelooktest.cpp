/*
 * Renders widgets off their style sheets and compares the pictures, so a style rule that leaves
 * two states or kinds looking alike makes a test fail. Buttons are grabbed enabled and then
 * disabled, once per kind and theme. Toasts are grabbed per kind through the overlay, and a last
 * test measures stacked toasts instead of comparing images.
 */
#include "app/toastcenter.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessaly {
namespace {

struct ButtonKind
{
    bool toolButton;
    // An empty role stands for a button without a special look. The string is also used in the
    // test's name.
    const char *role;
    bool dark;
};

class DisabledLookTest : public ::testing::TestWithParam<ButtonKind>
{
};

QImage look(QWidget &button)
{
    return button.grab().toImage();
}

// A disabled button of every kind must look unlike the same button enabled, in both themes.
TEST_P(DisabledLookTest, ADisabledButtonLooksDisabled)
{
    const ButtonKind &kind = GetParam();
    QWidget page;
    // The sheet goes on the parent before the button is made, and the button takes its look from
    // there.
    page.setStyleSheet(Theme::styleSheet(kind.dark, {}));
    std::unique_ptr<QAbstractButton> button;
    if (kind.toolButton)
        button = std::make_unique<QToolButton>(&page);
    else
        button = std::make_unique<QPushButton>(&page);
    button->setText(QStringLiteral("Back up to cloud"));
    StyleRole::set(button.get(), kind.role);
    // The size is fixed before the first grab, so both images have the same dimensions and can
    // differ only in what is drawn.
    button->resize(button->sizeHint());
    const QImage enabled = look(*button);
    button->setEnabled(false);
    EXPECT_NE(look(*button), enabled) << kind.role << (kind.dark ? " dark" : " light");
}

// Five push button roles and five tool button roles in two themes give 20 cases. A role missing
// from these lists is not tested at all.
std::vector<ButtonKind> everyButtonKind()
{
    std::vector<ButtonKind> kinds;
    for (const bool dark : {false, true}) {
        for (const char *role : {"", "primary", "ghost", "icon", "filterChip"})
            kinds.push_back({false, role, dark});
        for (const char *role : {"icon", "lang", "nav", "tab", "shelfLayout"})
            kinds.push_back({true, role, dark});
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(ThemeLook, DisabledLookTest, ::testing::ValuesIn(everyButtonKind()),
                         [](const ::testing::TestParamInfo<ButtonKind> &info) {
                             // The prefix keeps names unique, because "icon" is in both lists:
                             // push_icon_dark and tool_icon_dark. An empty role would leave a gap,
                             // so it becomes push_plain_light.
                             return std::string(info.param.toolButton ? "tool_" : "push_") +
                                    (*info.param.role ? info.param.role : "plain") +
                                    (info.param.dark ? "_dark" : "_light");
                         });

// Each kind of toast has a mark of its own and is drawn unlike the others.
TEST(ThemeLook, EveryToastKindHasItsOwnLook)
{
    for (const bool dark : {false, true}) {
        QWidget window;
        window.setStyleSheet(Theme::styleSheet(dark, {}));
        window.resize(800, 400);
        ToastCenter center;
        ToastOverlay overlay(center, &window);
        QStringList marks;
        QList<QImage> looks;
        for (const ToastKind kind :
             {ToastKind::Success, ToastKind::Info, ToastKind::Warning, ToastKind::Error}) {
            overlay.showToast(QStringLiteral("Images over 2MB will be compressed before saving."), kind,
                              60000);
            // Earlier toasts are still in the overlay, so the search finds their marks too. The
            // newest child comes last, which makes this the mark of the toast just shown.
            QLabel *mark = overlay.findChildren<QLabel *>(QStringLiteral("toastMark")).last();
            marks.append(mark->text());
            // The mark's parent is the toast itself, so the whole toast is compared and not only
            // its mark.
            looks.append(mark->parentWidget()->grab().toImage());
        }
        EXPECT_EQ(marks, (QStringList{QStringLiteral("✓"), QStringLiteral("•"), QStringLiteral("!"),
                                      QStringLiteral("✕")}));
        // Starting j after i compares each pair once: four looks give six comparisons.
        for (qsizetype i = 0; i < looks.size(); ++i)
            for (qsizetype j = i + 1; j < looks.size(); ++j)
                EXPECT_NE(looks[i], looks[j]) << i << ' ' << j << (dark ? " dark" : " light");
    }
}

// Toasts shown together, a wrapped one among them, each get the height their text needs.
TEST(ThemeLook, ToastsShownTogetherAreNeverCut)
{
    QWidget window;
    window.setStyleSheet(Theme::styleSheet(false, {}));
    window.resize(800, 600);
    window.show();
    ToastCenter center;
    ToastOverlay overlay(center, &window);
    overlay.showToast(QStringLiteral("Saved"), ToastKind::Success, 60000);
    // Three repeats make the text too long for one line, so this toast needs more height than the
    // short one above it.
    overlay.showToast(QStringLiteral("Images over 2MB will be compressed before saving. ").repeated(3),
                      ToastKind::Warning, 60000);
    // Layout requests are posted as events, so heights read before this call could be stale.
    QCoreApplication::processEvents();
    for (QLabel *mark : overlay.findChildren<QLabel *>(QStringLiteral("toastMark"))) {
        QWidget *toast = mark->parentWidget();
        // A wrapped label's height depends on its width, so the need is worked out for the width
        // the toast really got.
        EXPECT_GE(toast->height(), toast->heightForWidth(toast->width()));
        EXPECT_TRUE(overlay.rect().contains(toast->geometry()));
    }
}

} // namespace
} // namespace tessaly
