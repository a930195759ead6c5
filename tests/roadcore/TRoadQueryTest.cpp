// The road's station, coordinate and elevation queries, on stand-in elements (ProbeSegment.h)
// so that the road's own choices are seen apart from the element geometry. Expected values are
// hand calculations.

#include <cmath>
#include <gtest/gtest.h>

#include "ProbeSegment.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;
using roadtest::AddProbe;
using roadtest::TProbeSegment;

namespace {

TEST(TRoadQuery, CentreLinePointChoosesTheElement) {
    TRoad road;
    TProbeSegment* first = AddProbe(road, 0, 100, 0);
    TProbeSegment* second = AddProbe(road, 100, 200, 7);
    struct Row {
        const char* name;
        double sta;
        int result, seg;
        double E;
        int asked;
    };
    // Untouched outputs start at -9; asked: 1 the first element, 2 the second, 3 both.
    const Row rows[] = {
        {"shared boundary: the earlier element", 100, 1, 0, 0, 1},
        {"0.00005 past the boundary: the first refuses, the second answers", 100.00005, 1, 1, 7, 3},
        {"last end", 200, 1, 1, 7, 2},
        {"0.00005 past the last end: refused before any element", 200.00005, 0, -9, -9, 0},
        {"before the start", -0.5, 0, -9, -9, 0},
    };
    for (const Row& r : rows) {
        first->Asked = second->Asked = 0;
        double E = -9, N = -9, dir = -9;
        int seg = -9;
        EXPECT_EQ(road.CalcStaCoord(r.sta, E, N, dir, seg), r.result) << r.name;
        EXPECT_EQ(seg, r.seg) << r.name;
        EXPECT_EQ(E, r.E) << r.name;
        EXPECT_EQ(first->Asked, r.asked & 1) << r.name;
        EXPECT_EQ(second->Asked, r.asked >> 1) << r.name;
    }

    // SetOut has no range test of its own: past the last end the last element decides.
    double E, N, Eo, No;
    int seg = -9;
    second->Asked = 0;
    EXPECT_EQ(road.SetOut(200.00005, 1, E, N, Eo, No, seg), -1);
    EXPECT_EQ(second->Asked, 1);
    EXPECT_EQ(seg, -9);

    // Valid false: both forms of CalcStaCoord refuse; SetOut and CalcStation still answer.
    road.Valid = false;
    double dir, Z;
    EXPECT_EQ(road.CalcStaCoord(50, E, N, dir, seg), 0);
    EXPECT_EQ(road.CalcStaCoord(50, 1, E, N, Eo, No, Z, dir), -1);
    EXPECT_EQ(road.SetOut(50, 3.5, E, N, Eo, No, seg), 1);
    double off = 0;
    EXPECT_EQ(road.CalcStation(2, 50, off, seg), 50);
}

TEST(TRoadQuery, StationsInGaps) {
    TRoad road;
    TProbeSegment* e0 = AddProbe(road, 0, 100);
    AddProbe(road, 150, 200);
    AddProbe(road, 200, 300);
    AddProbe(road, 350, 400);
    double E = -9, N = -9, dir = -9;
    int seg = -9;
    // 120 lies in the gap after element 0, which is asked and (being a probe) refuses.
    EXPECT_EQ(road.CalcStaCoord(120, E, N, dir, seg), 0);
    EXPECT_EQ(e0->Asked, 1);
    EXPECT_EQ(e0->LastSta, 120);
    EXPECT_EQ(seg, -1);
    // 320 lies in the gap before the last element, which no element holds: the point is zeroed.
    EXPECT_EQ(road.CalcStaCoord(320, E, N, dir, seg), 0);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(N, 0.0);
    EXPECT_EQ(dir, 0.0);
    EXPECT_EQ(seg, -1);
    double Eo = -9, No = -9, Z = -9;
    EXPECT_EQ(road.CalcStaCoord(320, 1, E, N, Eo, No, Z, dir), -1);
    EXPECT_EQ(Eo, -9);
}

TEST(TRoadQuery, PointAtOffset) {
    TRoad road;
    AddProbe(road, 0, 100, 10);
    AddProbe(road, 100, 200, 10);
    double E, N, Eo, No, Z = -9, dir;
    // Index 0 is a success; on a north heading dir = pi/2 and the right is east.
    EXPECT_EQ(road.CalcStaCoord(40, 3.5, E, N, Eo, No, Z, dir), 0);
    EXPECT_EQ(E, 10);
    EXPECT_EQ(N, 40);
    EXPECT_NEAR(Eo, 13.5, 1e-12);
    EXPECT_NEAR(No, 40, 1e-12);
    EXPECT_EQ(Z, 0.0) << "no profile";
    EXPECT_EQ(road.CalcStaCoord(140, -2, E, N, Eo, No, Z, dir), 1);
    EXPECT_NEAR(Eo, 8, 1e-12);

    ASSERT_TRUE(road.AddLineV(0, 100, 50, 101, 2));
    EXPECT_EQ(road.CalcStaCoord(40, 3.5, E, N, Eo, No, Z, dir), 0);
    EXPECT_NEAR(Z, 100.8, 1e-12);
    EXPECT_EQ(road.CalcStaCoord(140, 3.5, E, N, Eo, No, Z, dir), 1);
    EXPECT_EQ(Z, NoValue) << "no vertical element holds 140";

    int seg = -9;
    EXPECT_EQ(road.SetOut(60, 3.5, E, N, Eo, No, seg), 1);
    EXPECT_NEAR(Eo, 13.5, 1e-12);
    EXPECT_NEAR(No, 60, 1e-12);
    EXPECT_EQ(seg, 0);
    TRoad empty;
    EXPECT_EQ(empty.SetOut(0, 1, E, N, Eo, No, seg), -1);
    EXPECT_EQ(empty.CalcStaCoord(0, E, N, dir, seg), 0);
}

TEST(TRoadQuery, StationOfAPoint) {
    TRoad none;
    double off = -9;
    int seg = -9;
    EXPECT_EQ(none.CalcStation(0, 0, off, seg), -1.0);
    EXPECT_EQ(off, -9);
    EXPECT_EQ(seg, -9);
    double Ef, Nf;
    EXPECT_EQ(none.Stationing(0, 0, Ef, Nf, off, seg), NoValue);

    // Two parallel probes 10 m apart over the same stations, and a third further on.
    TRoad road;
    AddProbe(road, 0, 100, 0);
    AddProbe(road, 0, 100, 10);
    AddProbe(road, 200, 300, 0);
    struct Row {
        const char* name;
        double E, N;
        double sta, off;
        int seg;
    };
    const Row rows[] = {
        {"nearer the first", 4, 50, 50, 4, 0},
        {"nearer the second", 6, 50, 50, -4, 1},
        {"equally far: the earlier", 5, 50, 50, 5, 0},
        {"only the third holds it", -3, 250, 250, -3, 2},
    };
    for (const Row& r : rows) {
        off = -9;
        seg = -9;
        EXPECT_EQ(road.CalcStation(r.E, r.N, off, seg), r.sta) << r.name;
        EXPECT_EQ(off, r.off) << r.name;
        EXPECT_EQ(seg, r.seg) << r.name;
    }
    off = -9;
    seg = -9;
    EXPECT_EQ(road.CalcStation(5, 150, off, seg), NoValue) << "every element refuses";
    EXPECT_EQ(off, -9);
    EXPECT_EQ(seg, -9);

    EXPECT_EQ(road.Stationing(7, 30, Ef, Nf, off, seg), 30);
    EXPECT_EQ(Ef, 10);
    EXPECT_EQ(Nf, 30);
    EXPECT_EQ(off, -3);
    EXPECT_EQ(road.Stationing(5, 150, Ef, Nf, off, seg), NoValue);
}

TEST(TRoadQuery, Elevations) {
    TRoad road;
    EXPECT_EQ(road.CalcElev(10), NoValue);
    EXPECT_EQ(road.CalcElev(10, 2), NoValue);
    // A profile with a jump at 100 shows which element answers there.
    ASSERT_TRUE(road.AddLineV(0, 10, 100, 12, 2));
    ASSERT_TRUE(road.AddCurveV(100, 50, 200, 50, 2, -2));
    struct Row {
        const char* name;
        double sta, expected;
    };
    const Row rows[] = {
        {"grade line", 50, 11},
        {"shared station: the grade line", 100, 12},
        {"curve", 150, 50 + 1 - 0.5}, // 50 + 0.02*50 - 0.04*50^2/(2*100)
        // The look-up takes the line up to 0.0001 past its end, where the line has no elevation:
        // the curve, which holds the station, answers. 50 + 0.02 x - 0.04 x^2 / 200, x = 5e-5.
        {"within 0.0001 past the line's end: the curve", 100.00005, 50 + 0.000001 - 0.04 * 25e-10 / 200},
        {"within 0.0001 past the profile's end", 200.00005, NoValue},
        {"beyond the profile", 200.001, NoValue},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(road.CalcElev(r.sta), r.expected, 1e-12) << r.name;
    // The plan's listings take their elevations the same way (NoValue listed as 0): a single
    // point, and the whole plan, whose two straights join at 100.00005.
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100.00005, 0, 100.00005, -1));
    ASSERT_TRUE(road.AddLine(100.00005, 0, 100.00005, 300, 0, 300, -1));
    for (const Row& r : rows) {
        ASSERT_EQ(road.GetStaPnt(r.sta), 1) << r.name;
        EXPECT_NEAR(road.CurStaPnt.PtZ, r.expected == NoValue ? 0.0 : r.expected, 1e-12) << r.name;
    }
    ASSERT_EQ(road.GetVtxH(1000.0), 4); // both ends of both straights
    EXPECT_NEAR(road.TmpStaPnt[1].PtZ, rows[3].expected, 1e-12);
    EXPECT_NEAR(road.TmpStaPnt[2].PtZ, rows[3].expected, 1e-12);
    // A grade line that ends 1 cm after the next one starts (a join the files accept): just
    // past its end the next line answers. 12 - 1 % of 0.0101 m.
    TRoad overlap;
    ASSERT_TRUE(overlap.AddLineV(0, 10, 100.01, 12.0002, 2));
    ASSERT_TRUE(overlap.AddLineV(100, 12, 200, 11, -1));
    EXPECT_NEAR(overlap.CalcElev(100.0101 - 1e-10), 12 - 0.000101, 1e-9);

    // Without sections the offset adds nothing; a tiny offset never looks at the sections.
    EXPECT_EQ(road.CalcElev(50, 2.0), 11);
    ASSERT_TRUE(road.AddXSlope(50, 1, false));
    ASSERT_TRUE(road.AddXSlopeDist(50, 0, -2, 3.5, 0, false));
    EXPECT_EQ(road.CalcElev(50, 0.0000001), 11);
    EXPECT_NEAR(road.CalcElev(50, 2.0), 11 - 0.04, 1e-12);
    EXPECT_EQ(road.CalcElev(50, -2.0), NoValue) << "no left section";
    EXPECT_EQ(road.CalcElev(60, 2.0), NoValue) << "no section at 60";
}

TEST(TRoadQuery, RunningAlongTheStationing) {
    TRoad road;
    AddProbe(road, 0, 100);
    AddProbe(road, 150, 250); // a break of 50
    struct Row {
        const char* name;
        double sta, dist, expected;
    };
    const Row rows[] = {
        {"across the break forwards", 90, 20, 160},
        {"across the break backwards", 160, -20, 90},
        {"off the end", 240, 20, NoValue},
        {"off the start", 10, -20, NoValue},
        {"within one element", 50, 10, 60},
        {"to the boundary", 90, 10, 100},
        {"station held by no element", 300, -10, NoValue},
    };
    for (const Row& r : rows)
        EXPECT_EQ(road.CalcStaByOffset(r.sta, r.dist), r.expected) << r.name;
}

TEST(TRoadQuery, ProfileNormalQueries) {
    TRoad road;
    double s2 = -9, d = -9;
    EXPECT_FALSE(road.CalcVStation(50, 50, s2, d));
    EXPECT_FALSE(road.CalcHSta(50, 1, s2, d));
    // Plan 0-50.5, then 100-300 after a break of 49.5; a 100 % grade line over 0-100.
    AddProbe(road, 0, 50.5);
    AddProbe(road, 100, 300);
    ASSERT_TRUE(road.AddLineV(0, 0, 100, 100, 100));
    const double r2 = std::sqrt(2.0);
    // The point (50, 50 + sqrt2) lies 1 m above the line, its foot at 50 + sqrt2/2 = 50.7071,
    // which is past the plan's break: 50.7071 - 50.5 + 100.
    ASSERT_TRUE(road.CalcVStation(50, 50 + r2, s2, d));
    EXPECT_NEAR(s2, 50 + r2 / 2 - 50.5 + 100, 1e-9);
    EXPECT_NEAR(d, 1, 1e-9);
    // 1 m along the normal at 40: station 40 - 0.7071, 1.4142 above the line there.
    ASSERT_TRUE(road.CalcHSta(40, 1, s2, d));
    EXPECT_NEAR(s2, 40 - r2 / 2, 1e-12);
    EXPECT_NEAR(d, r2, 1e-12);
    EXPECT_FALSE(road.CalcHSta(150, 1, s2, d)) << "no vertical element holds 150";
    EXPECT_FALSE(road.CalcVStation(150, 100, s2, d)) << "beyond the line's end normal";
}

} // namespace
