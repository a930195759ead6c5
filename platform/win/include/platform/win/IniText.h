#pragma once
// An ini file held as its lines, each with its own line end, so that a write changes only the
// line it has to. It is read by the text files' rule: a UTF-8 mark in front, CR LF, LF or CR alone
// as line ends, and a Ctrl-Z after the end; a write keeps them where they stood. A section is
// written once: one that the file holds twice is merged into its first place by the next write
// to it (an earlier writer that missed a section behind a mark appended a second with the keys it
// wrote since, so a key's last line is its value).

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
        std::string End;  // "\r\n", "\n", "\r" or "" for a last line without one
    };
    // Index of the section's first header line at or after from, or -1.
    long FindSection(std::string_view section, std::size_t from = 0) const;
    // One past the last line that belongs to the section starting at header.
    std::size_t SectionEnd(std::size_t header) const;
    // Index of the key's last line inside the section, or -1.
    long FindKey(std::size_t header, std::string_view key) const;
    // The lines of the section's later headers moved into its first: the header, or -1.
    long MergeSection(std::string_view section);
    // Where a line added to the section goes: after its last line that is not blank.
    std::size_t AppendPosition(std::size_t header);
    std::string NewLineEnd() const;

    std::string FMark;    // the UTF-8 mark in front, or empty
    std::string FTrailer; // the Ctrl-Z after the end, or empty
    std::vector<TLine> FLines;
};

} // namespace platform
