#include "platform/win/FileSave.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/FileCopy.h"

namespace platform {
namespace {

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

// Writes content to a fresh temporary file beside path; returns its name, or empty on failure.
std::string WriteTemporary(const std::string& path, std::string_view content) {
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {};
    bool ok = WriteAll(fd, content) && ::fchmod(fd, ModeForNewFile(path)) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

} // namespace

bool SaveFileAtomically(const std::string& path, std::string_view content, const std::string& backupPath) {
    if (path.empty()) return false;
    const std::string temp = WriteTemporary(path, content);
    if (temp.empty()) return false;
    if (!backupPath.empty() && ::access(path.c_str(), F_OK) == 0 &&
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

bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    const bool ok = !std::ferror(f);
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
