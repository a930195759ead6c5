#pragma once
// The binary files' fixtures written field by field: little-endian, packed, as the files lay them
// out. Independent of the codecs under test, so that a fixture checks their layout.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace filebytes {

class TBytes {
public:
    TBytes& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            FData.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    TBytes& F64(double v) {
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        for (int i = 0; i < 8; ++i)
            FData.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    TBytes& F64s(std::initializer_list<double> vs) {
        for (double v : vs)
            F64(v);
        return *this;
    }
    // Bytes as they stand in the file.
    TBytes& Raw(std::initializer_list<unsigned char> bytes) {
        for (unsigned char c : bytes)
            FData.push_back(static_cast<char>(c));
        return *this;
    }
    // A text field of n bytes: the text (cut to n), then NUL bytes.
    TBytes& Text(const std::string& text, std::size_t n) {
        std::string f = text.substr(0, n);
        f.resize(n, '\0');
        FData += f;
        return *this;
    }
    TBytes& Zeros(std::size_t n) {
        FData.append(n, '\0');
        return *this;
    }
    const std::string& Data() const { return FData; }
    std::size_t Size() const { return FData.size(); }

private:
    std::string FData;
};

} // namespace filebytes
