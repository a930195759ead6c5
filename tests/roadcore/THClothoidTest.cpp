// The clothoid transition and the egg-shaped part. Reference values are the Fresnel integrals
// x = int cos(t^2/2A^2), y = int sin(t^2/2A^2) evaluated to 30 digits (mpmath quadrature), as
// tests/reference/clothoid_fresnel.py prints them.

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "ElementGeometry.h"
#include "FeetBeside.h"
#include "roadcore/ClothoidSeries.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

// A = 100, lengths 25 and 50.
const double X25 = 24.997558704126484, Y25 = 0.26039850200602056;
const double X50 = 49.921931493660256, Y50 = 2.0810093401773634;

TEST(THClothoid, EnteringRightFromTheWorkedExample) {
    // A 100, R 200, L 50 from (E 0, N 0) heading north; the end point is the curve's own.
    THClothoid c(0, 0, 0, 50, Y50, X50, 200, 100, 0, 1);
    EXPECT_DOUBLE_EQ(c.IOStaMult, 1.0);
    struct Row {
        const char* name;
        double sta, E, N, dir;
    };
    const Row rows[] = {
        {"start", 0, 0, 0, Pi / 2},
        {"station 25", 25, Y25, X25, Pi / 2 + 625.0 / 20000},
        {"end", 50, Y50, X50, Pi / 2 + 50.0 / 400},
    };
    for (const Row& r : rows) {
        double E, N, dir;
        ASSERT_EQ(c.CalcStaCoord(r.sta, E, N, dir), 1) << r.name;
        EXPECT_NEAR(E, r.E, 1e-9) << r.name;
        EXPECT_NEAR(N, r.N, 1e-9) << r.name;
        EXPECT_NEAR(dir, r.dir, 1e-12) << r.name;
    }
    // Rounded like the worked example.
    double E, N, dir;
    EXPECT_EQ(c.CalcStaCoord(25, E, N, dir), 1);
    EXPECT_NEAR(E, 0.2604, 5e-5);
    EXPECT_NEAR(N, 24.9976, 5e-5);

    const double n = Pi / 2 + 625.0 / 20000; // right-hand normal at station 25
    roadtest::ExpectFeetBeside(c, 25.0, Y25, X25, n, 1e-4);
    double off;
    EXPECT_EQ(c.CalcSta(0.5, -0.1, off), NoValue);            // behind the start normal
    EXPECT_EQ(c.CalcSta(Y50 + 0.2, X50 + 0.5, off), NoValue); // ahead of the end normal
}

TEST(THClothoid, LeavingIsTheMirrorRunBackwards) {
    // The entering curve above run from its end to its origin: leaving, left-turning as seen in
    // the direction of travel, origin (E 0, N 0) at the end, tangent there pointing south.
    THClothoid c(100, Y50, X50, 150, 0, 0, -200, 100, Pi, 0);
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(150, E, N, dir), 1);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(N, 0.0);
    EXPECT_NEAR(dir, Pi + Pi / 2, 1e-12);
    ASSERT_EQ(c.CalcStaCoord(125, E, N, dir), 1);
    EXPECT_NEAR(E, Y25, 1e-9);
    EXPECT_NEAR(N, X25, 1e-9);
    ASSERT_EQ(c.CalcStaCoord(100, E, N, dir), 1);
    EXPECT_NEAR(dir, 3 * Pi / 2 + 50.0 / 400, 1e-12); // tangent Pi + 0.125, turning left to Pi
    double off;
    EXPECT_NEAR(c.CalcSta(Y25, X25, off), 125.0, 1e-4);
    EXPECT_NEAR(off, 0.0, 1e-4);
}

// Mended: the direction turned by s^2/(2 R L) with the station length L, which disagrees with
// the points (they come from A) whenever the stations are stretched.
TEST(THClothoid, DirectionFollowsTheCurveWhenStationsAreStretched) {
    THClothoid c(0, 0, 0, 55, Y50, X50, 200, 100, 0, 1); // 50 m of curve stationed over 55
    EXPECT_NEAR(c.IOStaMult, 1.1, 1e-12);
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(27.5, E, N, dir), 1); // 25 m along the curve
    EXPECT_NEAR(E, Y25, 1e-9);
    EXPECT_NEAR(N, X25, 1e-9);
    EXPECT_NEAR(dir, Pi / 2 + 625.0 / 20000, 1e-12); // tau = s^2 / 2A^2, not s^2 / 2RL
    ASSERT_EQ(c.CalcStaCoord(55, E, N, dir), 1);
    EXPECT_NEAR(dir, Pi / 2 + 0.125, 1e-12);
    double off;
    EXPECT_NEAR(c.CalcSta(Y25 + 10 * std::sin(Pi / 2 + 0.03125), X25 + 10 * std::cos(Pi / 2 + 0.03125), off),
                27.5, 1e-4);
    EXPECT_NEAR(off, 10.0, 1e-4);
}

// A = sqrt(20000) (R 200 reached after 100 m): lengths 50, 75 and 100.
const double A141 = 141.42135623730951;
const double P50x = 49.980472281808714, P50y = 1.0413760591870396;
const double P75x = 74.851820295193587, P75y = 3.5106622051567823;
const double P100x = 99.376805842958943, P100y = 8.2962048537094963;

TEST(THClothoidPart, ContinuesItsClothoidBetweenTheRadii) {
    // R2 400 at the start (length 50 on the clothoid), R 200 at the end (length 100); heading
    // north from the clothoid's origin at (E 0, N 0), turning right.
    THClothoidPart p(0, P50y, P50x, 50, P100y, P100x, 200, 400, A141, 2500.0 / 40000, 1);
    EXPECT_NEAR(p.IOStaMult, 1.0, 1e-9);
    double E, N, dir;
    ASSERT_EQ(p.CalcStaCoord(25, E, N, dir), 1);
    EXPECT_NEAR(E, P75y, 1e-8);
    EXPECT_NEAR(N, P75x, 1e-8);
    EXPECT_NEAR(dir, Pi / 2 + 75.0 * 75.0 / 40000, 1e-9);
    roadtest::ExpectFeetBeside(p, 25.0, P75y, P75x, dir, 1e-4);
    double off;
    ASSERT_EQ(p.CalcStaCoord(50, E, N, dir), 1);
    EXPECT_EQ(E, P100y);
    EXPECT_NEAR(dir, Pi / 2 + 0.25, 1e-9);

    // The same piece leaving (R 200 at the start, R2 400 at the end), run backwards: from
    // length 100 back to 50, left-turning in the direction of travel.
    THClothoidPart q(0, P100y, P100x, 50, P50y, P50x, -200, -400, A141, Pi + 2500.0 / 40000, 0);
    ASSERT_EQ(q.CalcStaCoord(25, E, N, dir), 1);
    EXPECT_NEAR(E, P75y, 1e-8);
    EXPECT_NEAR(N, P75x, 1e-8);
    EXPECT_NEAR(q.CalcSta(P75y, P75x, off), 25.0, 1e-4);
}

// Mended: the part's CalcSta gave the clothoid length difference without the station factor,
// so with stretched stations it disagreed with its own CalcStaCoord.
TEST(THClothoidPart, StationFactorAppliesBothWays) {
    // Station length 60 over the geometric length 100 - 50 = 50 (v = A^2 / R2 = 50): factor 1.2.
    THClothoidPart p(0, P50y, P50x, 60, P100y, P100x, 200, 400, A141, 0, 1);
    EXPECT_NEAR(p.IOStaMult, 1.2, 1e-9);
    double E, N, dir, off;
    ASSERT_EQ(p.CalcStaCoord(30, E, N, dir), 1);
    EXPECT_NEAR(p.CalcSta(E, N, off), 30.0, 1e-4);
    EXPECT_NEAR(off, 0.0, 1e-4);
}

TEST(THClothoidPart, EqualRadiiAndZeroParameterCannotBeEvaluated) {
    THClothoidPart equal(0, 0, 0, 50, 0, 50, 200, 200, 100, 0, 1);
    EXPECT_EQ(equal.IOStaMult, 1.0);
    EXPECT_EQ(equal.IOStaMultSet, 0); // an arithmetic failure leaves the flag as it was
    double E = 7, N = 7, dir = 7, off = 7;
    EXPECT_EQ(equal.CalcStaCoord(10, E, N, dir), 0);
    EXPECT_EQ(E, 7);
    EXPECT_EQ(equal.CalcSta(0, 10, off), NoValue);
    EXPECT_EQ(off, 7);
}

// Points far along a clothoid, as loop ramps reach them: within 0.1 mm of the exact curve (here
// far closer), where four terms of the series were off by millimetres to centimetres. Exact
// values from tests/reference/clothoid_fresnel.py.
TEST(THClothoid, PointsAtLargeTurnsLieOnTheExactCurve) {
    // A 100 from (E 0, N 0) heading north, turning right, 200 m long (2 rad at the end).
    THClothoid c(0, 0, 0, 200, 99.76237113254212979878887, 133.5193696294336622205097, 50, 100, 0, 1);
    struct Row {
        const char* turn;
        double s, x, y;
    };
    const Row rows[] = {
        {"1.0 rad", 141.42135623730950488, 127.9190444733752695793327, 43.87856402716730938446938},
        {"1.2 rad", 154.91933384829667541, 134.0497130760832149085693, 55.87871859327946069140856},
        {"1.5 rad", 173.20508075688772935, 138.0889972489216529301088, 73.64250074469630860099838},
        {"pi/2", 177.24538509055160273, 138.232506079369704849473, 77.67941134866024400705929},
        {"s 175", 175, 138.1880191822224396057758, 75.43461334400960920487671},
    };
    for (const Row& r : rows) {
        double E, N, dir;
        ASSERT_EQ(c.CalcStaCoord(r.s, E, N, dir), 1) << r.turn;
        EXPECT_NEAR(E, r.y, 1e-8) << r.turn;
        EXPECT_NEAR(N, r.x, 1e-8) << r.turn;
    }

    // Egg-shaped part of A^2 7000 from R2 100 to R 50 (lengths 70 to 140 on its clothoid), both
    // ways: its middle lies at length 105.
    const double A = std::sqrt(7000.0);
    const double E70 = 8.095486263493255590114308, N70 = 69.14734941183284039719657;
    const double E140 = 56.73797846235568955768985, N140 = 114.9402664521470542201518;
    THClothoidPart in(0, E70, N70, 70, E140, N140, 50, 100, A, 0.35, 1);
    THClothoidPart out(0, E140, N140, 70, E70, N70, -50, -100, A, 0.35 + Pi, 0);
    for (THClothoidPart* p : {&in, &out}) {
        double E, N, dir;
        ASSERT_EQ(p->CalcStaCoord(35, E, N, dir), 1);
        EXPECT_NEAR(E, 26.36540002079173478281759, 1e-8) << p->TransType;
        EXPECT_NEAR(N, 98.67266164113367851884677, 1e-8) << p->TransType;
    }
}

// Mended: a Newton step inside the bracket that rounded to nothing, on the root itself, was taken
// for a step out of the bracket, and the search bisected the whole element down to 1e-9 m, ending
// up to that far from the root it had found (and thirty steps later). A point on the normal at a
// station is found at that station to the rounding of its coordinates.
TEST(THClothoid, FootOnTheNormalIsFoundAtItsStation) {
    THClothoid entering(0, 0, 0, 50, Y50, X50, 200, 100, 0, 1);
    THClothoid leaving(100, Y50, X50, 150, 0, 0, -200, 100, Pi, 0);
    // 1.2 rad (two pieces), A 100, ending on the exact curve (see the table above).
    THClothoid turning(0, 0, 0, 154.91933384829667541, 55.87871859327946069140856, 134.0497130760832149085693,
                       10000.0 / 154.91933384829667541, 100, 0, 1);
    THClothoidPart part(0, P50y, P50x, 50, P100y, P100x, 200, 400, A141, 2500.0 / 40000, 1);
    THClothoidPart partLeaving(0, P100y, P100x, 50, P50y, P50x, -200, -400, A141, Pi + 2500.0 / 40000, 0);
    THSegment* const elements[] = {&entering, &leaving, &turning, &part, &partLeaving};
    constexpr int Stations = 64;
    const double sides[] = {-10.0, -1.5, 1.5, 10.0};
    int found = 0;
    for (THSegment* e : elements)
        for (int i = 0; i < Stations; ++i) {
            const double sta = e->StaS + (e->StaE - e->StaS) * (i + 0.5) / Stations;
            double E, N, dir;
            ASSERT_EQ(e->CalcStaCoord(sta, E, N, dir), 1);
            for (double side : sides) {
                double off = 99;
                const double got = e->CalcSta(E + side * std::sin(dir), N + side * std::cos(dir), off);
                EXPECT_NEAR(got, sta, 1e-10)
                    << e->TypeName << " " << e->TransType << " station " << sta << " side " << side;
                EXPECT_NEAR(off, side, 1e-10) << e->TypeName << " station " << sta << " side " << side;
                ++found;
            }
        }
    EXPECT_EQ(found, 5 * Stations * 4);
}

// Where four terms are exact to 1e-9 m the points stay what they were, to the last bit, so that
// roads stored with them do not move.
TEST(THClothoid, SmallTurnsKeepTheFourTermPoints) {
    const double cases[][2] = {{25, 100}, {50, 100}, {75, 150}, {60, 130}, {-40, 100}};
    for (const auto& c : cases) {
        const double s = c[0], A = c[1];
        const double q = s / A, q2 = q * q, w = q2 * q2; // as the library has always written them
        const double x = s * (1.0 - w * (1.0 / 40.0) + w * w * (1.0 / 3456.0) - w * w * w * (1.0 / 599040.0));
        const double y = s * q2 * (1.0 / 6.0) *
                         (1.0 - w * (1.0 / 56.0) + w * w * (1.0 / 7040.0) - w * w * w * (1.0 / 1612800.0));
        const TClothoidPoint p = ClothoidXY(s, A);
        EXPECT_EQ(p.x, x) << s << " " << A;
        EXPECT_EQ(p.y, y) << s << " " << A;
    }
}

// The piece of the clothoid is fixed by the radii, whatever the stations: A 100 from R2 400 to
// R 200 is lengths 25 to 50 (25 m), stationed here over 27.5.
TEST(THClothoidPart, StationsLongerThanThePieceKeepItsPlace) {
    const double X375 = 37.48146481414345841, Y375 = 0.87859592891799350; // exact, length 37.5
    THClothoidPart p(0, Y25, X25, 27.5, Y50, X50, 200, 400, 100, 625.0 / 20000, 1);
    EXPECT_NEAR(p.IOStaMult, 1.1, 1e-12);
    double E, N, dir, off;
    ASSERT_EQ(p.CalcStaCoord(13.75, E, N, dir), 1); // half way: length 37.5
    EXPECT_NEAR(E, Y375, 1e-8);
    EXPECT_NEAR(N, X375, 1e-8);
    EXPECT_NEAR(dir, Pi / 2 + 37.5 * 37.5 / 20000, 1e-12);
    ASSERT_EQ(p.CalcStaCoord(27.5 - 1e-4, E, N, dir), 1); // the curve reaches the stored end
    EXPECT_NEAR(E, Y50, 1e-4);
    EXPECT_NEAR(N, X50, 1e-4);
    EXPECT_NEAR(p.CalcSta(Y375, X375, off), 13.75, 1e-6);
    EXPECT_NEAR(off, 0.0, 1e-6);
}

// The foot search leaves out Newton's root from the sharper end where the curve past that end
// cannot come nearer the point than the bracketed foot. The bound rests on that part of the curve
// staying within the osculating circle at the end: here it is held against the curve's own points
// past the end, for points all round the curve. For each point the bound may not claim the curve
// farther than the nearest of those points, and it must claim it farther than nine tenths of it
// for many points (else it would leave nothing out).
TEST(THClothoid, CurvePastTheSharperEndStaysWithinTheBound) {
    struct Case {
        const char* what;
        double hi, A;
    };
    const Case cases[] = {
        {"1 rad", 141.42135624, 100.0},
        {"2.5 rad", 223.60679775, 100.0},
        {"4 rad", 282.84271247, 100.0},
        {"a short steep one", 5.0, 3.0},
    };
    int checked = 0, claimed = 0;
    for (const Case& c : cases) {
        const double invA2 = 1.0 / (c.A * c.A);
        // The curve from TolFootEnd before the end to a turn of 20 rad, where the series still
        // holds; and the box of the whole curve from its origin, a third wider each way.
        const double sMax = c.A * std::sqrt(40.0);
        constexpr int Samples = 4000;
        std::vector<TClothoidPoint> past;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int i = 0; i <= Samples; ++i) {
            const double s = (c.hi - TolFootEnd) + (sMax - c.hi + TolFootEnd) * i / Samples;
            past.push_back(ClothoidXY(s, c.A));
            const TClothoidPoint w = ClothoidXY(sMax * i / Samples, c.A);
            x0 = std::fmin(x0, w.x), x1 = std::fmax(x1, w.x), y0 = std::fmin(y0, w.y),
            y1 = std::fmax(y1, w.y);
        }
        const double wx = (x1 - x0) / 3, wy = (y1 - y0) / 3;
        constexpr int Grid = 41;
        for (int i = 0; i < Grid; ++i)
            for (int j = 0; j < Grid; ++j) {
                const double xp = x0 - wx + (x1 - x0 + 2 * wx) * i / (Grid - 1);
                const double yp = y0 - wy + (y1 - y0 + 2 * wy) * j / (Grid - 1);
                double near2 = INFINITY;
                for (const TClothoidPoint& q : past)
                    near2 = std::fmin(near2, (q.x - xp) * (q.x - xp) + (q.y - yp) * (q.y - yp));
                const TFootValues v = FootValues(c.hi, c.A, invA2, xp, yp);
                EXPECT_FALSE(CurvePastEndFartherThan(v, c.hi, invA2, near2))
                    << c.what << " point " << xp << ", " << yp << ": a curve point lies " << std::sqrt(near2)
                    << " from it";
                ++checked;
                claimed += CurvePastEndFartherThan(v, c.hi, invA2, 0.81 * near2);
            }
    }
    EXPECT_EQ(checked, 4 * 41 * 41);
    EXPECT_GT(claimed, checked / 4);
}

// The foot search leaves out the roots from an end only where the caller refuses them and no
// root within TolFootEnd inside that end can be the point's foot. Here the caller refuses every
// foot beyond an end, so the search with the ends left out must give what the full search gives,
// except that a foot beyond an end (refused) may come out as no foot (refused too). The points lie
// just beyond either end's normal, from a hair to metres, on both sides out to three radii, where
// the normals of the curved end cross.
TEST(THClothoid, EndSearchLeftOutOnlyWhereItsRootWouldBeRefused) {
    struct Case {
        const char* what;
        double lo, hi, A;
    };
    const Case cases[] = {
        {"0.1 rad from the origin", 0.0, 44.72135955, 100.0},
        {"0.9 rad from the origin", 0.0, 134.16407865, 100.0},
        {"2.5 rad from the origin", 0.0, 223.60679775, 100.0},
        {"an egg-shaped piece", 70.0, 140.0, 83.66600265},
        {"a short steep piece", 0.0, 5.0, 3.0},
    };
    const auto refuseAll = [](bool) { return true; };
    const double outward[] = {0.0, 1e-4, 5e-4, 0.00105, 0.0012, 0.002, 0.01, 0.1, 1.0, 10.0};
    int compared = 0, leftOut = 0;
    for (const Case& c : cases) {
        for (bool atLo : {true, false}) {
            const double s = atLo ? c.lo : c.hi;
            const TClothoidPoint p = ClothoidXY(s, c.A);
            const double tau = s * s / (2.0 * c.A * c.A);
            const double tx = std::cos(tau), ty = std::sin(tau), w = atLo ? -1.0 : 1.0;
            const double R = s > 0.0 ? c.A * c.A / s : 1e4;
            for (double out : outward)
                for (double side = -3.0; side <= 3.0; side += 0.125) {
                    // side in radii along the left normal (-ty, tx); out beyond the end's normal.
                    const double xp = p.x + w * out * tx - side * R * ty;
                    const double yp = p.y + w * out * ty + side * R * tx;
                    for (int turn : {-1, 1}) {
                        const double y = turn == -1 ? -yp : yp;
                        TFootKind full, skipped;
                        const double sFull = ClothoidFoot(c.lo, c.hi, c.A, xp, y, turn, TFootEndTest(), full);
                        const double sSkip =
                            ClothoidFoot(c.lo, c.hi, c.A, xp, y, turn, TFootEndTest(refuseAll), skipped);
                        ++compared;
                        if (skipped == TFootKind::None && full != TFootKind::None) {
                            ++leftOut;
                            EXPECT_EQ(full, TFootKind::BeyondEnd)
                                << c.what << (atLo ? " lo" : " hi") << " out " << out << " side " << side
                                << ": the full search found a foot at " << sFull;
                            continue;
                        }
                        EXPECT_EQ(skipped, full) << c.what << " out " << out << " side " << side;
                        EXPECT_EQ(sSkip, sFull) << c.what << " out " << out << " side " << side;
                    }
                }
        }
    }
    EXPECT_EQ(compared, 5 * 2 * 10 * 49 * 2);
    EXPECT_GT(leftOut, 100); // the searches were left out, not merely never reached
}

} // namespace
