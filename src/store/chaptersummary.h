#pragma once

#include <QString>

#include <vector>

namespace tessaly {

class Database;

// The fields a chapter list shows, read from columns without parsing any chapter's content.
struct ChapterSummary
{
    QString id;
    QString title;
    qint64 sortOrder = 0;
    QString status;
    qint64 wordCount = 0;
    QString mood;
    QString volume; // empty: the chapter belongs to no volume

    bool operator==(const ChapterSummary &other) const = default;

    // The chapters of a book in their order: sortOrder, then createdAt as text.
    static std::vector<ChapterSummary> listOfBook(const Database &db, const QString &bookId);
};

} // namespace tessaly
