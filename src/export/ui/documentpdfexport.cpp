/*
 * Asks for a target, writes the document there as PDF on a worker thread and tells the outcome in
 * a toast. Meanwhile the calling thread runs a local event loop, where a timer carries page counts
 * from the worker to the progress display and the wish to cancel back to the worker. Three atomics
 * are all that both sides share while it runs.
 */
#include "export/ui/documentpdfexport.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/busyscope.h"
#include "app/ui/downloadtarget.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>

namespace tessaly {

namespace {

// Laid out and drawn on a worker: a long document never holds the window, which shows the
// progress and offers Cancel meanwhile.
DocumentPdfResult saveBesideTheWindow(BusyScope &busy, const QString &path, const DocumentPdfInput &input)
{
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
    std::atomic<bool> cancelled = false;
    QFutureWatcher<DocumentPdfResult> writing;
    QEventLoop waiting;
    QObject::connect(&writing, &QFutureWatcher<DocumentPdfResult>::finished, &waiting, &QEventLoop::quit);
    // The atomics are captured by reference, which holds because this function does not return
    // before the worker has ended; path and input are copied.
    writing.setFuture(QtConcurrent::run([&done, &total, &cancelled, path, input] {
        return saveDocumentPdf(path, input, [&](int pagesDone, int pages) {
            done = pagesDone;
            total = pages;
            // A cancel takes effect at the writer's next progress call, not at once.
            return !cancelled.load();
        });
    }));
    // Widgets may only be touched from the GUI thread, so the worker just stores numbers and this
    // timer shows them every 50 ms.
    QTimer ticks;
    ticks.setInterval(50);
    QObject::connect(&ticks, &QTimer::timeout, &waiting, [&] {
        if (!busy.progress(done, total))
            cancelled = true;
    });
    ticks.start();
    // The finished signal arrives as an event, so a worker that ends between this check and exec()
    // still quits the loop.
    if (!writing.isFinished())
        waiting.exec();
    return writing.result();
}

} // namespace

bool exportDocumentPdf(QWidget *parent, ToastCenter &toasts, const QString &fileName,
                       const DocumentPdfInput &input)
{
    const QString path =
        chooseDownloadTarget(parent, fileName, translate(QStringLiteral("documentPdf.pdfFilter")));
    if (path.isEmpty())
        return false;
    DocumentPdfResult result;
    {
        BusyScope busy(parent, translate(QStringLiteral("documentPdf.exporting")), BusyScope::Cancel::Offered,
                       std::chrono::milliseconds(200));
        result = saveBesideTheWindow(busy, path, input);
    }
    // Ends without a toast, as an empty path does above.
    if (result.cancelled)
        return false;
    if (result.diskFull)
        toasts.error(translate(QStringLiteral("documentPdf.diskFull")));
    else if (!result.ok)
        toasts.error(translate(QStringLiteral("documentPdf.exportFailed"),
                               {{QStringLiteral("detail"), result.error}}));
    else
        toasts.success(translate(QStringLiteral("documentPdf.exported")));
    return result.ok;
}

} // namespace tessaly
