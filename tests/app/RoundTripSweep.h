#pragma once
// The round-trip sweep: roads laid through the pages, saved and opened again (see
// RoundTripSweepTest.cpp for what it holds). The roads, the fixture and the run of one selection
// of road kinds and files.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "FolderFiles.h"
#include "IPGrid.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/CXSlopeSeg.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace roundtrip {

using TRows = std::vector<std::vector<QString>>;

// A button or menu command of the window. Called through a function object rather than a member
// pointer: the sanitizer build (unoptimised) corrupted the caller's frame on member-pointer calls.
using TClick = std::function<void(TF1&)>;
template <void (TF1::*Command)(QObject*)> void Click(TF1& window) {
    (window.*Command)(nullptr);
}

// The files a road is opened again from (each road is saved in all of them).
enum TFile : int {
    fProject = 1,     // the project file, through the menu
    fPlanText = 2,    // the plan text file, through the element page
    fProfileText = 4, // the profile text file, through the vertical element page
    fIPTable = 8,     // the IP table file, through the IP page (roads laid from IPs)
    fVIPTable = 16,   // the VIP table file, through the VIP page (profiles laid from VIPs)
    fEveryFile = 31
};

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;
// m: how far the reopened road may lie from the laid one: 0.1 mm as the files' 4 decimals give
// it. Each stored value is known to 0.05 mm, so a point between an element's stored ends lies
// within 0.05 mm times the square root of 2 of the laid one across the road and 0.05 mm along it
// (its station).
inline const double Same = 0.05e-3 * (1.0 + std::sqrt(2.0));
// m: the plan's end against the typed EP, for an apply that laid nothing or something else.
constexpr double NearTyped = 0.05;

inline QString F(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// A fixed sequence: the raw 32-bit output of mt19937 is the same everywhere.
struct TRandom {
    std::mt19937 G;
    double U(double a, double b) { return a + (b - a) * (G() / 4294967296.0); }
    int I(int n) { return static_cast<int>(G() % static_cast<unsigned>(n)); }
    double Sign() { return I(2) ? 1.0 : -1.0; }
    // A value of a to b with a random sign (the sign drawn first).
    double Signed(double a, double b) {
        const double sign = Sign();
        return sign * U(a, b);
    }
};

// A point by (northing, easting).
struct TPt {
    double N = 0.0, E = 0.0;
};
// A start point about a projected grid's origin.
inline TPt Origin(TRandom& rnd) {
    return {rnd.U(4140000, 4160000), rnd.U(290000, 310000)};
}
// A straight between two IP curves (m).
inline double Straight(TRandom& rnd) {
    const double straights[] = {0.5, 2, 5, 20, 100};
    return straights[rnd.I(5)];
}
inline TPt Ahead(TPt p, double az, double d) {
    return {p.N + d * std::cos(az), p.E + d * std::sin(az)};
}

// ---- horizontal IP chains

// The tangent lengths of a curve at an IP turning by ia (rad) with radius R and transition
// parameters a1, a2 (0: none): the clothoid's shift p and abscissa offset m from the series of
// its end point.
struct TTangents {
    double T1 = 0.0, T2 = 0.0, Tau = 0.0;
};
inline TTangents Tangents(double ia, double R, double a1, double a2) {
    double p[2] = {0, 0}, m[2] = {0, 0}, tau = 0;
    const double as[2] = {a1, a2};
    for (int k = 0; k < 2; ++k) {
        if (as[k] <= 0.0) continue;
        const double L = as[k] * as[k] / R, t = L / (2.0 * R), t2 = t * t;
        const double X = L * (1 - t2 / 10 + t2 * t2 / 216 - t2 * t2 * t2 / 9360);
        const double Y = L * (t / 3 - t * t2 / 42 + t * t2 * t2 / 1320 - t * t2 * t2 * t2 / 75600);
        p[k] = Y - R * (1 - std::cos(t));
        m[k] = X - R * std::sin(t);
        tau += t;
    }
    if (R <= 0.0) return {};
    return {m[0] + (R + p[1]) / std::sin(ia) - (R + p[0]) / std::tan(ia),
            m[1] + (R + p[0]) / std::sin(ia) - (R + p[1]) / std::tan(ia), tau};
}

// One IP of a chain: its turn (rad, positive right), radius (0: none) and parameters.
struct TIPSpec {
    double Turn = 0.0, R = 0.0, A1 = 0.0, A2 = 0.0, X = 0.0;
};

// The IP table of a chain from p0 along az0: each leg the tangents at its ends plus a straight.
// cubic: the IPs' X is the cubic parabola's transition length.
inline TRows IPChainRows(TPt p0, double az0, const std::vector<TIPSpec>& ips,
                         const std::vector<double>& straights, int decimals, bool cubic) {
    TRows rows{{"BP", F(p0.N, decimals), F(p0.E, decimals)}};
    TPt p = p0;
    double az = az0, before = 0.0;
    for (std::size_t i = 0; i <= ips.size(); ++i) {
        TTangents t;
        if (i < ips.size() && ips[i].R > 0.0) {
            const double a = cubic ? std::sqrt(ips[i].X * ips[i].R) : 0.0;
            t = Tangents(std::fabs(ips[i].Turn), ips[i].R, cubic ? a : ips[i].A1, cubic ? a : ips[i].A2);
        }
        p = Ahead(p, az, before + t.T1 + straights[i]);
        if (i == ips.size()) {
            rows.push_back({"EP", F(p.N, decimals), F(p.E, decimals)});
            break;
        }
        const TIPSpec& s = ips[i];
        std::vector<QString> row{QStringLiteral("IP%1").arg(i + 1), F(p.N, decimals), F(p.E, decimals)};
        if (s.R > 0.0) {
            row.push_back(F(s.R, 0));
            if (cubic) {
                row.push_back(F(s.X, 0));
            } else if (s.A1 > 0.0 || s.A2 > 0.0) {
                row.push_back(s.A1 > 0.0 ? F(s.A1, 0) : QString());
                row.push_back(s.A2 > 0.0 ? F(s.A2, 0) : QString());
            }
        }
        rows.push_back(row);
        az += s.Turn;
        before = t.T2;
    }
    return rows;
}

// ---- the road of one case

struct TRoadCase {
    std::string Category, Name;
    // The plan: an IP table of a type with its start station, or an element table.
    int IPType = -1;
    TRows IPRows, ElementRows;
    QString StartSta;
    // The profile: a VIP table, or a vertical element table; neither: a VIP table along the plan.
    TRows VIPRows, VElementRows;
    // Cross slopes: rows of two lanes a side (none: no cross slopes).
    TRows XSRows;
};

// The straights of a chain of ips IPs: the first and last of shortestEnd to 200 m, those between
// curves extra plus one of Straight's.
inline std::vector<double> Legs(TRandom& rnd, std::size_t ips, double shortestEnd, double extra) {
    std::vector<double> legs{rnd.U(shortestEnd, 200)};
    for (std::size_t i = 1; i < ips; ++i)
        legs.push_back(extra + Straight(rnd));
    legs.push_back(rnd.U(shortestEnd, 200));
    return legs;
}
// The IP table of a chain from a random start point and azimuth.
inline TRows IPChainRows(const std::vector<TIPSpec>& ips, const std::vector<double>& straights, int decimals,
                         bool cubic, TRandom& rnd) {
    const TPt p0 = Origin(rnd);
    return IPChainRows(p0, rnd.U(0, 2 * Pi), ips, straights, decimals, cubic);
}

inline TRoadCase NewCase(const std::string& category, const std::string& name) {
    TRoadCase c;
    c.Category = category;
    c.Name = name;
    return c;
}

// A road of an IP table typed to decimals, from a start station of whole metres.
inline TRoadCase ChainCase(const std::string& kind, int decimals, const std::string& name, int ipType,
                           TRows rows, TRandom& rnd) {
    TRoadCase c = NewCase(kind + " to " + std::to_string(decimals) + " decimals", name);
    c.IPType = ipType;
    c.IPRows = std::move(rows);
    c.StartSta = F(std::round(rnd.U(0, 5000)), 0);
    return c;
}

// The simple profile along a plan from start to end (stations to mm): one vertical curve.
inline TRows ProfileAlong(double start, double end) {
    const double mid = std::round((start + end) / 2.0 * 1000.0) / 1000.0;
    const double L = std::fmin(100.0, std::floor((end - start) / 3.0));
    return {{"BP", F(start, 3), "100.000"},
            {"VIP1", F(mid, 3), "103.500", F(L, 0)},
            {"EP", F(end, 3), "101.250"}};
}

// ---- what is compared

struct TSnapshot {
    int nH = 0, nV = 0;
    double PlanFrom = 0, PlanTo = 0, ProfileFrom = 0, ProfileTo = 0;
    std::vector<double> Stations;
    std::vector<double> Values; // per station: E, N, elevation; then the cross slopes
};

// The road at stations, each brought within the road's own ends (a reopened road may end a
// fraction of a millimetre before the laid one; its ends are compared apart).
inline TSnapshot Snap(roadcore::TRoad& road, const std::vector<double>& stations) {
    TSnapshot s;
    s.nH = road.nH;
    s.nV = road.nV;
    if (road.nH > 0) {
        s.PlanFrom = road.HSeg.front()->StaS;
        s.PlanTo = road.HSeg.back()->StaE;
    }
    if (road.nV > 0) {
        s.ProfileFrom = road.VSeg.front()->StaStart;
        s.ProfileTo = road.VSeg.back()->StaEnd;
    }
    s.Stations = stations;
    for (double sta : stations) {
        double E = NAN, N = NAN, dir = 0.0;
        int seg = 0;
        if (road.nH > 0 && road.CalcStaCoord(std::clamp(sta, s.PlanFrom, s.PlanTo), E, N, dir, seg) != 1)
            E = N = NAN;
        s.Values.insert(
            s.Values.end(),
            {E, N, road.nV > 0 ? road.CalcElev(std::clamp(sta, s.ProfileFrom, s.ProfileTo)) : 0.0});
    }
    for (const auto* side : {&road.XSlopeL, &road.XSlopeR})
        for (const roadcore::CXSlopeSeg* x : *side) {
            s.Values.insert(s.Values.end(), {x->Sta, double(x->Count)});
            for (int k = 0; k < x->Count; ++k)
                s.Values.insert(s.Values.end(), {x->Width[k], x->Step[k], x->SlopePct[k]});
        }
    return s;
}

// The stations of the laid road: every element's ends and every 20 m, plan and profile.
inline std::vector<double> StationsOf(const roadcore::TRoad& road) {
    std::vector<double> out;
    for (const roadcore::THSegment* h : road.HSeg) {
        const int n = static_cast<int>(std::ceil((h->StaE - h->StaS) / 20.0));
        for (int i = 0; i <= n; ++i)
            out.push_back(std::fmin(h->StaS + 20.0 * i, h->StaE));
    }
    for (const roadcore::TVSegment* v : road.VSeg)
        out.insert(out.end(), {v->StaStart, (v->StaStart + v->StaEnd) / 2.0, v->StaEnd});
    return out;
}

// What differs between a laid and a reopened road (plan: the plan's points; profile: the
// elevations; slopes: the cross slopes), or the empty text.
inline std::string Difference(const TSnapshot& laid, const TSnapshot& now, bool plan, bool profile,
                              bool slopes) {
    if (plan && now.nH != laid.nH)
        return "plan of " + std::to_string(now.nH) + " elements for " + std::to_string(laid.nH);
    if (profile && now.nV != laid.nV)
        return "profile of " + std::to_string(now.nV) + " elements for " + std::to_string(laid.nV);
    if (plan &&
        !(std::fabs(now.PlanFrom - laid.PlanFrom) <= Same && std::fabs(now.PlanTo - laid.PlanTo) <= Same))
        return "plan from " + std::to_string(now.PlanFrom) + " to " + std::to_string(now.PlanTo);
    if (profile && !(std::fabs(now.ProfileFrom - laid.ProfileFrom) <= Same &&
                     std::fabs(now.ProfileTo - laid.ProfileTo) <= Same))
        return "profile from " + std::to_string(now.ProfileFrom) + " to " + std::to_string(now.ProfileTo);
    const std::size_t points = laid.Stations.size();
    // The farthest point of each.
    double planOff = 0.0, elevOff = 0.0, planAt = 0.0, elevAt = 0.0;
    for (std::size_t i = 0; i < points; ++i) {
        const double* a = &laid.Values[3 * i];
        const double* b = &now.Values[3 * i];
        const double d = std::hypot(a[0] - b[0], a[1] - b[1]), dz = std::fabs(a[2] - b[2]);
        if (plan && !(d <= planOff)) planOff = d, planAt = laid.Stations[i];
        if (profile && !(dz <= elevOff)) elevOff = dz, elevAt = laid.Stations[i];
    }
    if (!(planOff <= Same))
        return "plan point at station " + std::to_string(planAt) + " moved " + std::to_string(planOff) + " m";
    if (!(elevOff <= Same))
        return "elevation at station " + std::to_string(elevAt) + " moved " + std::to_string(elevOff) + " m";
    if (slopes) {
        if (now.Values.size() != laid.Values.size()) return "another number of cross slopes";
        for (std::size_t i = 3 * points; i < laid.Values.size(); ++i)
            if (!(std::fabs(now.Values[i] - laid.Values[i]) <= Same)) return "a cross slope changed";
    }
    return {};
}

// ---- the cases

// The roads of each kind, listed before any is laid; each kind from a fixed seed of its own.

// IP chains of the clothoid type.
inline std::vector<TRoadCase> IPChainRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261215)};
    for (int k = 0; k < 440; ++k) {
        const int decimals = 2 + k % 3;
        std::vector<TIPSpec> ips(1 + rnd.I(3));
        for (TIPSpec& s : ips) {
            const int kind = rnd.I(6); // 0 corner, 1 circle, 2-3 symmetric, 4-5 not
            s.R = kind == 0 ? 0.0 : std::round(rnd.U(150, 1500));
            if (kind >= 2) s.A1 = s.A2 = std::round(s.R * rnd.U(0.35, 0.8));
            if (kind >= 4) s.A2 = kind == 4 ? std::round(s.R * rnd.U(0.3, 0.9)) : 0.0;
            const double tau = s.R > 0 ? (s.A1 * s.A1 + s.A2 * s.A2) / (2 * s.R * s.R) : 0.0;
            s.Turn = kind == 0 ? rnd.Signed(3, 60) * Deg : rnd.Signed(tau / Deg + 5, tau / Deg + 70) * Deg;
        }
        TRows rows = IPChainRows(ips, Legs(rnd, ips.size(), 30, 0), decimals, false, rnd);
        const bool oneSided =
            std::any_of(ips.begin(), ips.end(), [](const TIPSpec& s) { return s.A1 > 0 && s.A2 == 0; });
        out.push_back(ChainCase(oneSided ? "IP chains with one-sided clothoids" : "IP chains", decimals,
                                "chain " + std::to_string(k), ipgrid::ipClothoid, std::move(rows), rnd));
    }
    return out;
}

// Egg-shaped chains: the worked chain (BP, R 300, egg R 300 A 200 to R 500, R 500, EP on legs
// of 500, 600, 600, 500 m) scaled, turned and mirrored, its parameter and corner turns varied.
inline std::vector<TRoadCase> EggChainRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261216)};
    for (int k = 0; k < 180; ++k) {
        const int decimals = 2 + k % 3;
        const double scale = rnd.U(0.6, 3.0), side = rnd.Sign();
        const double R1 = 300 * scale, R2 = 500 * scale, A = std::round(200 * scale * rnd.U(0.85, 1.15));
        const double r1 = std::round(R1), r2 = std::round(R2);
        const double eggTurn = A * A / 2 * (1 / (r1 * r1) - 1 / (r2 * r2));
        const double turns[] = {rnd.U(20, 40) * Deg, eggTurn, rnd.U(10, 30) * Deg};
        const double legs[] = {500 * scale, 600 * scale, 600 * scale, 500 * scale};
        const char* names[] = {"IP1", "IP2", "IP3", "EP"};
        TPt p = Origin(rnd);
        double az = rnd.U(0, 2 * Pi);
        TRows rows{{"BP", F(p.N, decimals), F(p.E, decimals)}};
        for (int i = 0; i < 4; ++i) {
            p = Ahead(p, az, legs[i]);
            std::vector<QString> row{QString::fromLatin1(names[i]), F(p.N, decimals), F(p.E, decimals)};
            if (i == 0) row.push_back(F(r1, 0));
            if (i == 1) row.insert(row.end(), {F(r1, 0), F(A, 0), QString(), F(r2, 0)});
            if (i == 2) row.push_back(F(r2, 0));
            rows.push_back(row);
            if (i < 3) az += side * turns[i];
        }
        out.push_back(ChainCase("egg chains", decimals, "egg chain " + std::to_string(k), ipgrid::ipClothoid,
                                rows, rnd));
    }
    return out;
}

// Cubic-parabola chains.
inline std::vector<TRoadCase> CubicChainRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261217)};
    for (int k = 0; k < 120; ++k) {
        const int decimals = 2 + k % 3;
        std::vector<TIPSpec> ips(1 + rnd.I(2));
        for (TIPSpec& s : ips) {
            s.R = std::round(rnd.U(200, 1000));
            s.X = std::round(rnd.U(30, 120));
            s.Turn = rnd.Signed(s.X / s.R / Deg + 8, s.X / s.R / Deg + 50) * Deg;
        }
        TRows rows = IPChainRows(ips, Legs(rnd, ips.size(), 50, 20), decimals, true, rnd);
        out.push_back(ChainCase("cubic chains", decimals, "cubic chain " + std::to_string(k), ipgrid::ipCubic,
                                std::move(rows), rnd));
    }
    return out;
}

// Subway chains of one IP: the design radius, transition length, outer and inner offsets and the
// gauge typed, the IP's station the one its leg from BP gives, to mm.
inline std::vector<TRoadCase> SubwayChainRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261223)};
    for (int k = 0; k < 60; ++k) {
        const int decimals = 2 + k % 3;
        const double R = std::round(rnd.U(300, 1500)), L = std::round(rnd.U(40, 120));
        const double turn = rnd.Signed(10, 60) * Deg;
        const double T = R * std::tan(std::fabs(turn) / 2) + L / 2;
        const double leg1 = T + rnd.U(50, 400), leg2 = T + rnd.U(50, 400);
        const TPt bp = Origin(rnd);
        const double az = rnd.U(0, 2 * Pi), start = std::round(rnd.U(0, 5000));
        const auto typed = [&](TPt p) {
            return TPt{F(p.N, decimals).toDouble(), F(p.E, decimals).toDouble()};
        };
        const TPt b = typed(bp), ip = typed(Ahead(bp, az, leg1)),
                  ep = typed(Ahead(Ahead(bp, az, leg1), az + turn, leg2));
        const double ipSta = start + std::hypot(ip.N - b.N, ip.E - b.E);
        TRows rows{{"BP", F(b.N, decimals), F(b.E, decimals)},
                   {"IP1", F(ip.N, decimals), F(ip.E, decimals), F(R, 0), F(ipSta, 3), F(L, 0), "0.8", "0.7",
                    "1.435"},
                   {"EP", F(ep.N, decimals), F(ep.E, decimals)}};
        TRoadCase c = NewCase("subway chains to " + std::to_string(decimals) + " decimals",
                              "subway chain " + std::to_string(k));
        c.IPType = ipgrid::ipSubway;
        c.IPRows = std::move(rows);
        c.StartSta = F(start, 0);
        out.push_back(c);
    }
    return out;
}

// Builds an element table along the road from a start point, station and azimuth.
struct TElementTable {
    int Decimals;
    TPt P;
    double Sta, Az;
    TRows Rows;
    void Line(double length) {
        const TPt q = Ahead(P, Az, length);
        Rows.push_back({QStringLiteral("직선"), F(Sta, Decimals), F(P.N, Decimals), F(P.E, Decimals),
                        F(Sta + length, Decimals), F(q.N, Decimals), F(q.E, Decimals)});
        P = q;
        Sta += length;
    }
    // turn: rad, positive right (clockwise).
    void Circle(double R, double turn) {
        const double s = turn > 0 ? 1.0 : -1.0;
        const TPt c = Ahead(P, Az + s * Pi / 2, R);
        const TPt q = Ahead(c, Az - s * Pi / 2 + turn, R);
        const double length = R * std::fabs(turn);
        Rows.push_back({QStringLiteral("단곡선"), F(Sta, Decimals), F(P.N, Decimals), F(P.E, Decimals),
                        F(Sta + length, Decimals), F(q.N, Decimals), F(q.E, Decimals), F(R, Decimals),
                        s > 0 ? QStringLiteral("시계") : QStringLiteral("반시계")});
        P = q;
        Sta += length;
        Az += turn;
    }
};

// Circles within 1 degree of a half turn, where 0: the first element, 1: in the middle, 2: the
// last; typed to mm and to 4 decimals.
inline std::vector<TRoadCase> HalfTurnRoads(int where) {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261219 + where)};
    const double radii[] = {30, 60, 300, 1950};
    const char* at[] = {"first", "in the middle", "last"};
    for (int k = 0; k < 32; ++k) {
        const int decimals = k % 2 ? 3 : 4;
        TElementTable t{decimals, Origin(rnd), std::round(rnd.U(0, 5000)), rnd.U(0, 2 * Pi), {}};
        if (where > 0) t.Line(rnd.U(50, 200));
        t.Circle(radii[(k / 2) % 4], rnd.Signed(179.0, 179.95) * Deg);
        if (where < 2) t.Line(rnd.U(50, 200));
        TRoadCase c =
            NewCase(std::string("half-turn circles ") + at[where], "half-turn table " + std::to_string(k));
        c.ElementRows = t.Rows;
        out.push_back(c);
    }
    return out;
}

// Profiles from the vertical element table, on a straight plan of their length.
inline std::vector<TRoadCase> ProfileRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261220)};
    for (int k = 0; k < 150; ++k) {
        const int gradeDecimals = 2 + k % 2;
        const double start = std::round(rnd.U(0, 3000));
        const int lines = 2 + rnd.I(3);
        std::vector<double> grades;
        for (int i = 0; i < lines; ++i) {
            double g = rnd.U(-6, 6);
            while (i > 0 && std::fabs(g - grades.back()) < 0.5)
                g = rnd.U(-6, 6);
            grades.push_back(g);
        }
        const auto mm = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        double sta = start, z = mm(rnd.U(20, 300));
        TRows rows;
        for (int i = 0; i < lines; ++i) {
            const double L = mm(i == k % lines ? rnd.U(300, 3000) : rnd.U(100, 1000));
            const double z1 = mm(z + grades[i] / 100 * L);
            rows.push_back({QStringLiteral("직선"), F(sta, 3), F(z, 3), F(sta + L, 3), F(z1, 3),
                            F(grades[i], gradeDecimals)});
            sta += L;
            z = z1;
            if (i + 1 == lines) break;
            const double Lc = mm(rnd.U(40, 200));
            const double z2 = mm(z + (grades[i] + grades[i + 1]) / 200 * Lc);
            rows.push_back({QStringLiteral("곡선"), F(sta, 3), F(z, 3), F(sta + Lc, 3), F(z2, 3),
                            F(grades[i], gradeDecimals), F(grades[i + 1], gradeDecimals)});
            sta += Lc;
            z = z2;
        }
        TRoadCase c = NewCase("profiles with grades to " + std::to_string(gradeDecimals) + " decimals",
                              "profile " + std::to_string(k));
        c.IPType = ipgrid::ipClothoid;
        c.IPRows = {{"BP", "0", "0"}, {"EP", F(sta - start, 3), "0"}};
        c.StartSta = F(start, 0);
        c.VElementRows = rows;
        out.push_back(c);
    }
    return out;
}

// VIP tables with a grade break at the end of the curve before it or the start of the next.
inline std::vector<TRoadCase> VIPTableRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261221)};
    for (int k = 0; k < 120; ++k) {
        const double start = std::round(rnd.U(0, 3000));
        double sta = start;
        TRows rows{{"BP", F(sta, 3), F(rnd.U(50, 200), 3)}};
        double halfBefore = 0.0;
        const int vips = 3 + rnd.I(3);
        for (int i = 1; i <= vips; ++i) {
            // A break without a curve at the end of the curve before, or a curve.
            const bool atEnd = i > 1 && halfBefore > 0 && rnd.I(2);
            const double L = atEnd ? 0.0 : 2 * std::round(rnd.U(20, 100));
            sta +=
                atEnd ? halfBefore : halfBefore + L / 2 + std::round(rnd.U(0, 1) < 0.3 ? 0 : rnd.U(20, 300));
            std::vector<QString> row{QStringLiteral("V%1").arg(i), F(sta, 3), F(rnd.U(50, 200), 3)};
            if (L > 0) row.push_back(F(L, 0));
            rows.push_back(row);
            halfBefore = L / 2;
        }
        sta += halfBefore + std::round(rnd.U(30, 300));
        rows.push_back({"EP", F(sta, 3), F(rnd.U(50, 200), 3)});
        TRoadCase c = NewCase("VIP tables with breaks at curve ends", "VIP table " + std::to_string(k));
        c.IPType = ipgrid::ipClothoid;
        c.IPRows = {{"BP", "1000", "2000"}, {"EP", "1000", F(2000 + sta - start, 3)}};
        c.StartSta = F(start, 0);
        c.VIPRows = rows;
        out.push_back(c);
    }
    return out;
}

// Cross slopes on a chain of one clothoid IP.
inline std::vector<TRoadCase> CrossSlopeRoads() {
    std::vector<TRoadCase> out;
    TRandom rnd{std::mt19937(20261222)};
    for (int k = 0; k < 60; ++k) {
        TIPSpec s{rnd.Signed(20, 60) * Deg, std::round(rnd.U(200, 800)), 0, 0, 0};
        s.A1 = s.A2 = std::round(s.R * 0.5);
        TRoadCase c = NewCase("cross slopes", "cross slopes " + std::to_string(k));
        c.IPType = ipgrid::ipClothoid;
        const std::vector<double> legs{rnd.U(100, 300), rnd.U(100, 300)};
        c.IPRows = IPChainRows({s}, legs, 3, false, rnd);
        c.StartSta = "0";
        const int stations = 2 + rnd.I(3);
        for (int i = 0; i < stations; ++i) {
            const auto lane = [&](double w) { return F(w * rnd.U(0.9, 1.1), 3); };
            const auto slope = [&] { return F(rnd.U(-8, 8), 2); };
            c.XSRows.push_back({slope(), lane(2.5), slope(), lane(3.5), F(i * 100.0 + rnd.U(0, 50), 3),
                                lane(3.5), slope(), lane(2.5), slope()});
        }
        out.push_back(c);
    }
    return out;
}

struct RoundTrip : FolderFixture {
    // The files go to memory where the system has a folder there: every save is flushed to disk,
    // and a thousand roads of flushes would be the sweep's whole time.
    QTemporaryDir Memory{QDir(QStringLiteral("/dev/shm")).exists()
                             ? QStringLiteral("/dev/shm/rivo-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/rivo-XXXXXX")};
    QString Path(const char* name) const { return Memory.path() + QLatin1Char('/') + QLatin1String(name); }
    // The faults named per kind of road.
    std::size_t FaultsShown = 5;
    void FreshResponder() {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
    }
    // Every page reset, as a user clears the window before the next road.
    void ResetPages() {
        Window->pmInitIPClick(nullptr);
        Window->pmInitRodClick(nullptr);
        Window->pmInitVIPClick(nullptr);
        Window->pmInitEleClick(nullptr);
        Window->pmInitXteClick(nullptr);
    }
    // Types rows from row 1, with an empty row after them: an open sets a grid's rows to the
    // file's, and a user adds rows to type more.
    static void Type(platform::TAdvStringGrid& g, const TRows& rows) {
        if (g.RowCount() < static_cast<int>(rows.size()) + 2)
            g.SetRowCount(static_cast<int>(rows.size()) + 2);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                g.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    }
    // What the last action said.
    std::string Said() const {
        const std::vector<std::string> m = Messages();
        return m.empty() ? std::string() : m.front();
    }

    // Lays the case's road through the pages: the empty text, or what went wrong.
    std::string Lay(const TRoadCase& c) {
        FreshResponder();
        ResetPages();
        if (!c.IPRows.empty()) {
            if (Window->cbIPType->currentIndex() != c.IPType) {
                Window->cbIPType->setCurrentIndex(c.IPType);
                Window->SetIPGridLayout();
                Window->cbIPType->setProperty("Tag", c.IPType);
            }
            Type(*Window->HIPGrid, c.IPRows);
            Window->edIPSSta->setText(c.StartSta);
            Window->AdvGlowButton5Click(nullptr);
            if (!Said().empty()) return "IP apply: " + Said();
            // The plan ends at the typed EP.
            const std::vector<QString>& ep = c.IPRows.back();
            if (!Road || Road->nH == 0) return "IP apply laid nothing";
            const roadcore::THSegment* last = Road->HSeg.back();
            if (!(std::hypot(last->X2 - ep[1].toDouble(), last->Y2 - ep[2].toDouble()) <= NearTyped))
                return "IP apply laid a plan that ends away from EP";
        } else {
            Type(*Window->GridHA, c.ElementRows);
            Window->AdvGlowButton6Click(nullptr);
            if (!Said().empty()) return "element apply: " + Said();
            if (!Road || Road->nH != static_cast<int>(c.ElementRows.size()))
                return "element apply laid another plan";
        }
        const double start = Road->HSeg.front()->StaS, end = Road->HSeg.back()->StaE;
        if (!c.VElementRows.empty()) {
            Type(*Window->LGrid, c.VElementRows);
            Window->AdvGlowButton9Click(nullptr);
            if (!Said().empty()) return "vertical element apply: " + Said();
            if (Road->nV != static_cast<int>(c.VElementRows.size()))
                return "vertical element apply laid another profile";
        } else {
            const TRows vips = c.VIPRows.empty() ? ProfileAlong(start, end) : c.VIPRows;
            Type(*Window->VGrid, vips);
            Window->AdvGlowButton8Click(nullptr);
            if (!Said().empty()) return "VIP apply: " + Said();
            if (Road->nV == 0 ||
                !(std::fabs(Road->VSeg.back()->StaEnd - vips.back()[1].toDouble()) <= NearTyped))
                return "VIP apply laid another profile";
        }
        if (!c.XSRows.empty()) {
            Window->cbCharosuL->setCurrentIndex(1);
            Window->cbCharosuR->setCurrentIndex(1);
            Window->cbCharosuLChange(Window->cbCharosuL);
            Type(*Window->GridXS, c.XSRows);
            Window->edXSlopeMargin->setText(QStringLiteral("0.5"));
            Window->AdvGlowButton32Click(nullptr);
            if (!Said().empty()) return "cross-slope apply: " + Said();
            if (Road->XSlopeL.size() != c.XSRows.size()) return "cross-slope apply laid other sections";
        }
        return {};
    }

    // A save through its button into a new file: the empty text, or what went wrong (a save that
    // was done says so in the status bar, and outcomes lists the messages it shows besides).
    std::string Save(const TClick& save, const char* name, std::vector<std::string> outcomes,
                     std::vector<const char*> companions = {}) {
        QFile::remove(Path(name));
        for (const char* other : companions)
            QFile::remove(Path(other));
        FreshResponder();
        Responder->AnswerPath(Path(name).toStdString());
        save(*Window);
        if (Messages() != outcomes) return std::string(name) + " saved saying: " + Said();
        return {};
    }

    // An open through its button after the reset of what it fills: the empty text, or what it
    // said.
    std::string Open(const TClick& open, const char* name, const std::vector<TClick>& resets) {
        for (auto reset : resets)
            reset(*Window);
        FreshResponder();
        Responder->AnswerPath(Path(name).toStdString());
        open(*Window);
        if (!Said().empty()) return std::string(name) + " opened saying: " + Said();
        if (!Road) return std::string(name) + " opened no road";
        return {};
    }
    // The sweep over the listed roads of the kinds selected (kind: the files each is opened
    // from), all counted before the first is laid: every road must run, be laid without a word,
    // and open again from each of its files without a word as the road it was.
    void Sweep(const std::vector<std::vector<TRoadCase>>& lists,
               const std::map<std::string, int>& selection) {
        std::vector<TRoadCase> roads;
        for (const std::vector<TRoadCase>& list : lists)
            for (const TRoadCase& c : list)
                if (selection.count(c.Category)) roads.push_back(c);
        EXPECT_GE(roads.size(), 1000u);
        struct TTally {
            int Planned = 0, Ran = 0, Passed = 0;
            std::vector<std::string> Faults;
        };
        std::map<std::string, TTally> tally;
        for (const TRoadCase& c : roads)
            ++tally[c.Category].Planned;
        for (const auto& [kind, files] : selection)
            EXPECT_GT(tally[kind].Planned, 0) << kind << ": no road of this kind";
        int ran = 0;
        for (const TRoadCase& c : roads) {
            TTally& t = tally[c.Category];
            const int files = selection.at(c.Category);
            ++t.Ran;
            ++ran;
            std::string fault = Lay(c);
            const TSnapshot laid = fault.empty() ? Snap(*Road, StationsOf(*Road)) : TSnapshot{};
            const bool ipTable = !c.IPRows.empty(), vipTable = c.VElementRows.empty();
            if (fault.empty()) fault = Save(Click<&TF1::pmSaveClick>, "r.zpf", {});
            if (fault.empty()) fault = Save(Click<&TF1::AdvGlowButton3Click>, "p.rod", {});
            if (fault.empty()) fault = Save(Click<&TF1::AdvGlowButton22Click>, "v.ele", {});
            if (fault.empty() && ipTable)
                fault = Save(Click<&TF1::AdvGlowButton7Click>, "i.ipt", {}, {"i.rod"});
            if (fault.empty() && vipTable)
                fault = Save(Click<&TF1::AdvGlowButton16Click>, "t.vpt", {}, {"t.ele"});
            // Each file into the page it fills, emptied first; what it lays against the laid road.
            const auto reopen = [&](int file, const char* name, const TClick& open,
                                    const std::vector<TClick>& resets, bool plan, bool profile, bool slopes) {
                if (!fault.empty() || !(files & file)) return;
                fault = Open(open, name, resets);
                if (!fault.empty()) return;
                const std::string d = Difference(laid, Snap(*Road, laid.Stations), plan, profile, slopes);
                if (!d.empty()) fault = std::string("after the open of ") + name + ": " + d;
            };
            reopen(fProject, "r.zpf", Click<&TF1::pmOpenClick>,
                   {Click<&TF1::pmInitIPClick>, Click<&TF1::pmInitRodClick>, Click<&TF1::pmInitVIPClick>,
                    Click<&TF1::pmInitEleClick>, Click<&TF1::pmInitXteClick>},
                   true, true, true);
            reopen(fPlanText, "p.rod", Click<&TF1::AdvGlowButton1Click>, {Click<&TF1::pmInitRodClick>}, true,
                   false, false);
            reopen(fProfileText, "v.ele", Click<&TF1::AdvGlowButton4Click>, {Click<&TF1::pmInitEleClick>},
                   false, true, false);
            if (ipTable)
                reopen(fIPTable, "i.ipt", Click<&TF1::AdvGlowButton2Click>, {Click<&TF1::pmInitIPClick>},
                       true, false, false);
            if (vipTable)
                reopen(fVIPTable, "t.vpt", Click<&TF1::AdvGlowButton15Click>, {Click<&TF1::pmInitVIPClick>},
                       false, true, false);
            if (fault.empty())
                ++t.Passed;
            else
                t.Faults.push_back(c.Name + ": " + fault);
        }
        EXPECT_EQ(ran, static_cast<int>(roads.size()));
        for (const auto& [kind, t] : tally) {
            std::cout << "[ sweep    ] " << kind << ": " << t.Ran << " of " << t.Planned << " roads, "
                      << t.Passed << " laid and opened again as laid" << std::endl;
            EXPECT_EQ(t.Ran, t.Planned) << kind;
            EXPECT_EQ(t.Passed, t.Planned) << kind;
            for (std::size_t i = 0; i < t.Faults.size() && i < FaultsShown; ++i)
                ADD_FAILURE() << kind << ": " << t.Faults[i];
        }
    }
};

} // namespace roundtrip
