#include "roadcore/THClothoid.h"

#include <cmath>

#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

namespace {

// The normal condition (FootValues, ElementGeometry.h) and its derivative; d2 the squared distance.
inline void FootCondition(double s, double A, double invA2, double xp, double yp, double& f, double& df,
                          double& d2) {
    const TFootValues v = FootValues(s, A, invA2, xp, yp);
    f = v.f;
    df = v.df;
    d2 = v.dx * v.dx + v.dy * v.dy;
}
inline void FootCondition(double s, double A, double invA2, double xp, double yp, double& f, double& df) {
    double d2;
    FootCondition(s, A, invA2, xp, yp, f, df, d2);
}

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

bool CurvePastEndFartherThan(const TFootValues& v, double hi, double invA2, double d2) {
    if (!(hi > 0.0)) return false;
    const double rho = 1.0 / (hi * invA2);
    const double gap =
        std::hypot(rho * v.sn - v.dx, -v.dy - rho * v.cs) - rho - TolFootEnd - TolOsculatingReach;
    return gap > 0.0 && gap * gap > d2;
}

namespace {

// Newton steps from an end for a foot at or beyond it: only a foot within TolFootEnd of the end
// counts, and from the end Newton's method settles on such a foot within a few steps; one that
// has not settled by then is wandering among the roots of a far-turning curve.
constexpr int EndFootNewtonSteps = 8;
// Pieces searched at most (a loop of 32 rad).
constexpr int MaxFootPieces = 32;
// Newton steps for the only root of a condition that rises over the whole element: from the
// point's abscissa they settle to 1e-9 m within four or five near the curve.
constexpr int RisingFootSteps = 8;

// The root of the normal condition in [a, b], where fa < 0 < fb: Newton steps kept inside the
// bracket (a step out of it bisects), from where the condition, nearly linear about a foot close
// to the curve, crosses zero. The bracket's end moves to each iterate, so a step on the root
// itself, which rounds to nothing, ends on that end: it is the root, not a step out.
double BracketedFoot(double a, double b, double fa, double fb, double A, double invA2, double xp, double yp) {
    double x = a + (b - a) * (-fa / (fb - fa)), f, df;
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    for (int i = 0; i < MaxIterations; ++i) {
        FootCondition(x, A, invA2, xp, yp, f, df);
        if (f < 0.0)
            a = x;
        else
            b = x;
        double next = x - f / df;
        bool small = std::fabs(next - x) <= 1e-9;
        if (!(next > a && next < b) && !(small && next >= a && next <= b)) {
            next = 0.5 * (a + b);
            small = std::fabs(next - x) <= 1e-9;
        }
        x = next;
        if (small || b - a <= 1e-9) break;
    }
    return x;
}

// Squared distance from the series point at length s to (xp, yp).
double FootDistance2(double s, double A, double xp, double yp) {
    const TClothoidPoint p = ClothoidXY(s, A);
    return (p.x - xp) * (p.x - xp) + (p.y - yp) * (p.y - yp);
}

} // namespace

// True when no root of the normal condition within TolFootEnd inside the end at length `end`
// (Newton's root from that end is taken only there or beyond it) can be the foot of the point:
// the point lies beyond that end's normal by `outward` (the condition there, turned outwards),
// and lies d from the end's point. A foot within t = TolFootEnd of the end puts the point at
// most t, plus the condition's own tolerance, plus its distance times the turn over t
// (below t (|end| + t) / A^2) beyond that normal.
bool NoFootNearEnd(double outward, double d, double end, double invA2) {
    const double t = TolFootEnd;
    const double turn = t * (std::fabs(end) + t) * invA2;
    return outward > t + TolBoundary + (d + t + TolBoundary) * turn;
}

// The root of the normal condition on [0, hi] when the condition rises over the whole of it:
// Newton's steps from the point's own abscissa, kept within the lengths. False when they leave
// them or do not settle within a few steps (the caller then searches in pieces).
bool RisingFoot(double hi, double A, double invA2, double xp, double yp, double& s) {
    double x = MinOf(MaxOf(xp, 0.0), hi);
    for (int i = 0; i < RisingFootSteps; ++i) {
        double f, df;
        FootCondition(x, A, invA2, xp, yp, f, df);
        const double next = x - f / df;
        if (!(next >= 0.0 && next <= hi)) return false;
        const bool done = std::fabs(next - x) <= 1e-9;
        x = next;
        if (done) {
            s = x;
            return true;
        }
    }
    return false;
}

double ClothoidFoot(double lo, double hi, double A, double xp, double yp, int side,
                    const TFootEndTest& beyond, TFootKind& kind) {
    const double yq = side == -1 ? -yp : yp; // the curve bends towards positive y
    const double invA2 = 1.0 / (A * A);
    // From the zero-curvature origin the condition's derivative 1 + s/A^2 ((C - P) x T) is at
    // least 1 - hi/A^2 (|P| + hi) (the curve's points lie within their length of the origin):
    // while that is positive the condition has one root, and a root between the ends is the foot.
    // (The distance |P| is computed only where the length alone leaves the bound below 1.)
    if (lo == 0.0 && hi > 0.0 && hi * invA2 * hi < 1.0 && hi * invA2 * (std::hypot(xp, yq) + hi) < 1.0) {
        double s;
        if (RisingFoot(hi, A, invA2, xp, yq, s)) {
            kind = TFootKind::Between;
            return s;
        }
    }
    // The condition rises through zero where the distance from the point has a minimum. Each
    // piece of at most MaxFootPieceTurn whose ends bracket such a root gives a foot; the nearest
    // one is the answer (a far-turning curve passes a point's normal more than once, and its end
    // normals may cross over the curve, so the feet are sought before any end-normal test).
    const double turn = 0.5 * (hi * hi - lo * lo) * invA2;
    int pieces = 1;
    if (std::isfinite(turn) && !(std::fabs(turn) <= MaxFootPieceTurn))
        pieces = static_cast<int>(MinOf(std::ceil(std::fabs(turn) / MaxFootPieceTurn), MaxFootPieces));
    if (pieces < 1) pieces = 1;
    const TFootValues atLo =
        lo == 0.0 ? FootValuesAtOrigin(lo, invA2, xp, yq) : FootValues(lo, A, invA2, xp, yq);
    double a = lo, fa = atLo.f, df, dLo2 = atLo.dx * atLo.dx + atLo.dy * atLo.dy;
    const double fLo = fa;
    double fHi = fa, dHi2 = dLo2, best = NAN, bestD2 = INFINITY;
    TFootValues atHi{};
    for (int k = 1; k <= pieces; ++k) {
        // Equal turns: the length grows with the root of the turn.
        const double b = k == pieces ? hi : std::sqrt(lo * lo + (hi * hi - lo * lo) * k / pieces);
        atHi = FootValues(b, A, invA2, xp, yq);
        const double fb = atHi.f;
        dHi2 = atHi.dx * atHi.dx + atHi.dy * atHi.dy;
        // A root exactly at a division point (fb 0) belongs to the piece that ends there; the
        // next one starts at 0 and brackets nothing, so the foot is found once, not missed.
        if (fa < 0.0 && fb >= 0.0) {
            const double s = fb == 0.0 ? b : BracketedFoot(a, b, fa, fb, A, invA2, xp, yq);
            // One piece brackets the only candidate: no distance to compare.
            const double d2 = pieces == 1 ? 0.0 : FootDistance2(s, A, xp, yq);
            if (d2 < bestD2) {
                best = s;
                bestD2 = d2;
            }
        }
        a = b;
        fa = fb;
        fHi = fb;
    }
    // The distance may also be least at or beyond an end (the condition not negative at the
    // start, or not positive at the end): Newton's root from that end, when it settles there and
    // not inside (where a root from that side is a greatest distance), and is nearer than every
    // bracketed foot.
    double endS = NAN, endD2 = INFINITY;
    const auto fromEnd = [&](bool atLo) {
        bool ranOut;
        const double s = FootNewton(atLo ? lo : hi, A, invA2, xp, yq, EndFootNewtonSteps, ranOut);
        double f = NAN;
        if (std::isfinite(s)) FootCondition(s, A, invA2, xp, yq, f, df);
        if (!(std::fabs(f) <= TolBoundary)) return;
        if (atLo ? s > lo + TolFootEnd : s < hi - TolFootEnd) return;
        const double d2 = FootDistance2(s, A, xp, yq);
        if (d2 < endD2) {
            endS = s;
            endD2 = d2;
        }
    };
    // A root from the end at hi is left out where it could not be nearer than the bracketed foot:
    // the same answer, without Newton's steps along the sharpest part of the curve.
    const bool searchLo = fLo >= 0.0,
               searchHi =
                   fHi <= 0.0 && !(std::isfinite(best) && CurvePastEndFartherThan(atHi, hi, invA2, bestD2));
    // Without a bracketed foot, an end whose roots the caller would refuse is not searched, when
    // every end to search is one (a root at the other end could otherwise win the comparison).
    const auto refused = [&](bool atLo) {
        const double end = atLo ? lo : hi;
        return NoFootNearEnd(atLo ? fLo : -fHi, std::sqrt(atLo ? dLo2 : dHi2), end, invA2) && beyond(atLo);
    };
    const bool skip = !std::isfinite(best) && (searchLo || searchHi) && (!searchLo || refused(true)) &&
                      (!searchHi || refused(false));
    if (!skip) {
        if (searchLo) fromEnd(true);
        if (searchHi) fromEnd(false);
    }
    if (std::isfinite(best) && !(endD2 < bestD2)) {
        kind = TFootKind::Between;
        return best;
    }
    if (std::isfinite(endS)) {
        kind = endS >= lo && endS <= hi ? TFootKind::Between : TFootKind::BeyondEnd;
        return endS;
    }
    kind = TFootKind::None;
    return std::fabs(fLo) <= std::fabs(fHi) ? lo : hi; // no foot: the end where it is nearer one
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
    // A clothoid searched in one piece answers only between its end normals (the plan index
    // bounds it by them): a point beyond them, as a neighbour's points are, is refused before any
    // foot is sought. One turning farther is searched first: its normals cross over the curve.
    const bool onePiece = std::fabs(turnEnd) <= MaxFootPieceTurn;
    double xp, yp; // yp to the left of the direction of travel
    if (!TransitionLocalPoint(seg, turnEnd, testRange && onePiece, E, N, xp, yp)) return NoValue;
    const int side = R > 0.0 ? -1 : 1;
    // The zero-curvature end (length 0) is the start when entering.
    const auto beyond = [&](bool atZero) {
        const bool atEnd = atZero != entering;
        return testRange && BeyondEndNormal(seg, TransitionEndTangent(seg, turnEnd, atEnd), atEnd, E, N);
    };
    TFootKind kind;
    const double s = ClothoidFoot(0.0, lg, A, xp, yp, side, TFootEndTest(beyond), kind);
    // A foot between the ends is the answer; one beyond an end only for a point that does not lie
    // beyond that end's normal (the normals of a clothoid turning far cross over the curve); without
    // a foot, only a point between both.
    if (testRange) {
        const bool atEnd = (s > 0.5 * lg) == entering; // the curved end is the end when entering
        if (kind == TFootKind::BeyondEnd &&
            BeyondEndNormal(seg, TransitionEndTangent(seg, turnEnd, atEnd), atEnd, E, N))
            return NoValue;
        if (kind == TFootKind::None && !TransitionLocalPoint(seg, turnEnd, true, E, N, xp, yp))
            return NoValue;
    }
    const TClothoidPoint f = ClothoidXY(s, A);
    const double xf = f.x, yf = side * f.y;
    const double tau = s * s / (2.0 * A * A);
    const double off = SignedFootOffset(xf, yf, std::cos(tau), side * std::sin(tau), xp, yp);
    double sta = entering ? seg.StaS + s * m : seg.StaE - s * m;
    if (!std::isfinite(sta) || !std::isfinite(off)) return NoValue;
    if (clampFoot) {
        const double lo = MinOf(seg.StaS, seg.StaE), hi = MaxOf(seg.StaS, seg.StaE);
        sta = MinOf(MaxOf(sta, lo), hi); // a foot beyond the stations: the nearer end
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

// The body of At, always inlined: CalcStaCoord makes its part and asks it once, and the part's
// values then stay in registers.
[[gnu::always_inline]] inline int TClothoidPoints::PointAt(double sta, double& E, double& N,
                                                           double& dir) const {
    if (!std::isfinite(sta)) return 0;
    const double A = S.ParamA;
    const bool inside = WellInside(S, sta);
    const double c = inside ? sta : SnapStation(S, sta);
    const double s = GeomDistance(S, c, !Entering);
    double e, n;
    if (inside || !EndPointAt(S, c, e, n)) {
        const TClothoidPoint p = ClothoidXY(s, A);
        // A right-turning curve lies right of the travel direction.
        FromLocal(Entering ? S.Y1 : S.Y2, Entering ? S.X1 : S.X2, HE, HN, p.x, -Sg * W * p.y, e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
        // The end normals of CalcSta, whose turn comes from the same station length.
        if (!inside)
            KeepWithinEndNormals(
                S, c,
                [&](bool atEnd) {
                    const double lg = (S.StaE - S.StaS) / UsableStaMult(S);
                    return TransitionEndTangent(S, Sg * lg * lg / (2.0 * A * A), atEnd);
                },
                e, n);
    }
    E = e;
    N = n;
    // Tangent turn s^2 / 2A^2 of the same clothoid as the points, turning with the radius.
    dir = NormalizeDir(S.Azimuth + W * Sg * s * s / (2.0 * A * A) + Pi / 2.0);
    return inside ? 1 : OnStations(S, c);
}

int TClothoidPoints::At(double sta, double& E, double& N, double& dir) const {
    return PointAt(sta, E, N, dir);
}

int THClothoid::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta) || !TClothoidPoints::Computable(*this)) return 0;
    return TClothoidPoints(*this).PointAt(sta, E, N, dir);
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
