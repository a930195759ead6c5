// Decoder of the tunnel project file; the layout is in TunnelFile.h.

#include "TunnelFile.h"

#include "roadcore/ByteReader.h"
#include "roadcore/DecodeFault.h"

#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/win/Cp949.h"

namespace tunnelfile {

namespace {

using projectfile::PlanRecordMin;
using projectfile::VersionField;
using projectfile::VRecordSize;
// The V1.5 header extra: one int32 and three doubles, 4 + 24 = 28 bytes.
constexpr std::size_t Version15Extra = 4 + 3 * 8;
// Tunnel data record sizes.
constexpr std::size_t TunnelRecord40 = 40;
constexpr std::size_t TunnelRecord32 = 32;
constexpr std::size_t TunnelRecord528 = 528;
constexpr std::size_t SectionName = 256;
constexpr int SectionCounts = 18;
constexpr std::size_t SegRecord = 104;
constexpr int VIPCols = 4;

using TReader = projectfile::TByteReader;

bool SkipRecords(TReader& r, std::size_t size) {
    std::int32_t n = 0;
    return r.Count(n, size) && r.Skip(static_cast<std::uint64_t>(n) * size);
}

bool SkipTunnelData(TReader& r) {
    std::int32_t ignored = 0, n = 0;
    if (!r.I32(ignored) || !SkipRecords(r, TunnelRecord40)) return false;
    // This block has an extra int32 between its count and its records, so its count is checked
    // against the bytes left here rather than by SkipRecords.
    if (!r.I32(n) || n < 0 || !r.I32(ignored) || static_cast<std::uint64_t>(n) > r.Left() / TunnelRecord32 ||
        !r.Skip(static_cast<std::uint64_t>(n) * TunnelRecord32))
        return false;
    if (!SkipRecords(r, TunnelRecord528) || !SkipRecords(r, TunnelRecord528)) return false;
    std::int32_t sections = 0;
    // Each section starts with a 256-byte name and 18 int32 counts, 256 + 72 = 328 bytes, the
    // record size the section count is bounded by.
    if (!r.Count(sections, SectionName + SectionCounts * 4)) return false;
    for (std::int32_t s = 0; s < sections; ++s) {
        if (!r.Skip(SectionName)) return false;
        std::uint64_t records = 0;
        for (int c = 0; c < SectionCounts; ++c) {
            std::int32_t count = 0;
            if (!r.I32(count) || count < 0) return false;
            // Counts are summed in 64 bits, so eighteen large int32 counts cannot wrap before the
            // total is checked against the bytes left.
            records += static_cast<std::uint64_t>(count);
        }
        if (records > r.Left() / SegRecord || !r.Skip(records * SegRecord)) return false;
    }
    return true;
}

bool ReadCell(TReader& r, QString& cell) {
    std::string bytes, utf8;
    if (!r.Text(CellField, bytes)) return false;
    // "__" is the stored empty cell; an empty field also yields an empty cell, skipping
    // conversion.
    if (bytes == "__") {
        cell.clear();
        return true;
    }
    if (!bytes.empty() && !platform::Cp949ToUtf8(bytes, utf8)) return false;
    cell = QString::fromStdString(utf8);
    return true;
}

bool ReadCells(TReader& r, TGrid& g) {
    const std::uint64_t cells = static_cast<std::uint64_t>(g.Rows) * static_cast<std::uint64_t>(g.Cols);
    // Rows is non-negative and Cols fixed by the caller, so the 64-bit product is bounded by the
    // bytes left before resizing: 1000 rows of 4 columns need 80 000 bytes.
    if (cells > r.Left() / CellField) return false;
    g.Cells.resize(static_cast<std::size_t>(cells));
    for (QString& c : g.Cells)
        if (!ReadCell(r, c)) return false;
    return true;
}

// A grid's row and column counts; the columns must be the grid's layout.
bool ReadSize(TReader& r, TGrid& g, std::int32_t cols) {
    return r.I32(g.Rows) && g.Rows >= 0 && r.I32(g.Cols) && g.Cols == cols;
}

bool ReadTail(TReader& r, TTunnelProject& p) {
    // The IP type must have a positive column count, and that count is what the stored IP columns
    // must equal.
    if (!(r.I32(p.IPType) && projectfile::IPColumnsOfType(p.IPType) > 0 && r.Finite(p.IPSSta) &&
          r.Finite(p.IPArcSSta) && ReadSize(r, p.IP, projectfile::IPColumnsOfType(p.IPType)) &&
          ReadSize(r, p.Arc, ArcGridCols)))
        return false;
    if (!ReadCells(r, p.IP) || !ReadCells(r, p.Arc)) return false;
    // The VIP grid stores only its row count; its four columns come from the layout.
    p.VIP.Cols = VIPCols;
    if (!r.I32(p.VIP.Rows) || p.VIP.Rows < 0 || !ReadCells(r, p.VIP)) return false;
    if (!ReadSize(r, p.Ref, ArcGridCols) || !ReadCells(r, p.Ref)) return false;
    return r.Finite(p.IPArcSSta2) && r.I32(p.ArcGrid2Check);
}

} // namespace

TDecodeResult DecodeTunnelProject(std::string_view data, TTunnelProject& p, std::string* detail) {
    p = TTunnelProject{};
    TReader r(data);
    const projectfile::TDecodeFault<TDecodeResult> fault(r, detail);
    std::string tag;
    bool hasNul = false;
    // A tag with no NUL inside its field is reported as a wrong version, not as damage.
    if (!r.Text(VersionField, tag, &hasNul) || !hasNul) return TDecodeResult::WrongVersion;
    const bool v15 = strcasecmp(tag.c_str(), "V1.5") == 0;
    if (!v15 && strcasecmp(tag.c_str(), "V1.0") != 0) return TDecodeResult::WrongVersion;
    std::size_t at = r.Offset();
    if (v15 && !r.Skip(Version15Extra)) return fault.Record(at, "V1.5 머리");
    at = r.Offset();
    if (!(r.Finite(p.H1) && r.Finite(p.H2) && r.Finite(p.H3))) return fault.Record(at, "높이와 측점 간격");
    // H3 is the station interval, checked against its range before the element counts are read.
    if (p.H3 < MinStaInterval || p.H3 > MaxStaInterval)
        return fault.At(at, "측점 간격", "허용 범위 밖입니다");

    std::int32_t n = 0;
    at = r.Offset();
    if (!r.Count(n, PlanRecordMin)) return fault.Count(at, "평면 선형 요소", n);
    p.Plan.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.Plan.size(); ++i)
        if (at = r.Offset(); !projectfile::ReadPlanRecord(r, p.Plan[i]))
            return fault.Record(at, projectfile::NthRecord("평면 선형", i));
    at = r.Offset();
    if (!r.Count(n, VRecordSize)) return fault.Count(at, "종단 선형 요소", n);
    p.Profile.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.Profile.size(); ++i)
        if (at = r.Offset(); !projectfile::ReadVRecord(r, p.Profile[i]))
            return fault.Record(at, projectfile::NthRecord("종단 선형", i));

    at = r.Offset();
    if (!SkipTunnelData(r)) return fault.Block(at, "터널 자료");
    // A file that ends right after the tunnel data is whole: the grids are optional and HasTail
    // stays false.
    if (r.AtEnd()) return TDecodeResult::Ok;
    // Bytes after the grids are no part of any file the layout describes: a damaged file.
    at = r.Offset();
    if (!ReadTail(r, p)) return fault.Block(at, "IP, VIP 표");
    if (!r.AtEnd()) return fault.At(r.Offset(), "파일 끝", "표 뒤에 " + std::to_string(r.Left()) + " 바이트가 더 있습니다");
    // HasTail is set only once all four grids are read and the data ends exactly there.
    p.HasTail = true;
    return TDecodeResult::Ok;
}

} // namespace tunnelfile
