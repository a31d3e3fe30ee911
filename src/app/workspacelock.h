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

    // False while another process holds the workspace, or when the lock file cannot be created.
    bool tryLock();
    // After a failed tryLock: the folder does not let the lock file be created (a read-only
    // medium or folder), so no program can be writing the workspace through a lock either.
    bool cannotBeCreated() const;

    // The local server name the window listens on, the same for every spelling of the path.
    static QString serverName(const QString &databasePath);

private:
    QLockFile m_file;
};

} // namespace tessaly
