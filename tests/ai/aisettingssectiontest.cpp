#include "aitestfixture.h"

#include "ai/aimessages.h"
#include "ai/ui/aiprovidercard.h"
#include "ai/ui/aisettingssection.h"
#include "app/i18n.h"
#include "store/settingstable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

class AiSettingsSectionTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
        m_section = std::make_unique<AiSettingsSection>(m_settings, m_client);
        m_section->resize(760, 640);
        m_section->show();
        m_toasts = std::make_unique<QSignalSpy>(m_section.get(), &AiSettingsSection::toastRequested);
    }
    void TearDown() override
    {
        m_toasts.reset();
        m_section.reset();
        QApplication::setFont(m_originalFont);
        AiTest::TearDown();
    }

    AiProviderCard *card(int index) const { return m_section->findChildren<AiProviderCard *>().at(index); }
    static QString badge(AiProviderCard *card) { return card->findChild<QLabel *>("aiStatusBadge")->text(); }
    static QPushButton *testButton(AiProviderCard *card) { return card->findChild<QPushButton *>(); }
    QString lastToast() const { return m_toasts->isEmpty() ? QString() : m_toasts->last().at(0).toString(); }
    bool labelShows(const QString &text) const
    {
        const auto labels = m_section->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](QLabel *label) { return label->isVisible() && label->text() == text; });
    }
    void grab(const QString &name) const
    {
        const QString folder = QStringLiteral("/work/screens/ai");
        QCoreApplication::sendPostedEvents();
        if (QDir().mkpath(folder))
            m_section->grab().save(folder + QLatin1Char('/') + name);
    }

    const QFont m_originalFont = QApplication::font();
    std::unique_ptr<AiSettingsSection> m_section;
    std::unique_ptr<QSignalSpy> m_toasts;
};

TEST_F(AiSettingsSectionTest, StartsWithNothingChosen)
{
    EXPECT_TRUE(labelShows(QStringLiteral("1 / 5 configured")));
    EXPECT_TRUE(labelShows(QStringLiteral("AI features are hidden until you choose a provider.")));
    EXPECT_EQ(m_section->findChild<QComboBox *>()->currentText(), QStringLiteral("None / Disable AI"));
    EXPECT_EQ(badge(card(0)), QStringLiteral("Local"));
    EXPECT_EQ(badge(card(1)), QStringLiteral("Not set"));
    EXPECT_TRUE(labelShows(translate(QStringLiteral("aiSettings.storeUnavailable"))));
    grab(QStringLiteral("ai-section-default.png"));
}

TEST_F(AiSettingsSectionTest, ChoiceAndKeyAreSavedAtOnceKeepingTheStatus)
{
    auto *choice = m_section->findChild<QComboBox *>();
    choice->setCurrentIndex(choice->findData(QStringLiteral("claude")));
    Q_EMIT choice->activated(choice->currentIndex());
    EXPECT_EQ(m_settings.loadAiSettings().selectedProvider, QStringLiteral("claude"));
    EXPECT_TRUE(labelShows(QStringLiteral("Current model: claude-sonnet-4-20250514")));

    ASSERT_TRUE(m_settings.recordConnectionTest(QStringLiteral("claude"), false));
    QTest::keyClicks(card(1)->findChild<QLineEdit *>(), QStringLiteral("sk-ant-1"));
    const AiSettings settings = m_settings.loadAiSettings();
    EXPECT_EQ(settings.config(QStringLiteral("claude")).apiKey, QStringLiteral("sk-ant-1"));
    EXPECT_EQ(settings.config(QStringLiteral("claude")).status, QStringLiteral("error"));
    EXPECT_EQ(badge(card(1)), QStringLiteral("Failed"));
    EXPECT_TRUE(labelShows(QStringLiteral("2 / 5 configured")));
}

TEST_F(AiSettingsSectionTest, TestWithoutKeyWarnsAndSendsNothing)
{
    QTest::keyClicks(card(2)->findChild<QLineEdit *>(), QStringLiteral("   "));
    testButton(card(2))->click();
    EXPECT_EQ(lastToast(), QStringLiteral("Enter an API key first"));
    EXPECT_EQ(m_toasts->last().at(1).value<ToastKind>(), ToastKind::Warning);
    EXPECT_TRUE(m_server.received().empty());
}

TEST_F(AiSettingsSectionTest, FailedTestShowsTheMessageAndKeepsEditsMadeMeanwhile)
{
    m_server.reply(401, R"({"error":{"message":"invalid x-api-key"}})");
    auto *field = card(1)->findChild<QLineEdit *>();
    QTest::keyClicks(field, QStringLiteral("sk-ant-old"));
    testButton(card(1))->click();
    EXPECT_EQ(testButton(card(1))->text(), QStringLiteral("Testing..."));
    QTest::keyClicks(field, QStringLiteral("-new"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_toasts->isEmpty(); }, 10000));
    EXPECT_EQ(lastToast(), aimessages::kInvalidKey);
    EXPECT_EQ(m_toasts->last().at(1).value<ToastKind>(), ToastKind::Warning);
    EXPECT_EQ(badge(card(1)), QStringLiteral("Failed"));
    EXPECT_EQ(testButton(card(1))->text(), QStringLiteral("Test connection"));
    const AiProviderConfig claude = m_settings.loadAiSettings().config(QStringLiteral("claude"));
    EXPECT_EQ(claude.apiKey, QStringLiteral("sk-ant-old-new"));
    EXPECT_EQ(claude.status, QStringLiteral("error"));
    EXPECT_EQ(claude.updatedAt, QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_FALSE(lastToast().contains(QStringLiteral("sk-ant")));
    grab(QStringLiteral("ai-section-failed-test.png"));
}

TEST_F(AiSettingsSectionTest, SuccessfulOllamaTestConnects)
{
    m_server.reply(200, R"({"message":{"content":"連線成功"}})");
    testButton(card(0))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_toasts->isEmpty(); }, 10000));
    EXPECT_EQ(lastToast(), QStringLiteral("Ollama (Qwen) connected successfully"));
    EXPECT_EQ(m_toasts->last().at(1).value<ToastKind>(), ToastKind::Success);
    EXPECT_EQ(badge(card(0)), QStringLiteral("Connected"));
}

// A backup from before keys left the workspace brings one back in clear; with no lasting store it
// stays in the workspace file, and the section says so until the key is cleared.
TEST_F(AiSettingsSectionTest, KeyRestoredInClearWithoutALastingStoreIsShown)
{
    const QLabel *note = m_section->findChild<QLabel *>(QStringLiteral("aiKeysInClear"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isVisible());
    ASSERT_TRUE(
        SettingsTable::writeSetting(
            m_db, AiSettings::kSettingsKey,
            Record::parse(R"({"selectedProvider":"openai","providers":{"openai":{"apiKey":"sk-old"}}})"))
            .ok());
    m_section->refresh();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("ChatGPT"))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("clear its field"))) << note->text().toStdString();
    grab(QStringLiteral("ai-section-key-in-clear.png"));

    QLineEdit *key = card(2)->findChild<QLineEdit *>();
    QTest::keyClick(key, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(key, Qt::Key_Backspace);
    EXPECT_TRUE(m_settings.providersWithKeyInClear().isEmpty());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(AiSettingsSectionTest, SpeaksTraditionalChinese)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    m_settings.recordConnectionTest(QStringLiteral("ollama"), true);
    choose(QStringLiteral("deepseek"), QStringLiteral("sk-1"));
    m_section->refresh();
    EXPECT_TRUE(labelShows(QStringLiteral("已設定 2 / 5")));
    grab(QStringLiteral("ai-section-zh-TW.png"));
    I18n::instance().setLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace tessaly::test
