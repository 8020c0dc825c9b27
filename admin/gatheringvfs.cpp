/*
 * Provides an SQLite VFS that gathers consecutive writes to a main database file into one block of
 * up to 64 KB before passing them to the default VFS. It is registered under a name unique to each
 * `GatheringVfs` object, for as long as that object lives. Each main-database `sqlite3_file` is a
 * `GatheringFile` with the default VFS's own file struct placed right behind it in the same
 * allocation. Every file method forwards to that inner file, and those that read, size, sync or
 * otherwise depend on the content write the pending block first. Other files, such as journals,
 * are opened by the default VFS directly and never pass through the gathering methods. Connections
 * opened through it have to be closed before the object is destroyed, since SQLite keeps a pointer
 * to `m_vfs` inside it.
 */
#include "gatheringvfs.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// Written when this much waits: sixteen pages of 4 KB to a call. SQLite's own file system writes less than 128 KB
// in one call; it would write a larger buffer in part and call the disk full.
constexpr int GatherBytes = 64 << 10;

// What SQLite holds for a database file; the system's own file lies right behind it in the same block.
struct GatheringFile
{
    // This must be the first member: SQLite passes a pointer to it, and `gathering()` casts that
    // pointer back to the whole struct.
    sqlite3_file base;
    // This points just past this struct, into the extra `szOsFile` bytes the constructor asks
    // SQLite to allocate.
    sqlite3_file *system;
    // A buffer of `GatherBytes` from `sqlite3_malloc`, which `close` frees.
    char *pending;
    // The number of bytes waiting in `pending`; while it is 0, `offset` means nothing.
    int used;
    sqlite3_int64 offset; // where `pending` goes in the file
};

GatheringFile *gathering(sqlite3_file *file) { return reinterpret_cast<GatheringFile *>(file); }

int writePending(GatheringFile *file)
{
    if (file->used == 0)
        return SQLITE_OK;
    // `used` is reset whatever the result, so a failed block is dropped and its error is returned
    // to the caller.
    const int rc = file->system->pMethods->xWrite(file->system, file->pending, file->used, file->offset);
    file->used = 0;
    return rc;
}

int write(sqlite3_file *base, const void *data, int amount, sqlite3_int64 offset)
{
    GatheringFile *file = gathering(base);
    // Appends only to a non-empty block that the write continues exactly and still fits. Example:
    // 4096 bytes pending at 8192 plus a write of 4096 at 12288 gives 8192 bytes at 8192. A write
    // elsewhere, or one that would pass 65536, first writes out the pending block.
    if (file->used > 0 && offset == file->offset + file->used && file->used + amount <= GatherBytes) {
        std::memcpy(file->pending + file->used, data, size_t(amount));
        file->used += amount;
        return SQLITE_OK;
    }
    if (const int rc = writePending(file); rc != SQLITE_OK)
        return rc;
    // A write of 64 KB or more goes straight through; the pending block was written just before
    // it, so the order is kept.
    if (amount >= GatherBytes)
        return file->system->pMethods->xWrite(file->system, data, amount, offset);
    std::memcpy(file->pending, data, size_t(amount));
    file->used = amount;
    file->offset = offset;
    return SQLITE_OK;
}

// The system file's method `Member`; with `First` set, what is gathered is written before it.
template <auto Member, bool First, typename R, typename... Args> R onSystemFile(sqlite3_file *base, Args... args)
{
    GatheringFile *file = gathering(base);
    if constexpr (First) {
        if (const int rc = writePending(file); rc != SQLITE_OK)
            return rc;
    }
    return (file->system->pMethods->*Member)(file->system, args...);
}

template <auto Member, bool First, typename R, typename... Args>
constexpr auto systemFileMethod(R (*)(sqlite3_file *, Args...))
{
    return &onSystemFile<Member, First, R, Args...>;
}

int close(sqlite3_file *base)
{
    GatheringFile *file = gathering(base);
    // The system file is closed and the buffer freed even when the last write fails; that write's
    // error takes precedence.
    const int written = writePending(file);
    const int closed = file->system->pMethods->xClose(file->system);
    sqlite3_free(file->pending);
    return written != SQLITE_OK ? written : closed;
}

// The lock goes also when the write fails.
int unlock(sqlite3_file *base, int level)
{
    GatheringFile *file = gathering(base);
    // Writing before unlocking puts the gathered bytes in the file before another connection can
    // take the lock and read it.
    const int written = writePending(file);
    const int unlocked = file->system->pMethods->xUnlock(file->system, level);
    return written != SQLITE_OK ? written : unlocked;
}

// Version `version` of the file methods; the system file's version decides which one a file gets.
sqlite3_io_methods fileMethods(int version)
{
    using M = sqlite3_io_methods;
    // `iVersion` tells SQLite which members it may call: shared-memory methods from version 2 on,
    // `xFetch`/`xUnfetch` from version 3.
    M m{};
    m.iVersion = version;
    m.xClose = close;
    m.xRead = systemFileMethod<&M::xRead, true>(m.xRead);
    m.xWrite = write;
    m.xTruncate = systemFileMethod<&M::xTruncate, true>(m.xTruncate);
    m.xSync = systemFileMethod<&M::xSync, true>(m.xSync);
    m.xFileSize = systemFileMethod<&M::xFileSize, true>(m.xFileSize);
    m.xLock = systemFileMethod<&M::xLock, false>(m.xLock);
    m.xUnlock = unlock;
    m.xCheckReservedLock = systemFileMethod<&M::xCheckReservedLock, false>(m.xCheckReservedLock);
    m.xFileControl = systemFileMethod<&M::xFileControl, true>(m.xFileControl);
    m.xSectorSize = systemFileMethod<&M::xSectorSize, false>(m.xSectorSize);
    m.xDeviceCharacteristics = systemFileMethod<&M::xDeviceCharacteristics, false>(m.xDeviceCharacteristics);
    m.xShmMap = systemFileMethod<&M::xShmMap, true>(m.xShmMap);
    m.xShmLock = systemFileMethod<&M::xShmLock, false>(m.xShmLock);
    m.xShmBarrier = systemFileMethod<&M::xShmBarrier, false>(m.xShmBarrier);
    m.xShmUnmap = systemFileMethod<&M::xShmUnmap, false>(m.xShmUnmap);
    m.xFetch = systemFileMethod<&M::xFetch, true>(m.xFetch);
    m.xUnfetch = systemFileMethod<&M::xUnfetch, false>(m.xUnfetch);
    return m;
}

// The three tables are built once; `open` picks one by the system file's version.
const sqlite3_io_methods FileMethods[3] = {fileMethods(1), fileMethods(2), fileMethods(3)};

sqlite3_vfs *systemVfs(sqlite3_vfs *vfs) { return static_cast<sqlite3_vfs *>(vfs->pAppData); }

int open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *base, int flags, int *outFlags)
{
    sqlite3_vfs *system = systemVfs(vfs);
    // A journal or other companion file is written as it comes.
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return system->xOpen(system, name, base, flags, outFlags);
    GatheringFile *file = gathering(base);
    *file = {};
    file->system = reinterpret_cast<sqlite3_file *>(file + 1);
    // The zeroed space leaves `pMethods` null unless the system's `xOpen` sets it, which the check
    // on failure relies on.
    std::memset(file->system, 0, size_t(system->szOsFile));
    int rc = system->xOpen(system, name, file->system, flags, outFlags);
    if (rc == SQLITE_OK) {
        file->pending = static_cast<char *>(sqlite3_malloc(GatherBytes));
        rc = file->pending ? SQLITE_OK : SQLITE_NOMEM;
    }
    if (rc != SQLITE_OK) {
        if (file->system->pMethods)
            file->system->pMethods->xClose(file->system);
        return rc;
    }
    // `base.pMethods` is set only on success, so SQLite never calls the gathering `close` on a
    // file that failed to open. Example: system version 3 gives index 2, and any higher version
    // also gives 2.
    file->base.pMethods = &FileMethods[std::clamp(file->system->pMethods->iVersion, 1, 3) - 1];
    return SQLITE_OK;
}

// The system VFS's method `Member`, given the system VFS in place of this one.
template <auto Member, typename R, typename... Args> R onSystemVfs(sqlite3_vfs *vfs, Args... args)
{
    sqlite3_vfs *system = systemVfs(vfs);
    return (system->*Member)(system, args...);
}

template <auto Member, typename R, typename... Args> constexpr auto systemVfsMethod(R (*method)(sqlite3_vfs *, Args...))
{
    // A method the default VFS lacks stays null here too, so SQLite sees the same optional methods
    // missing.
    return method ? &onSystemVfs<Member, R, Args...> : nullptr;
}

} // namespace

GatheringVfs::GatheringVfs() : m_vfs{}
{
    sqlite3_vfs *system = sqlite3_vfs_find(nullptr);
    // The object's address in hex makes the name distinct for every object that is alive at the
    // same time.
    m_name = "gathering-" + QByteArray::number(quintptr(this), 16);
    // Capped at 2 because the version-3 system-call members are not provided; `m_vfs{}` leaves
    // them null.
    m_vfs.iVersion = std::min(system->iVersion, 2);
    // One allocation holds both the `GatheringFile` and the system file, which is what `open` lays
    // out.
    m_vfs.szOsFile = int(sizeof(GatheringFile)) + system->szOsFile;
    m_vfs.mxPathname = system->mxPathname;
    m_vfs.zName = m_name.constData();
    m_vfs.pAppData = system;
    m_vfs.xOpen = open;
    m_vfs.xDelete = systemVfsMethod<&sqlite3_vfs::xDelete>(system->xDelete);
    m_vfs.xAccess = systemVfsMethod<&sqlite3_vfs::xAccess>(system->xAccess);
    m_vfs.xFullPathname = systemVfsMethod<&sqlite3_vfs::xFullPathname>(system->xFullPathname);
    m_vfs.xDlOpen = systemVfsMethod<&sqlite3_vfs::xDlOpen>(system->xDlOpen);
    m_vfs.xDlError = systemVfsMethod<&sqlite3_vfs::xDlError>(system->xDlError);
    m_vfs.xDlSym = systemVfsMethod<&sqlite3_vfs::xDlSym>(system->xDlSym);
    m_vfs.xDlClose = systemVfsMethod<&sqlite3_vfs::xDlClose>(system->xDlClose);
    m_vfs.xRandomness = systemVfsMethod<&sqlite3_vfs::xRandomness>(system->xRandomness);
    m_vfs.xSleep = systemVfsMethod<&sqlite3_vfs::xSleep>(system->xSleep);
    m_vfs.xCurrentTime = systemVfsMethod<&sqlite3_vfs::xCurrentTime>(system->xCurrentTime);
    m_vfs.xGetLastError = systemVfsMethod<&sqlite3_vfs::xGetLastError>(system->xGetLastError);
    if (m_vfs.iVersion >= 2)
        m_vfs.xCurrentTimeInt64 = systemVfsMethod<&sqlite3_vfs::xCurrentTimeInt64>(system->xCurrentTimeInt64);
    // Registered as non-default, so only connections that name this VFS use it.
    sqlite3_vfs_register(&m_vfs, 0);
}

GatheringVfs::~GatheringVfs() { sqlite3_vfs_unregister(&m_vfs); }
