#include "TableFileLines.h"

#include <string>

#include "FileLimit.h"
#include "TextLines.h"
#include "platform/win/MessageBox.h"

namespace tablefiles {

int NotOpened(const char* kind) {
    const std::string text = std::string(kind) + " 파일을 열지 못 했습니다";
    MessageBoxA(nullptr, text.c_str(), "확인", MB_OK | MB_TOPMOST);
    return 0;
}

bool TableFileLines(const QString& path, QStringList& lines, bool* lineEnded, const char* kind,
                    const char* unreadText) {
    if (!filelimit::WithinLimit(path, textlines::MaxTextFileBytes)) return false;
    std::string fault;
    if (textlines::ReadLines(path, lines, lineEnded, &fault)) return true;
    // After the kind's own words, the line and what is wrong with it where the text rule names them.
    const std::string words = unreadText ? unreadText : std::string(kind) + " 파일을 열지 못 했습니다";
    const std::string text = fault.empty() ? words : words + "\n\n" + fault;
    if (unreadText)
        MessageBoxA(nullptr, text.c_str(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    else
        MessageBoxA(nullptr, text.c_str(), "확인", MB_OK | MB_TOPMOST);
    return false;
}

} // namespace tablefiles
