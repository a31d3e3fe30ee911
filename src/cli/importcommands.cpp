#include "cli/commandline.h"

#include "import/entitydetection.h"
#include "import/importbook.h"
#include "import/importfile.h"
#include "import/importfileloader.h"
#include "import/suggestionpreparation.h"
#include "store/database.h"

#include <QCommandLineParser>

#include <utility>

namespace tessaly {

namespace {
QByteArray jsonLine(const Record &record)
{
    return QByteArray::fromStdString(record.dump(2, ' ', false, Record::error_handler_t::replace)) + '\n';
}

// A record as an element of a top-level array dumped with an indent of 2.
QByteArray elementJson(const Record &record)
{
    std::string text;
    nlohmann::detail::serializer<Record> serializer(nlohmann::detail::output_adapter<char, std::string>(text),
                                                    ' ', Record::error_handler_t::replace);
    serializer.dump(record, true, false, 2, 2);
    return QByteArray::fromStdString(text);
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
    // One JSON array, as the array record's own dump would print it, written a suggestion at a
    // time: a long book's output is never held whole.
    QList<ImportSuggestion> suggestions = prepareSuggestions(input);
    input = {}; // the suggestions hold what is still needed of the texts
    if (suggestions.isEmpty())
        return writeStandardOutput("[]\n");
    QByteArray chunk("[\n");
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        chunk += "  ";
        chunk += elementJson(std::exchange(suggestions[i], {}).toRecord());
        chunk += i + 1 < suggestions.size() ? ",\n" : "\n]\n";
        if (writeStandardOutput(chunk) != Success)
            return Failure;
        chunk.clear();
    }
    return Success;
}

int CommandLine::detect()
{
    return writeStandardOutput(jsonLine(detectEntitiesLocally(readStandardInput()).toRecord()));
}

} // namespace tessaly
