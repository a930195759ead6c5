#include "platform/win/SaveFailure.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

thread_local TSaveFailure Last;

TSaveCause CauseOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return TSaveCause::DiskFull;
    case EFBIG:
        return TSaveCause::TooLarge;
    case EROFS:
        return TSaveCause::ReadOnly;
    case EACCES:
    case EPERM:
        return TSaveCause::NoPermission;
    default:
        return TSaveCause::Other;
    }
}

} // namespace

TSaveFailure LastSaveFailure() {
    return Last;
}

void ForgetSaveFailure() {
    Last = {};
}

void RecordSaveFailure(int error, const std::string& backup) {
    Last.Cause = backup.empty() ? CauseOf(error) : TSaveCause::BackupInTheWay;
    Last.Error = error;
    Last.Backup = backup;
}

std::string SaveFailureText(const TSaveFailure& failure) {
    switch (failure.Cause) {
    case TSaveCause::None:
        return {};
    case TSaveCause::DiskFull:
        return "디스크에 빈 공간이 없습니다.\n파일을 지워 공간을 만들거나 다른 디스크에 저장해 주세요.";
    case TSaveCause::TooLarge:
        return "파일이 이 디스크에 둘 수 있는 크기보다 큽니다.\n다른 디스크에 저장해 주세요.";
    case TSaveCause::ReadOnly:
        return "읽기 전용 디스크입니다.\n쓰기 방지를 풀거나 다른 디스크에 저장해 주세요.";
    case TSaveCause::NoPermission:
        return "이 폴더에 쓸 권한이 없습니다.\n다른 폴더에 저장하거나 폴더의 권한을 확인해 주세요.";
    case TSaveCause::BackupInTheWay:
        return "백업 파일을 바꿀 수 없습니다.\n" + failure.Backup +
               "\n그 이름의 폴더나 파일을 옮기거나 지운 뒤 다시 저장해 주세요.";
    case TSaveCause::Other:
        break;
    }
    return std::string("시스템 오류: ") + std::strerror(failure.Error);
}

std::string TakeSaveFailureText(const std::string& otherwise) {
    const std::string cause = SaveFailureText(Last);
    ForgetSaveFailure();
    return cause.empty() ? otherwise : cause;
}

std::string SaveFailedMessage(const std::string& failed) {
    const std::string cause = TakeSaveFailureText();
    return cause.empty() ? failed : failed + "\n\n" + cause;
}

} // namespace platform
