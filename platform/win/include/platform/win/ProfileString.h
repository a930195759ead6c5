#pragma once
// The Windows profile-string functions on an ini file of our own. Section and key names match
// without regard to (ASCII) case; blanks around names and values are ignored; every other
// line, comment and line end of the file is kept as it was when a value is written.

#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

// Copies the value of key in section, or defaultValue when the file, section or key is missing,
// into buffer (at most size - 1 characters and a NUL, as Windows truncates). Surrounding matching
// quotes of a value are removed. Returns the number of characters copied, NUL excluded.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);

// Sets key in section to value, creating the file, the section or the key as needed. A null
// value deletes the key, a null key deletes the section. New lines end in CR LF. Returns FALSE
// when the file cannot be written, is there but cannot be read, or a name or value holds a line
// break (the file is then left as it was).
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

namespace platform {

class TIniText;

// GetPrivateProfileStringA on a file's text read and parsed before (ini null: no file), for a
// reader that keeps the file rather than reading it for every key.
DWORD GetProfileStringOf(const TIniText* ini, const char* section, const char* key, const char* defaultValue,
                         char* buffer, DWORD size);

using TProfileValues = std::vector<std::pair<std::string, std::string>>;

// Sets several keys of one section in one atomic rewrite of the file: every value or none.
// FALSE, with the file as it was, when a name or value holds a line break (it would read back as
// other lines), when the file is there but cannot be read, or when the save fails.
BOOL WriteProfileStrings(const char* section, const TProfileValues& values, const char* fileName);

} // namespace platform
