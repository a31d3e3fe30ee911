/*
 * Tests how the writing desk behaves in the main window when the workspace file cannot be written.
 * The fixture closes the demo database, makes its path read-only, opens it again and only then
 * builds the window, so the frame starts out read-only. Failed saves are observed through the
 * toast texts, and the question asked on closing is replaced by one that records the unsaved text.
 * Teardown takes these parts down in reverse order.
 */
#include "deskdemofixture.h"

#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/mainwindow.h"
#include "app/ui/unsavedtextquestion.h"
#include "writing/ui/deskchaptercolumn.h"
#include "writing/ui/richtextedit.h"
#include "writing/ui/writingdeskview.h"

#include <QLabel>
#include <QTest>
#include <QTextCursor>

namespace tessaly::test {
namespace {

// Compared with whole toast texts, so the window must be in English by the time a save fails.
const QString kReadOnly = QStringLiteral("This workspace is open read-only; changes can't be saved.");

// The desk in the frame over a workspace whose file cannot be written.
class ReadOnlyDeskTest : public DeskDemoTest
{
protected:
    void SetUp() override
    {
        DeskDemoTest::SetUp();
        const QString path = m_db.path();
        m_db.close();
        m_medium = std::make_unique<ReadOnlyMedium>(QStringList{path});
        // Where the medium can't be simulated the test is skipped; TearDown still runs then, with
        // m_window still null.
        if (!m_medium->holds())
            GTEST_SKIP() << "cannot simulate a read-only medium here: " << m_medium->reason().toStdString();
        ASSERT_TRUE(m_db.open(path).ok());
        ASSERT_TRUE(m_db.isReadOnly());
        m_window = openDeskInFrame();
        // Stands in for the dialog: it records what would be offered, and its empty answer leaves
        // the window open, so close() returns false.
        m_window->setUnsavedTextQuestion([this](const UnsavedText &unsaved) {
            m_asked.append(unsaved);
            return UnsavedTextAnswer{};
        });
    }

    void TearDown() override
    {
        m_window.reset();
        m_db.close();
        m_medium.reset();
        DeskDemoTest::TearDown();
    }

    void grabTo(const QString &name) const
    {
        const QString folder = screenshotFolder();
        if (!folder.isEmpty())
            m_window->grab().save(folder + QLatin1Char('/') + name);
    }

    std::unique_ptr<ReadOnlyMedium> m_medium;
    std::unique_ptr<MainWindow> m_window;
    QList<UnsavedText> m_asked;
};

// The author sees the state before typing; what they type is neither stored nor lost: the save
// says why it failed and closing offers the text.
TEST_F(ReadOnlyDeskTest, NoticeShowsAndTypedTextIsOfferedOnClose)
{
    // English comes last on purpose: the toast awaited further down is compared with the English
    // kReadOnly.
    for (const QString &language : {QStringLiteral("zh-TW"), QStringLiteral("en")}) {
        m_window->state().setLanguage(language);
        const auto *notice = m_window->findChild<QLabel *>(QStringLiteral("readOnlyNotice"));
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), translate(QStringLiteral("frame.readOnlyNotice")));
        grabTo(QStringLiteral("readonly-notice-%1.png").arg(language));
    }

    RichTextEdit *edit = m_window->findChild<RichTextEdit *>();
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    const QString typed = QStringLiteral("她推開門，雨還在下。");
    edit->insertPlainText(typed);
    m_window->findChild<WritingDeskView *>()->saveNow();
    // Waits for the toast instead of reading it straight after saveNow(), as it may arrive on a
    // later turn of the event loop.
    ASSERT_TRUE(waitFor([&] { return m_toastTexts.contains(kReadOnly); }));
    QTest::qWait(300);
    grabTo(QStringLiteral("readonly-failed-save-en.png"));

    EXPECT_FALSE(m_window->close());
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_asked.first().text.contains(typed));
}

// Leaving the desk and deleting a chapter say why they failed: the workspace is read-only.
TEST_F(ReadOnlyDeskTest, LeavingAndDeletingSayTheWorkspaceIsReadOnly)
{
    auto *desk = m_window->findChild<WritingDeskView *>();
    RichTextEdit *edit = m_window->findChild<RichTextEdit *>();
    ASSERT_TRUE(desk && edit);
    edit->setFocus();
    edit->insertPlainText(QStringLiteral("typed"));
    desk->saveNow(); // the first failure is told once
    // Drops the toast of that first failure, so the exact comparison below sees only what leaving
    // the desk adds.
    m_toastTexts.clear();

    m_window->openView({QStringLiteral("ideas"), {}});
    EXPECT_EQ(m_toastTexts, QStringList{kReadOnly});
    // A failed save also stops the change of view: the desk with the unsaved text stays in front.
    EXPECT_TRUE(desk->isVisible());

    m_toastTexts.clear();
    const std::optional<QString> chapter = desk->selectedChapterId();
    ASSERT_TRUE(chapter);
    auto *column = m_window->findChild<DeskChapterColumn *>();
    ASSERT_TRUE(column);
    // Emits the column's signal directly, so the test covers the handling of the request and not
    // the way a user makes it.
    Q_EMIT column->deleteRequested(*chapter);
    EXPECT_EQ(m_toastTexts, QStringList{kReadOnly});
}

} // namespace
} // namespace tessaly::test
