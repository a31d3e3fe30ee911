/*
 * Answers questions about saved reference records and leaves the records unchanged. The tag filter
 * and the tag counts share one test, so the number beside a preset equals what the filter keeps
 * for that tag when the search is empty. The search and the preview read the record's text fields
 * directly.
 */
#include "reference/referencelibrary.h"

#include "ai/aireferences.h"
#include "app/i18n.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr qsizetype kPreviewLength = 120;

// The stored tag has to equal the asked one in full, letter case included.
bool carries(const Record &reference, const QString &tag)
{
    return textListField(reference, "tags").contains(tag);
}

} // namespace

const QStringList &presetReferenceTags()
{
    static const QStringList tags{QStringLiteral("faction"),   QStringLiteral("history"),
                                  QStringLiteral("magic"),     QStringLiteral("character"),
                                  QStringLiteral("geography"), QStringLiteral("culture"),
                                  QStringLiteral("other")};
    return tags;
}

QString referenceTagLabel(const QString &tag)
{
    // A tag outside the presets has no text key, so it is returned as stored; "magic" is looked up
    // as "ref.tag.magic".
    return presetReferenceTags().contains(tag) ? translate(QStringLiteral("ref.tag.") + tag) : tag;
}

bool matchesReferenceSearch(const Record &reference, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    // The spaces keep the last word of one field from running into the first word of the next.
    const QString haystack = textField(reference, "title") + QLatin1Char(' ') +
                             textField(reference, "content") + QLatin1Char(' ') +
                             tagsBesidesReference(reference).join(QLatin1Char(' '));
    return haystack.toLower().contains(needle);
}

std::vector<Record> filterReferences(const std::vector<Record> &references, const QString &search,
                                     const QString &tag)
{
    std::vector<Record> kept;
    std::copy_if(
        references.begin(), references.end(), std::back_inserter(kept), [&](const Record &reference) {
            // The tag test comes first, so the joined search text is not built for records that
            // fail it.
            return (tag.isEmpty() || carries(reference, tag)) && matchesReferenceSearch(reference, search);
        });
    return kept;
}

QList<std::pair<QString, qsizetype>> referenceTagCounts(const std::vector<Record> &references)
{
    // A reference with two presets is counted under both, and one with only custom tags just here,
    // so the preset counts need not add up to this total.
    QList<std::pair<QString, qsizetype>> counts{{QString(), qsizetype(references.size())}};
    for (const QString &tag : presetReferenceTags())
        counts.append({tag, std::count_if(references.begin(), references.end(),
                                          [&](const Record &reference) { return carries(reference, tag); })});
    return counts;
}

QString referencePreview(const Record &reference)
{
    // Trimming before the cut keeps leading white space from using up part of the 120 characters.
    return textField(reference, "content").trimmed().left(kPreviewLength);
}

bool isVideoReference(const Record &reference)
{
    return textField(reference, "sourceName").contains(QLatin1String("youtube"), Qt::CaseInsensitive);
}

} // namespace tessaly
