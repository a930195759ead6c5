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

#include "geocalc/geocalc.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace subway {

namespace {

using roadcore::Pi;
using TPoint = ipcalc::TIPPoint;
using ipcalc::Along;
using ipcalc::Dist;
using ipcalc::Finite;

// The IP table's columns of the subway layout.
enum TSubwayColumn { colName, colN, colE, colR, colIPSta, colL, colAOuter, colBInner, colGauge, colIA };

// Fixed-point refinements of the shift and of the laid transition length: enough for the
// millimetre, to which both results are rounded (the series converge in two or three steps for
// transitions that turn less than 0.5 rad).
constexpr int ShiftRefinements = 4;
// m: a connecting element, transition or arc shorter than this is not laid; and the distance
// within which a curve group's computed BTC or ETC station snaps to the typed BP or EP station.
constexpr double TolSubwayLength = 0.01;
// Degrees per (length / radius): 90 / pi, the tangent turn of a transition in degrees is
// 28.6479 L / R (that is L / (2R) in radians).
constexpr double HalfRadToDeg = 28.64788975654116;
constexpr double DegToRad = Pi / 180.0;

const QString OneBlank = QStringLiteral(" ");

double Rnd(double x) {
    return Round(x, 3);
}

// Rounded half up to 0.001: x * 1000 + 0.5 truncated toward zero, as the station sheets do.
double HalfUp3(double x) {
    return std::trunc(x * 1000.0 + 0.5) / 1000.0;
}

TPoint PointOf(const tagIPSub& r) {
    return {r.E, r.N};
}

// A cell that is not a number: the row is named.
struct TBadRow {
    int Row;
};

double Strict(const QString& text, int row) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        throw TBadRow{row};
    }
}

double Optional(const platform::TAdvStringGrid& grid, int col, int row) {
    const QString text = grid.Cells(col, row);
    return text > OneBlank ? Strict(text, row) : 0.0;
}

void Confirm(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "확인", MB_OK | MB_TOPMOST);
}

// An IP that cannot be computed: the pass ends and the road is left alone.
struct TRefusal {
    QString Message;
};

QString CannotCompute(int number) {
    return QStringLiteral("%1 번째 줄의 곡선을 계산할 수 없습니다.").arg(number);
}
// A curve group that does not fit its legs or its typed stations (a straight of negative
// length, stations that run backwards), or an element the road refuses.
QString CheckRow(int number) {
    return QStringLiteral("%1 번째 줄의 데이터를 확인하시오").arg(number);
}

// An element from staS to staE that the road took; the stations must grow along the road.
void Laid(double staS, double staE, bool added, int number) {
    if (!(staE > staS) || !added) throw TRefusal{CheckRow(number)};
}

// The part of a record the pass writes.
void ResetComputed(tagIPSub& r) {
    r.LineLen = r.RL = r.TL1 = r.TL2 = 0.0;
    r.BCE = r.BTCE = r.ECE = r.ETCE = r.BCN = r.BTCN = r.ECN = r.ETCN = 0.0;
    r.StaBTC = r.BTCSta = r.BCStaOrg = r.BCSta = r.ECSta = r.ECStaOrg = r.ETCSta = 0.0;
}

// One IP of the pass (step numbers as in the station sheet's order of work).
void LayIP(roadcore::TRoad& road, TIPSubList& list, int i, TPoint& P, double& sta) {
    const int n = static_cast<int>(list.size());
    const tagIPSub& B = list[i - 1];
    tagIPSub& I = list[i];
    tagIPSub& F = list[i + 1];
    const double R = I.R;
    const double aR = std::fabs(R);
    if (aR == 0.0) throw TRefusal{CannotCompute(i + 1)};
    const double CL1 = I.CL1, CL2 = I.CL2, A1 = I.A1, A2 = I.A2;
    const TPoint pI = PointOf(I), pF = PointOf(F), pB = PointOf(B);

    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    CalcBCCLocal(P.E, P.N, pI.E, pI.N, R, CL1, x1, y1);
    CalcBCCLocal(pF.E, pF.N, pI.E, pI.N, -R, CL2, x2, y2);

    const double az1 = getAZM(pB.E, pB.N, pI.E, pI.N);
    const double az2 = getAZM(pI.E, pI.N, pF.E, pF.N);
    const double d1 = Dist(P, pI);
    const double d2 = Dist(pI, pF);
    const double ia = ipcalc::IntersectionAngle(az1, az2);

    double W;
    double iaDms = I.IA;
    if (iaDms == 0.0) {
        W = ia;
        iaDms = DEGToDMS(ia / DegToRad, 0);
    } else {
        W = DMSToDEG(iaDms) * DegToRad;
    }

    const double aRorg = std::fabs(I.Rorg);
    const double Torg = Rnd(aRorg * std::tan(W / 2.0));
    const double arcOrg = Rnd(aRorg * W);

    // The transition's turn in degrees and its abscissa by the degree form of the clothoid series
    // (the form of the subway transition itself); k is the offset of the design circle's BC
    // from BTC along the tangent.
    const double tau = HalfRadToDeg * CL1 / aR;
    const double t2 = tau * tau;
    const double X =
        Rnd(CL1 * (1.0 - t2 / 32828.0 + t2 * t2 / 2328000000.0 - t2 * t2 * t2 / 331140000000000.0));
    const double Lc = HalfUp3(aR * (DMSToDEG(iaDms) - 2.0 * tau) * DegToRad);
    const double k = Rnd(HalfUp3(X - aR * std::sin(tau * DegToRad)));

    const double scale = aRorg / aR;
    const double BCStaOrg = Rnd(I.IPSta - Torg);
    const double ECStaOrg = Rnd(BCStaOrg + arcOrg);
    const double BTCSta = Rnd(BCStaOrg - k);
    const double BCSta = Rnd(BCStaOrg + CL1 / 2.0 * scale);
    const double ECSta = Rnd(BCSta + Lc * scale);
    double ETCSta = Rnd(ECStaOrg + k);

    const double tau1 = std::fabs(CL1 / (2.0 * R));
    const double tau2 = std::fabs(CL2 / (2.0 * R));
    const ipcalc::TTangents tangents = ipcalc::AsymmetricTangents(aR, x1, y1, tau1, x2, y2, tau2, W);
    const double TL1 = tangents.TL1, TL2 = tangents.TL2;
    const double RL = aR * (W - (tau1 + tau2));
    const double lineIn = d1 - TL1;
    const double lineOut = d2 - TL2;
    if (!Finite({W, iaDms, Torg, arcOrg, X, Lc, k, BCStaOrg, ECStaOrg, BTCSta, BCSta, ECSta, ETCSta, TL1, TL2,
                 RL, lineIn, lineOut}))
        throw TRefusal{CannotCompute(i + 1)};

    I.IA = iaDms;
    I.BCStaOrg = BCStaOrg;
    I.ECStaOrg = ECStaOrg;
    I.BTCSta = BTCSta;
    I.BCSta = BCSta;
    I.ECSta = ECSta;
    I.TL1 = TL1;
    I.TL2 = TL2;
    I.RL = RL;
    I.LineLen = lineIn;
    F.LineLen = lineOut;
    // A straight shorter than the millimetre rounding of the set-out is not laid; one that is
    // really negative means the curve group does not fit its legs.
    if (lineIn < -TolSubwayLength || lineOut < -TolSubwayLength) throw TRefusal{CheckRow(i + 1)};

    TPoint BTC, ETC;
    if (i == 1 && std::fabs(sta - BTCSta) < TolSubwayLength) {
        BTC = PointOf(list.front());
        sta = list.front().IPSta;
    } else {
        BTC = Along(P, I.LineLen, az1);
    }
    if (i == n - 2 && std::fabs(sta - ETCSta) < TolSubwayLength) {
        ETC = PointOf(list.back());
        ETCSta = list.back().IPSta;
    } else {
        ETC = Along(pF, -F.LineLen, az2);
    }
    BTC = {Rnd(BTC.E), Rnd(BTC.N)};
    ETC = {Rnd(ETC.E), Rnd(ETC.N)};
    I.ETCSta = ETCSta;

    TPoint BC, EC;
    CalcBCC(BTC.E, BTC.N, pI.E, pI.N, R, CL1, BC.E, BC.N);
    CalcBCC(ETC.E, ETC.N, pI.E, pI.N, -R, CL2, EC.E, EC.N);
    BC = {Rnd(BC.E), Rnd(BC.N)};
    EC = {Rnd(EC.E), Rnd(EC.N)};
    if (!Finite({BTC.E, BTC.N, ETC.E, ETC.N, BC.E, BC.N, EC.E, EC.N})) throw TRefusal{CannotCompute(i + 1)};
    I.BTCE = BTC.E;
    I.BTCN = BTC.N;
    I.ETCE = ETC.E;
    I.ETCN = ETC.N;
    I.BCE = BC.E;
    I.BCN = BC.N;
    I.ECE = EC.E;
    I.ECN = EC.N;

    // The abscissa directions of the two transitions: the incoming tangent from BTC, and from ETC
    // back toward the IP.
    const double dBI = Dist(pB, pI);
    const double dIF = Dist(pI, pF);
    const double inE = (pI.E - pB.E) / dBI, inN = (pI.N - pB.N) / dBI;
    const double outE = (pI.E - pF.E) / dIF, outN = (pI.N - pF.N) / dIF;
    if (!Finite({inE, inN, outE, outN})) throw TRefusal{CannotCompute(i + 1)};

    // The curve group must not start behind the end of what was laid before it.
    if (BTCSta < sta - TolSubwayLength) throw TRefusal{CheckRow(i + 1)};
    const int row = i + 1;
    if (I.LineLen > TolSubwayLength) {
        Laid(sta, BTCSta, road.AddLine(sta, P.E, P.N, BTCSta, BTC.E, BTC.N, -1), row);
        sta = BTCSta;
    }
    I.StaBTC = sta;
    if (CL1 > TolSubwayLength) {
        Laid(BTCSta, BCSta,
             road.AddSubwayClothoid(BTCSta, BTC.E, BTC.N, BCSta, BC.E, BC.N, R, A1, az1, 1, inE, inN,
                                    BCStaOrg, I.Rorg),
             row);
        sta = BCSta;
    }
    if (RL > TolSubwayLength) {
        Laid(BCSta, ECSta, road.AddCircle(BCSta, BC.E, BC.N, ECSta, EC.E, EC.N, R, -1), row);
        sta = ECSta;
    }
    if (CL2 > TolSubwayLength) {
        Laid(sta, ETCSta,
             road.AddSubwayClothoid(sta, EC.E, EC.N, ETCSta, ETC.E, ETC.N, R, A2, az2, 0, outE, outN,
                                    ECStaOrg, I.Rorg),
             row);
        sta = ETCSta;
    }
    if (i == n - 2 && F.LineLen > TolSubwayLength) {
        Laid(sta, sta + F.LineLen, road.AddLine(sta, ETC.E, ETC.N, sta + F.LineLen, pF.E, pF.N, -1), row);
        sta += F.LineLen;
    }
    P = ETC;
}

} // namespace

double ShiftOf(double L, double S) {
    const double u = L * L / (S * S);
    return L * L / (24.0 * S) * (1.0 - u / 112.0 + u * u / 21120.0 - u * u * u / 6451200.0);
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
            Lt = std::sqrt(qv24 / (1.0 - u / 112.0 + u * u / 21120.0 - u * u * u / 6451200.0));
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

int ReadSubwayIPGrid(const platform::TAdvStringGrid& grid, int bpRow, int epRow, TIPSubList& list) {
    try {
        TIPSubList read;
        for (int row = bpRow; row <= epRow; ++row) {
            tagIPSub rec;
            rec.N = Strict(grid.Cells(colN, row), row);
            rec.E = Strict(grid.Cells(colE, row), row);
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
        Confirm(QString::number(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다."));
        return -1;
    } catch (...) {
        MessageBoxA(nullptr, "IP 자료에 이상이 있습니다.!", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return -1;
    }
}

int CalcHAlignFromSubwayIP(roadcore::TRoad& road, TIPSubList& list, double startSta, int& ipCalcState,
                           QString& message) {
    message.clear();
    ipCalcState = 1;
    const int n = static_cast<int>(list.size());
    if (n <= 1) return -1;
    TIPSubList work = list;
    for (tagIPSub& r : work)
        ResetComputed(r);
    const ipcalc::TScratchRoad laid = ipcalc::ScratchRoad();
    TPoint P = PointOf(work.front());
    double sta = startSta;
    try {
        if (n == 2) {
            const TPoint ep = PointOf(work.back());
            Laid(sta, sta + Dist(P, ep), laid->AddLine(sta, P.E, P.N, sta + Dist(P, ep), ep.E, ep.N, -1), n);
        }
        for (int i = 1; i <= n - 2; ++i)
            LayIP(*laid, work, i, P, sta);
    } catch (const TRefusal& refusal) {
        message = refusal.Message;
    } catch (const std::exception&) {
        message = QStringLiteral("IP 자료에 이상이 있습니다.!");
    }
    if (!message.isEmpty()) {
        ipCalcState = 0;
        return -1;
    }
    list = std::move(work);
    // The whole table computed: its elements replace the road's.
    ipcalc::ReplaceHorizontalElements(road, *laid);
    return 1;
}

} // namespace subway
