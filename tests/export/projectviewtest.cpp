/*
 * Drives the project page through its widgets: the sheet's fields, the figures beside them,
 * leaving with unsaved work and the export dialog. The fixture fills one book and makes it the
 * current one; each test then builds a view on the workspace and calls enter() before it looks at
 * anything. Results are read from the widgets, the stored project record and the collected toast
 * texts. Changes from outside the view and exports are completed through the event loop, so the
 * tests poll for them, while typed input is checked at once.
 */
#include "export/ui/projectview.h"
#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/emptystate.h"
#include "app/ui/modaldialog.h"
#include "app/ui/theme.h"
#include "app/workingcopy.h"
#include "export/projectdocument.h"
#include "export/projectsession.h"
#include "export/ui/projectexportpanel.h"
#include "export/ui/projectfigurespanel.h"
#include "export/ui/projectsheet.h"
#include "store/tablenames.h"
#include "testsupport.h"
#include "writing/ui/compactrichtextfield.h"
#include "writing/ui/richtextedit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <sqlite3.h>

namespace tessaly {
namespace {

class ProjectViewTest : public test::ViewTest
{
protected:
    void SetUp() override
    {
        test::ViewTest::SetUp();
        setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
        m_book = m_build.book(Record::parse(R"({"title":"青雲志","genre":"仙俠"})"));
        // The two chapters give 1500 + 1000 = 2500 words, the total behind the percentages in the
        // tests below.
        m_build.chapter(
            m_book,
            Record::parse(R"({"title":"下山","wordCount":1500,"status":"done","summary":"離開師門"})"));
        m_build.chapter(m_book, Record::parse(R"({"title":"入城","wordCount":1000,"status":"draft"})"));
        m_build.character(m_book,
                          Record::parse(R"({"name":"林動","faction":"天玄宗","backstory":"出身寒門"})"));
        m_currentBook.setId(m_book);
    }

    // Writes to the database behind the view's back, so an open view has to notice the change by
    // itself. It starts from the stored project, if there is one, to keep the other fields; a new
    // record needs its bookId, the key it is looked up by. A failed ASSERT_TRUE leaves only this
    // helper: the test is marked as failed, but its caller goes on.
    void setTarget(const Record &target)
    {
        Record project = m_db.get(Tables::projects, m_book).value_or(Record::parse("{}"));
        project["bookId"] = toUtf8(m_book);
        project["targetWordCount"] = target;
        ASSERT_TRUE(m_db.put(Tables::projects, project));
    }

    QString m_book;
};

TEST_F(ProjectViewTest, ShowsTheBookAndItsFigures)
{
    ProjectView view(*m_workspace);
    view.show();
    view.enter({QStringLiteral("project"), {}});
    EXPECT_EQ(view.sheet()->titleField()->text(), QStringLiteral("青雲志"));
    EXPECT_TRUE(view.sheet()->titleField()->isReadOnly());
    EXPECT_EQ(view.sheet()->genreField()->text(), QStringLiteral("仙俠"));
    EXPECT_EQ(view.figuresPanel()->totalWords()->text(), QStringLiteral("2,500"));
    // No target is stored yet, so there is nothing to measure against: the text is a dash and the
    // bar stays empty.
    EXPECT_EQ(view.figuresPanel()->progressText()->text(), QStringLiteral("—"));
    EXPECT_EQ(view.figuresPanel()->progressBar()->value(), 0);

    setTarget(10000);
    EXPECT_TRUE(test::waitForValue([&] { return view.figuresPanel()->progressText()->text(); },
                                   QStringLiteral("25%")));
    EXPECT_EQ(view.figuresPanel()->progressBar()->value(), 25);
    // Going from 25% back to a target of zero also shows that the bar is reset and doesn't keep
    // its last value.
    setTarget(0);
    EXPECT_TRUE(
        test::waitForValue([&] { return view.figuresPanel()->progressText()->text(); }, QStringLiteral("—")));
    EXPECT_EQ(view.figuresPanel()->progressBar()->value(), 0);

    view.sheet()->targetField()->setFocus();
    // The field holds the 0 from above; with it selected, the typed digits replace it. 2500 of
    // 5000 words is 50%, while the targets passed through on the way, 5, 50 and 500, are all below
    // the word count and would be capped at 100%.
    view.sheet()->targetField()->selectAll();
    QTest::keyClicks(view.sheet()->targetField(), QStringLiteral("5000"));
    EXPECT_EQ(view.figuresPanel()->progressText()->text(), QStringLiteral("50%")); // before it is stored
}

TEST_F(ProjectViewTest, WithoutABookOffersNothingToEditOrExport)
{
    // Cleared before the view is built, so the view has to start without a book and not merely
    // lose one.
    m_currentBook.setId(std::nullopt);
    ProjectView view(*m_workspace);
    view.enter({QStringLiteral("project"), {}});
    EXPECT_EQ(view.noBookState()->title(),
              QStringLiteral("Pick a book in Library first to unlock project planning."));
    EXPECT_FALSE(view.exportButton()->isEnabled());
    // Without a book the session has no working copy, so code that uses project() has to allow for
    // null.
    EXPECT_EQ(view.session()->project(), nullptr);
    // With nothing to store, leaving must not be held up.
    EXPECT_TRUE(view.leave());
    // The view is already entered, and the checks follow without a wait, so the new book has to
    // reach the button and the sheet within this call.
    m_currentBook.setId(m_book);
    EXPECT_TRUE(view.exportButton()->isEnabled());
    EXPECT_EQ(view.sheet()->titleField()->text(), QStringLiteral("青雲志"));
}

TEST_F(ProjectViewTest, EmptiedFieldsStoreNull)
{
    ProjectView view(*m_workspace);
    view.enter({QStringLiteral("project"), {}});
    ProjectSheet *sheet = view.sheet();
    sheet->targetField()->setFocus();
    QTest::keyClicks(sheet->targetField(), QStringLiteral("80000"));
    // Stores the typed value now, without waiting for the quiet time to pass.
    ASSERT_TRUE(view.session()->save().ok());
    EXPECT_EQ(integerField(*m_db.get(Tables::projects, m_book), "targetWordCount"), 80000);
    // Emptying the field must take the target away. Null is the stored form of that; a 0 would
    // show the same dash but would still be a number in the record.
    sheet->targetField()->selectAll();
    QTest::keyClick(sheet->targetField(), Qt::Key_Backspace);
    ASSERT_TRUE(view.session()->save().ok());
    EXPECT_TRUE((*m_db.get(Tables::projects, m_book))["targetWordCount"].is_null());
}

TEST_F(ProjectViewTest, NotSavedStaysUntilAStoreSucceeds)
{
    ProjectView view(*m_workspace);
    // Needed for the label checks below: isVisible() is false for any child of a window that is
    // not shown.
    view.show();
    view.enter({QStringLiteral("project"), {}});
    // Leaves no room for the megabyte of text below, so that storing it fails.
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr);
    const std::string precious(1024 * 1024, 'x');
    view.session()->edit([&](Record &project) { project["synopsis"] = precious; });
    // False keeps the user on the page, since the edit exists only in the view's session. The
    // label, the toast and unsavedText() then each have to tell of it.
    EXPECT_FALSE(view.leave());
    EXPECT_TRUE(view.notSavedLabel()->isVisible());
    ASSERT_FALSE(m_toastTexts.isEmpty());
    EXPECT_EQ(m_toastTexts.last(), translate(QStringLiteral("common.storageFull")));
    EXPECT_TRUE(view.unsavedText().has_value());
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    // Nothing is typed again: leaving now succeeds because the draft was kept and can be stored.
    EXPECT_TRUE(view.leave());
    EXPECT_FALSE(view.notSavedLabel()->isVisible());
}

TEST_F(ProjectViewTest, ExportRunsOncePerKindAndHoldsTheDialogOpen)
{
    ProjectView view(*m_workspace);
    view.resize(1100, 700);
    view.show();
    view.enter({QStringLiteral("project"), {}});
    QStringList suggested;
    // Stands in for the file dialog: it notes the suggested name and sends the file to the
    // temporary folder. It has to stay in scope until the export has asked for its path, and the
    // list it fills is declared first so as to outlive it.
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested.append(QFileInfo(path).fileName());
        return pathInTemp(QFileInfo(path).fileName());
    });
    ModalDialog *dialog = view.openExportDialog();
    auto *panel = dialog->findChild<ProjectExportPanel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag(ProjectExports::Kind::Pdf)->text(), QStringLiteral("A4 PDF"));
    // The state is read right after the click, so the export must be marked as running before
    // click() returns. The tag, the button and the choice all follow that mark.
    panel->choice(ProjectExports::Kind::Pdf)->click();
    EXPECT_TRUE(view.exports()->isRunning(ProjectExports::Kind::Pdf));
    EXPECT_EQ(panel->tag(ProjectExports::Kind::Pdf)->text(), QStringLiteral("Exporting..."));
    EXPECT_EQ(view.exportButton()->text(), QStringLiteral("Preparing export..."));
    EXPECT_FALSE(panel->choice(ProjectExports::Kind::Pdf)->isEnabled());
    // The disabled choice can't be clicked, so the second request goes straight to the view. That
    // the list of suggested names holds a single entry at the end shows that it was turned down.
    view.chooseExport(ProjectExports::Kind::Pdf); // a second one of the kind waits its turn: none
    // Closing is refused while an export runs; the same call is made again after the end and then
    // works.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(test::waitFor([&] { return !view.exports()->anyRunning(); }, 60000));
    // The name joins the book's title with the date of the clock set in SetUp(), so it is the same
    // on any day.
    EXPECT_EQ(suggested, QStringList{QStringLiteral("青雲志_完整專案_2026-03-05.pdf")});
    EXPECT_TRUE(QFile::exists(pathInTemp(suggested.first())));
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Export complete"));
    EXPECT_EQ(view.exportButton()->text(), QStringLiteral("Export"));
    EXPECT_EQ(panel->tag(ProjectExports::Kind::Pdf)->text(), QStringLiteral("A4 PDF"));
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ProjectViewTest, FailedExportIsReported)
{
    ProjectView view(*m_workspace);
    view.enter({QStringLiteral("project"), {}});
    // The folder doesn't exist, so the file can't be created there. The test relies on the export
    // not making missing folders.
    const DownloadTargetAnswer answer(
        [&](const QString &) { return pathInTemp(QStringLiteral("missing/folder/backup.json")); });
    view.chooseExport(ProjectExports::Kind::Backup);
    ASSERT_TRUE(test::waitFor([&] { return !view.exports()->anyRunning(); }));
    ASSERT_FALSE(m_toastTexts.isEmpty());
    // Compares only the beginning, so the text may go on with a cause.
    EXPECT_TRUE(m_toastTexts.last().startsWith(QStringLiteral("Export failed")));
}

// Pictures for review when TESSALY_SCREENS names a folder.
TEST_F(ProjectViewTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    // Skipping returns from the test, so the changes to the application's font, style and palette
    // below don't happen in a usual run.
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS not set";
    QDir().mkpath(folder);
    setTarget(10000);
    Record project = *m_db.get(Tables::projects, m_book);
    project["deadline"] = "2026-04-30";
    project["description"] = "<p>少年林動自寒門崛起，踏上修行之路。</p>";
    project["synopsis"] = "<p>第一卷：下山歷練。</p><p>第二卷：<b>宗門大比</b>。</p>";
    ASSERT_TRUE(m_db.put(Tables::projects, project));
    QFont font = QApplication::font();
    // Tried in this order: the second family is used for characters that the first one lacks.
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Two themes in two languages give four pictures, from project-en-light.png to
    // project-zh-TW-dark.png. Theme and language are set before each view is built, so that it
    // starts out with them.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(Theme::applicationPalette(dark, QString()));
        qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
            I18n::instance().setLanguage(language);
            ProjectView view(*m_workspace);
            // Has the view paint its palette's background itself, so the grabbed picture doesn't
            // depend on what lies behind it.
            view.setAutoFillBackground(true);
            view.resize(1100, 720);
            view.show();
            view.enter({QStringLiteral("project"), {}});
            // Lets the event loop run so that layout and waiting updates are done before the
            // picture is taken.
            QTest::qWait(50);
            const QString name = QStringLiteral("project-%1-%2.png").arg(language, dark ? "dark" : "light");
            EXPECT_TRUE(view.grab().save(QDir(folder).filePath(name)));
            // One picture of the dialog is enough. It is closed again while the view that opened
            // it still exists.
            if (!dark && language == QLatin1String("en")) {
                ModalDialog *dialog = view.openExportDialog();
                QTest::qWait(50);
                EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath(QStringLiteral("project-export.png"))));
                dialog->accept();
            }
        }
    }
    // Made once, outside the loops, because it is written from the database and the book and takes
    // no view.
    const QString pdf = QDir(folder).filePath(QStringLiteral("project.pdf"));
    EXPECT_TRUE(writeProjectPdf(m_db, m_book, pdf).ok);
    // The style sheet belongs to the whole application and would otherwise carry over to tests
    // that run later in the same process.
    qApp->setStyleSheet(QString());
}

} // namespace
} // namespace tessaly
