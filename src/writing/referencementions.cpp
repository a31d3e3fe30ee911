#include "writing/referencementions.h"

#include "app/i18n.h"
#include "store/database.h"

#include <algorithm>

namespace tessaly {
namespace {

const QString referenceTag = QStringLiteral("ai-reference");

QStringList otherTags(const Record &note)
{
    QStringList tags = textListField(note, "tags");
    tags.removeAll(referenceTag);
    return tags;
}

// Library order: pinned first, then updatedAt descending (ISO text compares as time).
bool libraryOrder(const Record &a, const Record &b)
{
    const bool pinnedA = boolField(a, "pinned");
    const bool pinnedB = boolField(b, "pinned");
    if (pinnedA != pinnedB)
        return pinnedA;
    return textField(a, "updatedAt") > textField(b, "updatedAt");
}

} // namespace

std::vector<ReferenceMention> findReferenceMentions(const Database &database, const QString &bookId,
                                                    const QString &query)
{
    std::vector<Record> references;
    for (Record &note : database.all(QStringLiteral("notes"))) {
        const QString noteBook = textField(note, "bookId");
        if ((noteBook.isEmpty() || noteBook == bookId) && textListField(note, "tags").contains(referenceTag))
            references.push_back(std::move(note));
    }
    std::stable_sort(references.begin(), references.end(), libraryOrder);

    const QString needle = query.toLower();
    std::vector<ReferenceMention> mentions;
    for (const Record &note : references) {
        const QStringList tags = otherTags(note);
        const QString haystack =
            (textField(note, "title") + QLatin1Char(' ') + tags.join(QLatin1Char(' '))).toLower();
        if (!haystack.contains(needle))
            continue;
        mentions.push_back({textField(note, "id"), textField(note, "title"), tags.value(0)});
        if (int(mentions.size()) == referenceMentionLimit)
            break;
    }
    return mentions;
}

QString referenceMentionTitle(const ReferenceMention &mention)
{
    return mention.title.isEmpty()
               ? translate(QStringLiteral("ref.untitled"), {}, QStringLiteral("Untitled reference"))
               : mention.title;
}

QString referenceCategoryLabel(const QString &tag)
{
    static const QStringList presets{QStringLiteral("faction"),   QStringLiteral("history"),
                                     QStringLiteral("magic"),     QStringLiteral("character"),
                                     QStringLiteral("geography"), QStringLiteral("culture"),
                                     QStringLiteral("other")};
    if (tag.isEmpty())
        return translate(QStringLiteral("ref.tag.other"), {}, QStringLiteral("Other"));
    if (presets.contains(tag))
        return translate(QStringLiteral("ref.tag.") + tag);
    return tag;
}

} // namespace tessaly
