/*
 * Operates a shown SettingsView as a user would, through its named child widgets, and compares the
 * result with what the settings classes read back from the database. The other direction is tested
 * too: settings are written straight to the database and the open view has to follow. That news
 * can reach the view later through the event loop, so such tests wait or process events before
 * they look. The fixture builds the view on the workspace of SettingsTest, enters it without a
 * section, and destroys it before that workspace is torn down.
 */
#include "viewfixture.h"

#include "app/i18n.h"
#include "app/viewtable.h"
#include "settings/publishingoptions.h"
#include "settings/spellchecksettings.h"
#include "settings/ui/dictionarypanel.h"
#include "settings/ui/settingssection.h"
#include "settings/ui/settingsview.h"
#include "settings/ui/settingtoggle.h"
#include "settings/updatereminder.h"

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

using Section = SettingsView::SectionId;

class SettingsViewTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_view = std::make_unique<SettingsView>(*m_workspace);
        m_view->resize(900, 600);
        m_view->show();
        m_view->enter(ViewRequest{ViewTable::settings, {}});
    }
    void TearDown() override
    {
        // The view holds on to the workspace, so it has to go before the base class tears that
        // down.
        m_view.reset();
        SettingsTest::TearDown();
    }

    // Finds a widget by object name. ASSERT_NE cannot be used in a function that returns a value,
    // so a wrong name is reported here and null is returned; callers use the result at once.
    template <typename T> T *child(const QString &name) const
    {
        T *found = m_view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Searches anew on each call, because the panel may replace its chips when the words change.
    QList<QPushButton *> chips() const
    {
        return m_view->findChildren<QPushButton *>(QStringLiteral("wordChip"));
    }

    std::unique_ptr<SettingsView> m_view;
};

TEST_F(SettingsViewTest, SectionsComeInOrderAndOwnersCanFillTheirPlaceholders)
{
    QStringList headings;
    for (const SettingsSection *section : m_view->findChildren<SettingsSection *>())
        headings.append(section->heading());
    // Comparing whole lists checks the order and also that no section is missing or added.
    EXPECT_EQ(headings, (QStringList{"Guidance & reminders", "Writing", "Publishing", "Storage status",
                                     "Backup & export", "Cloud Backup", "AI", "AI Reference Vault",
                                     "Spellcheck", "Custom dictionary"}));
    auto *placeholder = qobject_cast<QLabel *>(m_view->section(Section::Ai)->body());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->text().isEmpty());

    auto *aiSection = new QLabel(QStringLiteral("providers"));
    // The section becomes the label's parent and with that its owner, so the test does not delete
    // the label.
    m_view->setSectionWidget(Section::Ai, aiSection);
    EXPECT_EQ(m_view->section(Section::Ai)->body(), aiSection);
    EXPECT_EQ(aiSection->parentWidget(), m_view->section(Section::Ai));
}

TEST_F(SettingsViewTest, ReminderSwitchStoresTheWholeRecordAtOnce)
{
    UpdateReminderSettings stored;
    // Both fields are set so that a switch which stored a fresh record, instead of changing the
    // one it had read, would lose them and fail the comparison below.
    stored.lastDismissedDate = QStringLiteral("2026-03-01");
    stored.permissionAsked = true;
    ASSERT_TRUE(UpdateReminderSettings::write(m_db, stored));
    auto *toggle = child<SettingToggle>(QStringLiteral("updateReminders"));
    EXPECT_TRUE(toggle->isChecked());

    toggle->checkBox()->click();
    stored.enabled = false;
    EXPECT_EQ(UpdateReminderSettings::read(m_db), stored);
}

TEST_F(SettingsViewTest, ReplayRaisesTheTourEventWithItsToast)
{
    QSignalSpy restart(&m_events, &AppEvents::restartTourRequested);
    child<QPushButton>(QStringLiteral("replayOnboarding"))->click();
    EXPECT_EQ(restart.count(), 1);
    EXPECT_EQ(m_toastTexts, QStringList{QStringLiteral("Onboarding restarted")});
}

TEST_F(SettingsViewTest, SpellcheckSwitchKeepsTheDictionary)
{
    SpellcheckSettings settings;
    // The word is there to be lost: turning grammar off has to change one flag and leave the list
    // as it was.
    settings.addCustomWord(QStringLiteral("掌燈人"));
    ASSERT_TRUE(SpellcheckSettings::save(m_db, settings));
    child<SettingToggle>(QStringLiteral("spellcheck.grammar"))->checkBox()->click();
    settings.chineseGrammarEnabled = false;
    EXPECT_EQ(SpellcheckSettings::load(m_db), settings);
}

TEST_F(SettingsViewTest, PublishingSwitchesAreStoredAndFollowTheStore)
{
    child<SettingToggle>(QStringLiteral("publishing.titleLine"))->checkBox()->click();
    // Fields not named keep their defaults, so the comparison also shows that no other option was
    // switched on.
    EXPECT_EQ(PublishingOptions::read(m_db), (PublishingOptions{.titleLine = true}));
    // This record replaces the earlier one, so titleLine is off again. The view hears of it
    // through the event loop, hence the wait.
    ASSERT_TRUE(PublishingOptions::write(m_db, {.singleLineBreaks = true}));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return child<SettingToggle>(QStringLiteral("publishing.singleLineBreaks"))->isChecked(); }));
    EXPECT_FALSE(child<SettingToggle>(QStringLiteral("publishing.titleLine"))->isChecked());
}

TEST_F(SettingsViewTest, DictionaryAddsTrimmedWordsAndChipsRemoveThem)
{
    // These 34 words are shown although nothing is stored yet, as the count of 0 rows below
    // confirms.
    EXPECT_EQ(chips().size(), 34);
    auto *input = child<QLineEdit>(QStringLiteral("customWordInput"));
    auto *add = child<QPushButton>(QStringLiteral("addCustomWord"));

    input->setText(QStringLiteral("   "));
    add->click();
    EXPECT_EQ(m_db.count(QStringLiteral("settings")), 0);
    EXPECT_TRUE(m_toastTexts.isEmpty());

    // The word goes in twice, once with the Return key and once with the button. It is stored
    // once, yet each attempt raises its toast.
    input->setText(QStringLiteral("  掌燈人 "));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(input->text().isEmpty());
    input->setText(QStringLiteral("掌燈人"));
    add->click();
    EXPECT_EQ(SpellcheckSettings::load(m_db).customWords.count(QStringLiteral("掌燈人")), 1);
    EXPECT_EQ(m_toastTexts, QStringList(2, QStringLiteral("Added to custom dictionary: 掌燈人")));
    // The chips follow in a later event. One new word brings them from 34 to 35, not 36.
    QCoreApplication::processEvents();
    ASSERT_EQ(chips().size(), 35);

    // The new word's chip comes last, after the 34 that were there from the start.
    QPushButton *chip = chips().last();
    EXPECT_EQ(chip->property("word").toString(), QStringLiteral("掌燈人"));
    chip->click();
    EXPECT_FALSE(SpellcheckSettings::load(m_db).customWords.contains(QStringLiteral("掌燈人")));
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Removed: 掌燈人"));
}

// Coming back to the view, or settings read again with the same words, keeps the chips.
TEST_F(SettingsViewTest, DictionaryChipsStayWhileTheWordsAreTheSame)
{
    // A QPointer turns null when its object is deleted, so a chip that was replaced shows up as
    // null at the end.
    QList<QPointer<QPushButton>> before;
    for (QPushButton *chip : chips())
        before.append(chip);
    ASSERT_FALSE(before.isEmpty());
    m_view->enter(ViewRequest{ViewTable::settings, {}});
    m_view->findChild<DictionaryPanel *>()->reload();
    // A widget given to deleteLater() lives on until this event is delivered. Without this line
    // replaced chips would still count as alive and the test would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(
        std::all_of(before.begin(), before.end(), [](const QPointer<QPushButton> &chip) { return chip; }));
}

TEST_F(SettingsViewTest, StorageShowsTheMeasuredUse)
{
    const QString usage = child<QLabel>(QStringLiteral("storageUsage"))->text();
    EXPECT_TRUE(usage.contains(QStringLiteral(" used of "))) << usage.toStdString();
    EXPECT_EQ(child<QLabel>(QStringLiteral("storageLevel"))->property("level").toString().isEmpty(), false);
}

TEST_F(SettingsViewTest, OpeningAtAiReferenceScrollsThereShortlyAfter)
{
    QScrollBar *bar = m_view->scrollArea()->verticalScrollBar();
    m_view->enter(ViewRequest{ViewTable::settings, SettingsView::aiReferenceSection});
    // Still at the top right after entering: the scroll to the section comes later.
    EXPECT_EQ(bar->value(), 0);
    // The section's position on the scrolled page, which does not depend on where the bar stands.
    const int target =
        m_view->section(Section::AiReference)->mapTo(m_view->scrollArea()->widget(), QPoint()).y();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The view stops 16 pixels above the section, or at the end of the bar if the page is
            // too short for that. With a target of 1200 and a maximum of 1000, min(1184, 1000)
            // gives 1000, and 999 to 1001 pass.
            return bar->value() > 0 && std::abs(bar->value() - std::min(target - 16, bar->maximum())) <= 1;
        },
        3000));
    m_view->enter(ViewRequest{ViewTable::settings, {}});
    EXPECT_EQ(bar->value(), 0);
}

// Settings written elsewhere (another view, a restore) show while the view is shown, and are read
// once on return while it is hidden.
TEST_F(SettingsViewTest, ShowsSettingsWrittenElsewhereAndSleepsWhileHidden)
{
    // Writes past the view, as another part of the program would. Loading first keeps the words
    // already stored.
    const auto addWord = [this](const QString &word) {
        SpellcheckSettings settings = SpellcheckSettings::load(m_db);
        settings.addCustomWord(word);
        ASSERT_TRUE(SpellcheckSettings::save(m_db, settings));
    };
    addWord(QStringLiteral("掌燈人"));
    ASSERT_TRUE(waitForValue([&] { return chips().size(); }, 35));

    m_view->hide();
    addWord(QStringLiteral("守夜人"));
    // Gives the hidden view its chance to react. The count stays at 35 and reaches 36 only after
    // the view is shown again.
    QCoreApplication::processEvents();
    EXPECT_EQ(chips().size(), 35);
    m_view->show();
    ASSERT_TRUE(waitForValue([&] { return chips().size(); }, 36));
}

TEST_F(SettingsViewTest, TextsFollowTheInterfaceLanguage)
{
    // The view was built before the language changes, so this checks that existing texts are set
    // anew.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    EXPECT_EQ(m_view->section(Section::Spellcheck)->heading(), QStringLiteral("拼字檢查"));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("addCustomWord"))->text(), QStringLiteral("加入字典"));
}

} // namespace
} // namespace tessaly::test
