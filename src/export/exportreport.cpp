/*
 * Turns the outcome of an export into a translated message and the kind of toast that shows it.
 */
#include "export/exportreport.h"

#include "app/i18n.h"
#include "export/exportfiles.h"

namespace tessaly {

namespace {

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("backupExport.") + QLatin1String(key), values);
}

} // namespace

ExportReport exportReport(const ExportResult &written)
{
    constexpr qsizetype namesShown = 5;
    const QString separator = translate(QStringLiteral("common.listSeparator"));
    // The message stays short however many records were skipped: with seven, it lists five names
    // and an ellipsis, while the count still says seven.
    QStringList names = written.skipped.mid(0, namesShown);
    if (written.skipped.size() > namesShown)
        names.append(translate(QStringLiteral("common.ellipsis")));
    // Tested before plain ok, which is also true for an export that left records out.
    if (written.complete())
        return {text("exportComplete"), ToastKind::Success};
    if (written.ok)
        return {text("exportIncomplete", {{QStringLiteral("count"), written.skipped.size()},
                                          {QStringLiteral("names"), names.join(separator)}}),
                ToastKind::Warning};
    if (written.diskFull)
        return {text("diskFull"), ToastKind::Error};
    return {text("exportFailed", {{QStringLiteral("detail"), written.error}}), ToastKind::Warning};
}

} // namespace tessaly
