#pragma once
// An ini file held as its lines, each with its own line end, so that a write changes only the
// line it has to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TIniText {
public:
    explicit TIniText(std::string_view content);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);
    std::string Text() const;

private:
    struct TLine {
        std::string Body; // without its line end
        std::string End;  // "\r\n", "\n" or "" for a last line without one
    };
    // Index of the section's header line, or -1.
    long FindSection(std::string_view section) const;
    // One past the last line that belongs to the section starting at header.
    std::size_t SectionEnd(std::size_t header) const;
    // Index of the key's line inside the section, or -1.
    long FindKey(std::size_t header, std::string_view key) const;
    std::string NewLineEnd() const;

    std::vector<TLine> FLines;
};

} // namespace platform
