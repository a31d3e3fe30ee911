/*
 * Checks a rich-text editor's paragraphs and underlines what it finds, following the editor from
 * one document to the next. Settings arrive through apply(), and the dictionary arrives
 * separately, perhaps later; either can lead to a redraw, which runs highlightBlock() over the
 * paragraphs again. Redraws started here go through the edit's changeAppearance(), so that they
 * are not taken for typing. misspellingAt() checks its paragraph afresh instead of reading the
 * underlines back.
 */
#include "writing/ui/spellcheckhighlighter.h"

#include "writing/chinesegrammarhints.h"
#include "writing/richtextformat.h"
#include "writing/ui/richtextedit.h"

#include <QFutureWatcher>
#include <QTextBlock>

namespace tessaly {
namespace {

QTextCharFormat underline(TextIssue::Kind kind)
{
    QTextCharFormat format;
    if (kind == TextIssue::Kind::Spelling) {
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(QColor(0xe0, 0x3e, 0x3e));
    } else {
        format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        format.setUnderlineColor(QColor(0xe8, 0xa3, 0x17));
    }
    return format;
}

constexpr int maximumSuggestions = 5;

// Finds the fragment that holds the offset. Fragment positions count from the start of the
// document, so the block's position is taken off first. The end is exclusive: with fragments of 5
// and 3 characters, offset 5 belongs to the second.
bool isInInlineCode(const QTextBlock &block, int offset)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position() - block.position();
        if (offset >= start && offset < start + fragment.length())
            return richtext::hasMark(fragment.charFormat(), richtext::Mark::Code);
    }
    return false;
}

} // namespace

SpellcheckHighlighter::SpellcheckHighlighter(RichTextEdit *edit)
    : QSyntaxHighlighter(static_cast<QObject *>(edit))
    , m_edit(edit)
{
    followDocument();
    connect(edit, &RichTextEdit::documentReplaced, this, &SpellcheckHighlighter::followDocument);
    // Comes last because a dictionary that is already loaded is taken, and may redraw, within this
    // call.
    loadDictionary();
}

void SpellcheckHighlighter::loadDictionary()
{
    const QString variant = m_settings.englishDictionary;
    const QFuture<SpellChecker> dictionary = SpellChecker::systemEnglish(variant);
    if (dictionary.isFinished()) {
        takeDictionary(dictionary.result());
        return;
    }
    auto *watcher = new QFutureWatcher<SpellChecker>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, variant] {
        // A dictionary chosen meanwhile is on its way instead.
        if (variant == m_settings.englishDictionary)
            takeDictionary(watcher->result());
        watcher->deleteLater();
    });
    // Set after the connection, so that a load finishing in between cannot be missed.
    watcher->setFuture(dictionary);
}

void SpellcheckHighlighter::followDocument()
{
    // Drawn at once rather than on the next turn of the event loop, where the edit would take the
    // redraw for a change of the text.
    m_edit->changeAppearance([this] {
        setDocument(m_edit->document());
        rehighlight();
    });
}

void SpellcheckHighlighter::takeDictionary(const SpellChecker &dictionary)
{
    m_spelling = dictionary;
    // The new checker replaces the old one together with its accepted words, so they are set
    // again.
    m_spelling.setAcceptedWords(m_settings.customWords, m_settings.ignoredWords);
    // With spelling switched off nothing shown depends on the dictionary; switching it on later
    // redraws from apply().
    if (m_settings.chaptersEnabled && m_settings.englishSpellingEnabled)
        redraw();
}

void SpellcheckHighlighter::redraw()
{
    m_edit->changeAppearance([this] { rehighlight(); });
}

void SpellcheckHighlighter::apply(const SpellcheckSettings &settings)
{
    const bool wordsChanged =
        settings.customWords != m_settings.customWords || settings.ignoredWords != m_settings.ignoredWords;
    const bool switchesChanged = settings.chaptersEnabled != m_settings.chaptersEnabled ||
                                 settings.englishSpellingEnabled != m_settings.englishSpellingEnabled ||
                                 settings.chineseGrammarEnabled != m_settings.chineseGrammarEnabled;
    const bool dictionaryChanged = settings.englishDictionary != m_settings.englishDictionary;
    // The comparisons above need the old settings, while loadDictionary() below reads the new
    // variant from m_settings.
    m_settings = settings;
    if (dictionaryChanged) {
        loadDictionary();
        return;
    }
    if (wordsChanged)
        m_spelling.setAcceptedWords(settings.customWords, settings.ignoredWords);
    if (wordsChanged || switchesChanged)
        redraw();
}

// The formats of the previous pass are dropped before this runs, so returning early leaves the
// paragraph without underlines.
void SpellcheckHighlighter::highlightBlock(const QString &text)
{
    if (!checksBlock(currentBlock()))
        return;
    for (const TextIssue &issue : issuesOf(text)) {
        if (!isInInlineCode(currentBlock(), issue.start))
            setFormat(issue.start, issue.length, underline(issue.kind));
    }
}

std::optional<SpellcheckHighlighter::Misspelling> SpellcheckHighlighter::misspellingAt(int position) const
{
    const QTextBlock block = document() ? document()->findBlock(position) : QTextBlock();
    if (!block.isValid() || !checksBlock(block) || !m_settings.englishSpellingEnabled)
        return std::nullopt;
    const int offset = position - block.position();
    for (const TextIssue &issue : m_spelling.check(block.text())) {
        // Both ends count, so a caret right after the last letter still finds the word: one that
        // starts at 4 with length 5 answers to offsets 4 to 9.
        if (offset < issue.start || offset > issue.start + issue.length || isInInlineCode(block, issue.start))
            continue;
        const QString word = block.text().mid(issue.start, issue.length);
        return Misspelling{block.position() + issue.start, word,
                           m_spelling.suggestions(word, maximumSuggestions)};
    }
    return std::nullopt;
}

bool SpellcheckHighlighter::checksBlock(const QTextBlock &block) const
{
    return m_settings.chaptersEnabled &&
           richtext::blockKind(block.blockFormat()) != richtext::BlockKind::CodeBlock;
}

QList<TextIssue> SpellcheckHighlighter::issuesOf(const QString &text) const
{
    QList<TextIssue> issues;
    if (m_settings.englishSpellingEnabled)
        issues += m_spelling.check(text);
    // Hints come after spelling, so where two issues overlap the hint's underline replaces the
    // other.
    if (m_settings.chineseGrammarEnabled)
        issues += ChineseGrammarHints::check(text);
    return issues;
}

} // namespace tessaly
