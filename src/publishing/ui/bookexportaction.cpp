/*
 * Takes a book from the save dialog to a closing toast. The target is chosen first, then the
 * export runs under a busy scope whose progress calls also carry the user's cancel back to the
 * exporter. Nothing is written when the dialog is dismissed.
 */
#include "publishing/ui/bookexportaction.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/busyscope.h"
#include "app/ui/downloadtarget.h"
#include "app/workspace.h"
#include "export/markdownexport.h"
#include "store/database.h"
#include "store/preferencekeys.h"
#include "store/preferences.h"
#include "store/tablenames.h"

namespace tessaly {

bool exportPublishedBook(QWidget *parent, Workspace &workspace, const QString &bookId,
                         BookExportFormat format, ChapterRange range)
{
    const QString suffix = BookExport::suffix(format);
    // A missing book only leaves the suggested name without its title here; BookExport::write is
    // what refuses it.
    const Record book = workspace.db.get(Tables::books, bookId).value_or(Record::object());
    const QString path =
        chooseDownloadTarget(parent, safeFileName(textField(book, "title")) + u'.' + suffix,
                             translate(QStringLiteral("publishing.export.filter.") + suffix));
    if (path.isEmpty())
        return false;
    ExportResult result;
    bool cancelled = false;
    {
        // The scope ends with this block, before any toast is shown.
        BusyScope busy(parent, translate(QStringLiteral("publishing.export.exporting")),
                       BusyScope::Cancel::Offered, std::chrono::milliseconds(200));
        // The progress callback holds a reference to busy, so the request must not outlive it.
        const BookExportRequest request{
            .bookId = bookId,
            .range = range,
            .options = PublishingOptions::read(workspace.db),
            .author = textField(workspace.preferences.read(PreferenceKeys::homeProfile), "name").trimmed(),
            .progress = [&busy](int done, int total) { return busy.progress(done, total); }};
        result = BookExport::write(workspace.db, format, request, path);
        // Has to be read while busy still exists.
        cancelled = busy.wasCancelled();
    }
    // Tested before the result, because a cancelled export also comes back as not ok and would
    // otherwise be reported as a failure.
    if (cancelled)
        return false;
    // A full disk gets its own message, so it is tested before the general failure.
    if (result.diskFull)
        workspace.toasts.error(translate(QStringLiteral("publishing.export.diskFull")));
    else if (!result.ok)
        workspace.toasts.error(translate(QStringLiteral("publishing.export.failed"),
                                         {{QStringLiteral("detail"), result.error}}));
    else
        workspace.toasts.success(translate(QStringLiteral("publishing.export.done")));
    return result.ok;
}

} // namespace tessaly
