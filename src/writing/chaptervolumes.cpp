/*
 * Groups chapters by the volume name each one carries; there is no separate record of a volume,
 * which lasts as long as some chapter names it. Runs and names are worked out from summaries in
 * memory, while assign() and rename() write the field in a transaction, both through setVolume().
 */
#include "writing/chaptervolumes.h"

#include "store/database.h"
#include "store/tablenames.h"
#include "store/transaction.h"

#include <algorithm>

namespace tessaly {

void ChapterVolumes::setVolume(Record &chapter, const QString &volume)
{
    if (volume.isEmpty())
        chapter.erase("volume");
    else
        chapter["volume"] = toUtf8(volume);
}

std::vector<ChapterVolumes::Run> ChapterVolumes::runs(const std::vector<ChapterSummary> &chapters)
{
    std::vector<Run> runs;
    for (size_t row = 0; row < chapters.size(); ++row) {
        // Only neighbours are joined, so a name can head several runs: volumes A, A, none, A give
        // A from row 0 with 2, none from row 2 with 1, and A from row 3 with 1.
        if (runs.empty() || runs.back().volume != chapters[row].volume)
            runs.push_back({chapters[row].volume, int(row), 0});
        ++runs.back().count;
    }
    return runs;
}

QStringList ChapterVolumes::names(const std::vector<ChapterSummary> &chapters)
{
    QStringList names;
    for (const ChapterSummary &chapter : chapters) {
        if (!chapter.volume.isEmpty() && !names.contains(chapter.volume))
            names.append(chapter.volume);
    }
    return names;
}

bool ChapterVolumes::anyVolume(const std::vector<ChapterSummary> &chapters)
{
    return std::ranges::any_of(chapters,
                               [](const ChapterSummary &chapter) { return !chapter.volume.isEmpty(); });
}

StoreResult ChapterVolumes::assign(Database &db, const QString &chapterId, const QString &volume)
{
    return db.transact({Tables::chapters}, [&](Transaction &tx) {
        std::optional<Record> chapter = db.get(Tables::chapters, chapterId);
        if (!chapter || textField(*chapter, "volume") == volume)
            return;
        setVolume(*chapter, volume);
        // With updatedAt left as it was, moving a chapter does not make its words count as changed
        // today.
        tx.put(Tables::chapters, *chapter);
    });
}

StoreResult ChapterVolumes::rename(Database &db, const QString &bookId, const QString &volume,
                                   const QString &typed)
{
    const QString name = typed.trimmed();
    // The name is compared after trimming, so adding a space to the old one opens no transaction.
    // Chapters without a volume are not a group that can be renamed.
    if (volume.isEmpty() || name.isEmpty() || name == volume)
        return {};
    return db.transact({Tables::chapters}, [&](Transaction &tx) {
        std::vector<Record> renamed;
        // The lookup finds the name in every book, so chapters of other books are passed over.
        // Taking a name already in use merges the two volumes.
        for (Record &chapter : db.where(Tables::chapters, QStringLiteral("volume"), toUtf8(volume))) {
            if (textField(chapter, "bookId") != bookId)
                continue;
            setVolume(chapter, name);
            renamed.push_back(std::move(chapter));
        }
        tx.putMany(Tables::chapters, renamed);
    });
}

} // namespace tessaly
