#pragma once

#include <QString>

class QWidget;

namespace tessaly {

struct Workspace;

// Asks before a book or a series goes, naming everything that goes with it, then deletes after
// the safety backup and offers the undo in a toast. Failures are told in a toast; nothing is
// deleted then.
class BookDeletionPrompt final
{
public:
    static void deleteBook(QWidget *parent, Workspace &workspace, const QString &bookId);
    // An empty series goes after a plain question; one with books names what goes with them.
    static void deleteSeries(QWidget *parent, Workspace &workspace, const QString &seriesId);
};

} // namespace tessaly
