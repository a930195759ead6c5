#include "platform/win/Cp949.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result;
    result.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t used = 0;
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = result.data() + used;
        std::size_t dstLeft = result.size() - used;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = result.size() - dstLeft;
        if (rc != static_cast<std::size_t>(-1)) {
            // glibc counts irreversible conversions in rc; CP949 and UTF-8 need none.
            if (rc != 0) ok = false;
            break;
        }
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        ok = false; // EILSEQ or EINVAL: a bad or truncated sequence
        break;
    }
    iconv_close(cd);
    if (!ok) return false;
    result.resize(used);
    out = std::move(result);
    return true;
}

} // namespace

bool Cp949ToUtf8(std::string_view cp949, std::string& out) { return Convert("UTF-8", "CP949", cp949, out); }

bool Utf8ToCp949(std::string_view utf8, std::string& out) { return Convert("CP949", "UTF-8", utf8, out); }

bool IsCp949Text(std::string_view text) {
    if (!HasHighByte(text)) return true;
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char buffer[4096];
    char* src = const_cast<char*>(text.data());
    std::size_t srcLeft = text.size();
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (rc != static_cast<std::size_t>(-1)) {
            ok = rc == 0;
            break;
        }
        if (errno == E2BIG) continue; // the buffer is full: what it holds is not needed
        ok = false;                    // EILSEQ or EINVAL: a bad or truncated sequence
        break;
    }
    iconv_close(cd);
    return ok;
}

bool HasHighByte(std::string_view text) {
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, sizeof w);
        if (w & HighBits) return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
    return false;
}

std::size_t Cp949FitLength(std::string_view cp949, std::size_t maxBytes) {
    // A text that fits and holds no byte of 0x80 or above (the usual record line) is whole.
    if (cp949.size() <= maxBytes && !HasHighByte(cp949)) return cp949.size();
    std::size_t i = 0;
    while (i < cp949.size()) {
        // A lead byte above 0x80 starts a two-byte character.
        const std::size_t width = static_cast<unsigned char>(cp949[i]) > 0x80 ? 2 : 1;
        if (i + width > maxBytes || i + width > cp949.size()) break;
        i += width;
    }
    return i;
}

} // namespace platform
