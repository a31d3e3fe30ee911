#include "app/ui/modaldialog.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The dialog dims its window from a picture of it, opaque, so that no compositor is needed and
// nothing beyond the window is covered.
TEST(ModalDialogTest, DimsOnlyItsWindowAndNeedsNoCompositor)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.resize(640, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ModalDialog dialog(&window);
    dialog.setTitle(QStringLiteral("About"));
    dialog.show();
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(dialog.geometry(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));

    const QColor corner = dialog.grab().toImage().pixelColor(4, 4);
    EXPECT_EQ(corner.alpha(), 255);
    // White under a black veil of alpha 110.
    EXPECT_NEAR(corner.red(), 145, 3);
    EXPECT_NEAR(corner.blue(), 145, 3);
}

TEST(ModalDialogTest, WrappedTextsGetTheirWholeHeight)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    ModalDialog dialog(&window);
    auto *body =
        new QLabel(QStringLiteral("Built with Qt 6, SQLite, OpenCC, Hunspell and more. ").repeated(6));
    body->setWordWrap(true);
    dialog.setBody(body);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
}

} // namespace
} // namespace tessaly
