#pragma once

#include "export/documentpdf.h"
#include "export/exportfiles.h"
#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What the project document shows of one chapter: never its whole content, only the opening the
// document prints when the chapter has no summary.
struct ProjectChapter
{
    QString title;
    qint64 wordCount = 0;
    QString summary;
    QString opening; // the first characters of the content's plain text
};

// Everything the project document shows, read at one moment.
struct ProjectSources
{
    Record book;
    Record project = Record::object();    // empty when the book has no project record
    std::vector<ProjectChapter> chapters; // in chapter order
    std::vector<Record> characters;       // ascending id
    std::vector<Record> worldEntries;     // ascending id, the listed ones only
    qint64 totalWords = 0;

    // Nothing when the book does not exist.
    static std::optional<ProjectSources> read(const Database &db, const QString &bookId);
};

// The document for the PDF renderer: the title "{book title}｜完整專案" and the body with its six
// fixed Chinese sections (overview, description, synopsis, characters, world, chapters).
DocumentPdfInput projectDocument(const ProjectSources &sources);
QString projectDocumentBody(const ProjectSources &sources);

// Reads the book at one moment and writes its project document as PDF, atomically: the one way
// both the view and the command line make the file. Fails without writing for an unknown book.
// Safe on any thread that has its own connection.
ExportResult writeProjectPdf(const Database &db, const QString &bookId, const QString &path,
                             const DocumentPdfProgress &progress = {});

// "{title}_完整專案_{day key}.pdf", the title made safe as a file name ("project" when empty).
QString projectPdfFileName(const QString &bookTitle, const QString &dayKey);

} // namespace tessaly
