/*
 * Turns pasted text into import sources, and sources into suggested records. importQueue() puts
 * the paste still being typed after the stored sources, using the same trimming and title rules as
 * a finished paste. prepareSuggestions() cuts each source of its input into sections, makes one
 * suggestion of each, and marks duplicates once the list is complete. The results are only
 * returned; nothing is stored here.
 */
#include "import/suggestionpreparation.h"

#include "import/chaptersplit.h"
#include "import/duplicatematcher.h"
#include "import/importlinks.h"
#include "import/sourcetext.h"

namespace tessaly {

namespace {

// Markdown headings first; a manuscript without them is cut at its chapter headings when asked.
QList<ImportSection> sectionsOf(const ImportSource &source, bool splitChapters)
{
    QList<ImportSection> sections = splitSourceSections(source);
    // A text with a single "# " heading yields one section, so it can still be cut at its chapter
    // headings; two non-blank Markdown parts rule that out.
    if (splitChapters && sections.size() < 2 && chapterHeadingCount(source.content) > 0)
        return splitAtChapterHeadings(source);
    return sections;
}

} // namespace

std::optional<ImportSource> sourceFromPaste(const QString &title, const QString &text,
                                            const QString &sourceName, const QString &fallbackTitle)
{
    const QString content = text.trimmed();
    if (content.isEmpty())
        return std::nullopt;
    // A typed title wins over one guessed from the text.
    QString sourceTitle = title.trimmed();
    if (sourceTitle.isEmpty())
        sourceTitle = guessSourceTitle(content);
    if (sourceTitle.isEmpty())
        sourceTitle = fallbackTitle;
    return ImportSource{newRecordId(), sourceName, sourceTitle, content};
}

QList<ImportSource> importQueue(const QList<ImportSource> &stored, const QString &sourceTitle,
                                const QString &sourceText, const QString &draftLabel)
{
    QList<ImportSource> queue = stored;
    if (std::optional<ImportSource> draft =
            sourceFromPaste(sourceTitle, sourceText, draftLabel, draftLabel)) {
        // sourceFromPaste() makes a new id at every call; the fixed one lets the draft be
        // recognised each time the queue is rebuilt.
        draft->id = kDraftSourceId;
        queue.append(*draft);
    }
    return queue;
}

QList<ImportSuggestion> prepareSuggestions(const ImportPreparation &input)
{
    QList<ImportSuggestion> suggestions;
    for (const ImportSource &source : input.queue) {
        for (const ImportSection &section : sectionsOf(source, input.defaults.splitChapters)) {
            ImportSuggestion suggestion;
            suggestion.id = newRecordId();
            suggestion.sourceId = source.id;
            suggestion.sourceName = source.sourceName;
            suggestion.target = classifySection(section.title, section.content, input.defaults.target);
            suggestion.title = section.title.isEmpty() ? source.title : section.title;
            suggestion.content = section.content;
            suggestion.summary = shortSummary(section.content);
            if (suggestion.target == QLatin1String("world")) {
                suggestion.worldKind = input.defaults.worldKind;
                // The category goes along only with the kind "custom"; for other kinds it stays
                // empty even if the defaults hold one.
                if (suggestion.worldKind == QLatin1String("custom"))
                    suggestion.customCategory = input.defaults.customCategory;
            }
            if (suggestion.target == QLatin1String("character"))
                suggestion.role = QStringLiteral("supporting");
            if (suggestion.target == QLatin1String("item"))
                suggestion.itemType = QStringLiteral("other");
            // With neither characters nor chapters in the book there is nothing to link, so the
            // section's text is not copied. The title is joined in so that a name found only in
            // the heading counts too.
            if (!input.book.characters.empty() || !input.book.chapters.empty()) {
                const QString linkText = section.title + QLatin1Char('\n') + section.content;
                suggestion.linkedCharacterIds = linkCharacters(linkText, input.book.characters);
                suggestion.linkedChapterIds = linkChapters(linkText, input.book.chapters);
            }
            suggestions.append(std::move(suggestion));
        }
    }
    markDuplicates(suggestions, input.book);
    return suggestions;
}

} // namespace tessaly
