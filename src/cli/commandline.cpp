/*
 * Turns the program's arguments into one command and its exit status. run() parses the options and
 * answers help and version itself; dispatch() matches the positional words by name and count, and
 * for most commands takes the workspace lock if needed, opens the database and passes it on. The
 * command methods return a status, with data going to standard output and messages through warn()
 * and fail() to standard error. Exports end in finishExport(), which turns skipped records into a
 * failure, and nothing is kept in the object between calls.
 */
#include "cli/commandline.h"

#include "app/openfailure.h"
#include "app/scriptconverter.h"
#include "app/workspacelock.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "export/bookbundle.h"
#include "export/exportfiles.h"
#include "export/markdownexport.h"
#include "export/projectdocument.h"
#include "export/saferestore.h"
#include "progress/progressfigures.h"
#include "progress/progressreport.h"
#include "progress/progresssettings.h"
#include "publishing/bookexport.h"
#include "review/reviewlink.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/tablenames.h"
#include "store/workspacepaths.h"
#include "writing/wordcount.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>

#include <cstdio>

namespace tessaly {

namespace {

// Printed as it stands, so the line breaks and columns here are those the user sees. The text is
// kept in step by hand with the words dispatch() accepts and the options addOptions() registers.
const char *const kUsage = R"(Commands:
  backup export [-o FILE]          write a full backup (JSON)
  backup restore FILE [--force]    replace the workspace with a backup; refused while
                                   Tessaly has the workspace open, unless --force
  book list                        every book: id, title, series, chapters, words (JSON)
  book delete BOOK_ID [--force]    delete a book and everything of it, after a safety
                                   backup; refused while Tessaly has the workspace open,
                                   unless --force
  export library [-o FILE]         write the Markdown overview of every book
  export book BOOK_ID [-o FILE]    write the Markdown bundle of one book
  export epub|docx|txt BOOK_ID -o FILE [--chapters FIRST-LAST]
                                   write a book (or a range of its chapters) as an
                                   e-book, a document or platform-ready text
  publish CHAPTER_ID [--single-line-breaks] [--title] [--corner-quotes]
                                   a chapter as serial platforms expect it
  export character-pdf CHARACTER_ID -o FILE
                                   write a character's profile as PDF
  export world-pdf BOOK_ID -o FILE write a book's world entries as PDF
  export structure-pdf BOOK_ID -o FILE
                                   write a book's story structure as PDF
  export project-pdf BOOK_ID -o FILE
                                   write a book's project document as PDF
  wordcount [--html]               count the words of standard input
  convert --to traditional|simplified
                                   convert standard input between scripts
  info                             schema version and records per table (JSON)
  read FILE                        print the text an import reads from a .txt, .md, .docx or .pdf
  import FILE... [--book BOOK_ID]  print the suggestions prepared from the files (JSON)
  import FILE... --book BOOK_ID --apply [--as TARGET] [--on-duplicate skip|update|new]
                                   write them into the book; print what was created,
                                   updated or skipped (JSON)
  detect                           print the names found in standard input by rule (JSON)
  progress [--book ID] [--date YYYY-MM-DD]
                                   the writing-progress figures of a book on a day (JSON)
  platforms reminders [--date YYYY-MM-DD] [--time HH:MM]
                                   the update-day reminders and whether the 09:00
                                   notification is due at that moment (JSON)
  platforms growth BOOK_ID [--date YYYY-MM-DD]
                                   this week's views and subscribers against last week's
                                   (JSON)
  review decode LINK               the payload of a review link (JSON); fails when it
                                   does not decode
  ai prompt KIND BOOK_ID [--language en|zh-TW|zh-CN] [--target ID | --character ID]
                                   the system prompt and prompt an AI check sends (JSON);
                                   KIND: ability-consistency, plot-contradiction,
                                   character-consistency (needs --character), mind-map
  ai run KIND BOOK_ID [--language …] [--target ID | --character ID]
                                   run an AI check through the configured provider and
                                   store its report (printed as JSON)
  versions CHAPTER_ID [--show VERSION_ID]
                                   the kept versions of a chapter (JSON), or one as plain text
  search --book ID [--match-case] [--whole-word] [--either-script] QUERY
                                   the chapters of a book holding the text (JSON)
  reference read FILE              the reference source read from a .html, .htm, .txt or
                                   .md file (JSON); fails with its failure code
  reference fetch URL              the reference source read from a web page (JSON)
Without -o, output goes to standard output.)";

// The parser's help lists the options but knows only one positional argument, so the commands are
// appended. They are decoded as UTF-8 because the text holds an ellipsis.
QString usageText(const QCommandLineParser &parser)
{
    return parser.helpText() + QLatin1Char('\n') + QString::fromUtf8(kUsage) + QLatin1Char('\n');
}

} // namespace

// Used by needsFonts() and run(), so both split a command line into the same options and words. An
// option missing here makes the whole parse fail. Every option is known to every command: info
// --html, for example, parses, and the option is ignored.
void CommandLine::addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Command-line companion of Tessaly."));
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command and its arguments."));
    parser.addOption({QStringLiteral("db"), QStringLiteral("Workspace database (default: Tessaly's own)."),
                      QStringLiteral("path")});
    // Both spellings name one option, so dispatch() finds the value of --output by asking for o.
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write to a file."),
                      QStringLiteral("file")});
    // An option without a value name, like this one, is a plain switch: the word after it stays a
    // positional argument.
    parser.addOption({QStringLiteral("single-line-breaks"),
                      QStringLiteral("publish, export: paragraphs joined by one line break.")});
    parser.addOption({QStringLiteral("title"), QStringLiteral("publish: a title line first.")});
    parser.addOption(
        {QStringLiteral("corner-quotes"),
         QStringLiteral("publish, export: double quotes around Chinese text become corner quotes.")});
    parser.addOption({QStringLiteral("chapters"), QStringLiteral("export: the chapters FIRST-LAST (from 1)."),
                      QStringLiteral("range")});
    parser.addOption({QStringLiteral("html"), QStringLiteral("wordcount: the input is chapter HTML.")});
    // No default is registered, so without --to the value is empty and convert() answers with a
    // usage error.
    parser.addOption({QStringLiteral("to"), QStringLiteral("convert: traditional or simplified."),
                      QStringLiteral("script")});
    // Read by the lock test in dispatch(). It does not override the refusal of a read-only
    // database.
    parser.addOption(
        {QStringLiteral("force"),
         QStringLiteral("restore, book delete: write even while Tessaly has the workspace open.")});
    parser.addOption({QStringLiteral("book"),
                      QStringLiteral("import: link against this book; progress: the book."),
                      QStringLiteral("id")});
    parser.addOption(
        {QStringLiteral("apply"), QStringLiteral("import: write the suggestions into the book.")});
    parser.addOption(
        {QStringLiteral("as"),
         QStringLiteral("import --apply: chapter, character, world, note or item for every one."),
         QStringLiteral("target")});
    parser.addOption({QStringLiteral("on-duplicate"),
                      QStringLiteral("import --apply: skip (default), update or new."),
                      QStringLiteral("answer")});
    // The default day is not registered with the parser: progress() tests whether the option was
    // set and takes today's key itself otherwise.
    parser.addOption({QStringLiteral("date"), QStringLiteral("progress, platforms: the day (default today)."),
                      QStringLiteral("day")});
    parser.addOption({QStringLiteral("show"), QStringLiteral("versions: print this version as plain text."),
                      QStringLiteral("version")});
    parser.addOption({QStringLiteral("match-case"), QStringLiteral("search: upper and lower case differ.")});
    parser.addOption({QStringLiteral("whole-word"), QStringLiteral("search: Latin words match whole only.")});
    parser.addOption({QStringLiteral("either-script"),
                      QStringLiteral("search: Traditional and Simplified forms match alike.")});
    parser.addOption({QStringLiteral("time"),
                      QStringLiteral("platforms: the local time of day (default now)."),
                      QStringLiteral("time")});
    parser.addOption(
        {QStringLiteral("language"),
         QStringLiteral("ai: the interface language whose prompts are sent (default the program's)."),
         QStringLiteral("code")});
    // Shares its meaning with --character below: ai() puts either value into the same field of the
    // check's subject.
    parser.addOption({QStringLiteral("target"), QStringLiteral("ai: the record the check is about."),
                      QStringLiteral("id")});
    parser.addOption({QStringLiteral("character"),
                      QStringLiteral("ai: the character a character-consistency check is about."),
                      QStringLiteral("id")});
}

// Parses the arguments on its own, apart from run(), so it can be asked before an application
// object is chosen. Arguments that do not parse give no words and so false; run() then reports the
// error. The words are read with value(), which gives an empty string for a missing one: export
// alone is no index error. A word ending in -pdf counts even if no such command exists, as
// dispatch() refuses it later.
bool CommandLine::needsFonts(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // Help and version are added here too, or a command line holding --help would fail to parse.
    parser.addHelpOption();
    parser.addVersionOption();
    const QStringList words = parser.parse(arguments) ? parser.positionalArguments() : QStringList();
    // The documents are laid out with the system's fonts: every PDF export.
    // Chapters are read into rich text documents for publishing, which take the GUI's fonts too.
    return (words.value(0) == QLatin1String("export") &&
            (words.value(1).endsWith(QLatin1String("-pdf")) || BookExport::formatNamed(words.value(1)))) ||
           words.value(0) == QLatin1String("publish");
}

int CommandLine::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    // parse() only reports a failure, where process() would print and end the program itself; this
    // way every outcome comes back as a status.
    if (!parser.parse(arguments))
        return fail(parser.errorText(), Usage);
    // Help and version are answered before the words are looked at, so they work without a command
    // and take precedence over one.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(usageText(parser)), stdout);
        return Success;
    }
    if (parser.isSet(version)) {
        std::printf("tessaly-cli %s\n", TESSALY_VERSION);
        return Success;
    }
    const QStringList words = parser.positionalArguments();
    // dispatch() reads the first word without a test, so an empty list must not reach it.
    if (words.isEmpty())
        return fail(QStringLiteral("no command given\n") + usageText(parser), Usage);
    return dispatch(parser, words);
}

// Works in two stages. Commands that get no database from here are matched and run first. The
// others are checked against the accepted forms, then share the lock, the open database and the
// read-only test before they are told apart again. A new database command therefore needs both an
// entry in the list of forms and a branch further down.
int CommandLine::dispatch(const QCommandLineParser &parser, const QStringList &words)
{
    const QString command = words.join(QLatin1Char(' '));
    const QString output = parser.value(QStringLiteral("o"));
    const qsizetype count = words.size();
    const QString first = words.at(0);
    // Empty for a command of one word, so the comparisons below need no test of their own.
    const QString second = words.value(1);

    // The word count is part of each match. A command of this group with the wrong count, such as
    // convert with a file name after it, falls through to the list of forms, is not found there
    // and ends as a usage error.
    if (first == QLatin1String("wordcount") && count == 1)
        return wordCount(parser.isSet(QStringLiteral("html")));
    if (first == QLatin1String("convert") && count == 1)
        return convert(parser.value(QStringLiteral("to")));
    if (first == QLatin1String("read") && count == 2)
        return readImport(words.at(1));
    if (first == QLatin1String("detect") && count == 1)
        return detect();
    // Every word after the command is a file, however many there are; the book comes from an
    // option.
    if (first == QLatin1String("import") && count >= 2)
        return importFiles(parser, words.mid(1));
    if (first == QLatin1String("review") && second == QLatin1String("decode") && count == 3)
        return reviewDecode(words.at(2));
    // The four words are ai, the verb, the kind and the book id, which ai() then reads by
    // position. It opens the database itself, after checking the kind and the language.
    if (first == QLatin1String("ai") &&
        (second == QLatin1String("prompt") || second == QLatin1String("run")) && count == 4)
        return ai(parser, words);
    if (first == QLatin1String("reference") &&
        (second == QLatin1String("read") || second == QLatin1String("fetch")) && count == 3)
        return reference(second, words.at(2));

    // Decided before the database is opened, so a mistyped command does not touch the workspace.
    // The exact counts are also what lets the branches below read words.at(2) without a test:
    // export book without an id has two words instead of three and is refused here.
    const bool known =
        (first == QLatin1String("info") && count == 1) ||
        (first == QLatin1String("book") && second == QLatin1String("list") && count == 2) ||
        (first == QLatin1String("book") && second == QLatin1String("delete") && count == 3) ||
        (first == QLatin1String("progress") && count == 1) ||
        (first == QLatin1String("versions") && count == 2) ||
        (first == QLatin1String("search") && count == 2) ||
        (first == QLatin1String("platforms") && second == QLatin1String("reminders") && count == 2) ||
        (first == QLatin1String("platforms") && second == QLatin1String("growth") && count == 3) ||
        (first == QLatin1String("backup") && second == QLatin1String("export") && count == 2) ||
        (first == QLatin1String("backup") && second == QLatin1String("restore") && count == 3) ||
        (first == QLatin1String("export") && second == QLatin1String("library") && count == 2) ||
        (first == QLatin1String("export") && second == QLatin1String("book") && count == 3) ||
        (first == QLatin1String("export") && BookExport::formatNamed(second) && count == 3) ||
        (first == QLatin1String("publish") && count == 2) ||
        (first == QLatin1String("export") && second == QLatin1String("character-pdf") && count == 3) ||
        (first == QLatin1String("export") && second == QLatin1String("world-pdf") && count == 3) ||
        (first == QLatin1String("export") && second == QLatin1String("structure-pdf") && count == 3) ||
        (first == QLatin1String("export") && second == QLatin1String("project-pdf") && count == 3);
    if (!known)
        return fail(QStringLiteral("unknown command or wrong arguments: %1 (see --help)").arg(command),
                    Usage);
    const QString path = databasePath(parser);
    // Held while writing, so a window cannot open the workspace half restored.
    WorkspaceLock lock(path);
    const bool writes = second == QLatin1String("restore") || second == QLatin1String("delete");
    // The order of the tests matters. The lock is tried only for a write, and cannotBeCreated()
    // judges the error that the failed attempt has just left. A folder that cannot hold the lock
    // file is let through here, since the read-only test below gives the better message. With
    // --force the command goes on without holding the lock.
    if (writes && !lock.tryLock() && !lock.cannotBeCreated() && !parser.isSet(QStringLiteral("force")))
        return fail(QStringLiteral("%1 is open in Tessaly or being written by another program; close the "
                                   "window and try again, or pass --force to write anyway")
                        .arg(path));
    // Declared after the lock and so destroyed before it: the lock is released only once the
    // database object is gone.
    Database db;
    if (!openDatabase(path, db))
        return Failure;
    // A database can open for reading only, which is enough for the other commands but not for a
    // restore or a deletion. Refusing here comes before any safety backup is attempted.
    if (writes && db.isReadOnly())
        return fail(
            QStringLiteral("%1 cannot be written (read-only medium, folder or file); nothing was changed")
                .arg(path));
    if (first == QLatin1String("info"))
        return info(db);
    // Only list and delete passed the list of forms, so whatever is not list is a deletion with
    // its id in the third word.
    if (first == QLatin1String("book"))
        return second == QLatin1String("list") ? bookList(db) : bookDelete(db, words.at(2));
    if (first == QLatin1String("progress"))
        return progress(db, parser);
    // For versions and search the second word is not a verb but the chapter id or the text to
    // find. Both have to return before the branches below, which compare that word with command
    // names.
    if (first == QLatin1String("versions"))
        return versions(db, second, parser);
    if (first == QLatin1String("search"))
        return search(db, second, parser);
    if (first == QLatin1String("platforms"))
        return second == QLatin1String("reminders") ? platformReminders(db, parser)
                                                    : platformGrowth(db, words.at(2), parser);
    if (first == QLatin1String("publish"))
        return publish(db, second, parser);
    // From here on the first word is backup or export, and the second alone tells the commands
    // apart.
    if (const std::optional<BookExportFormat> format = BookExport::formatNamed(second))
        return exportPublished(db, *format, words.at(2), parser);
    // This is backup export: no form beginning with export has export as its second word as well.
    if (second == QLatin1String("export"))
        return backupExport(db, output);
    if (second == QLatin1String("restore"))
        return backupRestore(db, words.at(2));
    if (second == QLatin1String("library"))
        return exportLibrary(db, output);
    if (second == QLatin1String("character-pdf"))
        return exportCharacterPdf(db, words.at(2), output);
    if (second == QLatin1String("world-pdf"))
        return exportWorldPdf(db, words.at(2), output);
    if (second == QLatin1String("structure-pdf"))
        return exportStructurePdf(db, words.at(2), output);
    if (second == QLatin1String("project-pdf"))
        return exportProjectPdf(db, words.at(2), output);
    // What is left is export book. A form added to the list above without its own branch would end
    // up here too.
    return exportBook(db, words.at(2), output);
}

QString CommandLine::databasePath(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db"))
                                              : WorkspacePaths::databasePath();
}

// Reports the failure itself, so callers return Failure without a message of their own; a second
// one would print the error twice.
bool CommandLine::openDatabase(const QString &path, Database &db)
{
    const Database::OpenResult opened = db.open(path);
    if (opened.ok())
        return true;
    fail(describeOpenFailure(path, opened));
    return false;
}

// With a file name the export function does all the work. Without one the document is written
// straight to standard output through a QFile, and the result that function would have returned is
// put together here.
int CommandLine::backupExport(const Database &db, const QString &output)
{
    if (!output.isEmpty())
        return finishExport(exportFullBackup(db, output));
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    ExportResult written;
    if (!writeBackupDocument(db, out, &written.error, &written.skipped))
        return fail(written.error);
    // Writing goes through a buffer, so an error such as a full disk may show only when it is
    // flushed.
    if (!out.flush())
        return fail(QStringLiteral("cannot write to standard output"));
    // Set only after writing and flushing have both succeeded, because finishExport() takes a
    // result that is not ok for a failed export. Records left out are already listed in skipped
    // and still make the command fail.
    written.ok = true;
    return finishExport(written);
}

int CommandLine::backupRestore(Database &db, const QString &file)
{
    const SafeRestore restored = restoreFileAfterSafetyBackup(db, file);
    // The restore's own result is tested before that of the safety backup, so if both failed the
    // message names the file and what was wrong with it. The two texts are filled in by one arg()
    // call, so a %2 inside a file name is not taken for a placeholder.
    if (!restored.restored.ok())
        return fail(
            QStringLiteral("%1: %2; the workspace was not changed").arg(file, restored.restored.detail));
    if (!restored.safety.written.ok)
        return fail(QStringLiteral("could not save a safety backup, so nothing was restored: %1")
                        .arg(restored.safety.written.error));
    // A note on standard error that tells where the replaced data can be found; the exit status is
    // still zero.
    warn(QStringLiteral("the previous workspace was saved as %1").arg(restored.safety.path));
    return Success;
}

// Both ways end in finishExport(), so damaged records give the same message and status with or
// without -o.
int CommandLine::exportLibrary(const Database &db, const QString &output)
{
    if (!output.isEmpty())
        return finishExport(exportLibraryMarkdown(db, output));
    QStringList skipped;
    const QString text = libraryMarkdown(db, &skipped);
    // A failed write has already been reported by writeStandardOutput(), so only the status is
    // returned. After a good write a result is made up to pass the skipped records on.
    return writeStandardOutput(text.toUtf8()) == Success ? finishExport({true, {}, skipped}) : Failure;
}

int CommandLine::exportBook(const Database &db, const QString &bookId, const QString &output)
{
    if (!output.isEmpty())
        return finishExport(exportBookMarkdown(db, bookId, output));
    // An empty bundle means the id names no book, and it is tested before anything is printed, so
    // standard output stays empty on this failure.
    const std::optional<BookBundle> bundle = buildBookBundle(db, bookId);
    if (!bundle)
        return fail(QStringLiteral("no book with the id %1").arg(bookId));
    return writeStandardOutput(bookMarkdown(*bundle).toUtf8()) == Success
               ? finishExport({true, {}, bundle->skipped})
               : Failure;
}

int CommandLine::exportProjectPdf(const Database &db, const QString &bookId, const QString &output)
{
    // The document is handed over as a function, so exportDocumentPdf() decides when to build it.
    // An empty result stands for sources that could not be read for this id. The function refers
    // to db and bookId by reference, so it must not be kept beyond this call.
    return exportDocumentPdf(QStringLiteral("project-pdf"), QStringLiteral("book"), bookId, output,
                             [&]() -> std::optional<DocumentPdfInput> {
                                 const auto sources = ProjectSources::read(db, bookId);
                                 return sources ? std::optional(projectDocument(*sources)) : std::nullopt;
                             });
}

// Returns only at the end of the input and holds all of it in memory. Bytes that are not valid
// UTF-8 become replacement characters and do not fail the command.
QString CommandLine::readStandardInput()
{
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    return QString::fromUtf8(in.readAll());
}

int CommandLine::wordCount(bool html)
{
    const QString text = readStandardInput();
    // Chapter HTML is reduced to its plain text first, so that tags are not counted. Without
    // --html the input is counted as it is, markup included.
    const int words = countWords(html ? chapterPlainText(text) : text);
    return writeStandardOutput(QByteArray::number(words) + '\n');
}

int CommandLine::convert(const QString &target)
{
    // Checked before standard input is read, so a missing or misspelled script fails at once and
    // does not wait for input.
    if (target != QLatin1String("traditional") && target != QLatin1String("simplified"))
        return fail(QStringLiteral("convert needs --to traditional or --to simplified"), Usage);
    const ConversionResult result = target == QLatin1String("traditional")
                                        ? toTraditional(readStandardInput())
                                        : toSimplified(readStandardInput());
    if (!result.ok())
        return fail(result.error);
    // No line break is added, unlike in the JSON commands, so the output holds the converted text
    // and nothing else.
    return writeStandardOutput(result.text.toUtf8());
}

int CommandLine::reviewDecode(const QString &link)
{
    const Record document = ReviewLink::decodeDocument(link);
    // A discarded value is how the JSON library marks input it could not parse. It has to be
    // caught here, since dumping it would print text that is not JSON.
    if (document.is_discarded())
        return fail(QStringLiteral("the link holds no review payload that can be read"));
    // The payload comes from outside the workspace, so invalid UTF-8 in it is replaced and does
    // not throw.
    return writeStandardOutput(
        QByteArray::fromStdString(document.dump(2, ' ', false, Record::error_handler_t::replace)) + '\n');
}

int CommandLine::info(const Database &db)
{
    Record tables = Record::object();
    // The names come from the schema, so a table added there is counted here without a change, and
    // an empty table is listed with 0.
    for (const TableSchema &table : Schema::tables())
        tables[toUtf8(table.name)] = db.count(table.name);
    Record summary = Record::object();
    summary["schemaVersion"] = db.schemaVersion();
    summary["tables"] = std::move(tables);
    return writeStandardOutput(QByteArray::fromStdString(summary.dump(2)) + '\n');
}

int CommandLine::progress(const Database &db, const QCommandLineParser &parser)
{
    const QString day =
        parser.isSet(QStringLiteral("date")) ? parser.value(QStringLiteral("date")) : Clock::todayKey();
    // The length is tested as well because the ISO parser can accept a time after the day. The
    // 30th of February has the right length but is no valid day, so the second test refuses it.
    if (day.size() != 10 || !QDate::fromString(day, Qt::ISODate).isValid())
        return fail(QStringLiteral("--date needs a day as YYYY-MM-DD, not %1").arg(day), Usage);
    // Stays empty without --book, and compute() is then called with no book. A given id must
    // exist, so a mistyped one ends in an error and not in a report.
    std::optional<QString> bookId;
    if (parser.isSet(QStringLiteral("book"))) {
        bookId = parser.value(QStringLiteral("book"));
        if (!db.get(Tables::books, *bookId))
            return fail(QStringLiteral("no book with the id %1").arg(*bookId));
    }
    const Record report =
        ProgressReport::toJson(ProgressFigures::compute(db, bookId, day), ProgressSettings::goal(db));
    return writeStandardOutput(QByteArray::fromStdString(report.dump(2)) + '\n');
}

// The common end of the exports here. With two records skipped the message says 2, lists each on
// its own indented line, and the status is 1, so a script notices an incomplete export even though
// the output exists.
int CommandLine::finishExport(const ExportResult &written)
{
    if (!written.ok)
        return fail(written.error);
    if (written.skipped.isEmpty())
        return Success;
    // The count is filled in before the names, so a percent sign and digit inside a name cannot be
    // mistaken for a placeholder.
    return fail(QStringLiteral("%1 damaged record(s) could not be read and are not in the export:\n  %2")
                    .arg(written.skipped.size())
                    .arg(written.skipped.join(QStringLiteral("\n  "))));
}

// Returns the status it is given, so that a command can report and leave in one statement. The
// default is 1; wrong arguments pass Usage, which is 2.
int CommandLine::fail(const QString &message, int status)
{
    warn(message);
    return status;
}

void CommandLine::warn(const QString &message)
{
    // Messages go to standard error with the program's name in front, so they never mix with JSON
    // or text that is piped on from standard output.
    std::fprintf(stderr, "tessaly-cli: %s\n", qPrintable(message));
}

int CommandLine::writeStandardOutput(const QByteArray &bytes)
{
    // Both the number of bytes taken and the flush are checked: output is buffered, so a closed
    // pipe or full disk may be noticed only at the flush. Failure is reported here, and callers
    // need only return the status.
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    return written && std::fflush(stdout) == 0 ? Success
                                               : fail(QStringLiteral("cannot write to standard output"));
}

} // namespace tessaly
