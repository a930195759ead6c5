#pragma once
// The one rule by which every text file of the program is read, whatever its kind (plan and
// profile text, IP and VIP tables and reports): what an editor leaves is read, namely a UTF-8
// byte-order mark, blanks at the end of a line, a Ctrl-Z at the end of the file and a last line
// without its line end; anything else that is no text is refused naming the line and what is
// wrong. A file in UTF-8 (it begins with the mark, or it is valid UTF-8 and holds characters
// beyond ASCII, which code page 949 text of Hangul never is as a whole) is read as UTF-8, so that
// its names never show as mojibake.

#include <string>
#include <string_view>

namespace platform {

// The file's bytes as the readers take them: code page 949 lines, each ended by CR LF, without
// the mark, the Ctrl-Z and the blanks (spaces and tabs) at the ends of lines. False, with text
// empty and fault naming the line ("N 번째 줄: ..."), for a control character other than a tab
// inside a line, a character of a UTF-8 file without a code page 949 form, or a line that is
// neither code page 949 nor UTF-8.
// lastLineEnded, when asked, tells whether the file's last line had its line end: a format
// whose last line holds free text, and no count or end mark that shows the file whole, keeps it
// as its proof that the file was not cut.
bool TextByTheRule(std::string_view data, std::string& text, std::string& fault,
                   bool* lastLineEnded = nullptr);

// True when text is well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF).
bool IsUtf8(std::string_view text);

} // namespace platform
