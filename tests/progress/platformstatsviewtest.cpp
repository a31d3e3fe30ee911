/*
 * Drives the statistics view as a user does, with clicks and typed keys, and checks the widgets,
 * the database, the questions asked and the toasts shown. openView() builds and enters the view on
 * the fixture's workspace, so rows a test wants on screen at the start are written before it.
 * Destructive actions are answered by the fixture instead of a dialog, which records the question
 * and replies with m_confirm. After an action, settle() runs the pending events before results
 * that arrive through them are read.
 */
#include "platformtestsupport.h"

#include "app/i18n.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/theme.h"
#include "app/ui/updatecalendargrid.h"
#include "app/ui/updatecalendarwidget.h"
#include "app/viewtable.h"
#include "progress/platformstatssession.h"
#include "progress/ui/countfield.h"
#include "progress/ui/platformentryform.h"
#include "progress/ui/platformlist.h"
#include "progress/ui/platformstatsview.h"
#include "progress/ui/platformsummary.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>

namespace tessaly::test {
namespace {

class PlatformStatsViewTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_build.book({{"id", "book"}, {"title", "Book"}});
        m_currentBook.setId(QStringLiteral("book"));
    }
    // The caller owns the view and must keep it alive while using widgets or references taken from
    // it. It is shown at a fixed size, so layout checks and screenshots do not depend on a default
    // window size, and entering it comes before the events are processed.
    std::unique_ptr<PlatformStatsView> openView()
    {
        auto view = std::make_unique<PlatformStatsView>(*m_workspace);
        view->resize(1180, 1600);
        view->show();
        view->enter({ViewTable::stats, {}});
        settle();
        return view;
    }
    std::vector<DestructiveQuestion> m_asked;
    // Reads m_confirm when a question is asked, not when the member is built, so a test can change
    // the reply between two clicks. It also means that m_confirm may be declared after it.
    DestructiveAnswer m_answer{[this](const DestructiveQuestion &question) {
        m_asked.push_back(question);
        return m_confirm;
    }};
    bool m_confirm = true;
};

// A platform updated on several weekdays shows every day's chip inside its row, wrapped when the
// column is narrow.
TEST_F(PlatformStatsViewTest, EveryUpdateDayChipShowsInsideItsRow)
{
    Record platform = RecordDefaults::platform(QStringLiteral("book"));
    // Three days are needed so that the chips can run out of room and have to wrap.
    platform["recurringDays"] = Record::array({1, 3, 5});
    ASSERT_TRUE(m_db.put(Tables::platforms, platform).ok());
    const auto view = openView();
    // The real style sheet changes paddings and fonts, so the chips are measured under it, after
    // another settle() has let the layout catch up.
    view->setStyleSheet(Theme::styleSheet(false, {}));
    settle();
    auto *row = view->findChild<QPushButton *>(QStringLiteral("platformRow"));
    ASSERT_NE(row, nullptr);
    QList<QLabel *> chips;
    // A row has other labels as well. Translating the chip text with an empty day leaves its fixed
    // beginning, which picks out the chips without tying the test to the English wording.
    for (QLabel *label : row->findChildren<QLabel *>())
        if (label->text().startsWith(
                translate(QStringLiteral("platformStats.dayChip"), {{QStringLiteral("day"), QString()}})))
            chips.append(label);
    ASSERT_EQ(chips.size(), 3);
    for (const QLabel *chip : chips) {
        EXPECT_TRUE(chip->isVisibleTo(view.get())) << chip->text().toStdString();
        EXPECT_TRUE(row->rect().contains(chip->geometry())) << chip->text().toStdString();
    }
}

TEST_F(PlatformStatsViewTest, AddingAPlatformChoosesItAndTypedEntriesAreStored)
{
    auto view = openView();
    QTest::mouseClick(view->platformList()->addButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(view->session().platforms().size(), 1u);
    PlatformEntryForm *form = view->form();
    ASSERT_TRUE(form->addButton()->isVisibleTo(view.get()));
    // The letter is dropped while typing and the separator does not affect the number, so the
    // field reads 1234.
    QTest::keyClicks(form->countField("views"), QStringLiteral("1,2a34"));
    EXPECT_EQ(form->countField("views")->value(), 1234);
    QTest::keyClicks(form->customNameField(), QStringLiteral("Serial"));
    settle();
    // The name is already stored at this point, with no save button pressed; the add button below
    // is for the entry alone.
    EXPECT_EQ(view->session().platforms().front().customName, QStringLiteral("Serial"));
    QTest::mouseClick(form->addButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(view->session().entries().size(), 1u);
    EXPECT_EQ(view->session().entries().front().views, 1234);
    EXPECT_EQ(form->entryTable()->rowCount(), 1);
    // A successful add resets the form for the next entry, while the summary shows the stored
    // figures.
    EXPECT_EQ(form->countField("views")->text(), QStringLiteral("0"));
    EXPECT_EQ(view->summary()->latestText(), QStringLiteral("Serial\n1,234 Views • 0 Subscribers"));
}

TEST_F(PlatformStatsViewTest, ADateThatIsNoDayKeyIsRefusedWithAMessage)
{
    addPlatform("p", {});
    auto view = openView();
    QLineEdit *date = view->form()->dateField();
    // The field starts with a date in it, and typed keys would be added to that text.
    date->clear();
    QTest::keyClicks(date, QStringLiteral("March 5"));
    QTest::mouseClick(view->form()->addButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(m_db.all(Tables::platformStats).empty());
    ASSERT_FALSE(m_toastTexts.isEmpty());
    EXPECT_EQ(m_toastTexts.back(), QStringLiteral("Enter the date as yyyy-mm-dd, for example 2026-03-05."));
}

TEST_F(PlatformStatsViewTest, GrowthComparesThisWeekWithTheLast)
{
    addPlatform("p", {});
    addEntry("p", "2026-03-02", 100, 5);
    addEntry("p", "2026-02-25", 150, 5);
    auto view = openView();
    // Views are 100 - 150 = -50, and subscribers 5 - 5 = 0, which is shown with a plus sign.
    EXPECT_EQ(view->summary()->growthText(), QStringLiteral("Views: -50\nSubscribers: +0"));
}

TEST_F(PlatformStatsViewTest, DeletingAllRecordsAsksWithTheCountAndToastsTheOutcome)
{
    addPlatform("p", {}, "Serial");
    addEntry("p", "2026-03-01");
    addEntry("p", "2026-03-02");
    auto view = openView();
    // A refusal must leave both records in place, though the question has already been asked with
    // the right count.
    m_confirm = false;
    QTest::mouseClick(view->form()->deleteAllButton(), Qt::LeftButton);
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].title, QStringLiteral("Delete?"));
    EXPECT_EQ(m_asked[0].text, QStringLiteral("Delete all 2 records for Serial?"));
    EXPECT_EQ(m_db.all(Tables::platformStats).size(), 2u);

    m_confirm = true;
    QTest::mouseClick(view->form()->deleteAllButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(m_db.all(Tables::platformStats).empty());
    EXPECT_EQ(m_toastTexts.back(), QStringLiteral("✅ Deleted"));
    // With no records left there is nothing to delete, so the button is hidden.
    EXPECT_FALSE(view->form()->deleteAllButton()->isVisibleTo(view.get()));
}

TEST_F(PlatformStatsViewTest, AFailedDeletionWarnsAndKeepsTheRecords)
{
    addPlatform("p", {}, "Serial");
    addEntry("p", "2026-03-01");
    auto view = openView();
    m_db.close(); // every write now fails
    QTest::mouseClick(view->form()->deletePlatformButton(), Qt::LeftButton);
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].text, QStringLiteral("Delete Serial? All related records will also be removed."));
    // The warning is there as soon as the click returns, so no settle() is needed before this
    // check.
    EXPECT_EQ(m_toastTexts.back(), QStringLiteral("❌ Delete failed, please try again"));
    // Reads need an open database again. Opening the same file shows that the platform is still
    // stored on disk.
    ASSERT_TRUE(m_db.open(pathInTemp(QStringLiteral("TessalyDb.sqlite"))).ok());
    EXPECT_EQ(m_db.all(Tables::platforms).size(), 1u);
}

TEST_F(PlatformStatsViewTest, DayDialogMarksTheWeekdayAndDeletesThatDaysRecords)
{
    addPlatform("p", {1, 3});
    addEntry("p", "2026-03-02");
    auto view = openView();
    std::vector<PlatformDayDialog::Offer> offers;
    PlatformDayDialog::Action next = PlatformDayDialog::Action::ToggleScheduled;
    // Stands in for the day dialog. Both locals are captured by reference, so assigning next
    // changes the reply to the following openDay() call, and offers keeps what each dialog would
    // have been given.
    view->setDayAnswer([&](const PlatformDay &, PlatformDayDialog::Offer offer) {
        offers.push_back(offer);
        return next;
    });
    view->openDay(QDate(2026, 3, 1)); // a Sunday
    settle();
    // The offer describes the day before the action: Sunday was not in [1, 3] when the question
    // was put, and the toggle adds it afterwards.
    EXPECT_FALSE(offers.back().chosenIsScheduled);
    EXPECT_EQ((*m_db.get(Tables::platforms, QStringLiteral("p")))["recurringDays"],
              Record::parse("[0, 1, 3]"));

    next = PlatformDayDialog::Action::DeleteDay;
    view->openDay(QDate(2026, 3, 2));
    settle();
    EXPECT_TRUE(offers.back().chosenIsScheduled);
    // A day with one record gets the singular question, without a count.
    EXPECT_EQ(m_asked.back().text, QStringLiteral("Delete this record? This action cannot be undone."));
    EXPECT_TRUE(m_db.all(Tables::platformStats).empty());

    next = PlatformDayDialog::Action::Edit;
    view->openDay(QDate(2026, 2, 27));
    settle();
    // Editing a day carries its date into the form, even when the day has no entry yet.
    EXPECT_EQ(view->form()->dateField()->text(), QStringLiteral("2026-02-27"));
}

TEST_F(PlatformStatsViewTest, CalendarCellsCountTheBooksEntriesAndScheduledPlatforms)
{
    addPlatform("p", {4});
    // Scheduled for the same weekday but in another book, so it must not raise the count.
    addPlatform("other", {4}, "", "another");
    addEntry("p", "2026-03-05");
    addEntry("p", "2026-03-05");
    auto view = openView();
    UpdateCalendarGrid *grid = view->calendar()->grid();
    const std::vector<CalendarCell> &cells = grid->cells();
    const auto today =
        std::find_if(cells.cbegin(), cells.cend(), [](const CalendarCell &cell) { return cell.today; });
    ASSERT_NE(today, cells.cend());
    // The index of the cell comes from its distance to the first one. The tooltip reads entries,
    // then scheduled platforms: two entries on 03-05 and one platform for Thursday.
    EXPECT_EQ(grid->toolTipOf(int(today - cells.cbegin())), QStringLiteral("2 / 1"));
}

// Screenshots of the view with two years of figures, for looking at; written only when
// TESSALY_SCREENS names a folder.
TEST_F(PlatformStatsViewTest, ScreensWithTwoYearsOfFigures)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    addPlatform("a-penana", {1, 4}, "");
    addPlatform("b-popo", {3, 6}, "POPO Weekly");
    addPlatform("c-wattpad", {0}, "Wattpad");
    std::vector<Record> entries;
    const QDate today(2026, 3, 5);
    // Goes from the oldest day to today, 731 days in all, since both ends are included.
    for (int back = 730; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        for (const char *platform : {"a-penana", "b-popo", "c-wattpad"}) {
            // The last 21 days get a row for each platform. Before that the first letter staggers
            // them, so each platform has a row every third day: at back = 30, only c fits, as 30 +
            // 99 = 129 is divisible by 3.
            if ((back + platform[0]) % 3 != 0 && back > 20)
                continue;
            const qint64 growth = 730 - back;
            Record entry =
                RecordDefaults::platformStat(QStringLiteral("book"), QString::fromLatin1(platform));
            entry["date"] = toUtf8(day.toString(Qt::ISODate));
            // The letter gives each platform its own slope, 2, 3 or 4 views a day, and the weekly
            // term adds a ripple of 0 to 66. For a-penana today that makes 730 * 2 + 0 = 1460.
            entry["views"] = growth * (platform[0] - 'a' + 2) + (back % 7) * 11;
            entry["subscribers"] = growth / 9;
            entries.push_back(entry);
        }
    }
    ASSERT_TRUE(m_db.putMany(Tables::platformStats, entries));
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        I18n::instance().setLanguage(language);
        for (const bool dark : {false, true}) {
            QApplication::setPalette(Theme::applicationPalette(dark, QString()));
            qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
            // A new view is built for each language and theme, after both are set, so it starts
            // with the right texts and colours.
            auto view = openView();
            view->setAutoFillBackground(true);
            QTest::qWait(300);
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            EXPECT_TRUE(view->grab().save(
                QDir(folder).filePath(QStringLiteral("stats-%1-%2.png").arg(language, theme))));
            // The dialog is a child of the view and is declared after it, so it is destroyed
            // first.
            PlatformDayDialog dialog(view->session().dayOf(QDate(2026, 3, 2)), {true, true}, view.get());
            dialog.show();
            QTest::qWait(100);
            EXPECT_TRUE(dialog.grab().save(
                QDir(folder).filePath(QStringLiteral("day-%1-%2.png").arg(language, theme))));
        }
    }
    // The sheet belongs to the application, not the view, and would otherwise stay in force for
    // later tests in the same process.
    qApp->setStyleSheet(QString());
}

} // namespace
} // namespace tessaly::test
