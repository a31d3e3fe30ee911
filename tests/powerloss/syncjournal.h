#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace tessaly::test {

// While one lives, the calls that decide what a power cut leaves of files written outside the
// database are noted in order: a file's data reaching the disk (fsync, fdatasync), a folder's
// names reaching it (fsync of the folder) and a name being pointed at a file (rename, linkat).
// The test program itself defines those functions, which pass every call on to the system.
class SyncJournal final
{
public:
    using Inode = std::pair<dev_t, ino_t>;
    struct Event
    {
        enum class Kind { FileSynced, FolderSynced, Named } kind = Kind::FileSynced;
        Inode inode{};       // FileSynced, Named: the file
        std::string content; // FileSynced: what the disk now holds of it
        std::string path;    // FolderSynced: the folder; Named: the name
    };

    SyncJournal();
    ~SyncJournal();
    SyncJournal(const SyncJournal &) = delete;
    SyncJournal &operator=(const SyncJournal &) = delete;

    const std::vector<Event> &events() const { return m_events; }
    static Inode inodeOf(const std::string &path);

    // Whether a power cut at any moment of the journal leaves the file at path holding either its
    // old content (the file `before`, synced before the journal began) or the complete new one,
    // and whether the new one is sure to be there once the journal ends. Assumes the worst a disk
    // may do: data not synced is lost, a rename is atomic but reaches the disk only with its
    // folder's sync, and any rename not yet synced may or may not have. Empty when sound, else
    // what may go wrong.
    std::string checkReplacement(const std::string &path, Inode before, const std::string &newContent) const;

    static void noteSync(int fd);
    static void noteName(const char *path);

private:
    static SyncJournal *active;
    std::vector<Event> m_events;
};

} // namespace tessaly::test
