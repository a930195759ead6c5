// The road's point lists: the plan points of the whole alignment and of a range, the profile
// vertices and the single plan point. Expected station sequences are hand applications of the
// listing rules (start, multiples of the interval counted from station 0, extra left cross-slope
// stations, end) on straights whose stations equal their northings.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "ProbeSegment.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;
using roadtest::AddProbe;
using roadtest::TProbeSegment;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Straights heading north at easting 0 whose stations equal their northings.
void AddStraights(TRoad& road, std::initializer_list<std::pair<double, double>> spans) {
    for (auto [s, e] : spans)
        ASSERT_TRUE(road.AddLine(s, 0, s, e, 0, e, -1)) << s;
}

std::vector<double> Stations(const TRoad& road) {
    std::vector<double> out;
    for (const TStaPnt& p : road.TmpStaPnt)
        out.push_back(p.PtSta);
    return out;
}

std::vector<int> SegIndexes(const TRoad& road) {
    std::vector<int> out;
    for (const TStaPnt& p : road.TmpStaPnt)
        out.push_back(p.SegIndex);
    return out;
}

// A probe that cannot compute its points strictly between failFrom and failTo.
class TGappyProbe : public TProbeSegment {
public:
    TGappyProbe(double staS, double staE, double failFrom, double failTo, const char* keyword)
        : TProbeSegment(staS, staE, 0.0), FailFrom(failFrom), FailTo(failTo) {
        std::strcpy(TypeName, keyword);
    }
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override {
        if (FailFrom < sta && sta < FailTo) return 0;
        return TProbeSegment::CalcStaCoord(sta, E, N, dir);
    }
    double FailFrom, FailTo;
};

TGappyProbe* AddGappy(TRoad& road, double staS, double staE, double failFrom, double failTo,
                      const char* keyword = "Line") {
    auto* p = new TGappyProbe(staS, staE, failFrom, failTo, keyword);
    road.HSeg.push_back(p);
    road.nH = static_cast<int>(road.HSeg.size());
    road.LookupsChanged();
    return p;
}

TEST(GetVtxH, StationsAtBoundariesMultiplesAndCrossSlopes) {
    struct TCase {
        const char* name;
        std::vector<std::pair<double, double>> spans;
        std::vector<double> leftSections, rightSections;
        double interval;
        std::vector<double> expected;
        std::vector<int> segIndex;
    };
    const std::vector<TCase> cases = {
        {"one straight", {{0, 50}}, {}, {}, 20, {0, 20, 40, 50}, {0, 0, 0, 0}},
        {"shared boundary listed twice",
         {{0, 50}, {50, 90}},
         {},
         {},
         20,
         {0, 20, 40, 50, 50, 60, 80, 90},
         {0, 0, 0, 0, 1, 1, 1, 1}},
        {"multiples count from station 0", {{5, 45}}, {}, {}, 20, {5, 20, 40, 45}, {0, 0, 0, 0}},
        {"left sections inside", {{0, 50}}, {10, 15}, {}, 20, {0, 10, 15, 20, 40, 50}, {0, 0, 0, 0, 0, 0}},
        {"a section within 0.001 of a multiple", {{0, 50}}, {20.0005}, {}, 20, {0, 20, 40, 50}, {0, 0, 0, 0}},
        {"right sections are not used", {{0, 50}}, {}, {30}, 20, {0, 20, 40, 50}, {0, 0, 0, 0}},
        // Floor, not truncation: -35 rounds down to -40, so -20 is listed.
        {"negative start", {{-35, -5}}, {}, {}, 20, {-35, -20, -5}, {0, 0, 0}},
        // An interval that would not advance is taken as 1.
        {"interval 0", {{0, 3}}, {}, {}, 0, {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"negative interval", {{0, 3}}, {}, {}, -5, {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"interval not a number", {{0, 3}}, {}, {}, NaN, {0, 1, 2, 3}, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRoad road;
        for (auto [s, e] : c.spans)
            ASSERT_TRUE(road.AddLine(s, 0, s, e, 0, e, -1));
        for (double s : c.leftSections)
            ASSERT_TRUE(road.AddXSlope(s, 1, true));
        for (double s : c.rightSections)
            ASSERT_TRUE(road.AddXSlope(s, 1, false));
        const int n = road.GetVtxH(c.interval);
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
        const std::vector<double> got = Stations(road);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << i;
        EXPECT_EQ(SegIndexes(road), c.segIndex);
    }
}

TEST(GetVtxH, PointRecordFromTheRoad) {
    TRoad road;
    // A straight heading east from (E 1000, N 2000): the normal points south (azimuth pi).
    ASSERT_TRUE(road.AddLine(0, 1000, 2000, 30, 1030, 2000, -1));
    ASSERT_TRUE(road.AddCircle(30, 1030, 2000, 60, 1059, 1992, 100.0, -1));
    ASSERT_TRUE(road.AddLineV(0, 10, 100, 20, 10));
    road.GetVtxH(20);
    ASSERT_GE(road.TmpStaPnt.size(), 3u);
    const TStaPnt& p = road.TmpStaPnt[1]; // station 20 on the straight
    EXPECT_DOUBLE_EQ(p.PtSta, 20);
    EXPECT_NEAR(p.PtE, 1020, 1e-9);
    EXPECT_NEAR(p.PtN, 2000, 1e-9);
    EXPECT_NEAR(p.PtDir, Pi, 1e-12);
    EXPECT_NEAR(p.PtZ, 12, 1e-9); // 10 + 20 m at 10 %
    EXPECT_EQ(p.PtOff, 0.0);
    EXPECT_EQ(p.SegKind, 0);
    EXPECT_EQ(road.TmpStaPnt.back().SegKind, 1); // the circle
    EXPECT_EQ(road.TmpStaPnt.back().SegIndex, 1);
}

TEST(GetVtxH, ElevationOutsideTheProfileIsListedAsZero) {
    TRoad road;
    AddStraights(road, {{0, 50}});
    ASSERT_TRUE(road.AddLineV(0, 10, 20, 12, 10)); // no profile beyond 20
    road.GetVtxH(20);
    ASSERT_EQ(road.TmpStaPnt.size(), 4u);
    EXPECT_NEAR(road.TmpStaPnt[1].PtZ, 12, 1e-9);
    EXPECT_EQ(road.TmpStaPnt[2].PtZ, 0.0);
}

TEST(GetVtxH, PointsThatCannotBeComputed) {
    // Element 0 fails at its start: no point at all. Element 1 fails between 125 and 145 (its
    // multiples 130 and 140 are left out) and at its end 150 down to 149.99995: the end point
    // is moved back in 0.00001 steps to the first station that answers.
    TRoad road;
    AddGappy(road, 0, 100, -1, 0.5);
    AddGappy(road, 100, 150, 125, 145);
    road.GetVtxH(10);
    std::vector<double> got = Stations(road);
    // Element 1: 100, 110, 120, then 150 (computable: the window ends at 145).
    std::vector<double> expected = {100, 110, 120, 150};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-9);

    TRoad road2;
    AddGappy(road2, 0, 10, 9.999945, 11); // the end fails down to 9.99995
    road2.GetVtxH(20);
    got = Stations(road2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[1], 9.99994, 1e-9);
}

TEST(GetVtxH, TinyIntervalsAndFarStationsStayBounded) {
    // Intervals below a millimetre list at one; a plan so long that the interval would pass a
    // few million points takes a longer one. Either way every element is listed to its end with
    // no step longer than the interval used.
    struct Row {
        const char* name;
        int elements;
        double length, interval, usedInterval;
    };
    const Row rows[] = {
        {"1e-6 m on 100 m straights", 2, 100, 1e-6, 0.001},
        {"1 m on 50 straights of 2e6 m", 50, 2e6, 1.0, 50 * 2e6 / MaxListedPoints},
    };
    for (const Row& r : rows) {
        TRoad road;
        for (int i = 0; i < r.elements; ++i)
            ASSERT_TRUE(
                road.AddLine(i * r.length, 0, i * r.length, (i + 1) * r.length, 0, (i + 1) * r.length, -1));
        const int count = road.GetVtxH(r.interval);
        ASSERT_EQ(count, static_cast<int>(road.TmpStaPnt.size()));
        EXPECT_LE(count, MaxListedPoints + 3 * r.elements) << r.name;
        EXPECT_GE(count, r.elements * (r.length / r.usedInterval - 1)) << r.name;
        for (int i = 0; i < r.elements; ++i) {
            double last = NaN, longest = 0;
            int points = 0;
            for (const TStaPnt& p : road.TmpStaPnt) {
                if (p.SegIndex != i) continue;
                if (points++ > 0) longest = std::max(longest, p.PtSta - last);
                last = p.PtSta;
            }
            EXPECT_EQ(last, (i + 1) * r.length) << r.name << " element " << i;
            EXPECT_LE(longest, r.usedInterval * (1 + 1e-9)) << r.name << " element " << i;
        }
    }
}

TEST(GetVtxH, PointsAreTheRoadsOwn) {
    // Each listed point is what the road's queries give at its station, on a plan with a break
    // in the stationing, overlapping stations and a profile covering part of it.
    TRoad road;
    AddStraights(road, {{0, 100}, {120, 200}});
    ASSERT_TRUE(road.AddCircle(200, 0, 200, 250, 30, 237.4, 60, -1));
    AddProbe(road, 240, 300, 5); // starts before the circle's end: the circle holds 240 to 250
    road.LookupsChanged();
    ASSERT_TRUE(road.AddLineV(50, 10, 150, 12, 2));
    ASSERT_TRUE(road.AddCurveV(150, 12, 260, 11, 2, -3));
    road.CalcLength();
    ASSERT_GT(road.GetVtxH(0.7), 400);
    for (const TStaPnt& p : road.TmpStaPnt) {
        double E = NaN, N = NaN, dir = NaN;
        int seg = -1;
        ASSERT_EQ(road.CalcStaCoord(p.PtSta, E, N, dir, seg), 1) << p.PtSta;
        EXPECT_EQ(p.PtE, E) << p.PtSta;
        EXPECT_EQ(p.PtN, N) << p.PtSta;
        EXPECT_EQ(p.PtDir, dir) << p.PtSta;
        const double z = road.CalcElev(p.PtSta);
        EXPECT_EQ(p.PtZ, z == NoValue ? 0.0 : z) << p.PtSta;
    }
}

// The listing handed point by point (a drawing's way) gives the list's points, in order, and
// keeps none; a failing listing answers 0 as the list does.
TEST(GetVtxH, PointsHandedOneByOneAreTheListsPoints) {
    TRoad road;
    AddStraights(road, {{0, 100}, {120, 200}});
    ASSERT_TRUE(road.AddCircle(200, 0, 200, 250, 30, 237.4, 60, -1));
    ASSERT_TRUE(road.AddLineV(50, 10, 150, 12, 2));
    ASSERT_TRUE(road.AddXSlope(33.3, 1, true));
    road.CalcLength();
    const std::vector<double> intervals = {0.7, 3, 1.3};
    const int listed = road.GetVtxH(intervals);
    ASSERT_GT(listed, 200);
    const std::vector<TStaPnt> list = road.TmpStaPnt;
    std::vector<TStaPnt> handed;
    EXPECT_EQ(road.GetVtxH(intervals, [&](const TStaPnt& p) { handed.push_back(p); }), listed);
    EXPECT_TRUE(road.TmpStaPnt.empty());
    ASSERT_EQ(handed.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        ASSERT_EQ(std::memcmp(&handed[i], &list[i], sizeof(TStaPnt)), 0) << "point " << i << " at " << list[i].PtSta;

    platform::TScriptedResponder responder;
    TRoad failing;
    AddStraights(failing, {{0, 50}});
    AddGappy(failing, 50, 100, 50.0005, 50.002, "LineCS");
    failing.HasCS = true;
    EXPECT_EQ(failing.GetVtxH({20, 20}, [](const TStaPnt&) {}), 0);
    EXPECT_FALSE(failing.Valid);
    EXPECT_EQ(responder.Shown().size(), 1u);
}

TEST(GetVtxH, ConcentricFailureClearsValid) {
    platform::TScriptedResponder responder;
    TRoad road;
    AddStraights(road, {{0, 50}});
    // A concentric element whose point just after its start cannot be computed.
    AddGappy(road, 50, 100, 50.0005, 50.002, "LineCS");
    road.HasCS = true;
    EXPECT_EQ(road.GetVtxH(20), 0);
    EXPECT_TRUE(road.TmpStaPnt.empty());
    EXPECT_FALSE(road.Valid);
    ASSERT_EQ(responder.Shown().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "동심원 스테이션 계산에 이상이 있습니다.");
    EXPECT_EQ(responder.Shown()[0].Caption, "선형 오류");
    EXPECT_EQ(responder.Shown()[0].Flags & MB_TYPEMASK, MB_OK);

    // Meanwhile the queries and range listings refuse, and the lists stay as they are.
    double E, N, dir;
    int seg;
    EXPECT_EQ(road.CalcStaCoord(10, E, N, dir, seg), 0);
    road.TmpStaPnt.push_back(TStaPnt());
    EXPECT_EQ(road.GetVtxH(20, 0, 50), 0);
    EXPECT_EQ(road.GetVtxH2(20, 0, 50), 0);
    EXPECT_EQ(road.TmpStaPnt.size(), 1u);

    // Without the concentric flag the same element is an element like any other.
    road.HasCS = false;
    EXPECT_GT(road.GetVtxH(20), 0);
    EXPECT_TRUE(road.Valid);
    EXPECT_EQ(responder.Shown().size(), 1u);

    road.ClearN();
    EXPECT_TRUE(road.Valid);
}

TEST(GetVtxH, UnknownKeywordIsPassedOver) {
    TRoad road;
    AddStraights(road, {{0, 50}});
    AddGappy(road, 50, 90, 1, 0, "Spiral");
    EXPECT_EQ(road.GetVtxH(20), 4);
    EXPECT_EQ(road.GetVtxH(20, 0, 90), 4);
}

TEST(GetVtxHRange, StartEndAndClamping) {
    struct TCase {
        const char* name;
        double interval, from, to;
        std::vector<double> expected;
    };
    // Straights 0-50 and 50-90 (and nothing beyond).
    const std::vector<TCase> cases = {
        {"whole", 20, 0, 90, {0, 20, 40, 50, 50, 60, 80, 90}},
        {"inside one element", 20, 5, 45, {5, 20, 40, 45}},
        {"across the boundary", 20, 30, 70, {30, 40, 50, 50, 60, 70}},
        {"before the start clamps to it", 20, -100, 30, {0, 20, 30}},
        {"beyond the end clamps to it", 20, 70, 1000, {70, 80, 90}},
        // A multiple equal to staTo is listed, and the next one, beyond it, lists staTo again.
        {"interval 0 is 1", 0, 10, 13, {10, 11, 12, 13, 13}},
        {"negative interval is 1", -2, 10, 12.5, {10, 11, 12, 12.5}},
        {"staTo on an earlier element", 20, 70, 30, {}},
        {"range beyond the plan", 20, 200, 300, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRoad road;
        AddStraights(road, {{0, 50}, {50, 90}});
        const int n = road.GetVtxH(c.interval, c.from, c.to);
        const std::vector<double> got = Stations(road);
        EXPECT_EQ(n, static_cast<int>(got.size()));
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << i;
    }
}

TEST(GetVtxH2, InteriorStationsCountFromTheFirstPoint) {
    TRoad road;
    AddStraights(road, {{0, 50}, {50, 90}});
    road.GetVtxH2(20, 5, 75);
    const std::vector<double> expected = {5, 25, 45, 50, 50, 70, 75};
    const std::vector<double> got = Stations(road);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
    EXPECT_EQ(road.TmpStaPnt[1].SegIndex, 0);
    EXPECT_EQ(road.TmpStaPnt[5].SegIndex, 1);
}

TEST(GetVtxH2, InteriorPointsComeFromTheElementItself) {
    // Two overlapping probes at different eastings: the road answers station 60 from element 0
    // (the first that holds it), element 1 itself from its own geometry.
    TRoad road;
    AddProbe(road, 0, 100, 0.0);
    AddProbe(road, 50, 150, 7.0);
    road.LookupsChanged();
    // Element 0 holds staFrom 100 (its end): 100, 100. Element 1 starts at its own start 50
    // (through the road: element 0 answers, easting 0); its interior 60 .. 120 comes from
    // element 1 (easting 7); staTo 125 ends the listing.
    road.GetVtxH2(10, 100, 125);
    ASSERT_EQ(road.TmpStaPnt.size(), 2u + 1u + 7u + 1u);
    const TStaPnt& start = road.TmpStaPnt[2];
    EXPECT_EQ(start.SegIndex, 1);
    EXPECT_NEAR(start.PtSta, 50, 1e-9);
    EXPECT_NEAR(start.PtE, 0.0, 1e-12);
    const TStaPnt& interior = road.TmpStaPnt[3];
    EXPECT_EQ(interior.SegIndex, 1);
    EXPECT_NEAR(interior.PtSta, 60, 1e-9);
    EXPECT_NEAR(interior.PtE, 7.0, 1e-12);
    EXPECT_NEAR(road.TmpStaPnt.back().PtSta, 125, 1e-9);

    // The range form of GetVtxH computes the same station through the road: element 0.
    road.GetVtxH(10, 100, 125);
    ASSERT_GE(road.TmpStaPnt.size(), 4u);
    EXPECT_NEAR(road.TmpStaPnt[3].PtSta, 60, 1e-9);
    EXPECT_NEAR(road.TmpStaPnt[3].PtE, 0.0, 1e-12);
}

TEST(GetVtxH2, ConcentricInteriorPointsInTheOwnStationing) {
    // A concentric straight from (E 0, N 0) to (E 0, N 100) stationed 0 to 110: its own
    // stationing maps station 55 to 50 m along it (factor 1.1), whatever its reference does.
    TRoad road;
    ASSERT_TRUE(road.AddLineCS(0, 0, 0, 110, 0, 100, 396.5, 160, 1060, 1998.5, 260, 1158.9432, 1985.9564,
                               1110.2667, 1998.5));
    road.GetVtxH2(55, 0, 110);
    const TStaPnt* mid = nullptr;
    for (const TStaPnt& p : road.TmpStaPnt)
        if (std::fabs(p.PtSta - 55) < 1e-9) mid = &p;
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->SegKind, 9);
    EXPECT_NEAR(mid->PtE, 0.0, 1e-9);
    EXPECT_NEAR(mid->PtN, 50.0, 1e-9);
}

TEST(GetVtxV, VerticesAndCodes) {
    struct TCase {
        const char* name;
        bool curve;
        double s0, s1, interval;
        std::vector<double> stations;
        std::vector<double> codes;
    };
    const std::vector<TCase> cases = {
        {"curve 100-160", true, 100, 160, 20, {100, 120, 130, 140, 160}, {1, 1, 10001, 1, 1}},
        {"curve whose middle is a multiple", true, 100, 140, 20, {100, 120, 140}, {1, 10001, 1}},
        {"grade line", false, 100, 160, 20, {100, 160}, {0, 0}},
        // Floor: the multiples below -35 start at -40, so the middle -27.5 is found.
        {"curve at negative stations", true, -35, -20, 20, {-35, -27.5, -20}, {1, 10001, 1}},
        {"interval 0 is 1", true, 0, 3, 0, {0, 1, 1.5, 2, 3}, {1, 1, 10001, 1, 1}},
        {"negative interval is 1", true, 0, 3, -20, {0, 1, 1.5, 2, 3}, {1, 1, 10001, 1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRoad road;
        if (c.curve)
            ASSERT_TRUE(road.AddCurveV(c.s0, 50, c.s1, 50, 2, -2));
        else
            ASSERT_TRUE(road.AddLineV(c.s0, 50, c.s1, 51.2, 2));
        EXPECT_EQ(road.GetVtxV(c.interval), static_cast<int>(c.stations.size()));
        ASSERT_EQ(road.TmpPolyVtx.size(), c.stations.size());
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            EXPECT_NEAR(road.TmpPolyVtx[i].Vx, c.stations[i], 1e-9) << i;
            EXPECT_EQ(road.TmpPolyVtx[i].Vw, c.codes[i]) << i;
            EXPECT_EQ(road.TmpPolyVtx[i].Vz, 0.0);
        }
    }
}

TEST(GetVtxV, ElevationsAndElementIndexes) {
    TRoad road;
    ASSERT_TRUE(road.AddLineV(0, 100, 100, 102, 2));
    // Symmetric crest from +2 % to -2 % over 100 m: the middle lies L (g1 - g2) / 800 = 0.5 m
    // below the tangents' meeting point at 103, so at 102.5.
    ASSERT_TRUE(road.AddCurveV(100, 102, 200, 102, 2, -2));
    road.GetVtxV(20);
    ASSERT_EQ(road.TmpPolyVtx.size(), 2u + 7u); // 100, 120, 140, 150 (middle), 160, 180, 200
    EXPECT_EQ(road.TmpPolyVtx[1].Vy, 102.0);
    EXPECT_EQ(road.TmpPolyVtx[2].Vz, 1.0);
    const TPolyVertex& mid = road.TmpPolyVtx[5];
    EXPECT_NEAR(mid.Vx, 150, 1e-12);
    EXPECT_NEAR(mid.Vy, 102.5, 1e-9);
    EXPECT_EQ(mid.Vw, 10001);

    TRoad empty;
    empty.TmpPolyVtx.push_back(TPolyVertex());
    EXPECT_EQ(empty.GetVtxV(20), 0);
    EXPECT_TRUE(empty.TmpPolyVtx.empty());
}

TEST(GetStaPnt, OnePoint) {
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 1000, 2000, 30, 1030, 2000, -1));
    ASSERT_TRUE(road.AddLineV(0, 10, 100, 20, 10));
    EXPECT_EQ(road.GetStaPnt(12.5), 1);
    EXPECT_NEAR(road.CurStaPnt.PtE, 1012.5, 1e-9);
    EXPECT_NEAR(road.CurStaPnt.PtN, 2000, 1e-9);
    EXPECT_NEAR(road.CurStaPnt.PtZ, 11.25, 1e-9);
    EXPECT_EQ(road.CurStaPnt.SegIndex, 0);
    EXPECT_EQ(road.CurStaPnt.SegKind, 0);

    // A failure leaves the point as it was; Valid is not looked at.
    EXPECT_EQ(road.GetStaPnt(40), 0);
    EXPECT_NEAR(road.CurStaPnt.PtSta, 12.5, 0);
    road.Valid = false;
    EXPECT_EQ(road.GetStaPnt(20), 1);
    EXPECT_NEAR(road.CurStaPnt.PtSta, 20, 0);
}

} // namespace
