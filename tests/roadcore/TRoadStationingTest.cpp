// Every point the road gives for a station is stationed back to that station: at the ends of
// transitions whose end points are stored to four decimals (as the element table, the IP page
// and the plan file keep them), at joints of two transitions, and on transitions that turn far.

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

enum class TKind { Clothoid, Part, Cubic, Sine };

const char* KindName(TKind k) {
    switch (k) {
    case TKind::Clothoid:
        return "clothoid";
    case TKind::Part:
        return "egg-shaped part";
    case TKind::Cubic:
        return "cubic parabola";
    default:
        return "sine";
    }
}

// A transition of one kind: R the radius at its curved end (signed), p the parameter (A, or the
// abscissa length X), R2 the egg-shaped part's flatter radius.
struct TTrans {
    TKind kind;
    double R, p, R2;
};

std::unique_ptr<THSegment> Make(const TTrans& t, double staS, double E1, double N1, double staE, double E2,
                                double N2, double Az, int type) {
    switch (t.kind) {
    case TKind::Clothoid:
        return std::make_unique<THClothoid>(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    case TKind::Part:
        return std::make_unique<THClothoidPart>(staS, E1, N1, staE, E2, N2, t.R, t.R2, t.p, Az, type);
    case TKind::Cubic:
        return std::make_unique<THCubic>(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    default:
        return std::make_unique<THSine>(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    }
}

bool Add(TRoad& road, const TTrans& t, double staS, double E1, double N1, double staE, double E2, double N2,
         double Az, int type) {
    switch (t.kind) {
    case TKind::Clothoid:
        return road.AddClothoid(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    case TKind::Part:
        return road.AddClothoidPart(staS, E1, N1, staE, E2, N2, t.R, t.R2, t.p, Az, type);
    case TKind::Cubic:
        return road.AddCubic(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    default:
        return road.AddSine(staS, E1, N1, staE, E2, N2, t.R, t.p, Az, type);
    }
}

double Round4(double v) {
    return std::round(v * 1e4) / 1e4;
}

// The curve's own point at station sta of element s, also at its end stations (where the element
// answers its stored end point): from a station 0.02 mm inside, carried on along the tangent.
void CurvePoint(THSegment& s, double sta, double& E, double& N) {
    const double d = sta >= s.StaE ? -2e-5 : (sta <= s.StaS ? 2e-5 : 0.0);
    double dir;
    ASSERT_EQ(s.CalcStaCoord(sta + d, E, N, dir), 1);
    const double t = dir - Pi / 2; // tangent azimuth
    E -= d * std::sin(t);
    N -= d * std::cos(t);
}

// A line 0-100 heading az, then an entering transition and a leaving one of the same kind meeting
// without a circle, then a line of 100 m; every end point rounded to four decimals as a table
// keeps it. Returns false when the layout cannot be built.
bool LayVertexCurve(TRoad& road, const TTrans& in, double len, double az, double E0, double N0) {
    const double E1 = Round4(E0 + 100 * std::sin(az)), N1 = Round4(N0 + 100 * std::cos(az));
    if (!road.AddLine(0, E0, N0, 100, E1, N1, -1)) return false;
    // Entering from the line's end; its curved end is the joint.
    std::unique_ptr<THSegment> a = Make(in, 100, E1, N1, 100 + len, E1, N1, az, 1);
    double EJ, NJ, dir;
    CurvePoint(*a, a->StaE, EJ, NJ);
    EXPECT_EQ(a->CalcStaCoord(a->StaE - 2e-5, EJ, NJ, dir), 1); // tangent at the joint
    const double azJ = dir - Pi / 2;
    CurvePoint(*a, a->StaE, EJ, NJ);
    EJ = Round4(EJ);
    NJ = Round4(NJ);
    if (!Add(road, in, 100, E1, N1, 100 + len, EJ, NJ, az, 1)) return false;
    // Leaving, mirrored: its own turn, then placed so that it starts at the joint.
    TTrans out = in;
    std::unique_ptr<THSegment> probe = Make(out, 0, 0, 0, len, 0, 0, 0.0, 0);
    double e, n;
    EXPECT_EQ(probe->CalcStaCoord(2e-5, e, n, dir), 1);
    const double turn = std::remainder(-(dir - Pi / 2), 2 * Pi); // right turn positive
    const double azE = azJ + turn;
    std::unique_ptr<THSegment> b = Make(out, 0, 0, 0, len, 0, 0, azE, 0);
    CurvePoint(*b, 0, e, n);
    const double s = 100 + 2 * len;
    const double E2 = Round4(EJ - e), N2 = Round4(NJ - n);
    if (!Add(road, out, 100 + len, EJ, NJ, s, E2, N2, azE, 0)) return false;
    return road.AddLine(s, E2, N2, s + 100, Round4(E2 + 100 * std::sin(azE)),
                        Round4(N2 + 100 * std::cos(azE)), -1);
}

// Stations every point the road gives at the listed stations (centre line and offsets) and
// returns the largest station error; NoValue answers count as 1e9.
double WorstStationing(TRoad& road, const std::vector<double>& stations, const std::vector<double>& offsets,
                       std::string& where) {
    double worst = 0.0;
    for (double sta : stations)
        for (double o : offsets) {
            double E, N, Eo, No;
            int seg = -1;
            if (road.SetOut(sta, o, E, N, Eo, No, seg) != 1) {
                worst = 1e9;
                where = "no point at " + std::to_string(sta);
                continue;
            }
            double off = 0;
            const double got = road.CalcStation(Eo, No, off, seg);
            const double err = got == NoValue ? 1e9 : std::fabs(got - sta) + std::fabs(off - o);
            if (err > worst) {
                worst = err;
                where = "station " + std::to_string(sta) + " offset " + std::to_string(o);
            }
        }
    return worst;
}

TEST(TRoadStationing, EndsStoredToFourDecimalsAreStationedBack) {
    // Transitions of every kind, right and left, meeting at a joint without a circle; the first
    // and last points of the transitions and the joint are where the foot fell a hair past the
    // series' end. Many headings, so that the rounding of the stored ends falls every way.
    const TTrans kinds[] = {
        {TKind::Clothoid, 300, 150, 0},
        {TKind::Clothoid, -250, 120, 0},
        {TKind::Part, 200, 141.4213562373095, 400},
        {TKind::Part, -150, 120, -600},
        {TKind::Cubic, 300, 60, 0},
        {TKind::Cubic, -400, 80, 0},
        {TKind::Sine, 300, 60, 0},
        {TKind::Sine, -500, 90, 0},
    };
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> heading(0.0, 2 * Pi), coord(-5000.0, 5000.0);
    for (const TTrans& k : kinds) {
        const double len = k.kind == TKind::Clothoid ? k.p * k.p / std::fabs(k.R)
                           : k.kind == TKind::Part   ? std::fabs(k.p * k.p / k.R - k.p * k.p / k.R2)
                                                     : k.p;
        int failures = 0;
        std::string where;
        for (int i = 0; i < 25; ++i) {
            TRoad road;
            ASSERT_TRUE(LayVertexCurve(road, k, len, heading(rng), 200000 + coord(rng), 450000 + coord(rng)))
                << KindName(k.kind);
            const double joint = 100 + len, last = 100 + 2 * len;
            std::string w;
            if (WorstStationing(road, {100, joint, last, 100 + 0.5 * len}, {0.0, 2.5, -2.5}, w) > 1e-4) {
                ++failures;
                where = w;
            }
        }
        EXPECT_EQ(failures, 0) << KindName(k.kind) << " R " << k.R << ", e.g. " << where;
    }
}

TEST(TRoadStationing, TheRoadsFirstAndLastPointsOfTransitions) {
    // A road that begins with a leaving transition and one that ends with an entering one: the
    // curved end point, stored to four decimals, is the road's first or last point.
    struct Row {
        const char* name;
        double staS, E1, N1, staE, E2, N2, R, R2, A;
        int type;
        double sta; // the station whose point is stationed back
    };
    const Row rows[] = {
        // The egg-shaped part of the report: R 50 at its end, R2 300 at its start.
        {"entering egg, last point", 0, 0, 0, 100, 40.2433, 85.2252, 50, 300, std::sqrt(6000.0), 1, 100},
    };
    for (const Row& r : rows) {
        TRoad road;
        ASSERT_TRUE(road.AddClothoidPart(r.staS, r.E1, r.N1, r.staE, r.E2, r.N2, r.R, r.R2, r.A, 0, r.type));
        double E, N, dir, off;
        int seg;
        ASSERT_EQ(road.CalcStaCoord(r.sta, E, N, dir, seg), 1) << r.name;
        EXPECT_NEAR(road.CalcStation(E, N, off, seg), r.sta, 1e-4) << r.name;
    }

    // A loop-ramp clothoid (A 100, 1.5 rad) stored with the end point that four terms of the
    // series gave (6 mm from the exact curve's end, as older files hold it): its end is still
    // stationed at the end, to the millimetres the stored point lies off the curve, on the centre
    // line and beside it.
    {
        TRoad road;
        ASSERT_TRUE(road.AddClothoid(0, 0, 0, 173.2051, 73.6416, 138.0827, 10000 / 173.2051, 100, 0, 1));
        double E, N, dir, off;
        int seg;
        ASSERT_EQ(road.CalcStaCoord(173.2051, E, N, dir, seg), 1);
        for (double side : {0.0, 1.5, -1.5}) {
            EXPECT_NEAR(road.CalcStation(E + side * std::sin(dir), N + side * std::cos(dir), off, seg),
                        173.2051, 0.002)
                << side;
            EXPECT_NEAR(off, side, 0.02) << side;
        }
    }

    // A line plus an entering clothoid, written and read back through the plan file.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int lost = 0;
    for (int i = 0; i < 60; ++i) {
        const double az = u(rng) * 2 * Pi, A = 80 + 120 * u(rng),
                     R = (u(rng) < 0.5 ? -1 : 1) * (150 + 600 * u(rng));
        const double L = A * A / std::fabs(R);
        const double E0 = 200000 + 1000 * u(rng), N0 = 450000 + 1000 * u(rng);
        const double E1 = Round4(E0 + 100 * std::sin(az)), N1 = Round4(N0 + 100 * std::cos(az));
        THClothoid c(100, E1, N1, 100 + L, E1, N1, R, A, az, 1);
        double E2, N2;
        CurvePoint(c, 100 + L, E2, N2);
        TRoad road;
        ASSERT_TRUE(road.AddLine(0, E0, N0, 100, E1, N1, -1));
        ASSERT_TRUE(road.AddClothoid(100, E1, N1, Round4(100 + L), Round4(E2), Round4(N2), R, A, az, 1));
        const std::string path = ::testing::TempDir() + "stationing_plan.txt";
        ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
        TRoad back;
        ASSERT_TRUE(back.ReadLinear(path.c_str()));
        double E, N, dir, off;
        int seg;
        const double last = back.HSeg[back.nH - 1]->StaE;
        ASSERT_EQ(back.CalcStaCoord(last, E, N, dir, seg), 1);
        const double got = back.CalcStation(E, N, off, seg);
        if (got == NoValue || std::fabs(got - last) > 1e-4) ++lost;
    }
    EXPECT_EQ(lost, 0);
}

TEST(TRoadStationing, TransitionsThatTurnFar) {
    // Loop ramps: clothoids turning 2, 2.5 and 3.9 rad (past a right angle; beyond about 2.4 rad
    // the end normals cross over the curve) and egg-shaped parts from R 100 to R 50 over 70 m and
    // to R 20 over 144 m (4.3 rad), entering and leaving, every point of the centre line and 3 m
    // either side. The turn of a clothoid of parameter A over length L is L^2 / 2A^2.
    struct Row {
        const char* name;
        TTrans t;
        double len;
    };
    const Row rows[] = {
        {"clothoid A 100 over 200 m", {TKind::Clothoid, 50, 100, 0}, 200},
        {"clothoid A 100 over 200 m, left", {TKind::Clothoid, -50, 100, 0}, 200},
        {"egg R 100 to R 50, A^2 7000", {TKind::Part, 50, std::sqrt(7000.0), 100}, 70},
        {"egg R 100 to R 50, left", {TKind::Part, -50, std::sqrt(7000.0), -100}, 70},
        {"clothoid A 100 turning 2.5 rad",
         {TKind::Clothoid, 10000 / std::sqrt(50000.0), 100, 0},
         std::sqrt(50000.0)},
        {"clothoid A 100 turning 3.9 rad, left",
         {TKind::Clothoid, -10000 / std::sqrt(78000.0), 100, 0},
         std::sqrt(78000.0)},
        {"egg R 100 to R 20, A 60 (4.3 rad)", {TKind::Part, 20, 60, 100}, 144},
    };
    for (const Row& r : rows)
        for (int type : {1, 0}) {
            // The curve's own far end (stored to the last bit here: only the turn is under test).
            std::unique_ptr<THSegment> probe = Make(r.t, 0, 0, 0, r.len, 0, 0, 0.3, type);
            double E, N;
            CurvePoint(*probe, type == 1 ? r.len : 0.0, E, N);
            TRoad road;
            const bool added = type == 1 ? Add(road, r.t, 0, 0, 0, r.len, E, N, 0.3, 1)
                                         : Add(road, r.t, 0, E - 0, N - 0, r.len, 0, 0, 0.3, 0);
            ASSERT_TRUE(added) << r.name;
            std::vector<double> stations;
            for (int i = 0; i <= 20; ++i)
                stations.push_back(r.len * i / 20.0);
            std::string where;
            EXPECT_LT(WorstStationing(road, stations, {0.0, 3.0, -3.0}, where), 1e-4)
                << r.name << (type == 1 ? " entering" : " leaving") << ": " << where;
        }
}

TEST(TRoadStationing, StationsJustPastAJointHaveAPoint) {
    // Line 0-100 north, then a right-turning circle of R 100 over half a turn.
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddCircle(100, 0, 100, 100 + 100 * Pi, 200, 100, 100, -1));
    for (double d : {0.00001, 0.00005, 0.00009, 0.0001, 0.00011}) {
        const double sta = 100 + d;
        double E, N, dir, Eo, No, Z;
        int seg = -1;
        ASSERT_EQ(road.CalcStaCoord(sta, E, N, dir, seg), 1) << d;
        EXPECT_EQ(seg, 1) << d;
        EXPECT_NEAR(N, 100 + d, 1e-9) << d;
        ASSERT_EQ(road.SetOut(sta, 2, E, N, Eo, No, seg), 1) << d;
        EXPECT_NEAR(Eo, 2, 1e-9) << d;
        EXPECT_EQ(road.CalcStaCoord(sta, 2, E, N, Eo, No, Z, dir), 1) << d;
    }
    // A point on the circle 0.05 mm after the joint: its station gives it back.
    const double a = 0.00005 / 100;
    const double E = 100 - 100 * std::cos(a), N = 100 + 100 * std::sin(a);
    double off, Eb, Nb, dir;
    int seg;
    const double sta = road.CalcStation(E, N, off, seg);
    EXPECT_NEAR(sta, 100.00005, 1e-9);
    ASSERT_EQ(road.CalcStaCoord(sta, Eb, Nb, dir, seg), 1);
    EXPECT_NEAR(Eb, E, 1e-9);
    EXPECT_NEAR(Nb, N, 1e-9);
}

TEST(TRoadStationing, ValuesThatAreNoNumbersGiveNoAnswer) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    TRoad arc;
    ASSERT_TRUE(arc.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(arc.AddCircle(100, 0, 100, 100 + 100 * Pi, 200, 100, 100, -1));
    ASSERT_TRUE(arc.AddLineV(0, 10, 100, 12, 2));
    ASSERT_TRUE(arc.AddCurveV(100, 12, 300, 12, 2, -2));
    TRoad spiral;
    ASSERT_TRUE(LayVertexCurve(spiral, {TKind::Clothoid, 300, 150, 0}, 75, 0.4, 0, 0));
    const double points[][2] = {{nan, 50}, {50, nan}, {inf, 50}, {50, -inf}, {nan, nan}};
    for (TRoad* road : {&arc, &spiral})
        for (const auto& p : points) {
            double off = 7;
            int seg = 7;
            EXPECT_EQ(road->CalcStation(p[0], p[1], off, seg), NoValue) << p[0] << " " << p[1];
            EXPECT_EQ(off, 7);
            EXPECT_EQ(seg, 7);
        }
    for (double bad : {nan, inf, -inf}) {
        double E, N, Eo, No, Z, dir;
        int seg = 7;
        EXPECT_EQ(arc.SetOut(50, bad, E, N, Eo, No, seg), -1) << bad;
        EXPECT_EQ(arc.CalcStaCoord(150, bad, E, N, Eo, No, Z, dir), -1) << bad;
        EXPECT_EQ(arc.CalcElev(50, bad), NoValue) << bad;
        double sta2 = 7, dist = 7;
        for (TVSegment* v : {arc.VSeg[0], arc.VSeg[1]}) {
            EXPECT_FALSE(v->CalcVSta(bad, 11, sta2, dist)) << v->TypeName << " " << bad;
            EXPECT_FALSE(v->CalcVSta(50, bad, sta2, dist)) << v->TypeName << " " << bad;
            EXPECT_FALSE(v->CalcHSta(150, bad, sta2, dist)) << v->TypeName << " " << bad;
            EXPECT_EQ(v->CalcElev(bad), NoValue) << v->TypeName << " " << bad;
        }
        EXPECT_FALSE(arc.CalcVStation(bad, 11, sta2, dist)) << bad;
        EXPECT_FALSE(arc.CalcHSta(50, bad, sta2, dist)) << bad;
    }
}

TEST(TRoadStationing, AbsurdFiniteValuesGiveNoAnswer) {
    // An offset beyond any road (1e308, or the NoValue answer passed back in) sets out no point,
    // and a profile foot whose values overflow is no answer either.
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddLineV(0, 10, 100, 12, 2));
    for (double off : {1e308, -1e308, NoValue, 2e9}) {
        double E = 7, N = 7, Eo = 7, No = 7, Z = 7, dir = 7;
        int seg = 7;
        EXPECT_EQ(road.SetOut(50, off, E, N, Eo, No, seg), -1) << off;
        EXPECT_EQ(road.CalcStaCoord(50, off, E, N, Eo, No, Z, dir), -1) << off;
        EXPECT_EQ(Eo, 7) << off;
        EXPECT_EQ(road.CalcElev(50, off), NoValue) << off;
    }
    // A kilometre to the side is a road's offset.
    double E, N, Eo, No;
    int seg;
    ASSERT_EQ(road.SetOut(50, 1000, E, N, Eo, No, seg), 1);
    EXPECT_NEAR(Eo, 1000, 1e-9);
    const double points[][2] = {{1e308, 11}, {50, 1e308}, {-1e308, -1e308}};
    for (const auto& p : points) {
        double sta2 = 7, dist = 7;
        EXPECT_FALSE(road.VSeg[0]->CalcVSta(p[0], p[1], sta2, dist)) << p[0] << " " << p[1];
        EXPECT_TRUE(std::isfinite(sta2) && std::isfinite(dist)) << p[0] << " " << p[1];
    }
}

} // namespace
