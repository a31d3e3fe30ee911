/*
 * Reads a reference from a local file or a web page and prints it as JSON.
 */
#include "cli/commandline.h"

#include "reference/localreferencefile.h"
#include "reference/pagefetcher.h"

#include <QEventLoop>

namespace tessaly {

int CommandLine::reference(const QString &verb, const QString &target)
{
    ReferenceRead read;
    if (verb == QLatin1String("read")) {
        read = readLocalReferenceFile(target);
    } else {
        PageFetcher fetcher;
        QEventLoop loop;
        fetcher.fetch(target, [&](const ReferenceRead &fetched) {
            read = fetched;
            loop.quit();
        });
        // Blocks until the fetch callback has filled read and quit the loop, so the locals it
        // captured are still alive.
        loop.exec();
    }
    if (!read.source)
        return fail(read.error.isEmpty() ? QStringLiteral("fetch_failed") : read.error);
    return writeStandardOutput(read.source->toJson().toUtf8() + '\n');
}

} // namespace tessaly
