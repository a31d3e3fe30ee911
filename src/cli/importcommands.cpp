/*
 * Turns files and standard input into text, import suggestions or database records for the command
 * line. importFiles checks the options, reads the files into one ImportPreparation, and then
 * either prints the suggestions as JSON or hands the preparation to applyImport, which writes them
 * through an ImportApplier and reports each outcome. The helpers at the top choose what happens to
 * a duplicate and shape the JSON.
 */
#include "cli/commandline.h"

#include "app/i18n.h"
#include "import/chaptersplit.h"
#include "import/duplicatematcher.h"
#include "import/entitydetection.h"
#include "import/importapplier.h"
#include "import/importbook.h"
#include "import/importfile.h"
#include "import/importfileloader.h"
#include "import/suggestionpreparation.h"
#include "store/database.h"

#include <QCommandLineParser>

#include <utility>

namespace tessaly {

namespace {
// Bytes that are not valid UTF-8 are replaced while dumping; with the default handler nlohmann's
// dump would throw on them.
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
    // Indent step 2 and starting indent 2: nested lines get four spaces and the closing brace two.
    // The first line gets none, so importFiles writes its two spaces itself.
    serializer.dump(record, true, false, 2, 2);
    return QByteArray::fromStdString(text);
}

const QStringList kImportTargets{QStringLiteral("chapter"), QStringLiteral("character"),
                                 QStringLiteral("world"), QStringLiteral("note"), QStringLiteral("item")};
const QStringList kDuplicateAnswers{QStringLiteral("skip"), QStringLiteral("update"), QStringLiteral("new")};

// The answer counts only for a suggestion with a duplicate; without one the result is New even
// under skip. With a duplicate, an empty answer means Skip.
ImportApplier::How howFor(const ImportSuggestion &suggestion, const QString &answer)
{
    if (!suggestion.duplicate)
        return ImportApplier::How::New;
    if (answer == QLatin1String("update"))
        return ImportApplier::How::Update;
    return answer == QLatin1String("new") ? ImportApplier::How::New : ImportApplier::How::Skip;
}

// The action comes from what was really written, not from how: an outcome with written false reads
// as skipped, whatever updated says.
Record outcomeRecord(const ImportSuggestion &suggestion, ImportApplier::How how, const ApplyOutcome &outcome)
{
    const char *action = !outcome.written ? "skipped" : outcome.updated ? "updated" : "created";
    Record line{{"action", action},
                {"target", toUtf8(suggestion.target)},
                {"title", toUtf8(suggestion.title)},
                {"source", toUtf8(suggestion.sourceName)}};
    if (outcome.written)
        line["id"] = toUtf8(outcome.id);
    if (how == ImportApplier::How::Skip && suggestion.duplicate)
        line["duplicateOf"] = toUtf8(suggestion.duplicate->id);
    return line;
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
    const bool apply = parser.isSet(QStringLiteral("apply"));
    if (apply && bookId.isEmpty())
        return fail(QStringLiteral("import --apply needs --book"));
    const QString as = parser.value(QStringLiteral("as"));
    if (!as.isEmpty() && !kImportTargets.contains(as))
        return fail(QStringLiteral("--as takes chapter, character, world, note or item"));
    const QString answer = parser.value(QStringLiteral("on-duplicate"));
    if (!answer.isEmpty() && !kDuplicateAnswers.contains(answer))
        return fail(QStringLiteral("--on-duplicate takes skip, update or new"));
    // Stays unopened when no book is given, as suggestions can be made without one. An apply
    // without a book has already been refused, so applyImport gets an open database.
    Database db;
    if (!bookId.isEmpty()) {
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
        // Tested before ok(), so that an empty file leads to a warning and the next path instead
        // of ending the run.
        if (file.failure == ImportFileText::Failure::Empty) {
            warn(ImportNotice{ImportNotice::Kind::Empty, file.fileName}.text());
            continue;
        }
        if (!file.ok())
            return fail(file.errorText());
        warnOfRead(file);
        input.queue.append(sourceFromFile(file));
        // One file with enough headings turns splitting on in the defaults shared by the whole
        // queue, and no later file turns it off.
        if (chapterHeadingCount(file.text) >= kSplitHeadingsThreshold)
            input.defaults.splitChapters = true;
    }
    if (apply)
        return applyImport(db, input, as, answer);
    // One JSON array, as the array record's own dump would print it, written a suggestion at a
    // time: a long book's output is never held whole.
    QList<ImportSuggestion> suggestions = prepareSuggestions(input);
    input = {}; // the suggestions hold what is still needed of the texts
    if (suggestions.isEmpty())
        return writeStandardOutput("[]\n");
    QByteArray chunk("[\n");
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        chunk += "  ";
        // The exchange leaves an empty suggestion in the list, so each text can be released once
        // it has been turned into JSON.
        chunk += elementJson(std::exchange(suggestions[i], {}).toRecord());
        // With two suggestions the first chunk is the opening bracket, the first element and a
        // comma, the second the other element and the closing bracket.
        chunk += i + 1 < suggestions.size() ? ",\n" : "\n]\n";
        if (writeStandardOutput(chunk) != Success)
            return Failure;
        chunk.clear();
    }
    return Success;
}

int CommandLine::applyImport(Database &db, const ImportPreparation &input, const QString &as,
                             const QString &answer)
{
    QList<ImportSuggestion> suggestions = prepareSuggestions(input);
    if (!as.isEmpty()) {
        for (ImportSuggestion &suggestion : suggestions)
            suggestion.target = as;
        // Has to follow the loop, so that the matching sees the new targets; howFor depends on the
        // duplicates marked here.
        markDuplicates(suggestions, input.book);
    }
    ImportApplier applier(db, input.book.id, translate(QStringLiteral("import.generated")));
    Record done = Record::array();
    for (const ImportSuggestion &suggestion : std::as_const(suggestions)) {
        const ImportApplier::How how = howFor(suggestion, answer);
        const ApplyOutcome outcome = applier.applyByTarget(suggestion, how);
        if (!outcome.ok()) {
            // Suggestions applied before the failure are not undone here, so their records are
            // printed before the error ends the run.
            writeStandardOutput(jsonLine(done));
            return fail(
                QStringLiteral("could not write \"%1\": %2").arg(suggestion.title, outcome.result.detail));
        }
        done.push_back(outcomeRecord(suggestion, how, outcome));
    }
    return writeStandardOutput(jsonLine(done));
}

int CommandLine::detect()
{
    return writeStandardOutput(jsonLine(detectEntitiesLocally(readStandardInput()).toRecord()));
}

} // namespace tessaly
