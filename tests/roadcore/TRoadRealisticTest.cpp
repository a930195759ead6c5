// A realistic road through the road object's queries: line, clothoid, circle, clothoid, line;
// an egg-shaped group (clothoid, circle, egg-shaped part, sharper circle, clothoid); a cubic-
// parabola pair around a circle; a profile of grade lines and vertical curves; cross slopes on
// both sides that change between sections.
//
// The geometry is laid out here independently of the element classes: positions of the
// clothoid kinds and circles by Simpson integration of the heading (curvature rising linearly
// with length for a clothoid), the cubic parabola from its defining ordinate y = -x^3/(6RX).
// Expected elevations come from the parabola of each vertical curve and from the cross
// sections' corner heights interpolated by station.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

struct TPose {
    double E, N, az; // point and tangent azimuth (rad, clockwise from north)
};

// The pose reached after length L along a path whose tangent azimuth is heading(o).
TPose Integrate(const TPose& p, double L, const std::function<double(double)>& heading) {
    const int n = 4000; // Simpson, even; the error is far below a micrometre here
    const double h = L / n;
    double sE = 0.0, sN = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double th = heading(i * h);
        sE += w * std::sin(th);
        sN += w * std::cos(th);
    }
    return {p.E + sE * h / 3.0, p.N + sN * h / 3.0, heading(L)};
}

// One element of the layout: its stations, the independent position function and the adder.
struct TLaid {
    double staS, staE;
    std::function<TPose(double)> at; // pose at a station inside the element
};

class RealisticRoad : public ::testing::Test {
protected:
    TRoad road;
    std::vector<TLaid> laid;
    double sta = 500.0;
    TPose pose{312450.25, 545120.75, 0.3};

    void Line(double L) {
        const TPose p = pose;
        const double s0 = sta;
        auto at = [p, s0](double s) {
            return TPose{p.E + (s - s0) * std::sin(p.az), p.N + (s - s0) * std::cos(p.az), p.az};
        };
        Finish(L, at, [&](const TPose& a, const TPose& b) {
            return road.AddLine(sta, a.E, a.N, sta + L, b.E, b.N, -1);
        });
    }
    void Circle(double R, double L) {
        const TPose p = pose;
        const double s0 = sta;
        auto at = [p, s0, R](double s) {
            return Integrate(p, s - s0, [&](double o) { return p.az + o / R; });
        };
        Finish(L, at, [&](const TPose& a, const TPose& b) {
            return road.AddCircle(sta, a.E, a.N, sta + L, b.E, b.N, R, -1);
        });
    }
    // Clothoid from the straight into radius R (entering) or from R to the straight (leaving).
    void Clothoid(double R, double A, bool entering) {
        const double L = A * A / std::fabs(R), sg = R > 0 ? 1.0 : -1.0;
        const TPose p = pose;
        const double s0 = sta;
        auto heading = [p, L, A, sg, entering](double o) {
            return entering ? p.az + sg * o * o / (2 * A * A) : p.az + sg * (L * o - o * o / 2) / (A * A);
        };
        auto at = [p, s0, heading](double s) { return Integrate(p, s - s0, heading); };
        const double az = entering ? p.az : heading(L); // tangent at the zero-curvature end
        Finish(L, at, [&](const TPose& a, const TPose& b) {
            return road.AddClothoid(sta, a.E, a.N, sta + L, b.E, b.N, R, A, az, entering ? 1 : 0);
        });
    }
    // Egg-shaped part from the flatter radius R2 (at its start) into R, length L, on the clothoid
    // with A^2 = |R| (v + L), v = |L R / (R2 - R)| its length from the origin to the R2 end.
    void EggPart(double R2, double R, double L) {
        const double v = std::fabs(L * R / (R2 - R)), A2 = std::fabs(R) * (v + L), sg = R > 0 ? 1.0 : -1.0;
        const TPose p = pose;
        const double s0 = sta;
        auto heading = [p, v, A2, sg](double o) {
            return p.az + sg * ((v + o) * (v + o) - v * v) / (2 * A2);
        };
        auto at = [p, s0, heading](double s) { return Integrate(p, s - s0, heading); };
        Finish(L, at, [&](const TPose& a, const TPose& b) {
            return road.AddClothoidPart(sta, a.E, a.N, sta + L, b.E, b.N, R, R2, std::sqrt(A2), p.az, 1);
        });
    }
    // Cubic parabola of abscissa length X to radius R; its station length is the element's own
    // length series X + X^3/(40 R^2).
    void Cubic(double R, double X, bool entering) {
        const double L = X + X * X * X / (40 * R * R);
        const double turnEnd = std::atan(X / (2 * R));
        const TPose p = pose;
        const double s0 = sta;
        // Zero-curvature origin and its tangent (entering: the start; leaving: the end).
        TPose o = p;
        if (!entering) {
            o.az = p.az + turnEnd;
            const double y = -X * X * X / (6 * R * X), phi = std::atan(y / X), rho = std::hypot(X, y);
            o.E = p.E - rho * std::sin(o.az + Pi + phi);
            o.N = p.N - rho * std::cos(o.az + Pi + phi);
        }
        auto xAt = [R, X](double l) { // abscissa whose length series is l (bisection)
            double lo = 0, hi = 2 * X;
            for (int i = 0; i < 200; ++i) {
                const double m = (lo + hi) / 2;
                (m + std::pow(m, 5) / (40 * R * R * X * X) < l ? lo : hi) = m;
            }
            return (lo + hi) / 2;
        };
        auto at = [o, s0, L, R, X, entering, xAt](double s) {
            const double l = entering ? s - s0 : s0 + L - s;
            const double x = xAt(l), y = -x * x * x / (6 * R * X);
            const double rho = std::hypot(x, y), phi = x == 0 ? 0.0 : std::atan(y / x);
            const double turn = std::atan(x * x / (2 * R * X));
            if (entering)
                return TPose{o.E + rho * std::sin(o.az - phi), o.N + rho * std::cos(o.az - phi), o.az + turn};
            return TPose{o.E + rho * std::sin(o.az + Pi + phi), o.N + rho * std::cos(o.az + Pi + phi),
                         o.az - turn};
        };
        Finish(L, at, [&](const TPose& a, const TPose& b) {
            return road.AddCubic(sta, a.E, a.N, sta + L, b.E, b.N, R, X, o.az, entering ? 1 : 0);
        });
    }

    void Finish(double L, std::function<TPose(double)> at,
                const std::function<bool(const TPose&, const TPose&)>& add) {
        const TPose a = at(sta), b = at(sta + L);
        ASSERT_NEAR(a.E, pose.E, 1e-6);
        ASSERT_NEAR(a.N, pose.N, 1e-6);
        ASSERT_TRUE(add(a, b)) << "element " << laid.size();
        laid.push_back({sta, sta + L, at});
        sta += L;
        pose = b;
    }

    // Profile: grades in percent, VIP-style grade lines and vertical curves.
    struct TV {
        double s0, s1, z0, g1, g2; // g2 == g1 for a grade line
    };
    std::vector<TV> profile;
    double ProfileElev(double s) const {
        for (const TV& v : profile)
            if (v.s0 <= s && s <= v.s1) {
                const double x = s - v.s0, L = v.s1 - v.s0;
                return v.z0 + v.g1 / 100 * x - (v.g1 - v.g2) / 100 * x * x / (2 * L);
            }
        return NoValue;
    }

    // Cross sections: pieces 3.5, 3.0, 2.5 m wide on each side, slopes per section (percent).
    struct TX {
        double sta;
        double slope[3];
    };
    std::vector<TX> left, right;
    static constexpr double Widths[3] = {3.5, 3.0, 2.5};

    // Height at offset a from the sections' corner heights interpolated by station: a
    // polyline through the corners; beyond the edge level, at a section's own station and
    // between sections alike; nothing beyond the margin of 1 m.
    static double SectionHeight(const std::vector<TX>& side, double s, double a) {
        for (std::size_t i = 0; i < side.size(); ++i) {
            const bool at = std::fabs(s - side[i].sta) < 0.001;
            const bool between = i + 1 < side.size() && side[i].sta < s && s < side[i + 1].sta;
            if (!at && !between) continue;
            const double t = at ? 0.0 : (s - side[i].sta) / (side[i + 1].sta - side[i].sta);
            double x[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                const double slope =
                    at ? side[i].slope[k] : side[i].slope[k] + (side[i + 1].slope[k] - side[i].slope[k]) * t;
                x[k + 1] = x[k] + Widths[k];
                z[k + 1] = z[k] + Widths[k] * slope / 100;
            }
            if (a > x[3] + 1.0) return NoValue;
            if (a > x[3]) return z[3];
            for (int k = 0; k < 3; ++k)
                if (a <= x[k + 1]) return z[k] + (z[k + 1] - z[k]) * (a - x[k]) / Widths[k];
        }
        return NoValue;
    }

    void SetUp() override {
        Line(120);
        sta += 25; // a break in the stationing: 620 to 645 belongs to no element
        Clothoid(300, 150, true);
        Circle(300, 90);
        Clothoid(300, 150, false);
        Line(100);
        Clothoid(-500, 200, true); // egg-shaped group, turning left
        Circle(-500, 60);
        EggPart(-500, -250, 40);
        Circle(-250, 50);
        Clothoid(-250, 100, false);
        Line(80);
        Cubic(350, 60, true); // cubic-parabola pair, turning right
        Circle(350, 70);
        Cubic(350, 60, false);
        Line(100);
        ASSERT_EQ(road.nH, 15);
        road.CalcLength();

        // Grade lines and vertical curves over the whole plan, continuous in elevation.
        const double end = road.EndSta;
        const double breaks[] = {500, 700, 860, 1100, 1300, end};
        const double grades[] = {2.0, -1.5, 1.0};
        double z = 100.0;
        for (int k = 0; k < 5; ++k) {
            const double s0 = breaks[k], s1 = breaks[k + 1];
            const bool curve = k % 2 == 1;
            const double g1 = grades[k / 2], g2 = curve ? grades[k / 2 + 1] : g1;
            profile.push_back({s0, s1, z, g1, g2});
            const double z1 = ProfileElev(s1);
            ASSERT_TRUE(curve ? road.AddCurveV(s0, z, s1, z1, g1, g2) : road.AddLineV(s0, z, s1, z1, g1));
            z = z1;
        }

        right = {{500, {-2, -2, -4}},    {640, {3, 3, -4}},    {780, {-2, -2, -4}},
                 {1000, {-2, -2.5, -6}}, {1250, {-3, -3, -4}}, {2000, {-2, -2, -4}}};
        left = {{500, {-2, -2, -4}},
                {700, {-3, -3, -4}},
                {955.5, {2.5, 2.5, -4}},
                {1300, {-2, -2, -4}},
                {2000, {-2, -2, -4}}};
        for (auto* side : {&left, &right})
            for (const TX& x : *side) {
                const bool isLeft = side == &left;
                ASSERT_TRUE(road.AddXSlope(x.sta, 3, isLeft));
                for (int k = 0; k < 3; ++k)
                    ASSERT_TRUE(road.AddXSlopeDist(x.sta, 0, x.slope[k], Widths[k], k, isLeft));
            }
    }

    std::vector<double> SampleStations() const {
        std::vector<double> s;
        for (double x = laid.front().staS; x <= laid.back().staE; x += 2.9)
            s.push_back(x);
        for (const TLaid& e : laid)
            s.push_back(e.staS); // every shared boundary
        s.push_back(laid.back().staE);
        return s;
    }
};

// The element chain agrees with the independent layout at each element's start, middle and end.
TEST_F(RealisticRoad, CentreLineFollowsTheLayout) {
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const TLaid& e = laid[i];
        for (double s : {e.staS, (e.staS + e.staE) / 2, e.staE}) {
            const TPose p = e.at(s);
            double E = 0, N = 0, dir = 0;
            int seg = -1;
            ASSERT_EQ(road.CalcStaCoord(s, E, N, dir, seg), 1) << "element " << i << " sta " << s;
            EXPECT_NEAR(E, p.E, 0.001) << "element " << i << " sta " << s;
            EXPECT_NEAR(N, p.N, 0.001) << "element " << i << " sta " << s;
            EXPECT_NEAR(std::remainder(dir - (p.az + Pi / 2), TwoPi), 0.0, 1e-5)
                << "element " << i << " sta " << s;
        }
    }
}

// From station and offset to a point and back, across every kind and boundary, to 1 mm.
TEST_F(RealisticRoad, StationAndOffsetRoundTrip) {
    int checked = 0;
    std::vector<double> stations = SampleStations();
    for (double s : {620.0005, 630.0, 644.9995})
        stations.push_back(s); // in the break
    for (double s : stations) {
        // The break after the first line: its stations have no point (the line is asked, as
        // the look-up gives a gap after element 0 to element 0, and refuses).
        const bool inBreak = s > 620.0001 && s < 645.0 - 0.0001;
        for (double off = -30.0; off <= 30.0; off += 2.5) {
            double E, N, Eo, No, Z, dir;
            const int k = road.CalcStaCoord(s, off, E, N, Eo, No, Z, dir);
            if (inBreak) {
                EXPECT_EQ(k, -1) << "sta " << s;
                continue;
            }
            ASSERT_GE(k, 0) << "sta " << s;
            EXPECT_NEAR(Z, ProfileElev(s), 1e-9) << "sta " << s;
            double o = 0;
            int seg = -1;
            const double back = road.CalcStation(Eo, No, o, seg);
            ASSERT_NE(back, NoValue) << "sta " << s << " off " << off;
            // The line's end (620) and the clothoid's start (645) are one point with two
            // stations; points on their common normal may be given either.
            const bool equation = std::fabs(s - 645.0) < 0.001 && std::fabs(back - (s - 25.0)) < 0.001;
            if (!equation) {
                EXPECT_NEAR(back, s, 0.001) << "sta " << s << " off " << off;
            }
            EXPECT_NEAR(o, off, 0.001) << "sta " << s << " off " << off;
            ++checked;
        }
    }
    EXPECT_GT(checked, 8000);
    // Across the break the running station and the plan length skip the 25 m.
    EXPECT_NEAR(road.CalcStaByOffset(610, 20), 655, 1e-9);
    EXPECT_NEAR(road.CalcStaByOffset(655, -20), 610, 1e-9);
    EXPECT_NEAR(road.CalcStaDiff(610, 655), 20, 1e-9);
}

TEST_F(RealisticRoad, ElevationWithCrossSlope) {
    std::vector<double> offsets;
    for (double off = -30.0; off <= 30.0; off += 2.5)
        offsets.push_back(off);
    for (double off : {-9.99, -10.01, 9.99, 10.01, 3.5, -6.5, 1e-8})
        offsets.push_back(off);
    std::vector<double> stations = SampleStations();
    for (const TX& x : right)
        stations.push_back(x.sta); // at sections' own stations
    for (const TX& x : left)
        stations.push_back(x.sta);
    for (double s : stations) {
        if (s > road.EndSta) continue;
        const double z = ProfileElev(s);
        ASSERT_NE(z, NoValue) << s;
        EXPECT_NEAR(road.CalcElev(s), z, 1e-9) << s;
        for (double off : offsets) {
            const double h = std::fabs(off) <= 1.1920929e-7
                                 ? 0.0
                                 : SectionHeight(off < 0 ? left : right, s, std::fabs(off));
            const double got = road.CalcElev(s, off);
            if (h == NoValue)
                EXPECT_EQ(got, NoValue) << "sta " << s << " off " << off;
            else
                EXPECT_NEAR(got, z + h, 1e-9) << "sta " << s << " off " << off;
        }
    }
}

TEST(TRoadEmpty, RoadWithoutElements) {
    TRoad road;
    double E = -9, N = -9, Eo = -9, No = -9, Z = -9, dir = -9, off = -9;
    int seg = -9;
    EXPECT_EQ(road.CalcStaCoord(0, E, N, dir, seg), 0);
    EXPECT_EQ(road.CalcStaCoord(0, 1, E, N, Eo, No, Z, dir), -1);
    EXPECT_EQ(road.SetOut(0, 1, E, N, Eo, No, seg), -1);
    EXPECT_EQ(road.CalcStation(0, 0, off, seg), -1.0);
    EXPECT_EQ(E + N + Eo + No + Z + dir + off + seg, -8 * 9);
    EXPECT_EQ(road.CalcElev(0), NoValue);
    EXPECT_EQ(road.CalcElev(0, 2), NoValue);
    EXPECT_EQ(road.CalcStaByOffset(0, 5), NoValue);
    EXPECT_EQ(road.GetSegIndex(0), -1);
    EXPECT_EQ(road.CalcStaList(), 0);
    EXPECT_EQ(road.CalcLength(), 0);
    EXPECT_EQ(road.GetIPType(), -1);
    double sta2, dz;
    EXPECT_FALSE(road.CalcVStation(0, 0, sta2, dz));
    EXPECT_FALSE(road.CalcHSta(0, 1, sta2, dz));
}

} // namespace
