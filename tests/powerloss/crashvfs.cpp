/*
 * Passes SQLite's file calls to the system's VFS while keeping a second picture of each named
 * file: its content at the last sync, plus an ordered list of the changes made since. Opening a
 * file records its starting content, writes and truncations append changes, and a sync folds them
 * into the durable content. Those three operations share one counter, and when it reaches the
 * armed value they fail from then on. cut() finally rewrites the real files from the durable
 * content and a random part of the pending changes.
 */
#include "crashvfs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tessaly::test {

// SQLite calls plain static functions, which find the object through this pointer, so only one
// CrashVfs may live at a time.
CrashVfs *CrashVfs::instance = nullptr;

// SQLite allocates this as raw memory and sees only a sqlite3_file, so base must stay the first
// member. The system VFS's own file object lies directly behind the struct.
struct CrashVfs::File
{
    sqlite3_file base;
    sqlite3_file *real;
    const char *name; // SQLite keeps it valid until close; null for nameless temporary files
};

namespace {

// A file that does not exist yields an empty string, which is the right starting content for a new
// database or journal.
std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

CrashVfs::File *CrashVfs::own(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file);
}

CrashVfs::CrashVfs()
{
    m_base = sqlite3_vfs_find(nullptr);
    m_vfs.iVersion = 2;
    // Room for both parts: our struct and the system's file object behind it.
    m_vfs.szOsFile = int(sizeof(File)) + m_base->szOsFile;
    m_vfs.mxPathname = m_base->mxPathname;
    m_vfs.zName = "tessaly-crash";
    m_vfs.xOpen = open;
    m_vfs.xDelete = remove;
    m_vfs.xAccess = access;
    m_vfs.xFullPathname = fullPathname;
    m_vfs.xRandomness = randomness;
    m_vfs.xSleep = sleep;
    m_vfs.xCurrentTime = currentTime;
    m_vfs.xGetLastError = lastError;
    m_vfs.xCurrentTimeInt64 = currentTimeInt64;
    // Version 2: no memory-mapped reads, so every change passes through write.
    m_methods.iVersion = 2;
    m_methods.xClose = close;
    m_methods.xRead = read;
    m_methods.xWrite = write;
    m_methods.xTruncate = truncate;
    m_methods.xSync = sync;
    m_methods.xFileSize = fileSize;
    m_methods.xLock = lock;
    m_methods.xUnlock = unlock;
    m_methods.xCheckReservedLock = checkReservedLock;
    m_methods.xFileControl = fileControl;
    m_methods.xSectorSize = sectorSize;
    m_methods.xDeviceCharacteristics = deviceCharacteristics;
    m_methods.xShmMap = shmMap;
    m_methods.xShmLock = shmLock;
    m_methods.xShmBarrier = shmBarrier;
    m_methods.xShmUnmap = shmUnmap;
    instance = this;
    // The 1 makes it the default, so connections that name no VFS go through it too.
    sqlite3_vfs_register(&m_vfs, 1);
}

CrashVfs::~CrashVfs()
{
    // Connections must be closed by now, because the callbacks of an open file still use instance.
    sqlite3_vfs_unregister(&m_vfs);
    instance = nullptr;
}

void CrashVfs::armCut(std::uint64_t operations)
{
    // Counts from the present. After 10 operations armCut(3) sets 13: operations 11 and 12 succeed
    // and the 13th fails.
    m_cutAt = operations == 0 ? 0 : m_operations + operations;
}

bool CrashVfs::survives()
{
    if (m_lost)
        return false;
    // The operation at which the power goes is still counted; later ones return above and leave
    // the counter alone.
    ++m_operations;
    if (m_cutAt != 0 && m_operations >= m_cutAt)
        m_lost = true;
    return !m_lost;
}

void CrashVfs::apply(std::string &content, const Change &change)
{
    if (change.truncate) {
        content.resize(std::size_t(change.offset));
        return;
    }
    // A write past the end fills the gap with zero bytes: 50 bytes at offset 120 in a 100-byte
    // file make it 170 long, with 100 to 119 zero.
    const std::size_t end = std::size_t(change.offset) + change.data.size();
    if (content.size() < end)
        content.resize(end);
    std::copy(change.data.begin(), change.data.end(), content.begin() + change.offset);
}

void CrashVfs::cut(std::mt19937_64 &random)
{
    // The disk wrote the unsynced changes in order and stopped somewhere: after a whole change or
    // at a sector boundary inside one.
    const std::size_t reached = std::uniform_int_distribution<std::size_t>(0, m_unsynced.size())(random);
    for (std::size_t i = 0; i < reached; ++i)
        apply(m_durable[m_unsynced[i].path], m_unsynced[i]);
    // When reached equals the list's size, everything got to the disk and nothing is torn. A
    // truncation has no half-done state, so it is simply left out.
    if (reached < m_unsynced.size() && !m_unsynced[reached].truncate) {
        Change torn = m_unsynced[reached];
        // The possible torn lengths are nothing, everything, and each cut at a sector boundary.
        // For 1500 bytes at offset 1000 the boundaries 1024, 1536 and 2048 give 24, 536 and 1048,
        // besides 0 and 1500.
        std::vector<std::size_t> lengths{0, torn.data.size()};
        const std::size_t start = std::size_t(torn.offset);
        for (std::size_t boundary = (start / kSectorSize + 1) * kSectorSize;
             boundary < start + torn.data.size(); boundary += kSectorSize)
            lengths.push_back(boundary - start);
        torn.data.resize(lengths[std::uniform_int_distribution<std::size_t>(0, lengths.size() - 1)(random)]);
        apply(m_durable[torn.path], torn);
    }
    // The real files already hold all unsynced writes, so each is overwritten in full. The durable
    // contents stay in memory as the starting point for the next round.
    for (const auto &[path, content] : m_durable) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), std::streamsize(content.size()));
    }
    m_unsynced.clear();
    m_cutAt = 0;
    m_lost = false;
}

int CrashVfs::open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    File *own = CrashVfs::own(file);
    // own + 1 is the first byte after our struct, inside the space reserved through szOsFile.
    own->real = reinterpret_cast<sqlite3_file *>(own + 1);
    own->name = name;
    const int result = instance->m_base->xOpen(instance->m_base, name, own->real, flags, outFlags);
    if (result != SQLITE_OK) {
        // Null methods tell SQLite that there is nothing to close after a failed open.
        own->base.pMethods = nullptr;
        return result;
    }
    own->base.pMethods = &instance->m_methods;
    // Only the first open records the content. On a later one the file may hold unsynced writes,
    // which must not pass for durable.
    if (name != nullptr && !instance->m_durable.contains(name))
        instance->m_durable[name] = contentOf(name);
    return SQLITE_OK;
}

int CrashVfs::remove(sqlite3_vfs *, const char *name, int syncDir)
{
    if (instance->m_lost)
        return SQLITE_IOERR_DELETE;
    instance->m_durable.erase(name);
    // Pending changes have to go as well, or cut() would bring the deleted file back by applying
    // them. A deletion is taken as durable at once and is not counted as an operation.
    std::erase_if(instance->m_unsynced, [&](const Change &change) { return change.path == name; });
    return instance->m_base->xDelete(instance->m_base, name, syncDir);
}

int CrashVfs::access(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return instance->m_base->xAccess(instance->m_base, name, flags, result);
}

int CrashVfs::fullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return instance->m_base->xFullPathname(instance->m_base, name, size, out);
}

int CrashVfs::randomness(sqlite3_vfs *, int size, char *out)
{
    return instance->m_base->xRandomness(instance->m_base, size, out);
}

int CrashVfs::sleep(sqlite3_vfs *, int microseconds)
{
    return instance->m_base->xSleep(instance->m_base, microseconds);
}

int CrashVfs::currentTime(sqlite3_vfs *, double *now)
{
    return instance->m_base->xCurrentTime(instance->m_base, now);
}

int CrashVfs::currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return instance->m_base->xCurrentTimeInt64(instance->m_base, now);
}

int CrashVfs::lastError(sqlite3_vfs *, int size, char *out)
{
    return instance->m_base->xGetLastError(instance->m_base, size, out);
}

int CrashVfs::close(sqlite3_file *file)
{
    return own(file)->real->pMethods->xClose(own(file)->real);
}

// Reads work even after the power is lost and see the unsynced writes, because those are already
// in the real file.
int CrashVfs::read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return own(file)->real->pMethods->xRead(own(file)->real, buffer, amount, offset);
}

int CrashVfs::write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    File *f = own(file);
    // Nameless temporary files do not outlive their connection, so they are neither counted nor
    // recorded.
    if (f->name == nullptr)
        return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    // Asked before the real write, so a failed operation changes neither the file nor the list of
    // changes.
    if (!instance->survives())
        return SQLITE_IOERR_WRITE;
    const int result = f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    // The bytes are copied, since SQLite may reuse its buffer once the call returns.
    if (result == SQLITE_OK)
        instance->m_unsynced.push_back(
            {f->name, false, offset, std::string(static_cast<const char *>(buffer), std::size_t(amount))});
    return result;
}

int CrashVfs::truncate(sqlite3_file *file, sqlite3_int64 size)
{
    File *f = own(file);
    if (f->name == nullptr)
        return f->real->pMethods->xTruncate(f->real, size);
    if (!instance->survives())
        return SQLITE_IOERR_TRUNCATE;
    // The change stores the new size in offset and carries no data.
    const int result = f->real->pMethods->xTruncate(f->real, size);
    if (result == SQLITE_OK)
        instance->m_unsynced.push_back({f->name, true, size, {}});
    return result;
}

int CrashVfs::sync(sqlite3_file *file, int flags)
{
    File *f = own(file);
    if (f->name == nullptr)
        return f->real->pMethods->xSync(f->real, flags);
    // If the power goes at this very sync, the file's changes stay unsynced and cut() may lose any
    // tail of them.
    if (!instance->survives())
        return SQLITE_IOERR_FSYNC;
    const int result = f->real->pMethods->xSync(f->real, flags);
    if (result != SQLITE_OK)
        return result;
    // What the file holds is now on the disk.
    std::string &durable = instance->m_durable[f->name];
    // The predicate also does the work: it applies this file's changes in the order they were
    // made, so later writes overlay earlier ones, and drops them. Changes to other files stay
    // pending.
    std::erase_if(instance->m_unsynced, [&](const Change &change) {
        if (change.path != f->name)
            return false;
        apply(durable, change);
        return true;
    });
    return SQLITE_OK;
}

int CrashVfs::fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return own(file)->real->pMethods->xFileSize(own(file)->real, size);
}

int CrashVfs::lock(sqlite3_file *file, int level)
{
    return own(file)->real->pMethods->xLock(own(file)->real, level);
}

int CrashVfs::unlock(sqlite3_file *file, int level)
{
    return own(file)->real->pMethods->xUnlock(own(file)->real, level);
}

int CrashVfs::checkReservedLock(sqlite3_file *file, int *result)
{
    return own(file)->real->pMethods->xCheckReservedLock(own(file)->real, result);
}

int CrashVfs::fileControl(sqlite3_file *file, int op, void *argument)
{
    return own(file)->real->pMethods->xFileControl(own(file)->real, op, argument);
}

int CrashVfs::sectorSize(sqlite3_file *file)
{
    return own(file)->real->pMethods->xSectorSize(own(file)->real);
}

int CrashVfs::deviceCharacteristics(sqlite3_file *file)
{
    return own(file)->real->pMethods->xDeviceCharacteristics(own(file)->real);
}

// Shared memory holds the index of the write-ahead log, which SQLite can rebuild from the log
// itself, so it is passed on without being counted or recorded.
int CrashVfs::shmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out)
{
    return own(file)->real->pMethods->xShmMap(own(file)->real, region, size, extend, out);
}

int CrashVfs::shmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return own(file)->real->pMethods->xShmLock(own(file)->real, offset, n, flags);
}

void CrashVfs::shmBarrier(sqlite3_file *file)
{
    own(file)->real->pMethods->xShmBarrier(own(file)->real);
}

int CrashVfs::shmUnmap(sqlite3_file *file, int deleteFlag)
{
    return own(file)->real->pMethods->xShmUnmap(own(file)->real, deleteFlag);
}

} // namespace tessaly::test
