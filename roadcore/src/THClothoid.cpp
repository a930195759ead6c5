#include "roadcore/THClothoid.h"

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

double ClothoidFootNewton(double s0, double A, double xp, double yp, int side) {
    if (side == -1) yp = -yp; // the curve then bends towards positive y
    const double A2 = A * A;
    return NewtonIterate(s0, [&](double s, double& f, double& df) {
        const TClothoidPoint p = ClothoidXY(s, A);
        const double q = s / A;
        const double q2 = q * q;
        const double w = q2 * q2;
        const double tau = s * s / (2.0 * A2);
        const double sn = std::sin(tau), cs = std::cos(tau);
        const double t = sn / cs;
        const double dx = 1.0 - 5.0 * w / 40.0 + 9.0 * w * w / 3456.0 - 13.0 * w * w * w / 599040.0;
        const double dy =
            q2 / 6.0 * (3.0 - 7.0 * w / 56.0 + 11.0 * w * w / 7040.0 - 15.0 * w * w * w / 1612800.0);
        f = p.x - xp + t * (p.y - yp);
        df = dx + t * dy + (p.y - yp) * s / (A2 * cs * cs);
    });
}

double ClothoidStation(const THSegment& seg, double E, double N, double& offset, double mult, bool testRange,
                       bool clampFoot) {
    const double A = seg.ParamA, R = seg.Radius;
    if (A == 0.0 || R == 0.0 || !std::isfinite(A) || !std::isfinite(R)) return NoValue;
    const bool entering = seg.TransType == 1;
    const double sg = TurnSign(R);
    const double L = seg.StaE - seg.StaS;
    const double m = (mult != 0.0 && std::isfinite(mult)) ? mult : 1.0;
    // Tangent turn over the element's geometric length, from the same series as the points.
    const double lg = L / m;
    const double turnEnd = sg * lg * lg / (2.0 * A * A);
    double xp, yp; // yp to the left of the direction of travel
    if (!TransitionLocalPoint(seg, turnEnd, testRange, E, N, xp, yp)) return NoValue;
    const int side = R > 0.0 ? -1 : 1;
    const double s = ClothoidFootNewton(L, A, xp, yp, side);
    const TClothoidPoint f = ClothoidXY(s, A);
    const double xf = f.x, yf = side * f.y;
    const double tau = s * s / (2.0 * A * A);
    const double off = SignedFootOffset(xf, yf, std::cos(tau), side * std::sin(tau), xp, yp);
    double sta = entering ? seg.StaS + s * m : seg.StaE - s * m;
    if (!std::isfinite(sta) || !std::isfinite(off)) return NoValue;
    if (clampFoot) {
        const double lo = std::fmin(seg.StaS, seg.StaE), hi = std::fmax(seg.StaS, seg.StaE);
        sta = std::fmin(std::fmax(sta, lo), hi); // a foot beyond the stations: the nearer end
    } else if (!ClampToStations(seg, sta)) {
        return NoValue;
    }
    offset = off;
    return sta;
}

THClothoid::THClothoid() {
    SetTypeName("Clothoid");
}

THClothoid::THClothoid(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                       double A, double Az, int transType)
    : THCircle() {
    SetEnds(*this, staS, E1, N1, staE, E2, N2);
    SetTypeName("Clothoid");
    SetTransition(*this, R, A, Az, transType);
    THClothoid::SetIOStaMult();
}

THClothoid::~THClothoid() = default;

void THClothoid::SetIOStaMult() {
    SetStaMultFromLength(*this, Radius == 0.0 || ParamA == 0.0 ? 0.0 : std::fabs(ParamA * ParamA / Radius));
}

int THClothoid::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    const double A = ParamA, R = Radius;
    if (!std::isfinite(sta) || A == 0.0 || R == 0.0) return 0;
    const bool entering = TransType == 1;
    const double w = entering ? 1.0 : -1.0;
    const double sg = TurnSign(R);
    const double c = SnapStation(*this, sta);
    const double s = GeomDistance(*this, c, !entering);
    double e, n;
    if (!EndPointAt(*this, c, e, n)) {
        const TClothoidPoint p = ClothoidXY(s, A);
        const double hE = w * std::sin(Azimuth), hN = w * std::cos(Azimuth);
        // A right-turning curve lies right of the travel direction.
        FromLocal(entering ? Y1 : Y2, entering ? X1 : X2, hE, hN, p.x, -sg * w * p.y, e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
    }
    E = e;
    N = n;
    // Tangent turn s^2 / 2A^2 of the same clothoid as the points, turning with the radius.
    dir = NormalizeDir(Azimuth + w * sg * s * s / (2.0 * A * A) + Pi / 2.0);
    return OnStations(*this, c);
}

double THClothoid::CalcSta(double E, double N, double& offset) {
    return ClothoidStation(*this, E, N, offset, IOStaMult, true, false);
}

void THClothoid::PrintIt(std::ostream& os, int precision) const {
    PrintClothoidRecord(*this, os, precision);
}

void THClothoid::ReadIt(std::istream& is, bool readMult) {
    ReadClothoidRecord(*this, is, readMult);
}

} // namespace roadcore
