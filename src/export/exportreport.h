#pragma once

#include "app/toastcenter.h"

#include <QString>

namespace tessaly {

struct ExportResult;

// What the author is told about a written export: complete; written without the damaged records
// it names; disk full; or failed with nothing saved. A failure is never silent.
struct ExportReport
{
    QString text;
    ToastKind kind = ToastKind::Success;
};

ExportReport exportReport(const ExportResult &written);

} // namespace tessaly
