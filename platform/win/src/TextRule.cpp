#include "platform/win/TextRule.h"

#include <cstdint>
#include <cstring>

#include "platform/win/Cp949.h"

namespace platform {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr char CtrlZ = '\x1A';

bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

// The files are read eight bytes at a time where every byte is printable ASCII (0x20-0x7E), the
// usual case, and byte by byte elsewhere: a file read spent more time here than parsing it.
constexpr std::uint64_t EveryByte = 0x0101010101010101u;
constexpr std::uint64_t HighBits = 0x8080808080808080u;

std::uint64_t Chunk(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether any of the eight bytes is below 0x20 or above 0x7E (exact for every byte).
bool ChunkNotPrintable(std::uint64_t w) {
    const std::uint64_t below = (w - EveryByte * 0x20) & ~w;
    const std::uint64_t above = (w + EveryByte * (0x7F - 0x7E)) | w;
    return ((below | above) & HighBits) != 0;
}

// What a line holds besides printable ASCII: a control character (other than a tab), or bytes
// of 0x80 and above.
struct TLineBytes {
    bool Control = false, NonAscii = false;
};
TLineBytes LineBytes(std::string_view line) {
    TLineBytes b;
    std::size_t i = 0;
    const auto byte = [&](unsigned char c) {
        if (c >= 0x80) b.NonAscii = true;
        else if (IsControl(c)) b.Control = true;
    };
    for (; i + sizeof(std::uint64_t) <= line.size(); i += sizeof(std::uint64_t))
        if (ChunkNotPrintable(Chunk(line.data() + i)))
            for (std::size_t k = i; k < i + sizeof(std::uint64_t); ++k)
                byte(static_cast<unsigned char>(line[k]));
    for (; i < line.size(); ++i)
        byte(static_cast<unsigned char>(line[i]));
    return b;
}

std::string LineFault(std::size_t line, const char* what) {
    return std::to_string(line) + " 번째 줄: " + what;
}

} // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int follow = 0;
        unsigned lowest = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(follow)) return false;
        unsigned code = c & (0x3Fu >> follow);
        for (int k = 1; k <= follow; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

bool TextByTheRule(std::string_view data, std::string& text, std::string& fault, bool* lastLineEnded) {
    text.clear();
    fault.clear();
    bool utf8 = data.substr(0, Utf8Mark.size()) == Utf8Mark;
    if (utf8) data.remove_prefix(Utf8Mark.size());
    if (!data.empty() && data.back() == CtrlZ) data.remove_suffix(1);
    // Code page 949 comes first: it is what the program writes, and 345 of its Hangul syllables
    // (창 C3 A2, 째 C2 B0) are byte for byte UTF-8 characters too. A file without the mark is
    // UTF-8 only when it is not code page 949 text; one that is neither is refused at the first
    // line that is no code page 949.
    const bool cp949 = !utf8 && IsCp949Text(data);
    utf8 = utf8 || (!cp949 && IsUtf8(data));
    if (lastLineEnded)
        *lastLineEnded = data.find_first_not_of(" \t\r", data.rfind('\n') + 1) == std::string_view::npos;
    text.reserve(data.size() + 2);
    std::string converted;
    std::size_t number = 0;
    const auto refuse = [&](const char* what) {
        fault = LineFault(number, what);
        text.clear();
        return false;
    };
    while (!data.empty()) {
        const std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        const TLineBytes bytes = LineBytes(line);
        if (bytes.Control) return refuse("제어 문자가 있습니다.");
        if (!bytes.NonAscii) {
            text += line;
        } else if (utf8) {
            if (!Utf8ToCp949(line, converted))
                return refuse("코드 페이지 949 로 바꿀 수 없는 문자가 있습니다 (UTF-8 파일).");
            text += converted;
        } else {
            if (!cp949 && !IsCp949Text(line))
                return refuse("읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 도 아닙니다).");
            text += line;
        }
        text += "\r\n";
    }
    return true;
}

} // namespace platform
