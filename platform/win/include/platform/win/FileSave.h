#pragma once
// The one writer behind every save: the content is written to a temporary file in the target's
// folder, flushed to disk and renamed over the target, so a failed save never leaves a half
// file behind. Paths are native (UTF-8).

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// Writes content to path. When backupPath is not empty and path exists, the old file becomes
// the backup at backupPath (replacing an older backup) just before the rename: by a second name
// for its bytes where the file system allows and no other name shares them, else as a copy.
// A symbolic link at path stays a link: the file it points to is replaced. Returns false, with
// the target and the backup unchanged, when anything fails (LastSaveFailure then says why).
// Temporaries that killed saves of other processes left in the folder are removed first.
[[nodiscard]] bool SaveFileAtomically(const std::string& path, std::string_view content,
                                      const std::string& backupPath = {});

// Reads a whole file; false when it cannot be opened or read, or holds more than maxBytes (found
// before anything is read, so a huge file costs neither the time nor the memory to read it).
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& content,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace platform
