/*
 * Turns a typed query into a short list of reference notes and supplies the labels for showing
 * them. Notes are scanned in the order scopeAiReferences returns, and scanning stops at the limit,
 * so that order decides which ones are offered.
 */
#include "writing/referencementions.h"

#include "ai/aireferences.h"
#include "app/i18n.h"
#include "store/database.h"

namespace tessaly {

std::vector<ReferenceMention> findReferenceMentions(const Database &database, const QString &bookId,
                                                    const QString &query)
{
    const QString needle = query.toLower();
    std::vector<ReferenceMention> mentions;
    for (const Record &note : scopeAiReferences(database, bookId)) {
        const QStringList tags = tagsBesidesReference(note);
        const QString haystack =
            (textField(note, "title") + QLatin1Char(' ') + tags.join(QLatin1Char(' '))).toLower();
        // An empty query matches every note, so the list then holds the first eight.
        if (!haystack.contains(needle))
            continue;
        // A note without further tags gets an empty category here, because value(0) tolerates an
        // empty list.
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
    // The comparison is exact: "magic" is looked up as "ref.tag.magic", while "Magic" is shown as
    // stored.
    if (presets.contains(tag))
        return translate(QStringLiteral("ref.tag.") + tag);
    return tag;
}

} // namespace tessaly
