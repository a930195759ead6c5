/*
 * Measures a file before reading it, and refuses one larger than the limit with a topmost,
 * task-modal message that gives the limit in megabytes.
 */
#include "FileLimit.h"

#include <QFileInfo>

#include "platform/win/MessageBox.h"

namespace filelimit {

namespace {
constexpr std::size_t BytesPerMB = 1024 * 1024;
} // namespace

bool WithinLimit(const QString& path, std::size_t limit) {
    const QFileInfo info(path);
    if (!info.isFile() || static_cast<std::size_t>(info.size()) <= limit) return true;
    // The limit is shown in whole MB, rounded down: 5,000,000 bytes shows as 4.
    const QString text = QStringLiteral("파일이 너무 큽니다.\n\n%1 MB 보다 큰 파일은 열 수 없습니다.").arg(limit / BytesPerMB);
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return false;
}

} // namespace filelimit
