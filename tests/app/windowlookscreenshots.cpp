/*
 * Drives real windows into chosen states and saves what they look like as PNG files. The tests
 * judge no picture themselves, so a changed look does not fail them. One walks both themes with a
 * sheet of buttons, four toasts and the about dialog; the other disables a focused button in a
 * long page to show whether the page scrolls.
 */
#include "frametestsupport.h"

#include "app/framestate.h"
#include "app/ui/focuskeeper.h"
#include "app/ui/helpdialogs.h"
#include "app/ui/mainwindow.h"
#include "app/ui/modaldialog.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace tessaly::test {
namespace {

// Pictures of button states, toast kinds and a modal dialog in both themes, for review by eye;
// written only when TESSALY_SCREENS names a folder.
class WindowLookScreenshots : public FrameTest
{
};

QWidget *buttonSheet(QWidget *parent)
{
    // The parent owns the sheet, and the sheet owns its layout and buttons, so nothing here is
    // deleted by hand.
    auto *sheet = new QWidget(parent);
    StyleRole::set(sheet, "content");
    // The sheet lies over the window's own content, which would show through without a filled
    // background.
    sheet->setAutoFillBackground(true);
    auto *grid = new QGridLayout(sheet);
    int column = 0;
    // Places a button by its enabled state, row 0 or row 1, so setEnabled must be called before
    // this.
    const auto add = [&](QAbstractButton *button, const char *role) {
        StyleRole::set(button, role);
        button->setText(QString::fromLatin1(*role ? role : "plain"));
        grid->addWidget(button, button->isEnabled() ? 0 : 1, column);
    };
    for (const char *role : {"", "primary", "ghost", "filterChip"}) {
        for (const bool enabled : {true, false}) {
            auto *button = new QPushButton(sheet);
            button->setEnabled(enabled);
            add(button, role);
        }
        // Moves on only after both states are placed, which puts the disabled button right below
        // its enabled twin.
        ++column;
    }
    for (const char *role : {"nav", "tab", "lang", "shelfLayout"}) {
        for (const bool enabled : {true, false}) {
            auto *button = new QToolButton(sheet);
            button->setEnabled(enabled);
            add(button, role);
        }
        ++column;
    }
    return sheet;
}

TEST_F(WindowLookScreenshots, ButtonsToastsAndModalDialogInBothThemes)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to write screenshots";
    // Saving an image does not create folders, so the folder has to exist first.
    QDir().mkpath(folder);
    WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"), QSize(1200, 800),
                                      QSize(1200, 800)};
    MainWindow window(configuration, workspace(), {});
    window.show();
    QWidget *sheet = buttonSheet(&window);
    for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        window.state().setTheme(theme);
        sheet->setGeometry(260, 160, 900, 120);
        // Raised again in each round, so that the sheet is above the window's other children.
        sheet->raise();
        sheet->show();
        const QString image = QStringLiteral("Images over 2MB will be compressed before saving.");
        workspace().toasts.show(QStringLiteral("Saved"), ToastKind::Success, 60000);
        workspace().toasts.show(QStringLiteral("Deleted"), ToastKind::Info, 60000);
        workspace().toasts.show(image, ToastKind::Warning, 60000);
        workspace().toasts.show(QStringLiteral("Delete failed, please try again"), ToastKind::Error, 60000);
        // Lets the event loop run, so the theme change and the new toasts are laid out and painted
        // before the grab.
        QTest::qWait(50);
        // Both values go in with one arg call, so a "%" in the folder's name is not taken for a
        // placeholder. The light round writes looks-light-at-once.png.
        window.grab().save(QStringLiteral("%1/looks-%2-at-once.png").arg(folder, theme));
        window.resize(1201, 800);
        QTest::qWait(50);
        window.grab().save(QStringLiteral("%1/looks-%2.png").arg(folder, theme));
        // The call returns while the dialog is open, so it can be grabbed here; it must then be
        // closed before the next theme.
        ModalDialog *about = HelpDialogs::openAbout(&window);
        QTest::qWait(50);
        about->grab().save(QStringLiteral("%1/modal-%2.png").arg(folder, theme));
        about->reject();
        QTest::qWait(20);
    }
}

TEST_F(WindowLookScreenshots, DisablingTheFocusedButtonLeavesThePageWhereItWas)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to write screenshots";
    QDir().mkpath(folder);
    // Declared before the scroll area and so destroyed after it, which keeps the keeper in place
    // for as long as the page exists.
    std::unique_ptr<FocusKeeper> keeper(FocusKeeper::install(*qApp));
    QScrollArea area;
    area.setStyleSheet(Theme::styleSheet(false, {}));
    auto *page = new QWidget;
    StyleRole::set(page, "content");
    auto *column = new QVBoxLayout(page);
    auto *backUp = new QPushButton(QStringLiteral("Back up to cloud"), page);
    StyleRole::set(backUp, "primary");
    column->addWidget(backUp);
    // Pushes the line edit far below the 300 pixel high view, so focus moving there would visibly
    // scroll the page.
    column->addSpacing(2000);
    column->addWidget(new QLineEdit(QStringLiteral("custom word"), page));
    // The scroll area takes ownership of the page, which has no parent until now.
    area.setWidget(page);
    area.setWidgetResizable(true);
    area.resize(600, 300);
    area.show();
    area.activateWindow();
    // A widget gets real keyboard focus only in an active window, so the test cannot go on without
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    backUp->setFocus(Qt::TabFocusReason);
    // Qt moves the focus on when the focused widget is disabled, and the next field here is the
    // line edit at the bottom. The picture should show the top of the page.
    backUp->setEnabled(false);
    QTest::qWait(20);
    area.grab().save(QStringLiteral("%1/focus-kept.png").arg(folder));
}

} // namespace
} // namespace tessaly::test
