#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tessaly::test {

// A VFS over the system's one that simulates a power cut, the way SQLite's own crash tests do:
// every write reaches the file at once (the page cache), and is remembered as unsynced until its
// file is synced. After a chosen number of writes and syncs the power goes: that operation and
// every later one fail. cut() then leaves each file as the disk would hold it: the content of its
// last sync plus a random prefix of the unsynced writes in the order they were made, the last of
// them torn at a sector boundary. Installed as the default VFS while it lives.
class CrashVfs final
{
public:
    CrashVfs();
    ~CrashVfs();
    CrashVfs(const CrashVfs &) = delete;
    CrashVfs &operator=(const CrashVfs &) = delete;

    // The power goes at the n-th write, truncation or sync from now (counting from 1); 0: never.
    void armCut(std::uint64_t operations);
    bool powerLost() const { return m_lost; }
    // Writes, truncations and syncs so far.
    std::uint64_t operations() const { return m_operations; }
    // Once every connection is closed: the files as the power cut left them. Disarms.
    void cut(std::mt19937_64 &random);

    static constexpr std::size_t kSectorSize = 512;

private:
    struct File;
    struct Change
    {
        std::string path;
        bool truncate = false;
        std::int64_t offset = 0; // or the new size
        std::string data;
    };

    static CrashVfs *instance;
    static File *own(sqlite3_file *file);
    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags);
    static int remove(sqlite3_vfs *, const char *name, int syncDir);
    static int access(sqlite3_vfs *, const char *name, int flags, int *result);
    static int fullPathname(sqlite3_vfs *, const char *name, int size, char *out);
    static int randomness(sqlite3_vfs *, int size, char *out);
    static int sleep(sqlite3_vfs *, int microseconds);
    static int currentTime(sqlite3_vfs *, double *now);
    static int currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now);
    static int lastError(sqlite3_vfs *, int size, char *out);

    static int close(sqlite3_file *file);
    static int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset);
    static int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset);
    static int truncate(sqlite3_file *file, sqlite3_int64 size);
    static int sync(sqlite3_file *file, int flags);
    static int fileSize(sqlite3_file *file, sqlite3_int64 *size);
    static int lock(sqlite3_file *file, int level);
    static int unlock(sqlite3_file *file, int level);
    static int checkReservedLock(sqlite3_file *file, int *result);
    static int fileControl(sqlite3_file *file, int op, void *argument);
    static int sectorSize(sqlite3_file *file);
    static int deviceCharacteristics(sqlite3_file *file);
    static int shmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out);
    static int shmLock(sqlite3_file *file, int offset, int n, int flags);
    static void shmBarrier(sqlite3_file *file);
    static int shmUnmap(sqlite3_file *file, int deleteFlag);

    // Counts an operation; false when the power is (now) gone.
    bool survives();
    static void apply(std::string &content, const Change &change);

    sqlite3_vfs *m_base = nullptr;
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_methods{};
    std::map<std::string, std::string> m_durable;
    std::vector<Change> m_unsynced;
    std::uint64_t m_operations = 0;
    std::uint64_t m_cutAt = 0;
    bool m_lost = false;
};

} // namespace tessaly::test
