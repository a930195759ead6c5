#include "platform/win/ProfileString.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "IniText.h"
#include "platform/win/FileSave.h"

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName) {
    if (!buffer || size == 0) return 0;
    std::string value = defaultValue ? defaultValue : "";
    // Windows drops trailing blanks of the default.
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    std::string content;
    if (section && key && fileName && platform::ReadWholeFile(fileName, content)) {
        if (auto found = platform::TIniText(content).Value(section, key)) value = *found;
    }
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (!section || !fileName) return FALSE;
    std::string content;
    // A missing file starts empty; one that is there but cannot be read is not rewritten, since
    // the rewrite would hold this key alone and lose every other.
    if (!platform::ReadWholeFile(fileName, content) && ::access(fileName, F_OK) == 0) return FALSE;
    platform::TIniText ini(content);
    if (!key)
        ini.DeleteSection(section);
    else if (!value)
        ini.DeleteKey(section, key);
    else
        ini.SetValue(section, key, value);
    return platform::SaveFileAtomically(fileName, ini.Text()) ? TRUE : FALSE;
}
