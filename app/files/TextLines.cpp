#include "TextLines.h"

#include <string>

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
        if (fault) *fault = why;
        return false;
    }
    platform::TLineReader reader(text);
    std::string line, utf8;
    while (reader.ReadLine(line, LineMax)) {
        if (!platform::Cp949ToUtf8(line, utf8)) return false;
        lines.append(QString::fromStdString(utf8));
    }
    return true;
}

bool SaveLines(const QString& path, const QStringList& lines) {
    std::string utf8;
    for (const QString& l : lines) {
        utf8 += l.toStdString();
        utf8 += "\r\n";
    }
    std::string cp949;
    if (!platform::Utf8ToCp949(utf8, cp949)) return false;
    return platform::SaveFileAtomically(path.toStdString(), cp949);
}

} // namespace textlines
