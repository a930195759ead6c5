// The straight element: the worked examples of the line (hand calculation).

#include <cmath>
#include <gtest/gtest.h>

#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

// Each row gives a station, the flag CalcStaCoord must return (1 on the element, 0 when
// extrapolated) and the point expected; the point is written in both cases.
TEST(THLine, PointsAndDirectionAlongANorthLine) {
    THLine line(0, 0, 0, 100, 0, 100); // (E 0, N 0) to (E 0, N 100)
    EXPECT_EQ(line.Azimuth, 0.0);
    EXPECT_EQ(line.IOStaMult, 1.0);
    struct Row {
        const char* name;
        double sta;
        int flag;
        double E, N;
    };
    // The end tolerance: 100.000005 is 0.000005 past the end, under the 0.00001 allowed, so it
    // still returns flag 1 and the end point; stations 120 and -5 lie on the line's extension and
    // return flag 0.
    const Row rows[] = {
        {"middle", 50, 1, 0, 50},
        {"start", 0, 1, 0, 0},
        {"within 0.00001 of the end is the end", 100.000005, 1, 0, 100},
        {"beyond the end extrapolates", 120, 0, 0, 120},
        {"before the start extrapolates", -5, 0, 0, -5},
    };
    for (const Row& r : rows) {
        double E = -1, N = -1, dir = -1;
        EXPECT_EQ(line.CalcStaCoord(r.sta, E, N, dir), r.flag) << r.name;
        EXPECT_DOUBLE_EQ(E, r.E) << r.name;
        EXPECT_DOUBLE_EQ(N, r.N) << r.name;
        // For this north line the returned direction is Pi/2 while the stored Azimuth is 0, so the
        // two angles use different conventions.
        EXPECT_DOUBLE_EQ(dir, Pi / 2) << r.name;
    }
}

// The offset is positive east of this northward line, on its right, and negative on its left; a
// point whose normal falls before station 0 or after 100 has no station.
TEST(THLine, StationAndOffsetOfPoints) {
    THLine line(0, 0, 0, 100, 0, 100);
    struct Row {
        const char* name;
        double E, N, sta, offset;
    };
    const Row rows[] = {
        {"right", 3, 40, 40, 3},
        {"left", -3, 40, 40, -3},
        {"on the start normal", 5, 0, 0, 5},
        {"on the end normal", -5, 100, 100, -5},
        {"beyond the end", 0, 100.5, NoValue, 0},
        {"before the start", 2, -0.5, NoValue, 0},
    };
    for (const Row& r : rows) {
        double off = 777;
        const double sta = line.CalcSta(r.E, r.N, off);
        EXPECT_DOUBLE_EQ(sta, r.sta) << r.name;
        // When CalcSta returns NoValue it leaves the offset argument untouched, so the 777
        // survives.
        if (r.sta == NoValue)
            EXPECT_EQ(off, 777) << r.name << ": offset not written";
        else
            EXPECT_NEAR(off, r.offset, 1e-12) << r.name;
    }
}

// IOStaMult is station length over geometric length: 200 / 100 = 2, so station 100 lies 50 m along
// the line, at N 50, and point N 50 maps back to station 100.
TEST(THLine, StationsTwiceTheLengthHalveTheGeometry) {
    THLine line(0, 0, 0, 200, 0, 100); // 100 m long, stations 0 to 200
    EXPECT_DOUBLE_EQ(line.IOStaMult, 2.0);
    double E, N, dir;
    EXPECT_EQ(line.CalcStaCoord(100, E, N, dir), 1);
    EXPECT_DOUBLE_EQ(N, 50.0);
    double off;
    EXPECT_DOUBLE_EQ(line.CalcSta(0, 50, off), 100.0);
    // The end station gives the end point, not a point half way.
    EXPECT_EQ(line.CalcStaCoord(200, E, N, dir), 1);
    EXPECT_DOUBLE_EQ(N, 100.0);
}

// The direction is taken from the two end points and ignores a stored Azimuth: due east gives Pi
// and station 5 gives E 5.
TEST(THLine, DirectionComesFromTheEndPointsNotTheStoredAzimuth) {
    THLine line(0, 0, 0, 10, 10, 0); // due east
    line.Azimuth = 0.123;            // as a text record might round it
    double E, N, dir;
    EXPECT_EQ(line.CalcStaCoord(5, E, N, dir), 1);
    EXPECT_DOUBLE_EQ(dir, Pi);
    EXPECT_DOUBLE_EQ(E, 5.0);
}

} // namespace
