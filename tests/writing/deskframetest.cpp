#include "deskdemofixture.h"

#include "app/applicationcontext.h"
#include "app/framestate.h"
#include "app/ui/collapsiblesection.h"
#include "app/ui/framemenus.h"
#include "app/ui/mainwindow.h"
#include "app/ui/modaldialog.h"
#include "app/ui/unsavedtextquestion.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/findbar.h"
#include "writing/ui/richtextedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

// The desk inside the real frame (sidebar, header, menu bar), as authors see it.
class DeskFrameTest : public DeskDemoTest
{
protected:
    void SetUp() override
    {
        DeskDemoTest::SetUp();
        m_window = openDeskInFrame();
    }

    void TearDown() override
    {
        m_window.reset();
        DeskDemoTest::TearDown();
    }

    void arrange(QSize size, const QString &language, bool dark, bool panelsOpen)
    {
        m_window->state().setTheme(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        m_window->state().setLanguage(language);
        m_window->resize(size);
        for (CollapsibleSection *panel : m_window->findChildren<CollapsibleSection *>())
            panel->setOpen(panelsOpen);
        QTest::qWait(50);
    }

    ChapterEditor *editor() const { return m_window->findChild<ChapterEditor *>(); }

    // Controls of the desk squeezed below their minimum size (where layouts start to overlap and
    // clip text) or reaching past the window's right edge.
    QStringList squeezedOrCut() const
    {
        QStringList offenders;
        for (const QWidget *widget : m_window->findChild<WritingDeskView *>()->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<const QLabel *>(widget);
            const bool control = label != nullptr ||
                                 qobject_cast<const QAbstractButton *>(widget) != nullptr ||
                                 qobject_cast<const QComboBox *>(widget) != nullptr;
            if (!control || !widget->isVisibleTo(m_window.get()))
                continue;
            // An explicit minimum (a fixed size) stands in for the hint, as layouts treat it.
            const int minimum =
                widget->minimumWidth() > 0 ? widget->minimumWidth() : widget->minimumSizeHint().width();
            const int right = widget->mapTo(m_window.get(), QPoint(widget->width(), 0)).x();
            if (widget->width() < minimum || right > m_window->width())
                offenders.append(QStringLiteral("%1 \"%2\" %3 px wide, needs %4, ends at %5")
                                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                                          label ? label->text() : widget->property("text").toString())
                                     .arg(widget->width())
                                     .arg(minimum)
                                     .arg(right));
        }
        return offenders;
    }

    static QString describe(QSize size, const QString &language, bool dark, bool panelsOpen)
    {
        return QStringLiteral("%1-%2-%3-panels-%4")
            .arg(size.width())
            .arg(language, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                 panelsOpen ? QStringLiteral("open") : QStringLiteral("closed"));
    }

    // The window with one of its menus open, as one picture: the popup is a window of its own.
    QImage withMenuOpen(int index) const
    {
        QMenuBar *bar = m_window->menuBar();
        QMenu *menu = bar->actions().at(index)->menu();
        bar->setActiveAction(menu->menuAction());
        QTest::qWait(50);
        QImage picture = m_window->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        menu->close();
        return picture;
    }

    std::unique_ptr<MainWindow> m_window;
};

const QList<QSize> kSizes{QSize(1200, 800), QSize(1920, 1080)};
const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("zh-TW")};

// Closing while the chapter cannot be stored asks what to do with its text instead of losing it.
TEST_F(DeskFrameTest, ClosingWhileTheSaveFailsOffersTheChaptersText)
{
    QList<UnsavedText> asked;
    m_window->setUnsavedTextQuestion([&asked](const UnsavedText &unsaved) {
        asked.append(unsaved);
        return UnsavedTextAnswer{};
    });
    const QList<QVariantList> pages = m_db.select(QStringLiteral("PRAGMA page_count"));
    ASSERT_FALSE(pages.isEmpty());
    const QByteArray full =
        "PRAGMA max_page_count = " + QByteArray::number(pages.first().first().toLongLong());
    sqlite3_exec(m_db.handle(), full.constData(), nullptr, nullptr, nullptr);

    RichTextEdit *edit = editor()->textEdit();
    edit->moveCursor(QTextCursor::End);
    const QString typed = QStringLiteral("雨").repeated(20000);
    edit->insertPlainText(typed);
    EXPECT_FALSE(m_window->close());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().text.contains(typed));
    EXPECT_FALSE(asked.first().name.isEmpty());

    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(asked.size(), 1);
}

// At the smallest window the editor keeps its lists whole, stays inside the window and never
// scrolls sideways.
TEST_F(DeskFrameTest, EditorColumnFitsEveryArrangement)
{
    for (const QSize size : kSizes)
        for (const QString &language : kLanguages)
            for (const bool panelsOpen : {true, false}) {
                arrange(size, language, false, panelsOpen);
                SCOPED_TRACE(describe(size, language, false, panelsOpen).toStdString());
                ChapterEditor *chapterEditor = editor();
                ASSERT_NE(chapterEditor, nullptr);
                const QRect inWindow(chapterEditor->mapTo(m_window.get(), QPoint(0, 0)),
                                     chapterEditor->size());
                EXPECT_LE(inWindow.right(), m_window->width());
                for (QComboBox *list : chapterEditor->toolbar()->findChildren<QComboBox *>()) {
                    EXPECT_TRUE(list->isVisibleTo(m_window.get()));
                    EXPECT_GE(list->width(), list->sizeHint().width());
                }
                // Language and theme changes reach some texts a turn of the event loop later.
                if (!QTest::qWaitFor([this] { return squeezedOrCut().isEmpty(); }, 2000))
                    ADD_FAILURE() << squeezedOrCut().join(QLatin1Char('\n')).toStdString();
                auto *text = chapterEditor->findChild<QTextEdit *>();
                ASSERT_NE(text, nullptr);
                EXPECT_TRUE(text->verticalScrollBar()->isVisible());
                // Wider text would be cut off or scroll sideways.
                EXPECT_LE(text->document()->size().width(), text->viewport()->width());
            }
}

// Clicking the chapter's title to rename it keeps the title's size: the field is the title made
// editable, not a different text.
TEST_F(DeskFrameTest, RenamingKeepsTheTitlesSize)
{
    arrange(kSizes.first(), QStringLiteral("zh-TW"), false, false);
    auto *title = m_window->findChild<QAbstractButton *>(QStringLiteral("chapterTitle"));
    auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("chapterTitleField"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(field, nullptr);
    const int shown = QFontInfo(title->font()).pixelSize();
    title->click();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->isVisible(); }, 2000));
    EXPECT_EQ(QFontInfo(field->font()).pixelSize(), shown);
    // Larger than the buttons around it: it is the chapter's heading.
    EXPECT_GT(shown, QFontInfo(m_window->findChild<QComboBox *>()->font()).pixelSize());
}

// The side panels' action links ("Tag Characters", "Add Note"…) stand in one place in every panel,
// under its title, whatever the title's length and the language.
TEST_F(DeskFrameTest, SidePanelActionsStandInOnePlace)
{
    for (const QString &language : kLanguages) {
        arrange(kSizes.first(), language, false, false);
        SCOPED_TRACE(language.toStdString());
        QSet<int> lefts;
        for (CollapsibleSection *panel : m_window->findChildren<CollapsibleSection *>()) {
            const auto *title = panel->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
            const auto *action = panel->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(title && action);
            if (!action->isVisibleTo(m_window.get()))
                continue;
            EXPECT_GE(action->geometry().top(), title->geometry().bottom()) << action->text().toStdString();
            lefts.insert(action->x());
        }
        EXPECT_EQ(lefts.size(), 1);
    }
}

// Find and replace at the smallest window, side panels open: every option whole, room to type.
TEST_F(DeskFrameTest, TheFindBarFitsTheSmallestWindow)
{
    const QString folder = screenshotFolder();
    for (const QString &language : kLanguages) {
        arrange(kSizes.first(), language, false, true);
        SCOPED_TRACE(language.toStdString());
        FindBar *bar = m_window->findChild<FindBar *>();
        ASSERT_NE(bar, nullptr);
        bar->openReplace();
        if (!QTest::qWaitFor([this] { return squeezedOrCut().isEmpty(); }, 2000))
            ADD_FAILURE() << squeezedOrCut().join(QLatin1Char('\n')).toStdString();
        for (const auto *field : bar->findChildren<QLineEdit *>())
            EXPECT_GE(field->width(), 200) << field->objectName().toStdString();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(
                m_window->grab().save(QDir(folder).filePath(QStringLiteral("findbar-%1.png").arg(language))));
        }
        bar->close();
    }
}

// Pictures for review by eye; written only when TESSALY_SCREENSHOT_DIR names a folder.
TEST_F(DeskFrameTest, Screenshots)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
    for (const QSize size : kSizes)
        for (const QString &language : kLanguages)
            for (const bool dark : {false, true})
                for (const bool panelsOpen : {true, false}) {
                    arrange(size, language, dark, panelsOpen);
                    const QString name =
                        QStringLiteral("frame-desk-%1.png").arg(describe(size, language, dark, panelsOpen));
                    EXPECT_TRUE(m_window->grab().save(QDir(folder).filePath(name)));
                }
}

// The File, Edit and Help menus open, the shortcut help and the full-screen desk, for review by
// eye; written only when
// TESSALY_SCREENSHOT_DIR names a folder.
TEST_F(DeskFrameTest, MenusAndFullScreenScreenshots)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
    const QList<std::pair<QString, bool>> looks{{QStringLiteral("en"), false},
                                                {QStringLiteral("zh-TW"), false},
                                                {QStringLiteral("zh-TW"), true},
                                                {QStringLiteral("zh-CN"), false}};
    for (const auto &[language, dark] : looks) {
        arrange(QSize(1200, 800), language, dark, false);
        const QString look =
            QStringLiteral("%1-%2").arg(language, dark ? QStringLiteral("dark") : QStringLiteral("light"));
        EXPECT_TRUE(
            withMenuOpen(0).save(QDir(folder).filePath(QStringLiteral("menu-file-%1.png").arg(look))));
        EXPECT_TRUE(
            withMenuOpen(1).save(QDir(folder).filePath(QStringLiteral("menu-edit-%1.png").arg(look))));
        EXPECT_TRUE(
            withMenuOpen(3).save(QDir(folder).filePath(QStringLiteral("menu-help-%1.png").arg(look))));
        m_window->menus().action(QStringLiteral("shortcuts"))->trigger();
        auto *help = m_window->findChild<ModalDialog *>();
        ASSERT_TRUE(help);
        QTest::qWait(50);
        EXPECT_TRUE(help->grab().save(QDir(folder).filePath(QStringLiteral("shortcuts-%1.png").arg(look))));
        delete help;
        m_window->setFullScreenWriting(true);
        QTest::qWait(50);
        EXPECT_TRUE(
            m_window->grab().save(QDir(folder).filePath(QStringLiteral("fullscreen-%1.png").arg(look))));
        m_window->setFullScreenWriting(false);
    }
}

} // namespace
} // namespace tessaly::test
