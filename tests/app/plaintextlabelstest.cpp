/*
 * Checks that text with markup in it shows as typed while PlainTextLabels is installed on the
 * application, in an ordinary label and in a toast, and that a label explicitly set to rich text
 * keeps that format.
 */
#include "app/ui/plaintextlabels.h"
#include "app/toastcenter.h"
#include "app/ui/toastoverlay.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly {
namespace {

TEST(PlainTextLabels, UserTextThatLooksLikeMarkupShowsAsTyped)
{
    const std::unique_ptr<PlainTextLabels> labels(PlainTextLabels::install(*qApp));
    const QString markup = QStringLiteral("<b>x</b>");
    QWidget page;
    page.resize(600, 400);
    auto *layout = new QVBoxLayout(&page);
    auto *title = new QLabel(markup, &page);
    auto *chosenRich = new QLabel(markup, &page);
    chosenRich->setTextFormat(Qt::RichText);
    layout->addWidget(title);
    layout->addWidget(chosenRich);
    ToastCenter toasts;
    ToastOverlay overlay(toasts, &page);
    page.show();
    overlay.showToast(markup, ToastKind::Info, 5000);
    QApplication::processEvents();

    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    // Shown as typed the text has eight characters, read as markup just one, so a width above
    // three x's tells the two apart.
    EXPECT_GT(title->sizeHint().width(), title->fontMetrics().horizontalAdvance(QStringLiteral("x")) * 3);
    EXPECT_EQ(chosenRich->textFormat(), Qt::RichText);
    int toastLabels = 0;
    for (const QLabel *label : overlay.findChildren<QLabel *>()) {
        if (label->text() == markup) {
            ++toastLabels;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    // Without this count the loop would pass even if no label of the toast held the text.
    EXPECT_EQ(toastLabels, 1);
}

} // namespace
} // namespace tessaly
