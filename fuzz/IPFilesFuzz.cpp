// Fuzz target of the IP page's plain readers: any bytes as the lines of a table file, a
// clothoid, cubic and subway report. What a reader takes must fit the IP table: columns of the
// layout, rows no more than the file has lines, and a type of the page.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "IPFileParse.h"
#include "TextLines.h"

namespace {

void Check(const ipfiles::TParseResult& result, const ipfiles::TIPFileContent& content, int lines) {
    if (!result.Ok) {
        if (!content.Cells.empty() && content.LastRow < 0) std::abort();
        return;
    }
    if (content.Type < 0 || content.Type > 2) std::abort();
    if (content.LastRow < 1 || content.LastRow > lines + 1) std::abort();
    const int columns = content.Type == 0 ? 7 : content.Type == 1 ? 5 : 10;
    for (const ipfiles::TIPFileContent::TCell& c : content.Cells)
        if (c.Col < 0 || c.Col >= columns || c.Row < 1 || c.Row > content.LastRow) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList lines;
    bool lineEnded = false;
    if (!textlines::LinesOfBytes(std::string_view(reinterpret_cast<const char*>(data), size), lines, &lineEnded))
        return 0;
    const int n = static_cast<int>(lines.size());
    {
        ipfiles::TIPFileContent content;
        Check(ipfiles::ParseIPT2(lines, content), content, n);
    }
    for (bool cubic : {false, true}) {
        ipfiles::TIPFileContent content;
        Check(ipfiles::ParseIPReport(lines, lineEnded, cubic, content), content, n);
    }
    {
        ipfiles::TIPFileContent content;
        Check(ipfiles::ParseSubwayIPReport(lines, lineEnded, content), content, n);
    }
    return 0;
}
