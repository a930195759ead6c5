// Encoder and decoder of the project file; the layout is in ProjectFile.h.

#include "roadcore/ProjectFile.h"

#include "roadcore/ByteReader.h"
#include "roadcore/DecodeFault.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <type_traits>
#include <utility>

#include "RecordFault.h"
#include "platform/win/Cp949.h"
#include "roadcore/Constants.h"
#include "roadcore/CXSlopeSeg.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/ReadProgress.h"
#include "roadcore/TRoad.h"

namespace projectfile {

namespace {

using roadcore::THKind;

// The kind a plan record's file code names, THKind::None for a code outside 1 to 11.
THKind RecordKind(const THRecord& h) {
    const roadcore::THSegKind* k = roadcore::FindHSegKindOfFile(h.Kind);
    return k ? k->Kind : THKind::None;
}

constexpr std::size_t VipRowSize = 74; // name and three doubles
constexpr std::size_t SectionMin = 12; // station and piece count
constexpr std::size_t PieceSize = 24;  // width, step, slope
// How far, in m, a circle's radius may fall short of half its chord (rounding of stored points).
constexpr double ChordTolerance = 0.001;

// ---- writing

// The little-endian bytes of v at b; the end of them. Copied whole where the machine is
// little-endian: byte by byte through a char pointer, the compiler cannot merge the stores.
template <class T>
char* PutLE(char* b, T v) {
    static_assert(sizeof v == 4 || sizeof v == 8);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b, &v, sizeof v);
    } else {
        std::conditional_t<sizeof v == 4, std::uint32_t, std::uint64_t> u = 0;
        std::memcpy(&u, &v, sizeof u);
        for (std::size_t i = 0; i < sizeof u; ++i)
            b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return b + sizeof v;
}

// Each field is put together in a small buffer and appended whole: a byte at a time, the writer
// spent most of a large project's save growing the string.
class TByteWriter {
public:
    void Reserve(std::size_t bytes) { FOut.reserve(bytes); }
    bool Fits(std::size_t bytes) const { return FOut.capacity() - FOut.size() >= bytes; }
    std::size_t Size() const { return FOut.size(); }
    void I32(std::int32_t v) {
        char b[4];
        FOut.append(b, PutLE(b, v) - b);
    }
    void F64(double v) {
        char b[8];
        FOut.append(b, PutLE(b, v) - b);
    }
    // The text cut to field - 1 bytes without splitting a two-byte character, NUL-padded.
    void Text(std::string_view text, std::size_t field) {
        const std::size_t n = platform::Cp949FitLength(text, field - 1);
        FOut.append(text.data(), n);
        FOut.append(field - n, '\0');
    }
    // n more bytes, to be written in place at the pointer answered.
    char* Extend(std::size_t n) {
        const std::size_t at = FOut.size();
        FOut.resize(at + n);
        return FOut.data() + at;
    }
    std::string Take() { return std::move(FOut); }

private:
    std::string FOut;
};

void WritePlanRecord(TByteWriter& w, const THRecord& h) {
    w.I32(h.Kind);
    for (double v : {h.StaS, h.X1, h.Y1, h.StaE, h.X2, h.Y2, h.Azimuth})
        w.F64(v);
    auto radiusTrans = [&] {
        w.F64(h.Radius);
        w.I32(h.TransType);
    };
    auto reference = [&] {
        for (double v : {h.RadiusCS, h.XBC, h.YBC, h.XEC, h.YEC, h.YIP, h.XIP, h.StaBC, h.StaEC})
            w.F64(v);
    };
    switch (RecordKind(h)) {
    case THKind::Circle:
        radiusTrans();
        break;
    case THKind::Clothoid:
    case THKind::Cubic:
    case THKind::Sine:
        radiusTrans();
        w.F64(h.ParamA);
        break;
    case THKind::ClothoidPart:
        radiusTrans();
        w.F64(h.ParamA);
        w.F64(h.Radius2);
        break;
    case THKind::ClothoidSub:
        radiusTrans();
        w.F64(h.ParamA);
        for (double v : {h.SubSta, h.SubDirE, h.SubDirN, h.SubRadius})
            w.F64(v);
        break;
    case THKind::CubicCS:
    case THKind::ClothoidCS:
        radiusTrans();
        w.F64(h.ParamA);
        reference();
        break;
    case THKind::LineCS:
        reference();
        break;
    case THKind::CircleCS:
        radiusTrans();
        reference();
        break;
    default:
        break; // straights and unknown kinds: the common values only
    }
    w.F64(h.StaMult);
}

void WriteSections(TByteWriter& w, const std::vector<TSection>& side) {
    w.I32(static_cast<std::int32_t>(side.size()));
    for (const TSection& s : side) {
        w.F64(s.Sta);
        w.I32(static_cast<std::int32_t>(s.Width.size()));
        for (std::size_t k = 0; k < s.Width.size(); ++k) {
            w.F64(s.Width[k]);
            w.F64(k < s.Step.size() ? s.Step[k] : 0.0);
            w.F64(k < s.SlopePct.size() ? s.SlopePct[k] : 0.0);
        }
    }
}

// The road's own sections, written as ProjectFromRoad's copies of them would be.
int PieceCount(const roadcore::CXSlopeSeg& s) {
    return s.Count > 0 ? s.Count : 0;
}

using TSide = std::vector<roadcore::CXSlopeSeg*>;

// How many sections ahead the counting asks for a section's memory: each section and its
// pieces are separate heap blocks, and waiting for them one after another was most of a large
// project's encoding.
constexpr std::size_t PrefetchAhead = 32;

// The bytes of sections first to last - 1 of a side; the pieces of each are fetched meanwhile,
// for the writing that follows.
std::size_t SectionBytes(const TSide& side, std::size_t first, std::size_t last) {
    std::size_t n = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (i + PrefetchAhead < side.size()) __builtin_prefetch(side[i + PrefetchAhead]);
        const roadcore::CXSlopeSeg& s = *side[i];
        __builtin_prefetch(s.Width);
        __builtin_prefetch(s.SlopePct);
        n += SectionMin + PieceSize * static_cast<std::size_t>(PieceCount(s));
    }
    return n;
}

// The bytes of a side as though every section had the pieces of its first: a road's sections
// mostly share their pieces, and the guess spares a pass over all sections only to count them.
std::size_t GuessedSideBytes(const TSide& side) {
    return 4 + (side.empty() ? 0 : side.size() * SectionBytes(side, 0, 1));
}

// The sections in blocks, each counted while its sections are in the cache and then written in
// place. Where the guess falls short, the rest (this side from the block on, then the side
// written after it) is counted and reserved once: the content moves at most once.
constexpr std::size_t SectionsPerBlock = 256;
void WriteSections(TByteWriter& w, const TSide& side, const TSide* after) {
    w.I32(static_cast<std::int32_t>(side.size()));
    for (std::size_t first = 0; first < side.size(); first += SectionsPerBlock) {
        const std::size_t last = std::min(side.size(), first + SectionsPerBlock);
        const std::size_t bytes = SectionBytes(side, first, last);
        if (!w.Fits(bytes)) {
            const std::size_t rest = SectionBytes(side, first, side.size()) +
                                     (after ? 4 + SectionBytes(*after, 0, after->size()) : 0);
            w.Reserve(w.Size() + rest);
        }
        char* p = w.Extend(bytes);
        for (std::size_t i = first; i < last; ++i) {
            const roadcore::CXSlopeSeg* s = side[i];
            const int count = PieceCount(*s);
            const double* width = s->Width;
            const double* step = s->Step;
            const double* slope = s->SlopePct;
            p = PutLE(p, s->Sta);
            p = PutLE(p, static_cast<std::int32_t>(count));
            for (int k = 0; k < count; ++k) {
                p = PutLE(p, width[k]);
                p = PutLE(p, step[k]);
                p = PutLE(p, slope[k]);
            }
        }
    }
}

// ---- reading

bool ReadTableRow(TByteReader& r, std::size_t values, TTableRow& row) {
    if (!r.Text(NameField, row.Name)) return false;
    row.Values.resize(values);
    for (double& v : row.Values)
        if (!r.Finite(v)) return false;
    return true;
}

bool ReadSections(TByteReader& r, std::vector<TSection>& side) {
    std::int32_t n = 0;
    if (!r.Count(n, SectionMin)) return false;
    side.resize(static_cast<std::size_t>(n));
    for (TSection& s : side) {
        std::int32_t count = 0;
        if (!r.Finite(s.Sta) || !r.Count(count, PieceSize)) return false;
        s.Width.resize(count);
        s.Step.resize(count);
        s.SlopePct.resize(count);
        for (std::int32_t k = 0; k < count; ++k)
            if (!(r.Finite(s.Width[k]) && r.Finite(s.Step[k]) && r.Finite(s.SlopePct[k]))) return false;
    }
    return true;
}

} // namespace

bool ReadPlanRecord(TByteReader& r, THRecord& h) {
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
    switch (RecordKind(h)) {
    case THKind::Circle:
        ok = radiusTrans();
        break;
    case THKind::Clothoid:
    case THKind::Cubic:
    case THKind::Sine:
        ok = radiusTrans() && r.Finite(h.ParamA);
        break;
    case THKind::ClothoidPart:
        ok = radiusTrans() && r.Finite(h.ParamA) && r.Finite(h.Radius2);
        break;
    case THKind::ClothoidSub:
        ok = radiusTrans() && r.Finite(h.ParamA) && r.Finite(h.SubSta) && r.Finite(h.SubDirE) &&
             r.Finite(h.SubDirN) && r.Finite(h.SubRadius);
        break;
    case THKind::CubicCS:
    case THKind::ClothoidCS:
        ok = radiusTrans() && r.Finite(h.ParamA) && reference();
        break;
    case THKind::LineCS:
        ok = reference();
        break;
    case THKind::CircleCS:
        ok = radiusTrans() && reference();
        break;
    case THKind::Line:
        break; // the seven common values and the factor
    default:
        return false; // no kind of element: a damaged record
    }
    return ok && r.Finite(h.StaMult);
}
bool ReadVRecord(TByteReader& r, TVRecord& v) {
    return r.I32(v.Kind) && (v.Kind == 1 || v.Kind == 2) && r.Finite(v.StaStart) && r.Finite(v.ElevStart) &&
           r.Finite(v.StaEnd) && r.Finite(v.ElevEnd) && r.Finite(v.GradePct) && r.Finite(v.Grade2Pct);
}

namespace {

// An upper bound of the encoded size, so that the content is built without moving it; the road's
// sections only guessed (see WriteSections).
std::size_t EncodedSizeBound(const TProject& p, const roadcore::TRoad* slopes) {
    constexpr std::size_t PlanRecordMax = 4 + 8 * 24;
    std::size_t n = VersionField + 64 + p.Plan.size() * PlanRecordMax + p.ArcLines.size() * ArcLineField +
                    p.Profile.size() * VRecordSize + p.VIP.size() * VipRowSize;
    const std::size_t ipValues = p.IP.Columns > 1 ? static_cast<std::size_t>(p.IP.Columns - 1) : 0;
    n += p.IP.Rows.size() * (NameField + 8 * ipValues);
    for (const auto* side : {&p.Left, &p.Right})
        for (const TSection& sec : *side)
            n += SectionMin + PieceSize * sec.Width.size();
    if (slopes) n += GuessedSideBytes(slopes->XSlopeL) + GuessedSideBytes(slopes->XSlopeR);
    return n;
}

// The padding of a version field after the tag: the laid-tables mark only when a table was laid,
// otherwise NUL as every older writer padded it.
void PutLaidMark(char* field, std::uint8_t laid) {
    const std::size_t tag = std::strlen(VersionTag);
    std::memset(field + tag, 0, VersionField - tag);
    laid &= IPTableLaid | VIPTableLaid;
    if (laid == 0) return;
    std::memcpy(field + LaidMarkAt, LaidSignature, sizeof LaidSignature);
    field[TablesLaidByte] = static_cast<char>(laid);
    field[TablesLaidByte + 1] = static_cast<char>(~laid);
}

std::string Encode(const TProject& p, const roadcore::TRoad* slopes) {
    TByteWriter w;
    w.Reserve(EncodedSizeBound(p, slopes));
    char* tag = w.Extend(VersionField);
    std::memcpy(tag, VersionTag, std::strlen(VersionTag));
    PutLaidMark(tag, p.TablesLaid);

    w.I32(static_cast<std::int32_t>(p.Plan.size()));
    for (const THRecord& h : p.Plan)
        WritePlanRecord(w, h);

    w.I32(static_cast<std::int32_t>(p.ArcLines.size()));
    for (const std::string& line : p.ArcLines)
        w.Text(line, ArcLineField);

    w.I32(static_cast<std::int32_t>(p.Profile.size()));
    for (const TVRecord& v : p.Profile) {
        w.I32(v.Kind);
        for (double x : {v.StaStart, v.ElevStart, v.StaEnd, v.ElevEnd, v.GradePct, v.Grade2Pct})
            w.F64(x);
    }

    w.I32(static_cast<std::int32_t>(p.IP.Rows.size()));
    if (!p.IP.Rows.empty()) {
        w.I32(p.IP.Type);
        w.F64(p.IP.StartSta);
        w.I32(p.IP.Columns);
        const std::size_t values = p.IP.Columns > 1 ? static_cast<std::size_t>(p.IP.Columns - 1) : 0;
        for (const TTableRow& row : p.IP.Rows) {
            w.Text(row.Name, NameField);
            for (std::size_t k = 0; k < values; ++k)
                w.F64(k < row.Values.size() ? row.Values[k] : roadcore::NoValue);
        }
    }

    w.I32(static_cast<std::int32_t>(p.VIP.size()));
    for (const TTableRow& row : p.VIP) {
        w.Text(row.Name, NameField);
        for (std::size_t k = 0; k < 3; ++k)
            w.F64(k < row.Values.size() ? row.Values[k] : roadcore::NoValue);
    }

    w.F64(p.Margin);
    w.I32(p.Total);
    if (slopes) {
        WriteSections(w, slopes->XSlopeL, &slopes->XSlopeR);
        WriteSections(w, slopes->XSlopeR, nullptr);
    } else {
        WriteSections(w, p.Left);
        WriteSections(w, p.Right);
    }
    return w.Take();
}

} // namespace

std::string EncodeProject(const TProject& p) {
    return Encode(p, nullptr);
}

std::string EncodeProject(const TProject& p, const roadcore::TRoad& slopes) {
    return Encode(p, &slopes);
}

int IPColumnsOfType(int type) {
    switch (type) {
    case 0:
        return 7;
    case 1:
        return 5;
    case 2:
        return 10;
    default:
        return 0;
    }
}

int LastBlockOfPart(int part) {
    switch (part) {
    case 0:
        return 3;
    case 1:
        return 4;
    case 21:
        return 5;
    case 22:
        return 6;
    default:
        return 10;
    }
}


std::uint8_t LaidMark(std::string_view field) {
    // The tag's text "V1.0" has ended at byte 4: the mark lies past its NUL.
    static_assert(LaidMarkAt > 4);
    if (field.size() < TablesLaidByte + 2 ||
        field.substr(LaidMarkAt, sizeof LaidSignature) != std::string_view(LaidSignature, sizeof LaidSignature))
        return 0;
    const auto laid = static_cast<std::uint8_t>(field[TablesLaidByte]);
    const auto complement = static_cast<std::uint8_t>(field[TablesLaidByte + 1]);
    if ((laid & ~(IPTableLaid | VIPTableLaid)) != 0 || complement != static_cast<std::uint8_t>(~laid)) return 0;
    return laid;
}

void SetLaidMark(std::string& bytes, std::uint8_t laid) {
    if (bytes.size() >= VersionField) PutLaidMark(bytes.data(), laid);
}

TDecodeResult DecodeProject(std::string_view data, TProject& p, int lastBlock, std::string* detail) {
    p = TProject();
    TByteReader r(data);
    const TDecodeFault<TDecodeResult> fault(r, detail);

    // The tag's text ends at its first NUL; a field without one is no version tag.
    std::string tag;
    if (data.size() < VersionField) return fault.At(0, "버전", "버전을 읽기 전에 파일이 끝납니다: 잘린 파일입니다");
    if (std::memchr(data.data(), '\0', VersionField) == nullptr) return TDecodeResult::WrongVersion;
    r.Text(VersionField, tag);
    if (strcasecmp(tag.c_str(), VersionTag) != 0) return TDecodeResult::WrongVersion;
    p.TablesLaid = LaidMark(data.substr(0, VersionField));

    std::int32_t n = 0;
    std::size_t at = r.Offset();
    if (!r.Count(n, PlanRecordMin)) return fault.Count(at, "평면 선형 요소", n);
    p.Plan.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.Plan.size(); ++i)
        if (at = r.Offset(); !ReadPlanRecord(r, p.Plan[i])) return fault.Record(at, NthRecord("평면 선형", i));

    at = r.Offset();
    if (!r.Count(n, ArcLineField)) return fault.Count(at, "동심원 기준선", n);
    p.ArcLines.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.ArcLines.size(); ++i)
        if (at = r.Offset(); !r.Text(ArcLineField, p.ArcLines[i]))
            return fault.Record(at, NthRecord("동심원 기준선", i));
    if (lastBlock <= 3) return TDecodeResult::Ok;

    at = r.Offset();
    if (!r.Count(n, VRecordSize)) return fault.Count(at, "종단 선형 요소", n);
    p.Profile.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.Profile.size(); ++i)
        if (at = r.Offset(); !ReadVRecord(r, p.Profile[i])) return fault.Record(at, NthRecord("종단 선형", i));
    if (lastBlock <= 4) return TDecodeResult::Ok;

    // The IP table: type, start station and column count only when there are rows.
    at = r.Offset();
    if (!r.Count(n, NameField)) return fault.Count(at, "IP 표 행", n);
    if (n > 0) {
        at = r.Offset();
        if (!(r.I32(p.IP.Type) && r.Finite(p.IP.StartSta) && r.I32(p.IP.Columns)))
            return fault.Record(at, "IP 표 머리");
        // The table is laid out by its type: another type or column count is no IP table.
        if (IPColumnsOfType(p.IP.Type) == 0 || p.IP.Columns != IPColumnsOfType(p.IP.Type))
            return fault.At(at, "IP 표 머리", "IP 종류나 열 개수가 맞지 않습니다");
        const std::uint64_t values = static_cast<std::uint64_t>(p.IP.Columns) - 1;
        const std::uint64_t rowSize = NameField + 8 * values;
        if (static_cast<std::uint64_t>(n) > r.Left() / rowSize)
            return fault.At(at, "IP 표 행", "행 개수가 파일에 남은 바이트에 들어가지 않습니다: 잘린 파일일 수 있습니다");
        p.IP.Rows.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < p.IP.Rows.size(); ++i)
            if (at = r.Offset(); !ReadTableRow(r, static_cast<std::size_t>(values), p.IP.Rows[i]))
                return fault.Record(at, NthRecord("IP 표", i));
    }
    if (lastBlock <= 5) return TDecodeResult::Ok;

    at = r.Offset();
    if (!r.Count(n, VipRowSize)) return fault.Count(at, "VIP 표 행", n);
    p.VIP.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < p.VIP.size(); ++i)
        if (at = r.Offset(); !ReadTableRow(r, 3, p.VIP[i])) return fault.Record(at, NthRecord("VIP 표", i));
    if (lastBlock <= 6) return TDecodeResult::Ok;

    at = r.Offset();
    if (!r.Finite(p.Margin) || !r.I32(p.Total)) return fault.Record(at, "여유 폭과 합계");
    at = r.Offset();
    if (!ReadSections(r, p.Left) || !ReadSections(r, p.Right))
        return fault.Block(at, "편경사 구간");
    // Nothing follows the right sections: trailing bytes are a damaged or foreign file.
    if (!r.AtEnd()) return fault.At(r.Offset(), "파일 끝", "마지막 구간 뒤에 " + std::to_string(r.Left()) + " 바이트가 더 있습니다");
    return TDecodeResult::Ok;
}

void ProjectFromRoad(const roadcore::TRoad* road, TProject& p, bool withSections) {
    p.Plan.clear();
    p.ArcLines.clear();
    p.Profile.clear();
    p.Left.clear();
    p.Right.clear();
    p.Margin = 1.0; // a new road's margin
    p.Total = 0;
    if (!road) return;

    bool concentric = false;
    p.Plan.reserve(road->HSeg.size());
    p.Profile.reserve(road->VSeg.size());
    for (const roadcore::THSegment* s : road->HSeg) {
        THRecord h;
        const roadcore::THSegKind* kind = roadcore::FindHSegKind(s->TypeName);
        h.Kind = kind ? kind->FileKind : 0;
        if (kind && roadcore::IsConcentric(kind->Kind)) concentric = true;
        h.StaS = s->StaS;
        h.X1 = s->X1;
        h.Y1 = s->Y1;
        h.StaE = s->StaE;
        h.X2 = s->X2;
        h.Y2 = s->Y2;
        h.Azimuth = s->Azimuth;
        h.Radius = s->Radius;
        h.TransType = s->TransType;
        h.ParamA = s->ParamA;
        h.Radius2 = s->Radius2;
        h.SubSta = s->SubSta;
        h.SubDirE = s->SubDirE;
        h.SubDirN = s->SubDirN;
        h.SubRadius = s->SubRadius;
        h.RadiusCS = s->RadiusCS;
        h.XBC = s->XBC;
        h.YBC = s->YBC;
        h.XEC = s->XEC;
        h.YEC = s->YEC;
        h.YIP = s->YIP;
        h.XIP = s->XIP;
        h.StaBC = s->StaBC;
        h.StaEC = s->StaEC;
        h.StaMult = s->GetIOStaMult();
        p.Plan.push_back(h);
    }
    // The arc lines belong to concentric elements: without one they are not written.
    if (concentric)
        for (const roadcore::TAddStr& line : road->CSArcList)
            p.ArcLines.emplace_back(line.Text, strnlen(line.Text, roadcore::TAddStr::Size));

    for (const roadcore::TVSegment* s : road->VSeg) {
        TVRecord v;
        v.Kind = strcasecmp(s->TypeName, "Curve") == 0 ? 2 : 1;
        v.StaStart = s->StaStart;
        v.ElevStart = s->ElevStart;
        v.StaEnd = s->StaEnd;
        v.ElevEnd = s->ElevEnd;
        v.GradePct = s->GradePct;
        v.Grade2Pct = v.Kind == 2 ? s->Grade2Pct : 0.0;
        p.Profile.push_back(v);
    }

    p.Margin = road->XSlopeMargin;
    p.Total = static_cast<std::int32_t>(road->XSlopeL.size() + road->XSlopeR.size());
    for (bool left : {true, false}) {
        if (!withSections) break;
        const std::vector<roadcore::CXSlopeSeg*>& side = left ? road->XSlopeL : road->XSlopeR;
        (left ? p.Left : p.Right).reserve(side.size());
        for (const roadcore::CXSlopeSeg* s : side) {
            TSection out;
            out.Sta = s->Sta;
            // Sized once: a project holds tens of thousands of sections.
            const std::size_t pieces = s->Count > 0 ? static_cast<std::size_t>(s->Count) : 0;
            out.Width.reserve(pieces);
            out.Step.reserve(pieces);
            out.SlopePct.reserve(pieces);
            for (int k = 0; k < s->Count; ++k) {
                out.Width.push_back(s->Width[k]);
                out.Step.push_back(s->Step[k]);
                out.SlopePct.push_back(s->SlopePct[k]);
            }
            (left ? p.Left : p.Right).push_back(std::move(out));
        }
    }
}

namespace {
// A circle's radius reaches at least half its chord: a smaller one lays no arc between the two
// end points (the check a damaged radius or a record of another kind read as a circle fails).
bool ArcFitsChord(const THRecord& h) {
    const double chord = std::hypot(h.X2 - h.X1, h.Y2 - h.Y1);
    return std::fabs(h.Radius) >= chord / 2 - ChordTolerance;
}
} // namespace

bool AddPlanRecord(roadcore::TRoad& road, const THRecord& h) {
    // The adders take points easting first; the stored azimuth of lines, circles and the
    // concentric line and circle and the circles' TransType are not passed on.
    const THKind kind = RecordKind(h);
    if ((kind == THKind::Circle || kind == THKind::CircleCS) && !ArcFitsChord(h)) return false;
    switch (kind) {
    case THKind::Line:
        return road.AddLine(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, -1);
    case THKind::Circle:
        return road.AddCircle(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, -1);
    case THKind::Clothoid:
        return road.AddClothoid(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                h.TransType);
    case THKind::Cubic:
        return road.AddCubic(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                             h.TransType);
    case THKind::ClothoidPart:
        return road.AddClothoidPart(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.Radius2, h.ParamA,
                                    h.Azimuth, h.TransType);
    case THKind::Sine:
        return road.AddSine(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                            h.TransType);
    case THKind::ClothoidSub:
        return road.AddSubwayClothoid(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                      h.TransType, h.SubDirE, h.SubDirN, h.SubSta, h.SubRadius);
    case THKind::CubicCS:
        return road.AddCubicCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                               h.TransType, h.RadiusCS, h.StaBC, h.YBC, h.XBC, h.StaEC, h.YEC, h.XEC, h.YIP,
                               h.XIP);
    case THKind::ClothoidCS:
        return road.AddClothoidCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.ParamA, h.Azimuth,
                                  h.TransType, h.RadiusCS, h.StaBC, h.YBC, h.XBC, h.StaEC, h.YEC, h.XEC,
                                  h.YIP, h.XIP);
    case THKind::LineCS:
        return road.AddLineCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.RadiusCS, h.StaBC, h.YBC, h.XBC,
                              h.StaEC, h.YEC, h.XEC, h.YIP, h.XIP);
    case THKind::CircleCS:
        return road.AddCircleCS(h.StaS, h.Y1, h.X1, h.StaE, h.Y2, h.X2, h.Radius, h.RadiusCS, h.StaBC, h.YBC,
                                h.XBC, h.StaEC, h.YEC, h.XEC, h.YIP, h.XIP);
    default:
        return false; // no kind of element
    }
}

bool AddProfileRecord(roadcore::TRoad& road, const TVRecord& v) {
    if (v.Kind == 1) return road.AddLineV(v.StaStart, v.ElevStart, v.StaEnd, v.ElevEnd, v.GradePct);
    if (v.Kind == 2)
        return road.AddCurveV(v.StaStart, v.ElevStart, v.StaEnd, v.ElevEnd, v.GradePct, v.Grade2Pct);
    return false;
}

namespace {

// Why the adder refused a plan record: no length, a start another element holds, or else a value
// or a radius that the road cannot lay.
std::string NotLaid(roadcore::TRoad& road, const THRecord& h) {
    const double length = h.StaE - h.StaS;
    if (std::fabs(length) < roadcore::TolSameStation) {
        roadcore::THElementCheck c;
        c.Fault = roadcore::THFault::Stations;
        c.Size = length;
        return roadcore::DescribeHElement(c);
    }
    if (road.IsExistSeg(h.StaS)) return roadcore::StartTakenText();
    return roadcore::NotLaidText();
}

// What disagrees in the element laid from a record ("" when it agrees with itself). Stations
// that follow the geometry need no factor (the adder computes it anew); a station equation must
// be the one the record stores. A stored factor no road has (which the readers drop when the
// stations follow the geometry) is no measure of the disagreement: the stations' difference from
// the geometric length is.
std::string SelfDisagreement(roadcore::THSegment& seg, double storedFactor) {
    const roadcore::THPrecision precision = roadcore::StoredPrecision(seg);
    roadcore::THElementCheck c = roadcore::CheckHElement(seg, roadcore::NoStaFactor, precision);
    // Without a factor a curved element's stations must be its length; the stored factor may
    // still hold an equation.
    const bool curvedEquation = c.Fault == roadcore::THFault::StationLength && c.GeomLength > 0.0;
    if (curvedEquation) {
        c.Fault = roadcore::THFault::None;
        c.Equation = true;
    }
    if (!c.Ok() || !c.Equation) return roadcore::DescribeHElement(c);
    const roadcore::THElementCheck stored = roadcore::CheckHElement(seg, storedFactor, precision);
    if (stored.Ok()) return {};
    if (stored.Fault != roadcore::THFault::StationFactor) return roadcore::DescribeHElement(stored);
    c.Fault = roadcore::THFault::StationLength;
    c.Size = c.StaLength - c.GeomLength;
    return roadcore::DescribeHElement(c);
}

// A grade line's end elevation computed from its start and its stored grade meets the stored
// one (the binary record keeps the grade whole, so the check is on what it lays): "" or what
// disagrees.
std::string GradeDisagreement(const roadcore::TVSegment& v) {
    const double end = v.ElevStart + (v.StaEnd - v.StaStart) * v.GradePct / 100.0;
    // Each stored value known to its digits (StoredPrecision): both elevations, the grade over the
    // length, the grade over both stations.
    const roadcore::TVPrecision p = roadcore::StoredPrecision(v);
    const double tol = p.ElevS + p.ElevE + (p.Grade1 * (v.StaEnd - v.StaStart) + std::fabs(v.GradePct) * (p.StaS + p.StaE)) / 100.0;
    if (std::fabs(v.ElevEnd - end) <= std::fmax(roadcore::TolConsistency, tol)) return {};
    char text[160];
    std::snprintf(text, sizeof text, "끝 표고가 시작 표고와 경사로 계산한 표고와 %.3f m 다릅니다", v.ElevEnd - end);
    return text;
}

std::string ProfileDisagreement(const roadcore::TRoad& road, const TVRecord& v) {
    const roadcore::TVSegment& seg = *road.VSeg.back();
    const roadcore::TVPrecision precision = roadcore::StoredPrecision(seg);
    std::string what = roadcore::DescribeVElement(roadcore::CheckVElement(seg, -1, precision));
    if (what.empty() && v.Kind == 1) what = GradeDisagreement(seg);
    if (what.empty() && road.nV > 1)
        what = roadcore::DescribeVJoint(
            roadcore::CheckVJoint(*road.VSeg[road.nV - 2], seg, roadcore::StoredPrecision(*road.VSeg[road.nV - 2]), precision));
    return what;
}

} // namespace

bool AddPlanRecords(roadcore::TRoad& road, const std::vector<THRecord>& plan, std::string* detail,
                    const roadcore::TReadProgress& progress) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
        roadcore::ReportReadProgress(progress, static_cast<long long>(i), static_cast<long long>(plan.size()));
        if (!AddPlanRecord(road, plan[i])) {
            roadcore::TellFault(detail, roadcore::PlanRecordFault(i + 1, NotLaid(road, plan[i])));
            return false;
        }
        roadcore::THSegment& seg = *road.HSeg.back();
        std::string what = SelfDisagreement(seg, plan[i].StaMult);
        // The stored azimuth of a straight or a circle (its chord's) is not laid (the adder takes
        // the chord's) but must agree with it. A circle read from a plan text file holds none (0).
        const THKind kind = RecordKind(plan[i]);
        const bool statesAzimuth = kind == THKind::Line || (kind == THKind::Circle && plan[i].Azimuth != 0.0);
        if (what.empty() && statesAzimuth)
            what = roadcore::DescribeHElement(roadcore::CheckLineAzimuth(seg, plan[i].Azimuth));
        if (what.empty() && road.nH > 1) {
            roadcore::THSegment& before = *road.HSeg[road.nH - 2];
            what = roadcore::DescribeHJoint(
                roadcore::CheckHJoint(before, seg, roadcore::StoredPrecision(before), roadcore::StoredPrecision(seg)));
        }
        if (!what.empty()) {
            roadcore::TellFault(detail, roadcore::PlanRecordFault(i + 1, what));
            return false;
        }
    }
    return true;
}

bool AddProfileRecords(roadcore::TRoad& road, const std::vector<TVRecord>& profile, std::string* detail,
                       const roadcore::TReadProgress& progress) {
    for (std::size_t i = 0; i < profile.size(); ++i) {
        roadcore::ReportReadProgress(progress, static_cast<long long>(i), static_cast<long long>(profile.size()));
        if (!AddProfileRecord(road, profile[i])) {
            const double length = profile[i].StaEnd - profile[i].StaStart;
            std::string what = roadcore::NotLaidText();
            if (std::fabs(length) < roadcore::TolSameStation) {
                roadcore::TVElementCheck c;
                c.Fault = roadcore::TVFault::Stations;
                c.Size = length;
                what = roadcore::DescribeVElement(c);
            } else if (road.IsExistSegV(profile[i].StaStart)) {
                what = roadcore::StartTakenText();
            }
            roadcore::TellFault(detail, roadcore::ProfileRecordFault(i + 1, what));
            return false;
        }
        const std::string what = ProfileDisagreement(road, profile[i]);
        if (!what.empty()) {
            roadcore::TellFault(detail, roadcore::ProfileRecordFault(i + 1, what));
            return false;
        }
    }
    return true;
}

void TakePlan(roadcore::TRoad& road, roadcore::TRoad& from) {
    road.ClearN();
    road.HSeg.swap(from.HSeg);
    road.nH = static_cast<int>(road.HSeg.size());
    road.HasCS = from.HasCS;
    road.Valid = true;
    road.CSArcList.swap(from.CSArcList);
    from.ClearN();
    from.ClearCSArcList();
    road.LookupsChanged();
    road.CalcLength();
}

void TakeProfile(roadcore::TRoad& road, roadcore::TRoad& from) {
    road.ClearVN();
    road.VSeg.swap(from.VSeg);
    road.nV = static_cast<int>(road.VSeg.size());
    from.ClearVN();
    road.LookupsChanged();
    road.CalcLength();
}

TNameFault NameFault(std::string_view utf8) {
    std::string cp949;
    if (!platform::Utf8ToCp949(utf8, cp949)) return TNameFault::NoCp949Form;
    for (const char c : cp949)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return TNameFault::ControlCharacter;
    return cp949.size() > NameField - 1 ? TNameFault::TooLong : TNameFault::None;
}

} // namespace projectfile
