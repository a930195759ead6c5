#include "roadcore/TVSegment.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <istream>
#include <locale>
#include <ostream>

#include "BinaryRecord.h"
#include "Numeric.h"
#include "RecordNumbers.h"
#include "roadcore/Constants.h"

namespace roadcore {

namespace {

// Decimals of the profile text record.
constexpr int VRecordDecimals = 4;
// Length (m) of the helper normals that decide whether a point lies within an element's range;
// any positive length gives the same side test.
constexpr double RangeNormalLength = 10.0;
// Size of the name field of the binary record.
constexpr std::size_t VBinNameField = 20;

// One value after a one-character separator: the next non-blank character is taken, whatever
// it is, then the number.
void ReadSeparatedValue(std::istream& is, double& value) {
    char separator = 0;
    is >> separator;
    is >> value;
}

// The text record: the keyword line, then the values separated by ",". The numbers are
// formatted here, with a decimal point whatever locale the stream carries.
void PrintValues(std::ostream& os, const char* typeName, std::initializer_list<double> values) {
    os.setf(std::ios::fixed, std::ios::floatfield);
    os.precision(VRecordDecimals);
    os << typeName << "\r\n"; // text files of the library end lines with CR LF
    bool first = true;
    for (double v : values) {
        if (!first) os << ',';
        char text[400]; // 309 integer digits of the largest double, the point and the decimals
        const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, VRecordDecimals);
        os.write(text, r.ptr - text);
        first = false;
    }
}

// The values of a text record (its keyword already read): the first as it stands, every further
// one after its separator. The numbers are read with a decimal point whatever locale the stream
// carries; the stream keeps its own. The file readers' record locale reads them so already, and
// is kept (setting a locale twice per record cost more than reading the record).
template <class... Rest> void ReadValues(std::istream& is, double& first, Rest&... rest) {
    if (is.getloc() == RecordNumberLocale()) {
        is >> first;
        (ReadSeparatedValue(is, rest), ...);
        return;
    }
    const std::locale own = is.imbue(std::locale::classic());
    is >> first;
    (ReadSeparatedValue(is, rest), ...);
    is.imbue(own);
}

// The binary record: the name field, then the values as little-endian doubles.
void PrintBinValues(std::ostream& os, const char* typeName, std::initializer_list<double> values) {
    WriteTextField(os, typeName, VBinNameField);
    for (double v : values)
        WriteDoubleLE(os, v);
}

// The values of a binary record (its name field already read); a short read stops there.
void ReadBinValues(std::istream& is, std::initializer_list<double*> values) {
    for (double* v : values)
        if (!ReadDoubleLE(is, *v)) return;
}

// Side of (sta, elev) relative to the normal of the profile at (s0, z0), whose direction makes
// the angle `normal` (rad) with the station axis.
int SideOfNormal(double s0, double z0, double normal, double sta, double elev) {
    return CalcSide(s0 + RangeNormalLength * std::cos(normal), z0 + RangeNormalLength * std::sin(normal), s0,
                    z0, sta, elev);
}

// The point dist along the profile normal (angle `normal` with the station axis) from the
// profile point at sta: its station sta2 and its height dz above the profile there. False when
// the profile has no elevation at sta or at sta2.
bool AlongNormal(TVSegment& v, double normal, double sta, double dist, double& sta2, double& dz) {
    if (!std::isfinite(dist) || !std::isfinite(normal)) return false;
    const double e0 = v.CalcElev(sta);
    if (e0 == NoValue) return false;
    sta2 = sta + dist * std::cos(normal);
    const double e2 = e0 + dist * std::sin(normal);
    const double h = v.CalcElev(sta2);
    if (h == NoValue) return false;
    dz = e2 - h;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TVSegment

TVSegment::TVSegment()
    : TypeName{}, StaStart(0.0), StaEnd(0.0), ElevStart(0.0), ElevEnd(0.0), GradePct(0.0), Grade2Pct(0.0) {}

TVSegment::TVSegment(double staStart, double elevStart, double staEnd, double elevEnd)
    : TypeName{}, StaStart(staStart), StaEnd(staEnd), ElevStart(elevStart), ElevEnd(elevEnd), GradePct(0.0),
      Grade2Pct(0.0) {}

TVSegment::~TVSegment() = default;

void TVSegment::SetTypeName(const char* name) {
    std::memset(TypeName, 0, sizeof TypeName);
    std::strncpy(TypeName, name, sizeof TypeName - 1);
}

double TVSegment::CalcElev(double) {
    return 0.0;
}
void TVSegment::PrintIt(std::ostream&) {}
void TVSegment::ReadIt(std::istream&) {}
void TVSegment::PrintBin(std::ostream&) {}
void TVSegment::ReadBin(std::istream&) {}
bool TVSegment::CalcVSta(double, double, double&, double&) {
    return false;
}
bool TVSegment::CalcHSta(double, double, double&, double&) {
    return false;
}

// ---------------------------------------------------------------------------------------------
// TVLine

TVLine::TVLine() : TVSegment() {
    SetTypeName("Line");
}

TVLine::TVLine(double staStart, double elevStart, double staEnd, double elevEnd, double gradePct)
    : TVSegment(staStart, elevStart, staEnd, elevEnd) {
    SetTypeName("Line");
    GradePct = gradePct;
}

double TVLine::CalcElev(double sta) {
    if (!(sta >= StaStart && sta <= StaEnd)) return NoValue; // also a station that is no number
    return ElevStart + (sta - StaStart) * GradePct * 0.01;
}

void TVLine::PrintIt(std::ostream& os) {
    PrintValues(os, TypeName, {StaStart, ElevStart, StaEnd, ElevEnd, GradePct});
}

void TVLine::ReadIt(std::istream& is) {
    ReadValues(is, StaStart, ElevStart, StaEnd, ElevEnd, GradePct);
}

void TVLine::PrintBin(std::ostream& os) {
    PrintBinValues(os, TypeName, {StaStart, ElevStart, StaEnd, ElevEnd, GradePct});
}

void TVLine::ReadBin(std::istream& is) {
    ReadBinValues(is, {&StaStart, &ElevStart, &StaEnd, &ElevEnd, &GradePct});
}

bool TVLine::CalcVSta(double sta, double elev, double& sta2, double& dist) {
    if (!std::isfinite(sta) || !std::isfinite(elev)) return false;
    // Azimuth of the line in the (station, elevation) plane, measured like a plan azimuth from
    // the elevation axis towards the station axis; the helper normals point along az + pi/2.
    const double az = CalcAzimuth(StaStart, ElevStart, StaEnd, ElevEnd);
    const double n = az + Pi / 2.0;
    const int s1 = CalcSide(StaStart + RangeNormalLength * std::sin(n),
                            ElevStart + RangeNormalLength * std::cos(n), StaStart, ElevStart, sta, elev);
    const int s2 = CalcSide(StaEnd + RangeNormalLength * std::sin(n),
                            ElevEnd + RangeNormalLength * std::cos(n), StaEnd, ElevEnd, sta, elev);
    if (s1 * s2 == 1) return false;
    const double g = Dist2P(StaStart, ElevStart, sta, elev);
    const double b = CalcAzimuth(StaStart, ElevStart, sta, elev);
    const double foot = StaStart + g * std::cos(b - az) * std::sin(az);
    const double d = -g * std::sin(b - az);
    if (!std::isfinite(foot) || !std::isfinite(d)) return false; // a point so far that they overflow
    sta2 = foot;
    dist = d;
    return true;
}

bool TVLine::CalcHSta(double sta, double dist, double& sta2, double& dz) {
    const double normal = std::atan(GradePct * 0.01) + Pi / 2.0;
    return AlongNormal(*this, normal, sta, dist, sta2, dz);
}

// ---------------------------------------------------------------------------------------------
// TVCurve

TVCurve::TVCurve() : TVSegment() {
    SetTypeName("Curve");
}

TVCurve::TVCurve(double staStart, double elevStart, double staEnd, double elevEnd, double gradePct,
                 double grade2Pct)
    : TVSegment(staStart, elevStart, staEnd, elevEnd) {
    SetTypeName("Curve");
    GradePct = gradePct;
    Grade2Pct = grade2Pct;
}

double TVCurve::ParabolaElev(double sta) const {
    const double x = sta - StaStart;
    const double L = StaEnd - StaStart;
    return ElevStart + x * GradePct * 0.01 - (GradePct - Grade2Pct) * x * x / (L * 200.0);
}

double TVCurve::CalcElev(double sta) {
    if (!(sta >= StaStart && sta <= StaEnd)) return NoValue; // also a station that is no number
    return ParabolaElev(sta);
}

bool TVCurve::CalcVCurve(double& a, double& b, double& c) {
    const double m = (StaStart + StaEnd) / 2.0;
    const double zm = CalcElev(m);
    const double r0[] = {StaStart * StaStart, StaStart, 1.0};
    const double r1[] = {m * m, m, 1.0};
    const double r2[] = {StaEnd * StaEnd, StaEnd, 1.0};
    const double* rows[] = {r0, r1, r2};
    const double* rhs[] = {&ElevStart, &zm, &ElevEnd};
    double ra = 0.0, rb = 0.0, rc = 0.0;
    double* out[] = {&ra, &rb, &rc};
    if (!std::isfinite(zm) || zm == NoValue) return false;
    if (SolveLinear(rows, rhs, out, 3, 3) != 1) return false;
    a = ra;
    b = rb;
    c = rc;
    return true;
}

void TVCurve::PrintIt(std::ostream& os) {
    PrintValues(os, TypeName, {StaStart, ElevStart, StaEnd, ElevEnd, GradePct, Grade2Pct});
}

void TVCurve::ReadIt(std::istream& is) {
    ReadValues(is, StaStart, ElevStart, StaEnd, ElevEnd, GradePct, Grade2Pct);
}

void TVCurve::PrintBin(std::ostream& os) {
    PrintBinValues(os, TypeName, {StaStart, ElevStart, StaEnd, ElevEnd, GradePct, Grade2Pct});
}

void TVCurve::ReadBin(std::istream& is) {
    ReadBinValues(is, {&StaStart, &ElevStart, &StaEnd, &ElevEnd, &GradePct, &Grade2Pct});
}

bool TVCurve::CalcVSta(double sta, double elev, double& sta2, double& dist) {
    if (!std::isfinite(sta) || !std::isfinite(elev)) return false;
    // Range: the point must lie between the profile normals at the two ends (angles measured
    // from the station axis).
    const double n1 = std::atan(GradePct * 0.01) + Pi / 2.0;
    const double n2 = std::atan(Grade2Pct * 0.01) + Pi / 2.0;
    if (SideOfNormal(StaStart, ElevStart, n1, sta, elev) * SideOfNormal(StaEnd, ElevEnd, n2, sta, elev) == 1)
        return false;
    double a = 0.0, b = 0.0, c = 0.0;
    if (!CalcVCurve(a, b, c)) return false;
    // Foot s: the vector from (s, z(s)) to the point is normal to the tangent (1, 2as + b):
    // (s - sta) + (a s^2 + b s + c - elev)(2as + b) = 0, a cubic in s.
    const double coefficients[] = {2.0 * a * a, 3.0 * a * b, b * b + 2.0 * a * c + 1.0 - 2.0 * a * elev,
                                   b * c - sta - b * elev};
    double foot = sta;
    PolyNewton(4, coefficients, sta, TolBoundary, MaxIterationsVFoot, foot); // last iterate either way
    const double zFoot = ParabolaElev(foot);
    const double d = Dist2P(sta, elev, foot, zFoot);
    if (!std::isfinite(foot) || !std::isfinite(d)) return false;
    // Above or below: the side of the point relative to the tangent at the foot, (1, slope).
    // (Taken from the foot, not from the elevation at sta, which does not exist for a point
    // whose station lies beyond the curve's ends.)
    const double slope = 2.0 * a * foot + b;
    const double up = (elev - zFoot) - slope * (sta - foot);
    sta2 = foot;
    dist = up < 0.0 ? -d : d;
    return true;
}

bool TVCurve::CalcHSta(double sta, double dist, double& sta2, double& dz) {
    double a = 0.0, b = 0.0, c = 0.0;
    if (!CalcVCurve(a, b, c)) return false;
    const double normal = std::atan(2.0 * a * sta + b) + Pi / 2.0;
    return AlongNormal(*this, normal, sta, dist, sta2, dz);
}

} // namespace roadcore
