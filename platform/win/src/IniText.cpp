#include "platform/win/IniText.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

} // namespace

TIniText::TIniText(std::string_view content) {
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t lf = content.find('\n', pos);
        TLine line;
        if (lf == std::string_view::npos) {
            line.Body = std::string(content.substr(pos));
            pos = content.size();
        } else {
            std::size_t bodyEnd = lf;
            if (bodyEnd > pos && content[bodyEnd - 1] == '\r') --bodyEnd;
            line.Body = std::string(content.substr(pos, bodyEnd - pos));
            line.End = std::string(content.substr(bodyEnd, lf + 1 - bodyEnd));
            pos = lf + 1;
        }
        FLines.push_back(std::move(line));
    }
}

long TIniText::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const auto name = SectionName(FLines[i].Body);
        if (name && SameName(*name, section)) return static_cast<long>(i);
    }
    return -1;
}

std::size_t TIniText::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < FLines.size() && !SectionName(FLines[i].Body)) ++i;
    return i;
}

long TIniText::FindKey(std::size_t header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view body = FLines[i].Body;
        if (IsComment(body)) continue;
        const std::size_t eq = body.find('=');
        if (eq != std::string_view::npos && SameName(body.substr(0, eq), key)) return static_cast<long>(i);
    }
    return -1;
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const {
    const long header = FindSection(section);
    if (header < 0) return std::nullopt;
    const long line = FindKey(static_cast<std::size_t>(header), key);
    if (line < 0) return std::nullopt;
    const std::string_view body = FLines[static_cast<std::size_t>(line)].Body;
    std::string_view value = Trim(body.substr(body.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string TIniText::NewLineEnd() const {
    for (const TLine& line : FLines)
        if (!line.End.empty()) return line.End;
    return "\r\n";
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string end = NewLineEnd();
    const std::string body = std::string(key) + "=" + std::string(value);
    long header = FindSection(section);
    if (header < 0) {
        if (!FLines.empty() && FLines.back().End.empty()) FLines.back().End = end;
        std::string header("[");
        header.append(section).append("]");
        FLines.push_back({header, end});
        FLines.push_back({body, end});
        return;
    }
    const long line = FindKey(static_cast<std::size_t>(header), key);
    if (line >= 0) {
        FLines[static_cast<std::size_t>(line)].Body = body;
        return;
    }
    // After the section's last non-blank line, so blank separator lines stay between sections.
    std::size_t at = SectionEnd(static_cast<std::size_t>(header));
    while (at > static_cast<std::size_t>(header) + 1 && Trim(FLines[at - 1].Body).empty()) --at;
    if (at > 0 && FLines[at - 1].End.empty()) FLines[at - 1].End = end;
    FLines.insert(FLines.begin() + static_cast<long>(at), TLine{body, end});
}

void TIniText::DeleteKey(std::string_view section, std::string_view key) {
    const long header = FindSection(section);
    if (header < 0) return;
    const long line = FindKey(static_cast<std::size_t>(header), key);
    if (line >= 0) FLines.erase(FLines.begin() + line);
}

void TIniText::DeleteSection(std::string_view section) {
    const long header = FindSection(section);
    if (header < 0) return;
    const std::size_t end = SectionEnd(static_cast<std::size_t>(header));
    FLines.erase(FLines.begin() + header, FLines.begin() + static_cast<long>(end));
}

std::string TIniText::Text() const {
    std::string text;
    for (const TLine& line : FLines) text += line.Body + line.End;
    return text;
}

} // namespace platform
