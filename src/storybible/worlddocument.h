#pragma once

#include "export/documentpdf.h"
#include "store/record.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What the world PDF shows, read at one moment: the book's title, its world entries in ascending
// id order and the data URLs of their images by asset id.
struct WorldDocumentSources
{
    QString bookTitle;
    std::vector<Record> entries;
    QHash<QString, QString> images;

    // Nothing when the book does not exist.
    static std::optional<WorldDocumentSources> read(const Database &db, const QString &bookId);
};

// The document for the PDF renderer, in the language's texts and dates: "{book} | World Building"
// and, for each kind that has entries, a section of its entries with their creation dates, images
// and descriptions. The world-building view and tessaly-cli both export this.
DocumentPdfInput worldDocument(const WorldDocumentSources &sources, const QString &language);
QString worldDocumentBody(const WorldDocumentSources &sources, const QString &language);

// "{book}_world_{today's UTC date}.pdf", the title made safe as a file name ("world" without one).
QString worldDocumentFileName(const QString &bookTitle);

} // namespace tessaly
