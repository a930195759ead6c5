/*
 * Provides the Win32 private profile calls over TIniText. A read parses the whole file on each
 * call and falls back to the default; a write reads the file, edits it, and saves the whole text
 * with SaveFileAtomically. A section, key or value holding a line break is refused, since it would
 * add lines of its own to the file.
 */
#include "platform/win/ProfileString.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "platform/win/IniText.h"
#include "platform/win/FileSave.h"

namespace {

// A null pointer counts as having no line break.
bool HasLineBreak(const char* text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// The file's text for a rewrite: a missing file starts empty; false for one that is there but
// cannot be read, since the rewrite would hold the new keys alone and lose every other.
bool ReadForRewrite(const char* fileName, std::string& content) {
    // A missing file reads as empty; a file that exists but fails to read gives false and stops
    // the write.
    return platform::ReadWholeFile(fileName, content) || ::access(fileName, F_OK) != 0;
}

} // namespace

namespace platform {

// Copies at most size - 1 bytes and always adds a terminator, returning the bytes copied: value
// "hello" with size 4 gives "hel" and 3. A value found in the file replaces the default even when
// empty.
DWORD GetProfileStringOf(const TIniText* ini, const char* section, const char* key, const char* defaultValue,
                         char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string value = defaultValue ? defaultValue : "";
    // Windows drops trailing blanks of the default.
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    if (ini && section && key) {
        if (auto found = ini->Value(section, key)) value = *found;
    }
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Every pair is checked before the file is read, so one bad pair writes nothing; all pairs then go
// into a single rewrite.
BOOL WriteProfileStrings(const char* section, const TProfileValues& values, const char* fileName) {
    if (!section || !fileName || HasLineBreak(section)) return FALSE;
    for (const auto& [key, value] : values)
        if (HasLineBreak(key.c_str()) || HasLineBreak(value.c_str())) return FALSE;
    std::string content;
    if (!ReadForRewrite(fileName, content)) return FALSE;
    TIniText ini(content);
    for (const auto& [key, value] : values)
        ini.SetValue(section, key, value);
    return SaveFileAtomically(fileName, ini.Text()) ? TRUE : FALSE;
}

} // namespace platform

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName) {
    std::string content;
    // A missing or unreadable file reads as if every key were absent, so the caller gets the
    // default.
    if (section && key && fileName && platform::ReadWholeFile(fileName, content)) {
        const platform::TIniText ini(content);
        return platform::GetProfileStringOf(&ini, section, key, defaultValue, buffer, size);
    }
    return platform::GetProfileStringOf(nullptr, section, key, defaultValue, buffer, size);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (!section || !fileName || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return FALSE;
    std::string content;
    if (!ReadForRewrite(fileName, content)) return FALSE;
    platform::TIniText ini(content);
    // A null key deletes the whole section and a null value deletes the key, as in the Win32 call.
    if (!key)
        ini.DeleteSection(section);
    else if (!value)
        ini.DeleteKey(section, key);
    else
        ini.SetValue(section, key, value);
    return platform::SaveFileAtomically(fileName, ini.Text()) ? TRUE : FALSE;
}
