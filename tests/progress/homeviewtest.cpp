/*
 * Works Home's view through its own buttons and dialogs, and checks what its labels say, which
 * views it asks the frame for and what ends up in the preferences. view() builds, shows and enters
 * the view on its first call and returns the same one afterwards. Records stored before that call
 * are there when the view opens, while later ones must reach it through its own updates. A modal
 * dialog holds up the call that opens it, so a test queues its answers to the dialog beforehand.
 */
#include "progressfixture.h"

#include "app/downscaledimage.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/emptystate.h"
#include "app/ui/initialavatar.h"
#include "app/viewtable.h"
#include "progress/homesession.h"
#include "progress/ui/homedaydialog.h"
#include "progress/ui/homeprofiledialog.h"
#include "progress/ui/homeview.h"
#include "progress/ui/updatedaybanner.h"
#include "store/preferencekeys.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

class HomeViewTest : public ProgressViewTest
{
protected:
    void SetUp() override
    {
        // The base has to come first, as it prepares what the view is built on. The current book
        // is set before a view exists, so the view opens with it.
        ProgressViewTest::SetUp();
        m_currentBook.setId(book);
    }
    HomeView &view()
    {
        if (!m_view) {
            m_view = std::make_unique<HomeView>(*m_workspace);
            m_view->resize(1100, 900);
            m_view->show();
            m_view->enter({ViewTable::home, {}});
            // Gives events queued by showing and entering the view their turn before a test looks
            // at it.
            QCoreApplication::processEvents();
        }
        return *m_view;
    }
    QString text(const char *name) { return findLabel(name)->text(); }
    // A label that is not there gives m_missing, so a comparison fails with the text "<missing>"
    // instead of the test reading through a null pointer.
    QLabel *findLabel(const char *name)
    {
        auto *label = view().findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label : &m_missing;
    }
    // Null when the view has no such button, so a test that clicks one relies on its being there.
    QPushButton *button(const char *name)
    {
        return view().findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // isVisibleTo asks whether the widget would show if the view did, so the answer does not
    // depend on the window really being on screen. A widget that does not exist counts as not
    // shown.
    bool shown(const char *name)
    {
        const auto *widget = view().findChild<QWidget *>(QString::fromLatin1(name));
        return widget && widget->isVisibleTo(&view());
    }
    // The view keys the view asked the frame for, in order.
    QStringList requestedViews()
    {
        QStringList keys;
        for (const QList<QVariant> &call : m_requests)
            keys.append(call.at(0).value<ViewRequest>().viewKey);
        return keys;
    }
    void addChapterWithStatus(const QString &title, const QString &status)
    {
        m_build.chapter(book, {{"title", toUtf8(title)}, {"status", toUtf8(status)}});
    }

    // Listens from the fixture's construction on and is not cleared, so requestedViews() gives all
    // that was asked for so far in the test, including anything asked while the view was built.
    QSignalSpy m_requests{&m_events, &AppEvents::viewRequested};
    // Declared after the spy, so the view is destroyed first and the spy outlives it.
    std::unique_ptr<HomeView> m_view;
    QLabel m_missing{QStringLiteral("<missing>")};
};

class HomeWithoutBooks : public HomeViewTest
{
protected:
    void SetUp() override
    {
        HomeViewTest::SetUp();
        // Takes away the book the fixture came with. This happens before the first call of view(),
        // so the view opens on a workspace without books.
        ASSERT_TRUE(m_db.remove(Tables::books, book).ok());
        m_currentBook.setId(std::nullopt);
    }
};

TEST_F(HomeWithoutBooks, ShowsOnlyTheGreetingAndTheWayToTheLibrary)
{
    // A platform is due even here, so the update banner checked below stays hidden because there
    // are no books and not for want of a platform to name.
    view().showDuePlatforms({QStringLiteral("Penana")});
    EXPECT_TRUE(shown("homeHero"));
    EXPECT_EQ(text("greeting"), QStringLiteral("Writer"));
    EXPECT_EQ(text("heroText"), QStringLiteral("Let's check in on today's writing progress."));
    EXPECT_TRUE(shown("coverBanner"));
    EXPECT_TRUE(shown("editProfile"));
    for (const char *hidden : {"continuePanel", "projectsCard", "deadlinesCard", "homeMain",
                               "shareProgressCard", "todayWords", "currentBookChip", "updateDayBanner"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    auto *empty = view().findChild<EmptyState *>(QStringLiteral("noBooks"));
    ASSERT_TRUE(empty && empty->isVisibleTo(&view()));
    // Gathers the labels that show inside the empty state. The comparison asks for exactly one
    // sentence, so an additional title or hint would fail it.
    const QStringList texts = [&] {
        QStringList all;
        for (const QLabel *label : empty->findChildren<QLabel *>())
            if (label->isVisibleTo(empty))
                all.append(label->text());
        return all;
    }();
    EXPECT_EQ(texts, QStringList{QStringLiteral("No stories yet. Start your first book today.")});
    empty->actionButton()->click();
    EXPECT_EQ(requestedViews(), QStringList{ViewTable::library});
}

TEST_F(HomeViewTest, AnEmptyNameGreetsTheWriterWithW)
{
    // With a book the greeting is a full "Hello, Writer!"; without books it is the bare name.
    EXPECT_EQ(text("greeting"), QStringLiteral("Hello, Writer!"));
    EXPECT_EQ(view().findChild<InitialAvatar *>()->initial(), QStringLiteral("W"));
}

// Whether there is a next chapter decides the main button. With both chapters done it offers a new
// book and leads to the library instead of the desk.
TEST_F(HomeViewTest, AllChaptersDoneOffersAddBook)
{
    addChapterWithStatus(QStringLiteral("One"), QStringLiteral("done"));
    addChapterWithStatus(QStringLiteral("Two"), QStringLiteral("done"));
    EXPECT_EQ(button("homeMain")->text(), QStringLiteral("Add book"));
    EXPECT_EQ(text("nextChapterTitle"), QStringLiteral("No chapters yet. Start the first one!"));
    EXPECT_FALSE(shown("nextChapterPosition"));
    EXPECT_EQ(text("continueChapters"), QStringLiteral("2 chapters"));
    button("homeMain")->click();
    EXPECT_EQ(requestedViews(), QStringList{ViewTable::library});
}

TEST_F(HomeViewTest, ANextChapterIsContinuedAtTheDesk)
{
    addChapterWithStatus(QStringLiteral("One"), QStringLiteral("done"));
    // An empty title makes the view put in "Untitled chapter", in the heading and in the position
    // line alike. The position counts chapters from 1, and the second is the first not done.
    addChapterWithStatus(QString(), QStringLiteral("draft"));
    EXPECT_EQ(button("homeMain")->text(), QStringLiteral("Continue writing"));
    EXPECT_EQ(text("nextChapterTitle"), QStringLiteral("Untitled chapter"));
    EXPECT_EQ(text("nextChapterPosition"), QStringLiteral("Current progress: Chapter 2 - Untitled chapter"));
    // The chapter was given no summary, so a general encouragement takes its place.
    EXPECT_EQ(text("nextChapterSummary"),
              QStringLiteral("Jump back into this chapter and keep the momentum going."));
    EXPECT_EQ(text("currentBookChip"), QStringLiteral("Current book: Cloud Sea"));
    button("homeMain")->click();
    button("openStoryBoard")->click();
    button("openProgress")->click();
    EXPECT_EQ(requestedViews(), (QStringList{ViewTable::chapters, ViewTable::story, ViewTable::progress}));
}

TEST_F(HomeViewTest, AChapterSavedWhileShownUpdatesTodaysWords)
{
    // The view is opened while the book has no words yet, so the 900 must come in through an
    // update.
    view();
    addChapter(book, 900, today);
    EXPECT_TRUE(waitForValue([this] { return text("todayWords"); }, QStringLiteral("900")));
    // Read without waiting, so these have to change together with today's words. 900 words at
    // eighteen a minute are 50 minutes, and 900 of the 2000 that count as the goal without a
    // target are 45 %.
    EXPECT_EQ(text("writingTime"), QStringLiteral("Writing time 50 min"));
    EXPECT_EQ(text("goalProgress"), QStringLiteral("Goal progress 45%"));
}

TEST_F(HomeViewTest, ClickingABookMakesItCurrentAndOpensItsProject)
{
    addBook(QStringLiteral("b2"), QStringLiteral("Lanterns"));
    QPushButton *second = nullptr;
    // The rows share one object name; the bookId property tells which book a row stands for.
    for (QPushButton *row : view().findChildren<QPushButton *>(QStringLiteral("projectRow")))
        if (row->property("bookId").toString() == QStringLiteral("b2"))
            second = row;
    ASSERT_TRUE(second);
    second->click();
    EXPECT_EQ(m_currentBook.id(), QStringLiteral("b2"));
    EXPECT_EQ(requestedViews(), QStringList{ViewTable::project});
    // The current book and the request are in place when the click returns, but the chip may
    // follow later, so it is waited for.
    EXPECT_TRUE(
        waitForValue([this] { return text("currentBookChip"); }, QStringLiteral("Current book: Lanterns")));
}

TEST_F(HomeViewTest, EditProfileStoresTheTrimmedName)
{
    view();
    // Queued before the click, because the click does not return until the dialog closes. The
    // timer fires in the dialog's own event loop, when the dialog is the active modal widget. A
    // failed ASSERT_TRUE in here leaves only the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<HomeProfileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->nameField()->setText(QStringLiteral("  Mei  "));
        dialog->saveButton()->click();
    });
    button("editProfile")->click();
    EXPECT_EQ(text("greeting"), QStringLiteral("Hello, Mei!"));
    EXPECT_EQ(textField(m_preferences->read(PreferenceKeys::homeProfile), "name"), QStringLiteral("Mei"));
}

TEST_F(HomeViewTest, TheUpdateDayBannerNamesTheDuePlatformsAndCanBeDismissed)
{
    QSignalSpy dismissed(&view(), &HomeView::updateDayDismissed);
    view().showDuePlatforms({QStringLiteral("Penana"), QStringLiteral("POPO")});
    ASSERT_TRUE(shown("updateDayBanner"));
    QStringList chips;
    for (const QLabel *chip : view().findChildren<QLabel *>(QStringLiteral("duePlatform")))
        chips.append(chip->text());
    EXPECT_EQ(chips, (QStringList{"Penana", "POPO"}));
    button("dismissUpdateDay")->click();
    EXPECT_EQ(dismissed.size(), 1);
    // The test answers the dismissal as a listener would, with an empty list of due platforms, and
    // that has to hide the banner.
    view().showDuePlatforms({});
    EXPECT_FALSE(shown("updateDayBanner"));
}

// Thursday 2026-03-05: one platform of another book updates on Thursdays; one entry of the day
// names a platform since deleted and no chapter, another a living platform and a chapter.
TEST_F(HomeViewTest, ACalendarDayTellsEveryBooksWordsScheduleAndUpdates)
{
    addBook(QStringLiteral("b2"), QStringLiteral("Lanterns"));
    // Day 4 is Thursday and day 1 Monday, so only POPO is due on the date. It belongs to b2 while
    // b1 is current, which shows that the day is not limited to the current book.
    const QString thursdays = m_build.put(Tables::platforms, RecordDefaults::platform(QStringLiteral("b2")),
                                          {{"name", "POPO"}, {"recurringDays", Record{4}}});
    m_build.put(Tables::platforms, RecordDefaults::platform(book),
                {{"name", "Penana"}, {"recurringDays", Record{1}}});
    // 800 words here and 300 in the other book make the 1,100 expected below.
    const QString chapter = m_build.chapter(
        book, {{"title", "Ferry"}, {"wordCount", 800}, {"updatedAt", "2026-03-05T02:00:00.000Z"}});
    m_build.chapter(QStringLiteral("b2"), {{"wordCount", 300}, {"updatedAt", "2026-03-05T23:00:00.000Z"}});
    // No platform has the id "gone" and no chapter is given, so both halves of the line need a
    // substitute: "Completed" for the platform and "Untitled chapter" for the chapter.
    m_build.put(Tables::platformStats,
                RecordDefaults::platformStat(QStringLiteral("b2"), QStringLiteral("gone")));
    m_build.put(Tables::platformStats, RecordDefaults::platformStat(book, thursdays),
                {{"chapterId", toUtf8(chapter)}});

    view();
    // Hides the fixture's method of the same name for the rest of this test.
    QStringList shown;
    // The texts are copied while the dialog is open, since openDay returns only after it has
    // closed. The click on the last button ends the dialog and leads to the request for the
    // statistics view.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<HomeDayDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        shown << dialog->windowTitle();
        for (const char *name : {"dayWords", "dayScheduled", "dayPublished"})
            shown << dialog->findChild<QLabel *>(QString::fromLatin1(name))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("addUpdateEntry"))->click();
    });
    view().openDay(QDate(2026, 3, 5));
    // Stops the test here if the dialog did not come up or was left early, because the entries are
    // read by index next.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QStringLiteral("Date details · Mar 05, 2026"));
    EXPECT_EQ(shown[1], QStringLiteral("1,100"));
    EXPECT_EQ(shown[2], QStringLiteral("POPO"));
    const QStringList published = shown[3].split(QLatin1Char('\n'));
    // Compared as sets, so the order of the two lines is left open.
    EXPECT_EQ(QSet<QString>(published.begin(), published.end()),
              (QSet<QString>{"Completed · Untitled chapter", "POPO · Ferry"}));
    EXPECT_EQ(requestedViews(), QStringList{ViewTable::stats});
}

// Noise does not compress: a picture this size stays far above the bound once it is a JPEG.
TEST_F(HomeViewTest, APictureTooLargeToKeepIsNotShownAndTheAuthorIsTold)
{
    QImage noise(1600, 2600, QImage::Format_RGB32);
    // A fixed seed gives the same picture on each run.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        // Format_RGB32 expects ff in the top byte of a pixel, so only the three colour bytes are
        // random.
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    const QString path = pathInTemp(QStringLiteral("noise.bmp"));
    ASSERT_TRUE(noise.save(path));
    QSignalSpy chosen(&view(), &HomeView::bannerChosen);
    view().chooseBanner(path);
    // wait() counts only a signal that comes after it is called, so bannerChosen must follow
    // chooseBanner's return. It comes for a refused picture too and marks the end of the attempt.
    ASSERT_TRUE(chosen.wait(30000));
    EXPECT_EQ(m_toastTexts,
              QStringList{QStringLiteral("This picture is too large to keep; choose a smaller one.")});
    EXPECT_FALSE(m_preferences->read(PreferenceKeys::homeBanner));
    EXPECT_FALSE(shown("removeBanner"));
}

TEST_F(HomeViewTest, AChosenPictureBecomesTheBannerAndCanBeRemoved)
{
    QImage picture(3200, 1000, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x55, 0x77));
    const QString path = pathInTemp(QStringLiteral("sky.png"));
    ASSERT_TRUE(picture.save(path));
    QSignalSpy chosen(&view(), &HomeView::bannerChosen);
    view().chooseBanner(path);
    ASSERT_TRUE(chosen.wait(30000));
    const std::optional<QString> stored = m_preferences->read(PreferenceKeys::homeBanner);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(QStringLiteral("data:image/jpeg;base64,")));
    // 3200 by 1000 comes down to 1600 by 500: the width is halved and the height with it, so the
    // picture keeps its shape.
    EXPECT_EQ(DownscaledImage::decodeDataUrl(*stored).size(), QSize(1600, 500));
    EXPECT_TRUE(shown("removeBanner"));
    button("removeBanner")->click();
    EXPECT_FALSE(m_preferences->read(PreferenceKeys::homeBanner));
    EXPECT_FALSE(shown("removeBanner"));
    // A toast is for a picture that could not be kept; storing and removing one go without.
    EXPECT_TRUE(m_toastTexts.isEmpty());
}

} // namespace

} // namespace tessaly::test
