/*
 * Drives a real MainWindow over fake views and checks what it does before it gives up the view on
 * show. Going to another page, changing the book and closing the window call leave() on that view
 * first, and a refusal stops them. Further tests cover what the header shows, the rebuilding of
 * views after a restore, and the question asked when text cannot be stored. The last test stands
 * apart and checks how a second start on the same workspace is answered.
 */
#include "fakeview.h"
#include "frametestsupport.h"

#include "app/framestate.h"
#include "app/quitsignals.h"
#include "app/singleinstance.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "app/workspacelock.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <csignal>

namespace tessaly::test {
namespace {

// The frame's rules towards its views, with fake views on the desk's and the settings' keys.
class FrameLeaveTest : public FrameTest
{
protected:
    // Leaves the window open on the fake desk with book b1 chosen and a second book b2 ready to
    // change to.
    void SetUp() override
    {
        FrameTest::SetUp();
        for (const char *id : {"b1", "b2"}) {
            Record book = RecordDefaults::book(QStringLiteral("s1"));
            book["id"] = id;
            ASSERT_TRUE(m_db.put(Tables::books, book));
        }
        // Book and module are written before the window is built, because it opens on the stored
        // module. The assertion at the end of this method relies on that.
        m_preferences->write(PreferenceKeys::book, QStringLiteral("b1"));
        m_preferences->write(PreferenceKeys::module, ViewTable::chapters);

        ViewRegistry views;
        // The factory runs again when views are rebuilt, so m_desk then points to the newest desk
        // and no longer to the first one.
        views.add(ViewTable::chapters, [this](Workspace &, QWidget *parent) {
            m_desk = new FakeView(parent);
            return m_desk;
        });
        views.add(ViewTable::settings, [this](Workspace &, QWidget *parent) {
            m_settings = new FakeView(parent);
            return m_settings;
        });
        // The AI reference key gets no view of its own. It opens the settings view with an
        // argument that says what was asked for.
        views.addAlias(ViewTable::aiReference,
                       ViewRequest{ViewTable::settings, QStringLiteral("aiReference")});
        const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                                QSize(1200, 800), QSize(1200, 800)};
        m_window = std::make_unique<MainWindow>(configuration, workspace(), std::move(views));
        // Stands in for asking the user: it logs the question and returns whatever m_answer holds
        // at that moment, so a test can change the answer between two closes.
        m_window->setUnsavedTextQuestion([this](const UnsavedText &unsaved) {
            m_asked.append(unsaved);
            return m_answer;
        });
        m_window->show();
        ASSERT_EQ(m_window->currentPage(), m_desk);
    }
    void TearDown() override
    {
        // The window is built on the workspace of the base fixture, so it goes first.
        m_window.reset();
        FrameTest::TearDown();
    }

    // Looks a button up by its viewKey property and not by its text. Returns null when no button
    // carries the key.
    QToolButton *navButton(const QString &key) const
    {
        for (auto *button : m_window->findChildren<QToolButton *>(QStringLiteral("navButton"))) {
            if (button->property("viewKey").toString() == key)
                return button;
        }
        return nullptr;
    }

    std::unique_ptr<MainWindow> m_window;
    // Both fakes are created with the parent the window hands over and are not owned here. A
    // rebuild deletes them and puts new ones in their place.
    FakeView *m_desk = nullptr;
    FakeView *m_settings = nullptr;
    QList<UnsavedText> m_asked;
    UnsavedTextAnswer m_answer;
};

// Tries three ways out of a desk that refuses: a navigation button, a view request and a change of
// book. Then it lets the desk agree and repeats the last one.
TEST_F(FrameLeaveTest, RefusedLeaveKeepsTheViewAndTheBook)
{
    m_desk->refuse = true;
    navButton(ViewTable::settings)->click();
    Q_EMIT m_events.viewRequested(ViewRequest{ViewTable::library, ViewRequest::create});
    EXPECT_EQ(m_window->currentPage(), m_desk);
    EXPECT_EQ(m_window->currentViewKey(), ViewTable::chapters);
    EXPECT_TRUE(navButton(ViewTable::chapters)->isChecked());
    // The stored module must not change either, or the next start would open a page the user never
    // reached.
    EXPECT_EQ(m_preferences->read(PreferenceKeys::module), ViewTable::chapters);

    // A book chosen while the desk cannot store its edit would take the edit into the other book.
    EXPECT_FALSE(m_currentBook.setId(QStringLiteral("b2")));
    EXPECT_EQ(m_currentBook.id(), QStringLiteral("b1"));
    EXPECT_EQ(m_preferences->read(PreferenceKeys::book), QStringLiteral("b1"));
    // One call for each attempt: the click, the request and the book change.
    EXPECT_EQ(m_desk->leaves, 3);

    // From here leave() moves the pending edit into stored, so the book change is allowed and the
    // edit is kept.
    m_desk->refuse = false;
    m_desk->pending = QStringLiteral("edit");
    EXPECT_TRUE(m_currentBook.setId(QStringLiteral("b2")));
    EXPECT_EQ(m_desk->stored, QStringLiteral("edit"));
    EXPECT_EQ(m_currentBook.id(), QStringLiteral("b2"));
    EXPECT_EQ(m_window->currentPage(), m_desk) << "a book change keeps the view";
}

// Two navigation keys lead to one page. Moving between them enters the page again with the new
// argument but does not leave it, so its leave count stays 0 until the desk is opened.
TEST_F(FrameLeaveTest, OneViewEnteredWithWhatEachVisitAsks)
{
    navButton(ViewTable::aiReference)->click();
    ASSERT_EQ(m_window->currentPage(), m_settings);
    EXPECT_EQ(m_desk->leaves, 1);
    navButton(ViewTable::settings)->click();
    navButton(ViewTable::aiReference)->click();
    EXPECT_EQ(m_window->currentPage(), m_settings);
    EXPECT_EQ(m_settings->entered,
              (QList<ViewRequest>{{ViewTable::settings, QStringLiteral("aiReference")},
                                  {ViewTable::settings, {}},
                                  {ViewTable::settings, QStringLiteral("aiReference")}}));
    EXPECT_EQ(m_settings->leaves, 0) << "the page stays shown between its keys";

    Q_EMIT m_events.viewRequested(ViewRequest{ViewTable::chapters, QStringLiteral("c7")});
    EXPECT_EQ(m_desk->entered.last(), (ViewRequest{ViewTable::chapters, QStringLiteral("c7")}));
    EXPECT_EQ(m_settings->leaves, 1);
}

TEST_F(FrameLeaveTest, HeaderShowsWhatTheCurrentViewDeclares)
{
    // The chip is found by object name and the button by its English tooltip, so a change to that
    // text breaks the search.
    auto *chip = m_window->findChild<QLabel *>(QStringLiteral("headerChip"));
    QToolButton *addChapter = nullptr;
    for (auto *button : m_window->findChildren<QToolButton *>()) {
        if (button->toolTip() == QStringLiteral("Add a chapter"))
            addChapter = button;
    }
    ASSERT_NE(addChapter, nullptr);
    EXPECT_FALSE(chip->isVisible());
    EXPECT_FALSE(addChapter->isVisible());

    m_desk->chip = HeaderChip{QStringLiteral("3 chapters"), false};
    m_desk->addChapter = true;
    // The fake's fields are plain data and announce nothing by themselves. The signal is what
    // makes the header read them again.
    Q_EMIT m_desk->headerChanged();
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->text(), QStringLiteral("3 chapters"));
    EXPECT_TRUE(addChapter->isVisible());

    m_window->openView({ViewTable::world, {}}); // a placeholder declares nothing
    EXPECT_FALSE(chip->isVisible());
    EXPECT_FALSE(addChapter->isVisible());
    Q_EMIT m_desk->headerChanged(); // a hidden view does not speak for the header
    EXPECT_FALSE(chip->isVisible());
}

// A restore replaces the workspace under every view: each is built again, the one shown stays shown.
TEST_F(FrameLeaveTest, RestoredWorkspaceRebuildsEveryView)
{
    m_window->openView(ViewRequest{ViewTable::settings, {}});
    // The factories overwrite m_desk and m_settings during the rebuild, so the old views are
    // tracked apart. A QPointer turns null once its object is deleted.
    const QPointer<FakeView> oldDesk = m_desk;
    const QPointer<FakeView> oldSettings = m_settings;
    Q_EMIT workspace().events.workspaceReplaced();
    // Waiting runs the event loop, which gives views that are deleted later the chance to go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return oldDesk.isNull() && oldSettings.isNull(); }));
    ASSERT_NE(m_settings, nullptr);
    EXPECT_NE(m_settings, oldSettings.data());
    EXPECT_EQ(m_window->currentPage(), m_settings);
    EXPECT_EQ(m_window->currentViewKey(), ViewTable::settings);
    // The new settings view starts with an empty list, so a size of 1 means the rebuild entered it
    // exactly once.
    EXPECT_EQ(m_settings->entered.size(), 1);
    EXPECT_TRUE(m_settings->isVisible());
    m_window->openView(ViewRequest{ViewTable::chapters, {}});
    EXPECT_EQ(m_window->currentPage(), m_desk);
    EXPECT_NE(m_desk, oldDesk.data());
}

TEST_F(FrameLeaveTest, ClosingStoresThePendingEdit)
{
    m_desk->pending = QStringLiteral("last words");
    // close() returns true only if the window accepted it. The desk agrees to leave here, so its
    // edit is stored and no question is asked.
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(m_desk->stored, QStringLiteral("last words"));
    EXPECT_TRUE(m_asked.isEmpty());
}

// The desk refuses but reports no unsaved text. There is nothing to offer the user, so the window
// just stays open.
TEST_F(FrameLeaveTest, RefusedLeaveWithoutUnsavedTextKeepsTheWindowOpenWithoutAsking)
{
    m_desk->refuse = true;
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_asked.isEmpty());
}

// Takes one window through four answers to the same question. Staying, or saving to a path that
// cannot be written, keeps it open; copying, or saving to a good path, closes it.
TEST_F(FrameLeaveTest, ClosingWhileStorageIsFullAsksWhereTheTextGoes)
{
    using Choice = UnsavedTextAnswer::Choice;
    m_desk->refuse = true;
    m_desk->unsaved = UnsavedText{QStringLiteral("Chapter 3"), QStringLiteral("她推開門。")};
    const QString file = pathInTemp(QStringLiteral("rescued.txt"));
    // The folders in this path do not exist, so opening the file for writing fails.
    const QString unwritable = pathInTemp(QStringLiteral("no/such/folder/rescued.txt"));
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    struct Case
    {
        UnsavedTextAnswer answer;
        bool closes;
    };
    for (const Case &c : {Case{{Choice::Stay, {}}, false}, Case{{Choice::SaveAndClose, unwritable}, false},
                          Case{{Choice::CopyAndClose, {}}, true}, Case{{Choice::SaveAndClose, file}, true}}) {
        SCOPED_TRACE(int(c.answer.choice));
        m_answer = c.answer;
        // The third answer closes the window, so it has to be shown again before the fourth.
        // Closing only hides it, as the fixture still owns it.
        m_window->show();
        EXPECT_EQ(m_window->close(), c.closes);
        EXPECT_EQ(m_window->isVisible(), !c.closes);
    }
    // Four closes, four questions: an answer is not remembered for the next close.
    ASSERT_EQ(m_asked.size(), 4);
    EXPECT_EQ(m_asked.front(), *m_desk->unsaved);
    EXPECT_EQ(toasts.count(), 1) << "the failed save says so";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("她推開門。"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), QStringLiteral("她推開門。"));
}

TEST_F(FrameLeaveTest, TerminationSignalClosesThroughTheLeavePath)
{
    // Must exist before the signal is raised, because the default action of SIGTERM is to end the
    // process, here the test run itself.
    QuitSignals quit;
    QObject::connect(&quit, &QuitSignals::received, m_window.get(), &QWidget::close);
    m_desk->pending = QStringLiteral("typed a second ago");
    ASSERT_EQ(::raise(SIGTERM), 0);
    // The close is waited for and not expected to be done when raise() returns.
    ASSERT_TRUE(waitFor([&] { return !m_window->isVisible(); }));
    EXPECT_EQ(m_desk->stored, QStringLiteral("typed a second ago"));
}

TEST(SingleInstanceTest, LaterStartBringsTheFirstForwardAndABusyWorkspaceIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("TessalyDb.sqlite"));
    // Stays alive through the next claim, so the second start has someone to hand over to.
    SingleInstance first(path);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    QSignalSpy forward(&first, &SingleInstance::activationRequested);
    // The same workspace spelt another way.
    SingleInstance second(folder.path() + QStringLiteral("/./TessalyDb.sqlite"));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Forwarded);
    EXPECT_TRUE(forward.wait());

    const QString other = folder.filePath(QStringLiteral("other.sqlite"));
    // Here the workspace is locked without a SingleInstance that could be brought forward, so the
    // claim must report Busy and not Forwarded.
    WorkspaceLock commandLine(other);
    ASSERT_TRUE(commandLine.tryLock());
    EXPECT_EQ(SingleInstance(other).claim(), SingleInstance::Claim::Busy);
}

} // namespace
} // namespace tessaly::test
