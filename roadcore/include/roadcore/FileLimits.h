#pragma once
// The largest files the readers take, in bytes. Each is far larger than any real file of its kind
// (a plan or profile text file of a long road is some kilobytes, a project file with its cross
// slopes a few megabytes) and far smaller than what would hold the program for seconds and take
// gigabytes of memory before the file is found wrong. A larger file is refused unread.

#include <cstddef>

#include "roadcore/Export.h"

namespace roadcore {

// Plan (".rod") and profile (".ele") text files.
constexpr std::size_t MaxRoadTextFileBytes = std::size_t{16} * 1024 * 1024;
// Project (".zpf") and tunnel project (".tpf") files.
constexpr std::size_t MaxProjectFileBytes = std::size_t{64} * 1024 * 1024;

// The limit of the file that TRoad::ReadLinear and ReadElevation read at path: a project file's
// when they read it as one (a name ending in "zpf", any case), else a text file's. A caller that
// checks the size first uses this, so that the page a file was picked from does not decide it.
ROADCORE_API std::size_t PlanOrProfileFileLimit(const char* path);

} // namespace roadcore
