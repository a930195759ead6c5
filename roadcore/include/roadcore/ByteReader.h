#pragma once
// Bounds-checked little-endian reading of the program's binary files (project and tunnel files).
// Plain C++ without Qt.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace projectfile {

// Bounds-checked little-endian reads; every read fails once the data has ended.
class TByteReader {
public:
    explicit TByteReader(std::string_view data) : FData(data) {}

    std::size_t Left() const { return FData.size() - FPos; }
    bool AtEnd() const { return FPos == FData.size(); }
    std::size_t Offset() const { return FPos; } // bytes read so far, for the refusals
    // A read has failed because the data ended first: the file was cut short.
    bool RanShort() const { return FShort; }
    bool Skip(std::uint64_t bytes) {
        if (bytes > Left()) return Short();
        FPos += static_cast<std::size_t>(bytes);
        return true;
    }

    bool I32(std::int32_t& v) {
        if (Left() < 4) return Short();
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F64(double& v) {
        if (Left() < 8) return Short();
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 8;
        std::memcpy(&v, &u, sizeof v);
        return true;
    }
    // A double that must be a number: nothing that is not finite reaches the road or a grid.
    bool Finite(double& v) { return F64(v) && std::isfinite(v); }
    // A text field: the text up to its first NUL, or the whole field without one; hasNul, when
    // asked, tells which.
    bool Text(std::size_t field, std::string& text, bool* hasNul = nullptr) {
        if (Left() < field) return Short();
        const char* p = FData.data() + FPos;
        const std::size_t n = strnlen(p, field);
        if (hasNul) *hasNul = n < field;
        text.assign(p, n);
        FPos += field;
        return true;
    }
    // A count that is not negative and whose records, each at least recordMin bytes, fit in
    // what is left: no loop ever runs on a count the file cannot hold.
    bool Count(std::int32_t& n, std::size_t recordMin) {
        if (!I32(n) || n < 0) return false;
        return static_cast<std::uint64_t>(n) <= Left() / recordMin;
    }

private:
    bool Short() {
        FShort = true;
        return false;
    }
    std::string_view FData;
    std::size_t FPos = 0;
    bool FShort = false;
};

} // namespace projectfile
