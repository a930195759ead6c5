#pragma once
// What a save answers: done, or why not in the terms a user can act on. Every writer hands it
// back with its answer, so a save's message names the cause this save met and what to do.

#include <string>

namespace platform {

enum class TSaveCause {
    None,           // saved
    DiskFull,       // no space left (or the user's quota is used up)
    TooLarge,       // the file is larger than the medium or the process may write
    ReadOnly,       // the medium is read-only
    NoPermission,   // the folder (or the file) may not be written by this user
    NameTooLong,    // the name or the path is longer than the file system takes
    FolderInTheWay, // a folder stands where the file goes
    LinkLoop,       // the name is a symbolic link that leads back to itself
    NoFolder,       // the folder is gone, or a part of the path is a file
    Content,        // the content cannot be written as it stands (Text says what, by row)
    Other,          // anything else: the system's error number is kept
};

struct TSaveResult {
    TSaveCause Cause = TSaveCause::None;
    int Error = 0;       // the system's error number (0 for None and Content)
    std::string Path;    // the file that failed, when the writer knows it
    bool Backup = false; // the failure is the backup's (Path is the backup)
    std::string Text;    // for Content: what cannot be written and what to do (UTF-8)

    bool Ok() const { return Cause == TSaveCause::None; }
    explicit operator bool() const { return Ok(); }
};

// The failure for a system error number met at path (of the backup when backup is true).
TSaveResult SaveFailed(int error, const std::string& path = {}, bool backup = false);
// The failure of a save whose content cannot be written: text says what and what to do.
TSaveResult ContentFault(const std::string& text);

// What to do when the folder of a save is gone.
inline constexpr const char* CheckTheFolder = "폴더가 있고 쓸 수 있는지 확인한 뒤 다시 저장하거나 다른 곳에 저장해 주세요.";

// The cause and what to do, as a sentence or two (UTF-8); empty for a save that was done.
std::string SaveFailureText(const TSaveResult& result);

// The message of a failed save: failed, then the cause after a blank line.
std::string SaveFailedMessage(const std::string& failed, const TSaveResult& result);

} // namespace platform
