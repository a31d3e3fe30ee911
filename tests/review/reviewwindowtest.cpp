/*
 * Builds a ReviewWindow from a review link and a preference store, then checks what the window
 * shows, keeps and writes. The fixture makes one link with three paragraphs, and its store is an
 * ini file in a temporary directory, so two windows opened in one test meet through that store.
 * Export and print would otherwise wait for a person at a dialog, so the tests put their answers
 * in place before they start the action.
 */
#include "review/ui/reviewwindow.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"
#include "review/reviewlink.h"
#include "review/reviewsession.h"
#include "review/ui/paragraphcard.h"
#include "review/ui/reviewtoolscard.h"
#include "store/preferences.h"
#include "store/preferencestore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

class ReviewWindowTest : public ::testing::Test
{
protected:
    QString link() const
    {
        ReviewPayload payload;
        payload.reviewId = QStringLiteral("r-window");
        payload.chapterTitle = QStringLiteral("雪夜");
        // Blank lines part the paragraphs, so this content gives three cards, with indexes 0 to 2.
        payload.content = QStringLiteral("一\n\n二\n\n三");
        return ReviewLink::make(payload);
    }

    QTemporaryDir m_dir;
    // Declaration order matters: the store needs the directory's path, and the preferences are
    // built on the store.
    PreferenceStore m_store{m_dir.filePath(QStringLiteral("preferences.ini"))};
    Preferences m_preferences{m_store};
};

TEST_F(ReviewWindowTest, UndecodableLinksShowTheUnavailablePage)
{
    // Three ways to fail: a payload that does not decode, a text that is no link at all, and a
    // review address without a payload.
    for (const QString &bad : {QStringLiteral("tessaly://app/#/review?payload=w"), QStringLiteral("hello"),
                               QStringLiteral("tessaly://app/#/review")}) {
        ReviewWindow window(m_preferences, bad);
        EXPECT_TRUE(window.isUnavailable());
        EXPECT_TRUE(window.paragraphCards().isEmpty());
    }
}

TEST_F(ReviewWindowTest, HighlightsAreMarkedStoredAndRestored)
{
    {
        ReviewWindow window(m_preferences, link());
        ASSERT_FALSE(window.isUnavailable());
        const QList<ParagraphCard *> cards = window.paragraphCards();
        ASSERT_EQ(cards.size(), 3);
        cards.at(1)->findChild<QPushButton *>()->click();
        EXPECT_TRUE(cards.at(1)->property("highlighted").toBool());
        EXPECT_EQ(window.tools()->statusText(), QStringLiteral("Draft saved"));
    }
    // The first window is destroyed by now, so the highlight has to come from what it left in the
    // shared preferences under the same link.
    ReviewWindow again(m_preferences, link());
    const QList<ParagraphCard *> cards = again.paragraphCards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_FALSE(cards.at(0)->isHighlighted());
    EXPECT_TRUE(cards.at(1)->isHighlighted());
    EXPECT_TRUE(cards.at(1)->property("highlighted").toBool());
    EXPECT_EQ(again.tools()->statusText(), QStringLiteral("Your draft is kept on this computer"));
}

TEST_F(ReviewWindowTest, ExportWritesTheFeedbackFileWhereChosenAndSaysSo)
{
    ReviewWindow window(m_preferences, link());
    QSignalSpy toast(&window.toasts(), &ToastCenter::toastRequested);
    window.session().setNote(2, QStringLiteral("好"));
    QString suggested;
    const QString target = m_dir.filePath(QStringLiteral("out.json"));
    // Takes the place of the file dialog: it keeps the suggested path for the check below and
    // returns the path to write to.
    DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return target;
    });
    window.exportFeedback();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/雪夜-review-feedback.json")));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray comments = QJsonDocument::fromJson(file.readAll())[QStringLiteral("comments")].toArray();
    ASSERT_EQ(comments.size(), 1);
    EXPECT_EQ(comments.at(0)[QStringLiteral("paragraphIndex")].toInt(), 2);
    ASSERT_EQ(toast.size(), 1);
    EXPECT_EQ(toast.at(0).at(0).toString(), QStringLiteral("Feedback saved"));
}

TEST_F(ReviewWindowTest, PrintAsksTheSystemDialogFirst)
{
    ReviewWindow window(m_preferences, link());
    int asked = 0;
    // Returning false answers no in the dialog's place; the count shows that the question came
    // exactly once.
    window.setPrintQuestion([&](QPrinter &, QWidget *) {
        ++asked;
        return false;
    });
    window.print();
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace tessaly
