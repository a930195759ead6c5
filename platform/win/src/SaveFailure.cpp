/*
 * Maps the errno of a failed save to a cause and builds the Korean message shown to the user.
 * SaveFailed and ContentFault fill a TSaveResult. SaveFailureText turns it into the cause sentence
 * and, for a failed backup or a folder in the way, adds the path. SaveFailedMessage puts that text
 * under the caller's headline.
 */
#include "platform/win/SaveFailure.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// EDQUOT gives DiskFull, and any number not listed gives Other.
TSaveCause CauseOf(int error) {
    switch (error) {
    case 0:
        return TSaveCause::None;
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
    case ENAMETOOLONG:
        return TSaveCause::NameTooLong;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return TSaveCause::FolderInTheWay;
    case ELOOP:
        return TSaveCause::LinkLoop;
    case ENOENT:
    case ENOTDIR:
        return TSaveCause::NoFolder;
    default:
        return TSaveCause::Other;
    }
}

// The cause's sentence and what to do.
std::string CauseText(const TSaveResult& r) {
    switch (r.Cause) {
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
    case TSaveCause::NameTooLong:
        return "파일 이름이나 경로가 너무 깁니다.\n더 짧은 이름으로, 또는 더 위의 폴더에 저장해 주세요.";
    case TSaveCause::FolderInTheWay:
        return "그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요.";
    case TSaveCause::LinkLoop:
        return "그 이름의 바로 가기(심볼릭 링크)가 돌고 돌아 자기 자신을 가리킵니다.\n"
               "링크를 고치거나 다른 이름으로 저장해 주세요.";
    case TSaveCause::NoFolder:
        // ENOENT and ENOTDIR share NoFolder, but only ENOTDIR has its own sentence.
        if (r.Error == ENOTDIR)
            return "경로 가운데 폴더가 아닌 파일이 있습니다.\n경로를 확인하거나 다른 곳에 저장해 주세요.";
        return CheckTheFolder;
    case TSaveCause::Content:
        return r.Text;
    case TSaveCause::Other:
        break;
    }
    // An Other cause with no error number gets the folder advice; otherwise the system's text for
    // the number is shown.
    if (r.Error == 0) return CheckTheFolder;
    return std::string("시스템 오류: ") + std::strerror(r.Error) +
           "\n다른 곳에 저장해 보거나 디스크를 확인해 주세요.";
}

} // namespace

TSaveResult SaveFailed(int error, const std::string& path, bool backup) {
    TSaveResult r;
    // A failure without an error number is still a failure.
    r.Cause = error == 0 ? TSaveCause::Other : CauseOf(error);
    r.Error = error;
    r.Path = path;
    r.Backup = backup;
    return r;
}

// Error, Path and Backup keep their defaults; the text is shown as the whole cause.
TSaveResult ContentFault(const std::string& text) {
    TSaveResult r;
    r.Cause = TSaveCause::Content;
    r.Text = text;
    return r;
}

std::string SaveFailureText(const TSaveResult& result) {
    const std::string cause = CauseText(result);
    // The backup failed, not the file: the old file and the old backup stay, and the save did not
    // go on without its backup.
    if (result.Backup && !cause.empty())
        return "백업 파일을 만들지 못했습니다.\n" + result.Path + "\n" + cause;
    // The path is shown because the sentence speaks of "that name".
    if (result.Cause == TSaveCause::FolderInTheWay && !result.Path.empty()) return result.Path + "\n" + cause;
    return cause;
}

// Without cause text the headline stands alone; otherwise a blank line separates the two.
std::string SaveFailedMessage(const std::string& failed, const TSaveResult& result) {
    const std::string cause = SaveFailureText(result);
    return cause.empty() ? failed : failed + "\n\n" + cause;
}

} // namespace platform
