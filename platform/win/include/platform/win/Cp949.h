#pragma once
// The one conversion between the program's UTF-8 and the code page 949 of files and of the
// road's text lines. CP949 (unified Hangul code) covers all 11,172 Hangul syllables, which
// plain EUC-KR does not.

#include <string>
#include <string_view>

namespace platform {

// Both answer false, and leave out empty, when the input holds a sequence that is not valid in
// the source encoding or has no character in the target one.
bool Cp949ToUtf8(std::string_view cp949, std::string& out);
bool Utf8ToCp949(std::string_view utf8, std::string& out);

// True when the text is code page 949 as a whole: every byte of 0x80 and above begins a two-byte
// character that code page 949 has (checked by the conversion, without keeping its result).
bool IsCp949Text(std::string_view text);

// True when every character of a UTF-8 text has a code page 949 form: a text a file can hold.
inline bool HasCp949Form(std::string_view utf8) {
    std::string out;
    return Utf8ToCp949(utf8, out);
}

// True when a byte of the text is 0x80 or above: it is not plain ASCII (the text files' lines
// are looked at eight bytes at a time here, as most are).
bool HasHighByte(std::string_view text);

// The longest prefix of a CP949 text that fits maxBytes without splitting a two-byte character.
std::size_t Cp949FitLength(std::string_view cp949, std::size_t maxBytes);

} // namespace platform
