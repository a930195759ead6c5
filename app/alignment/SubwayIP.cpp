// The subway IP type: reading the table with the derivation of the laid curve, and the pass that
// lays the alignment.
//
// The derivation follows the railway practice of laying the track's centre circle inside the
// design circle: R0 = R + D/2 is the outer rail's radius, S = R0 - p(L, S) the circle shifted
// by the transition's own shift (a fixed point, refined four times from the first-order shift
// L^2/(24 R0)), v = S - A' the laid radius; the laid transition length L' then makes the
// clothoid's shift equal to q = R - v, solved from p(L', v) = q by the same series, again four
// refinements from L' = sqrt(24 q v).

#include "SubwayIP.h"

#include <cmath>
#include <exception>

#include "PassGeometry.h"
#include "StrictCell.h"

#include "geocalc/geocalc.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

namespace subway {

namespace {

using tablecells::StrictCell;
using tablecells::TBadRow;

using roadcore::RadPerDeg;
using TPoint = ipcalc::TIPPoint;
using ipcalc::Along;
using ipcalc::Dist;
using ipcalc::Finite;
using ipcalc::TRefusal;

// The IP table's columns of the subway layout.
enum TSubwayColumn { colName, colN, colE, colR, colIPSta, colL, colAOuter, colBInner, colGauge, colIA };

// Fixed-point refinements of the shift and of the laid transition length: enough for the
// millimetre, to which both results are rounded (the series converge in two or three steps for
// transitions that turn less than 0.5 rad).
constexpr int ShiftRefinements = 4;
// m: a connecting element, transition or arc shorter than this is not laid; and the distance
// within which a curve group's computed BTC or ETC station snaps to the typed BP or EP station.
constexpr double TolSubwayLength = 0.01;
// m: the millimetre rounding of the set-out sheet leaves BTC and ETC up to this far from where
// the straight between two curve groups would put them: a straight of this length or less, in
// either direction, is none, and the next group starts where the last one ended.
constexpr double TolSheetJoin = 0.002;
// Degrees per (length / radius): 90 / pi, the tangent turn of a transition in degrees is
// 28.6479 L / R (that is L / (2R) in radians).
constexpr double HalfRadToDeg = 28.64788975654116;

double Rnd(double x) {
    return Round(x, 3);
}

// mm per m: the station sheets round to the millimetre.
constexpr double MmPerM = 1000.0;

// Rounded half up to 0.001: x * 1000 + 0.5 truncated toward zero, as the station sheets do.
double HalfUp3(double x) {
    return std::trunc(x * MmPerM + 0.5) / MmPerM;
}

TPoint PointOf(const tagIPSub& r) {
    return {r.E, r.N};
}

double Optional(const platform::TAdvStringGrid& grid, int col, int row) {
    const QString text = grid.Cells(col, row);
    return platform::CellFilled(text) ? StrictCell(text, row) : 0.0;
}

void Confirm(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "확인", MB_OK | MB_TOPMOST);
}

QString CannotCompute(int number) {
    return QStringLiteral("%1 번째 줄의 곡선을 계산할 수 없습니다.").arg(number);
}
// A curve group that does not fit its legs or its typed stations (a straight of negative
// length, stations that run backwards), or an element the road refuses.
QString CheckRow(int number) {
    return QStringLiteral("%1 번째 줄의 데이터를 확인하시오").arg(number);
}
// m to the millimetre of the station sheets.
QString Mm(double v) {
    return FormatFloat(QStringLiteral("0.000"), v);
}
// The curve group's tangent (m) is longer than its leg (m) by overlap. An overlap longer than the
// leg itself says nothing of the road: the tangent's and the leg's lengths are told then.
QString Overlaps(int number, double overlap, double tangent, double leg) {
    const QString why = CheckRow(number) + QStringLiteral("\n\n곡선이 IP 사이에 들어가지 않습니다. ");
    if (overlap <= leg) return why + QStringLiteral("(겹침 %1 m)").arg(Mm(overlap));
    return why + QStringLiteral("(접선 길이 %1 m, IP 사이 %2 m)").arg(Mm(tangent), Mm(leg));
}
// The curve group's BTC station btc lies behind end, the station where the road laid before it ends.
QString Behind(int number, double btc, double end) {
    return CheckRow(number) + QStringLiteral("\n\nBTC 측점 %1 이 앞 선형의 끝 측점 %2 보다 앞에 있습니다.")
                                  .arg(Mm(btc), Mm(end));
}

// An element from staS to staE that the road took; the stations must grow along the road, and
// the element must agree with itself (values a road can have, stations that follow its length
// within the station factors the files allow): typed stations or an angle no road has are
// refused here, naming what disagrees.
void Laid(roadcore::TRoad& road, double staS, double staE, bool added, int number) {
    if (!(staE > staS) || !added) throw TRefusal{CheckRow(number)};
    // The pass stations a circle along the design radius (a factor |Rorg| / |R|, which the adder
    // took from the stations): its own figure, held to the factors a road can have.
    roadcore::THSegment& seg = *road.HSeg.back();
    const roadcore::THElementCheck c = roadcore::CheckHElement(seg, seg.IOStaMult);
    if (!c.Ok())
        throw TRefusal{CheckRow(number) + QStringLiteral("\n\n") +
                       QString::fromStdString(roadcore::DescribeHElement(c))};
}

// The part of a record the pass writes.
void ResetComputed(tagIPSub& r) {
    r.ClearCurveGroup();
    r.LineLen = r.StaBTC = r.BTCSta = r.BCStaOrg = r.BCSta = r.ECSta = r.ECStaOrg = r.ETCSta = 0.0;
}

// One curve group of the pass as computed from its IP and neighbours, before anything is laid:
// the IP's record with the computed values (intersection angle, the design circle's and the
// laid group's stations in m, tangent lengths, laid arc, the straight before and the four
// points), the straight after the group, and the directions along which the two transitions lay
// their abscissas.
struct TSubwayGroup {
    tagIPSub Rec;
    double LineOut = 0.0;
    double Az1 = 0.0, Az2 = 0.0; // incoming and outgoing tangent azimuths (rad)
    double StartSta = 0.0;       // the running station; BP's own when BTC falls on BP
    TPoint BTC, ETC, BC, EC;
    double InE = 0.0, InN = 0.0, OutE = 0.0, OutN = 0.0;
};

// The station sheet's stations of the group at rec (its intersection angle IA in D.MMSS, W in
// rad): the design circle's BC and EC from the IP station, and the laid group's BTC, BC, EC and
// ETC, all to the millimetre. False when a value is not finite.
bool SheetStations(tagIPSub& rec, double W) {
    const double aR = std::fabs(rec.R);
    const double CL1 = rec.CL1;
    const double aRorg = std::fabs(rec.Rorg);
    const double Torg = Rnd(aRorg * std::tan(W / 2.0));
    const double arcOrg = Rnd(aRorg * W);

    // The transition's turn in degrees and its abscissa by the degree form of the clothoid series
    // (the form of the subway transition itself); k is the offset of the design circle's BC
    // from BTC along the tangent.
    const double tau = HalfRadToDeg * CL1 / aR;
    const double t2 = tau * tau;
    const double X =
        Rnd(CL1 * (1.0 - t2 / 32828.0 + t2 * t2 / 2328000000.0 - t2 * t2 * t2 / 331140000000000.0));
    const double Lc = HalfUp3(aR * (roadcore::DmsToDeg(rec.IA) - 2.0 * tau) * RadPerDeg);
    const double k = Rnd(HalfUp3(X - aR * std::sin(tau * RadPerDeg)));

    const double scale = aRorg / aR;
    rec.BCStaOrg = Rnd(rec.IPSta - Torg);
    rec.ECStaOrg = Rnd(rec.BCStaOrg + arcOrg);
    rec.BTCSta = Rnd(rec.BCStaOrg - k);
    rec.BCSta = Rnd(rec.BCStaOrg + CL1 / 2.0 * scale);
    rec.ECSta = Rnd(rec.BCSta + Lc * scale);
    rec.ETCSta = Rnd(rec.ECStaOrg + k);
    return Finite(
        {Torg, arcOrg, X, Lc, k, rec.BCStaOrg, rec.ECStaOrg, rec.BTCSta, rec.BCSta, rec.ECSta, rec.ETCSta});
}

// Computes the curve group at IP i from the point P and running station sta where the laying
// stands. Throws TRefusal when the group cannot be computed or does not fit (the IP's row).
TSubwayGroup ComputeGroup(const TIPSubList& list, int i, TPoint P, double sta) {
    const int n = static_cast<int>(list.size());
    const tagIPSub& B = list[i - 1];
    const tagIPSub& I = list[i];
    const tagIPSub& F = list[i + 1];
    const double R = I.R;
    const double aR = std::fabs(R);
    const TPoint pI = PointOf(I), pF = PointOf(F), pB = PointOf(B);
    const ipcalc::TCorner corner = ipcalc::Corner(pB, pI, pF);
    if (ipcalc::LegsReverse(corner, pB, pI, pF)) throw ipcalc::Reversal(CheckRow(i + 1), corner.IA);
    if (aR == 0.0) throw TRefusal{CannotCompute(i + 1)};
    const double CL1 = I.CL1, CL2 = I.CL2;
    TSubwayGroup g;
    g.Rec = I;
    g.StartSta = sta;

    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    CalcBCCLocal(P.E, P.N, pI.E, pI.N, R, CL1, x1, y1);
    CalcBCCLocal(pF.E, pF.N, pI.E, pI.N, -R, CL2, x2, y2);

    g.Az1 = corner.Az1;
    g.Az2 = corner.Az2;
    const double d1 = Dist(P, pI);
    const double d2 = Dist(pI, pF);
    const double ia = corner.IA;

    double W;
    // An intersection angle left blank is the one of the legs.
    if (g.Rec.IA == 0.0) {
        W = ia;
        g.Rec.IA = roadcore::DegToDms(ia / RadPerDeg);
        g.Rec.IAComputed = 1.0;
    } else {
        W = roadcore::DmsToDeg(g.Rec.IA) * RadPerDeg;
    }

    if (!SheetStations(g.Rec, W)) throw TRefusal{CannotCompute(i + 1)};

    const double tau1 = std::fabs(CL1 / (2.0 * R));
    const double tau2 = std::fabs(CL2 / (2.0 * R));
    const ipcalc::TTangents tangents = ipcalc::AsymmetricTangents(aR, x1, y1, tau1, x2, y2, tau2, W);
    g.Rec.TL1 = tangents.TL1;
    g.Rec.TL2 = tangents.TL2;
    g.Rec.RL = aR * (W - (tau1 + tau2));
    g.Rec.LineLen = d1 - g.Rec.TL1;
    g.LineOut = d2 - g.Rec.TL2;
    if (!Finite({W, g.Rec.IA, g.Rec.TL1, g.Rec.TL2, g.Rec.RL, g.Rec.LineLen, g.LineOut}))
        throw TRefusal{CannotCompute(i + 1)};
    // A straight within the sheet's rounding is none; one that is negative beyond it means the
    // curve group does not fit its legs.
    if (g.Rec.LineLen < -TolSheetJoin || g.LineOut < -TolSheetJoin)
        throw TRefusal{g.Rec.LineLen <= g.LineOut ? Overlaps(i + 1, -g.Rec.LineLen, g.Rec.TL1, d1)
                                                  : Overlaps(i + 1, -g.LineOut, g.Rec.TL2, d2)};

    if (i == 1 && std::fabs(g.StartSta - g.Rec.BTCSta) < TolSubwayLength) {
        g.BTC = PointOf(list.front());
        g.StartSta = list.front().IPSta;
    } else if (std::fabs(g.Rec.LineLen) <= TolSheetJoin) {
        // No straight: the group starts where the last one ended, in position and in station
        // (the typed stations put BTC there within the rounding).
        g.BTC = P;
        if (std::fabs(g.Rec.BTCSta - sta) <= roadcore::TolConsistency) g.Rec.BTCSta = sta;
    } else {
        g.BTC = Along(P, g.Rec.LineLen, g.Az1);
    }
    if (i == n - 2 && std::fabs(g.StartSta - g.Rec.ETCSta) < TolSubwayLength) {
        g.ETC = PointOf(list.back());
        g.Rec.ETCSta = list.back().IPSta;
    } else {
        g.ETC = Along(pF, -g.LineOut, g.Az2);
    }
    g.BTC = {Rnd(g.BTC.E), Rnd(g.BTC.N)};
    g.ETC = {Rnd(g.ETC.E), Rnd(g.ETC.N)};

    CalcBCC(g.BTC.E, g.BTC.N, pI.E, pI.N, R, CL1, g.BC.E, g.BC.N);
    CalcBCC(g.ETC.E, g.ETC.N, pI.E, pI.N, -R, CL2, g.EC.E, g.EC.N);
    g.BC = {Rnd(g.BC.E), Rnd(g.BC.N)};
    g.EC = {Rnd(g.EC.E), Rnd(g.EC.N)};
    if (!Finite({g.BTC, g.ETC, g.BC, g.EC})) throw TRefusal{CannotCompute(i + 1)};
    ipcalc::PutPoint(g.BTC, g.Rec.BTCE, g.Rec.BTCN);
    ipcalc::PutPoint(g.ETC, g.Rec.ETCE, g.Rec.ETCN);
    ipcalc::PutPoint(g.BC, g.Rec.BCE, g.Rec.BCN);
    ipcalc::PutPoint(g.EC, g.Rec.ECE, g.Rec.ECN);

    // The abscissa directions of the two transitions: the incoming tangent from BTC, and from ETC
    // back toward the IP.
    const double dBI = Dist(pB, pI);
    const double dIF = Dist(pI, pF);
    g.InE = (pI.E - pB.E) / dBI;
    g.InN = (pI.N - pB.N) / dBI;
    g.OutE = (pI.E - pF.E) / dIF;
    g.OutN = (pI.N - pF.N) / dIF;
    if (!Finite({g.InE, g.InN, g.OutE, g.OutN})) throw TRefusal{CannotCompute(i + 1)};

    // The curve group must not start behind the end of what was laid before it.
    if (g.Rec.BTCSta < g.StartSta - TolSubwayLength) throw TRefusal{Behind(i + 1, g.Rec.BTCSta, g.StartSta)};
    return g;
}

// Lays the group of IP I from the point P: the straight up to BTC, the two transitions and the
// arc, and after the last IP the straight to EP (to). Moves P and sta to the group's end. A typed
// IP station that the straight's length does not give goes into typed.
void LayGroup(roadcore::TRoad& road, const TSubwayGroup& g, tagIPSub& I, TPoint to, bool last, int row,
              TPoint& P, double& sta, std::vector<TTypedStation>& typed) {
    const double lineOut = g.LineOut;
    const double R = I.R;
    sta = g.StartSta;
    if (g.Rec.LineLen > TolSheetJoin && !(g.BTC.E == P.E && g.BTC.N == P.N)) {
        Laid(road, sta, g.Rec.BTCSta, road.AddLine(sta, P.E, P.N, g.Rec.BTCSta, g.BTC.E, g.BTC.N, -1), row);
        const roadcore::THElementCheck c = roadcore::CheckHElement(*road.HSeg.back());
        if (c.Equation)
            typed.push_back({row, I.IPSta, I.IPSta - (c.StaLength - c.GeomLength), road.nH - 1, false});
        sta = g.Rec.BTCSta;
    } else if (road.nH > 0 && std::fabs(g.Rec.BTCSta - sta) > roadcore::TolConsistency) {
        // No straight: the group starts where the last one ended, at its own station.
        typed.push_back({row, I.IPSta, I.IPSta - (g.Rec.BTCSta - sta), road.nH, true});
    }
    I.StaBTC = sta;
    if (I.CL1 > TolSubwayLength) {
        Laid(road, g.Rec.BTCSta, g.Rec.BCSta,
             road.AddSubwayClothoid(g.Rec.BTCSta, g.BTC.E, g.BTC.N, g.Rec.BCSta, g.BC.E, g.BC.N, R, I.A1,
                                    g.Az1, 1, g.InE, g.InN, g.Rec.BCStaOrg, I.Rorg),
             row);
        sta = g.Rec.BCSta;
    }
    if (g.Rec.RL > TolSubwayLength) {
        Laid(road, g.Rec.BCSta, g.Rec.ECSta,
             road.AddCircle(g.Rec.BCSta, g.BC.E, g.BC.N, g.Rec.ECSta, g.EC.E, g.EC.N, R, -1), row);
        sta = g.Rec.ECSta;
    }
    if (I.CL2 > TolSubwayLength) {
        Laid(road, sta, g.Rec.ETCSta,
             road.AddSubwayClothoid(sta, g.EC.E, g.EC.N, g.Rec.ETCSta, g.ETC.E, g.ETC.N, R, I.A2, g.Az2, 0,
                                    g.OutE, g.OutN, g.Rec.ECStaOrg, I.Rorg),
             row);
        sta = g.Rec.ETCSta;
    }
    if (last && lineOut > TolSheetJoin) {
        Laid(road, sta, sta + lineOut, road.AddLine(sta, g.ETC.E, g.ETC.N, sta + lineOut, to.E, to.N, -1), row);
        sta += lineOut;
    }
    P = g.ETC;
}

// One IP of the pass: computed whole, written into the records, then laid.
void LayIP(roadcore::TRoad& road, TIPSubList& list, int i, TPoint& P, double& sta,
           std::vector<TTypedStation>& typed) {
    const TSubwayGroup g = ComputeGroup(list, i, P, sta);
    list[i] = g.Rec;
    list[i + 1].LineLen = g.LineOut;
    const bool last = i == static_cast<int>(list.size()) - 2;
    LayGroup(road, g, list[i], PointOf(list[i + 1]), last, i + 1, P, sta, typed);
}

} // namespace

namespace {

// The four-term series in u = (L / S)^2 that multiplies the shift's first term L^2 / (24 S);
// the laid transition length is solved from the same series.
double ShiftSeries(double u) {
    return 1.0 - u / 112.0 + u * u / 21120.0 - u * u * u / 6451200.0;
}

} // namespace

double ShiftOf(double L, double S) {
    const double u = L * L / (S * S);
    return L * L / (24.0 * S) * ShiftSeries(u);
}

bool DeriveCurve(tagIPSub& rec) {
    const double R = std::fabs(rec.Rorg);
    const double L = rec.Cl1org;
    double v = 0.0, Lt = 0.0, A = 0.0, p = 0.0;
    if (R > 0.0) {
        const double R0 = Rnd(R + rec.Gauge / 2.0);
        double S = R0 - L * L / (24.0 * R0);
        for (int step = 0; step < ShiftRefinements; ++step) {
            p = ShiftOf(L, S);
            S = R0 - p;
        }
        S = Rnd(S);
        p = Rnd(p);
        v = Rnd(S - rec.AOuter);
        const double q = Rnd(R - v);
        const double qv24 = 24.0 * q * v;
        if (!(qv24 >= 0.0) || v == 0.0) return false;
        Lt = std::sqrt(qv24);
        for (int step = 0; step < ShiftRefinements; ++step) {
            const double u = Lt * Lt / (v * v);
            Lt = std::sqrt(qv24 / ShiftSeries(u));
        }
        Lt = Rnd(Lt);
        A = std::sqrt(std::fabs(v * Lt));
        if (!Finite({v, Lt, A, p})) return false;
    }
    rec.R = v;
    rec.CL1 = rec.CL2 = rec.CLCalc = Lt;
    rec.A1 = rec.A2 = A;
    rec.Shift = p;
    return true;
}

void SignRadii(TIPSubList& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 1; i <= n - 2; ++i) {
        const tagIPSub &b = list[i - 1], &f = list[i + 1];
        tagIPSub& r = list[i];
        const int c = CCW(b.E, b.N, r.E, r.N, f.E, f.N);
        if (c < 0 && r.R < 0.0) {
            r.R = std::fabs(r.R);
            r.Rorg = std::fabs(r.Rorg);
        } else if (c >= 0 && !(r.R < 0.0)) {
            r.R = -std::fabs(r.R);
            r.Rorg = -std::fabs(r.Rorg);
        }
    }
}

int ReadSubwayIPGrid(const platform::TAdvStringGrid& grid, int bpRow, int epRow, TIPSubList& list,
                     QString* fault) {
    try {
        TIPSubList read;
        for (int row = bpRow; row <= epRow; ++row) {
            tagIPSub rec;
            rec.N = StrictCell(grid.Cells(colN, row), row);
            rec.E = StrictCell(grid.Cells(colE, row), row);
            rec.Rorg = std::fabs(Optional(grid, colR, row));
            rec.IPSta = Optional(grid, colIPSta, row);
            rec.Cl1org = rec.Cl2org = Optional(grid, colL, row);
            rec.AOuter = Optional(grid, colAOuter, row);
            rec.BInner = Optional(grid, colBInner, row);
            rec.Gauge = Optional(grid, colGauge, row);
            rec.IA = Optional(grid, colIA, row);
            if (!DeriveCurve(rec)) throw TBadRow{row};
            read.push_back(rec);
        }
        SignRadii(read);
        list.insert(list.end(), read.begin(), read.end());
        return static_cast<int>(list.size());
    } catch (const TBadRow& bad) {
        const QString text = QString::number(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다.");
        if (fault)
            *fault = text;
        else
            Confirm(text);
        return -1;
    } catch (const std::exception&) {
        if (fault)
            *fault = QStringLiteral("IP 자료에 이상이 있습니다.!");
        else
            MessageBoxA(nullptr, "IP 자료에 이상이 있습니다.!", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return -1;
    }
}

QString TypedStationsQuestion(const std::vector<TTypedStation>& typed) {
    QString text = QStringLiteral("IP 측점이 직선 길이로 계산한 측점과 다릅니다.\n");
    const auto f3 = [](double v) { return QString::number(v, 'f', 3); };
    for (const TTypedStation& t : typed)
        text += QStringLiteral("\n%1 번째 줄: 입력 측점 %2, 계산 측점 %3 (%4 m, %5)")
                    .arg(t.Row)
                    .arg(f3(t.Typed), f3(t.Computed), f3(t.Typed - t.Computed),
                         t.Break ? QStringLiteral("측점 끊김") : QStringLiteral("측점 방정식"));
    return text + QStringLiteral("\n\n입력된 대로 적용하시겠습니까?");
}

int CalcHAlignFromSubwayIP(roadcore::TRoad& road, TIPSubList& list, double startSta, int& ipCalcState,
                           QString& message, std::vector<TTypedStation>* typed) {
    message.clear();
    ipCalcState = 1;
    const int n = static_cast<int>(list.size());
    if (n <= 1) return -1;
    TIPSubList work = list;
    for (tagIPSub& r : work)
        ResetComputed(r);
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    TPoint P = PointOf(work.front());
    double sta = startSta;
    std::vector<TTypedStation> steps;
    // An IP that cannot be computed ends the pass, and the road is left alone.
    message = ipcalc::RunPass([&] {
        if (n == 2) {
            const TPoint ep = PointOf(work.back());
            Laid(*laid, sta, sta + Dist(P, ep), laid->AddLine(sta, P.E, P.N, sta + Dist(P, ep), ep.E, ep.N, -1), n);
            sta += Dist(P, ep);
        }
        for (int i = 1; i <= n - 2; ++i)
            LayIP(*laid, work, i, P, sta, steps);
    });
    if (!message.isEmpty()) {
        ipCalcState = 0;
        return -1;
    }
    // The stations where the road starts and ends, for the report's first and last lines: BP's and
    // EP's typed IP stations are mostly empty, and the start is the one the page typed.
    work.front().StaBTC = laid->nH > 0 ? laid->HSeg.front()->StaS : startSta;
    work.back().StaBTC = sta;
    list = std::move(work);
    if (typed) *typed = std::move(steps);
    // The whole table computed: its elements replace the road's.
    ipcalc::ReplaceHorizontalElements(road, *laid);
    return 1;
}

} // namespace subway
