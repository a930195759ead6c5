/*
 * Reads a held text one line at a time, counting lines; Seek moves the position, clamped to the
 * text's end, and sets the count.
 */
#include "platform/win/LineReader.h"

#include "platform/win/Cp949.h"

namespace platform {

// Splits on LF alone and drops one CR before it. The line is cut to Cp949FitLength(body,
// maxLength) bytes, but the position still moves past the whole line. Text "a\n" yields one line,
// then false.
bool TLineReader::ReadLine(std::string& line, std::size_t maxLength) {
    line.clear();
    if (FPos >= FText.size()) return false;
    std::size_t end = FText.find('\n', FPos);
    const std::size_t next = end == std::string_view::npos ? FText.size() : end + 1;
    if (end == std::string_view::npos) end = FText.size();
    std::size_t bodyEnd = end;
    if (bodyEnd > FPos && FText[bodyEnd - 1] == '\r') --bodyEnd;
    const std::string_view body = FText.substr(FPos, bodyEnd - FPos);
    line.assign(body.substr(0, Cp949FitLength(body, maxLength)));
    FPos = next;
    ++FLineNumber;
    return true;
}

void TLineReader::Seek(std::size_t position, std::size_t lineNumber) {
    FPos = position < FText.size() ? position : FText.size();
    FLineNumber = lineNumber;
}

} // namespace platform
