/*
 * Tests the English spell checker, the Chinese grammar hints and the chapter editor that draws
 * both as underlines. The checkers are tested on plain strings first, with each issue reduced to a
 * start and length pair. The editor tests then read the underlines back from the block layouts,
 * where a wave marks spelling and dashes mark grammar. They change settings either directly or by
 * saving them to the database the editor follows. Dictionaries arrive through a future, so tests
 * wait for it or poll.
 */
#include "app/toastcenter.h"
#include "settings/customwords.h"
#include "settings/spellchecksettings.h"
#include "writing/chinesegrammarhints.h"
#include "writing/spellchecker.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/richtextedit.h"

#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace tessaly {

void PrintTo(const TextIssue &issue, std::ostream *os)
{
    *os << "{" << issue.start << "," << issue.length << "}";
}

namespace {

using Ranges = QList<std::pair<int, int>>;

// Drops the kind of each issue, so a test that cares about the kind has to check it separately.
Ranges rangesOf(const QList<TextIssue> &issues)
{
    Ranges ranges;
    for (const TextIssue &issue : issues)
        ranges.append({issue.start, issue.length});
    return ranges;
}

// One sentence and the ranges expected in it. Ranges count QString positions, not UTF-8 bytes, so
// a Chinese character here counts as one.
struct Case
{
    const char *text;
    Ranges expected;
};

class SpellingCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(SpellingCases, FlagsOnlyUnknownPlainWords)
{
    // result() blocks until the dictionary has been read, so the check below doesn't race with
    // loading.
    SpellChecker checker = SpellChecker::systemEnglish().result();
    ASSERT_TRUE(checker.isAvailable());
    checker.setAcceptedWords({QStringLiteral("Xiaoyu")}, {QStringLiteral("zzzt")});
    EXPECT_EQ(rangesOf(checker.check(QString::fromUtf8(GetParam().text))), GetParam().expected)
        << GetParam().text;
}

// In the first sentence "recieve" starts at 2 and "teh" at 10. The bytes E2 80 99 are a
// typographic apostrophe, which must not split "she’s" into pieces. In the last sentence only
// "Xiaoyuu" at 33 is flagged: a listed word accepts its other capitalisations, but not a longer
// word that begins with it.
INSTANTIATE_TEST_SUITE_P(
    Sentences, SpellingCases,
    ::testing::Values(Case{"I recieve teh letter.", {{2, 7}, {10, 3}}},
                      Case{"He didn't go; she\xE2\x80\x99s fine, Paris.", {}},
                      Case{"他說 helo 然後 wrold。", {{3, 4}, {11, 5}}},
                      // Digits, capitals and addresses are not words to check.
                      Case{"abc123 and 9xyz, NASA QWRTY", {}},
                      Case{"see https://exampel.com/pathh or www.exampel.org, mail foo@exampel.com", {}},
                      // The custom and ignored lists in any case.
                      Case{"XIAOYU met xiaoyu and Zzzt, then Xiaoyuu.", {{33, 7}}}));

// Without a dictionary no word can be known; the checker must then flag nothing rather than
// everything.
TEST(SpellChecker, MissingDictionaryFlagsNothing)
{
    const SpellChecker checker(QStringLiteral("/nonexistent/en_US.aff"),
                               QStringLiteral("/nonexistent/en_US.dic"));
    EXPECT_FALSE(checker.isAvailable());
    EXPECT_TRUE(checker.check(QStringLiteral("recieve teh")).isEmpty());
}

// A capitalised slip is also looked up in lower case, so the capitalised word comes first.
TEST(SpellChecker, SuggestionsIgnoreACapitalFirstLetter)
{
    const SpellChecker checker = SpellChecker::systemEnglish().result();
    ASSERT_TRUE(checker.isAvailable());
    EXPECT_EQ(checker.suggestions(QStringLiteral("Teh"), 5).value(0), QStringLiteral("The"));
    EXPECT_EQ(checker.suggestions(QStringLiteral("teh"), 5).value(0), QStringLiteral("the"));
    // Not const, because removeDuplicates() edits the list; its return value of 0 shows that
    // looking up both forms gave no suggestion twice. value(0) yields an empty string for an empty
    // list, so a lack of suggestions fails the comparison without an out-of-range access.
    QStringList recieve = checker.suggestions(QStringLiteral("Recieve"), 5);
    EXPECT_EQ(recieve.value(0), QStringLiteral("Receive"));
    EXPECT_EQ(recieve.removeDuplicates(), 0);
}

TEST(SpellChecker, BritishAndAmericanSpellingsFollowTheChosenDictionary)
{
    const SpellChecker american = SpellChecker::systemEnglish(QStringLiteral("en-US")).result();
    const SpellChecker british = SpellChecker::systemEnglish(QStringLiteral("en-GB")).result();
    // An unavailable checker flags nothing, so without this the "colour" check below could pass
    // for the wrong reason.
    ASSERT_TRUE(british.isAvailable());
    EXPECT_EQ(rangesOf(american.check(QStringLiteral("colour"))), (Ranges{{0, 6}}));
    EXPECT_TRUE(british.check(QStringLiteral("colour")).isEmpty());
    EXPECT_EQ(rangesOf(british.check(QStringLiteral("color"))), (Ranges{{0, 5}}));
}

class GrammarCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(GrammarCases, FlagsTheConfusedCharacterOnly)
{
    const QList<TextIssue> issues = ChineseGrammarHints::check(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(rangesOf(issues), GetParam().expected) << GetParam().text;
    for (const TextIssue &issue : issues)
        EXPECT_EQ(issue.kind, TextIssue::Kind::Grammar);
}

// Most confused characters are paired with a sentence where the same characters are right: 以經 is
// flagged in 他以經走了 at 1, but not where it begins 以經濟 or 以經驗. In 我可已走了，所以可已經晚了 only the 已 at 2 is
// wrong, since the second one belongs to 已經. The flagged range covers just the one character to
// change.
INSTANTIATE_TEST_SUITE_P(
    Sentences, GrammarCases,
    ::testing::Values(Case{"他以經走了，我已经知道。", {{1, 1}}}, Case{"以經濟手段，以經驗判斷。", {}},
                      Case{"明天在見！", {{2, 1}}}, Case{"在見到他之前，在見面時", {}},
                      Case{"他在次出手，在次日清晨", {{1, 1}}}, Case{"他在也不回來了", {{1, 1}}},
                      Case{"這酒好的很。高興的不得了", {{3, 1}, {8, 1}}}, Case{"我的很多朋友，有的很高", {}},
                      Case{"哥哥她說，姐姐他說", {{2, 1}, {7, 1}}}, Case{"姐姐他們，師父她", {}},
                      Case{"我可已走了，所以可已經晚了", {{2, 1}}},
                      Case{"早點出發，已免遲到；他已便宜賣了", {{5, 1}}}));

// The chapter editor's underlines, read from the layout of each block.
class SpellcheckEditorTest : public test::WorkspaceTest
{
protected:
    // Editors made before the dictionary is read take it later; these tests start with it read.
    static void SetUpTestSuite() { SpellChecker::systemEnglish().waitForFinished(); }

    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_editor.resize(800, 400);
        // Block 0 is the paragraph, with "recieve" at 2 and 以 at 13; block 1 is the code. The
        // tests below rely on these positions.
        m_editor.load(QStringLiteral("<p>I recieve it 以經。</p><pre><code>recieve</code></pre>"));
    }

    Ranges underlined(QTextCharFormat::UnderlineStyle style, int blockNumber = 0) const
    {
        Ranges ranges;
        // The underlines are extra formats on the block's layout, not character formats of the
        // document, which is why they can be redrawn without altering the saved HTML.
        const QTextBlock block = m_editor.textEdit()->document()->findBlockByNumber(blockNumber);
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.format.underlineStyle() == style)
                ranges.append({range.start, range.length});
        return ranges;
    }

    Ranges spelling(int blockNumber = 0) const
    {
        return underlined(QTextCharFormat::WaveUnderline, blockNumber);
    }
    Ranges grammar() const { return underlined(QTextCharFormat::DashUnderline); }

    ChapterEditor m_editor;
};

TEST_F(SpellcheckEditorTest, UnderlinesBothKindsWithoutChangingTheDocument)
{
    EXPECT_EQ(spelling(), (Ranges{{2, 7}}));
    EXPECT_EQ(grammar(), (Ranges{{13, 1}}));
    EXPECT_TRUE(spelling(1).isEmpty()) << "code is not checked";

    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    const QString html = m_editor.html();
    // Switching spelling off and on again forces the underlines to be redrawn twice; neither pass
    // may count as an edit or leave a trace in the HTML.
    SpellcheckSettings settings;
    settings.englishSpellingEnabled = false;
    m_editor.applySpellcheck(settings);
    settings.englishSpellingEnabled = true;
    m_editor.applySpellcheck(settings);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m_editor.html(), html);
}

TEST_F(SpellcheckEditorTest, EachSwitchTurnsItsPartOff)
{
    SpellcheckSettings settings;
    settings.englishSpellingEnabled = false;
    m_editor.applySpellcheck(settings);
    EXPECT_TRUE(spelling().isEmpty());
    EXPECT_EQ(grammar(), (Ranges{{13, 1}}));

    // Back to the defaults, so that only the next switch is off and the parts are tested one by
    // one.
    settings = {};
    settings.chineseGrammarEnabled = false;
    m_editor.applySpellcheck(settings);
    EXPECT_EQ(spelling(), (Ranges{{2, 7}}));
    EXPECT_TRUE(grammar().isEmpty());

    settings = {};
    settings.chaptersEnabled = false;
    m_editor.applySpellcheck(settings);
    // Looks at all layout formats, not just one underline style, since this switch has to remove
    // both kinds.
    EXPECT_TRUE(m_editor.textEdit()->document()->firstBlock().layout()->formats().isEmpty());
}

TEST_F(SpellcheckEditorTest, SavedSettingsTakeEffectAtOnce)
{
    m_editor.followSpellcheckSettings(m_db);
    SpellcheckSettings settings = SpellcheckSettings::load(m_db);
    // Stored with a capital although the text has "recieve": custom words match in any case.
    settings.addCustomWord(QStringLiteral("Recieve"));
    ASSERT_TRUE(SpellcheckSettings::save(m_db, settings).ok());
    QCoreApplication::processEvents(); // the stored settings are read once the commit's turn is over
    EXPECT_TRUE(spelling().isEmpty());
    EXPECT_EQ(grammar(), (Ranges{{13, 1}}));

    settings.chaptersEnabled = false;
    ASSERT_TRUE(SpellcheckSettings::save(m_db, settings).ok());
    QCoreApplication::processEvents();
    EXPECT_TRUE(grammar().isEmpty());
}

TEST_F(SpellcheckEditorTest, ChoosingBritishEnglishRedrawsWithItsDictionary)
{
    m_editor.load(QStringLiteral("<p>The colour of it</p>"));
    EXPECT_EQ(spelling(), (Ranges{{4, 6}}));
    m_editor.followSpellcheckSettings(m_db);
    SpellcheckSettings settings = SpellcheckSettings::load(m_db);
    settings.englishDictionary = QStringLiteral("en-GB");
    ASSERT_TRUE(SpellcheckSettings::save(m_db, settings).ok());
    EXPECT_EQ(SpellcheckSettings::load(m_db).englishDictionary, QStringLiteral("en-GB"));
    // Polls, because the British dictionary may still be loading in the background; the suite's
    // setup waited only for the default one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return spelling().isEmpty(); }));
}

TEST_F(SpellcheckEditorTest, TypingChecksTheEditedBlockAndStillReportsChanges)
{
    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    m_editor.textEdit()->setFocus();
    m_editor.textEdit()->moveCursor(QTextCursor::StartOfBlock);
    QTest::keyClicks(m_editor.textEdit(), QStringLiteral("Wrold "));
    // The six typed characters move "recieve" from 2 to 8, and its underline has to move with it
    // while the new "Wrold" gets its own. Each key press is reported as one change, hence 6 below.
    EXPECT_EQ(spelling(), (Ranges{{0, 5}, {8, 7}}));
    EXPECT_EQ(changes.count(), 6);
}

// The point of the text area over a position of the document.
QPoint pointAt(RichTextEdit *edit, int position)
{
    // A separate cursor, so that measuring leaves the editor's own caret and selection alone.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    return edit->cursorRect(cursor).center();
}

TEST_F(SpellcheckEditorTest, MenuOnAMisspeltWordReplacesItOrKeepsIt)
{
    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    // Position 4 lies inside "recieve", which covers 2 to 8.
    EditorContextMenu *menu = m_editor.openContextMenu(pointAt(m_editor.textEdit(), 4));
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("receive"));
    menu->actions().first()->trigger();
    EXPECT_EQ(m_editor.plainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("I receive it 以經。"));
    // The replacement has to arrive as a single change, not as a removal followed by an insertion.
    EXPECT_EQ(changes.count(), 1);

    // Keeping a word stores it, and the stored settings take the underline away.
    ToastCenter toasts;
    m_editor.followSpellcheckSettings(m_db);
    // The editor only asks for a word to be ignored; storing it is up to the receiver. With toasts
    // as the context object, the connection ends when toasts is destroyed, before the editor is.
    QObject::connect(&m_editor, &ChapterEditor::ignoreWordRequested, &toasts,
                     [this, &toasts](const QString &word) { storeIgnoredWord(m_db, toasts, word); });
    m_editor.load(QStringLiteral("<p>Zorblax said hello.</p>"));
    menu = m_editor.openContextMenu(pointAt(m_editor.textEdit(), 2));
    const auto actions = menu->actions();
    // Finds the entry by its data and not its label, so the wording and order of the menu may
    // change.
    const auto ignore = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->data().value<EditorContextMenu::Entry>() == EditorContextMenu::Entry::IgnoreWord;
    });
    ASSERT_NE(ignore, actions.end());
    (*ignore)->trigger();
    EXPECT_EQ(SpellcheckSettings::load(m_db).ignoredWords, QStringList{QStringLiteral("Zorblax")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(spelling().isEmpty());

    // Elsewhere the menu has no spelling part.
    menu = m_editor.openContextMenu(pointAt(m_editor.textEdit(), 10));
    // Position 10 is inside "said", which is spelt correctly, so the first action is already an
    // ordinary one.
    EXPECT_EQ(menu->actions().first()->data().value<EditorContextMenu::Entry>(),
              EditorContextMenu::Entry::InsertAbove);
}

} // namespace
} // namespace tessaly
