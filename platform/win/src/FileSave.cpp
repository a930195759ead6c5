#include "platform/win/FileSave.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/win/FileCopy.h"
#include "platform/win/SaveFaults.h"

namespace platform {
namespace {

// The temporary files of a save are named this, then 'p' (the new content) or 'b' (the backup
// being made), sixteen hex digits of the name of the file they are for, '.' and a slot number:
// the next save of that file finds what a killed save left by name, without listing the
// folder. The name is short, so that a target whose name is as long as the file system allows
// can still be saved.
constexpr const char* TempPrefix = ".rivo~";
// Saves of one file at the same moment take different slots.
constexpr int TempSlots = 8;
// Random names tried after the slots before the save gives up (they are swept by a folder's
// first save of a run).
constexpr int MaxNameAttempts = 100;
// Symbolic links followed from a target before it counts as a loop.
constexpr int MaxLinkHops = 40;
// The byte a save locks on each of its temporaries for as long as it holds them: a sweep that
// can take the lock knows no save holds the file, in whatever process, PID namespace or
// machine (open file description locks are the file system's, and network file systems pass
// them on). The byte lies past any content, so a share with mandatory byte-range locks does
// not stop the file's own reads and writes, and within 31 bits for lock protocols that take
// no more.
constexpr off_t LockByte = 0x7FFFFFFF;

// Asked before each step: true, with errno set, when a test injected a fault for it (a test's
// step hook runs first).
bool Injected(TSaveStep step) {
    const int error = InjectedSaveFault(step);
    if (error != 0) errno = error;
    return error != 0;
}

// Takes the lock byte of fd: F_WRLCK by the save that holds the file (fd open for writing),
// F_RDLCK by a sweep (fd open for reading). False when another holds it or the file system
// keeps no locks.
bool Lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool WriteAll(int fd, std::string_view content) {
    if (Injected(TSaveStep::Write)) return false;
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The whole content of the file open at fd, from its start.
bool ReadAllFrom(int fd, std::string& content) {
    content.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

mode_t ModeForNewFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The sixteen hex digits of a file's name in its temporaries' names (FNV-1a, 64 bits).
std::string KeyOf(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

// The temporary of kind 'p' or 'b' for the file named name in folder: slot 0 to TempSlots - 1,
// or a random one beyond.
std::string TemporaryName(const std::string& folder, const std::string& name, char kind, int slot) {
    std::string temp = folder + "/" + TempPrefix + kind + KeyOf(name) + ".";
    if (slot < TempSlots) return temp + std::to_string(slot);
    static std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "r%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
    return temp + suffix;
}

// A name one of our saves gives its temporaries (also the process-id names of earlier versions).
bool IsTemporaryName(const char* name) {
    const std::size_t prefix = std::strlen(TempPrefix);
    if (std::strncmp(name, TempPrefix, prefix) != 0) return false;
    if (name[prefix] != 'p' && name[prefix] != 'b') return false;
    const char* rest = name + prefix + 1;
    return *rest && std::strspn(rest, "0123456789abcdefr.") == std::strlen(rest);
}

// Removes the temporary at path when no save holds it, that is when its lock can be taken. A
// file system that keeps no locks gives no lock: its leftovers stay rather than risk another
// save's file.
void RemoveIfStale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Lock(fd, F_RDLCK) && SameFile(fd, path))
        ::unlink(path.c_str());
    ::close(fd);
}

// Folders whose every temporary this process has looked at once.
std::mutex SweptMutex;
std::set<std::string> SweptFolders;

// Removes from folder what killed saves left: the slots of the file named name, and, on the
// first save of this process into the folder, every temporary of ours there (other files' and
// earlier versions'). Without this, each kill at the wrong moment left a full-size file behind.
void SweepStaleTemporaries(const std::string& folder, const std::string& name, char kind) {
    for (int slot = 0; slot < TempSlots; ++slot)
        RemoveIfStale(TemporaryName(folder, name, kind, slot));
    {
        const std::lock_guard<std::mutex> guard(SweptMutex);
        if (!SweptFolders.insert(folder).second) return;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name)) RemoveIfStale(folder + "/" + entry->d_name);
    ::closedir(dir);
}

// The old file's mode is a nicety: a file system without chmod (FAT through FUSE, some network
// and phone mounts) answers an error, which must not fail the save.
void CopyMode(int fd, const std::string& path) {
    if (Injected(TSaveStep::ModeCopy)) return;
    (void)::fchmod(fd, ModeForNewFile(path));
}

bool WriteWhole(int fd, std::string_view content, const std::string& modeFrom) {
    if (!WriteAll(fd, content)) return false;
    CopyMode(fd, modeFrom);
    return ::fsync(fd) == 0;
}

// A file of a save in the folder of the file it is for, locked for as long as the save holds it
// and named only when the save is about to rename it: a save killed before then leaves nothing
// behind, as the file system drops a file without a name. Where the file system makes no such
// file, it is named from the start (and swept by the next save of that file when the save is
// killed). Removed again unless kept.
class TTemporary {
public:
    TTemporary() = default;
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;
    ~TTemporary() {
        if (!FName.empty()) ::unlink(FName.c_str());
        if (FFd >= 0) ::close(FFd);
    }

    // Writes content, with the mode of the file at modeFrom, and flushes it to disk; for the
    // file named name in folder, as kind 'p' or 'b'.
    bool Write(const std::string& folder, const std::string& name, char kind, std::string_view content,
               const std::string& modeFrom) {
        Start(folder, name, kind);
        if (Injected(TSaveStep::CreateTemp)) return false;
        FContent = content;
        FModeFrom = modeFrom;
        FFd =
            Injected(TSaveStep::Unnamed) ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (FFd < 0) return WriteNamed();
        (void)Lock(FFd, F_WRLCK); // no other process sees the file before it is locked
        if (WriteWhole(FFd, content, modeFrom)) return true;
        const int error = errno;
        ::close(std::exchange(FFd, -1));
        errno = error;
        return false;
    }

    // The file becomes a second name of the existing file at path when it is named (no byte
    // copied). False, with nothing done, when the file cannot be held for that (it may not be
    // written by this user, or another save holds it): a copy is made instead.
    bool Share(const std::string& folder, const std::string& name, const std::string& path) {
        Start(folder, name, 'b');
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !Lock(fd, F_WRLCK)) {
            ::close(fd);
            return false;
        }
        FFd = fd;
        FShared = true;
        FModeFrom = path;
        return true;
    }

    // Gives the file its name (when it has none yet); the direct link is allowed to privileged
    // processes, the link through /proc to everyone. A file system that made the unnamed file
    // but names none (or will not give a shared file a second name) gets a named copy.
    bool Name() {
        if (FFd < 0 || !FName.empty()) return true;
        for (int slot = 0; slot < TempSlots + MaxNameAttempts; ++slot) {
            std::string name = TemporaryName(FFolder, FFileName, FKind, slot);
            bool linked = ::linkat(FFd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
            if (!linked && errno != EEXIST) {
                const std::string self = "/proc/self/fd/" + std::to_string(FFd);
                linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
            }
            if (linked) {
                FName = std::move(name);
                return true;
            }
            if (errno != EEXIST) break;
        }
        std::string copy;
        if (FShared) {
            if (!ReadAllFrom(FFd, copy)) return false;
            FContent = copy;
        }
        ::close(std::exchange(FFd, -1));
        const bool written = WriteNamed();
        FContent = {}; // the copy goes with this call
        return written;
    }

    const std::string& Path() const { return FName; }
    // The file was renamed to its place: it is no temporary any more.
    void Keep() { FName.clear(); }

private:
    void Start(const std::string& folder, const std::string& name, char kind) {
        FFolder = folder;
        FFileName = name;
        FKind = kind;
    }

    // A named file from the start. A sweep that opened the name before the lock was taken holds
    // it and removes it: another slot is taken.
    bool WriteNamed() {
        for (int slot = 0; slot < TempSlots + MaxNameAttempts; ++slot) {
            std::string name = TemporaryName(FFolder, FFileName, FKind, slot);
            const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return false;
            }
            if (!Lock(fd, F_WRLCK) && (errno == EAGAIN || errno == EACCES)) {
                ::close(fd);
                continue;
            }
            if (!SameFile(fd, name)) {
                ::close(fd);
                continue;
            }
            FFd = fd;
            FName = std::move(name);
            return WriteWhole(fd, FContent, FModeFrom);
        }
        errno = EEXIST;
        return false;
    }

    std::string FFolder, FFileName;
    char FKind = 'p';
    std::string_view FContent;
    std::string FModeFrom;
    bool FShared = false;
    int FFd = -1;
    std::string FName;
};

// The backup of the existing file at path, made in staged (not yet at its place, target): a
// second name of the old bytes where the file system allows, else a copy. A copy too where the
// old file has more than one name: a backup sharing its bytes with another name would change
// whenever that name is edited in place. An empty target means no backup is needed (the backup
// is the file itself).
TSaveResult StageBackup(const std::string& path, const std::string& backupLink, TTemporary& staged,
                        std::string& copy, std::string& target) {
    target = SavedFilePath(backupLink);
    if (target.empty()) return SaveFailed(ELOOP, backupLink, true);
    struct stat a {}, b {};
    if (::stat(path.c_str(), &a) != 0) return SaveFailed(errno, path);
    if (S_ISDIR(a.st_mode)) return SaveFailed(EISDIR, path);
    if (::stat(target.c_str(), &b) == 0) {
        if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
            target.clear();
            return {};
        }
        if (S_ISDIR(b.st_mode)) return SaveFailed(EISDIR, target, true);
    }
    const std::string folder = FolderOf(target), name = NameOf(target);
    SweepStaleTemporaries(folder, name, 'b');
    // A second name can only be given in the same file system (a copy is made now otherwise,
    // not in the renames' window).
    struct stat f {};
    const bool sameFileSystem = ::stat(folder.c_str(), &f) == 0 && f.st_dev == a.st_dev;
    if (a.st_nlink == 1 && sameFileSystem && staged.Share(folder, name, path)) return {};
    if (!ReadWholeFile(path, copy)) return SaveFailed(errno, path);
    if (!staged.Write(folder, name, 'b', copy, path)) return SaveFailed(errno, target, true);
    return {};
}

} // namespace

std::string SavedFilePath(const std::string& link) {
    std::string path = link;
    for (int hops = 0; hops < MaxLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

TSaveResult SaveFileAtomically(const std::string& link, std::string_view content,
                               const std::string& backupLink) {
    if (link.empty()) return SaveFailed(ENOENT);
    const std::string path = SavedFilePath(link);
    if (path.empty()) return SaveFailed(ELOOP, link);
    const std::string folder = FolderOf(path), name = NameOf(path);
    SweepStaleTemporaries(folder, name, 'p');
    TTemporary data;
    if (!data.Write(folder, name, 'p', content, path)) return SaveFailed(errno, path);
    TTemporary backup;
    std::string copy, backupPath;
    if (!backupLink.empty() && ::access(path.c_str(), F_OK) == 0) {
        TSaveResult staged = StageBackup(path, backupLink, backup, copy, backupPath);
        if (!staged) return staged;
    }
    // Named only now, after the slow parts: the window in which a kill leaves a named file
    // behind is the renames' own (the new content first, so that a backup's temporary is never
    // left without it).
    if (!data.Name()) return SaveFailed(errno, path);
    if (!backupPath.empty() && !backup.Name()) return SaveFailed(errno, backupPath, true);
    if (!backupPath.empty()) {
        if (Injected(TSaveStep::BackupRename) || ::rename(backup.Path().c_str(), backupPath.c_str()) != 0)
            return SaveFailed(errno, backupPath, true);
        backup.Keep();
    }
    if (::rename(data.Path().c_str(), path.c_str()) != 0) return SaveFailed(errno, path);
    data.Keep();
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes) {
    content.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
            std::fclose(f);
            return false;
        }
        content.reserve(static_cast<std::size_t>(st.st_size)); // a hint: the loop reads to the end
    }
    char buffer[65536];
    std::size_t n;
    bool ok = true;
    // A file that grows while it is read, or one whose size fstat does not tell, is bounded too.
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        ok = n <= maxBytes - content.size();
        if (ok) content.append(buffer, n);
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok) content.clear();
    return ok;
}

} // namespace platform

BOOL CopyFileA(const char* existingFile, const char* newFile, BOOL failIfExists) {
    if (!existingFile || !newFile) return FALSE;
    if (failIfExists && ::access(newFile, F_OK) == 0) return FALSE;
    std::string content;
    if (!platform::ReadWholeFile(existingFile, content)) return FALSE;
    return platform::SaveFileAtomically(newFile, content) ? TRUE : FALSE;
}
