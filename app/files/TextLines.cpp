/*
 * Reads whole files through a size-capped read, checks them against the text rule, splits them
 * into lines and converts each from code page 949 to UTF-8; saving converts back into one buffer
 * handed to the atomic writer only after every line converted.
 */
#include "TextLines.h"

#include <new>
#include <string>

#include "platform/vcl/SysUtils.h"

#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/LineReader.h"
#include "platform/win/TextRule.h"

namespace textlines {

namespace {
// The main program's line readers take at most this many characters of a line.
constexpr std::size_t LineMax = 1023;
} // namespace

bool ReadLines(const QString& path, QStringList& lines, bool* lineEnded, std::string* fault) {
    std::string data;
    if (!platform::ReadWholeFile(path.toStdString(), data, MaxTextFileBytes)) return false;
    return LinesOfBytes(data, lines, lineEnded, fault);
}

bool LinesOfBytes(std::string_view data, QStringList& lines, bool* lineEnded, std::string* fault) {
    std::string text, why;
    if (!platform::TextByTheRule(data, text, why, lineEnded)) {
        // Only the rule's refusal fills fault; a failed read or conversion leaves it as it was.
        if (fault) *fault = why;
        return false;
    }
    platform::TLineReader reader(text);
    std::string line, utf8;
    while (reader.ReadLine(line, LineMax)) {
        // A line that fails conversion ends the read with false, but the lines before it stay
        // appended.
        if (!platform::Cp949ToUtf8(line, utf8)) return false;
        lines.append(QString::fromStdString(utf8));
    }
    return true;
}

platform::TSaveResult SaveLines(const QString& path, const QStringList& lines) {
    std::string cp949, line;
    for (int i = 0; i < lines.size(); ++i) {
        if (!platform::Utf8ToCp949(lines[i].toStdString(), line))
            return platform::ContentFault(
                QStringLiteral("%1 번째 줄에 코드 페이지 949 로 저장할 수 없는 문자가 있습니다.")
                    .arg(i + 1)
                    .toStdString());
        cp949 += line;
        // CR LF follows the last line too, so a saved file reads back with lineEnded true.
        cp949 += "\r\n";
    }
    return platform::SaveFileAtomically(path.toStdString(), cp949);
}

platform::TSaveResult GuardedSave(const std::function<platform::TSaveResult()>& make) noexcept {
    // Any exception from make() becomes a content failure, keeping the function noexcept.
    try {
        return make();
    } catch (const Exception& e) {
        return platform::ContentFault(e.Message().toStdString());
    } catch (const std::bad_alloc&) {
        return platform::ContentFault("메모리가 부족합니다.\n다른 프로그램을 닫은 뒤 다시 저장해 주세요.");
    } catch (const std::exception& e) {
        return platform::ContentFault(std::string("저장할 내용을 만들지 못했습니다 (") + e.what() + ").");
    } catch (...) {
        return platform::ContentFault("저장할 내용을 만들지 못했습니다.");
    }
}

} // namespace textlines
