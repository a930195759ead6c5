#include "platform/win/FileSave.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/FileCopy.h"

namespace platform {
namespace {

// The temporary files of a save are named this, and six characters after it.
constexpr const char* TempPrefix = ".rivo~";
// Names tried for an unnamed temporary file before the save gives up.
constexpr int MaxNameAttempts = 100;

bool WriteAll(int fd, std::string_view content) {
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
    for (int hops = 0; hops < 40; ++hops) {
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

// Gives the unnamed file fd a fresh temporary name in folder, into temp. Tries the direct link
// (allowed to privileged processes) and then the link through /proc.
bool NameTemporary(int fd, const std::string& folder, std::string& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
        temp = folder + "/" + TempPrefix + suffix;
        if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) continue;
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool WriteWhole(int fd, std::string_view content, const std::string& path) {
    return WriteAll(fd, content) && ::fchmod(fd, ModeForNewFile(path)) == 0 && ::fsync(fd) == 0;
}

// Writes content to a fresh temporary file beside path; returns its name, or empty on failure.
// Where the file system allows, the file is made without a name and named only once it is whole
// and on disk, so a save killed while it writes leaves nothing behind; elsewhere it is named from
// the start. The name is short, so that a target whose name is as long as the file system allows
// can still be saved.
std::string WriteTemporary(const std::string& path, std::string_view content) {
    const std::string folder = FolderOf(path);
    std::string temp;
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        const bool written = WriteWhole(unnamed, content, path);
        const bool named = written && NameTemporary(unnamed, folder, temp);
        const bool closed = ::close(unnamed) == 0;
        if (named && closed) return temp;
        if (named) ::unlink(temp.c_str());
        // A write that failed fails the save; a file system that made the unnamed file but gives
        // it no name gets a named one.
        if (!written || named) return {};
    }
    temp = folder + "/" + TempPrefix + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {};
    bool ok = WriteWhole(fd, content, path);
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

// The old file kept as the backup by a second name for the same bytes, given to a fresh name
// beside the backup and renamed over it: no byte is read, written or synced again, which
// doubled the time of a save. False, with nothing changed, where the file system gives no such
// name (another device, no hard links) or the backup is the file itself; the caller copies then.
bool LinkBackup(const std::string& path, const std::string& backupLink) {
    const std::string backup = FollowLinks(backupLink);
    if (backup.empty()) return false;
    struct stat a {}, b {};
    if (::stat(path.c_str(), &a) != 0) return false;
    if (::stat(backup.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) return false;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = FolderOf(backup) + "/.rivo~b" + std::to_string(::getpid()) + "_" +
                                 std::to_string(counter++);
        if (::link(path.c_str(), name.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::rename(name.c_str(), backup.c_str()) != 0) {
            ::unlink(name.c_str());
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool SaveFileAtomically(const std::string& link, std::string_view content, const std::string& backupPath) {
    if (link.empty()) return false;
    const std::string path = FollowLinks(link);
    if (path.empty()) return false;
    const std::string temp = WriteTemporary(path, content);
    if (temp.empty()) return false;
    if (!backupPath.empty() && ::access(path.c_str(), F_OK) == 0 && !LinkBackup(path, backupPath) &&
        !CopyFileA(path.c_str(), backupPath.c_str(), FALSE)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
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
