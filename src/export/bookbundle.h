#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// Everything of one book, read at one moment: the source of both Markdown layouts. Records of a
// table come in ascending id order, the chapters in chapter order.
struct BookBundle
{
    QString exportedAt;
    Record book;
    Record project; // null when the book has none
    std::vector<Record> chapters;
    std::vector<Record> chapterAnalyses;
    std::vector<Record> characters;
    std::vector<Record> characterRelations;
    std::vector<Record> characterArcs;
    std::vector<Record> abilities;
    std::vector<Record> items;
    std::vector<Record> worldEntries;
    std::vector<Record> storyActs;
    std::vector<Record> sceneCards;
    std::vector<Record> foreshadowing;
    std::vector<Record> conflicts;
    std::vector<Record> notes;
    std::vector<Record> inspirationCards;
    std::vector<Record> platforms;
    std::vector<Record> platformStats;
    // Pictures of the book, its characters, world entries and inspiration cards.
    std::vector<Record> assets;
    // Records of the book left out because their stored document is damaged ("table/key").
    QStringList skipped;
};

// Nothing for a book id that does not exist or whose record is damaged.
std::optional<BookBundle> buildBookBundle(const Database &db, const QString &bookId);

} // namespace tessaly
