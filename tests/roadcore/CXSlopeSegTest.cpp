// One cross-slope section. Expected heights are hand sums of width * slope / 100 and steps.

#include <gtest/gtest.h>

#include "roadcore/CXSlopeSeg.h"
#include "roadcore/Constants.h"

using namespace roadcore;

namespace {

void SetPiece(CXSlopeSeg& s, int k, double width, double slopePct, double step) {
    s.Width[k] = width;
    s.SlopePct[k] = slopePct;
    s.Step[k] = step;
}

// A new section holds no pieces and answers NoValue; SetCount of zero or a negative count leaves
// it empty, while a positive count gives zeroed pieces.
TEST(CXSlopeSeg, NewSectionIsEmpty) {
    CXSlopeSeg s;
    EXPECT_EQ(s.Sta, NoValue);
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.Width, nullptr);
    EXPECT_EQ(s.CalcElevAt(1.0), NoValue);
    EXPECT_EQ(s.CalcWidthTo(-1), NoValue);
    s.SetCount(0);
    s.SetCount(-3);
    EXPECT_EQ(s.Count, 0);
    s.SetCount(3);
    ASSERT_EQ(s.Count, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(s.Width[k] + s.Step[k] + s.SlopePct[k], 0.0);
    // A second SetCount replaces the pieces.
    s.Width[0] = 5;
    s.SetCount(2);
    EXPECT_EQ(s.Count, 2);
    EXPECT_EQ(s.Width[0], 0.0);
}

TEST(CXSlopeSeg, HeightAcrossTheSection) {
    // 3.5 m at -2 % without step, then 2.0 m at -4 % with a 0.15 m step at its outer end.
    CXSlopeSeg s;
    // SetCount must come before SetPiece, because Width stays null until a positive count is set
    // and SetPiece indexes the arrays directly with k below Count.
    s.SetCount(2);
    SetPiece(s, 0, 3.5, -2, 0);
    SetPiece(s, 1, 2.0, -4, 0.15);
    struct Row {
        const char* name;
        double x, expected;
    };
    // Past the last piece the height stays at the outer edge's value, step included, and a
    // negative distance reads as the centre line.
    const Row rows[] = {
        {"centre line", 0, 0},
        {"inside piece 0", 2, -0.04},
        {"edge of piece 0", 3.5, -0.07},
        {"inside piece 1 (step not yet)", 4.5, -0.11}, // -0.07 - 0.04
        {"outer edge (step included)", 5.5, 0.0},      // -0.07 - 0.08 + 0.15
        {"beyond the edge stays level", 6.0, 0.0},
        {"far beyond (no margin here)", 60.0, 0.0},
        {"negative distance", -1.0, 0.0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(s.CalcElevAt(r.x), r.expected, 1e-12) << r.name;
}

TEST(CXSlopeSeg, WidthToPiece) {
    CXSlopeSeg s;
    s.SetCount(3);
    SetPiece(s, 0, 3.5, -2, 0);
    SetPiece(s, 1, 2.0, -4, 0);
    SetPiece(s, 2, 1.0, 10, 0);
    struct Row {
        int k;
        double expected;
    };
    // The widths 3.5, 2.0 and 1.0 sum to 6.5; k of -1, 0 and 2 each give that sum, k 1 gives 5.5,
    // and k of Count or more gives NoValue.
    const Row rows[] = {{-1, 6.5}, {0, 6.5}, {1, 5.5}, {2, 6.5}, {3, NoValue}, {7, NoValue}};
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(s.CalcWidthTo(r.k), r.expected) << r.k;
}

} // namespace
