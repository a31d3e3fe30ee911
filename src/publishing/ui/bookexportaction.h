#pragma once

#include "publishing/bookexport.h"

class QWidget;

namespace tessaly {

struct Workspace;

// A book exported the same way from every view: the save dialog pre-filled with the book's file
// name, the chapters written under a progress dialog that can cancel, the file written atomically
// (a cancelled or failed export leaves the old file), the outcome told by a toast. The author is
// the home profile's name; the layout is the stored publishing switches. True when saved.
bool exportPublishedBook(QWidget *parent, Workspace &workspace, const QString &bookId,
                         BookExportFormat format, ChapterRange range = {});

} // namespace tessaly
