/*
 * Holds the import draft of one book in memory and writes it back as it is edited. The setters
 * change m_draft, call store and then, where views depend on the change, emit a signal, so slots
 * see the state that was just stored. Card choices live apart in m_choices, keyed by suggestion
 * id, and are dropped whenever the suggestions are replaced. showBook comes first: until it has
 * given a book, edits stay in memory.
 */
#include "import/importsession.h"

#include "import/chaptersplit.h"
#include "import/suggestionpreparation.h"

#include <algorithm>

namespace tessaly {

ImportSession::ImportSession(Preferences &preferences, const QString &sourceFolder, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_texts(sourceFolder)
{}

void ImportSession::showBook(const std::optional<QString> &bookId)
{
    m_bookId = bookId;
    // The draft has to be read before restore, which works on its list of sources. Both are done
    // before the signals, so views do not draw a half-loaded book.
    m_draft = bookId ? readImportDraft(m_preferences, *bookId) : ImportDraft();
    if (bookId)
        m_texts.restore(*bookId, m_draft.sources);
    m_choices.clear();
    Q_EMIT sourcesChanged();
    Q_EMIT suggestionsChanged();
}

QList<ImportSource> ImportSession::queue(const QString &draftLabel) const
{
    return importQueue(m_draft.sources, m_draft.sourceTitle, m_draft.sourceText, draftLabel);
}

void ImportSession::setSourceTitle(const QString &title)
{
    if (m_draft.sourceTitle == title)
        return;
    m_draft.sourceTitle = title;
    store();
}

void ImportSession::setSourceText(const QString &text)
{
    // Unchanged text causes no write and no signal, so a view that sets the same text again in
    // reply to sourcesChanged does not start a loop.
    if (m_draft.sourceText == text)
        return;
    m_draft.sourceText = text;
    store();
    Q_EMIT sourcesChanged();
}

void ImportSession::setMode(const QString &mode)
{
    m_draft.mode = mode;
    store();
}

void ImportSession::setTarget(const QString &target)
{
    m_draft.target = target;
    store();
}

void ImportSession::setWorldKind(const QString &kind)
{
    m_draft.worldKind = kind;
    store();
}

void ImportSession::setCustomCategory(const QString &category)
{
    m_draft.customCategory = category;
    store();
}

void ImportSession::setSplitChapters(bool split)
{
    m_draft.splitChapters = split;
    store();
}

bool ImportSession::addSource(const QString &draftLabel)
{
    // A title of blanks counts as none, and the draft label takes its place. When no source
    // results, the method returns before the fields are cleared, so nothing typed is lost.
    const QString typed = m_draft.sourceTitle.trimmed();
    std::optional<ImportSource> source =
        sourceFromPaste(typed, m_draft.sourceText, typed.isEmpty() ? draftLabel : typed, draftLabel);
    if (!source)
        return false;
    m_draft.sources.append(*source);
    m_draft.sourceTitle.clear();
    m_draft.sourceText.clear();
    store();
    Q_EMIT sourcesChanged();
    return true;
}

void ImportSession::removeSource(const QString &sourceId)
{
    m_draft.sources.removeIf([&](const ImportSource &source) { return source.id == sourceId; });
    storeAndPrune();
    Q_EMIT sourcesChanged();
}

void ImportSession::clearSources()
{
    m_draft.sources.clear();
    m_draft.suggestions.clear();
    m_choices.clear();
    storeAndPrune();
    Q_EMIT sourcesChanged();
    Q_EMIT suggestionsChanged();
}

void ImportSession::appendSources(const QList<ImportSource> &sources)
{
    m_draft.sources.append(sources);
    // Headings are counted for each source alone, not summed over the files. The flag is only ever
    // turned on here, so an author's earlier choice to split survives files without headings.
    if (std::any_of(sources.cbegin(), sources.cend(), [](const ImportSource &source) {
            return chapterHeadingCount(source.content) >= kSplitHeadingsThreshold;
        }))
        m_draft.splitChapters = true;
    m_draft.suggestions.clear();
    m_choices.clear();
    store();
    Q_EMIT sourcesChanged();
    Q_EMIT suggestionsChanged();
}

void ImportSession::setSuggestions(const QList<ImportSuggestion> &suggestions)
{
    m_draft.suggestions = suggestions;
    m_choices.clear();
    store();
    Q_EMIT suggestionsChanged();
}

const ImportSuggestion *ImportSession::suggestion(const QString &id) const
{
    // The pointer leads into the draft's own list; do not keep it across a call that changes the
    // suggestions. An unknown id gives nullptr.
    const auto found = std::find_if(m_draft.suggestions.cbegin(), m_draft.suggestions.cend(),
                                    [&](const ImportSuggestion &suggestion) { return suggestion.id == id; });
    return found == m_draft.suggestions.cend() ? nullptr : &*found;
}

void ImportSession::removeSuggestion(const QString &id)
{
    // When no suggestion has this id, nothing is written or announced.
    if (m_draft.suggestions.removeIf(
            [&](const ImportSuggestion &suggestion) { return suggestion.id == id; }) == 0)
        return;
    m_choices.remove(id);
    store();
    Q_EMIT suggestionsChanged();
}

void ImportSession::setSelected(const QString &id, bool selected)
{
    for (ImportSuggestion &suggestion : m_draft.suggestions) {
        // Acts only on a real change, and sends the narrower selectionChanged, so that views need
        // not rebuild their cards for one tick.
        if (suggestion.id == id && suggestion.selected != selected) {
            suggestion.selected = selected;
            store();
            Q_EMIT selectionChanged();
            return;
        }
    }
}

void ImportSession::setAllSelected(bool selected)
{
    for (ImportSuggestion &suggestion : m_draft.suggestions)
        suggestion.selected = selected;
    store();
    Q_EMIT suggestionsChanged();
}

qsizetype ImportSession::selectedCount() const
{
    return std::count_if(m_draft.suggestions.cbegin(), m_draft.suggestions.cend(),
                         [](const ImportSuggestion &suggestion) { return suggestion.selected; });
}

ImportChoice ImportSession::choice(const QString &suggestionId) const
{
    // A choice made by the author wins. Otherwise the default is worked out afresh from the
    // suggestion and not saved; an unknown id gives an empty ImportChoice.
    if (const auto found = m_choices.constFind(suggestionId); found != m_choices.cend())
        return *found;
    const ImportSuggestion *known = suggestion(suggestionId);
    return known ? ImportChoice::defaultFor(*known) : ImportChoice();
}

void ImportSession::setChoice(const QString &suggestionId, const ImportChoice &choice)
{
    // Kept in memory only: there is no store call, so the choice is gone after showBook or new
    // suggestions.
    m_choices.insert(suggestionId, choice);
}

void ImportSession::store()
{
    if (!m_bookId)
        return;
    // The texts are handed over before the draft that lists their sources is written.
    m_texts.keep(*m_bookId, m_draft.sources);
    writeImportDraft(m_preferences, *m_bookId, m_draft);
}

void ImportSession::storeAndPrune()
{
    // The shortened draft is written first, so texts are pruned only once it no longer lists their
    // sources. Methods that merely add sources or edit fields call store alone.
    store();
    if (m_bookId)
        m_texts.prune(*m_bookId, m_draft.sources);
}

} // namespace tessaly
