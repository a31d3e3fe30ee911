/*
 * Checks the interface texts and the rules that choose a language. The JSON tables are flattened
 * to dotted keys and compared with each other, and translate is then tried on the loaded tables in
 * several languages. I18n is one object for the whole program, and switching it also changes Qt's
 * default locale, the cached language preference and Qt's own texts, so most tests set the
 * language they need first. The fallback, start and variant rules are plain functions tested with
 * handmade input, without touching that shared object.
 */
#include "app/i18n.h"
#include "app/languagerules.h"
#include "app/qttexts.h"
#include "store/preferences.h"
#include "store/preferencestore.h"

#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

// Restores the interface language after each test, since I18n is one per program.
class I18nTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = I18n::instance().language(); }
    void TearDown() override { I18n::instance().setLanguage(m_saved); }

    QString m_saved;
};

// Returns the sorted keys of one table, nested names joined by dots: {"nav": {"home": "Home"}}
// gives nav.home. The checks are EXPECT because an ASSERT cannot be used in a function that
// returns a value. A file that does not open therefore records failures and gives an empty list.
QStringList keysOfFile(const QString &language)
{
    QFile file(QStringLiteral(":/i18n/%1.json").arg(language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << language.toStdString();
    QStringList keys;
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(const QJsonObject &, const QString &)> walk = [&](const QJsonObject &node,
                                                                         const QString &prefix) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const QString key = prefix + it.key();
            if (it->isObject())
                walk(it->toObject(), key + QLatin1Char('.'));
            else {
                // Arrays, numbers and nulls are not allowed as leaves. toString() gives an empty
                // string for them, so they fail the next check too.
                EXPECT_TRUE(it->isString()) << key.toStdString();
                EXPECT_FALSE(it->toString().isEmpty()) << language.toStdString() << " " << key.toStdString();
                keys.append(key);
            }
        }
    };
    walk(document.object(), QString());
    // The walk's order can differ from the order of full keys: an object a holding b, next to a
    // text a-b, is walked as a.b, a-b, but '-' sorts before '.'. The comparison with I18n's own
    // key list needs one fixed order.
    keys.sort();
    return keys;
}

// Compares in both directions key by key, so a failure names the key and the table it is missing
// from.
TEST_F(I18nTest, TheThreeTablesHoldTheSameKeys)
{
    const QStringList english = keysOfFile(QStringLiteral("en"));
    // Guards against tables that agree only because nothing was read.
    EXPECT_GT(english.size(), 400);
    for (const QString &language : {QStringLiteral("zh-TW"), QStringLiteral("zh-CN")}) {
        const QStringList other = keysOfFile(language);
        for (const QString &key : english)
            EXPECT_TRUE(other.contains(key)) << key.toStdString() << " missing in " << language.toStdString();
        for (const QString &key : other)
            EXPECT_TRUE(english.contains(key)) << key.toStdString() << " only in " << language.toStdString();
    }
    // The loaded tables are the files compiled into the program.
    EXPECT_EQ(I18n::instance().keys(QStringLiteral("zh-CN")), english);
}

// The check is on zh-TW because lookups in the other languages fall back to it: a text added there
// would show up everywhere.
TEST_F(I18nTest, KeysThatViewsUseWithoutTextStayAbsent)
{
    // The no-book texts of the writing desk are our own, so only these two stay absent.
    for (const char *key : {"common.confirmDelete", "common.saved"})
        EXPECT_FALSE(I18n::instance().hasText(QStringLiteral("zh-TW"), QString::fromLatin1(key))) << key;
}

// A default given by the caller wins over the bare key, and the key itself is the last resort.
TEST_F(I18nTest, LookupFallsBackToTraditionalThenDefaultThenKey)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(translate(QStringLiteral("nav.home")), QStringLiteral("Home"));
    EXPECT_EQ(translate(QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
    EXPECT_EQ(translate(QStringLiteral("no.such.key"), {}, QStringLiteral("Fallback")),
              QStringLiteral("Fallback"));
    EXPECT_EQ(translate(QStringLiteral("writingDesk.status.doneShort")), QStringLiteral("D"));
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    EXPECT_EQ(translate(QStringLiteral("common.storageFull")),
              QStringLiteral("存储空间已满，请先导出备份并清理较旧的数据。"));
}

// The real tables hold the same keys, so the step to Traditional can only be seen with tables made
// here.
TEST(LookUpTextTest, AKeyOnlyInTraditionalShowsThatTextInEveryLanguage)
{
    const TextTables tables{
        {QStringLiteral("zh-TW"), {{QStringLiteral("a.b"), QStringLiteral("傳統 {{n}}")}}},
        {QStringLiteral("en"), {{QStringLiteral("c"), QStringLiteral("English")}}}};
    // English lacks a.b, so the zh-TW text is taken, and its placeholder is still filled: n = 3
    // gives 3 at the end.
    EXPECT_EQ(lookUpText(tables, QStringLiteral("en"), QStringLiteral("a.b"), {{QStringLiteral("n"), 3}}),
              QStringLiteral("傳統 3"));
    // English is no fallback: zh-CN has no table here and zh-TW lacks c, so the key or the
    // caller's default comes back although English has a text.
    EXPECT_EQ(lookUpText(tables, QStringLiteral("zh-CN"), QStringLiteral("c")), QStringLiteral("c"));
    EXPECT_EQ(lookUpText(tables, QStringLiteral("zh-CN"), QStringLiteral("c"), {}, QStringLiteral("D")),
              QStringLiteral("D"));
}

// Values go in without a second pass, so a title containing {{title}} is not expanded again.
TEST_F(I18nTest, PlaceholdersAreFilledOnceAndAsGiven)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    // A number is inserted without grouping, 2000 and not 2,000. Callers who want separators pass
    // a finished string, as with 1,200.
    EXPECT_EQ(translate(QStringLiteral("writingDesk.dailyWords"),
                        {{QStringLiteral("words"), QStringLiteral("1,200")}, {QStringLiteral("goal"), 2000}}),
              QStringLiteral("Today 1,200 / 2000"));
    // A value that looks like a placeholder, or markup, is inserted as it is.
    EXPECT_EQ(translate(QStringLiteral("onboarding.ready.title"),
                        {{QStringLiteral("title"), QStringLiteral("<b>{{title}}</b>")}}),
              QStringLiteral("\"<b>{{title}}</b>\" is ready"));
    // Without a value the placeholder stays.
    EXPECT_EQ(translate(QStringLiteral("goal.reachedSub")),
              QStringLiteral("You wrote {{count}} words today. Amazing!"));
}

TEST_F(I18nTest, ChangingTheLanguageTellsSignalListenersAndWidgets)
{
    // Counts the language events that reach a widget and still hands them to QWidget.
    class Listener : public QWidget
    {
    public:
        int changes = 0;

    protected:
        void changeEvent(QEvent *event) override
        {
            if (event->type() == QEvent::LanguageChange)
                ++changes;
            QWidget::changeEvent(event);
        }
    };
    Listener parent;
    auto *child = new Listener;
    // The parent now owns the child and deletes it when the test ends.
    child->setParent(&parent);
    // Starts from a known language, before the spy exists, so the switch to zh-TW below is a real
    // change and the first one recorded.
    I18n::instance().setLanguage(QStringLiteral("en"));
    QSignalSpy spy(&I18n::instance(), &I18n::languageChanged);

    // Only the first of these calls counts: the second repeats the current language and the third
    // asks for one without a table.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    I18n::instance().setLanguage(QStringLiteral("fr"));

    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("zh-TW"));
    EXPECT_EQ(translate(QStringLiteral("nav.home")), QStringLiteral("首頁"));
    // The signal and the new texts are there at once, but the widgets are checked after the event
    // loop has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.changes, 1);
    EXPECT_EQ(child->changes, 1);
}

TEST_F(I18nTest, NumbersFollowTheInterfaceLanguageNotTheSystem)
{
    // German would group the number as 70.000. This default holds for the whole program until
    // setLanguage replaces it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // as a German system starts
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(QLocale().toString(70000), QStringLiteral("70,000"));
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    I18n::instance().setLanguage(QStringLiteral("en"));
}

TEST_F(I18nTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    // Needs a name and a place before the first switch, so it is alive for all the lookups below.
    const QtTexts qtTexts;
    // Looks the text up at the moment of the call, so the same lambda can be asked again after
    // each switch. Context and source text have to match Qt's own exactly, the & included.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // The file dialog's and the text fields' own menus come from the same translations.
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    const auto paste = [] { return QCoreApplication::translate("QLineEdit", "&Paste"); };
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    // Both Chinese scripts write Cancel the same way, so it is the other two texts that tell the
    // tables apart.
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    EXPECT_EQ(lookIn(), QStringLiteral("尋找於："));
    EXPECT_EQ(paste(), QStringLiteral("貼上(&P)"));
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    EXPECT_EQ(lookIn(), QStringLiteral("查找范围："));
    EXPECT_EQ(paste(), QStringLiteral("粘贴(&P)"));
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
}

// With an empty store the system list decides: de-DE is passed over and zh-Hans-CN gives zh-CN,
// which is cached at once. The switch to en overwrites the cache, so the second start stays with
// en although the system says zh-TW.
TEST_F(I18nTest, StartTakesTheCacheThenTheSystemAndCachesEverySwitch)
{
    QTemporaryDir dir;
    // The folder is declared first and so outlives the store that writes into it.
    PreferenceStore store(dir.filePath(QStringLiteral("preferences.ini")));
    Preferences preferences(store);

    I18n::instance().start(store, {QStringLiteral("de-DE"), QStringLiteral("zh-Hans-CN")});
    EXPECT_EQ(I18n::instance().language(), QStringLiteral("zh-CN"));
    EXPECT_EQ(preferences.read(PreferenceKeys::cachedLanguage), QStringLiteral("zh-CN"));

    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(preferences.read(PreferenceKeys::cachedLanguage), QStringLiteral("en"));
    I18n::instance().start(store, {QStringLiteral("zh-TW")});
    EXPECT_EQ(I18n::instance().language(), QStringLiteral("en"));
}

// One row for startLanguage. An empty optional means nothing was cached, and the system languages
// come in order of preference.
struct StartCase
{
    std::optional<QString> cached;
    QStringList system;
    QString expected;
};

class StartLanguageTest : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(StartLanguageTest, PicksASupportedLanguage)
{
    EXPECT_EQ(startLanguage(GetParam().cached, GetParam().system), GetParam().expected);
}

// A cached code counts only if it is supported, so klingon gives way to the system's en-GB.
// Unsupported system codes are skipped, an underscore is read like a hyphen, Hant leads to zh-TW,
// and so does a list that offers nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguageTest,
    ::testing::Values(
        StartCase{QStringLiteral("zh-CN"), {QStringLiteral("en-US")}, QStringLiteral("zh-CN")},
        StartCase{QStringLiteral("klingon"), {QStringLiteral("en-GB")}, QStringLiteral("en")},
        StartCase{std::nullopt, {QStringLiteral("fr-FR"), QStringLiteral("zh_TW")}, QStringLiteral("zh-TW")},
        StartCase{std::nullopt, {QStringLiteral("zh-Hant-HK")}, QStringLiteral("zh-TW")},
        StartCase{std::nullopt, {QStringLiteral("ja-JP"), QStringLiteral("zh")}, QStringLiteral("zh-TW")},
        StartCase{std::nullopt, {}, QStringLiteral("zh-TW")}));

// Holds what the two rules give for the same code, since they differ for regional codes.
struct VariantCase
{
    QString language;
    TextVariant prefixRule;
    TextVariant exactRule;
};

class TextVariantTest : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(TextVariantTest, ChoosesTheViewTableVariant)
{
    EXPECT_EQ(textVariantOf(GetParam().language), GetParam().prefixRule);
    EXPECT_EQ(exactTextVariantOf(GetParam().language), GetParam().exactRule);
}

// en-GB and zh-Hans-SG show the difference: the prefix rule finds English and Simplified, while
// the exact rule does not know these codes and gives Traditional. An empty code gives Traditional
// by both rules.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextVariantTest,
    ::testing::Values(
        VariantCase{QStringLiteral("en"), TextVariant::English, TextVariant::English},
        VariantCase{QStringLiteral("en-GB"), TextVariant::English, TextVariant::Traditional},
        VariantCase{QStringLiteral("zh-CN"), TextVariant::Simplified, TextVariant::Simplified},
        VariantCase{QStringLiteral("zh-Hans-SG"), TextVariant::Simplified, TextVariant::Traditional},
        VariantCase{QStringLiteral("zh-HK"), TextVariant::Traditional, TextVariant::Traditional},
        VariantCase{QString(), TextVariant::Traditional, TextVariant::Traditional}));

TEST(LanguageRulesTest, ChineseIsAnyCodeBeginningWithZh)
{
    EXPECT_TRUE(isChineseLanguage(QStringLiteral("zh-TW")));
    EXPECT_TRUE(isChineseLanguage(QStringLiteral("zh-CN")));
    EXPECT_TRUE(isChineseLanguage(QStringLiteral("zh-HK")));
    EXPECT_FALSE(isChineseLanguage(QStringLiteral("en")));
    // An empty code is not Chinese here, although the variant rules above turn it into
    // Traditional.
    EXPECT_FALSE(isChineseLanguage(QString()));
}

} // namespace
} // namespace tessaly::test
