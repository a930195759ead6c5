// The road's cross-slope sections. Expected heights are hand sums of width * slope / 100 and
// steps, and linear interpolations of them.

#include <gtest/gtest.h>

#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

struct TPieceIn {
    double width, slopePct, step;
};

void AddSection(TRoad& road, double sta, bool left, std::initializer_list<TPieceIn> pieces) {
    ASSERT_TRUE(road.AddXSlope(sta, static_cast<int>(pieces.size()), left));
    int k = 0;
    for (const TPieceIn& p : pieces)
        ASSERT_TRUE(road.AddXSlopeDist(sta, p.step, p.slopePct, p.width, k++, left));
}

TEST(TRoadXSlope, AddingSections) {
    TRoad road;
    EXPECT_TRUE(road.AddXSlope(100, 2, true));
    EXPECT_FALSE(road.AddXSlope(100, 2, true)) << "same side";
    EXPECT_FALSE(road.AddXSlope(100.000005, 3, true)) << "within 0.00001";
    // Mended: a section 0.5 mm on was kept, and the look-up, which takes a station within 1 mm
    // of a section as that section's, never answered with it.
    EXPECT_FALSE(road.AddXSlope(100.0005, 3, true)) << "within 0.001, the look-up's same station";
    EXPECT_TRUE(road.AddXSlope(100, 2, false)) << "the other side";
    EXPECT_TRUE(road.AddXSlope(100.001, 1, true));
    EXPECT_EQ(road.nXL, 2);
    EXPECT_EQ(road.nXR, 1);
    EXPECT_EQ(road.XSlopeL[0]->Sta, 100);
    EXPECT_EQ(road.XSlopeL[0]->Count, 2);

    EXPECT_TRUE(road.AddXSlopeDist(100, 0.15, -4, 2.0, 1, true));
    EXPECT_EQ(road.XSlopeL[0]->Width[1], 2.0);
    EXPECT_EQ(road.XSlopeL[0]->Step[1], 0.15);
    EXPECT_EQ(road.XSlopeL[0]->SlopePct[1], -4);
    EXPECT_FALSE(road.AddXSlopeDist(100, 0, -2, 3.5, 2, true)) << "piece 2 of two";
    EXPECT_FALSE(road.AddXSlopeDist(100, 0, -2, 3.5, -1, true));
    EXPECT_FALSE(road.AddXSlopeDist(150, 0, -2, 3.5, 0, true)) << "no section there";
    road.ClearXSlope();
    EXPECT_EQ(road.nXL + road.nXR, 0);
    EXPECT_TRUE(road.XSlopeL.empty() && road.XSlopeR.empty());
}

TEST(TRoadXSlope, FindingSections) {
    TRoad road;
    AddSection(road, 100, false, {{3, -2, 0}});
    struct Row {
        const char* name;
        double sta;
        bool found;
        int i, iNext;
    };
    const Row single[] = {
        {"its own station", 100, true, 0, -1},
        {"within 0.001", 100.0005, true, 0, -1},
        {"elsewhere", 101, false, -1, -1},
    };
    for (const Row& r : single) {
        int i = 7, iNext = 7;
        EXPECT_EQ(road.GetXSlopeIdx(r.sta, i, iNext, false), r.found) << r.name;
        EXPECT_EQ(i, r.i) << r.name;
        EXPECT_EQ(iNext, r.iNext) << r.name;
    }
    AddSection(road, 200, false, {{3, -2, 0}});
    AddSection(road, 300, false, {{3, -2, 0}});
    const Row three[] = {
        {"first", 100, true, 0, -1},
        {"between first and second", 150, true, 0, 1},
        {"second", 200, true, 1, -1},
        {"near second", 199.9995, true, 1, -1},
        {"between second and third", 250, true, 1, 2},
        {"third", 300, true, 2, -1},
        {"before", 99, false, -1, -1},
        {"after", 301, false, -1, -1},
    };
    for (const Row& r : three) {
        int i = 7, iNext = 7;
        EXPECT_EQ(road.GetXSlopeIdx(r.sta, i, iNext, false), r.found) << r.name;
        EXPECT_EQ(i, r.i) << r.name;
        EXPECT_EQ(iNext, r.iNext) << r.name;
    }
    int i, iNext;
    EXPECT_FALSE(road.GetXSlopeIdx(150, i, iNext, true)) << "the left side is empty";
}

TEST(TRoadXSlope, HeightsAtASection) {
    // 3.5 m at -2 % without step, then 2.0 m at -4 % with a 0.15 m step at its outer end.
    TRoad road;
    AddSection(road, 100, false, {{3.5, -2, 0}, {2.0, -4, 0.15}});
    struct Row {
        const char* name;
        double sta, off, expected;
    };
    const Row rows[] = {
        {"edge of the first piece", 100, 3.5, -0.07},
        {"inside the second piece", 100, 4.5, -0.11},
        {"outer edge with the step", 100, 5.5, 0.0},
        {"level beyond the edge", 100, 6.0, 0.0},
        {"beyond the margin", 100, 6.6, NoValue},
        {"offset 0 uses the right side", 100, 0.0, 0.0},
        {"within 0.001 of the section", 100.0005, 2.0, -0.04},
        {"away from a single section", 101, 2.0, NoValue},
        {"left side empty", 100, -2.0, NoValue},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(road.CalcXSlopeElev(r.sta, r.off), r.expected, 1e-12) << r.name;
    road.XSlopeMargin = 2.0;
    EXPECT_NEAR(road.CalcXSlopeElev(100, 6.6), 0.0, 1e-12) << "a wider margin";
}

TEST(TRoadXSlope, HeightsBetweenSections) {
    TRoad road;
    // Right: one piece widening from 3 m to 5 m at -2 %.
    AddSection(road, 100, false, {{3.0, -2, 0}});
    AddSection(road, 200, false, {{5.0, -2, 0}});
    // Left: a step between sections is spread over its piece.
    AddSection(road, 100, true, {{3.5, -2, 0}, {2.0, -4, 0.15}});
    AddSection(road, 200, true, {{3.5, -2, 0}, {2.0, -4, 0.15}});
    struct Row {
        const char* name;
        double sta, off, expected;
    };
    const Row rows[] = {
        // At 150 the piece runs 0..4 m from 0 to -0.08.
        {"inside the interpolated piece", 150, 2.0, -0.04},
        {"at its interpolated edge", 150, 4.0, -0.08},
        {"level beyond the edge, within the margin", 150, 4.5, -0.08},
        {"beyond the margin", 150, 5.1, NoValue},
        // Left piece 1 runs from (3.5, -0.07) to (5.5, 0.0) as a straight line between sections.
        {"step spread over its piece", 150, -4.5, -0.035},
        {"step at the piece's outer end", 150, -5.5, 0.0},
        {"at the section itself the step stands at the end", 100, -4.5, -0.11},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(road.CalcXSlopeElev(r.sta, r.off), r.expected, 1e-12) << r.name;
    EXPECT_NEAR(road.CalcElev(150, 2.0), NoValue, 0) << "no profile: no elevation";
}

// Fault mended: a piece of width 0 (a bare kerb step) between two sections divided 0 by 0; it
// now gives the piece's outer height, as the same section alone does.
TEST(TRoadXSlope, ZeroWidthPiece) {
    TRoad road;
    AddSection(road, 100, false, {{3.0, -2, 0}, {0.0, 0, 0.15}});
    AddSection(road, 200, false, {{3.0, -2, 0}, {0.0, 0, 0.15}});
    // Outer height: -0.06 + 0.15.
    EXPECT_NEAR(road.CalcXSlopeElev(100, 3.5), 0.09, 1e-12) << "a section alone";
    EXPECT_NEAR(road.CalcXSlopeElev(150, 3.5), 0.09, 1e-12) << "between sections";
    EXPECT_NEAR(road.CalcXSlopeElev(150, 3.0), -0.06, 1e-12) << "at the piece itself: its inner height";
}

// Beyond the outer edge between two sections the height stays level, whatever the width of the
// outer piece: a narrow kerb piece with a step is not carried on along its own steep line.
TEST(TRoadXSlope, LevelBeyondANarrowOuterPiece) {
    for (double w : {0.01, 1e-4, 0.0, 0.5}) {
        TRoad road;
        AddSection(road, 0, false, {{3.5, -2, 0}, {w, 0, 0.15}});
        AddSection(road, 100, false, {{3.5, -2, 0}, {w, 0, 0.15}});
        // Outer height -0.07 + 0.15, half a metre beyond the edge, at and between the sections.
        for (double sta : {0.0, 50.0})
            EXPECT_NEAR(road.CalcXSlopeElev(sta, 3.5 + w + 0.5), 0.08, 1e-12)
                << "width " << w << " at " << sta;
    }
}

TEST(TRoadXSlope, Widths) {
    TRoad road;
    AddSection(road, 100, false, {{3.0, -2, 0}});
    AddSection(road, 200, false, {{5.0, -2, 0}});
    EXPECT_DOUBLE_EQ(road.CalcXSlopeDist(150, false, 0), 4.0);
    EXPECT_EQ(road.CalcXSlopeDist(150, true, 0), NoValue) << "left side empty";
    AddSection(road, 100, true, {{3.0, -2, 0}});
    AddSection(road, 200, true, {{5.0, -2, 0}});
    EXPECT_DOUBLE_EQ(road.CalcXSlopeDist(150, true, 0), -4.0);
    EXPECT_DOUBLE_EQ(road.CalcXSlopeDist(100, true, -1), -3.0);
    EXPECT_EQ(road.CalcXSlopeDist(250, false, 0), NoValue);

    TRoad two;
    AddSection(two, 100, true, {{3.5, -2, 0}, {2.0, -4, 0}});
    AddSection(two, 200, true, {{3.5, -2, 0}, {3.0, -4, 0}});
    EXPECT_DOUBLE_EQ(two.CalcXSlopeDist(150, true, 1), -6.0);
    EXPECT_EQ(two.CalcXSlopeDist(150, true, 2), NoValue) << "not that many pieces";
    EXPECT_EQ(two.CalcXSlopeDist(100, true, 5), NoValue);

    // A section without pieces answers nothing, alone or between others.
    TRoad empty;
    ASSERT_TRUE(empty.AddXSlope(100, 0, false));
    EXPECT_EQ(empty.CalcXSlopeElev(100, 1.0), NoValue);
    EXPECT_EQ(empty.CalcXSlopeDist(100, false, 0), NoValue);
    AddSection(empty, 200, false, {{3.0, -2, 0}});
    EXPECT_EQ(empty.CalcXSlopeElev(150, 1.0), NoValue);
    EXPECT_EQ(empty.CalcXSlopeDist(150, false, 0), NoValue);
}

} // namespace
