#pragma once

#include "export/documentpdf.h"
#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What the structure PDF shows of a book, read at one moment.
struct StructureDocumentSources
{
    Record book;
    std::vector<Record> acts; // the stored act records, in act order
    std::vector<Record> foreshadowing;
    std::vector<Record> conflicts;
    std::vector<Record> characters;
    std::vector<Record> arcs;

    // Nothing when the book does not exist.
    static std::optional<StructureDocumentSources> read(const Database &db, const QString &bookId);
};

// The structure as a document for the PDF renderer: "{title}｜故事結構" over the acts,
// foreshadowing, conflicts and character arcs under their fixed Chinese headings.
DocumentPdfInput structureDocument(const StructureDocumentSources &sources);
QString structureDocumentBody(const StructureDocumentSources &sources);
// "{title}_故事結構_{today's UTC date}.pdf", the title made safe as a file name.
QString structureDocumentFileName(const Record &book);

} // namespace tessaly
