/*
 * Walks the four-step onboarding tour by clicking its buttons and cards, then checks what reached
 * the database, the preferences and the current book. The dialog gathers its answers in an
 * OnboardingFlow and passes them to a hand-over callback only on the last step, so tests can use
 * the fixture's real one, a counting one or a failing one. Finishing, skipping and Escape all mark
 * the tour as completed in the settings table. The last test checks the flow's preview on its own,
 * without a dialog.
 */
#include "viewfixture.h"

#include "app/i18n.h"
#include "app/onboardinghandover.h"
#include "settings/ui/choicecard.h"
#include "settings/ui/onboardingdialog.h"
#include "store/settingstable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class OnboardingDialogTest : public SettingsTest
{
protected:
    // The dialog must be shown: isVisible() on a label inside it is true only while its window is
    // visible too, and the error checks depend on that.
    std::unique_ptr<OnboardingDialog> makeDialog(BookHandOver handOver)
    {
        auto dialog = std::make_unique<OnboardingDialog>(m_db, *m_preferences, std::move(handOver));
        dialog->show();
        return dialog;
    }

    static QString stepLine(const OnboardingDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("stepLine"))->text();
    }

    // Cards are found by their value, not their text, so the search works in any language. A miss
    // records a failure that names the value and returns null.
    static ChoiceCard *card(const OnboardingDialog &dialog, const QString &value)
    {
        for (ChoiceCard *card : dialog.findChildren<ChoiceCard *>()) {
            if (card->value() == value)
                return card;
        }
        ADD_FAILURE() << "no card " << value.toStdString();
        return nullptr;
    }

    // Accepts the preset language and genre. A failing ASSERT leaves only this helper, not the
    // test that called it.
    static void toBookStep(OnboardingDialog &dialog)
    {
        dialog.mainButton()->click();
        dialog.mainButton()->click();
        ASSERT_EQ(dialog.flow().step(), OnboardingFlow::bookStep);
    }

    // setText() emits textChanged but not textEdited, so the dialog has to react to the former for
    // these inputs to count.
    static void enter(OnboardingDialog &dialog, const char *field, const QString &text)
    {
        auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(field));
        edit->setText(text);
    }

    int m_handOvers = 0;
};

TEST_F(OnboardingDialogTest, BlankTitleCannotPassTheBookStepAndNothingIsStored)
{
    // Counts its calls, so the test can show that reaching the ready step creates nothing.
    auto dialog = makeDialog([this](const QString &, const QString &, const QString &) {
        ++m_handOvers;
        return StoreResult{};
    });
    EXPECT_EQ(stepLine(*dialog), QStringLiteral("Step 1 / 4 - Language"));
    toBookStep(*dialog);
    EXPECT_EQ(stepLine(*dialog), QStringLiteral("Step 3 / 4 - Book"));
    EXPECT_EQ(dialog->mainButton()->text(), QStringLiteral("Create book and start writing ✦"));

    // A title made only of spaces is treated as blank: the step stays and the error appears.
    enter(*dialog, "bookTitle", QStringLiteral("   "));
    dialog->mainButton()->click();
    EXPECT_EQ(dialog->flow().step(), OnboardingFlow::bookStep);
    const QLabel *error = dialog->findChild<QLabel *>(QStringLiteral("titleError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Please enter a book title"));

    // The error goes as soon as the text changes, before the next click. The outer spaces are
    // trimmed for the title on the ready page.
    enter(*dialog, "bookTitle", QStringLiteral("  孤劍行 "));
    EXPECT_FALSE(error->isVisible());
    dialog->mainButton()->click();
    EXPECT_EQ(dialog->flow().step(), OnboardingFlow::readyStep);
    // Several labels share this name. Index 3 picks the one of the fourth page, the ready step.
    EXPECT_EQ(dialog->findChildren<QLabel *>(QStringLiteral("onboardingTitle")).at(3)->text(),
              QStringLiteral("\"孤劍行\" is ready"));
    EXPECT_EQ(dialog->mainButton()->text(), QStringLiteral("Start Writing →"));
    EXPECT_EQ(m_handOvers, 0);
    EXPECT_EQ(m_db.count(QStringLiteral("settings")), 0);
    EXPECT_TRUE(dialog->isVisible());
}

// The first chapter's title as typed, and the number of chapters expected from it: "  " makes
// none, " The Burning Gate " makes one, stored without the outer spaces.
struct FinishCase
{
    const char *chapterInput;
    qint64 chapters;
};

class OnboardingFinishTest : public OnboardingDialogTest, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(OnboardingFinishTest, LastStepCreatesTheBookAndCompletesTheTour)
{
    auto dialog = makeDialog(handOver());
    dialog->mainButton()->click();
    // The card must be chosen before the click that leaves this page. The next page then shows the
    // matching genre already selected.
    card(*dialog, QStringLiteral("fantasy"))->click();
    dialog->mainButton()->click();
    EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("genre"))->currentText(),
              QStringLiteral("Fantasy / Sci-Fi"));
    enter(*dialog, "bookTitle", QStringLiteral(" Ashes of the Sect "));
    enter(*dialog, "firstChapterTitle", QString::fromUtf8(GetParam().chapterInput));
    // The first click leaves the book step, the second runs the hand-over and closes the tour.
    dialog->mainButton()->click();
    dialog->mainButton()->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::vector<Record> books = m_db.all(QStringLiteral("books"));
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(textField(books[0], "title"), QStringLiteral("Ashes of the Sect"));
    EXPECT_EQ(textField(books[0], "genre"), QStringLiteral("Fantasy / Sci-Fi"));
    // A new book also brings a series, named after it, and a project.
    EXPECT_EQ(textField(m_db.all(QStringLiteral("series"))[0], "name"), QStringLiteral("Ashes of the Sect"));
    EXPECT_EQ(m_db.count(QStringLiteral("projects")), 1);
    EXPECT_EQ(m_db.count(QStringLiteral("chapters")), GetParam().chapters);
    if (GetParam().chapters > 0) {
        EXPECT_EQ(textField(m_db.all(QStringLiteral("chapters"))[0], "title"),
                  QStringLiteral("The Burning Gate"));
    }
    EXPECT_EQ(m_currentBook.id(), textField(books[0], "id"));
    EXPECT_FALSE(OnboardingHandOver::isDue(m_db));
}

INSTANTIATE_TEST_SUITE_P(FirstChapter, OnboardingFinishTest,
                         ::testing::Values(FinishCase{"  ", 0}, FinishCase{" The Burning Gate ", 1}));

TEST_F(OnboardingDialogTest, FailedCreationKeepsTheTourOpenAndIncomplete)
{
    // The dialog words its message by the error code. The "disk full" detail is not what the user
    // reads below.
    auto dialog = makeDialog([](const QString &, const QString &, const QString &) {
        return StoreResult{StoreError::StorageFull, QStringLiteral("disk full")};
    });
    toBookStep(*dialog);
    enter(*dialog, "bookTitle", QStringLiteral("孤劍行"));
    dialog->mainButton()->click();
    dialog->mainButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("createError"))->text(),
              QStringLiteral("Storage is full. Please export a backup and clear older data."));
    // No settings record is written, so the tour is still due at the next start.
    EXPECT_EQ(m_db.count(QStringLiteral("settings")), 0);
}

TEST_F(OnboardingDialogTest, SkippingAnOlderCompletedTourStoresTheCurrentVersion)
{
    // Being completed is not enough: the stored version must be current too. With "v1" on record
    // the tour is due again, and skipping it replaces the record with "v2".
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, OnboardingHandOver::settingKey,
                                            Record{{"completed", true}, {"version", "v1"}}));
    ASSERT_TRUE(OnboardingHandOver::isDue(m_db));
    auto dialog = makeDialog(handOver());
    EXPECT_EQ(dialog->secondButton()->text(), QStringLiteral("Skip"));
    dialog->secondButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(SettingsTable::readValue(m_db, OnboardingHandOver::settingKey),
              (Record{{"completed", true}, {"version", "v2"}}));
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 0);
}

TEST_F(OnboardingDialogTest, FailedCompletionIsReported)
{
    // The trigger makes each insert into settings fail while reads go on working, so only the step
    // that records completion breaks.
    ASSERT_EQ(
        sqlite3_exec(m_db.handle(),
                     "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'full'); END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    auto dialog = makeDialog(handOver());
    // The spy has to be connected before the click, because the signal is emitted while the click
    // is handled.
    QSignalSpy failed(dialog.get(), &OnboardingDialog::completionFailed);
    dialog->secondButton()->click();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(
        failed.last().at(0).toString(),
        QStringLiteral("The tour could not be marked as finished, so it will show again at the next start."));
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));
}

// The second button has two roles: "Skip" on the first page, "Back" on the next. Escape is pressed
// on the second page, where the button would only go back, and still completes the tour.
TEST_F(OnboardingDialogTest, BackReturnsOneStepAndEscapeAlsoCompletes)
{
    auto dialog = makeDialog(handOver());
    dialog->mainButton()->click();
    EXPECT_EQ(dialog->secondButton()->text(), QStringLiteral("Back"));
    dialog->secondButton()->click();
    EXPECT_EQ(dialog->flow().step(), 0);
    EXPECT_TRUE(dialog->isVisible());
    dialog->mainButton()->click();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(OnboardingHandOver::isDue(m_db));
}

TEST_F(OnboardingDialogTest, ChoosingALanguageSwitchesAtOnceAndStoresBothKeys)
{
    auto dialog = makeDialog(handOver());
    // Both pointers are used again after the switch, so the dialog must translate its cards in
    // place rather than rebuild them.
    ChoiceCard *english = card(*dialog, QStringLiteral("en"));
    ChoiceCard *simplified = card(*dialog, QStringLiteral("zh-CN"));
    EXPECT_TRUE(english->isChecked());
    simplified->click();
    EXPECT_EQ(I18n::instance().language(), QStringLiteral("zh-CN"));
    // The raw value is JSON, so the quotes belong to it. The cached language is a second key, read
    // here through the typed preferences.
    EXPECT_EQ(m_preferenceStore->value(QStringLiteral("tessaly.language")), QStringLiteral("\"zh-CN\""));
    EXPECT_EQ(m_preferences->read(PreferenceKeys::cachedLanguage), QStringLiteral("zh-CN"));
    EXPECT_TRUE(simplified->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_EQ(dialog->mainButton()->text(), QStringLiteral("继续"));
    EXPECT_EQ(stepLine(*dialog), QStringLiteral("步骤 1 / 4 · 语言"));
    EXPECT_EQ(m_db.count(QStringLiteral("settings")), 0);
}

TEST(OnboardingFlowTest, PreviewFallsBackToThePlaceholderAndKeepsWholeCharacters)
{
    OnboardingFlow flow;
    EXPECT_EQ(flow.writerType(), QStringLiteral("wuxia"));
    EXPECT_EQ(flow.previewTitle(QStringLiteral("Your story")), QStringLiteral("Your story"));
    EXPECT_EQ(flow.previewInitial(QStringLiteral("Your story")), QStringLiteral("Y"));
    // The first character lies beyond 16 bits and takes two QChars. Cutting after one would leave
    // half a character, so the initial must take the pair, after the leading spaces are trimmed.
    flow.setBookTitle(QStringLiteral("  𠀋山記 "));
    EXPECT_EQ(flow.previewInitial(QString()), QStringLiteral("𠀋"));
    // An unknown writer type is ignored and the earlier one stays.
    flow.setWriterType(QStringLiteral("poetry"));
    EXPECT_EQ(flow.writerType(), QStringLiteral("wuxia"));
}

} // namespace
} // namespace tessaly::test
