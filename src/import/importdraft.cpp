/*
 * Converts a book's import workspace to and from the record kept in the preferences. Writing
 * shortens long texts, so a draft over the limits does not come back whole. Reading accepts any
 * record: each field is checked alone, and an unusable one falls back without losing the rest. The
 * read and write functions at the end build the same key from the book id, which is what ties a
 * draft to its book.
 */
#include "import/importdraft.h"

#include "import/sourcetext.h"
#include "store/preferences.h"

namespace tessaly {

namespace {

// Applied when storing only; texts read back are taken as they are.
constexpr qsizetype kSourceTextLimit = 120000;
constexpr qsizetype kSourceLimit = 80000;
constexpr qsizetype kSuggestionContentLimit = 8000;
constexpr qsizetype kSuggestionSummaryLimit = 600;

// An unlisted value counts as absent: a stored mode of "auto" becomes the fallback "manual".
QString choice(const Record &record, const char *field, const QStringList &allowed, const QString &fallback)
{
    const QString value = textField(record, field);
    return allowed.contains(value) ? value : fallback;
}

// Returns a reference into the given record, which must stay alive while the list is walked. The
// shared empty array is static so that the fallback can be returned by reference too.
const Record &listField(const Record &record, const char *field)
{
    static const Record empty = Record::array();
    const auto found = record.find(field);
    return found != record.end() && found->is_array() ? *found : empty;
}

} // namespace

Record ImportDraft::toRecord() const
{
    // Starting from an array makes an empty list store as a list and not as null.
    Record storedSources = Record::array();
    for (const ImportSource &source : sources)
        storedSources.push_back({{"id", toUtf8(source.id)},
                                 {"sourceName", toUtf8(source.sourceName)},
                                 {"title", toUtf8(source.title)},
                                 {"content", toUtf8(truncateForDraft(source.content, kSourceLimit))}});
    Record storedSuggestions = Record::array();
    // Each suggestion is copied on purpose: it is shortened below, and the open draft must keep
    // its full text.
    for (ImportSuggestion suggestion : suggestions) {
        suggestion.content = truncateForDraft(suggestion.content, kSuggestionContentLimit);
        suggestion.summary = truncateForDraft(suggestion.summary, kSuggestionSummaryLimit);
        storedSuggestions.push_back(suggestion.toRecord());
    }
    return {{"sourceTitle", toUtf8(sourceTitle)},
            {"sourceText", toUtf8(truncateForDraft(sourceText, kSourceTextLimit))},
            {"sources", std::move(storedSources)},
            {"mode", toUtf8(mode)},
            {"target", toUtf8(target)},
            {"worldKind", toUtf8(worldKind)},
            {"customCategory", toUtf8(customCategory)},
            {"splitChapters", splitChapters},
            {"suggestions", std::move(storedSuggestions)}};
}

ImportDraft ImportDraft::fromRecord(const Record &record)
{
    ImportDraft draft;
    if (!record.is_object())
        return draft;
    draft.sourceTitle = textField(record, "sourceTitle");
    draft.sourceText = textField(record, "sourceText");
    for (const Record &source : listField(record, "sources")) {
        // Entries that are not objects are left out, and the others are still read.
        if (source.is_object())
            draft.sources.append({textField(source, "id"), textField(source, "sourceName"),
                                  textField(source, "title"), textField(source, "content")});
    }
    // The fallback is the value the new draft already holds, so the defaults live only in the
    // struct.
    draft.mode = choice(record, "mode", {QStringLiteral("manual"), QStringLiteral("ai")}, draft.mode);
    draft.target = choice(record, "target",
                          {QStringLiteral("world"), QStringLiteral("character"), QStringLiteral("note"),
                           QStringLiteral("chapter"), QStringLiteral("item")},
                          draft.target);
    draft.worldKind = choice(record, "worldKind",
                             {QStringLiteral("location"), QStringLiteral("timeline"),
                              QStringLiteral("faction"), QStringLiteral("custom")},
                             draft.worldKind);
    draft.customCategory = textField(record, "customCategory");
    draft.splitChapters = boolField(record, "splitChapters");
    for (const Record &suggestion : listField(record, "suggestions")) {
        if (suggestion.is_object())
            draft.suggestions.append(ImportSuggestion::fromRecord(suggestion));
    }
    return draft;
}

ImportDraft readImportDraft(const Preferences &preferences, const QString &bookId)
{
    return ImportDraft::fromRecord(preferences.read(PreferenceKeys::importDraft(bookId)));
}

void writeImportDraft(Preferences &preferences, const QString &bookId, const ImportDraft &draft)
{
    preferences.write(PreferenceKeys::importDraft(bookId), draft.toRecord());
}

} // namespace tessaly
