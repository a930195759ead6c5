#include "roadcore/THSegment.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <strings.h>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

// Kind, project-file kind and IP-type code of every keyword, in station-point order. Lines and
// circles decide no IP type (-1).
const THSegKind HSegKinds[HSegKindCount] = {
    {"Line", THKind::Line, 1, -1},
    {"Circle", THKind::Circle, 2, -1},
    {"Clothoid", THKind::Clothoid, 3, 2},
    {"ClothoidPart", THKind::ClothoidPart, 5, 2},
    {"Cubic", THKind::Cubic, 4, 4},
    {"ClothoidSub", THKind::ClothoidSub, 7, 5},
    {"Sine", THKind::Sine, 6, 6},
    {"CubicCS", THKind::CubicCS, 8, 7},
    {"ClothoidCS", THKind::ClothoidCS, 9, 8},
    {"LineCS", THKind::LineCS, 10, 9},
    {"CircleCS", THKind::CircleCS, 11, 10},
};

const THSegKind* FindHSegKind(const char* typeName) {
    if (typeName == nullptr) return nullptr;
    // The keywords are ASCII, so an ASCII comparison without regard to case is exact.
    for (const THSegKind& k : HSegKinds)
        if (strcasecmp(k.Keyword, typeName) == 0) return &k;
    return nullptr;
}

const THSegKind* FindHSegKindOfFile(int fileKind) {
    for (const THSegKind& k : HSegKinds)
        if (k.FileKind == fileKind) return &k;
    return nullptr;
}

THKind HSegKindOf(const THSegment& s) {
    const THSegKind* k = FindHSegKind(s.TypeName);
    return k ? k->Kind : THKind::None;
}

THSegment::THSegment()
    : TypeName{}, StaS(0), StaE(0), X1(0), Y1(0), X2(0), Y2(0), Azimuth(0), Radius(0), TransType(0), Xc(0),
      Yc(0), ParamA(0), Radius2(0), SubSta(0), SubDirE(0), SubDirN(0), SubRadius(0), RadiusCS(0), XBC(0),
      YBC(0), XEC(0), YEC(0), YIP(0), XIP(0), StaBC(0), StaEC(0), IOStaMult(1.0), IOStaMultSet(0) {}

THSegment::THSegment(double staS, double E1, double N1, double staE, double E2, double N2) : THSegment() {
    StaS = FiniteOr0(staS);
    StaE = FiniteOr0(staE);
    X1 = FiniteOr0(N1);
    Y1 = FiniteOr0(E1);
    X2 = FiniteOr0(N2);
    Y2 = FiniteOr0(E2);
}

THSegment::~THSegment() = default;

void THSegment::SetIOStaMult() {}

double THSegment::GetIOStaMult() const {
    return IOStaMult;
}

double THSegment::CalcSta(double, double, double&) {
    return 0.0;
}

int THSegment::CalcStaCoord(double, double&, double&, double&) {
    return 0;
}

void THSegment::PrintIt(std::ostream& os, int precision) const {
    PrintLineRecord(*this, os, precision);
}

void THSegment::ReadIt(std::istream& is, bool readMult) {
    ReadLineRecord(*this, is, readMult);
}

void THSegment::SetTypeName(const char* keyword) {
    std::memset(TypeName, 0, sizeof TypeName);
    std::strncpy(TypeName, keyword, sizeof TypeName - 1);
}

// --- text records -----------------------------------------------------------------------------

namespace {

// Decimals allowed in a record: what fixed notation of a double can carry.
constexpr int MaxRecordDecimals = 30;

} // namespace

TRecordWriter::TRecordWriter(std::ostream& os, int precision)
    : os_(os),
      precision_(precision < 0 ? 0 : (precision > MaxRecordDecimals ? MaxRecordDecimals : precision)) {
    os_.setf(std::ios::fixed, std::ios::floatfield);
    os_.precision(precision_);
}

void TRecordWriter::Separator() {
    if (!first_) os_ << ',';
    first_ = false;
}

void TRecordWriter::Num(double v) {
    Num(v, precision_);
}

void TRecordWriter::Num(double v, int decimals) {
    Separator();
    char text[400]; // 309 integer digits of the largest double, the point and the decimals
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    os_.write(text, r.ptr - text);
}

void TRecordWriter::StaMult(const THSegment& s) {
    const double m = s.IOStaMult, length = std::fabs(s.StaE - s.StaS);
    int decimals = 6;
    // The factor as its text reads back, rounded half away from zero at `decimals` decimals (the
    // nearest double; what to_chars writes may differ from it in the last bit only).
    for (double unit = 1e6; decimals < 12; ++decimals, unit *= 10.0)
        if (!(std::fabs(std::round(m * unit) / unit - m) * length > TolStaMultDrift)) break;
    Num(m, decimals);
}

void TRecordWriter::Int(std::int32_t v) {
    Separator();
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, v);
    os_.write(text, r.ptr - text);
}

void TRecordWriter::Dms(double azimuth) {
    Num(RadToDms(azimuth), 6);
}

void TRecordWriter::LineEnd() {
    os_ << RecordLineEnd;
    first_ = true;
}

void TRecordWriter::Keyword(const char* keyword) {
    os_ << keyword;
    LineEnd();
}

void TRecordReader::Separator() {
    if (!first_) {
        char c;
        is_ >> c;
    }
    first_ = false;
}

void TRecordReader::Num(double& v) {
    Separator();
    double x;
    if (is_ >> x) v = x; // the stream's number reader takes no "nan" or "inf"
}

void TRecordReader::Int(std::int32_t& v) {
    Separator();
    std::int32_t x;
    if (is_ >> x) v = x;
}

void TRecordReader::Dms(double& azimuth) {
    Separator();
    double dms;
    if (is_ >> dms) azimuth = DmsToDeg(dms) * RadPerDeg;
}

void TRecordReader::SkipLineEnd() {
    is_.get();
    first_ = true;
}

void ReadOptionalStaMult(std::istream& is, THSegment& seg) {
    seg.IOStaMultSet = 1;
    if (!is) return; // a malformed record stays failed for the file reader
    const std::istream::pos_type pos = is.tellg();
    char c;
    if (!(is >> c)) {
        is.clear(); // nothing left to read
        return;
    }
    if (c == ',') {
        double m;
        // A factor that cannot be read, or 0 (every station query would divide by it), falls back to
        // the default 1.0; an unreadable one also leaves the stream failed for the file reader.
        if (is >> m && m != 0.0 && std::isfinite(m))
            seg.IOStaMult = m;
        else
            seg.IOStaMult = 1.0;
        return;
    }
    // The next record's keyword: set the stream back. When it cannot be set back (tellg gave -1
    // or the seek fails) it stays failed.
    if (pos == std::istream::pos_type(-1)) {
        is.setstate(std::ios::failbit);
        return;
    }
    is.seekg(pos);
    if (!is.fail()) is.clear();
}

void PrintRecordStart(const THSegment& s, TRecordWriter& w) {
    w.Keyword(s.TypeName);
    w.Num(s.StaS);
    w.Num(s.X1);
    w.Num(s.Y1);
    w.Num(s.StaE);
    w.Num(s.X2);
    w.Num(s.Y2);
}

void ReadRecordStart(THSegment& s, TRecordReader& r) {
    r.Num(s.StaS);
    r.Num(s.X1);
    r.Num(s.Y1);
    r.Num(s.StaE);
    r.Num(s.X2);
    r.Num(s.Y2);
}

void PrintTransitionValues(const THSegment& s, TRecordWriter& w) {
    w.Dms(s.Azimuth);
    w.Num(s.Radius);
    w.Num(s.Xc);
    w.Num(s.Yc);
    w.Num(s.ParamA);
    w.Int(s.TransType);
}

void ReadTransitionValues(THSegment& s, TRecordReader& r) {
    r.Dms(s.Azimuth);
    r.Num(s.Radius);
    r.Num(s.Xc);
    r.Num(s.Yc);
    r.Num(s.ParamA);
    r.Int(s.TransType);
}

void PrintLineRecord(const THSegment& s, std::ostream& os, int precision) {
    TRecordWriter w(os, precision);
    PrintRecordStart(s, w);
    w.Dms(s.Azimuth);
    w.StaMult(s);
}

void ReadLineRecord(THSegment& s, std::istream& is, bool readMult) {
    TRecordReader r(is);
    ReadRecordStart(s, r);
    r.Dms(s.Azimuth);
    if (readMult) ReadOptionalStaMult(is, s);
}

void PrintClothoidRecord(const THSegment& s, std::ostream& os, int precision) {
    TRecordWriter w(os, precision);
    PrintRecordStart(s, w);
    PrintTransitionValues(s, w);
    w.StaMult(s);
}

void ReadClothoidRecord(THSegment& s, std::istream& is, bool readMult) {
    TRecordReader r(is);
    ReadRecordStart(s, r);
    ReadTransitionValues(s, r);
    if (readMult) ReadOptionalStaMult(is, s);
}

} // namespace roadcore
