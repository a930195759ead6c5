#pragma once
// Packed little-endian fields of the library's binary records, written and read one by one
// (never by dumping a struct), so the layout is the same on every platform.

#include <cstddef>
#include <iosfwd>

namespace roadcore {

void WriteDoubleLE(std::ostream& os, double value);
// False (value untouched) when the stream ends or fails before 8 bytes were read.
bool ReadDoubleLE(std::istream& is, double& value);
// A text field of fieldSize bytes: the NUL-terminated text, cut to fieldSize - 1 bytes, then
// NUL padding.
void WriteTextField(std::ostream& os, const char* text, std::size_t fieldSize);

} // namespace roadcore
