#pragma once

#include "store/chaptersummary.h"
#include "store/record.h"
#include "writing/chapterversions.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What the desk shows beside the chapters, read in one pass: each table once, chapter titles
// from the list already read, no chapter parsed. The loose drafts belong to the book; the rest to
// the chapter shown (empty without one).
struct DeskPanelContent
{
    static constexpr size_t looseDraftLimit = 6;
    static constexpr size_t versionLimit = 5;
    static constexpr qsizetype noteExcerpt = 120;

    struct Foreshadow
    {
        QString description;
        bool resolved = false;
        std::optional<QString> revealTitle; // the reveal chapter's stored title; none when not found
    };
    struct Note
    {
        QString title;
        QString excerpt; // the first characters of the stored content
    };

    std::vector<QString> looseDrafts; // titles of notes linked to no chapter, up to six
    std::vector<Record> characters;   // the chapter's characters, or all of the book's
    std::vector<Foreshadow> foreshadowing;
    QString summary;
    std::vector<Note> notes;                       // linked to the chapter, pinned first
    std::vector<Record> references;                // reference notes usable in the book, in library order
    std::vector<ChapterVersions::Listed> versions; // newest first

    // chapter: the shown chapter's record (its text may be left out).
    static DeskPanelContent read(const Database &db, const QString &bookId,
                                 const std::optional<Record> &chapter,
                                 const std::vector<ChapterSummary> &chapters);
};

} // namespace tessaly
