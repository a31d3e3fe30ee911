#pragma once

#include <QLockFile>
#include <QString>

namespace tessaly {

// The claim of one program on a workspace: a lock file beside the database ("<database>.lock"),
// held by the window while it is open and by the command line while it writes. A lock left by a
// process that no longer runs is taken over.
class WorkspaceLock final
{
public:
    explicit WorkspaceLock(const QString &databasePath);
    ~WorkspaceLock();
    WorkspaceLock(const WorkspaceLock &) = delete;
    WorkspaceLock &operator=(const WorkspaceLock &) = delete;

    // False while another process holds the workspace.
    bool tryLock();

    // The local server name the window listens on, the same for every spelling of the path.
    static QString serverName(const QString &databasePath);

private:
    QLockFile m_file;
};

} // namespace tessaly
