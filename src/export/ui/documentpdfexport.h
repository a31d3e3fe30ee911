#pragma once

#include "export/documentpdf.h"

#include <QString>

class QWidget;

namespace tessaly {

class ToastCenter;

// A document exported as PDF the same way from every view: the save dialog pre-filled with the
// file name, the pages rendered under a progress dialog that can cancel, the file written
// atomically (a cancelled or failed export leaves the old file), and the outcome told by a toast.
// Returns true when the file was saved.
bool exportDocumentPdf(QWidget *parent, ToastCenter &toasts, const QString &fileName,
                       const DocumentPdfInput &input);

} // namespace tessaly
