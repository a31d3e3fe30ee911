/*
 * Compares suggestions with the records the book already has. The constructor flattens five kinds
 * of record into entries holding a normalised title and, where the kind has a text, a normalised
 * opening; match then puts a suggestion through the same normalising and looks only at the kind
 * its target names. Both sides must go through normalizeForMatch and opening, or equal texts would
 * stop comparing equal.
 */
#include "import/duplicatematcher.h"

#include "app/i18n.h"

#include <QRegularExpression>

namespace tessaly {

namespace {

constexpr qsizetype kOpeningLength = 220;

// Normalising is local, so the opening of a long text comes from a prefix of it: a whole chapter
// is lowered and collapsed only when its start is mostly white space.
QString opening(const QString &text)
{
    // The prefix is 880 characters. A text of 1000 that starts with 700 spaces has at most 180
    // characters left in it, too few for an opening, so the whole text is normalised after all.
    constexpr qsizetype prefixLength = 4 * kOpeningLength;
    if (text.size() > prefixLength) {
        const QString start = normalizeForMatch(text.left(prefixLength));
        if (start.size() > kOpeningLength)
            return start.left(kOpeningLength);
    }
    return normalizeForMatch(text).left(kOpeningLength);
}

} // namespace

QString normalizeForMatch(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.toLower().replace(spaces, QStringLiteral(" ")).trimmed();
}

DuplicateMatcher::DuplicateMatcher(const ImportBook &book)
{
    // target, records, title field, text field (none: titles only), untitled text key
    const struct
    {
        const char *target;
        const std::vector<Record> &records;
        const char *titleField;
        const char *textField;
        const char *untitledKey;
    } kinds[] = {
        {"chapter", book.chapters, "title", "content", "import.untitled.chapter"},
        {"character", book.characters, "name", nullptr, "import.untitled.character"},
        {"world", book.worldEntries, "name", "description", "import.untitled.entry"},
        {"item", book.items, "name", "effect", "import.untitled.item"},
        {"note", book.notes, "title", "content", "import.untitled.note"},
    };
    for (const auto &kind : kinds) {
        Kind matched{QString::fromLatin1(kind.target), {}};
        const QString untitled = translate(QString::fromLatin1(kind.untitledKey));
        matched.entries.reserve(kind.records.size());
        for (const Record &record : kind.records) {
            const QString title = textField(record, kind.titleField);
            const bool hasOpening = kind.textField != nullptr;
            // The key comes from the record's own title, not from the untitled text shown for it,
            // so an untitled record has an empty key.
            matched.entries.push_back(
                {textField(record, "id"), title.isEmpty() ? untitled : title, normalizeForMatch(title),
                 hasOpening ? opening(textField(record, kind.textField)) : QString(), hasOpening});
        }
        m_kinds.push_back(std::move(matched));
    }
}

const DuplicateMatcher::Kind *DuplicateMatcher::kindOf(const QString &target) const
{
    for (const Kind &kind : m_kinds) {
        if (kind.target == target)
            return &kind;
    }
    return nullptr;
}

std::optional<SuggestionDuplicate> DuplicateMatcher::match(const ImportSuggestion &suggestion) const
{
    const Kind *kind = kindOf(suggestion.target);
    if (!kind)
        return std::nullopt;
    const QString key = normalizeForMatch(suggestion.title);
    const QString start = opening(suggestion.content);
    for (const Entry &entry : kind->entries) {
        // The first record in book order that fits by title or by text wins. hasOpening keeps
        // characters, whose opening is empty, from matching a suggestion with blank content.
        if (entry.key == key || (entry.hasOpening && entry.opening == start))
            return SuggestionDuplicate{kind->target, entry.id, entry.title};
    }
    return std::nullopt;
}

void markDuplicates(QList<ImportSuggestion> &suggestions, const ImportBook &book)
{
    const DuplicateMatcher matcher(book);
    // The assignment also clears an earlier duplicate when nothing matches now.
    for (ImportSuggestion &suggestion : suggestions)
        suggestion.duplicate = matcher.match(suggestion);
}

} // namespace tessaly
