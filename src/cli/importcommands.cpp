#include "cli/commandline.h"

#include "import/entitydetection.h"
#include "import/importbook.h"
#include "import/importfile.h"
#include "import/importfileloader.h"
#include "import/suggestionpreparation.h"
#include "store/database.h"

#include <QCommandLineParser>

namespace tessaly {

namespace {
QByteArray jsonLine(const Record &record)
{
    return QByteArray::fromStdString(record.dump(2, ' ', false, Record::error_handler_t::replace)) + '\n';
}

void warnOfRead(const ImportFileText &file)
{
    for (const ImportNotice &notice : readNotices(file))
        CommandLine::warn(notice.text());
}
} // namespace

int CommandLine::readImport(const QString &path)
{
    const ImportFileText file = readImportFile(path);
    if (!file.ok())
        return fail(file.errorText());
    warnOfRead(file);
    return writeStandardOutput(file.text.toUtf8());
}

int CommandLine::importFiles(const QCommandLineParser &parser, const QStringList &paths)
{
    ImportPreparation input;
    const QString bookId = parser.value(QStringLiteral("book"));
    if (!bookId.isEmpty()) {
        Database db;
        if (!openDatabase(databasePath(parser), db))
            return Failure;
        std::optional<ImportBook> book = ImportBook::read(db, bookId);
        if (!book)
            return fail(QStringLiteral("no book with the id %1").arg(bookId));
        input.book = std::move(*book);
    }
    // All or nothing, as in the import center; an empty file is only left out.
    for (const QString &path : paths) {
        const ImportFileText file = readImportFile(path);
        if (file.failure == ImportFileText::Failure::Empty) {
            warn(ImportNotice{ImportNotice::Kind::Empty, file.fileName}.text());
            continue;
        }
        if (!file.ok())
            return fail(file.errorText());
        warnOfRead(file);
        input.queue.append(sourceFromFile(file));
    }
    Record suggestions = Record::array();
    for (const ImportSuggestion &suggestion : prepareSuggestions(input))
        suggestions.push_back(suggestion.toRecord());
    return writeStandardOutput(jsonLine(suggestions));
}

int CommandLine::detect()
{
    return writeStandardOutput(jsonLine(detectEntitiesLocally(readStandardInput()).toRecord()));
}

} // namespace tessaly
