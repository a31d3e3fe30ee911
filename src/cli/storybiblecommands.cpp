#include "cli/commandline.h"

#include "export/documentpdf.h"
#include "storybible/characterprofile.h"
#include "storybible/structuredocument.h"

namespace tessaly {

int CommandLine::exportCharacterPdf(const Database &db, const QString &characterId, const QString &output)
{
    if (output.isEmpty())
        return fail(QStringLiteral("export character-pdf needs -o FILE"), Usage);
    const std::optional<CharacterProfileSources> sources = CharacterProfileSources::read(db, characterId);
    if (!sources)
        return fail(QStringLiteral("no character with the id %1").arg(characterId));
    const DocumentPdfResult written = saveDocumentPdf(output, characterProfileDocument(*sources));
    if (!written.ok)
        return fail(QStringLiteral("%1: %2").arg(output, written.error));
    return Success;
}

int CommandLine::exportStructurePdf(const Database &db, const QString &bookId, const QString &output)
{
    if (output.isEmpty())
        return fail(QStringLiteral("export structure-pdf needs -o FILE"), Usage);
    const std::optional<StructureDocumentSources> sources = StructureDocumentSources::read(db, bookId);
    if (!sources)
        return fail(QStringLiteral("no book with the id %1").arg(bookId));
    const DocumentPdfResult written = saveDocumentPdf(output, structureDocument(*sources));
    if (!written.ok)
        return fail(QStringLiteral("%1: %2").arg(output, written.error));
    return Success;
}

} // namespace tessaly
