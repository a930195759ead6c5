#include "roadcore/THCircle.h"

#include <cmath>

#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

// Half chord (m) accepted beyond |R| as touching: a semicircle typed with four decimals has a
// chord a little longer or shorter than 2|R|.
bool HalfChordFits(double halfChord, double R) {
    return halfChord <= std::fabs(R) + TolHalfChord;
}

// Centre of the circle of radius |R| through both points, as CircleCenter2P, but a chord within
// 2 TolHalfChord of the diameter, shorter or longer, is a diameter (centre at its midpoint): the
// centre's distance from the chord, sqrt(R^2 - c^2/4), turns the rounding of the end points of a
// semicircle into decimetres. -1 when the chord is longer still.
int CircleCenterTouching(double E1, double N1, double E2, double N2, double R, double& Ec, double& Nc,
                         bool otherSide) {
    const double halfChord = Dist2P(E1, N1, E2, N2) / 2.0;
    if (!(std::fabs(halfChord - std::fabs(R)) <= TolHalfChord)) {
        if (CircleCenter2P(E1, N1, E2, N2, R, Ec, Nc, otherSide) == 1) return 1;
        if (!HalfChordFits(halfChord, R)) return -1;
    }
    Ec = (E1 + E2) / 2.0;
    Nc = (N1 + N2) / 2.0;
    return 1;
}

bool NearSemicircle(const THSegment& s) {
    const double r = std::fabs(s.Radius);
    const double halfChord = Dist2P(s.Y1, s.X1, s.Y2, s.X2) / 2.0;
    const double rise = NearSemicircleRise * r;
    return r * r - halfChord * halfChord < rise * rise;
}

void CircleCenterFromStart(const THSegment& s, double startAzimuth, double& Ec, double& Nc) {
    const double normal = s.Radius > 0.0 ? startAzimuth + Pi / 2.0 : startAzimuth - Pi / 2.0;
    Ec = s.Y1 + std::fabs(s.Radius) * std::sin(normal);
    Nc = s.X1 + std::fabs(s.Radius) * std::cos(normal);
}

bool ArcSweepAbout(const THSegment& s, double Ec, double Nc, double& sweep) {
    if (!(std::fabs(Dist2P(Ec, Nc, s.Y2, s.X2) - std::fabs(s.Radius)) <= TolConsistency)) return false;
    // Azimuths from the centre grow along a clockwise (positive) arc.
    const double a1 = CalcAzimuth(Ec, Nc, s.Y1, s.X1), a2 = CalcAzimuth(Ec, Nc, s.Y2, s.X2);
    double d = std::fmod(s.Radius > 0.0 ? a2 - a1 : a1 - a2, TwoPi);
    if (d < 0.0) d += TwoPi;
    sweep = d;
    return std::isfinite(sweep);
}

namespace {

// Places the centre of the arc: with a start direction, a near-semicircle's from its start; else
// from the end points, radius and station length: the arc of at most half a turn unless the
// station length fits the longer arc strictly better.
// 1 with the centre (E, N) and whether it is the longer arc's; -1 when no circle fits.
int PlaceCenter(const THSegment& s, double& Ec, double& Nc, bool& longArc, const double* startAzimuth) {
    if (s.Radius == 0.0) return -1;
    double sweep = 0.0;
    if (startAzimuth && NearSemicircle(s)) {
        CircleCenterFromStart(s, *startAzimuth, Ec, Nc);
        if (ArcSweepAbout(s, Ec, Nc, sweep)) {
            longArc = sweep > Pi;
            return 1;
        }
    }
    double e0, n0;
    if (CircleCenterTouching(s.Y1, s.X1, s.Y2, s.X2, s.Radius, e0, n0, false) != 1) return -1;
    const double r = std::fabs(s.Radius);
    const double theta = VecAngle3D(s.Y1, s.X1, 0.0, e0, n0, 0.0, s.Y2, s.X2, 0.0);
    const double b = theta * r; // the short arc
    const double L = s.StaE - s.StaS;
    const double d1 = std::fabs(L - b);
    const double d2 = std::fabs(L - TwoPi * r + b);
    longArc = false;
    Ec = e0;
    Nc = n0;
    if (d2 < d1) {
        double e1, n1;
        if (CircleCenterTouching(s.Y1, s.X1, s.Y2, s.X2, s.Radius, e1, n1, true) != 1) return -1;
        Ec = e1;
        Nc = n1;
        longArc = true;
    }
    return 1;
}

// An arc without radius, or whose end points no circle of its radius passes through, has no
// geometry; its queries answer "not on the element" instead of computing about some centre.
bool Computable(const THSegment& s) {
    if (s.Radius == 0.0 || !std::isfinite(s.Radius)) return false;
    const double dE = s.Y2 - s.Y1, dN = s.X2 - s.X1;
    const double limit = std::fabs(s.Radius) + TolHalfChord;
    return (dE * dE + dN * dN) / 4.0 <= limit * limit; // HalfChordFits without the square root
}

} // namespace

THCircle::THCircle() {
    SetTypeName("Circle");
}

THCircle::THCircle(double staS, double E1, double N1, double staE, double E2, double N2, double R)
    : THSegment(staS, E1, N1, staE, E2, N2) {
    SetTypeName("Circle");
    Radius = FiniteOr0(R);
    Azimuth = 0.0;
    THCircle::SetIOStaMult();
}

THCircle::~THCircle() = default;

int THCircle::CalcCenter() {
    double e, n;
    bool longArc;
    if (PlaceCenter(*this, e, n, longArc, nullptr) != 1) return -1;
    Xc = n;
    Yc = e;
    return 1;
}

void THCircle::SetIOStaMult() {
    PlaceAndSetStaMult(nullptr);
}

void THCircle::SetIOStaMultFromStart(double startAzimuth) {
    PlaceAndSetStaMult(&startAzimuth);
}

void THCircle::PlaceAndSetStaMult(const double* startAzimuth) {
    double e, n;
    bool longArc = false;
    if (PlaceCenter(*this, e, n, longArc, startAzimuth) != 1) {
        // No circle fits the end points: the centre stays as it was and the ratio at 1.0.
        IOStaMult = 1.0;
        IOStaMultSet = 1;
        return;
    }
    Xc = n;
    Yc = e;
    const double theta = VecAngle3D(Y1, X1, 0.0, e, n, 0.0, Y2, X2, 0.0);
    const double alpha = longArc ? TwoPi - theta : theta;
    SetStaMultFromLength(*this, theta == 0.0 ? 0.0 : std::fabs(Radius) * alpha);
}

bool TCirclePoints::Computable(const THSegment& s) {
    return roadcore::Computable(s);
}

TCirclePoints::TCirclePoints(const THSegment& s)
    : S(s), R(std::fabs(s.Radius)), DE0(s.Y1 - s.Yc), DN0(s.X1 - s.Xc), A0(0.0), UE(0.0), UN(0.0) {
    // Azimuth from the centre to the start point, clockwise from north (as CalcAzimuth gives it).
    A0 = std::atan2(DE0, DN0);
    if (A0 < 0.0) A0 += TwoPi;
    const double r0 = std::sqrt(DE0 * DE0 + DN0 * DN0);
    UE = DE0 / r0;
    UN = DN0 / r0;
}

int TCirclePoints::At(double sta, double& E, double& N, double& dir) const {
    if (!std::isfinite(sta)) return 0;
    const bool inside = WellInside(S, sta);
    const double c = inside ? sta : SnapStation(S, sta);
    // The azimuth from the centre grows by the angle turned along a clockwise arc (positive
    // radius) and shrinks along a counter-clockwise one.
    double turn = GeomDistance(S, c, false) / S.Radius;
    if (!inside && S.StaE - c < TolEndReach && c >= S.StaS && c <= S.StaE) {
        // Near the end, the turn reaches no further than the end radius that CalcSta tests, and at
        // the end station it is that radius: a station factor kept to six decimals in a file turns
        // a long, tight arc by more than that test's tolerance. (Up to TolFootEnd along the arc:
        // an arc whose end point lies farther off keeps its own turn.)
        const double span = ArcAngle(S.Yc, S.Xc, S.Y1, S.X1, S.Radius > 0.0, S.Y2, S.X2);
        const double over = std::fabs(turn) - span;
        if ((c == S.StaE || over > 0.0) && std::fabs(over) * R <= TolFootEnd)
            turn = S.Radius > 0.0 ? span : -span;
    }
    double e, n;
    if (inside || !EndPointAt(S, c, e, n)) {
        // The point at azimuth A0 + turn from the centre, by turning the unit vector towards the
        // start through the angle: the sine and cosine need not wait for the start's azimuth.
        const double st = std::sin(turn), ct = std::cos(turn);
        e = S.Yc + R * (UE * ct + UN * st);
        n = S.Xc + R * (UN * ct - UE * st);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
    }
    E = e;
    N = n;
    // The right-hand normal points to the centre on a right-turning arc, away from it otherwise.
    const double h = A0 + turn;
    dir = NormalizeDir(S.Radius > 0.0 ? h + Pi : h);
    return inside ? 1 : OnStations(S, c);
}

int THCircle::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta) || !Computable(*this)) return 0;
    return TCirclePoints(*this).At(sta, E, N, dir);
}

double THCircle::CalcSta(double E, double N, double& offset) {
    if (!Computable(*this) || !std::isfinite(E) || !std::isfinite(N)) return NoValue;
    const double r = std::fabs(Radius);
    // The end radii are the end normals: a point that far along them from the arc may lie off
    // them by TolNormalAngle times that distance (as NormalTolerance), an angle of that over dist
    // about the centre; nearer the centre than half the radius no more than at half the radius,
    // where every radius passes close by. Asked only near the end radii; the distance is then
    // measured twice, which costs less than measuring it for every point the arc turns away.
    const auto tolerance = [&] {
        const double dist = Dist2P(Yc, Xc, E, N);
        if (!(dist > 0.0)) return TolArcAngle;
        const double off = std::fabs(dist - r) / dist;
        return TolArcAngle + TolNormalAngle * (off < 1.0 ? off : 1.0);
    };
    double u; // angle travelled from the start
    if (!ArcSweepWithin(Yc, Xc, Y1, X1, Y2, X2, Radius > 0.0, E, N, u, TolArcAngle, TolArcAngle + TolNormalAngle,
                        tolerance))
        return NoValue;
    const double dist = Dist2P(Yc, Xc, E, N);
    offset = Radius > 0.0 ? r - dist : dist - r;
    return StaS + r * u * IOStaMult;
}

void THCircle::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    w.Num(Radius);
    w.Num(Xc);
    w.Num(Yc);
    w.StaMult(*this);
}

void THCircle::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    ReadRecordStart(*this, r);
    r.Num(Radius);
    r.Num(Xc);
    r.Num(Yc);
    if (readMult) ReadOptionalStaMult(is, *this);
}

} // namespace roadcore
