// Fuzz target of the VIP page's plain readers: any bytes as the lines of a VIP table file and of
// a VIP report. A table taken holds exactly its rows times columns cells, no more than the file
// has lines; a report taken has at least two rows of numbers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TextLines.h"
#include "VIPFileParse.h"
#include "platform/vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList lines;
    bool lineEnded = false;
    if (!textlines::LinesOfBytes(std::string_view(reinterpret_cast<const char*>(data), size), lines, &lineEnded))
        return 0;
    vipfiles::TVIPTable table;
    if (vipfiles::ParseVIPTable(lines, 4, table)) {
        if (table.Rows < 1 || table.Cols < 1 || table.Cols > 4) std::abort();
        if (table.Cells.size() != static_cast<qsizetype>(table.Rows) * table.Cols) std::abort();
        if (table.Cells.size() > lines.size()) std::abort();
    }
    std::vector<vipfiles::TVIPRow> rows;
    if (vipfiles::ParseVIPReport(lines, lineEnded, rows)) {
        if (rows.size() < 2 || rows.size() > static_cast<std::size_t>(lines.size())) std::abort();
        for (const vipfiles::TVIPRow& r : rows)
            for (const QString* t : {&r.Sta, &r.Elev, &r.Len})
                StrToFloat(*t); // a number, in the general format (throws otherwise)
    }
    return 0;
}
