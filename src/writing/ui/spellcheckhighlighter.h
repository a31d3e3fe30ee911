#pragma once

#include "settings/spellchecksettings.h"
#include "writing/spellchecker.h"

#include <QSyntaxHighlighter>

namespace tessaly {

// Underlines misspelt English words (red, wavy) and Chinese character hints (amber, dashed) in a
// document. The underlines live in the layout only: the document, its revision and the stored
// HTML never change.
class SpellcheckHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellcheckHighlighter)

public:
    // Installs on the document of a text edit given as parent; a replaced document is handed
    // over with setDocument().
    explicit SpellcheckHighlighter(QObject *parent);

    // Redraws the underlines when the settings change what is flagged.
    void apply(const SpellcheckSettings &settings);
    const SpellcheckSettings &settings() const { return m_settings; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QList<TextIssue> issuesOf(const QString &text);
    bool isInInlineCode(int position) const;

    SpellChecker m_spelling;
    SpellcheckSettings m_settings;
};

} // namespace tessaly
