// The road's reader of the program's project file (".zpf"), one part at a time.
//
// The file is little-endian and packed: a 20-byte version tag "V1.0", the plan (element
// records), the concentric-arc lines (256-byte fields), the profile (vertical records), the IP
// and VIP tables of the program's grids (passed over here), the cross-slope margin, the
// cross-slope total and the left and right cross-slope sections. Points are stored northing
// first; the adders take them easting first.
//
// The whole file is parsed first, every count checked against the bytes left; then the
// selected part is built in a scratch road through the adders, and the road takes it over only
// when nothing was refused. A file that fails changes nothing.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <strings.h>

#include "RoadFiles.h"
#include "platform/win/FileSave.h"
#include "roadcore/TRoad.h"

namespace roadcore {

namespace {

constexpr std::size_t VersionField = 20;
constexpr std::size_t ArcLineField = 256;
constexpr std::size_t NameField = 50;
constexpr std::size_t PlanRecordMin = 68; // kind, seven doubles, the factor
constexpr std::size_t VRecordSize = 52;
constexpr std::size_t VipRowSize = 74; // name and three doubles
constexpr std::size_t SectionMin = 12; // station and piece count
constexpr std::size_t PieceSize = 24;  // width, step, slope

// Bounds-checked little-endian reads; every read fails once the data has ended.
class TByteReader {
public:
    explicit TByteReader(std::string_view data) : FData(data) {}

    std::size_t Left() const { return FData.size() - FPos; }

    bool Skip(std::size_t n) {
        if (n > Left()) return false;
        FPos += n;
        return true;
    }
    bool I32(std::int32_t& v) {
        if (Left() < 4) return false;
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F64(double& v) {
        if (Left() < 8) return false;
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(FData[FPos + i]);
        FPos += 8;
        std::memcpy(&v, &u, sizeof v);
        return true;
    }
    // A double that must be a number.
    bool Finite(double& v) { return F64(v) && std::isfinite(v); }
    // A text field: the text up to its first NUL, or the whole field without one.
    bool Text(std::size_t field, std::string& text) {
        if (Left() < field) return false;
        const char* p = FData.data() + FPos;
        text.assign(p, strnlen(p, field));
        FPos += field;
        return true;
    }
    // A count that is not negative and whose records, each at least recordMin bytes, fit in
    // what is left.
    bool Count(std::int32_t& n, std::size_t recordMin) {
        if (!I32(n) || n < 0) return false;
        return recordMin == 0 || static_cast<std::uint64_t>(n) <= Left() / recordMin;
    }

private:
    std::string_view FData;
    std::size_t FPos = 0;
};

bool ReadPlanRecord(TByteReader& r, TProjectFile::THRecord& h) {
    std::int32_t kind = 0;
    if (!r.I32(kind)) return false;
    h.Kind = kind;
    if (!(r.Finite(h.StaS) && r.Finite(h.X1) && r.Finite(h.Y1) && r.Finite(h.StaE) && r.Finite(h.X2) &&
          r.Finite(h.Y2) && r.Finite(h.Azimuth)))
        return false;
    std::int32_t trans = 0;
    auto radiusTrans = [&] {
        if (!r.Finite(h.Radius) || !r.I32(trans)) return false;
        h.TransType = trans;
        return true;
    };
    auto reference = [&] {
        return r.Finite(h.RadiusCS) && r.Finite(h.XBC) && r.Finite(h.YBC) && r.Finite(h.XEC) &&
               r.Finite(h.YEC) && r.Finite(h.YIP) && r.Finite(h.XIP) && r.Finite(h.StaBC) &&
               r.Finite(h.StaEC);
    };
    bool ok = true;
    switch (kind) {
    case 1:
        break;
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
        return false; // no kind of element: a damaged record
    }
    return ok && r.Finite(h.StaMult);
}

bool ReadSections(TByteReader& r, std::vector<TProjectFile::TSection>& side) {
    std::int32_t n = 0;
    if (!r.Count(n, SectionMin)) return false;
    side.resize(static_cast<std::size_t>(n));
    for (TProjectFile::TSection& s : side) {
        std::int32_t count = 0;
        if (!r.Finite(s.Sta) || !r.Count(count, PieceSize)) return false;
        s.Count = count;
        s.Width.resize(count);
        s.Step.resize(count);
        s.SlopePct.resize(count);
        for (std::int32_t k = 0; k < count; ++k)
            if (!(r.Finite(s.Width[k]) && r.Finite(s.Step[k]) && r.Finite(s.SlopePct[k]))) return false;
    }
    return true;
}

} // namespace

bool ParseProjectFile(std::string_view data, TProjectFile& file) {
    file = TProjectFile();
    TByteReader r(data);

    std::string tag;
    if (data.size() < VersionField) return false;
    // The tag's text ends at its first NUL; a field without one is no version tag.
    if (std::memchr(data.data(), '\0', VersionField) == nullptr) return false;
    if (!r.Text(VersionField, tag) || strcasecmp(tag.c_str(), "V1.0") != 0) return false;

    std::int32_t n = 0;
    if (!r.Count(n, PlanRecordMin)) return false;
    file.Plan.resize(static_cast<std::size_t>(n));
    for (TProjectFile::THRecord& h : file.Plan)
        if (!ReadPlanRecord(r, h)) return false;

    if (!r.Count(n, ArcLineField)) return false;
    file.ArcLines.resize(static_cast<std::size_t>(n));
    for (std::string& line : file.ArcLines)
        if (!r.Text(ArcLineField, line)) return false;

    if (!r.Count(n, VRecordSize)) return false;
    file.Profile.resize(static_cast<std::size_t>(n));
    for (TProjectFile::TVRecord& v : file.Profile) {
        std::int32_t kind = 0;
        if (!(r.I32(kind) && (kind == 1 || kind == 2) && r.Finite(v.StaStart) && r.Finite(v.ElevStart) &&
              r.Finite(v.StaEnd) && r.Finite(v.ElevEnd) && r.Finite(v.GradePct) && r.Finite(v.Grade2Pct)))
            return false;
        v.Kind = kind;
    }

    // The IP table: type, start station and column count C only when there are rows; a row is
    // a name field and C - 1 doubles.
    std::int32_t rows = 0;
    if (!r.Count(rows, NameField)) return false;
    if (rows > 0) {
        std::int32_t type = 0, columns = 0;
        double start = 0.0;
        if (!r.I32(type) || !r.F64(start) || !r.I32(columns)) return false;
        // The table is laid out by its type (clothoid 7, cubic 5, subway 10 columns).
        const int layout = type == 0 ? 7 : type == 1 ? 5 : type == 2 ? 10 : 0;
        if (columns != layout) return false;
        const std::uint64_t rowSize = NameField + 8ull * static_cast<std::uint64_t>(columns - 1);
        if (static_cast<std::uint64_t>(rows) > r.Left() / rowSize) return false;
        if (!r.Skip(static_cast<std::size_t>(rows * rowSize))) return false;
    }
    if (!r.Count(rows, VipRowSize) || !r.Skip(static_cast<std::size_t>(rows) * VipRowSize)) return false;

    std::int32_t total = 0; // left plus right sections: read and not used
    if (!r.Finite(file.Margin) || !r.I32(total)) return false;
    // Nothing follows the right sections: trailing bytes are a damaged or foreign file.
    return ReadSections(r, file.Left) && ReadSections(r, file.Right) && r.Left() == 0;
}

namespace {
// A circle's radius reaches at least half its chord (within 0.001 m of rounding): a smaller one
// lays no arc between its end points, as when a damaged record is read as a circle.
bool ArcFitsChord(const TProjectFile::THRecord& h) {
    constexpr double ChordTolerance = 0.001;
    return std::fabs(h.Radius) >= std::hypot(h.X2 - h.X1, h.Y2 - h.Y1) / 2 - ChordTolerance;
}
} // namespace

bool ApplyProjectFile(TRoad& road, const TProjectFile& file, int part) {
    const bool plan = part <= 0;
    const bool profile = part < 0 || part == 1;
    const bool slopes = part < 0 || part == 10;

    // Every plan and profile record goes through the adders, whatever part is selected: one the
    // road refuses makes the file damaged. The stored azimuth of lines, circles and the
    // concentric line and circle, the circles' TransType and every factor are not passed on.
    TRoad scratch;
    for (const TProjectFile::THRecord& h : file.Plan) {
        if ((h.Kind == 2 || h.Kind == 11) && !ArcFitsChord(h)) return false;
        bool added = false;
        switch (h.Kind) {
        case 1:
            added = scratch.AddLine(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, -1);
            break;
        case 2:
            added = scratch.AddCircle(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, -1);
            break;
        case 3:
            added = scratch.AddClothoid(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                        h.TransType);
            break;
        case 4:
            added = scratch.AddCubic(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                     h.TransType);
            break;
        case 5:
            added = scratch.AddClothoidPart(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.Radius2,
                                            h.ParamA, h.Azimuth, h.TransType);
            break;
        case 6:
            added = scratch.AddSine(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                    h.TransType);
            break;
        case 7:
            added = scratch.AddSubwayClothoid(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA,
                                              h.Azimuth, h.TransType, h.SubDirE, h.SubDirN, h.SubSta,
                                              h.SubRadius);
            break;
        case 8:
            added = scratch.AddCubicCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                       h.TransType, h.RadiusCS, h.StaBC, h.YBC, h.XBC, h.StaEC, h.YEC, h.XEC,
                                       h.YIP, h.XIP);
            break;
        case 9:
            added = scratch.AddClothoidCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA,
                                          h.Azimuth, h.TransType, h.RadiusCS, h.StaBC, h.YBC, h.XBC, h.StaEC,
                                          h.YEC, h.XEC, h.YIP, h.XIP);
            break;
        case 10:
            added = scratch.AddLineCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.RadiusCS, h.StaBC, h.YBC,
                                      h.XBC, h.StaEC, h.YEC, h.XEC, h.YIP, h.XIP);
            break;
        case 11:
            added = scratch.AddCircleCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.RadiusCS, h.StaBC,
                                        h.YBC, h.XBC, h.StaEC, h.YEC, h.XEC, h.YIP, h.XIP);
            break;
        default:
            break; // no kind of element
        }
        if (!added) return false;
    }
    for (const std::string& line : file.ArcLines)
        scratch.AddCSArcList(line.c_str());
    for (const TProjectFile::TVRecord& v : file.Profile) {
        const bool added =
            v.Kind == 1 ? scratch.AddLineV(v.StaStart, v.ElevStart, v.StaEnd, v.ElevEnd, v.GradePct)
            : v.Kind == 2
                ? scratch.AddCurveV(v.StaStart, v.ElevStart, v.StaEnd, v.ElevEnd, v.GradePct, v.Grade2Pct)
                : false;
        if (!added) return false;
    }
    if (slopes) {
        for (bool left : {true, false}) {
            for (const TProjectFile::TSection& s : left ? file.Left : file.Right) {
                if (!scratch.AddXSlope(s.Sta, s.Count, left)) return false;
                for (int k = 0; k < s.Count; ++k)
                    if (!scratch.AddXSlopeDist(s.Sta, s.Step[k], s.SlopePct[k], s.Width[k], k, left))
                        return false;
            }
        }
    }

    // Everything was accepted: the road takes the parts over from the scratch road.
    if (plan) {
        road.ClearN();
        road.HSeg.swap(scratch.HSeg);
        road.nH = static_cast<int>(road.HSeg.size());
        scratch.nH = 0;
        road.HasCS = scratch.HasCS;
        road.Valid = true;
        road.CSArcList.swap(scratch.CSArcList);
    }
    if (profile) {
        road.ClearVN();
        road.VSeg.swap(scratch.VSeg);
        road.nV = static_cast<int>(road.VSeg.size());
        scratch.nV = 0;
    }
    if (plan || profile) {
        road.LookupsChanged();
        scratch.LookupsChanged();
        road.CalcLength();
    }
    if (slopes) {
        road.XSlopeMargin = file.Margin;
        road.ClearXSlope();
        road.XSlopeL.swap(scratch.XSlopeL);
        road.XSlopeR.swap(scratch.XSlopeR);
        road.nXL = static_cast<int>(road.XSlopeL.size());
        road.nXR = static_cast<int>(road.XSlopeR.size());
        scratch.nXL = scratch.nXR = 0;
    }
    return true;
}

bool ReadProjectData(TRoad& road, std::string_view data, int part) {
    try {
        TProjectFile file;
        if (!ParseProjectFile(data, file)) return false;
        return ApplyProjectFile(road, file, part);
    } catch (const std::exception&) {
        return false; // out of memory while parsing or staging: the road is unchanged
    }
}

bool TRoad::ReadZPF(const char* path, int part) {
    if (path == nullptr) return false;
    std::string data;
    try {
        if (!platform::ReadWholeFile(path, data)) return false;
    } catch (const std::exception&) {
        return false;
    }
    return ReadProjectData(*this, data, part);
}

bool TRoad::ReadXSlope(const char* path) {
    return ReadZPF(path, 10);
}

} // namespace roadcore
