/*
 * Checks how volumes appear on the writing desk: as headings in the chapter list, in the chapter
 * menu, in the header's picker and in the quick switcher. The fixture stores volume names on six
 * demo chapters before the desk is opened, and the tests then click, trigger actions or read item
 * texts on the real widgets. The expected texts are the English ones.
 */
#include "deskdemofixture.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/formdialog.h"
#include "app/ui/theme.h"
#include "store/tablenames.h"
#include "writing/chaptertextindex.h"
#include "writing/ui/chapterlistwidget.h"
#include "writing/ui/deskheaderbar.h"
#include "writing/ui/quickswitcherdialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>

namespace tessaly::test {
namespace {

class ChapterVolumesViewTest : public DeskDemoTest
{
protected:
    void SetUp() override
    {
        DeskDemoTest::SetUp();
        for (int i = 0; i < 6; ++i) {
            // Reads the whole record and puts it back with one field changed, so the demo's title
            // and text stay as they are.
            Record chapter = *m_db.get(Tables::chapters, m_ids[i]);
            chapter["volume"] = i < 3 ? "第一卷 青雲初起" : "第二卷 風起雲湧";
            ASSERT_TRUE(m_db.put(Tables::chapters, chapter).ok());
        }
    }

    // Opens the desk on first use, after SetUp has stored the volumes, so the list is built with
    // them. Later calls find the same desk.
    ChapterListWidget *list()
    {
        if (!m_desk)
            openDesk();
        return m_desk->findChild<ChapterListWidget *>();
    }
    // A point close to the row's top edge. A heading has no row of its own but takes up the upper
    // part of its first chapter's row, so a click lower down could hit the chapter instead.
    QPoint headingPoint(int row)
    {
        const QRect rect = list()->visualItemRect(list()->item(row));
        return rect.topLeft() + QPoint(20, 4);
    }
};

TEST_F(ChapterVolumesViewTest, HeadingsGroupTheRunsAndCollapse)
{
    ChapterListWidget *chapters = list();
    // Six rows for six chapters, although there are two headings.
    ASSERT_EQ(chapters->count(), 6);
    EXPECT_EQ(chapters->item(0)->data(ChapterListWidget::HeadingRole).toString(),
              QStringLiteral("第一卷 青雲初起 · 3 chapters"));
    // Only the first chapter of a run carries heading text; the rest return an empty string.
    EXPECT_TRUE(chapters->item(1)->data(ChapterListWidget::HeadingRole).toString().isEmpty());
    EXPECT_EQ(chapters->headingAt(headingPoint(3)), QStringLiteral("第二卷 風起雲湧"));
    // "Chapter 5 · " is 12 characters long, so mid(12) leaves the title from the tooltip and the
    // comparison is really about the number 5.
    EXPECT_EQ(chapters->item(4)->text(),
              QStringLiteral("Chapter 5 · ") + chapters->item(4)->toolTip().mid(12))
        << "numbering stays book-wide";

    // Row 3 opens the second volume. Collapsing hides rows 4 and 5 but not row 3, since hiding it
    // would take away the heading needed to expand the volume again.
    QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {}, headingPoint(3));
    EXPECT_TRUE(chapters->isRowHidden(4));
    EXPECT_TRUE(chapters->isRowHidden(5));
    EXPECT_FALSE(chapters->isRowHidden(3)) << "the heading stays";
    QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {}, headingPoint(3));
    EXPECT_FALSE(chapters->isRowHidden(5));
}

TEST_F(ChapterVolumesViewTest, NewVolumeFromTheChapterMenu)
{
    ChapterListWidget *chapters = list();
    // Sends the signal the list itself would send, so the menu opens without a simulated right
    // click.
    Q_EMIT chapters->menuRequested(m_ids[5], QPoint(10, 10));
    auto *volumes = m_desk->findChild<QMenu *>(QStringLiteral("volumeMenu"));
    ASSERT_NE(volumes, nullptr);
    QStringList entries;
    for (const QAction *action : volumes->actions())
        entries.append(action->text());
    // The empty text is the separator. It counts as an action, which puts "New volume…" at index
    // 3.
    EXPECT_EQ(entries,
              (QStringList{"第一卷 青雲初起", "第二卷 風起雲湧", "", "New volume…", "Out of every volume"}));
    volumes->actions()[3]->trigger();
    auto *dialog = m_desk->findChild<FormDialog *>(QStringLiteral("volumeNameDialog"));
    ASSERT_NE(dialog, nullptr);
    // The blanks around the name must be gone from the stored record.
    dialog->findChild<CommittedLineEdit *>(QStringLiteral("volumeName"))->setText(QStringLiteral(" 第三卷 "));
    dialog->save();
    EXPECT_EQ(textField(*m_db.get(Tables::chapters, m_ids[5]), "volume"), QStringLiteral("第三卷"));
    // The record is already written when save returns, but the list catches up through the event
    // loop, so the heading is waited for. The last chapter now forms a run of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return chapters->item(5)->data(ChapterListWidget::HeadingRole).toString() ==
               QStringLiteral("第三卷 · 1 chapter");
    }));
}

TEST_F(ChapterVolumesViewTest, PickerAndQuickSwitcherNameTheVolume)
{
    // Called only to open the desk, which the picker belongs to.
    list();
    auto *picker = m_desk->findChild<DeskHeaderBar *>()->findChild<QComboBox *>();
    ASSERT_NE(picker, nullptr);
    // Index 3 is the fourth chapter, the first one of the second volume.
    EXPECT_EQ(picker->itemText(3), QStringLiteral("Chapter 4 · 第四章　渡口風急 — 第二卷 風起雲湧"));

    ChapterTextIndex index;
    index.build(m_db, m_bookId);
    QuickSwitcherDialog switcher(m_db, index, m_bookId);
    switcher.findChild<QLineEdit *>()->setText(QStringLiteral("渡口"));
    const auto *results = switcher.findChild<QListWidget *>();
    // Stops here when nothing matches, because the next check reads the first result.
    ASSERT_GE(results->count(), 1);
    EXPECT_TRUE(results->item(0)->text().contains(QStringLiteral("Chapter · 第二卷 風起雲湧 · ")))
        << results->item(0)->text().toStdString();
}

// Pictures of the grouped list for review by eye; written only when TESSALY_SCREENSHOT_DIR is set.
TEST_F(ChapterVolumesViewTest, GroupedListScreens)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
    for (const char *language : {"en", "zh-TW"}) {
        for (const bool dark : {false, true}) {
            // Language and palette are set before the desk is opened, so that it is built with
            // both.
            I18n::instance().setLanguage(QString::fromLatin1(language));
            QApplication::setPalette(dark ? Theme::applicationPalette(true, QString())
                                          : QApplication::style()->standardPalette());
            WritingDeskView &desk = openDesk();
            desk.resize(1400, 860);
            // Lets the event loop handle the resize and the repaint before the picture is taken.
            QTest::qWait(50);
            const QString name = QStringLiteral("volumes-%1-%2.png")
                                     .arg(QString::fromLatin1(language), dark ? "dark" : "light");
            EXPECT_TRUE(desk.grab().save(QDir(folder).filePath(name)));
        }
    }
    // The palette belongs to the whole application, so a dark one would carry over into later
    // tests.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace tessaly::test
