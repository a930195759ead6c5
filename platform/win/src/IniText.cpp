/*
 * Parses INI text into lines, each holding its body and its own line ending, with a leading UTF-8
 * mark and a trailing Ctrl-Z kept apart so Text() can write them back. A section runs from its
 * header to the next header line, and names match after trimming blanks and folding ASCII case.
 * Reads take the last line of a key across every header of the section. Writes first fold repeated
 * headers into the first one through MergeSection, then edit lines where they stand, so untouched
 * lines keep their bytes. New lines take the first line ending found in the text, or CRLF.
 */
#include "platform/win/IniText.h"

namespace platform {
namespace {

// Spaces and tabs go from both ends, and a carriage return also goes from the back, so a stray CR
// never becomes part of a name or value.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Folds ASCII only: bytes of 0x80 and above pass unchanged, so multibyte names compare byte for
// byte.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Both names are trimmed and case folded first, so " Key " matches "KEY".
bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The name of a "[section]" line, if the line is one.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // Only the first ']' counts: "[a]b]" names "a". A "[" line with no ']' is not a header, so it
    // stays inside the section above it.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

// Only ';' starts a comment, so a "#" line that holds '=' still sets a key.
bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr char CtrlZ = '\x1A';

} // namespace

// Splits on CR, LF or CRLF: "a\r\r\nb" gives "a" ending "\r", an empty line ending "\r\n", and "b"
// with an empty End. Empty content gives no lines.
TIniText::TIniText(std::string_view content) {
    if (content.substr(0, Utf8Mark.size()) == Utf8Mark) {
        FMark = Utf8Mark;
        content.remove_prefix(Utf8Mark.size());
    }
    if (!content.empty() && content.back() == CtrlZ) {
        FTrailer = CtrlZ;
        content.remove_suffix(1);
    }
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", pos);
        TLine line;
        if (end == std::string_view::npos) {
            line.Body = std::string(content.substr(pos));
            pos = content.size();
        } else {
            // A CR directly followed by LF is one ending; a lone CR or a lone LF is also one
            // ending.
            const std::size_t next = content.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
            line.Body = std::string(content.substr(pos, end - pos));
            line.End = std::string(content.substr(end, next - end));
            pos = next;
        }
        FLines.push_back(std::move(line));
    }
}

// Returns -1 when no header matches, including when from is at or past the line count.
long TIniText::FindSection(std::string_view section, std::size_t from) const {
    for (std::size_t i = from; i < FLines.size(); ++i) {
        const auto name = SectionName(FLines[i].Body);
        if (name && SameName(*name, section)) return static_cast<long>(i);
    }
    return -1;
}

// Returns one past the section's last line: the next header's index, or the line count.
std::size_t TIniText::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < FLines.size() && !SectionName(FLines[i].Body)) ++i;
    return i;
}

namespace {

// The key a line sets, if it sets one.
std::optional<std::string_view> KeyOf(std::string_view body) {
    // The key is everything before the first '=', untrimmed, because SameName trims. "=x" sets an
    // empty key.
    if (IsComment(body)) return std::nullopt;
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return body.substr(0, eq);
}

} // namespace

// Scans the whole section and keeps the last match, so a key written twice reads as its later
// line.
long TIniText::FindKey(std::size_t header, std::string_view key) const {
    long found = -1;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto name = KeyOf(FLines[i].Body);
        if (name && SameName(*name, key)) found = static_cast<long>(i);
    }
    return found;
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const {
    // The last line of the key in any header of the section: what a write after merging keeps.
    long line = -1;
    // Each next search starts past this section's end, so every header with that name is visited
    // once.
    for (long header = FindSection(section); header >= 0;
         header = FindSection(section, SectionEnd(static_cast<std::size_t>(header)))) {
        const long found = FindKey(static_cast<std::size_t>(header), key);
        if (found >= 0) line = found;
    }
    if (line < 0) return std::nullopt;
    const std::string_view body = FLines[static_cast<std::size_t>(line)].Body;
    // For "k = 'a b' " this gives a b: one matching pair of quotes goes, while "'x\"" keeps both
    // quotes.
    std::string_view value = Trim(body.substr(body.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The first non-empty ending wins, so a file written with LF gets LF in new lines too.
std::string TIniText::NewLineEnd() const {
    for (const TLine& line : FLines)
        if (!line.End.empty()) return line.End;
    return "\r\n";
}

// With the header at 0, a key at 1, a blank at 2 and the next header at 3, SectionEnd gives 3, the
// loop steps back to 2, and 2 is returned.
std::size_t TIniText::AppendPosition(std::size_t header) {
    // After the section's last non-blank line, so blank separator lines stay between sections.
    std::size_t at = SectionEnd(header);
    while (at > header + 1 && Trim(FLines[at - 1].Body).empty()) --at;
    // The line the new one will follow must end, or Text() would join the two into one line.
    if (at > 0 && FLines[at - 1].End.empty()) FLines[at - 1].End = NewLineEnd();
    return at;
}

// Moves the body of each later header with this name under the first one and drops the later
// header; returns the first header's index, or -1.
long TIniText::MergeSection(std::string_view section) {
    const long first = FindSection(section);
    if (first < 0) return -1;
    const std::size_t header = static_cast<std::size_t>(first);
    // Each pass searches again from the first section's end, since erasing and inserting shift
    // every index after them.
    for (long later = FindSection(section, SectionEnd(header)); later >= 0;
         later = FindSection(section, SectionEnd(header))) {
        const std::size_t from = static_cast<std::size_t>(later), end = SectionEnd(from);
        std::vector<TLine> moved(FLines.begin() + static_cast<long>(from) + 1, FLines.begin() + static_cast<long>(end));
        while (!moved.empty() && Trim(moved.back().Body).empty()) moved.pop_back();
        FLines.erase(FLines.begin() + later, FLines.begin() + static_cast<long>(end));
        if (later > 0 && FLines[static_cast<std::size_t>(later) - 1].End.empty())
            FLines[static_cast<std::size_t>(later) - 1].End = NewLineEnd();
        // A moved line may have been the file's final, unterminated line; it will no longer be
        // last, so it needs an ending.
        for (TLine& line : moved)
            if (line.End.empty()) line.End = NewLineEnd();
        const std::size_t at = AppendPosition(header);
        FLines.insert(FLines.begin() + static_cast<long>(at), moved.begin(), moved.end());
    }
    return first;
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // Key and value are joined as given, with no trimming or quoting.
    const std::string body = std::string(key) + "=" + std::string(value);
    const long header = MergeSection(section);
    // No such section: its header and the key go at the end of the file, after the last line is
    // given an ending.
    if (header < 0) {
        const std::string end = NewLineEnd();
        if (!FLines.empty() && FLines.back().End.empty()) FLines.back().End = end;
        std::string title("[");
        title.append(section).append("]");
        FLines.push_back({title, end});
        FLines.push_back({body, end});
        return;
    }
    // The key's first line takes the value, where it stands; its later lines go, so it is
    // written once.
    bool set = false;
    // The end is recomputed each turn because an erase shrinks the section.
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < SectionEnd(static_cast<std::size_t>(header));) {
        const auto name = KeyOf(FLines[i].Body);
        if (!name || !SameName(*name, key)) {
            ++i;
        } else if (!set) {
            FLines[i++].Body = body;
            set = true;
        } else {
            FLines.erase(FLines.begin() + static_cast<long>(i));
        }
    }
    if (set) return;
    // The key is not present: it goes after the section's last non-blank line.
    const std::size_t at = AppendPosition(static_cast<std::size_t>(header));
    FLines.insert(FLines.begin() + static_cast<long>(at), TLine{body, NewLineEnd()});
}

void TIniText::DeleteKey(std::string_view section, std::string_view key) {
    // Merging first means copies of the key under repeated headers are all removed; each pass
    // removes the last remaining line that sets it.
    const long header = MergeSection(section);
    if (header < 0) return;
    for (long line = FindKey(static_cast<std::size_t>(header), key); line >= 0;
         line = FindKey(static_cast<std::size_t>(header), key))
        FLines.erase(FLines.begin() + line);
}

void TIniText::DeleteSection(std::string_view section) {
    // Every header with the name goes with its whole body, blank lines included; each pass
    // searches from the top, since the erase shifts indices.
    for (long header = FindSection(section); header >= 0; header = FindSection(section)) {
        const std::size_t end = SectionEnd(static_cast<std::size_t>(header));
        FLines.erase(FLines.begin() + header, FLines.begin() + static_cast<long>(end));
    }
}

// Parsing text and writing it back unchanged gives the same bytes, because each line keeps its own
// ending.
std::string TIniText::Text() const {
    std::string text = FMark;
    for (const TLine& line : FLines) text += line.Body + line.End;
    return text + FTrailer;
}

} // namespace platform
