// Decoder of the tunnel project file; the layout is in TunnelFile.h.

#include "TunnelFile.h"

#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/win/Cp949.h"

namespace tunnelfile {

namespace {

constexpr std::size_t VersionField = 20;
constexpr std::size_t Version15Extra = 4 + 3 * 8;
constexpr std::size_t PlanRecordMin = 68; // kind, seven doubles, the factor
constexpr std::size_t VRecordSize = 52;
// Tunnel data record sizes.
constexpr std::size_t TunnelRecord40 = 40;
constexpr std::size_t TunnelRecord32 = 32;
constexpr std::size_t TunnelRecord528 = 528;
constexpr std::size_t SectionName = 256;
constexpr int SectionCounts = 18;
constexpr std::size_t SegRecord = 104;
constexpr int VIPCols = 4;

class TReader {
public:
    explicit TReader(std::string_view data) : FData(data) {}

    std::size_t Left() const { return FData.size() - FPos; }
    bool AtEnd() const { return FPos == FData.size(); }

    bool I32(std::int32_t& v) {
        if (Left() < 4) return false;
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // A double that must be a number: nothing that is not finite reaches the road or a grid.
    bool Finite(double& v) {
        if (Left() < 8) return false;
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 8;
        std::memcpy(&v, &u, sizeof v);
        return std::isfinite(v);
    }
    bool Skip(std::uint64_t bytes) {
        if (bytes > Left()) return false;
        FPos += static_cast<std::size_t>(bytes);
        return true;
    }
    // The text up to the field's first NUL; false when the field has none (hasNul) is asked.
    bool Text(std::size_t field, std::string& text, bool* hasNul = nullptr) {
        if (Left() < field) return false;
        const char* p = FData.data() + FPos;
        const std::size_t n = strnlen(p, field);
        if (hasNul) *hasNul = n < field;
        text.assign(p, n);
        FPos += field;
        return true;
    }
    // A count that is not negative and whose records, each recordSize bytes, fit in what is left.
    bool Count(std::int32_t& n, std::size_t recordSize) {
        if (!I32(n) || n < 0) return false;
        return static_cast<std::uint64_t>(n) <= Left() / recordSize;
    }

private:
    std::string_view FData;
    std::size_t FPos = 0;
};

// An element record as the project file stores it.
bool ReadPlanRecord(TReader& r, projectfile::THRecord& h) {
    if (!r.I32(h.Kind)) return false;
    if (!(r.Finite(h.StaS) && r.Finite(h.X1) && r.Finite(h.Y1) && r.Finite(h.StaE) && r.Finite(h.X2) &&
          r.Finite(h.Y2) && r.Finite(h.Azimuth)))
        return false;
    auto radiusTrans = [&] { return r.Finite(h.Radius) && r.I32(h.TransType); };
    auto reference = [&] {
        return r.Finite(h.RadiusCS) && r.Finite(h.XBC) && r.Finite(h.YBC) && r.Finite(h.XEC) &&
               r.Finite(h.YEC) && r.Finite(h.YIP) && r.Finite(h.XIP) && r.Finite(h.StaBC) &&
               r.Finite(h.StaEC);
    };
    bool ok = true;
    switch (h.Kind) {
    case 2:
        ok = radiusTrans();
        break;
    case 3:
    case 4:
    case 6:
        ok = radiusTrans() && r.Finite(h.ParamA);
        break;
    case 5:
        ok = radiusTrans() && r.Finite(h.ParamA) && r.Finite(h.Radius2);
        break;
    case 7:
        ok = radiusTrans() && r.Finite(h.ParamA) && r.Finite(h.SubSta) && r.Finite(h.SubDirE) &&
             r.Finite(h.SubDirN) && r.Finite(h.SubRadius);
        break;
    case 8:
    case 9:
        ok = radiusTrans() && r.Finite(h.ParamA) && reference();
        break;
    case 10:
        ok = reference();
        break;
    case 11:
        ok = radiusTrans() && reference();
        break;
    default:
        break; // kind 1, and another kind: the seven common values and the factor
    }
    return ok && r.Finite(h.StaMult);
}

bool ReadVRecord(TReader& r, projectfile::TVRecord& v) {
    return r.I32(v.Kind) && r.Finite(v.StaStart) && r.Finite(v.ElevStart) && r.Finite(v.StaEnd) &&
           r.Finite(v.ElevEnd) && r.Finite(v.GradePct) && r.Finite(v.Grade2Pct);
}

bool SkipRecords(TReader& r, std::size_t size) {
    std::int32_t n = 0;
    return r.Count(n, size) && r.Skip(static_cast<std::uint64_t>(n) * size);
}

bool SkipTunnelData(TReader& r) {
    std::int32_t ignored = 0, n = 0;
    if (!r.I32(ignored) || !SkipRecords(r, TunnelRecord40)) return false;
    if (!r.I32(n) || n < 0 || !r.I32(ignored) || static_cast<std::uint64_t>(n) > r.Left() / TunnelRecord32 ||
        !r.Skip(static_cast<std::uint64_t>(n) * TunnelRecord32))
        return false;
    if (!SkipRecords(r, TunnelRecord528) || !SkipRecords(r, TunnelRecord528)) return false;
    std::int32_t sections = 0;
    if (!r.Count(sections, SectionName + SectionCounts * 4)) return false;
    for (std::int32_t s = 0; s < sections; ++s) {
        if (!r.Skip(SectionName)) return false;
        std::uint64_t records = 0;
        for (int c = 0; c < SectionCounts; ++c) {
            std::int32_t count = 0;
            if (!r.I32(count) || count < 0) return false;
            records += static_cast<std::uint64_t>(count);
        }
        if (records > r.Left() / SegRecord || !r.Skip(records * SegRecord)) return false;
    }
    return true;
}

bool ReadCell(TReader& r, QString& cell) {
    std::string bytes, utf8;
    if (!r.Text(CellField, bytes)) return false;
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
    if (cells > r.Left() / CellField) return false;
    g.Cells.resize(static_cast<std::size_t>(cells));
    for (QString& c : g.Cells)
        if (!ReadCell(r, c)) return false;
    return true;
}

bool ReadSize(TReader& r, TGrid& g) {
    return r.I32(g.Rows) && g.Rows >= 0 && r.I32(g.Cols) && g.Cols >= 1 && g.Cols <= MaxGridCols;
}

bool ReadTail(TReader& r, TTunnelProject& p) {
    if (!(r.I32(p.IPType) && r.Finite(p.IPSSta) && r.Finite(p.IPArcSSta) && ReadSize(r, p.IP) &&
          ReadSize(r, p.Arc)))
        return false;
    if (!ReadCells(r, p.IP) || !ReadCells(r, p.Arc)) return false;
    p.VIP.Cols = VIPCols;
    if (!r.I32(p.VIP.Rows) || p.VIP.Rows < 0 || !ReadCells(r, p.VIP)) return false;
    if (!ReadSize(r, p.Ref) || !ReadCells(r, p.Ref)) return false;
    return r.Finite(p.IPArcSSta2) && r.I32(p.ArcGrid2Check);
}

} // namespace

TDecodeResult DecodeTunnelProject(std::string_view data, TTunnelProject& p) {
    p = TTunnelProject{};
    TReader r(data);
    std::string tag;
    bool hasNul = false;
    if (!r.Text(VersionField, tag, &hasNul) || !hasNul) return TDecodeResult::WrongVersion;
    const bool v15 = strcasecmp(tag.c_str(), "V1.5") == 0;
    if (!v15 && strcasecmp(tag.c_str(), "V1.0") != 0) return TDecodeResult::WrongVersion;
    if (v15 && !r.Skip(Version15Extra)) return TDecodeResult::Malformed;
    if (!(r.Finite(p.H1) && r.Finite(p.H2) && r.Finite(p.H3))) return TDecodeResult::Malformed;

    std::int32_t n = 0;
    if (!r.Count(n, PlanRecordMin)) return TDecodeResult::Malformed;
    p.Plan.resize(static_cast<std::size_t>(n));
    for (projectfile::THRecord& h : p.Plan)
        if (!ReadPlanRecord(r, h)) return TDecodeResult::Malformed;
    if (!r.Count(n, VRecordSize)) return TDecodeResult::Malformed;
    p.Profile.resize(static_cast<std::size_t>(n));
    for (projectfile::TVRecord& v : p.Profile)
        if (!ReadVRecord(r, v)) return TDecodeResult::Malformed;

    if (!SkipTunnelData(r)) return TDecodeResult::Malformed;
    if (r.AtEnd()) return TDecodeResult::Ok;
    if (!ReadTail(r, p)) return TDecodeResult::Malformed;
    p.HasTail = true;
    return TDecodeResult::Ok;
}

} // namespace tunnelfile
