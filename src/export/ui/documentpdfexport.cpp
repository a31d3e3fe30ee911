/*
 * Asks where to save a PDF, renders it under a progress display and reports the outcome; a
 * dismissed dialog or a cancelled export returns false without a toast.
 */
#include "export/ui/documentpdfexport.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/busyscope.h"
#include "app/ui/downloadtarget.h"

namespace tessaly {

bool exportDocumentPdf(QWidget *parent, ToastCenter &toasts, const QString &fileName,
                       const DocumentPdfInput &input)
{
    const QString path =
        chooseDownloadTarget(parent, fileName, translate(QStringLiteral("documentPdf.pdfFilter")));
    if (path.isEmpty())
        return false;
    // Declared outside the block so that it survives the busy scope, which ends before a toast is
    // shown.
    DocumentPdfResult result;
    {
        BusyScope busy(parent, translate(QStringLiteral("documentPdf.exporting")), BusyScope::Cancel::Offered,
                       std::chrono::milliseconds(200));
        // The value returned by progress goes back to the renderer after each report, which is how
        // a cancel reaches it.
        result =
            saveDocumentPdf(path, input, [&busy](int done, int total) { return busy.progress(done, total); });
    }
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
