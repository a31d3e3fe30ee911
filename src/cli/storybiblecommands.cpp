/*
 * Exports a character, a book's world or its structure as a PDF file. The three commands differ in
 * the sources they read and the document they build from them; each passes this as a function to
 * exportDocumentPdf, which checks the output path, calls it, saves the result and reports errors
 * in one way.
 */
#include "cli/commandline.h"

#include "app/i18n.h"
#include "export/documentpdf.h"
#include "storybible/characterprofile.h"
#include "storybible/structuredocument.h"
#include "storybible/worlddocument.h"

namespace tessaly {

// command and what serve the error texts only. document returns no value when the id is unknown;
// being a function, it is not called, and nothing is read, until the output path has been checked.
int CommandLine::exportDocumentPdf(const QString &command, const QString &what, const QString &id,
                                   const QString &output,
                                   const std::function<std::optional<DocumentPdfInput>()> &document)
{
    if (output.isEmpty())
        return fail(QStringLiteral("export %1 needs -o FILE").arg(command), Usage);
    const std::optional<DocumentPdfInput> input = document();
    if (!input)
        return fail(QStringLiteral("no %1 with the id %2").arg(what, id));
    const DocumentPdfResult written = saveDocumentPdf(output, *input);
    if (!written.ok)
        return fail(QStringLiteral("%1: %2").arg(output, written.error));
    return Success;
}

int CommandLine::exportCharacterPdf(const Database &db, const QString &characterId, const QString &output)
{
    // The lambda may capture by reference because exportDocumentPdf calls it before returning and
    // does not keep it.
    return exportDocumentPdf(QStringLiteral("character-pdf"), QStringLiteral("character"), characterId,
                             output, [&]() -> std::optional<DocumentPdfInput> {
                                 const auto sources = CharacterProfileSources::read(db, characterId);
                                 return sources ? std::optional(characterProfileDocument(*sources))
                                                : std::nullopt;
                             });
}

int CommandLine::exportWorldPdf(const Database &db, const QString &bookId, const QString &output)
{
    return exportDocumentPdf(QStringLiteral("world-pdf"), QStringLiteral("book"), bookId, output,
                             [&]() -> std::optional<DocumentPdfInput> {
                                 const auto sources = WorldDocumentSources::read(db, bookId);
                                 // The world document also takes the current interface language,
                                 // which the other two are not given here.
                                 return sources ? std::optional(
                                                      worldDocument(*sources, I18n::instance().language()))
                                                : std::nullopt;
                             });
}

int CommandLine::exportStructurePdf(const Database &db, const QString &bookId, const QString &output)
{
    return exportDocumentPdf(QStringLiteral("structure-pdf"), QStringLiteral("book"), bookId, output,
                             [&]() -> std::optional<DocumentPdfInput> {
                                 const auto sources = StructureDocumentSources::read(db, bookId);
                                 return sources ? std::optional(structureDocument(*sources)) : std::nullopt;
                             });
}

} // namespace tessaly
