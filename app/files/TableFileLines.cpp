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
    if (textlines::ReadLines(path, lines, lineEnded)) return true;
    if (!unreadText) return NotOpened(kind) != 0;
    MessageBoxA(nullptr, unreadText, "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return false;
}

} // namespace tablefiles
