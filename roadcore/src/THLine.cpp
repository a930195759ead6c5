#include "roadcore/THLine.h"

#include <cmath>

#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

THLine::THLine() {
    SetTypeName("Line");
}

THLine::THLine(double staS, double E1, double N1, double staE, double E2, double N2)
    : THSegment(staS, E1, N1, staE, E2, N2) {
    SetTypeName("Line");
    Azimuth = CalcAzimuth(Y1, X1, Y2, X2);
    THLine::SetIOStaMult();
}

THLine::~THLine() = default;

void THLine::SetIOStaMult() {
    SetStaMultFromLength(*this, Dist2P(Y1, X1, Y2, X2));
}

namespace {

// Unit vector of the line's direction (start to end); north for coincident points, whose
// azimuth is 0.
void LineDirection(const THSegment& s, double& uE, double& uN, double& length) {
    const double dE = s.Y2 - s.Y1, dN = s.X2 - s.X1;
    length = std::sqrt(dE * dE + dN * dN);
    if (length > 0.0) {
        uE = dE / length;
        uN = dN / length;
    } else {
        uE = 0.0;
        uN = 1.0;
    }
}

// rad: the most a straight's direction is taken to turn from what its end points give as a file
// stores them (four decimals, each coordinate within WrittenHalfUnit): the two ends' errors across
// the line, 2 sqrt(2) WrittenHalfUnit, over its length; never below the curves' TolNormalAngle,
// and for straights shorter than about 1.4 m no more than MaxLineNormalAngle (5 mm at 50 m out).
constexpr double MaxLineNormalAngle = 0.0001;
double LineNormalAngle(double length) {
    if (!(length > 0.0)) return MaxLineNormalAngle;
    const double digits = 2.0 * 1.4142135623730951 * WrittenHalfUnit / length;
    return MinOf(MaxOf(digits, TolNormalAngle), MaxLineNormalAngle);
}

} // namespace

TLinePoints::TLinePoints(const THSegment& s) : S(s), A(0.0), UE(0.0), UN(1.0), Length(0.0) {
    // The direction comes from the end points each time: the Azimuth member may hold the
    // rounded value of a text record.
    A = CalcAzimuth(s.Y1, s.X1, s.Y2, s.X2);
    LineDirection(s, UE, UN, Length);
}

int TLinePoints::At(double sta, double& E, double& N, double& dir) const {
    if (!std::isfinite(sta)) return 0;
    const bool inside = WellInside(S, sta);
    const double c = inside ? sta : SnapStation(S, sta);
    double e, n;
    if (inside || !EndPointAt(S, c, e, n)) {
        double u = GeomDistance(S, c, false);
        // On the element's stations the point stays between the end normals that CalcSta tests: a
        // station factor kept to six decimals in a file may carry the distance up to TolFootEnd
        // past them (farther, the end points are not this line's and the distance stays).
        if (!(u >= 0.0 && u <= Length)) {
            const double held = u < 0.0 ? 0.0 : Length;
            if ((inside || OnStations(S, c)) && std::fabs(u - held) <= TolFootEnd) u = held;
        }
        e = S.Y1 + u * UE;
        n = S.X1 + u * UN;
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
    }
    E = e;
    N = n;
    dir = NormalizeDir(A + Pi / 2.0);
    return inside ? 1 : OnStations(S, c);
}

int THLine::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta)) return 0;
    return TLinePoints(*this).At(sta, E, N, dir);
}

double THLine::CalcSta(double E, double N, double& offset) {
    double uE, uN, length;
    LineDirection(*this, uE, uN, length);
    const double dE = E - Y1, dN = N - X1;
    // Distance along the line from the start and to the right of it. A point on either end
    // normal counts as on the element within TolOnNormal plus, for every metre out, the angle
    // the normal may turn by (LineNormalAngle), as a normal turned by it misses such a point.
    const double along = dE * uE + dN * uN;
    const double right = dE * uN - dN * uE;
    if (!std::isfinite(along + right)) return NoValue; // else an infinite offset would allow any along
    if (!(along >= -TolOnNormal && along <= length + TolOnNormal)) {
        const double tol = TolOnNormal + LineNormalAngle(length) * std::fabs(right);
        if (!(along >= -tol && along <= length + tol)) return NoValue;
    }
    offset = right;
    // A point on an end normal has that end's station, as the curves clamp their feet.
    return StaS + MinOf(MaxOf(along, 0.0), length) * IOStaMult;
}

void THLine::PrintIt(std::ostream& os, int precision) const {
    PrintLineRecord(*this, os, precision);
}

void THLine::ReadIt(std::istream& is, bool readMult) {
    ReadLineRecord(*this, is, readMult);
}

} // namespace roadcore
