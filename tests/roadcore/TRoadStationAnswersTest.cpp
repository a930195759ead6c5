// Stations the road must answer: a point set out on the end normal of the road's first or last
// straight, a point at a division point of a far-turning clothoid's foot search, and a station
// in the small step of the stations at a joint that an open takes as continuous.

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "../platform/TempDir.h"
#include "roadcore/Constants.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

// The road saved as the program saves it, as a project file or as its plan (plan true) or profile
// text file, and opened into back: false, with detail, when the open refuses it.
bool SavedAndOpened(TRoad& road, const TTempDir& dir, bool project, bool plan, TRoad& back, std::string& detail) {
    if (project) {
        projectfile::TProject p;
        projectfile::ProjectFromRoad(&road, p, false);
        const std::string path = dir.File("step.zpf");
        tempfile::Write(path, projectfile::EncodeProject(p, road));
        return back.ReadZPF(path.c_str(), -1, &detail);
    }
    const std::string path = dir.File(plan ? "step.rod" : "step.ele");
    if (plan) return road.WriteLinear(path.c_str()) == 1 && back.ReadLinear(path.c_str(), &detail);
    return road.WriteElevation(path.c_str()) == 1 && back.ReadElevation(path.c_str(), &detail);
}

// Mended: a straight took a point as on its end normal only within 1 um, while the curves allow
// TolOnNormal plus 1e-6 rad for every metre out (a normal read back from a file turns by that
// much). Points set out 3 to 50 m out on a normal turned 0.9e-6 rad outward got no station in
// about half of the cases; farther turned (3e-6 rad) they still get none. Road: a straight, an arc
// R 500 and a straight, in survey coordinates; the points are set out on the first straight's
// start normal and the last one's end normal, as the coordinate page asks for them.
TEST(TRoadStationAnswers, PointsOnTheRoadsEndNormals) {
    const double E0 = 200000.123, N0 = 450000.456, az = 0.7, L1 = 237.891, R = 500, sweep = 0.4, L3 = 150.25;
    const double E1 = E0 + L1 * std::sin(az), N1 = N0 + L1 * std::cos(az);
    // The arc turns right: its centre lies R to the right of the first straight's end.
    const double Ec = E1 + R * std::cos(az), Nc = N1 - R * std::sin(az), az2 = az + sweep;
    const double E2 = Ec - R * std::cos(az2), N2 = Nc + R * std::sin(az2);
    const double E3 = E2 + L3 * std::sin(az2), N3 = N2 + L3 * std::cos(az2);
    TRoad road;
    ASSERT_TRUE(road.AddLine(1000, E0, N0, 1000 + L1, E1, N1, -1));
    ASSERT_TRUE(road.AddCircle(1000 + L1, E1, N1, 1000 + L1 + R * sweep, E2, N2, R, -1));
    ASSERT_TRUE(road.AddLine(1000 + L1 + R * sweep, E2, N2, 1000 + L1 + R * sweep + L3, E3, N3, -1));
    road.CalcLength();

    struct End {
        const char* name;
        double E, N, az, sta, outward; // outward: +1 ahead along the tangent, -1 behind
    } ends[] = {{"start", E0, N0, az, 1000, -1}, {"end", E3, N3, az2, road.EndSta, 1}};
    const double offsets[] = {-50, -25, -10, -3, 3, 10, 25, 50};
    int ran = 0;
    for (const End& e : ends)
        for (double off : offsets)
            for (double turn : {0.0, 0.9e-6, 3e-6}) {
                SCOPED_TRACE(std::string(e.name) + " off " + std::to_string(off) + " turn " + std::to_string(turn));
                // The normal to the right turned by `turn` so that the point lies outside the road.
                const double n = e.az + Pi / 2 + (off > 0 ? -1 : 1) * e.outward * turn;
                const double E = e.E + off * std::sin(n), N = e.N + off * std::cos(n);
                double Ef = 0, Nf = 0, o = 0;
                int seg = -1;
                const double sta = road.Stationing(E, N, Ef, Nf, o, seg);
                ++ran;
                if (turn > 1e-6) {
                    EXPECT_EQ(sta, NoValue);
                    continue;
                }
                ASSERT_NE(sta, NoValue);
                EXPECT_NEAR(sta, e.sta, 1e-9);
                EXPECT_NEAR(o, off, 1e-6);
                EXPECT_NEAR(std::hypot(Ef - e.E, Nf - e.N), 0.0, 1e-6);
            }
    EXPECT_EQ(ran, 2 * 8 * 3);
}

// Straights of 20 to 320 m whose ends are stored to four decimals, as the files and the tables
// keep them, and points set out on the design's end normals (through the stored end, along the
// design's direction) 3, 10 and 50 m to either side. Before the mending 9 %, 32 % and 46 % of
// them got no station; the straight's normal is now known to the angle its stored ends explain
// (2 sqrt(2) x 0.00005 m over its length), and every one gets its end's station.
TEST(TRoadStationAnswers, PointsOnTheDesignNormalsOfStoredStraights) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto stored = [](double v) { return std::round(v * 1e4) / 1e4; };
    const int roads = 300, perRoad = 2 * 2 * 3;
    int ran = 0, answered = 0;
    for (int k = 0; k < roads; ++k) {
        const double E1 = stored(2e5 + 3e5 * u(rng)), N1 = stored(4e5 + 2e5 * u(rng));
        const double az = u(rng) * TwoPi, L = 20 + 300 * u(rng);
        const double E2 = stored(E1 + L * std::sin(az)), N2 = stored(N1 + L * std::cos(az));
        const double staE = stored(std::hypot(E2 - E1, N2 - N1));
        TRoad road;
        ASSERT_TRUE(road.AddLine(0, E1, N1, staE, E2, N2, -1));
        for (int end = 0; end < 2; ++end)
            for (double side : {-1.0, 1.0})
                for (double out : {3.0, 10.0, 50.0}) {
                    const double off = side * out;
                    const double E = (end ? E2 : E1) + off * std::cos(az), N = (end ? N2 : N1) - off * std::sin(az);
                    double Ef = 0, Nf = 0, o = 0;
                    int seg = -1;
                    const double sta = road.Stationing(E, N, Ef, Nf, o, seg);
                    ++ran;
                    if (sta == NoValue) continue;
                    ++answered;
                    EXPECT_NEAR(sta, end ? staE : 0.0, 0.0005) << k; // the two normals part by what the digits explain
                    EXPECT_NEAR(o, off, 0.001) << k;
                }
    }
    EXPECT_EQ(ran, roads * perRoad);
    EXPECT_EQ(answered, ran);
}

// Mended: a clothoid turning 3 rad is searched for a point's foot in pieces; a point whose foot
// fell exactly on a division point (the condition exactly 0 there) was missed by both pieces, and
// the point on the curve at station 150 of R 50, A sqrt(15000), L 300 (a division point of its
// pieces) was answered as station 300, offset 120.148. The element's own points at the division
// stations (of three or four pieces: the turn of 3 rad rounds to either side) and beside them
// answer their station and offset 0.
TEST(TRoadStationAnswers, ClothoidFootAtAPieceBoundary) {
    const double L = 300, A = std::sqrt(15000.0);
    for (int transType : {1, 0})
        for (double R : {50.0, -50.0}) {
            SCOPED_TRACE(std::to_string(transType) + " R " + std::to_string(R));
            // The ends as the element's own geometry gives them, from the origin heading north at
            // its zero-curvature end; rounded to 0.1 um, so that this end is exactly the origin.
            TRoad probe;
            ASSERT_TRUE(probe.AddClothoid(0, 0, 0, L, 0, 0, R, A, 0.0, transType));
            double Es = 0, Ns = 0, Ee = 0, Ne = 0, dir = 0;
            int seg = -1;
            ASSERT_EQ(probe.CalcStaCoord(1e-9, Es, Ns, dir, seg), 1);
            ASSERT_EQ(probe.CalcStaCoord(L - 1e-9, Ee, Ne, dir, seg), 1);
            for (double* v : {&Es, &Ns, &Ee, &Ne})
                *v = std::round(*v * 1e7) / 1e7 + 0.0;
            TRoad road;
            ASSERT_TRUE(road.AddClothoid(0, Es, Ns, L, Ee, Ne, R, A, 0.0, transType));
            road.CalcLength();
            // Division points of three and four pieces of equal turn, from the zero-curvature end.
            for (double s : {L / 2, L * std::sqrt(0.5), L * std::sqrt(0.75), L * std::sqrt(1.0 / 3),
                             L * std::sqrt(2.0 / 3), 100.0, 250.0}) {
                for (double sta : {s, L - s}) {
                    SCOPED_TRACE(sta);
                    double Ep = 0, Np = 0, d = 0;
                    ASSERT_EQ(road.CalcStaCoord(sta, Ep, Np, d, seg), 1);
                    double off = 1;
                    const double got = road.CalcStation(Ep, Np, off, seg);
                    EXPECT_NEAR(got, sta, 1e-6);
                    EXPECT_NEAR(off, 0.0, 1e-6);
                }
            }
        }
}

// A project file (and a plan text file) whose first element's end station is 1.4 mm short of the
// second element's start: the open takes the step as the rounding of one station (no break), so
// every station in it must answer. Mended: the stations between 100.0 - 1.4 mm and 100.0 (beyond
// the 0.1 mm each end holds) got no point from the station queries.
TEST(TRoadStationAnswers, AStepOfTheStationsAnOpenTakesIsAnswered) {
    // A straight north from (1000, 2000), 100 m long but stationed 0 to 99.9986, then an arc R 300
    // turning right from station 100 and a straight (three elements and two: the look-up treats
    // the last joint on its own).
    const double R = 300, sweep = 0.3;
    const double Ec = 1300, Nc = 2100;
    const double E2 = Ec - R * std::cos(sweep), N2 = Nc + R * std::sin(sweep);
    TTempDir dir;
    for (bool withLast : {true, false})
        for (bool project : {true, false}) {
            SCOPED_TRACE(std::string(project ? "project" : "plan text") + (withLast ? ", 3 elements" : ", 2"));
            TRoad road;
            ASSERT_TRUE(road.AddLine(0, 1000, 2000, 99.9986, 1000, 2100, -1));
            ASSERT_TRUE(road.AddCircle(100, 1000, 2100, 100 + R * sweep, E2, N2, R, -1));
            if (withLast) {
                ASSERT_TRUE(road.AddLine(100 + R * sweep, E2, N2, 200 + R * sweep, E2 + 100 * std::sin(sweep),
                                         N2 + 100 * std::cos(sweep), -1));
            }
            TRoad back;
            std::string detail;
            ASSERT_TRUE(SavedAndOpened(road, dir, project, true, back, detail)) << detail;
            back.CalcLength();
            for (double sta : {99.9986, 99.9988, 99.999, 99.9993, 99.9996, 99.9998, 100.0}) {
                SCOPED_TRACE(sta);
                double E = 0, N = 0, d = 0, Eo = 0, No = 0, Z = 0;
                int seg = -1;
                ASSERT_EQ(back.CalcStaCoord(sta, E, N, d, seg), 1);
                EXPECT_NEAR(std::hypot(E - 1000, N - 2100), 0.0, 0.0015);
                EXPECT_NEAR(d, Pi / 2, 1e-6);
                EXPECT_GE(back.CalcStaCoord(sta, 5.0, E, N, Eo, No, Z, d), 0);
                EXPECT_NEAR(std::hypot(Eo - 1005, No - 2100), 0.0, 0.0015);
                ASSERT_EQ(back.GetStaPnt(sta), 1);
                EXPECT_NEAR(back.CurStaPnt.PtN, 2100, 0.0015);
                EXPECT_NE(back.GetLength(sta), NoValue);
            }
        }
}

// The same in the profile: a grade line from station 0 to 99.9986 and one from 100 (a step the
// profile check takes as continuous), saved and opened again; every station of the step has the
// joint's elevation.
TEST(TRoadStationAnswers, AStepOfTheProfileStationsAnOpenTakesIsAnswered) {
    TTempDir dir;
    for (bool withLast : {true, false})
        for (bool project : {true, false}) {
            SCOPED_TRACE(std::string(project ? "project" : "profile text") + (withLast ? ", 3 elements" : ", 2"));
            TRoad road;
            ASSERT_TRUE(road.AddLine(0, 1000, 2000, 300, 1000, 2300, -1));
            ASSERT_TRUE(road.AddLineV(0, 50, 99.9986, 51, 1.00001));
            ASSERT_TRUE(road.AddLineV(100, 51, 200, 49, -2));
            if (withLast) {
                ASSERT_TRUE(road.AddCurveV(200, 49, 300, 49, -2, 2));
            }
            TRoad back;
            std::string detail;
            ASSERT_TRUE(SavedAndOpened(road, dir, project, false, back, detail)) << detail;
            if (!project) {
                ASSERT_TRUE(back.AddLine(0, 1000, 2000, 300, 1000, 2300, -1));
            }
            back.CalcLength();
            for (double sta : {99.9986, 99.9988, 99.999, 99.9993, 99.9996, 99.9998, 100.0}) {
                SCOPED_TRACE(sta);
                EXPECT_NEAR(back.CalcElev(sta), 51.0, 0.0001);
                EXPECT_NE(back.GetSegIndexV(sta), -1);
                EXPECT_NEAR(back.CalcElev(sta, 0.0), 51.0, 0.0001);
            }
            // The profile listing and the plan points take the joint's elevation too.
            ASSERT_EQ(back.GetStaPnt(99.9992), 1);
            EXPECT_NEAR(back.CurStaPnt.PtZ, 51.0, 0.0001);
        }
}

} // namespace
