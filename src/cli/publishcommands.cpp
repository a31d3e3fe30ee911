/*
 * Prints one chapter as platform text or exports a book's published chapters to a file. Both
 * commands take their text options from optionsOf, so the same switches mean the same in each; the
 * export also needs an output path and a valid range before it builds a request for
 * BookExport::write.
 */
#include "cli/commandline.h"

#include "publishing/bookexport.h"
#include "store/preferencekeys.h"
#include "store/preferences.h"
#include "store/preferencestore.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace tessaly {

namespace {

PublishingOptions optionsOf(const QCommandLineParser &parser)
{
    return {.singleLineBreaks = parser.isSet(QStringLiteral("single-line-breaks")),
            .titleLine = parser.isSet(QStringLiteral("title")),
            .cornerQuotes = parser.isSet(QStringLiteral("corner-quotes"))};
}

// No --chapters gives a default ChapterRange, while nullopt is kept for a value that does not fit,
// so the caller can tell the two apart.
std::optional<ChapterRange> rangeOf(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("chapters")))
        return ChapterRange{};
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})-(\\d{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(parser.value(QStringLiteral("chapters")));
    // 3-7 and 5-5 pass; 0-4 fails on the first number and 7-3 on the order. The pattern allows six
    // digits at most, so toInt cannot overflow.
    if (!match.hasMatch() || match.captured(1).toInt() < 1 ||
        match.captured(2).toInt() < match.captured(1).toInt())
        return std::nullopt;
    return ChapterRange{match.captured(1).toInt(), match.captured(2).toInt()};
}

} // namespace

int CommandLine::publish(const Database &db, const QString &chapterId, const QCommandLineParser &parser)
{
    const std::optional<QString> text = PublishedChapters::platformText(db, chapterId, optionsOf(parser));
    if (!text)
        return fail(QStringLiteral("no chapter with the id %1").arg(chapterId));
    return writeStandardOutput(text->toUtf8() + '\n');
}

int CommandLine::exportPublished(const Database &db, BookExportFormat format, const QString &bookId,
                                 const QCommandLineParser &parser)
{
    const QString output = parser.value(QStringLiteral("o"));
    // Both option errors end with Usage, before the preferences are opened or anything is written.
    if (output.isEmpty())
        return fail(QStringLiteral("export %1 needs -o FILE").arg(BookExport::suffix(format)), Usage);
    const std::optional<ChapterRange> range = rangeOf(parser);
    if (!range)
        return fail(QStringLiteral("--chapters takes FIRST-LAST, counted from 1"), Usage);
    // The author is the program's home profile, as in an export from the window.
    PreferenceStore preferenceStore;
    const Preferences preferences(preferenceStore);
    const BookExportRequest request{
        .bookId = bookId,
        .range = *range,
        .options = optionsOf(parser),
        .author = textField(preferences.read(PreferenceKeys::homeProfile), "name").trimmed()};
    return finishExport(BookExport::write(db, format, request, output));
}

} // namespace tessaly
