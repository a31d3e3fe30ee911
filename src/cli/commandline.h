#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCommandLineParser;
class QIODevice;

namespace tessaly {

class Database;
class Preferences;
struct AiCheck;
struct ImportPreparation;
struct AiCheckRequest;
struct AiCheckSubject;
struct DocumentPdfInput;
struct ExportResult;
enum class BookExportFormat;

// tessaly-cli: scripting access to the workspace database. Output goes to standard output (or
// the -o file), errors to standard error with a non-zero exit status; a failing command changes
// nothing.
class CommandLine final
{
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    // A message on standard error that does not fail the command.
    static void warn(const QString &message);

    // arguments include the program name. Returns the exit status.
    int run(const QStringList &arguments);
    // Whether the command lays out pages, which takes fonts and so a GUI application; the others
    // run without the GUI and its fonts in memory.
    static bool needsFonts(const QStringList &arguments);

private:
    static void addOptions(QCommandLineParser &parser);
    int dispatch(const QCommandLineParser &parser, const QStringList &words);
    static QString databasePath(const QCommandLineParser &parser);
    bool openDatabase(const QString &path, Database &db);
    int backupExport(const Database &db, const QString &output);
    int backupRestore(Database &db, const QString &file);
    int exportLibrary(const Database &db, const QString &output);
    // Book commands (bookcommands.cpp).
    int bookList(const Database &db);
    int bookDelete(Database &db, const QString &bookId);
    int exportBook(const Database &db, const QString &bookId, const QString &output);
    int exportProjectPdf(const Database &db, const QString &bookId, const QString &output);
    // Story bible commands (storybiblecommands.cpp): documents written as PDF.
    int exportDocumentPdf(const QString &command, const QString &what, const QString &id,
                          const QString &output,
                          const std::function<std::optional<DocumentPdfInput>()> &document);
    int exportCharacterPdf(const Database &db, const QString &characterId, const QString &output);
    int exportWorldPdf(const Database &db, const QString &bookId, const QString &output);
    int exportStructurePdf(const Database &db, const QString &bookId, const QString &output);
    int wordCount(bool html);
    int convert(const QString &target);
    int info(const Database &db);
    // Import commands (importcommands.cpp).
    int readImport(const QString &path);
    int importFiles(const QCommandLineParser &parser, const QStringList &paths);
    // Writes every suggestion into the book by its target, answering duplicates as asked.
    int applyImport(Database &db, const ImportPreparation &input, const QString &as, const QString &answer);
    int detect();
    int progress(const Database &db, const QCommandLineParser &parser);
    int reviewDecode(const QString &link);
    // Version and search commands (historycommands.cpp).
    int versions(const Database &db, const QString &chapterId, const QCommandLineParser &parser);
    int search(const Database &db, const QString &query, const QCommandLineParser &parser);
    // Platform commands (platformcommands.cpp). --date and --time stand for now, in local time.
    static std::optional<QString> setNowFrom(const QCommandLineParser &parser);
    int platformReminders(const Database &db, const QCommandLineParser &parser);
    int platformGrowth(const Database &db, const QString &bookId, const QCommandLineParser &parser);
    // AI commands (aicommands.cpp).
    int ai(const QCommandLineParser &parser, const QStringList &words);
    int runAi(Database &db, const Preferences &preferences, const AiCheck &check,
              const AiCheckSubject &subject, const AiCheckRequest &request);

    // Reference commands (referencecommands.cpp): a local file or a web page as a reference source.
    int reference(const QString &verb, const QString &target);

    // Publishing commands (publishcommands.cpp).
    int publish(const Database &db, const QString &chapterId, const QCommandLineParser &parser);
    int exportPublished(const Database &db, BookExportFormat format, const QString &bookId,
                        const QCommandLineParser &parser);

    static int fail(const QString &message, int status = Failure);
    // An export that left damaged records out names them and fails, though its output is written.
    static int finishExport(const ExportResult &written);
    static int writeStandardOutput(const QByteArray &bytes);
    static QString readStandardInput();
};

} // namespace tessaly
