#pragma once
// The size bound of the files the program opens, checked before a file is read: a file far
// larger than any of its kind is refused with a message that gives the limit, instead of holding
// the window while it is read and then refused.

#include <QString>
#include <cstddef>

namespace filelimit {

// True when the file at path holds at most limit bytes (or cannot be measured: the reader then
// reports it). Otherwise false after the message "파일이 너무 큽니다." with the limit in MB.
bool WithinLimit(const QString& path, std::size_t limit);

} // namespace filelimit
