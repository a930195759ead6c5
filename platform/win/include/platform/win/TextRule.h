#pragma once
// The one rule by which every text file of the program is read, whatever its kind (plan and
// profile text, IP and VIP tables and reports): what an editor leaves is read, namely a UTF-8
// byte-order mark, blanks at the end of a line, a Ctrl-Z at the end of the file and a last line
// without its line end; anything else that is no text is refused naming the line and what is
// wrong. A file is code page 949, the program's own, unless it begins with the UTF-8 mark or is
// not code page 949 text but valid UTF-8: some code page 949 Hangul (창, 째) is valid UTF-8 byte
// for byte, so every name the program writes reads back as written. (A UTF-8 file without its
// mark whose Korean happens to be code page 949 text as well reads as code page 949.)

#include <string>
#include <string_view>

namespace platform {

// The file's bytes as the readers take them: code page 949 lines, each ended by CR LF, without
// the mark, the Ctrl-Z and the blanks (spaces and tabs) at the ends of lines. False, with text
// empty and fault naming the line ("N 번째 줄: ..."), for a control character other than a tab
// inside a line, a character of a UTF-8 file without a code page 949 form, or, in a file that is
// neither code page 949 nor UTF-8, the first line that is no code page 949.
// lastLineEnded, when asked, tells whether the file's last line had its line end: a format
// whose last line holds free text, and no count or end mark that shows the file whole, keeps it
// as its proof that the file was not cut.
bool TextByTheRule(std::string_view data, std::string& text, std::string& fault,
                   bool* lastLineEnded = nullptr);

// True when text is well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF).
bool IsUtf8(std::string_view text);

} // namespace platform
