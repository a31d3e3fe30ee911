/*
 * Walks the desk's history features in one language at a time and saves a picture at each stop.
 * The fixture first rewrites one chapter's past, so that it has two kept versions; the walk then
 * compares, previews and restores the older one, searches the book, and writes a backup for the
 * last two pictures. The steps build on each other: the search runs on the restored text, and the
 * version counts hold only when starting from freshly made drafts.
 */
#include "deskdemofixture.h"

#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/mainwindow.h"
#include "export/autobackups.h"
#include "export/ui/backuppickerdialog.h"
#include "export/ui/backupsection.h"
#include "store/clock.h"
#include "store/database.h"
#include "writing/chaptersaver.h"
#include "writing/chapterversions.h"
#include "writing/desksession.h"
#include "writing/ui/booksearchdialog.h"
#include "writing/ui/deskhistorydialogs.h"
#include "writing/ui/versionsdialog.h"
#include "writing/ui/writingdeskview.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace tessaly::test {
namespace {

// Pictures of the version history, the book-wide search and the automatic backups, for review
// by eye; written only when TESSALY_SCREENSHOT_DIR names a folder.
class HistoryScreenshots : public DeskDemoTest
{
protected:
    // The skip returns before the base set-up, so no workspace is prepared when there is nowhere
    // to put pictures. A failed ASSERT in keepDrafts leaves only that helper, but the fatal
    // failure still keeps the test body from running.
    void SetUp() override
    {
        m_folder = screenshotFolder();
        if (m_folder.isEmpty())
            GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
        DeskDemoTest::SetUp();
        keepDrafts();
    }

    // Two earlier drafts of the first chapter, kept as versions the days before.
    void keepDrafts()
    {
        // The drafts are derived backwards from the present text: the second differs in one
        // phrase, and the first is only the second's opening paragraph with a name changed. Adding
        // 4 keeps the closing tag, whose length that is.
        const QString current = textField(chapter(m_ids[0]), "content");
        QString second = current;
        second.replace(QStringLiteral("油燈撥亮"), QStringLiteral("燈火挑亮"));
        QString first = second.left(second.indexOf(QStringLiteral("</p>")) + 4);
        first.replace(QStringLiteral("沈青崖"), QStringLiteral("沈青岩"));
        // Saved without keepVersion, so the present text is not kept as a version here. The two
        // later saves keep the draft each one replaces, which gives exactly two versions and ends
        // with the chapter reading as it did at the start.
        ASSERT_TRUE(ChapterSaver::save(m_db, m_ids[0], {.content = first}).ok());
        setNow(QStringLiteral("2026-03-03T21:40:00.000Z"));
        ASSERT_TRUE(ChapterSaver::save(m_db, m_ids[0], {.content = second, .keepVersion = true}).ok());
        setNow(QStringLiteral("2026-03-04T22:15:00.000Z"));
        ASSERT_TRUE(ChapterSaver::save(m_db, m_ids[0], {.content = current, .keepVersion = true}).ok());
        setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    }

    // Takes a name without its extension. The wait lets pending layout and painting run before the
    // grab, and a failed write is recorded without stopping the remaining pictures.
    void save(QWidget &widget, const QString &name)
    {
        QTest::qWait(80);
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

    void shootAll(const QString &language);

    // Target folder, filled in by SetUp; empty means the test is skipped.
    QString m_folder;
};

// The panel, the dialog's comparison and preview, a restore with its undo, the search, and the
// backups in the settings, in one language.
void HistoryScreenshots::shootAll(const QString &language)
{
    {
        // The language is set before the window is built, so texts made during construction
        // already use it; the window's own state is then given the same one.
        I18n::instance().setLanguage(language);
        const QString tag = language == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("zhTW");
        std::unique_ptr<MainWindow> window = openDeskInFrame();
        window->state().setLanguage(language);
        window->resize(1400, 860);
        auto *desk = window->findChild<WritingDeskView *>();
        ASSERT_TRUE(desk);
        ASSERT_TRUE(waitFor([&] { return desk->session().panels().versions.size() == 2; }));
        save(*window, QStringLiteral("history-panel-") + tag);

        desk->history().openVersions();
        auto *versions = window->findChild<VersionsDialog *>();
        ASSERT_TRUE(versions);
        // Row 1 is the older draft. Only that draft contains 岩, so finding it in a browser
        // confirms that the right row is being compared.
        versions->findChild<QListWidget *>()->setCurrentRow(1);
        versions->findChild<QTabWidget *>()->setCurrentIndex(1);
        const QList<QTextBrowser *> browsers = versions->findChildren<QTextBrowser *>();
        EXPECT_TRUE(std::any_of(browsers.begin(), browsers.end(), [](const QTextBrowser *browser) {
            return browser->toPlainText().contains(QStringLiteral("岩"));
        }));
        save(*versions, QStringLiteral("history-compare-") + tag);
        versions->findChild<QTabWidget *>()->setCurrentIndex(0);
        save(*versions, QStringLiteral("history-preview-") + tag);

        // Restoring the older draft, then the toast that offers to undo it.
        for (QPushButton *button : versions->findChildren<QPushButton *>()) {
            // The button is found by its translated label, so this works only while the dialog and
            // translate() use the same language.
            if (button->text() == translate(QStringLiteral("history.restore")))
                button->click();
        }
        // Two becomes three because the text that the restore replaced is kept as a version too.
        ASSERT_TRUE(waitFor([&] { return desk->session().panels().versions.size() == 3; }));
        EXPECT_TRUE(textField(chapter(m_ids[0]), "content").contains(QStringLiteral("沈青岩")));
        save(*window, QStringLiteral("history-restored-") + tag);

        desk->history().openSearch();
        BookSearchDialog *search = desk->history().searchDialog();
        ASSERT_TRUE(search);
        search->setQuery(QStringLiteral("沈青崖"));
        // The count can reach four while the search is still going, so both conditions are needed.
        // The restored draft no longer has 沈青崖 in the first chapter's text.
        ASSERT_TRUE(waitFor([&] { return search->chapterCount() == 4 && !search->isSearching(); }));
        search->results()->setFocus();
        save(*search, QStringLiteral("history-search-") + tag);
        search->close();

        // A backup has to exist before the section and the picker are built, or their pictures
        // would have none to show.
        ASSERT_EQ(AutoBackups::write(m_db, Clock::nowUtc()).outcome, AutoBackups::Outcome::Written);
        BackupSection section(m_db);
        section.resize(720, 300);
        section.show();
        save(section, QStringLiteral("history-backups-") + tag);
        BackupPickerDialog picker(AutoBackups::folderFor(m_db.path()));
        picker.show();
        save(picker, QStringLiteral("history-picker-") + tag);
    }
}

// Each language is its own test, so each begins with two versions; a second walk over the same
// workspace would begin with three.
TEST_F(HistoryScreenshots, English)
{
    shootAll(QStringLiteral("en"));
}

TEST_F(HistoryScreenshots, TraditionalChinese)
{
    shootAll(QStringLiteral("zh-TW"));
}

} // namespace
} // namespace tessaly::test
