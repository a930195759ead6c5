// The road object: construction, adders, look-ups by station, the station list, lengths and the
// concentric-arc lines. Look-up expectations are hand applications of the first-match rules;
// the randomised cases compare with a plain first-to-last scan written here from those rules.

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ProbeSegment.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;
using roadtest::AddProbe;

namespace {

// Non-finite inputs used to check that the adders refuse them, AddSta refuses them and GetSegIndex
// answers -1 for them.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Straight elements heading north whose stations equal their northings.
void AddStraights(TRoad& road, std::initializer_list<std::pair<double, double>> spans) {
    // Each span becomes a line from (0, s) to (0, e), appended with pos -1, so a station equals
    // its northing. A refused span fails the test, but ASSERT only returns from this helper, so
    // the caller goes on.
    for (auto [s, e] : spans)
        ASSERT_TRUE(road.AddLine(s, 0, s, e, 0, e, -1)) << s;
}

// The look-up rules, first element first, as plain scans.
int ReferenceSegIndex(const TRoad& road, double sta) {
    // Elements are tried in storage order and the first rule that holds wins, so where elements
    // overlap, the earlier one shadows the later.
    for (int i = 0; i < road.nH; ++i) {
        const THSegment* s = road.HSeg[i];
        // The end tolerance comes before containment. For example, 100.00005 with elements 0-100
        // and 100-200 goes to element 0, because its end 100 is only 0.00005 away.
        if (std::fabs(sta - s->StaS) < 0.0001 || std::fabs(sta - s->StaE) < 0.0001) return i;
        if (s->StaS <= sta && sta <= s->StaE) return i;
        // The gap rule needs only sta past the start and more than 0.01 before the next start. It
        // applies only while i < nH - 2, so the gap before the last element is never covered.
        if (s->StaS <= sta && i < road.nH - 2 && sta < road.HSeg[i + 1]->StaS - 0.01) return i;
        // A step of the stations of at most 0.01 after an element (the check's continuous joint).
        if (s->StaS <= sta && i + 1 < road.nH && s->StaE < sta && sta < road.HSeg[i + 1]->StaS &&
            road.HSeg[i + 1]->StaS - s->StaE <= 0.01)
            return i;
    }
    // -1 for an empty road and for NaN, since every comparison with NaN is false.
    return -1;
}
// The profile scan keeps the end tolerance, containment and the small-step rule but has no wide
// gap rule. A profile gap over 0.01 therefore gives -1.
int ReferenceSegIndexV(const TRoad& road, double sta) {
    for (int i = 0; i < road.nV; ++i) {
        const TVSegment* s = road.VSeg[i];
        if (std::fabs(sta - s->StaStart) < 0.0001 || std::fabs(sta - s->StaEnd) < 0.0001) return i;
        if (s->StaStart <= sta && sta <= s->StaEnd) return i;
        if (i + 1 < road.nV && s->StaEnd < sta && sta < road.VSeg[i + 1]->StaStart &&
            road.VSeg[i + 1]->StaStart - s->StaEnd <= 0.01)
            return i;
    }
    return -1;
}

// CreateTRoad and DeleteTRoad are used as a pair, and DeleteTRoad must accept nullptr.
TEST(TRoad, NewRoad) {
    TRoad* road = CreateTRoad();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->StaInterval, 20.0);
    EXPECT_EQ(road->XSlopeMargin, 1.0);
    EXPECT_TRUE(road->Valid);
    EXPECT_FALSE(road->HasCS);
    EXPECT_EQ(road->nH + road->nV + road->nSta + road->nXL + road->nXR, 0);
    EXPECT_EQ(road->CurStaPnt.SegIndex, -1);
    EXPECT_EQ(road->CurStaPnt.SegKind, -1);
    EXPECT_EQ(road->CurStaPnt.PtN, 0.0);
    EXPECT_EQ(road->BeginSta + road->EndSta + road->LengthH + road->LengthV + road->AuxValue1, 0.0);
    DeleteTRoad(road);
    DeleteTRoad(nullptr);
}

TEST(TRoad, HorizontalAddersAcceptAndRefuse) {
    TRoad road;
    // The minimum element length lies between these two: 0.0009 is refused and 0.0011 accepted.
    EXPECT_FALSE(road.AddLine(0, 0, 0, 0.0009, 0, 0.0009, -1)) << "shorter than 0.001";
    EXPECT_TRUE(road.AddLine(0, 0, 0, 0.0011, 0, 0.0011, -1));
    EXPECT_FALSE(road.AddCircle(0.0005, 0, 0.0005, 50, 10, 50, 100, -1))
        << "another kind starting within 0.001";
    EXPECT_TRUE(road.AddLine(10, 0, 10, 20, 0, 20, -1));
    // pos 0 inserts at the front and shifts the earlier elements up by one index.
    EXPECT_TRUE(road.AddLine(-10, 0, -10, 0, 0, 0, 0)) << "inserted first";
    ASSERT_EQ(road.nH, 3);
    EXPECT_EQ(road.HSeg[0]->StaS, -10);
    EXPECT_EQ(road.HSeg[1]->StaS, 0);
    EXPECT_TRUE(road.AddLine(30, 0, 30, 40, 0, 40, 3)) << "pos == nH appends";
    EXPECT_EQ(road.HSeg[3]->StaS, 30);
    // A pos beyond nH is refused and leaves nH unchanged, as the next check shows.
    EXPECT_FALSE(road.AddLine(50, 0, 50, 60, 0, 60, 9)) << "pos beyond nH";
    EXPECT_EQ(road.nH, 4);

    // Fault mended: values that are not finite are refused (they would reach the sorted station
    // list and every comparison of the look-ups).
    EXPECT_FALSE(road.AddLine(NaN, 0, 0, 100, 0, 0, -1));
    EXPECT_FALSE(road.AddLine(100, 0, 0, Inf, 0, 0, -1));
    EXPECT_FALSE(road.AddLine(100, 0, NaN, 110, 0, 0, -1));
    EXPECT_FALSE(road.AddCircle(100, 0, 100, 110, 0, 110, NaN, -1));
    EXPECT_FALSE(road.AddClothoid(100, 0, 100, 110, 0, 110, 300, Inf, 0, 1));
    EXPECT_FALSE(road.AddClothoidPart(100, 0, 100, 110, 0, 110, 300, NaN, 100, 0, 1));
    EXPECT_FALSE(road.AddSubwayClothoid(100, 0, 100, 110, 0, 110, 300, 100, 0, 1, 0, 1, NaN, 300));
    EXPECT_EQ(road.nH, 4);

    // The circle's Azimuth is the chord's; the subway values are stored.
    TRoad r2;
    // The chord runs from (0,0) to (10,10), so dE = dN = 10 and the azimuth, measured from north
    // towards east, is atan2(10, 10) = Pi/4.
    ASSERT_TRUE(r2.AddCircle(0, 0, 0, 10, 10, 10, 100, -1));
    EXPECT_NEAR(r2.HSeg[0]->Azimuth, Pi / 4, 1e-15);
    EXPECT_STREQ(r2.HSeg[0]->TypeName, "Circle");
    // The last four arguments, 0.6, 0.8, 40 and 250, come back unchanged as SubDirE, SubDirN,
    // SubSta and SubRadius.
    ASSERT_TRUE(r2.AddSubwayClothoid(10, 10, 10, 60, 12, 59, 300, 120, 0.5, 1, 0.6, 0.8, 40, 250));
    EXPECT_STREQ(r2.HSeg[1]->TypeName, "ClothoidSub");
    EXPECT_EQ(r2.HSeg[1]->SubDirE, 0.6);
    EXPECT_EQ(r2.HSeg[1]->SubDirN, 0.8);
    EXPECT_EQ(r2.HSeg[1]->SubSta, 40);
    EXPECT_EQ(r2.HSeg[1]->SubRadius, 250);
    ASSERT_TRUE(r2.AddClothoid(60, 0, 0, 70, 0, 0, 300, 100, 0, 1));
    ASSERT_TRUE(r2.AddCubic(70, 0, 0, 80, 0, 0, 300, 100, 0, 1));
    ASSERT_TRUE(r2.AddSine(80, 0, 0, 90, 0, 0, 300, 100, 0, 1));
    ASSERT_TRUE(r2.AddClothoidPart(90, 0, 0, 95, 0, 0, 200, 400, 141, 0, 1));
    const char* kinds[] = {"Circle", "ClothoidSub", "Clothoid", "Cubic", "Sine", "ClothoidPart"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(r2.HSeg[i]->TypeName, kinds[i]);

    // HasCS and Valid are set to the opposite of their defaults first, so the checks show that
    // ClearN resets both as well as emptying the elements.
    r2.HasCS = true;
    r2.Valid = false;
    r2.ClearN();
    EXPECT_EQ(r2.nH, 0);
    EXPECT_TRUE(r2.HSeg.empty());
    EXPECT_FALSE(r2.HasCS);
    EXPECT_TRUE(r2.Valid);
}

TEST(TRoad, EggShapedPartTakesItsRadiiInOrder) {
    // R is the sharper radius, at the curved end, R2 the flatter one at the other, both turning
    // the same way: a part given otherwise lies metres off its stored end and is refused.
    struct Row {
        const char* name;
        double R, R2;
        bool added;
    };
    const Row rows[] = {
        {"R 50 to R2 300", 50, 300, true},
        {"left: R -50 to R2 -300", -50, -300, true},
        {"R flatter than R2", 300, 50, false},
        {"left, R flatter than R2", -300, -50, false},
        {"equal radii: no piece", 50, 50, false},
        {"R2 turning the other way", 50, -300, false},
        {"R turning the other way", -50, 300, false},
    };
    // Every row uses a fresh road with the same stored end and A^2 = 6000. For the accepted radii
    // the length is 6000 * (1/50 - 1/300) = 120 - 20 = 100, which matches staE. A refused row must
    // leave nH at 0.
    for (const Row& r : rows) {
        TRoad road;
        EXPECT_EQ(road.AddClothoidPart(0, 0, 0, 100, 40.2433, 85.2252, r.R, r.R2, std::sqrt(6000.0), 0, 1),
                  r.added)
            << r.name;
        EXPECT_EQ(road.nH, r.added ? 1 : 0) << r.name;
    }
}

TEST(TRoad, VerticalAdders) {
    TRoad road;
    // A 0.0009 m profile element is below the minimum length. The next line's grade of 2 % gives
    // 10 + 0.02 * 100 = 12 at station 100.
    EXPECT_FALSE(road.AddLineV(0, 10, 0.0009, 10, 0));
    EXPECT_TRUE(road.AddLineV(0, 10, 100, 12, 2));
    EXPECT_FALSE(road.AddCurveV(0.0005, 12, 200, 12, 2, -2)) << "starts within 0.001 of another";
    EXPECT_FALSE(road.AddCurveV(100, 12, 200, NaN, 2, -2));
    EXPECT_FALSE(road.AddLineV(100, 12, 200, 12, Inf));
    // The curve joins the line's end at 100 with grades 2 and -2. Grade2Pct keeps the second
    // grade.
    EXPECT_TRUE(road.AddCurveV(100, 12, 200, 12, 2, -2));
    ASSERT_EQ(road.nV, 2);
    EXPECT_STREQ(road.VSeg[0]->TypeName, "Line");
    EXPECT_STREQ(road.VSeg[1]->TypeName, "Curve");
    EXPECT_EQ(road.VSeg[1]->Grade2Pct, -2);
    road.ClearVN();
    EXPECT_EQ(road.nV, 0);
    EXPECT_TRUE(road.VSeg.empty());
}

TEST(TRoad, ElementLookUpByStation) {
    struct Row {
        const char* name;
        double sta;
        int expected;
    };
    // Three joined elements 0-100, 100-200 and 200-300. At 200, element 1's end matches before
    // element 2 is tried.
    TRoad joined;
    AddStraights(joined, {{0, 100}, {100, 200}, {200, 300}});
    const Row joinedRows[] = {
        {"shared boundary goes to the earlier", 100.00005, 0},
        {"exactly at a boundary", 200, 1},
        {"inside", 150, 1},
        {"within 0.0001 past the last end", 300.00005, 2},
        {"past the last end", 300.001, -1},
        {"within 0.0001 before the first start", -0.00005, 0},
        {"before the first start", -0.001, -1},
    };
    for (const Row& r : joinedRows)
        EXPECT_EQ(joined.GetSegIndex(r.sta), r.expected) << r.name;

    TRoad gaps;
    AddStraights(gaps, {{0, 100}, {150, 200}, {200, 300}, {350, 400}});
    // 120 falls to element 0 by the gap rule. 320 lies before the last element, where the gap rule
    // does not apply.
    const Row gapRows[] = {
        {"gap after element 0", 120, 0},
        {"gap before the last element is not covered", 320, -1},
        // Element 0's gap rule needs sta < 150 - 0.01; element 1 needs sta within 0.0001 of 150.
        {"between the gap margin and the next start", 149.995, -1},
        {"in the gap, just over 0.01 before the next start", 149.989, 0},
        {"at the next start", 150, 1},
    };
    for (const Row& r : gapRows)
        EXPECT_EQ(gaps.GetSegIndex(r.sta), r.expected) << r.name;

    // An empty road answers -1 from all three look-ups.
    TRoad empty;
    EXPECT_EQ(empty.GetSegIndex(0), -1);
    EXPECT_EQ(empty.GetSegIndexV(0), -1);
    EXPECT_EQ(empty.GetVSegType(0), -1);

    TRoad prof;
    ASSERT_TRUE(prof.AddLineV(0, 10, 100, 12, 2));
    ASSERT_TRUE(prof.AddCurveV(100, 12, 200, 12, 2, -2));
    ASSERT_TRUE(prof.AddLineV(250, 12, 300, 12, 0));
    // 100.0002 is 0.0002 past the shared boundary, beyond the 0.0001 tolerance, so it goes to the
    // curve. 220 lies in the 200-250 gap, and 300.00009 is within tolerance of the last end.
    const Row vRows[] = {
        {"shared boundary", 100, 0}, {"curve", 100.0002, 1}, {"gap", 220, -1}, {"last end", 300.00009, 2}};
    for (const Row& r : vRows)
        EXPECT_EQ(prof.GetSegIndexV(r.sta), r.expected) << r.name;
    // GetVSegType answers 0 over the line, 1 over the curve and -1 where no profile element holds
    // the station.
    EXPECT_EQ(prof.GetVSegType(50), 0);
    EXPECT_EQ(prof.GetVSegType(150), 1);
    EXPECT_EQ(prof.GetVSegType(220), -1);
}

// The look-up index must give the plain scan's answer whatever the order, overlap, direction
// and gaps of the elements, and must follow changes made through the adders or directly.
TEST(TRoad, LookUpMatchesPlainScan) {
    // A fixed seed makes the random layouts the same on every run.
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 40; ++trial) {
        TRoad road;
        const int n = 1 + trial % 12;
        double s = -50.0;
        for (int i = 0; i < n; ++i) {
            double a = s, b;
            // trial % 4 picks the layout: joined, with gaps, any order and overlap, or starts
            // jittered within ±0.01 of the previous end.
            switch (trial % 4) {
            case 0: // joined, increasing
                b = a + 1 + 30 * u(rng);
                break;
            case 1: // with gaps
                a = s + (u(rng) < 0.5 ? 0.0 : 20 * u(rng));
                b = a + 1 + 30 * u(rng);
                break;
            case 2: // any order and overlap
                a = -50 + 200 * u(rng);
                // About one element in five runs backwards (b < a). The 0.002 floor keeps the
                // length above the adders' minimum.
                b = a + (u(rng) < 0.8 ? 1 : -1) * (0.002 + 40 * u(rng));
                break;
            default: // ends within a few tolerances of each other
                a = s + (u(rng) - 0.5) * 0.02;
                b = a + 0.002 + 5 * u(rng);
                break;
            }
            // s moves on only when the adder accepts. Refused elements are skipped, and the
            // reference scans whatever HSeg ends up holding.
            if (road.AddLine(a, 0, a, b, 0, b, -1)) s = b;
        }
        if (trial % 5 == 0 && road.nH > 1) AddProbe(road, -80, -70);         // appended directly
        if (trial % 7 == 0) { // inserted first
            EXPECT_TRUE(road.AddLine(-1000, 0, -1000, -900, 0, -900, 0));
        }
        ASSERT_TRUE(road.AddLineV(-40, 0, -10, 0, 0));
        ASSERT_TRUE(road.AddCurveV(-10, 0, 30, 0, 1, -1));
        // The line starts at 25 inside the curve's 30 m end, so first-match decides 25-30 for the
        // curve.
        ASSERT_TRUE(road.AddLineV(25, 0, 80, 0, 0)); // overlaps the curve
        std::vector<double> probes;
        // Probes straddle both ends of every element at the 0.0001 and 0.01 thresholds, on each
        // side, where the rules change their answer.
        for (const THSegment* e : road.HSeg)
            for (double base : {e->StaS, e->StaE})
                for (double d :
                     {-0.011, -0.01, -0.0001, -0.00009999, 0.0, 0.00009999, 0.0001, 0.00011, 0.0099})
                    probes.push_back(base + d);
        // 300 random stations over -1100 to 300 reach the element inserted at -1000 and the empty
        // stretches around it.
        for (int k = 0; k < 300; ++k)
            probes.push_back(-1100 + 1400 * u(rng));
        for (double p : probes) {
            ASSERT_EQ(road.GetSegIndex(p), ReferenceSegIndex(road, p)) << "trial " << trial << " sta " << p;
            ASSERT_EQ(road.GetSegIndexV(p), ReferenceSegIndexV(road, p)) << "trial " << trial << " sta " << p;
        }
    }
    // The index must follow changes: NaN gives -1, a front insertion moves 150 from index 1 to 2,
    // ClearN empties it, and a directly added element is found.
    TRoad road;
    EXPECT_EQ(road.GetSegIndex(NaN), -1);
    AddStraights(road, {{0, 100}, {100, 200}});
    EXPECT_EQ(road.GetSegIndex(150), 1);
    ASSERT_TRUE(road.AddLine(-100, 0, -100, 0, 0, 0, 0)); // inserted: indexes shift
    EXPECT_EQ(road.GetSegIndex(150), 2);
    EXPECT_EQ(road.GetSegIndex(-50), 0);
    road.ClearN();
    EXPECT_EQ(road.GetSegIndex(150), -1);
    AddProbe(road, 140, 160);
    EXPECT_EQ(road.GetSegIndex(150), 0);
}

// The station list against appending and sorting with a plain scan for near stations.
TEST(TRoad, StationList) {
    TRoad road;
    // AddSta answers the new count (1, 2, 3), or -1 for NaN or a station within 0.001 of a listed
    // one. 9.9991 is 0.0009 from 10 and is refused.
    EXPECT_EQ(road.AddSta(10), 1);
    EXPECT_EQ(road.AddSta(10), -1);
    EXPECT_EQ(road.AddSta(10.0005), -1);
    EXPECT_EQ(road.AddSta(9.9991), -1);
    EXPECT_EQ(road.AddSta(NaN), -1);
    EXPECT_EQ(road.AddSta(5), 2);
    EXPECT_EQ(road.AddSta(10.001), -1) << "10.001 - 10 is 0.00099999999999945 in doubles";
    EXPECT_EQ(road.AddSta(10.002), 3);
    // DelSta answers the count left after removing, and 1 when no station lies within 0.001, so 55
    // gives 1 while three stations remain.
    EXPECT_EQ(road.DelSta(55), 1) << "nothing to delete";
    EXPECT_EQ(road.nSta, 3);
    EXPECT_EQ(road.DelSta(10.0009), 2) << "removes 10 (the first within 0.001), leaving 5 and 10.002";
    ASSERT_EQ(road.StaList.size(), 2u);
    EXPECT_EQ(road.StaList[0], 5);
    EXPECT_EQ(road.StaList[1], 10.002);

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-20.0, 20.0);
    TRoad r;
    std::vector<double> ref;
    for (int k = 0; k < 3000; ++k) {
        // Rounding to a 0.0005 grid makes many draws equal or 0.0005 apart, both inside the 0.001
        // refusal distance.
        const double s = std::round(u(rng) * 2000.0) / 2000.0; // many near and equal stations
        // Every fourth step deletes. The reference removes the first sorted entry within 0.001 and
        // expects the same answer rule as DelSta.
        if (k % 4 == 3) {
            int found = -1;
            for (std::size_t j = 0; j < ref.size(); ++j)
                if (std::fabs(ref[j] - s) < 0.001) {
                    found = static_cast<int>(j);
                    break;
                }
            const int expected = found < 0 ? 1 : static_cast<int>(ref.size()) - 1;
            if (found >= 0) ref.erase(ref.begin() + found);
            ASSERT_EQ(r.DelSta(s), expected) << k;
        } else {
            bool near = false;
            for (double x : ref)
                near = near || std::fabs(x - s) < 0.001;
            if (!near) {
                ref.push_back(s);
                std::sort(ref.begin(), ref.end());
            }
            ASSERT_EQ(r.AddSta(s), near ? -1 : static_cast<int>(ref.size())) << k;
        }
        // The whole list must equal the sorted reference after every step, so AddSta keeps StaList
        // sorted.
        ASSERT_EQ(r.StaList, ref) << k;
    }
}

TEST(TRoad, StationListFromElements) {
    struct Row {
        const char* name;
        std::vector<std::pair<double, double>> spans;
        double interval;
        std::vector<double> expected;
    };
    // The multiples of 20 (0, 20, 40, 60) merge with the element ends 0, 35 and 70 into one sorted
    // list of six.
    const Row rows[] = {
        {"two elements", {{0, 35}, {35, 70}}, 20, {0, 20, 35, 40, 60, 70}},
        // Fault mended: a negative interval (the tunnel-file reader may write one) walks with its
        // magnitude instead of never ending.
        {"negative interval", {{0, 35}, {35, 70}}, -20, {0, 20, 35, 40, 60, 70}},
        {"negative stations", {{-50, 0}, {0, 30}}, 20, {-50, -40, -20, 0, 20, 30}},
        {"interval at most 0.01 adds no multiples", {{0, 0.05}}, 0.01, {0, 0.05}},
        {"a multiple within 0.001 of an end is left out", {{0, 40.0005}}, 20, {0, 20, 40.0005}},
        // Gaps: 120 lies in the gap after element 0 (held), 320 in the gap before the last (not).
        {"gaps",
         {{0, 100}, {150, 200}, {200, 300}, {350, 400}},
         40,
         {0, 40, 80, 100, 120, 150, 160, 200, 240, 280, 300, 350, 360, 400}},
        {"far stations", {{1e7, 1e7 + 100}}, 20, {1e7, 1e7 + 20, 1e7 + 40, 1e7 + 60, 1e7 + 80, 1e7 + 100}},
    };
    for (const Row& r : rows) {
        TRoad road;
        for (auto [a, b] : r.spans)
            ASSERT_TRUE(road.AddLine(a, 0, a, b, 0, b, -1));
        // StaInterval is set before CalcStaList, which walks the interval from BeginSta and adds
        // each element's ends.
        road.StaInterval = r.interval;
        // CalcStaList answers the list's size and also sets nSta, BeginSta (the first start) and
        // EndSta (the last end).
        EXPECT_EQ(road.CalcStaList(), static_cast<int>(r.expected.size())) << r.name;
        EXPECT_EQ(road.StaList, r.expected) << r.name;
        EXPECT_EQ(road.nSta, static_cast<int>(road.StaList.size())) << r.name;
        EXPECT_EQ(road.BeginSta, r.spans.front().first) << r.name;
        EXPECT_EQ(road.EndSta, r.spans.back().second) << r.name;
    }
    // A rebuild replaces the list, and a road without elements gets an empty one.
    TRoad road;
    // A station added by hand is dropped by the rebuild, which yields an empty list for a road
    // without elements.
    EXPECT_GT(road.AddSta(5), 0);
    EXPECT_EQ(road.CalcStaList(), 0);
    EXPECT_TRUE(road.StaList.empty());

    // Fault mended: the walk is bounded. A 100 km road with a 0.02 m interval would list five
    // million stations; the walk stops after MaxStaListWalk steps.
    TRoad longRoad;
    ASSERT_TRUE(longRoad.AddLine(0, 0, 0, 100000, 0, 100000, -1));
    longRoad.StaInterval = 0.02;
    const int count = longRoad.CalcStaList();
    // The count must stay under the MaxStaListWalk bound plus a few end stations, yet the walk
    // must still have run past 1000 steps and left the list sorted.
    EXPECT_LE(count, 2 + static_cast<int>(MaxStaListWalk) + 1);
    EXPECT_GT(count, 1000);
    EXPECT_TRUE(std::is_sorted(longRoad.StaList.begin(), longRoad.StaList.end()));
}

TEST(TRoad, LengthsAndExtremes) {
    TRoad road;
    double a = -1, b = -1, c = -1, d = -1;
    // With no elements, MinMax writes nothing, so the -1 sentinels survive.
    road.MinMax(a, b, c, d);
    EXPECT_EQ(a, -1) << "no elements: outputs untouched";
    EXPECT_EQ(road.GetLength(10), 0.0);

    // Four lines with a 100-150 break and a 300-350 break. Only element lengths count, so LengthH
    // is 300.
    ASSERT_TRUE(road.AddLine(0, 5, 0, 100, 5, 100, -1));
    ASSERT_TRUE(road.AddLine(150, -3, 150, 200, 8, 200, -1));
    ASSERT_TRUE(road.AddLine(200, 8, 200, 300, 2, 300, -1));
    ASSERT_TRUE(road.AddLine(350, 2, 350, 400, 2, 420, -1));
    // A vertical curve from 10 to 10 whose middle lies at 12: 10 + 0.04*100 - 0.08*100^2/400.
    ASSERT_TRUE(road.AddCurveV(0, 10, 200, 10, 4, -4));
    ASSERT_TRUE(road.AddLineV(200, 10, 300, 7, -3));
    // CalcLength answers the element count, 4, and fills BeginSta, EndSta, LengthH, LengthV and
    // the elevation extremes.
    EXPECT_EQ(road.CalcLength(), 4);
    EXPECT_EQ(road.BeginSta, 0);
    EXPECT_EQ(road.EndSta, 400);
    EXPECT_EQ(road.LengthH, 100 + 50 + 100 + 50);
    EXPECT_EQ(road.LengthV, 300);
    EXPECT_NEAR(road.ElevMax, 12, 1e-12);
    EXPECT_EQ(road.ElevMin, 7);
    double zMin = 0, zMax = 0;
    // MinMaxV takes only end elevations (10, 10, 10, 7), so it overwrites ElevMax with 10 and
    // loses the curve's 12.
    road.MinMaxV(zMin, zMax);
    EXPECT_EQ(zMax, 10) << "the end elevations only";
    EXPECT_EQ(zMin, 7);
    EXPECT_EQ(road.ElevMax, 10);

    // MinMax gives the smallest and largest easting (-3, 8) and then northing (0, 420) over the
    // elements' end points.
    road.MinMax(a, b, c, d);
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 420);

    struct Row {
        const char* name;
        double sta, expected;
    };
    // GetLength counts element lengths up to the station: 250 is elements 0 and 1 in full plus 50
    // into element 2. Before the start and past the end the distance to that end is counted, so -5
    // gives 5 and 405 gives 300 + 5.
    const Row rows[] = {
        {"5 m before the start", -5, 5},
        {"5 m past the end", 405, 300 + 5},
        {"in element 0", 40, 40},
        {"in the gap after element 0", 120, 120},
        {"in element 2, after a break", 250, 100 + 50 + 50},
        {"in the gap before the last element: no element holds it", 320, NoValue},
        {"in the last element", 360, 100 + 50 + 100 + 10},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(road.GetLength(r.sta), r.expected) << r.name;
    // CalcStaDiff is the difference of the two lengths, 200 - 40 = 160, and NoValue when either
    // station has none.
    EXPECT_DOUBLE_EQ(road.CalcStaDiff(40, 250), 160);
    EXPECT_EQ(road.CalcStaDiff(40, 320), NoValue);
    // The profile runs unbroken from 0 to 300, so its length equals the station, and -2 gives the
    // distance 2.
    EXPECT_DOUBLE_EQ(road.GetLengthV(250), 250);
    EXPECT_DOUBLE_EQ(road.GetLengthV(-2), 2);
    EXPECT_DOUBLE_EQ(road.GetLengthV(310), 310);
}

TEST(TRoad, IPType) {
    struct Row {
        const char* name;
        std::vector<const char*> kinds;
        int expected;
    };
    const Row rows[] = {
        {"line, circle, part, cubic", {"Line", "Circle", "ClothoidPart", "Cubic"}, 2},
        {"lines and circles", {"Line", "Circle", "Line"}, -1},
        {"cubic first", {"Line", "cubic", "Clothoid"}, 4},
        {"sine", {"Circle", "Sine"}, 6},
        {"subway", {"CLOTHOIDSUB"}, 5},
        {"unknown keyword passed over", {"Spiral", "CircleCS"}, 10},
        {"none", {}, -1},
    };
    // The answer comes from the first element whose TypeName, matched without regard to case,
    // names a kind other than Line or Circle. Unknown names are passed over, and -1 is returned
    // when none qualifies.
    for (const Row& r : rows) {
        TRoad road;
        double s = 0;
        for (const char* k : r.kinds) {
            // Probe elements are 10 m long each, and their TypeName is overwritten with short
            // names that fit.
            auto* p = AddProbe(road, s, s + 10);
            std::strcpy(p->TypeName, k);
            s += 10;
        }
        EXPECT_EQ(road.GetIPType(), r.expected) << r.name;
    }
}

TEST(TRoad, ConcentricArcLines) {
    TRoad road;
    char dst[TAddStr::Size];
    // dst is filled with 'x' so that a call which copies nothing can be seen.
    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(road.GetCSArcList(0, dst), 0);
    road.AddCSArcList("CS");
    road.AddCSArcList("1200.0000");
    road.AddCSArcList("IP1,4150.2,1220.5,300");
    // An index out of range (5 or -1) answers the line count, 3, and leaves dst untouched. A valid
    // index answers nonzero and copies the line.
    EXPECT_EQ(road.GetCSArcList(5, dst), 3);
    EXPECT_EQ(dst[0], 'x') << "nothing copied";
    EXPECT_EQ(road.GetCSArcList(-1, dst), 3);
    EXPECT_EQ(dst[0], 'x');
    EXPECT_NE(road.GetCSArcList(2, dst), 0);
    EXPECT_STREQ(dst, "IP1,4150.2,1220.5,300");

    // Fault mended: a line longer than 259 bytes is cut, never splitting a CP949 character
    // ("가" is B0 A1 in CP949).
    const std::string hangul = "\xB0\xA1";
    struct Row {
        const char* name;
        std::string line;
        std::string kept;
    };
    // At most 259 bytes are kept. 258 'a' plus a two-byte character would need 260, so the whole
    // character is dropped. 257 plus two bytes fits exactly.
    const Row rows[] = {
        {"300 ASCII bytes", std::string(300, 'a'), std::string(259, 'a')},
        {"Hangul across the limit", std::string(258, 'a') + hangul, std::string(258, 'a')},
        {"Hangul ending at the limit", std::string(257, 'a') + hangul, std::string(257, 'a') + hangul},
        {"exactly 259", std::string(259, 'b'), std::string(259, 'b')},
    };
    for (const Row& r : rows) {
        road.ClearCSArcList();
        road.AddCSArcList(r.line.c_str());
        ASSERT_EQ(road.CSArcList.size(), 1u);
        EXPECT_EQ(std::string(road.CSArcList[0].Text), r.kept) << r.name;
        // GetCSArcList copies the already-cut text, so dst gets the same bytes as
        // CSArcList[0].Text.
        EXPECT_NE(road.GetCSArcList(0, dst), 0);
        EXPECT_EQ(std::string(dst), r.kept) << r.name;
    }
    road.ClearCSArcList();
    EXPECT_TRUE(road.CSArcList.empty());
}

TEST(TRoad, ScratchListsAndDeletion) {
    TRoad* road = CreateTRoad();
    // resize default-constructs the entries, so the checks read default values: SegKind -1 and
    // DpAux2 0.
    road->TmpPolyVtx.resize(3);
    road->TmpDP4.resize(2);
    road->TmpStaPnt.resize(4);
    EXPECT_EQ(road->TmpStaPnt[0].SegKind, -1);
    EXPECT_EQ(road->TmpDP4[1].DpAux2, 0.0);
    road->ClearTmpPolyVtx();
    road->ClearTmpDP4();
    road->ClearVector(road->TmpStaPnt);
    EXPECT_TRUE(road->TmpPolyVtx.empty() && road->TmpDP4.empty() && road->TmpStaPnt.empty());
    // Deleting a full road frees every element and section (checked by the sanitizer builds).
    ASSERT_TRUE(road->AddLine(0, 0, 0, 10, 0, 10, -1));
    ASSERT_TRUE(road->AddLineV(0, 0, 10, 0, 0));
    ASSERT_TRUE(road->AddXSlope(0, 2, true));
    AddProbe(*road, 10, 20);
    DeleteTRoad(road);
}

} // namespace
