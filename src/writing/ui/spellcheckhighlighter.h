#pragma once

#include "settings/spellchecksettings.h"
#include "writing/spellchecker.h"

#include <QSyntaxHighlighter>

#include <optional>

namespace tessaly {

class RichTextEdit;

// Underlines misspelt English words (red, wavy) and Chinese character hints (amber, dashed) in a
// document. The underlines live in the layout only: the document, its revision and the stored
// HTML never change.
class SpellcheckHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellcheckHighlighter)

public:
    // Decorates the edit's document and each document a load brings; owned by the edit. English
    // words are checked once the dictionary has been read in the background.
    explicit SpellcheckHighlighter(RichTextEdit *edit);

    // Redraws the underlines when the settings change what is flagged.
    void apply(const SpellcheckSettings &settings);
    const SpellcheckSettings &settings() const { return m_settings; }

    // The underlined English word at a position of the document, if any.
    struct Misspelling
    {
        int start = 0; // in the document
        QString word;
        QStringList suggestions;
    };
    std::optional<Misspelling> misspellingAt(int position) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    void followDocument();
    void loadDictionary();
    void takeDictionary(const SpellChecker &dictionary);
    void redraw();
    bool checksBlock(const QTextBlock &block) const;
    QList<TextIssue> issuesOf(const QString &text) const;

    RichTextEdit *m_edit = nullptr;
    SpellChecker m_spelling;
    SpellcheckSettings m_settings;
};

} // namespace tessaly
