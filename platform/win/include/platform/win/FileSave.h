#pragma once
// The one writer behind every save: the content is written to a temporary file in the target's
// folder, flushed to disk and renamed over the target, so a failed save never leaves a half
// file behind. Paths are native (UTF-8).

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/win/SaveFailure.h"

namespace platform {

// Writes content to path. When backupPath is not empty and path exists, the old file becomes
// the backup at backupPath (replacing an older backup) just before the rename: by a second name
// for its bytes where the file system allows and no other name shares them, else as a copy.
// A symbolic link at path stays a link: the file it points to is replaced. Answers the cause
// of a failure, with the target and the backup unchanged. Temporaries that killed saves left
// for this target are removed first; one that a save still holds (a lock on it, seen from any
// process, container or machine sharing the folder) is never touched.
[[nodiscard]] TSaveResult SaveFileAtomically(const std::string& path, std::string_view content,
                                             const std::string& backupPath = {});

// The file a save of path writes: path with its symbolic links followed (relative ones from the
// link's folder); path itself when it is no link, empty for a loop of links.
std::string SavedFilePath(const std::string& path);

// Reads a whole file; false when it cannot be opened or read, or holds more than maxBytes (found
// before anything is read, so a huge file costs neither the time nor the memory to read it).
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& content,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace platform
