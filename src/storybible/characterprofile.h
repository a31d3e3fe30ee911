#pragma once

#include "export/documentpdf.h"
#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What a character's profile document shows, read at one moment.
struct CharacterProfileSources
{
    Record character;
    std::vector<Record> characters; // the book's characters, to name related ones
    std::vector<Record> relations;  // the character's own relations, ascending id
    std::vector<Record> chapters;   // the book's chapters in chapter order
    std::vector<Record> images;     // the character's image assets, ascending id

    // Nothing when the character does not exist.
    static std::optional<CharacterProfileSources> read(const Database &db, const QString &characterId);
};

// The profile as a document for the PDF renderer: the title "{name}｜角色檔案" and the body with
// its fixed Chinese sections. typeFilter: the relation type chip in force ("" for all).
DocumentPdfInput characterProfileDocument(const CharacterProfileSources &sources,
                                          const QString &typeFilter = {});
QString characterProfileBody(const CharacterProfileSources &sources, const QString &typeFilter = {});

// "{name}_角色檔案_{today's UTC date}.pdf", the name made safe as a file name.
QString characterProfileFileName(const Record &character);

} // namespace tessaly
