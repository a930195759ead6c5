#pragma once
// Why the last save of this thread failed, in the terms a user can act on: the save's message
// names the cause and what to do instead of a bare "not saved".

#include <string>

namespace platform {

enum class TSaveCause {
    None,           // the last save succeeded, or none failed since the record was cleared
    DiskFull,       // no space left (or the user's quota is used up)
    TooLarge,       // the file is larger than the medium or the process may write
    ReadOnly,       // the medium is read-only
    NoPermission,   // the folder (or the file) may not be written by this user
    BackupInTheWay, // the old backup cannot be replaced (a folder or a protected file of that name)
    Other,          // anything else: the system's error number is kept
};

struct TSaveFailure {
    TSaveCause Cause = TSaveCause::None;
    int Error = 0;      // the system's error number
    std::string Backup; // the backup's path, for BackupInTheWay
};

// The record of the last failed save; SaveFileAtomically sets it on every failure and clears it
// on success. A command clears it before its write, so that a write that failed before reaching
// the file (a cell that is no number) is not blamed on an earlier save's cause.
TSaveFailure LastSaveFailure();
void ForgetSaveFailure();

// The record's cause and what to do, as a sentence or two (UTF-8); empty for None.
std::string SaveFailureText(const TSaveFailure& failure);

// What to do when a save failed for no cause the writer met.
inline constexpr const char* CheckTheFolder = "폴더가 있고 쓸 수 있는지 확인한 뒤 다시 저장하거나 다른 곳에 저장해 주세요.";

// The record's text, or otherwise when no cause is known (a folder that is gone, a write that
// failed before the file); the record is cleared.
std::string TakeSaveFailureText(const std::string& otherwise = {});

// The message of a failed save: failed, then the last save's cause after a blank line when one
// is known. The record is cleared.
std::string SaveFailedMessage(const std::string& failed);

// Internal to the writer: sets the record from an error number (BackupInTheWay when backup is
// given).
void RecordSaveFailure(int error, const std::string& backup = {});

} // namespace platform
