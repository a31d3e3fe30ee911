/*
 * Records which file data and names reach the disk while a journal lives, and works out from that
 * what a power cut could leave of a replaced file. The functions at the end stand in for the C
 * library's sync, rename and link calls in the whole program; they pass each call on and report
 * the successful ones to the active journal. checkReplacement then replays the events in order.
 * The active journal is a plain static pointer, so one journal should live at a time and the noted
 * calls should come from one thread.
 */
#include "syncjournal.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace tessaly::test {

SyncJournal *SyncJournal::active = nullptr;

namespace {

// Names are compared as text, so both sides pass through here. Symbolic links are not resolved,
// while a synced folder is known by its resolved path: the paths under test must not lead through
// links.
std::string absolute(const std::string &path)
{
    return std::filesystem::absolute(path).lexically_normal().string();
}

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

SyncJournal::SyncJournal()
{
    active = this;
}

SyncJournal::~SyncJournal()
{
    active = nullptr;
}

SyncJournal::Inode SyncJournal::inodeOf(const std::string &path)
{
    struct stat status
    {
    };
    // A missing file gives {0, 0}, which checkReplacement then accepts as the old state of a first
    // export.
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {status.st_dev, status.st_ino};
}

void SyncJournal::noteSync(int fd)
{
    if (active == nullptr)
        return;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return;
    // Opening this link reaches the same file anew: reading starts at its first byte, leaves the
    // caller's offset alone and works even if the descriptor is write-only or the file has no
    // name.
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    Event event;
    if (S_ISDIR(status.st_mode)) {
        event.kind = Event::Kind::FolderSynced;
        event.path = absolute(std::filesystem::read_symlink(link).string());
    } else {
        event.inode = {status.st_dev, status.st_ino};
        // Read just after the sync, so it stands for what the disk holds; later writes count only
        // after another sync.
        event.content = contentOf(link);
    }
    active->m_events.push_back(std::move(event));
}

void SyncJournal::noteName(const char *path)
{
    if (active == nullptr || path == nullptr)
        return;
    const std::string name = absolute(path);
    // Looked up after the rename or link has succeeded, when the name already leads to the new
    // file.
    active->m_events.push_back({Event::Kind::Named, inodeOf(name), {}, name});
}

std::string SyncJournal::checkReplacement(const std::string &path, Inode before,
                                          const std::string &newContent) const
{
    const std::string name = absolute(path);
    const std::string folder = std::filesystem::path(name).parent_path().string();
    // For each moment the power may go: the files the name may point to on the disk.
    std::set<Inode> possible{before};
    // Where the name points for running programs; possible holds where it may point on the disk,
    // which lags behind until the folder is synced.
    Inode named = before;
    // Moment n is the state after n events, hence <=. For a file sync, a rename and a folder sync,
    // possible goes from {before} through {before, new} to {new}. With the rename first, moment 1
    // already fails, as nothing of the new file was synced.
    for (std::size_t moment = 0; moment <= m_events.size(); ++moment) {
        for (const Inode &inode : possible) {
            if (inode == before)
                continue;
            // The newest sync of that file before this moment is what the disk holds of it.
            const Event *synced = nullptr;
            for (std::size_t i = 0; i < moment; ++i) {
                if (m_events[i].kind == Event::Kind::FileSynced && m_events[i].inode == inode)
                    synced = &m_events[i];
            }
            if (synced == nullptr)
                return "after " + std::to_string(moment) +
                       " steps the name may point to a file none of whose data reached the disk";
            if (synced->content != newContent)
                return "after " + std::to_string(moment) +
                       " steps the name may point to a file holding only part of the new content";
        }
        if (moment == m_events.size())
            break;
        const Event &event = m_events[moment];
        if (event.kind == Event::Kind::Named && event.path == name) {
            named = event.inode;
            possible.insert(named);
        } else if (event.kind == Event::Kind::FolderSynced && event.path == folder) {
            // The sync settles the latest name and rules out the earlier ones: after renames to A
            // and then B, {before, A, B} becomes {B}.
            possible = {named};
        }
    }
    // Without a folder sync after the last rename the old file is still possible. A file rewritten
    // in place keeps its inode, so it fails here through named == before.
    if (possible != std::set<Inode>{named} || named == before)
        return "once written, the new file may still be lost: its name never reached the disk";
    return {};
}

} // namespace tessaly::test

// The program's own definitions come before the C library's, for Qt's calls as well.
namespace {

// RTLD_NEXT finds the definition after this program's own; calling the function by its name would
// only call the wrapper again.
template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto system = next<int (*)(int)>("fsync");
    const int result = system(fd);
    // A failed sync promises nothing about the disk, so it is not noted.
    if (result == 0)
        tessaly::test::SyncJournal::noteSync(fd);
    return result;
}

extern "C" int fdatasync(int fd)
{
    static const auto system = next<int (*)(int)>("fdatasync");
    const int result = system(fd);
    if (result == 0)
        tessaly::test::SyncJournal::noteSync(fd);
    return result;
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto system = next<int (*)(const char *, const char *)>("rename");
    const int result = system(from, to);
    if (result == 0)
        tessaly::test::SyncJournal::noteName(to);
    return result;
}

extern "C" int renameat(int fromFolder, const char *from, int toFolder, const char *to) noexcept
{
    static const auto system = next<int (*)(int, const char *, int, const char *)>("renameat");
    const int result = system(fromFolder, from, toFolder, to);
    // noteName completes a relative name from the working directory, which is right only for
    // AT_FDCWD.
    if (result == 0 && toFolder == AT_FDCWD)
        tessaly::test::SyncJournal::noteName(to);
    return result;
}

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
                         unsigned flags) noexcept
{
    static const auto system = next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    const int result = system(fromFolder, from, toFolder, to, flags);
    if (result == 0 && toFolder == AT_FDCWD)
        tessaly::test::SyncJournal::noteName(to);
    return result;
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static const auto system = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    const int result = system(fromFolder, from, toFolder, to, flags);
    if (result == 0 && toFolder == AT_FDCWD)
        tessaly::test::SyncJournal::noteName(to);
    return result;
}
