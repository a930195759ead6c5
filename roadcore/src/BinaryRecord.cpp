/*
 * Writes and reads binary record fields byte by byte: a double goes out as its 64-bit pattern,
 * least significant byte first, so the layout is the same on any host; a text field is cut to a
 * fixed width and NUL-padded.
 */
#include "BinaryRecord.h"

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

namespace roadcore {

void WriteDoubleLE(std::ostream& os, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    os.write(bytes, 8);
}

bool ReadDoubleLE(std::istream& is, double& value) {
    unsigned char bytes[8];
    // A short read returns here, before value is touched.
    if (!is.read(reinterpret_cast<char*>(bytes), 8)) return false;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

void WriteTextField(std::ostream& os, const char* text, std::size_t fieldSize) {
    if (fieldSize == 0) return;
    std::vector<char> field(fieldSize, '\0');
    // At most fieldSize - 1 bytes are copied, so the field always ends in a NUL; "Curve" in 20
    // bytes gives 5 text bytes and 15 NULs.
    const std::size_t n = strnlen(text, fieldSize - 1);
    std::memcpy(field.data(), text, n);
    os.write(field.data(), static_cast<std::streamsize>(fieldSize));
}

} // namespace roadcore
