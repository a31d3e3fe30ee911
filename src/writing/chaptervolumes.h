#pragma once

#include "store/chaptersummary.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

class Database;

// Volumes group a book's chapters: a chapter's volume is a name it carries (none when empty), and
// the list shows each run of chapters of one volume, in chapter order, under its heading.
class ChapterVolumes final
{
public:
    struct Run
    {
        QString volume;
        int first = 0; // row of the run's first chapter
        int count = 0;
    };

    static std::vector<Run> runs(const std::vector<ChapterSummary> &chapters);
    // Every volume name once, in the order of its first chapter.
    static QStringList names(const std::vector<ChapterSummary> &chapters);
    static bool anyVolume(const std::vector<ChapterSummary> &chapters);
    // The field in a chapter record: absent for no volume.
    static void setVolume(Record &chapter, const QString &volume);
    // Puts the chapter into the volume (out of every volume when empty), keeping its updatedAt.
    static StoreResult assign(Database &db, const QString &chapterId, const QString &volume);
    // Every chapter of the book in the volume takes the new name (trimmed), in one transaction;
    // a blank name changes nothing.
    static StoreResult rename(Database &db, const QString &bookId, const QString &volume,
                              const QString &typed);
};

} // namespace tessaly
