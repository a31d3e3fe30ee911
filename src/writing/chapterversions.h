#pragma once

#include "store/record.h"
#include "writing/chaptersaver.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;
class Transaction;

// The kept versions of chapters (chapterVersions). A version holds a chapter's title and text as
// they were before something wrote over them; lists read only its light columns, never the text.
class ChapterVersions final
{
public:
    struct Listed
    {
        QString id;
        QDateTime createdAt; // UTC
        qint64 words = 0;
    };

    // Stores a version of chapter (its fields as stored, content its stored text) and prunes the
    // versions of its book in the same transaction, which must name chapterVersions. Returns the
    // new version's id; empty when the text is empty, as there is nothing to keep.
    static QString keep(Transaction &tx, const Record &chapter, const QString &content, const QDateTime &now);
    // Newest first; at most limit when limit is not 0.
    static std::vector<Listed> ofChapter(const Database &db, const QString &chapterId, size_t limit = 0);
    static std::optional<Record> find(const Database &db, const QString &versionId);
    // Puts a version's text back into its chapter through the saving routine, which keeps the
    // text it replaces as a version first (the outcome's versionId: restoring it undoes this).
    static ChapterSaver::Outcome restore(Database &db, const QString &versionId);
};

} // namespace tessaly
