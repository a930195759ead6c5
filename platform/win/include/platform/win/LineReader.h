#pragma once
// The one line reader for the text files: lines of code page 949 bytes (converted by the caller
// where it needs UTF-8), LF or CR LF ends, each line capped at the length its format allows.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TLineReader {
public:
    // Reads from text held in memory (the caller keeps it alive).
    explicit TLineReader(std::string_view text) : FText(text) {}

    // The next line without its line end, cut to at most maxLength bytes without splitting a
    // two-byte character; the rest of a longer line is skipped, never returned as a line of its
    // own. False at the end of the text (line is then empty).
    bool ReadLine(std::string& line, std::size_t maxLength);

    bool AtEnd() const { return FPos >= FText.size(); }
    // Number of lines read so far (for messages).
    std::size_t LineNumber() const { return FLineNumber; }
    // Position of the next line, and a way back to it (a record that turns out to be absent).
    std::size_t Position() const { return FPos; }
    void Seek(std::size_t position, std::size_t lineNumber);

private:
    std::string_view FText;
    std::size_t FPos = 0;
    std::size_t FLineNumber = 0;
};

} // namespace platform
