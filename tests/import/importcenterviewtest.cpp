/*
 * Drives the import page as a user would: files are loaded, buttons are clicked, and the outcome
 * is read from the cards, the toasts, the saved draft and the database. Reading files and
 * preparing suggestions finish after the call that starts them, so tests wait for the draft, the
 * cards or a toast before going on. The draft is stored in the preferences under the book's id,
 * which lets a second view pick it up. Requests to AI providers go to a local server that returns
 * the reply a test has set.
 */
#include "import/ui/importcenterview.h"
#include "ai/aiprovider.h"
#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "ai/loopbackserver.h"
#include "app/i18n.h"
#include "app/memorycredentialstore.h"
#include "app/ui/theme.h"
#include "import/importdraft.h"
#include "import/ui/suggestioncard.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace tessaly {
namespace {

// The cards shown; replaced ones are hidden until they go.
qsizetype cardCount(const ImportCenterView &view)
{
    const QList<SuggestionCard *> cards = view.findChildren<SuggestionCard *>();
    // A card in a view that was never shown is not visible, yet it need not be hidden. Testing
    // isHidden() lets such a view be counted as well, as the first test does with its second view.
    return std::count_if(cards.begin(), cards.end(),
                         [](const SuggestionCard *card) { return !card->isHidden(); });
}

// Sets up a current book and the AI services that each view is built with. A view has to end
// before TearDown, which the tests ensure by keeping it as a local variable.
class ImportCenterViewTest : public test::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_book = m_build.book({{"title", "Demo"}});
        m_currentBook.setId(m_book);
        AiEndpoints endpoints;
        // Every provider gets the local address, so it makes no difference which one the settings
        // select. This has to be done before the endpoints are handed to AiServices.
        for (const AiProvider &provider : aiProviders())
            endpoints.setBaseUrl(provider.id, QUrl(m_server.baseUrl()));
        m_ai = std::make_unique<AiServices>(m_db, std::make_unique<MemoryCredentialStore>(), endpoints);
    }

    void TearDown() override
    {
        // The services were built on m_db, so they go before the base class takes the workspace
        // down.
        m_ai.reset();
        ViewTest::TearDown();
    }

    // The file is closed when the function returns, so its bytes are written out before a view
    // opens the path. A failed open is reported with EXPECT because the function returns a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = pathInTemp(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The three files cover different results: three headed chapters in the text file, a character
    // and a faction in the Markdown file, and one more chapter in the docx fixture.
    // ImportAllSelected counts on these numbers.
    QStringList manuscript()
    {
        return {
            write(QStringLiteral("novel.txt"),
                  "第一章 出山\n林平下山。\n\n第二章 入城\n林平到了青雲城。\n第三章 論劍\n林平見到師父。\n"),
            write(QStringLiteral("sheet.md"),
                  "# 林平\n姓名：林平\n性格：沉穩\n\n# 青雲門\n門派，勢力在青雲山。\n"),
            test::fixturePath(QStringLiteral("import/chapter.docx"))};
    }

    // Loads the files and prepares suggestions, as the author does with the buttons.
    void loadAndPrepare(ImportCenterView &view, const QStringList &paths)
    {
        view.loadFiles(paths);
        // The sources appear in the draft once reading is done, and there is nothing to prepare
        // before that. A failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !readImportDraft(*m_preferences, m_book).sources.isEmpty(); }, 20000));
        auto *prepare = view.findChild<QPushButton *>(QStringLiteral("prepareSuggestions"));
        ASSERT_NE(prepare, nullptr);
        prepare->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cardCount(view) > 0; }, 20000));
    }

    QString m_book;
    test::LoopbackServer m_server;
    std::unique_ptr<AiServices> m_ai;
};

TEST_F(ImportCenterViewTest, ReadFilesBecomeSuggestionCardsThatAreKeptPerBook)
{
    ImportCenterView view(*m_workspace, *m_ai);
    view.resize(900, 1400);
    view.show();
    loadAndPrepare(view, manuscript());
    const ImportDraft draft = readImportDraft(*m_preferences, m_book);
    ASSERT_EQ(draft.sources.size(), 3);
    EXPECT_EQ(draft.sources.at(0).sourceName, QStringLiteral("novel.txt"));
    QStringList targets;
    for (const ImportSuggestion &suggestion : draft.suggestions)
        targets.append(suggestion.target);
    EXPECT_TRUE(targets.contains(QStringLiteral("chapter")));
    EXPECT_TRUE(targets.contains(QStringLiteral("character")));
    EXPECT_TRUE(targets.contains(QStringLiteral("world")));
    EXPECT_TRUE(draft.splitChapters); // the text file names three chapters
    // Suggestions keep the order of the text, so the second chapter of the first file is at index
    // 1.
    EXPECT_EQ(draft.suggestions.at(1).title, QStringLiteral("第二章 入城"));
    EXPECT_EQ(cardCount(view), draft.suggestions.size());

    // Another view of the same book starts where this one left off.
    ImportCenterView again(*m_workspace, *m_ai);
    // No waiting here: the second view has its cards as soon as it is constructed, even though it
    // is never shown.
    EXPECT_EQ(cardCount(again), draft.suggestions.size());
}

// A batch is taken as a whole. b.txt could be read, but c.rtf fails, so neither joins the queue
// and a.txt remains its one source.
TEST_F(ImportCenterViewTest, AFileThatCannotBeReadLeavesTheQueueAsItWas)
{
    ImportCenterView view(*m_workspace, *m_ai);
    view.loadFiles({write(QStringLiteral("a.txt"), "正文")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return readImportDraft(*m_preferences, m_book).sources.size() == 1; }, 20000));
    view.loadFiles({write(QStringLiteral("b.txt"), "more"), write(QStringLiteral("c.rtf"), "{\\rtf1}")});
    // The toast marks the end of the failed load. Checking the count earlier would pass just
    // because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_toastTexts.contains(translate(QStringLiteral("import.failed"))); }, 20000));
    EXPECT_EQ(readImportDraft(*m_preferences, m_book).sources.size(), 1);
}

TEST_F(ImportCenterViewTest, ImportAllSelectedWritesEveryCompleteChoice)
{
    ImportCenterView view(*m_workspace, *m_ai);
    view.show();
    loadAndPrepare(view, manuscript());
    // Counted before the click, as the cards go away once they are imported.
    const qsizetype cards = cardCount(view);
    view.findChild<QPushButton *>(QStringLiteral("importAllSelected"))->click();
    // Checked without waiting, so the writing and the toast have to be done within the click. The
    // number equals the number of cards, meaning that none was left out.
    EXPECT_TRUE(
        m_toastTexts.contains(translate(QStringLiteral("import.imported"), {{QStringLiteral("n"), cards}})));
    EXPECT_EQ(m_db.chaptersOfBook(m_book).size(), 4u); // three from the text file, one from the docx
    EXPECT_EQ(m_db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(m_book)).size(), 1u);
    // Imported suggestions leave the draft only after removalDelayMs; four times that leaves room
    // for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readImportDraft(*m_preferences, m_book).suggestions.isEmpty(); },
                                ImportCenterView::removalDelayMs * 4));
}

TEST_F(ImportCenterViewTest, AnalyzeWithAiTakesTheEntitiesOfTheReply)
{
    // Stored before the view is built, so that the analysis has a selected provider and a key to
    // work with.
    AiSettings settings = m_ai->settings().loadAiSettings();
    settings.selectedProvider = QStringLiteral("claude");
    settings.config(QStringLiteral("claude")).apiKey = QStringLiteral("sk-test");
    ASSERT_TRUE(m_ai->settings().saveAiSettings(settings));
    const QString extraction = QStringLiteral(
        R"({"characters":[{"name":"林平","role":"protagonist","description":"少年劍客","aliases":["阿平"]}],)"
        R"("locations":[{"name":"青雲山","description":"山門所在"}]})");
    // The entities are JSON inside JSON: the extraction is a text value in the provider's reply,
    // and dump() escapes its quotes.
    Record reply{{"content", Record::array({Record{{"type", "text"}, {"text", toUtf8(extraction)}}})}};
    m_server.reply(200, reply.dump());

    ImportCenterView view(*m_workspace, *m_ai);
    view.enter({});
    view.show();
    view.loadFiles({write(QStringLiteral("a.txt"), "林平上了青雲山。")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !readImportDraft(*m_preferences, m_book).sources.isEmpty(); }, 20000));
    auto *analyze = view.findChild<QPushButton *>(QStringLiteral("analyzeWithAi"));
    ASSERT_NE(analyze, nullptr);
    ASSERT_FALSE(analyze->isHidden());
    analyze->click();
    // One character and one location in the reply make two cards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardCount(view) == 2; }, 20000));
    const QList<ImportSuggestion> suggestions = readImportDraft(*m_preferences, m_book).suggestions;
    ASSERT_EQ(suggestions.size(), 2);
    EXPECT_EQ(suggestions[0].target, QStringLiteral("character"));
    EXPECT_EQ(suggestions[0].role, QStringLiteral("protagonist"));
    // Aliases from the reply arrive as tags, the field that later becomes the aliases of the
    // stored character.
    EXPECT_EQ(suggestions[0].tags, QStringList{QStringLiteral("阿平")});
    // A location has no target of its own; it is a world entry with its kind set.
    EXPECT_EQ(suggestions[1].worldKind, QStringLiteral("location"));

    // A failing provider falls back to the rules, with the warning.
    m_server.reply(500, R"({"error":{"message":"overloaded"}})");
    analyze->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_toastTexts.contains(translate(QStringLiteral("import.failed"))); }, 20000));
    EXPECT_FALSE(readImportDraft(*m_preferences, m_book).suggestions.isEmpty());
}

// Pictures of the view with a real import, for review when TESSALY_SCREENS names a folder.
TEST_F(ImportCenterViewTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS not set";
    QDir().mkpath(folder);
    const QFont original = QApplication::font();
    QFont font = original;
    // The page shows Chinese text in both languages, so fonts with those characters are asked for.
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    qApp->setStyleSheet(Theme::styleSheet(false, {}));
    const QStringList files = manuscript();
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        I18n::instance().setLanguage(language);
        ImportCenterView view(*m_workspace, *m_ai);
        view.resize(1000, 2600);
        view.show();
        // The draft is kept per book, so the second language starts with the suggestions of the
        // first and the files are loaded once.
        if (readImportDraft(*m_preferences, m_book).suggestions.isEmpty())
            loadAndPrepare(view, files);
        // Gives the event loop time to lay out and paint before the pictures are taken.
        QTest::qWait(200);
        if (auto *review = view.findChild<QDialog *>(QStringLiteral("importReviewDialog"))) {
            EXPECT_TRUE(review->grab().save(
                QDir(folder).filePath(QStringLiteral("import-review-%1.png").arg(language))));
            // Closed before the page itself is pictured.
            review->close();
        }
        auto *area = view.findChild<QScrollArea *>();
        ASSERT_NE(area, nullptr);
        // Grabbing the widget inside the scroll area takes the whole page, including what is
        // scrolled out of sight.
        EXPECT_TRUE(area->widget()->grab().save(
            QDir(folder).filePath(QStringLiteral("import-center-%1.png").arg(language))));
    }
    // Font and style sheet belong to the application, so they would otherwise carry over into
    // tests that run later in the same process.
    QApplication::setFont(original);
    qApp->setStyleSheet({});
}

} // namespace
} // namespace tessaly
