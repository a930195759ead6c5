#include "platform/win/FileSave.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/FileCopy.h"
#include "platform/win/SaveFailure.h"
#include "platform/win/SaveFaults.h"

namespace platform {
namespace {

// The temporary files of a save are named this, then 'p' (the new content) or 'b' (the backup
// being made), the process id, '.' and six characters: a later save can tell the leftovers of a
// killed process from the files of a save still running. The name is short, so that a target
// whose name is as long as the file system allows can still be saved.
constexpr const char* TempPrefix = ".rivo~";
// Names tried for a temporary file before the save gives up.
constexpr int MaxNameAttempts = 100;
// Symbolic links followed from a target before it counts as a loop.
constexpr int MaxLinkHops = 40;

// A step of the save that failed: the error is recorded for the message, and false answered.
bool Fail(int error, const std::string& backup = {}) {
    RecordSaveFailure(error, backup);
    return false;
}

// Runs a step unless a test injected a fault for it; errno holds the fault then.
bool Injected(TSaveStep step) {
    const int error = InjectedSaveFault(step);
    if (error != 0) errno = error;
    return error != 0;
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

// The file a save must replace: a symbolic link is followed (relative targets from the link's
// folder), so the link stays and its target gets the content. Empty for a loop of links.
std::string FollowLinks(std::string path) {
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

// A fresh temporary name in folder for kind 'p' or 'b' of this process.
std::string TemporaryName(const std::string& folder, char kind) {
    static std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%c%ld.%06x", kind, static_cast<long>(::getpid()),
                  static_cast<unsigned>(random()) & 0xFFFFFFu);
    return folder + "/" + TempPrefix + suffix;
}

// The process id in a temporary's name, or 0 when the name is not one of ours.
long OwnerOf(const char* name) {
    const std::size_t prefix = std::strlen(TempPrefix);
    if (std::strncmp(name, TempPrefix, prefix) != 0) return 0;
    const char kind = name[prefix];
    if (kind != 'p' && kind != 'b') return 0;
    char* end = nullptr;
    const long pid = std::strtol(name + prefix + 1, &end, 10);
    return end && *end == '.' && pid > 0 ? pid : 0;
}

// Removes from folder the temporaries of saves whose process is gone (killed while it saved):
// without this, each kill at the wrong moment left a full-size file behind for good.
void SweepStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = OwnerOf(entry->d_name);
        if (owner == 0 || owner == self) continue;
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        const std::string stale = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(stale.c_str());
    }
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

// A file written in the target's folder that gets its name only when the save is about to rename
// it: a save killed before then leaves nothing behind, as the file system drops a file without a
// name. Where the file system makes no such file, it is named from the start (a later save's
// sweep removes it when the save is killed). Removed again unless kept.
class TTemporary {
public:
    TTemporary() = default;
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;
    ~TTemporary() {
        if (FFd >= 0) ::close(FFd);
        if (!FName.empty()) ::unlink(FName.c_str());
    }

    // Writes content, with the mode of the file at modeFrom, and flushes it to disk.
    bool Write(const std::string& folder, std::string_view content, const std::string& modeFrom, char kind) {
        if (Injected(TSaveStep::CreateTemp)) return false;
        FFolder = folder;
        FContent = content;
        FModeFrom = modeFrom;
        FKind = kind;
        FFd = Injected(TSaveStep::Unnamed) ? -1 : ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (FFd < 0) return WriteNamed();
        if (WriteWhole(FFd, content, modeFrom)) return true;
        const int error = errno;
        ::close(FFd);
        FFd = -1;
        errno = error;
        return false;
    }

    // The file made as a second name of the existing file at path (no byte copied).
    bool Link(const std::string& folder, const std::string& path) {
        for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
            std::string name = TemporaryName(folder, 'b');
            if (::link(path.c_str(), name.c_str()) == 0) {
                FName = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    // Gives a file written without a name its name; the direct link is allowed to privileged
    // processes, the link through /proc to everyone. A file system that made the unnamed file but
    // names none gets a named copy.
    bool Name() {
        if (FFd < 0) return true;
        for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
            std::string name = TemporaryName(FFolder, FKind);
            bool linked = ::linkat(FFd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
            if (!linked && errno != EEXIST) {
                const std::string self = "/proc/self/fd/" + std::to_string(FFd);
                linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
            }
            if (linked) {
                FName = std::move(name);
                const int fd = std::exchange(FFd, -1);
                return ::close(fd) == 0;
            }
            if (errno != EEXIST) break;
        }
        ::close(std::exchange(FFd, -1));
        return WriteNamed();
    }

    const std::string& Path() const { return FName; }
    // The file was renamed to its place: it is no temporary any more.
    void Keep() { FName.clear(); }

private:
    bool WriteNamed() {
        for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
            std::string name = TemporaryName(FFolder, FKind);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return false;
            }
            FName = std::move(name);
            bool ok = WriteWhole(fd, FContent, FModeFrom);
            const int error = errno;
            if (::close(fd) != 0 && ok) ok = false;
            else errno = error;
            return ok;
        }
        errno = EEXIST;
        return false;
    }

    std::string FFolder;
    std::string_view FContent;
    std::string FModeFrom;
    char FKind = 'p';
    int FFd = -1;
    std::string FName;
};

// The backup of the existing file at path, made in staged (not yet at its place, target): a
// second name of the old bytes where the file system allows, else a copy. A copy too where the
// old file has more than one name: a backup sharing its bytes with another name would change
// whenever that name is edited in place. An empty target means no backup is needed (the backup
// is the file itself). False, with the failure recorded, when no backup could be made.
bool StageBackup(const std::string& path, const std::string& backupLink, TTemporary& staged, std::string& copy,
                 std::string& target) {
    target = FollowLinks(backupLink);
    if (target.empty()) return Fail(ELOOP, backupLink);
    struct stat a {}, b {};
    if (::stat(path.c_str(), &a) != 0) return Fail(errno);
    if (::stat(target.c_str(), &b) == 0) {
        if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
            target.clear();
            return true;
        }
        if (S_ISDIR(b.st_mode)) return Fail(EISDIR, target);
    }
    const std::string folder = FolderOf(target);
    if (a.st_nlink == 1 && staged.Link(folder, path)) return true;
    if (!ReadWholeFile(path, copy)) return Fail(errno);
    return staged.Write(folder, copy, path, 'b') || Fail(errno);
}

} // namespace

bool SaveFileAtomically(const std::string& link, std::string_view content, const std::string& backupLink) {
    ForgetSaveFailure();
    if (link.empty()) return Fail(ENOENT);
    const std::string path = FollowLinks(link);
    if (path.empty()) return Fail(ELOOP);
    const std::string folder = FolderOf(path);
    SweepStaleTemporaries(folder);
    TTemporary data;
    if (!data.Write(folder, content, path, 'p')) return Fail(errno);
    TTemporary backup;
    std::string copy, backupPath;
    if (!backupLink.empty() && ::access(path.c_str(), F_OK) == 0 &&
        !StageBackup(path, backupLink, backup, copy, backupPath))
        return false;
    // Named only now, after the slow parts: the window in which a kill leaves a named file
    // behind is two renames long.
    if (!backupPath.empty() && !backup.Name()) return Fail(errno);
    if (!data.Name()) return Fail(errno);
    if (!backupPath.empty()) {
        if (::rename(backup.Path().c_str(), backupPath.c_str()) != 0) return Fail(errno, backupPath);
        backup.Keep();
    }
    if (::rename(data.Path().c_str(), path.c_str()) != 0) return Fail(errno);
    data.Keep();
    return true;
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
