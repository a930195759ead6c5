#include "roadcore/THSubwayClothoid.h"

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

namespace {

// Millimetres: the subway transition's stations, offsets and coordinates are set out to them.
double Mm(double v) {
    return RoundTo(v, 3);
}

// The clothoid series in the tangent turn phi in degrees, as the railway's set-out tables write
// them: x = l (1 - tau^2/10 + tau^4/216 - tau^6/9360), y = l (tau/3 - tau^3/42 + tau^5/1320 -
// tau^7/75600) with tau = phi pi/180, coefficients rounded to the values below. The leading
// rounding (171.9 for 3 * 180/pi = 171.887) dominates: a relative error of 7.4e-5 in y, below
// 1 mm while the ordinate stays under 13 m; the omitted terms are below 1e-7 l for phi < 15 deg.
double AbscissaFactor(double phi) {
    const double p2 = phi * phi;
    return 1.0 - p2 / 32828.0 + p2 * p2 / 2328000000.0 - p2 * p2 * p2 / 331140000000000.0;
}
double OrdinateFactor(double phi) {
    const double p2 = phi * phi;
    return phi / 171.9 - phi * p2 / 7900000.0 + phi * p2 * p2 / 815100000000.0 -
           phi * p2 * p2 * p2 / 153245000000000000.0;
}

// Step of the station search (m) and the distance (m) at which an offset point matches.
constexpr double MarchStep = 0.0001;
constexpr double MarchMatch = 0.0002;
// Steps of each march, and the steps made before a growing distance ends it.
constexpr int MarchSteps = 20000;
constexpr int MarchMinSteps = 100;
// The fixed-point iteration for the clothoid length of an abscissa stops at this change (m).
constexpr double LengthFixTol = 1e-12;

// The station estimate of point (E, N) on subway transition e.
double AbscissaStation(const THSegment& e, double E, double N, double& offset) {
    // The foot's clothoid length on the plain clothoid, then its abscissa: the stations here are
    // abscissae, which fall short of the length by metres once the curve turns far.
    const double A = e.ParamA, absR = std::fabs(e.Radius);
    if (A == 0.0 || absR == 0.0) return NoValue;
    const double Lc = Mm(A * A / absR);
    if (Lc == 0.0 || !std::isfinite(Lc)) return NoValue;
    const double k = Lc * 28.64788975654116 / absR;
    const double L = std::fabs(e.StaE - e.StaS);
    double xp, yp;
    if (!TransitionLocalPoint(e, 0.0, false, E, N, xp, yp)) return NoValue;
    const int side = e.Radius > 0.0 ? -1 : 1;
    // The clothoid length of the last abscissa, from the first step of the length iteration.
    const double r = L / Lc;
    double hi = L;
    DivideChecked(L, AbscissaFactor(k * r * r), hi);
    const bool entering = e.TransType == 1;
    TFootKind kind; // the range was tested by the caller
    const double s = ClothoidFoot(0.0, hi, A, xp, yp, side, TFootEndTest(), kind);
    const TClothoidPoint f = ClothoidXY(s, A);
    const double tau = s * s / (2.0 * A * A);
    const double off = SignedFootOffset(f.x, side * f.y, std::cos(tau), side * std::sin(tau), xp, yp);
    const double q = s / Lc;
    const double x = s * AbscissaFactor(k * q * q);
    double sta = entering ? e.StaS + x : e.StaE - x;
    if (!std::isfinite(sta) || !std::isfinite(off)) return NoValue;
    sta = std::fmin(std::fmax(sta, std::fmin(e.StaS, e.StaE)), std::fmax(e.StaS, e.StaE));
    offset = off;
    return sta;
}

// The point and right-hand normal at station sta (CalcStaCoord); with toMm false the same curve
// before the set-out roundings of the abscissa and the coordinates to millimetres (the
// transition length and the start of the circular part stay as the element defines them).
int SubwayPoint(const THSegment& s, double sta, bool toMm, double& E, double& N, double& dir) {
    const double StaS = s.StaS, StaE = s.StaE, SubSta = s.SubSta, Radius = s.Radius, ParamA = s.ParamA;
    const auto setOut = [toMm](double v) { return toMm ? Mm(v) : v; };
    if (!std::isfinite(sta)) return 0;
    if (std::fabs(sta - StaS) <= TolStationEnd)
        sta = StaS;
    else if (std::fabs(sta - StaE) <= TolStationEnd)
        sta = StaE;
    if (sta < StaS || sta > StaE || ParamA == 0.0 || SubSta < StaS || SubSta > StaE) return 0;
    if (Radius == 0.0) return 0;
    const double absR = std::fabs(Radius);
    const double Lc = Mm(ParamA * ParamA / absR); // transition length
    if (Lc == 0.0 || !std::isfinite(Lc)) return 0;
    const double k = Lc * 28.64788975654116 / absR; // total turn in degrees: Lc (90/pi) / |R|
    const bool entering = s.TransType == 1;
    const double l = entering ? sta - StaS : StaE - sta;

    // Target abscissa: the station distance itself, or on the far side of SubSta the abscissa of
    // the circular part.
    double t = l;
    const bool circular = entering ? sta > SubSta : sta <= SubSta;
    if (circular) {
        const double m = Mm(entering ? SubSta - StaS : StaE - SubSta);
        const double rest = entering ? StaE - sta : sta - StaS;
        if (l - m == 0.0) {
            t = m; // at SubSta itself the circle adds nothing (and needs no radius)
        } else {
            if (s.SubRadius == 0.0) return 0;
            t = setOut(m + (absR + rest * rest * rest / (6.0 * absR * Lc)) *
                               std::sin((l - m) / std::fabs(s.SubRadius)));
        }
    }

    // Clothoid length lambda whose abscissa is t: lambda = t / xs(phi(lambda)), a contraction
    // for turns of a few degrees.
    double lambda = l;
    for (int i = 0; i < MaxIterations; ++i) {
        const double r = lambda / Lc;
        double next;
        if (!DivideChecked(t, AbscissaFactor(k * r * r), next)) return 0;
        const bool done = std::fabs(next - lambda) <= LengthFixTol;
        lambda = next;
        if (done) break;
    }
    const double r = lambda / Lc;
    const double phi = k * r * r;
    const double xl = setOut(lambda * AbscissaFactor(phi));
    const double yl = setOut(lambda * OrdinateFactor(phi));

    const double q = Radius > 0.0 ? 1.0 : -1.0;
    const double w = entering ? 1.0 : -1.0;
    const double e0 = entering ? s.Y1 : s.Y2, n0 = entering ? s.X1 : s.X2;
    double e = setOut(e0 + xl * s.SubDirE + w * q * yl * s.SubDirN);
    double n = setOut(n0 + xl * s.SubDirN - w * q * yl * s.SubDirE);
    const double d = xl == 0.0 ? s.Azimuth + Pi / 2.0 : s.Azimuth + w * q * phi * Pi / 180.0 + Pi / 2.0;
    if (toMm) EndPointAt(s, sta, e, n);
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(d)) return 0;
    E = e;
    N = n;
    dir = NormalizeDir(d);
    return 1;
}

// m: the most the refinement moves the march's station (which lies within a few millimetres of
// the foot), and the station change at which it stops.
constexpr double MaxRefineShift = 0.01;
constexpr double TolRefine = 1e-7;
constexpr int MaxRefineSteps = 50;

// The foot of (E, N) on the element's curve before its set-out roundings, from the march's
// station s0: secant steps on the point's distance ahead of the curve point along its tangent,
// kept on the element's stations. off gets the point's offset from that foot. s0 (off untouched)
// when the steps do not settle within MaxRefineShift of it.
double RefinedFoot(const THSegment& e, double E, double N, double s0, double& off) {
    const double lo = std::fmin(e.StaS, e.StaE), hi = std::fmax(e.StaS, e.StaE);
    // g: the distance ahead along the tangent (dir - pi/2), o: the offset along dir.
    const auto along = [&](double s, double& g, double& o) {
        double ce, cn, dir;
        if (SubwayPoint(e, s, false, ce, cn, dir) == 0) return false;
        const double dE = E - ce, dN = N - cn, sn = std::sin(dir), cs = std::cos(dir);
        g = dN * sn - dE * cs;
        o = dE * sn + dN * cs;
        return true;
    };
    double a = std::fmin(std::fmax(s0, lo), hi), ga, oa;
    if (!along(a, ga, oa)) return s0;
    // The distance ahead is nearly the station distance to the foot: the second station.
    double b = std::fmin(std::fmax(a + ga, lo), hi), gb = ga, ob = oa;
    for (int i = 0; i < MaxRefineSteps && b != a; ++i) {
        if (!along(b, gb, ob)) return s0;
        if (std::fabs(b - a) <= TolRefine || gb == ga) break;
        const double next = std::fmin(std::fmax(b - gb * (b - a) / (gb - ga), lo), hi);
        a = b;
        ga = gb;
        b = next;
    }
    if (!(std::fabs(b - s0) <= MaxRefineShift) || !along(b, gb, ob)) return s0;
    off = ob;
    return b;
}

} // namespace

THSubwayClothoid::THSubwayClothoid() {
    SetTypeName("ClothoidSub");
}

THSubwayClothoid::THSubwayClothoid(double staS, double E1, double N1, double staE, double E2, double N2,
                                   double R, double A, double Az, int transType)
    : THClothoid(staS, E1, N1, staE, E2, N2, R, A, Az, transType) {
    SetTypeName("ClothoidSub");
    // Stations are abscissae here, not lengths: the clothoid's ratio does not apply.
    THSubwayClothoid::SetIOStaMult();
}

THSubwayClothoid::~THSubwayClothoid() = default;

void THSubwayClothoid::SetIOStaMult() {
    IOStaMult = 1.0;
    IOStaMultSet = 1;
}

int THSubwayClothoid::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return SubwayPoint(*this, sta, true, E, N, dir);
}

double THSubwayClothoid::CalcClothSta(double E, double N, double& offset) {
    // The plain clothoid's answer with the factor 1.0. Its foot is a clothoid length, which runs
    // a little beyond the abscissa stationing near the end: such a foot is taken as the end
    // station (the march in CalcSta moves it), while points beyond the end normals stay NoValue.
    return ClothoidStation(*this, E, N, offset, 1.0, true, true);
}

double THSubwayClothoid::CalcSta(double E, double N, double& offset) {
    const double step = StaE < StaS ? -MarchStep : MarchStep;
    double off = 0.0;
    double s0;
    // The range is the element's own: the normals of its points at the end stations. The plain
    // clothoid's end normal lies at the clothoid length equal to the station length, short of
    // this element's end (its stations are abscissae), and would refuse points beside its last
    // part.
    double sE, sN, sDir, eE, eN, eDir;
    if (CalcStaCoord(StaS, sE, sN, sDir) == 1 && CalcStaCoord(StaE, eE, eN, eDir) == 1) {
        if (BehindNormal(sE, sN, -std::cos(sDir), std::sin(sDir), E, N)) return NoValue;
        if (AheadOfNormal(eE, eN, -std::cos(eDir), std::sin(eDir), E, N)) return NoValue;
        s0 = AbscissaStation(*this, E, N, off);
    } else {
        s0 = CalcClothSta(E, N, off);
    }
    if (s0 == NoValue) return NoValue;

    // Distance from (E, N) to the point at station s moved by the estimate's offset along the
    // right-hand normal; false when the station is not on the element.
    auto distanceAt = [&](double s, double& d) {
        double es, ns, dir;
        if (CalcStaCoord(s, es, ns, dir) == 0) return false;
        d = Dist2P(es + off * std::sin(dir), ns + off * std::cos(dir), E, N);
        return true;
    };

    // The march's station: the first that matches, else the best one.
    const auto march = [&]() {
        double d0;
        if (!distanceAt(s0, d0)) return s0;
        double best = 99999.0, bestSta = s0;
        for (const double sense : {1.0, -1.0}) {
            double s = s0, first = d0;
            for (int i = 0; i <= MarchSteps; ++i) {
                double d;
                // Off the element the distance stays the previous one for every further step:
                // nothing can match or improve any more, so the march ends here with the same
                // outcome.
                if (!distanceAt(s, d)) break;
                if (d < MarchMatch) return s;
                if (d < best) {
                    best = d;
                    bestSta = s;
                }
                if (i == 0) first = d;
                s += sense * step;
                if (i >= MarchMinSteps && d > first) break;
            }
        }
        return bestSta;
    };
    // The points are rounded to millimetres, so every station within about one of the foot
    // matches: the march's answer is refined on the curve before that rounding, and of the whole
    // millimetres around it the station is the one whose set-out point lies least ahead of or
    // behind the point (a point set out at a whole millimetre lies on its normal).
    const double s = RefinedFoot(*this, E, N, march(), off);
    double bestSta = Mm(s), bestAlong = INFINITY;
    for (const double c : {Mm(s), Mm(s) - 0.001, Mm(s) + 0.001}) {
        double ce, cn, dir;
        if (CalcStaCoord(c, ce, cn, dir) == 0) continue;
        const double dE = E - ce, dN = N - cn, sn = std::sin(dir), cs = std::cos(dir);
        const double along = std::fabs(dN * sn - dE * cs);
        if (along < bestAlong) {
            bestAlong = along;
            bestSta = c;
            off = dE * sn + dN * cs;
        }
    }
    offset = Mm(off);
    return Mm(bestSta);
}

void THSubwayClothoid::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    PrintTransitionValues(*this, w);
    w.LineEnd();
    w.StaMult(*this);
    w.Num(SubDirE, 8);
    w.Num(SubDirN, 8);
    w.Num(SubSta);
    w.Num(SubRadius);
}

void THSubwayClothoid::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    ReadRecordStart(*this, r);
    ReadTransitionValues(*this, r);
    if (!readMult) return;
    IOStaMultSet = 1;
    r.SkipLineEnd();
    double m = IOStaMult;
    r.Num(m);
    // 0 would make the ratio unusable; the record's other values are read all the same.
    IOStaMult = (m != 0.0 && std::isfinite(m)) ? m : 1.0;
    r.Num(SubDirE);
    r.Num(SubDirN);
    r.Num(SubSta);
    r.Num(SubRadius);
}

} // namespace roadcore
