#include "roadcore/THClothoid.h"

#include <cmath>

#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

namespace {

// The normal condition at length s and its derivative, with the curve bending towards positive
// y: f(s) = (x(s) - xp) cos tau + (y(s) - yp) sin tau, the distance of the curve point ahead of
// the point along the tangent. Its derivative is x' cos tau + y' sin tau = 1 on the exact curve
// plus the turn's part tau' ((y - yp) cos tau - (x - xp) sin tau) with tau' = s / A^2.
inline void FootCondition(double s, double A, double invA2, double xp, double yp, double& f, double& df) {
    const TClothoidPoint p = ClothoidXY(s, A);
    const double tau = 0.5 * s * s * invA2;
    const double sn = std::sin(tau), cs = std::cos(tau);
    const double dx = p.x - xp, dy = p.y - yp;
    f = dx * cs + dy * sn;
    df = 1.0 + s * invA2 * (dy * cs - dx * sn);
}

// Newton steps from an end of the element before the bracketed search takes over. Where Newton's
// method settles from there at all it does so within a few steps; one that has not settled by
// then is wandering among the roots of a far-turning curve, and was left to do so for
// MaxIterations steps before, thirty to a hundred times the time of the whole search.
constexpr int FootNewtonSteps = 8;
// rad: the turn beyond which the bracketed search comes first.
constexpr double FarTurn = 1.2;

// Newton's method on the foot condition with the curve bending towards positive y.
double FootNewton(double s0, double A, double invA2, double xp, double yp, int steps, bool& ranOut) {
    return NewtonIterate(
        s0, [&](double s, double& f, double& df) { FootCondition(s, A, invA2, xp, yp, f, df); }, steps,
        ranOut);
}

} // namespace

double ClothoidFootNewton(double s0, double A, double xp, double yp, int side) {
    if (side == -1) yp = -yp; // the curve then bends towards positive y
    bool ranOut;
    return FootNewton(s0, A, 1.0 / (A * A), xp, yp, MaxIterations, ranOut);
}

double ClothoidFoot(double lo, double hi, double sNear, double A, double xp, double yp, int side) {
    if (side == -1) yp = -yp;
    const double invA2 = 1.0 / (A * A);
    double f = NAN, df, fa = NAN, fb = NAN;
    auto bracket = [&] {
        FootCondition(lo, A, invA2, xp, yp, fa, df);
        FootCondition(hi, A, invA2, xp, yp, fb, df);
        return fa < 0.0 && fb > 0.0;
    };
    // A curve that turns far is searched in its bracket at once: from an end, Newton's method
    // settles there only after many steps, if at all.
    bool bracketed = 0.5 * hi * hi * invA2 > FarTurn && bracket();
    bool ranOut = false;
    double s = sNear;
    if (!bracketed) {
        s = FootNewton(sNear, A, invA2, xp, yp, FootNewtonSteps, ranOut);
        // Not settled after a few steps: the bracketed root when there is one, else Newton's
        // method goes on as far as it would have gone from sNear.
        bracketed = ranOut && bracket();
        if (ranOut && !bracketed) s = FootNewton(s, A, invA2, xp, yp, MaxIterations - FootNewtonSteps, ranOut);
    }
    if (std::isfinite(s)) FootCondition(s, A, invA2, xp, yp, f, df);
    const bool settled = !bracketed && std::fabs(f) <= TolBoundary;
    if (settled && s >= lo - TolFootEnd && s <= hi + TolFootEnd) return s;
    // Far inside a sharply turning curve the condition has more than one root, and Newton's
    // method may leave the element: keep the steps inside the bracket [a, b], where fa < 0 < fb.
    if (!bracketed && !bracket()) {
        // No root between the ends: Newton's own root when it settled (a foot beyond an end,
        // which the caller judges), else the end where the condition is nearer zero.
        if (settled || !std::isfinite(fa) || !std::isfinite(fb)) return s;
        return std::fabs(fa) <= std::fabs(fb) ? lo : hi;
    }
    // From where the condition, nearly linear about a foot close to the curve, crosses zero.
    double a = lo, b = hi, x = lo + (hi - lo) * (-fa / (fb - fa));
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    for (int i = 0; i < MaxIterations; ++i) {
        FootCondition(x, A, invA2, xp, yp, f, df);
        if (f < 0.0)
            a = x;
        else
            b = x;
        double next = x - f / df;
        if (!(next > a && next < b)) next = 0.5 * (a + b); // a step out of the bracket bisects
        const bool done = std::fabs(next - x) <= 1e-9 || b - a <= 1e-9;
        x = next;
        if (done) break;
    }
    return x;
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
    // From the end nearer the point (the zero-curvature end is the local origin).
    const double oE = entering ? seg.Y1 : seg.Y2, oN = entering ? seg.X1 : seg.X2;
    const double cE = entering ? seg.Y2 : seg.Y1, cN = entering ? seg.X2 : seg.X1;
    const bool nearOrigin = Dist2P(oE, oN, E, N) <= Dist2P(cE, cN, E, N);
    const double s = ClothoidFoot(0.0, lg, nearOrigin ? 0.0 : lg, A, xp, yp, side);
    const TClothoidPoint f = ClothoidXY(s, A);
    const double xf = f.x, yf = side * f.y;
    const double tau = s * s / (2.0 * A * A);
    const double off = SignedFootOffset(xf, yf, std::cos(tau), side * std::sin(tau), xp, yp);
    double sta = entering ? seg.StaS + s * m : seg.StaE - s * m;
    if (!std::isfinite(sta) || !std::isfinite(off)) return NoValue;
    if (clampFoot) {
        const double lo = std::fmin(seg.StaS, seg.StaE), hi = std::fmax(seg.StaS, seg.StaE);
        sta = std::fmin(std::fmax(sta, lo), hi); // a foot beyond the stations: the nearer end
    } else if (!ClampToStations(seg, sta, TolFootEnd)) {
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

TClothoidPoints::TClothoidPoints(const THSegment& s)
    : S(s), Entering(s.TransType == 1), W(Entering ? 1.0 : -1.0), Sg(TurnSign(s.Radius)),
      HE(W * std::sin(s.Azimuth)), HN(W * std::cos(s.Azimuth)) {}

int TClothoidPoints::At(double sta, double& E, double& N, double& dir) const {
    if (!std::isfinite(sta)) return 0;
    const double A = S.ParamA;
    const double c = SnapStation(S, sta);
    const double s = GeomDistance(S, c, !Entering);
    double e, n;
    if (!EndPointAt(S, c, e, n)) {
        const TClothoidPoint p = ClothoidXY(s, A);
        // A right-turning curve lies right of the travel direction.
        FromLocal(Entering ? S.Y1 : S.Y2, Entering ? S.X1 : S.X2, HE, HN, p.x, -Sg * W * p.y, e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
    }
    E = e;
    N = n;
    // Tangent turn s^2 / 2A^2 of the same clothoid as the points, turning with the radius.
    dir = NormalizeDir(S.Azimuth + W * Sg * s * s / (2.0 * A * A) + Pi / 2.0);
    return OnStations(S, c);
}

int THClothoid::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta) || !TClothoidPoints::Computable(*this)) return 0;
    return TClothoidPoints(*this).At(sta, E, N, dir);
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
