/*
 * Tests the small shared widgets and helpers that views are built from, mostly by sending them
 * real clicks, keys and input method events and then reading their state and signals. Modal
 * questions and file dialogs are answered by objects that stay installed for as long as they live,
 * so a test can run without a person, and their scope decides which calls they answer. Window
 * fitting and initials are checked as plain functions.
 */
#include "app/i18n.h"
#include "app/searchfilter.h"
#include "app/ui/busyscope.h"
#include "app/ui/chipgroup.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/emptystate.h"
#include "app/ui/filterbar.h"
#include "app/ui/formdialog.h"
#include "app/ui/initialavatar.h"
#include "app/ui/reminderspanel.h"
#include "app/ui/screenfit.h"

#include <QApplication>
#include <QFile>
#include <QIODevice>
#include <QInputMethodEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The order matters: "all" is first, and the first chip is the one chosen when nothing else is.
const ChipGroup::Chips statuses{{QStringLiteral("all"), QStringLiteral("All")},
                                {QStringLiteral("draft"), QStringLiteral("Draft")},
                                {QStringLiteral("done"), QStringLiteral("Done")}};

// Finds a chip by its visible label and gives null when there is none, so the label must match
// exactly.
QPushButton *chipButton(const ChipGroup &group, const QString &label)
{
    for (QPushButton *button : group.findChildren<QPushButton *>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

TEST(ChipGroup, OneChosenChipThatSurvivesNewChipsWhileItExists)
{
    ChipGroup group;
    QSignalSpy changes(&group, &ChipGroup::currentChanged);
    group.setChips(statuses);
    EXPECT_EQ(group.current(), QStringLiteral("all"));
    // Choosing the first chip by default is not reported as a change.
    EXPECT_EQ(changes.count(), 0);

    QTest::mouseClick(chipButton(group, QStringLiteral("Done")), Qt::LeftButton);
    EXPECT_EQ(group.current(), QStringLiteral("done"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(chipButton(group, QStringLiteral("Done"))->isChecked());
    EXPECT_FALSE(chipButton(group, QStringLiteral("All"))->isChecked());

    // Drops "all" but keeps "done", so the choice stays and no signal is sent.
    group.setChips(statuses.mid(1));
    EXPECT_EQ(group.current(), QStringLiteral("done"));
    EXPECT_EQ(changes.count(), 1);
    // Now "done" is gone, so the choice falls back to the first chip, and this time the change is
    // reported.
    group.setChips(statuses.mid(0, 2));
    EXPECT_EQ(group.current(), QStringLiteral("all"));
    EXPECT_EQ(changes.count(), 2);
}

// The chosen chip's label is heavier; the chip is wide enough for it before it is chosen.
TEST(ChipGroup, AChosenChipHasRoomForItsHeavierLabel)
{
    ChipGroup group;
    // The test brings its own style, so the widths it expects do not depend on the application's
    // theme.
    group.setStyleSheet(QStringLiteral("QPushButton { padding: 4px 12px; font-size: 12px; }"
                                       "QPushButton:checked { font-weight: 600; }"));
    const QString label = QStringLiteral("AI analysis result");
    group.setChips({{QStringLiteral("a"), QStringLiteral("Structure")}, {QStringLiteral("b"), label}});
    QPushButton *chip = chipButton(group, label);
    ASSERT_NE(chip, nullptr);
    group.show();
    group.setCurrent(QStringLiteral("b"));
    QFont chosen = chip->font();
    chosen.setWeight(QFont::DemiBold);
    // Measures the label at the checked weight, 600 or DemiBold, and adds the padding of 12 pixels
    // on either side, 24 in all.
    EXPECT_GE(chip->width(), QFontMetrics(chosen).horizontalAdvance(label) + 24);
}

TEST(FilterBar, ReportsCommittedSearchAndChips)
{
    FilterBar bar;
    bar.setChips(statuses);
    QSignalSpy changes(&bar, &FilterBar::filterChanged);
    // A preedit string is text still being composed. Filtering on it would search for "lin" while
    // the user is on the way to "林", so only the commit may count.
    QInputMethodEvent composing(QStringLiteral("lin"), {});
    QApplication::sendEvent(bar.searchField(), &composing);
    EXPECT_EQ(changes.count(), 0);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("林"));
    QApplication::sendEvent(bar.searchField(), &commit);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.query(), QStringLiteral("林"));
    QTest::mouseClick(chipButton(*bar.chips(), QStringLiteral("Draft")), Qt::LeftButton);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(bar.chip(), QStringLiteral("draft"));
}

TEST(SearchFilter, EveryWordSomewhereInAnyCase)
{
    const QStringList row{QStringLiteral("林風"), QStringLiteral("Sword Sect")};
    // An empty search matches any row.
    EXPECT_TRUE(matchesSearch(row, {}));
    // The words may stand in any order and in different fields: "sword" is found in the second and
    // "林" in the first. One word found nowhere, as below, rejects the row.
    EXPECT_TRUE(matchesSearch(row, QStringLiteral("  sword  林 ")));
    EXPECT_FALSE(matchesSearch(row, QStringLiteral("sword 雲")));
}

TEST(InitialAvatar, FirstWholeCharacter)
{
    EXPECT_EQ(InitialAvatar::initialOf(QStringLiteral("  lin feng")), QStringLiteral("L"));
    EXPECT_EQ(InitialAvatar::initialOf(QStringLiteral("林風")), QStringLiteral("林"));
    // This character takes two QChars, so taking only the first would cut it in half.
    EXPECT_EQ(InitialAvatar::initialOf(QStringLiteral("\U0001F409 dragon")), QStringLiteral("\U0001F409"));
    // The letter and its combining accent form one character, and upper case must keep them
    // together.
    EXPECT_EQ(InitialAvatar::initialOf(QStringLiteral("e\u0301lan")), QStringLiteral("E\u0301"));
    EXPECT_EQ(InitialAvatar::initialOf(QStringLiteral("   ")), QString());
}

TEST(EmptyState, ButtonOnlyWithAnAction)
{
    EmptyState empty;
    empty.setTexts(QStringLiteral("No notes"), QStringLiteral("Write the first one."));
    // A child is visible only when its window is, so without this the button would be hidden
    // whatever the action.
    empty.show();
    EXPECT_FALSE(empty.actionButton()->isVisible());
    empty.setAction(QStringLiteral("New note"));
    EXPECT_TRUE(empty.actionButton()->isVisible());
    QSignalSpy triggered(&empty, &EmptyState::actionTriggered);
    QTest::mouseClick(empty.actionButton(), Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
}

TEST(FormDialog, SaveWaitsForRequiredCommittedText)
{
    FormDialog dialog(QStringLiteral("New character"), QStringLiteral("Create"));
    // The last argument makes the field required. The notes field is added without it and stays
    // empty, yet must not hold back saving.
    CommittedLineEdit *name = dialog.addLineField(QStringLiteral("Name"), {}, true);
    dialog.addTextField(QStringLiteral("Notes"));
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    QInputMethodEvent composing(QStringLiteral("lin"), {});
    // Composed text does not fill the field yet, so Save stays disabled until the commit below.
    QApplication::sendEvent(name, &composing);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("林"));
    QApplication::sendEvent(name, &commit);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
}

TEST(ConfirmDestructive, AnswersComeFromTheInstalledAnswer)
{
    DestructiveQuestion asked;
    {
        // Answers the question in place of the box until the end of this block. The block must end
        // before the second half, which needs the real box.
        const DestructiveAnswer answer([&asked](const DestructiveQuestion &question) {
            asked = question;
            return true;
        });
        EXPECT_TRUE(confirmDestructive(
            nullptr, {QStringLiteral("Delete"), QStringLiteral("Gone for good."), QStringLiteral("Delete")}));
    }
    EXPECT_EQ(asked.text, QStringLiteral("Gone for good."));

    // The box itself: Escape (or Enter on the default) keeps everything.
    QTimer::singleShot(0, [] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(confirmDestructive(
        nullptr, {QStringLiteral("Delete"), QStringLiteral("Sure?"), QStringLiteral("Delete")}));
}

TEST(BusyScope, ShowsProgressAndStopsWhenCancelled)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // With a zero delay the dialog is expected on the first progress call instead of only
        // after a wait.
        BusyScope busy(nullptr, QStringLiteral("Exporting"), BusyScope::Cancel::Offered,
                       std::chrono::milliseconds(0));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(busy.progress(1, 4));
        EXPECT_TRUE(busy.dialog()->isVisible());
        busy.dialog()->cancel();
        // Cancelling does not interrupt the work: the caller learns of it from the next progress
        // call and must stop by itself.
        EXPECT_FALSE(busy.progress(2, 4));
    }
    // The wait cursor belongs to the scope and has to be gone when the scope ends, even after a
    // cancel.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DownloadTarget, SuggestsTheNameAndWritesWholeFiles)
{
    QTemporaryDir dir;
    QString suggested;
    const QString target = dir.filePath(QStringLiteral("out.md"));
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return target;
    });
    const auto written = saveDownload(nullptr, QStringLiteral("book.md"), QStringLiteral("*.md"),
                                      [](QIODevice &out, QString *) { return out.write("# Book\n") == 7; });
    ASSERT_TRUE(written && written->ok);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/book.md")));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("# Book\n"));

    // An empty path means the user cancelled. This answer is installed while the earlier one still
    // lives, so the newest must win, and the result is empty instead of a failed write.
    const DownloadTargetAnswer cancelled([](const QString &) { return QString(); });
    EXPECT_FALSE(
        saveDownload(nullptr, QStringLiteral("book.md"), {}, [](QIODevice &, QString *) { return true; }));
}

// Without a documents folder the dialog opens at home, where the suggested name is all it fills in.
TEST(DownloadTarget, FallsBackToHomeWithoutADocumentsFolder)
{
    QTemporaryDir home;
    // The environment is shared by the whole process, so the old values are kept and put back for
    // later tests.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // The desktop's folder settings are read from here, so a documents folder set up by the user
    // running the tests cannot be found.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QString suggested;
    {
        const DownloadTargetAnswer answer([&](const QString &path) {
            suggested = path;
            return QString();
        });
        chooseDownloadTarget(nullptr, QStringLiteral("book.md"), {});
    }
    // Has to run before HOME is restored. A failed EXPECT lets the test go on, so the restore
    // below still happens.
    EXPECT_EQ(dialogFolder(), home.path());
    qputenv("HOME", oldHome);
    // qgetenv gives an empty array for an unset variable, so an empty value is restored by
    // unsetting it.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(suggested, home.filePath(QStringLiteral("book.md")));
}

// The popup's corners are outside the window, so no compositor is needed to keep them from showing.
TEST(RemindersPanelLook, CornersAreLeftOutOfThePopup)
{
    RemindersPanel panel;
    panel.setReminders({});
    panel.resize(320, 200);
    panel.show();
    const QRegion shape = panel.mask();
    // The popup is 320 by 200, so its last pixel is (319, 199). The corners must be outside the
    // mask while the middles of the edges stay inside.
    for (const QPoint corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 199), QPoint(319, 199)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << ',' << corner.y();
    for (const QPoint inside : {QPoint(160, 0), QPoint(0, 100), QPoint(160, 100), QPoint(319, 100)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << ',' << inside.y();
}

struct ScreenFitCase
{
    QSize wanted;
    QRect available;
    QRect fitted;
};

class ScreenFit : public ::testing::TestWithParam<ScreenFitCase>
{
};

// A window taller or wider than the screen shrinks to it; one that fits keeps its size; both are
// centred on the screen they open on, a second screen included.
TEST_P(ScreenFit, WindowsStayWithinTheAvailableArea)
{
    const QRect fitted = fittedToScreen(GetParam().wanted, GetParam().available);
    EXPECT_EQ(fitted, GetParam().fitted);
    // Holds for any case added later, even if its expected rectangle is wrong.
    EXPECT_TRUE(GetParam().available.contains(fitted));
}

// A window that fits is centred: (1600 - 900) / 2 = 350 and (1000 - 860) / 2 = 70. On the 800 by
// 600 screen it keeps 24 pixels free on each side, giving 752 by 552, and the screen's own origin
// is added: 1920 + 24 = 1944 and 40 + 24 = 64.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFit,
    ::testing::Values(ScreenFitCase{{900, 860}, {0, 0, 1600, 1000}, {350, 70, 900, 860}},
                      ScreenFitCase{{900, 860}, {0, 0, 1920, 1080}, {510, 110, 900, 860}},
                      ScreenFitCase{{900, 860}, {1920, 40, 800, 600}, {1944, 64, 752, 552}}));

} // namespace
} // namespace tessaly
