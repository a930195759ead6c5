// The horizontal alignment from IPs. The tangent lengths of the transition groups are the
// asymmetric group's (PassGeometry.h).

#include "IPGeometry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "PassGeometry.h"
#include "geocalc/geocalc.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/ClothoidSeries.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/RoadValue.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

namespace ipcalc {

namespace {

using roadcore::Pi;

// m: a connecting element shorter than this is not laid (the road's smallest element).
constexpr double TolLayLength = roadcore::TolSameStation;
// A parameter or radius below this magnitude is zero (the table's rule for R, R2, A1, A2).
constexpr double TolZeroValue = 0.000001;
// rad: an egg-shaped part turns its corner within this on top of what the digits explain (the
// rounding of the azimuths of IPs computed to the last bit).
constexpr double TolEggTurn = 1e-9;
// The sine of a corner below which its tangent's spread is taken at this sine: near a half turn
// the first-order spread runs away, and such a curve fits its legs by far or not at all.
constexpr double MinSpreadSine = 1e-3;

// Signed distance of q ahead of p along an azimuth.
double Ahead(TIPPoint p, TIPPoint q, double azimuth) {
    return (q.E - p.E) * std::sin(azimuth) + (q.N - p.N) * std::cos(azimuth);
}

// The chord from a transition's start to its local end point (x, y) (along and across the start
// tangent): its length, and its angle from the tangent (0 when x is 0).
struct TChord {
    double Length, Angle;
};
TChord ChordTo(double x, double y) {
    return {std::hypot(x, y), x != 0.0 ? std::atan2(y, x) : 0.0};
}

// A leaving transition of length l laid back from EC, its chord turned from the reversed leg az2.
bool LayBackFromEC(TIPPoint EC, double az2, double l, TChord chord, TLeavingTransition& out) {
    const TIPPoint etc = Along(EC, -chord.Length, az2 + Pi + chord.Angle);
    if (!Finite({l, chord.Length, chord.Angle}) || !Finite({etc})) return false;
    out.ETC = etc;
    out.L = l;
    out.Az2 = az2;
    return true;
}

// The curved end of a clothoid of length l laid from start toward the IP, turning by r.
TIPPoint ClothoidEnd(TIPPoint start, TIPPoint toward, double r, double l, bool) {
    TIPPoint p;
    CalcBCC(start.E, start.N, toward.E, toward.N, r, l, p.E, p.N);
    return p;
}

// The transition group of either kind, with the local end points of the two transitions given.
struct TGroupInput {
    double L1, L2;         // transition lengths
    double X1, Y1, X2, Y2; // local end points (along and across the start tangent)
    double Tau1, Tau2;     // tangent angles at the transitions' curved ends
};

template <class FEndPoint>
bool FinishGroup(TIPPoint B, TIPPoint I, TIPPoint F, const TCorner& c, double rs, const TGroupInput& in,
                 FEndPoint endPoint, TTransitionGroup& out) {
    const double az1 = c.Az1, az2 = c.Az2, ia = c.IA;
    const double ar = std::fabs(rs);
    const TTangents t = AsymmetricTangents(ar, in.X1, in.Y1, in.Tau1, in.X2, in.Y2, in.Tau2, ia);
    const double tl1 = t.TL1, tl2 = t.TL2;
    const double lc = ar * (ia - (in.Tau1 + in.Tau2));
    const double s1 = Dist(B, I) - tl1;
    const double s2 = Dist(I, F) - tl2;
    const TIPPoint btc = Along(B, s1, az1);
    const TIPPoint etc = Along(F, -s2, az2);
    const TIPPoint bc = endPoint(btc, I, rs, in.L1, true);
    const TIPPoint ec = endPoint(etc, I, -rs, in.L2, false);
    if (!Finite({tl1, tl2, lc, s1, s2, in.L1, in.L2}) || !Finite({btc, etc, bc, ec})) return false;
    out.BTC = btc;
    out.BC = bc;
    out.EC = ec;
    out.ETC = etc;
    out.Az1 = az1;
    out.Az2 = az2;
    out.S1 = s1;
    out.S2 = s2;
    out.L1 = in.L1;
    out.L2 = in.L2;
    out.Lc = lc;
    out.TL1 = tl1;
    out.TL2 = tl2;
    return true;
}

} // namespace

bool CalcSimpleCurveAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, TSimpleCurve& out) {
    const TCorner c = Corner(B, I, F);
    out.Dir = c.Dir;
    const double t = c.Dir != 0 ? std::fabs(R) * std::tan(c.IA / 2.0) : 0.0;
    const double cl = c.Dir != 0 ? std::fabs(R) * c.IA : 0.0;
    const TIPPoint bc = Along(I, t, Azm(I, B));
    const TIPPoint ec = Along(I, t, Azm(I, F));
    if (!Finite({t, cl}) || !Finite({bc, ec})) return false;
    out.CL = cl;
    out.T = t;
    out.BC = bc;
    out.EC = ec;
    return true;
}

bool CalcClothoidAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double A1, double A2,
                      TTransitionGroup& out) {
    const TCorner c = Corner(B, I, F);
    out.Dir = c.Dir;
    const double rs = c.Signed(R);
    const double ar = std::fabs(rs);
    TGroupInput in{};
    in.L1 = std::fabs(A1 * A1 / ar);
    in.L2 = std::fabs(A2 * A2 / ar);
    if (!Finite({in.L1, in.L2})) return false;
    CalcBCCLocal(B.E, B.N, I.E, I.N, rs, in.L1, in.X1, in.Y1);
    // The leaving transition is laid back from F.
    CalcBCCLocal(F.E, F.N, I.E, I.N, -rs, in.L2, in.X2, in.Y2);
    in.Tau1 = std::fabs(in.L1 / (2.0 * ar));
    in.Tau2 = std::fabs(in.L2 / (2.0 * ar));
    return FinishGroup(B, I, F, c, rs, in, ClothoidEnd, out);
}

bool CalcCubicAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double X1, double X2,
                   TTransitionGroup& out) {
    const TCorner c = Corner(B, I, F);
    out.Dir = c.Dir;
    const double rs = c.Signed(R);
    // Cubic parabola y = x^3 / (6 R X): length X + X^3 / (40 R^2), end offset X^2 / (6R), end
    // tangent angle atan(X / 2R).
    TGroupInput in{};
    in.L1 = X1 + X1 * X1 * X1 / (40.0 * rs * rs);
    in.L2 = X2 + X2 * X2 * X2 / (40.0 * rs * rs);
    in.X1 = X1;
    in.X2 = X2;
    in.Y1 = X1 * X1 / std::fabs(6.0 * rs);
    in.Y2 = X2 * X2 / std::fabs(6.0 * rs);
    in.Tau1 = std::atan(X1 / std::fabs(2.0 * rs));
    in.Tau2 = std::atan(X2 / std::fabs(2.0 * rs));
    // p = y - (1 - cos tau) R, the same as y + R cos tau - R.
    const double x1 = X1, x2 = X2;
    auto endPoint = [x1, x2](TIPPoint start, TIPPoint toward, double r, double l, bool entering) {
        TIPPoint p;
        CalcBCCCu(start.E, start.N, toward.E, toward.N, r, l, entering ? x1 : x2, p.E, p.N);
        return p;
    };
    return FinishGroup(B, I, F, c, rs, in, endPoint, out);
}

bool CalcClothoidFromArc(TIPPoint B, TIPPoint I, TIPPoint F, double R, double A2, TIPPoint EC,
                         TLeavingTransition& out) {
    const TCorner corner = Corner(B, I, F);
    out.Dir = corner.Dir;
    const double rs = corner.Signed(R);
    const double l = std::fabs(A2 * A2 / std::fabs(rs));
    // Local end point of the clothoid: the road library's own series, so that the element built
    // from it ends where this computation says.
    const roadcore::TClothoidPoint p = roadcore::ClothoidXY(l, A2);
    TChord chord = ChordTo(p.x, p.y);
    if (rs > 0.0) chord.Angle = -chord.Angle;
    return LayBackFromEC(EC, corner.Az2, l, chord, out);
}

bool CalcCubicFromArc(TIPPoint B, TIPPoint I, TIPPoint F, double R, double X, TIPPoint EC,
                      TLeavingTransition& out) {
    const TCorner corner = Corner(B, I, F);
    out.Dir = corner.Dir;
    const double rs = corner.Signed(R);
    const double l = X + X * X * X / (40.0 * rs * rs);
    const double x = getNewton3(1.5 * X, rs, X, l);
    const double y = -x * x * x / (6.0 * rs * X);
    // x or y not finite leaves the chord not finite.
    return LayBackFromEC(EC, corner.Az2, l, ChordTo(x, y), out);
}

bool CalcEggCurveAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double R2, double A, TEggPart& out) {
    const TCorner corner = Corner(B, I, F);
    const double az1 = corner.Az1, az2 = corner.Az2, azF = Azm(F, I), ia = corner.IA;
    const int dir = corner.Dir;
    out.Dir = dir;
    const double r1 = std::fabs(R), r2 = std::fabs(R2);
    const double l1 = std::fabs(A * A / r1), l2 = std::fabs(A * A / r2);
    const double tau1 = std::fabs(l1 / (2.0 * r1)), tau2 = std::fabs(l2 / (2.0 * r2));
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    CalcBCCLocal(B.E, B.N, I.E, I.N, r1, l1, x1, y1);
    CalcBCCLocal(F.E, F.N, I.E, I.N, -r2, l2, x2, y2);
    // Where the tangents at the two radius points cross the clothoid's origin tangent.
    const double k1 = x1 - y1 / std::tan(tau1);
    const double k2 = x2 - y2 / std::tan(tau2);
    const bool leaving = r1 < r2; // the curvature decreases along the station
    TIPPoint origin, q;
    if (leaving) {
        const double d = (k1 - k2) * std::sin(tau2) / std::sin(ia);
        q = Along(I, d, az1);
        const double t = dir == 1 ? az1 - tau1 : az1 + tau1;
        origin = Along(q, k1, t);
    } else {
        const double d = (k2 - k1) * std::sin(tau1) / std::sin(ia);
        q = Along(I, d, azF);
        const double t = dir == 1 ? azF + tau2 : azF - tau2;
        origin = Along(q, k2, t);
    }
    const double alpha = Azm(origin, q); // the clothoid's tangent at its origin
    // Offsets to the right of alpha turn the tangent clockwise.
    const double side = ((leaving && dir == 1) || (!leaving && dir == -1)) ? 1.0 : -1.0;
    const double beta = alpha + side * Pi / 2.0;
    const TIPPoint start = Along(Along(origin, x1, alpha), y1, beta);
    const TIPPoint end = Along(Along(origin, x2, alpha), y2, beta);
    const double length = std::fabs(l1 - l2);
    if (!Finite({k1, k2, alpha, beta, length}) || !Finite({origin, q, start, end})) return false;
    out.Start = start;
    out.End = end;
    out.Length = length;
    // The tangent at the flatter end as the part's own clothoid has it (a leaving part travels
    // toward the origin). The leg's azimuth there differs from it by what the corner and the
    // part's turn disagree (CheckEggFits allows that as a kink at that end): an element laid with
    // the leg's azimuth would miss its other end by that angle times its length.
    const double legAz = leaving ? az2 : az1;
    const double tangent = alpha + side * (leaving ? tau2 : tau1) + (leaving ? Pi : 0.0);
    out.Az = legAz + std::remainder(tangent - legAz, 2.0 * Pi);
    out.Dir = leaving ? (dir == 1 ? EggLeavingDir : -EggLeavingDir) : dir;
    out.Origin = origin;
    out.DistStart = Dist(B, start);
    out.DistEnd = Dist(end, F);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The pass

TRefusal Reversal(const QString& head, double ia) {
    return {head + QStringLiteral("\n\n선형이 IP 에서 되돌아갑니다. (교각 %1°)")
                       .arg(FormatFloat(QStringLiteral("0.0000"), ia / roadcore::RadPerDeg))};
}

namespace {

const QString WrongData = QStringLiteral(" 데이타가 틀립니다\n\n");

// The curve does not fit between its IPs: it reaches overlap m past where it must end. An overlap
// longer than the leg itself says nothing of the road (a corner of nearly 180 degrees makes its
// tangent run to the far side of the earth); the curve's length and the leg's are told then.
TRefusal Misfit(const QString& name, double overlap, double curve, double leg) {
    const QString why = QStringLiteral("곡선이 IP 사이에 들어가지 않습니다. ");
    if (overlap <= leg)
        return {name + WrongData + why +
                QStringLiteral("(겹침 %1 m)").arg(FormatFloat(QStringLiteral("0.0000"), overlap))};
    return {name + WrongData + why +
            QStringLiteral("(곡선 길이 %1 m, IP 사이 %2 m)")
                .arg(FormatFloat(QStringLiteral("0.0000"), curve), FormatFloat(QStringLiteral("0.0000"), leg))};
}
TRefusal Failure(const QString& name) {
    return {name + QStringLiteral(" 의 곡선을 계산할 수 없습니다.")};
}
// The road refused an element (a value that is not finite, a station that repeats), or the
// table laid no element at all.
TRefusal Unlaid(const QString& name) {
    return {name + QStringLiteral(" 에서 선형을 만들 수 없습니다.")};
}
TRefusal NoRoadValue(const QString& head, double v) {
    return {head + QString::fromStdString(roadcore::DescribeRoadValue(v))};
}

void ResetComputed(tagIP& r) {
    r.LineLen = r.CL1 = r.CL2 = r.StaBTC = 0.0;
    r.ClearCurveGroup();
}

TIPPoint At(const tagIP& r) {
    return {r.E, r.N};
}

// A radius or parameter of a row: none (0), or one a road can have.
bool UsableCurveValue(double v) {
    return v == 0.0 || (std::isfinite(v) && std::fabs(v) < roadcore::MaxRoadRadius);
}

// Refuses a row holding a value no road can have, named by its IP: the elements laid from it
// would carry it (or what it makes of the geometry) into the road.
void CheckRowValues(const tagIP& r) {
    for (double v : {r.N, r.E})
        if (!roadcore::WithinRoad(v)) throw NoRoadValue(r.Name + WrongData, v);
    for (double v : {r.R, r.R2, r.A1, r.A2})
        if (!UsableCurveValue(v)) throw NoRoadValue(r.Name + WrongData, std::isfinite(v) ? v : 0.0);
}

// rad: what the typed digits of three IPs explain of the azimuths of their two legs together
// (each end of a leg moves sqrt(2) half units across it).
double LegAzimuthTol(const tagIP& b, const tagIP& i, const tagIP& f) {
    const double s = std::sqrt(2.0);
    const double d1 = Dist(At(b), At(i)), d2 = Dist(At(i), At(f));
    const double t = (d1 > 0.0 ? s * (b.PointTol + i.PointTol) / d1 : 0.0) +
                     (d2 > 0.0 ? s * (i.PointTol + f.PointTol) / d2 : 0.0);
    return std::isfinite(t) ? std::fmin(t, Pi) : Pi;
}

// The running state of one pass: the road being laid, the running station and the current point.
// Every element starts at the current point, where the one before ends: the pass's road has no
// open joint.
class TPass {
public:
    TPass(roadcore::TRoad& road, TIPList& list, double startSta)
        : Road(road), List(list), N(static_cast<int>(list.size())), Sta(startSta) {
        if (N > 0) P = At(List[0]);
    }

    int State = 1;
    // Per element laid: the IP it belongs to and how finely its values are known.
    std::vector<QString> ElementIP;
    std::vector<roadcore::THPrecision> ElementPrecision;

    void Run() {
        for (const tagIP& r : List)
            CheckRowValues(r);
        for (int i = 1; i <= N - 2; ++i) {
            try {
                Corner(i);
            } catch (const TRefusal&) {
                throw;
            } catch (const std::exception&) {
                throw Failure(List[i].Name);
            }
        }
        // BP and EP alone: the straight between them.
        if (N == 2) {
            Here = Digits(1, {0});
            const TIPPoint f = At(List[1]);
            Straight(P, f, Dist(P, f), Azm(P, f), Dist(P, f), List[1].Name);
        }
        // A table that lays nothing (BP on EP) would leave the road without a plan.
        if (Road.nH == 0 && N > 0) throw Unlaid(List[N - 1].Name);
    }
    double Station() const { return Sta; }

private:
    roadcore::TRoad& Road;
    TIPList& List;
    const int N;
    double Sta;
    TIPPoint P;
    // The digits of the IP being laid and its neighbours.
    struct TDigits {
        double Overlap = TolOverlap;   // m, how far its curve may overlap a neighbour's
        double EndSpread = 0.0;        // m, how far along its leg out its curve's end may move
        roadcore::THPrecision Element; // what the elements laid at the IP are known to
    } Here;

    TDigits Digits(int i, std::initializer_list<int> neighbours) const {
        const tagIP& r = List[i];
        double point = r.PointTol;
        for (int k : neighbours)
            point = std::fmax(point, List[k].PointTol);
        TDigits d;
        d.Overlap = OverlapTol(point);
        d.Element.N1 = d.Element.E1 = d.Element.N2 = d.Element.E2 = point;
        d.Element.Radius = r.RadiusTol;
        d.Element.Param = r.ParamTol;
        return d;
    }

    // Sets the overlap allowed at IP i, whose curve needs tangent m of its legs at a corner of
    // intersection angle ia: what the typed digits explain of where the curve's ends and the
    // previous curve's end lie along the leg between them. An IP moves sqrt(2) half units, and a
    // tangent T moves with the corner by T / sin(IA) per radian (the simple curve's
    // R / (2 cos^2(IA/2)), near enough for a transition group); never less than OverlapTol.
    void Allow(int i, double tangent, double ia) {
        const double s2 = std::sqrt(2.0);
        const double tangentSpread =
            tangent * Here.Element.Azimuth / std::fmax(std::sin(ia), MinSpreadSine);
        const double own = s2 * List[i].PointTol + tangentSpread;
        // Along the leg in against the previous curve's end (or the previous IP), along the leg
        // out against the next IP.
        const double in = std::fmax(PreviousEnd, s2 * List[i - 1].PointTol) + own;
        const double out = own + s2 * List[i + 1].PointTol;
        const double allowed = std::fmax(in, out);
        Here.Overlap = std::fmax(Here.Overlap, std::isfinite(allowed) ? allowed : 0.0);
        Here.EndSpread = std::isfinite(own) ? own : 0.0;
    }
    // m: EndSpread of the last IP that laid a curve (0 before the first).
    double PreviousEnd = 0.0;
    // m: the length of the last curve laid, for a message.
    double LastCurve = 0.0;

    // Refuses a point that lies more than the overlap the digits explain behind where it must be:
    // ahead is its signed distance ahead along the leg (or a length that must not be negative);
    // curve and leg the lengths the message tells when the overlap is longer than the leg.
    void CheckFits(double ahead, const QString& name, double curve, double leg) const {
        if (ahead < -Here.Overlap) throw Misfit(name, -ahead, curve, leg);
    }

    // The end of the road's last element; the current point while the road has none.
    TIPPoint LastEnd() const {
        if (Road.nH == 0) return P;
        const roadcore::THSegment* s = Road.HSeg.back();
        return {s->Y2, s->X2};
    }

    // Every element the pass lays must be taken by the road: a silently missing one would
    // leave a gap in the plan. staE: its end station, named when it is one no road can have.
    void Laid(bool added, const QString& name, double staE) {
        if (!added && !roadcore::WithinRoad(staE)) throw NoRoadValue(name + WrongData, staE);
        if (!added) throw Unlaid(name);
        ElementIP.push_back(name);
        ElementPrecision.push_back(Here.Element);
    }

    // A straight from a to b whose station grows by len; refused when it would run backwards
    // along its leg (azimuth legAz, length legLen between its IPs). True when it was laid.
    // curve: the length of the curve the straight leads to (0 for none), for the message.
    bool Straight(TIPPoint a, TIPPoint b, double len, double legAz, double legLen, const QString& name,
                  double curve = 0.0) {
        const double ahead = Ahead(a, b, legAz);
        CheckFits(ahead, name, curve, legLen);
        // An overlap within the tolerance lays nothing, and neither does a straight as short as
        // TolOverlap: it is what the millimetres of typed IPs leave between two curves that share
        // a tangent point, and its ends, written with four decimals, would turn it degrees off
        // its leg. The next element then starts where the road ends.
        if (!(len > TolOverlap) || !(ahead > 0.0)) return false;
        Laid(Road.AddLine(Sta, a.E, a.N, Sta + len, b.E, b.N, -1), name, Sta + len);
        Sta += len;
        P = b;
        return true;
    }

    void Corner(int i) {
        tagIP& rec = List[i];
        const TIPPoint b0 = At(List[i - 1]), ip = At(rec), f = At(List[i + 1]);
        const double legIn = Azm(b0, ip), legOut = Azm(ip, f);
        const bool last = i == N - 2;
        const TIPCurve type = IPTypeOf(rec.TypeText);
        if (type == TIPCurve::None) return; // no type: the point only serves as a neighbour
        // The previous curve must not have run past this IP.
        CheckFits(Ahead(P, ip, legIn), List[i - 1].Name, LastCurve, Dist(b0, ip));
        PreviousEnd = Here.EndSpread;
        Here = Digits(i, {i - 1, i + 1});
        Here.Element.Azimuth = LegAzimuthTol(List[i - 1], rec, List[i + 1]);
        const TCorner corner = ipcalc::Corner(b0, ip, f);
        if (LegsReverse(corner, b0, ip, f))
            throw Reversal(rec.Name + QStringLiteral(" 데이타가 틀립니다"), corner.IA);

        if (type == TIPCurve::Line) {
            Allow(i, 0.0, corner.IA);
            Straight(P, ip, Dist(P, ip), legIn, Dist(b0, ip), rec.Name);
            if (last) Straight(P, f, Dist(P, f), legOut, Dist(ip, f), rec.Name);
        } else if (type == TIPCurve::Arc) {
            SimpleCurve(i, b0, ip, f, legIn, legOut, last);
        } else if (type == TIPCurve::Egg) {
            EggCurve(i, corner, b0, ip, f, legIn, legOut, last);
        } else {
            TransitionGroup(i, type == TIPCurve::Cubic, b0, ip, f, legIn, legOut, last);
        }
    }

    // The closing straight from the road's end to EP, where a curve ends the table.
    void LastStraight(TIPPoint ip, TIPPoint f, double legOut, double minLength, const QString& name) {
        const double d = Dist(P, f);
        if (d > minLength) Straight(P, f, d, legOut, Dist(ip, f), name);
    }

    void SimpleCurve(int i, TIPPoint b0, TIPPoint ip, TIPPoint f, double legIn, double legOut, bool last) {
        tagIP& rec = List[i];
        TSimpleCurve c;
        if (!CalcSimpleCurveAtIP(b0, ip, f, rec.R, c)) throw Failure(rec.Name);
        Allow(i, c.T, ipcalc::Corner(b0, ip, f).IA);
        // Legs (nearly) in line: an arc shorter than the road's smallest element lies within a
        // fraction of a millimetre of the IP, and the road goes straight through it, as it does
        // past a straight shorter than that.
        if (!(c.CL > TolLayLength)) {
            Straight(P, ip, Dist(P, ip), legIn, Dist(b0, ip), rec.Name);
            if (last) Straight(P, f, Dist(P, f), legOut, Dist(ip, f), rec.Name);
            return;
        }
        // The arc must end before the next point.
        CheckFits(Ahead(c.EC, f, legOut), rec.Name, c.CL, Dist(ip, f));
        const double d = Dist(P, c.BC);
        if (d > TolLayLength) Straight(P, c.BC, d, legIn, Dist(b0, ip), rec.Name, c.CL);
        LastCurve = c.CL;
        // Where no straight was laid the arc starts at the road's end, on its leg within the
        // overlap allowed, and is that much longer or shorter.
        const double length = c.CL - Ahead(c.BC, P, legIn);
        const double r = c.Dir > 0 ? -rec.R : rec.R;
        rec.R = r;
        rec.TL1 = rec.TL2 = c.T;
        rec.RL = c.CL;
        rec.BTCE = rec.BCE = c.BC.E;
        rec.BTCN = rec.BCN = c.BC.N;
        rec.ECE = rec.ETCE = c.EC.E;
        rec.ECN = rec.ETCN = c.EC.N;
        rec.StaBTC = Sta;
        Laid(Road.AddCircle(Sta, P.E, P.N, Sta + length, c.EC.E, c.EC.N, r, -1), rec.Name, Sta + length);
        Sta += length;
        P = c.EC;
        if (last) LastStraight(ip, f, legOut, TolLayLength, rec.Name);
    }

    // An egg-shaped part joins its legs only when it turns what its corner turns: otherwise it
    // is laid with a kink at one end. The digits of the three IPs explain a difference of the
    // corner, those of the radii and the parameter one of the part's turn A^2/2 (1/R^2 - 1/R2^2).
    void CheckEggFits(const tagIP& rec, const TCorner& corner) const {
        const double r1 = std::fabs(rec.R), r2 = std::fabs(rec.R2), a = rec.A1;
        const double tau1 = a * a / (2.0 * r1 * r1), tau2 = a * a / (2.0 * r2 * r2);
        const double turn = std::fabs(tau1 - tau2);
        const double tol = TolEggTurn + Here.Element.Azimuth + 2.0 * turn * rec.ParamTol / a +
                           2.0 * (tau1 / r1 + tau2 / r2) * rec.RadiusTol;
        const double off = std::fabs(corner.IA - turn);
        if (!(off <= tol)) {
            const auto deg = [](double v) { return FormatFloat(QStringLiteral("0.0000"), v / roadcore::RadPerDeg); };
            throw TRefusal{rec.Name + WrongData +
                           QStringLiteral("난형곡선이 교각에 맞지 않습니다. (교각 %1°, 난형곡선 %2°)")
                               .arg(deg(corner.IA), deg(turn))};
        }
    }

    void EggCurve(int i, const TCorner& corner, TIPPoint b0, TIPPoint ip, TIPPoint f, double legIn,
                  double legOut, bool last) {
        tagIP& rec = List[i];
        TEggPart e;
        if (!CalcEggCurveAtIP(b0, ip, f, rec.R, rec.R2, rec.A1, e)) throw Failure(rec.Name);
        Allow(i, std::fmax(Dist(e.Start, ip), Dist(ip, e.End)), corner.IA);
        CheckEggFits(rec, corner);
        CheckFits(Ahead(e.End, f, legOut), rec.Name, e.Length, Dist(ip, f));
        const double d = Dist(P, e.Start);
        if (d > TolLayLength) Straight(P, e.Start, d, legIn, Dist(b0, ip), rec.Name, e.Length);
        LastCurve = e.Length;
        double r = std::min(std::fabs(rec.R), std::fabs(rec.R2));
        double r2 = std::max(std::fabs(rec.R), std::fabs(rec.R2));
        if (e.Dir > 0) {
            r = -r;
            r2 = -r2;
        }
        const int transType = std::abs(e.Dir) >= EggLeavingDir ? 0 : 1;
        Laid(Road.AddClothoidPart(Sta, P.E, P.N, Sta + e.Length, e.End.E, e.End.N, r, r2, rec.A1, e.Az,
                                  transType),
             rec.Name, Sta + e.Length);
        Sta += e.Length;
        P = e.End;
        if (last) LastStraight(ip, f, legOut, TolLayLength, rec.Name);
        State = std::max(State, 2);
    }

    // Which parts of a transition group are laid: both transitions with the arc between them; the
    // entering transition alone, ending on the next IP's arc (no leaving parameter there); or the
    // leaving transition alone, starting from the previous IP's arc (no entering parameter).
    enum class TGroupParts { Whole, EnteringOnly, LeavingOnly };

    // A transition group computed and checked before anything of it is laid.
    struct TGroupPlan {
        TGroupParts Parts = TGroupParts::Whole;
        TTransitionGroup G;
        double A1 = 0.0, A2 = 0.0; // parameters as typed (the cubic parabola: X, and no A2)
        double R = 0.0;            // the signed radius (positive clockwise)
    };

    // Computes the group at IP i. Throws Failure when it cannot be computed and Misfit when it
    // does not fit between its points.
    TGroupPlan PlanTransitionGroup(int i, bool cubic, TIPPoint b0, TIPPoint ip, TIPPoint f, double legOut) {
        const tagIP& rec = List[i];
        TGroupPlan plan;
        plan.A1 = rec.A1;
        plan.A2 = cubic ? 0.0 : rec.A2;
        if (plan.A2 == 0.0 && IPTypeOf(List[i + 1].TypeText) == TIPCurve::Arc)
            plan.Parts = TGroupParts::EnteringOnly;
        else if (plan.A1 == 0.0 && IPTypeOf(List[i - 1].TypeText) == TIPCurve::Arc)
            plan.Parts = TGroupParts::LeavingOnly;

        TTransitionGroup& g = plan.G;
        int dir = 0;
        if (plan.Parts == TGroupParts::LeavingOnly) {
            const TIPPoint ec = LastEnd();
            TLeavingTransition lv;
            if (cubic) {
                // The leaving parabola of X = 0 is degenerate: no transition is laid.
                lv.Dir = Turn(b0, ip, f);
                lv.Az2 = legOut;
                lv.ETC = ec;
                lv.L = 0.0;
            } else if (!CalcClothoidFromArc(b0, ip, f, rec.R, plan.A2, ec, lv)) {
                throw Failure(rec.Name);
            }
            Allow(i, Dist(ip, lv.ETC), ipcalc::Corner(b0, ip, f).IA);
            CheckFits(Ahead(lv.ETC, f, legOut), rec.Name, lv.L, Dist(ip, f));
            g.EC = ec;
            g.ETC = lv.ETC;
            g.L2 = lv.L;
            g.Az2 = lv.Az2;
            dir = lv.Dir;
        } else {
            const auto compute = [&](bool entering, bool leaving) {
                const TIPPoint back = entering ? b0 : P;
                const double x2 = leaving ? (cubic ? plan.A1 : plan.A2) : 0.0;
                const bool ok = cubic ? CalcCubicAtIP(back, ip, f, rec.R, plan.A1, x2, g)
                                      : CalcClothoidAtIP(back, ip, f, rec.R, plan.A1, x2, g);
                if (!ok) throw Failure(rec.Name);
            };
            const bool entering = plan.Parts == TGroupParts::EnteringOnly;
            compute(entering, !entering);
            // The entering transition ends on the next IP's arc only where it turns the whole
            // corner: where the corner turns more, the IP's own arc completes it, still without a
            // leaving transition (its end on the leg out), or the road would kink there.
            if (entering && g.Lc > TolLayLength) {
                plan.Parts = TGroupParts::Whole;
                compute(false, false);
            }
            dir = g.Dir;
            Allow(i, std::fmax(g.TL1, g.TL2), ipcalc::Corner(b0, ip, f).IA);
            // The transitions need more tangent than the legs offer, or turn more than the corner.
            const double curve = g.L1 + std::fmax(g.Lc, 0.0) + g.L2;
            CheckFits(g.S1, rec.Name, curve, Dist(b0, ip));
            CheckFits(g.S2, rec.Name, curve, Dist(ip, f));
            if (plan.Parts == TGroupParts::Whole) CheckFits(g.Lc, rec.Name, curve, Dist(b0, ip) + Dist(ip, f));
        }
        plan.R = dir > 0 ? -std::fabs(rec.R) : rec.R;
        return plan;
    }

    // Writes the group into its record; the group starts at the running station.
    void StoreTransitionGroup(const TGroupPlan& plan, tagIP& rec) const {
        const TTransitionGroup& g = plan.G;
        rec.R = plan.R;
        rec.CL2 = g.L2;
        PutPoint(g.EC, rec.ECE, rec.ECN);
        PutPoint(g.ETC, rec.ETCE, rec.ETCN);
        rec.StaBTC = Sta;
        if (plan.Parts != TGroupParts::LeavingOnly) {
            rec.TL1 = g.TL1;
            rec.TL2 = g.TL2;
            rec.LineLen = g.S1;
            rec.CL1 = g.L1;
            rec.RL = g.Lc;
            PutPoint(g.BTC, rec.BTCE, rec.BTCN);
            PutPoint(g.BC, rec.BCE, rec.BCN);
        }
    }

    void TransitionGroup(int i, bool cubic, TIPPoint b0, TIPPoint ip, TIPPoint f, double legIn, double legOut,
                         bool last) {
        tagIP& rec = List[i];
        const TGroupPlan plan = PlanTransitionGroup(i, cubic, b0, ip, f, legOut);
        const TTransitionGroup& g = plan.G;
        const double r = plan.R;
        const double curve = g.L1 + std::fmax(g.Lc, 0.0) + g.L2;
        LastCurve = curve;

        // The straight up to BTC from the road's end.
        if (plan.Parts == TGroupParts::EnteringOnly) {
            const double d = Dist(P, g.BTC);
            if (d > TolLayLength) Straight(P, g.BTC, d, legIn, Dist(b0, ip), rec.Name, curve);
        }
        if (plan.Parts == TGroupParts::Whole && g.S1 > TolLayLength && Dist(P, g.BTC) > TolLayLength)
            Straight(P, g.BTC, g.S1, legIn, Dist(b0, ip), rec.Name, curve);

        StoreTransitionGroup(plan, rec);

        // Each part starts at the road's end (a transition after an overlap within the tolerance
        // starts that much off its own point, and meets its stated end within as much).
        auto transition = [&](TIPPoint b, double len, double param, double az, int transType) {
            Laid(cubic ? Road.AddCubic(Sta, P.E, P.N, Sta + len, b.E, b.N, r, param, az, transType)
                       : Road.AddClothoid(Sta, P.E, P.N, Sta + len, b.E, b.N, r, param, az, transType),
                 rec.Name, Sta + len);
            Sta += len;
            P = b;
        };
        if (plan.Parts != TGroupParts::LeavingOnly && g.L1 > TolLayLength) transition(g.BC, g.L1, plan.A1, g.Az1, 1);
        if (plan.Parts == TGroupParts::Whole && g.Lc > TolLayLength) {
            Laid(Road.AddCircle(Sta, P.E, P.N, Sta + g.Lc, g.EC.E, g.EC.N, r, -1), rec.Name, Sta + g.Lc);
            Sta += g.Lc;
            P = g.EC;
        }
        if (plan.Parts != TGroupParts::EnteringOnly && g.L2 > TolLayLength && Dist(g.EC, g.ETC) > TolLayLength)
            transition(g.ETC, g.L2, cubic ? plan.A1 : plan.A2, g.Az2, 0);
        // After a transition group the closing straight is laid at any length the road takes.
        if (last) LastStraight(ip, f, legOut, 0.0, rec.Name);
    }
};

// The road the pass laid, judged by the rules of the element table (ElementCheck.h): every
// element agrees with itself and meets the one before, within what the typed digits explain. A
// fault is named by the IP whose element (or, at a joint, the element before) shows it. Station
// equations, breaks and kinks between straights are the pass's own and pass.
void JudgeLaidRoad(roadcore::TRoad& road, const TPass& pass) {
    roadcore::THElementCheck before;
    for (int i = 0; i < road.nH; ++i) {
        roadcore::THSegment& s = *road.HSeg[static_cast<std::size_t>(i)];
        const std::size_t k = static_cast<std::size_t>(i);
        const roadcore::THElementCheck c = roadcore::CheckHElement(s, roadcore::NoStaFactor, pass.ElementPrecision[k]);
        if (!c.Ok()) throw TRefusal{pass.ElementIP[k] + WrongData + QString::fromStdString(roadcore::DescribeHElement(c))};
        if (i > 0) {
            const roadcore::THJointCheck j = roadcore::CheckHJoint(*road.HSeg[k - 1], s, pass.ElementPrecision[k - 1],
                                                                   pass.ElementPrecision[k], &before, &c);
            if (!j.Ok())
                throw TRefusal{pass.ElementIP[k - 1] + WrongData + QString::fromStdString(roadcore::DescribeHJoint(j))};
        }
        before = c;
    }
}

} // namespace

int CalcHAlignFromIP(roadcore::TRoad& road, TIPList& list, double startSta, int& ipCalcState,
                     QString& message) {
    message.clear();
    ipCalcState = 1;
    if (!roadcore::WithinRoad(startSta)) {
        ipCalcState = 0;
        message = QStringLiteral("시작 측점: ") + QString::fromStdString(roadcore::DescribeRoadValue(startSta));
        return -1;
    }
    TIPList work = list;
    for (tagIP& r : work)
        ResetComputed(r);
    if (!work.empty()) work.front().StaBTC = startSta;
    roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    TPass pass(*laid, work, startSta);
    message = RunPass([&] {
        pass.Run();
        JudgeLaidRoad(*laid, pass);
    });
    if (!message.isEmpty()) {
        ipCalcState = 0;
        return -1;
    }
    ipCalcState = pass.State;
    if (work.size() > 1) work.back().StaBTC = pass.Station();
    list = std::move(work);
    // The whole table computed: its elements replace the road's.
    ReplaceHorizontalElements(road, *laid);
    return 1;
}

void ReplaceHorizontalElements(roadcore::TRoad& road, roadcore::TRoad& laid) {
    // Emptied first (HasCS with its elements), the road takes the laid ones and leaves laid empty.
    road.ClearN();
    SwapHorizontalElements(road, laid);
}

void SwapHorizontalElements(roadcore::TRoad& a, roadcore::TRoad& b) {
    a.HSeg.swap(b.HSeg);
    std::swap(a.HasCS, b.HasCS);
    a.nH = static_cast<int>(a.HSeg.size());
    b.nH = static_cast<int>(b.HSeg.size());
    a.LookupsChanged();
    b.LookupsChanged();
}

} // namespace ipcalc
