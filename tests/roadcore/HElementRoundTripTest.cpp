// Every horizontal kind, entering and leaving, turning right and left, with stations equal to
// the geometric length and stretched: the point at a station agrees with an independent
// construction of the curve (ElementReference.h), comes back from CalcSta at that station with
// offset 0, points 1 m to either side along the normal come back with offsets +1 and -1, and
// points behind the start normal or ahead of the end normal give NoValue.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ElementReference.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

enum class Kind { Line, Circle, Clothoid, Cubic, Sine, Part };

struct Case {
    std::string name;
    Kind kind;
    double R = 0, A = 0, R2 = 0; // A: clothoid parameter, or abscissa length X
    int transType = 1;
    double stretch = 1.0; // station length / geometric length (the part: station length instead)
};

// Point on the curve at geometric distance u from the start, in the direction of travel.
struct RefPoint {
    double E, N, tangent;
};

struct Built {
    std::unique_ptr<THSegment> seg;
    std::function<RefPoint(double)> at;
    double length;      // geometric length
    double stationMult; // expected IOStaMult
};

constexpr double Az = 0.7;      // tangent azimuth at the zero-curvature (or Radius2) end
constexpr double E0 = 5000.0;   // that end's easting
constexpr double N0 = 3000.0;   // and northing
constexpr double StaS = 1000.0; // start station

// (x along heading h, yRight to the right of h) -> world.
RefPoint Frame(double oE, double oN, double h, double x, double yRight, double tangent) {
    return {oE + x * std::sin(h) + yRight * std::cos(h), oN + x * std::cos(h) - yRight * std::sin(h),
            tangent};
}

Built Build(const Case& c) {
    using reference::Bisect;
    using reference::CubicLength;
    using reference::CubicTurn;
    using reference::CubicY;
    using reference::Fresnel;
    using reference::SineLength;
    using reference::SineTurn;
    using reference::SineY;
    Built b;
    const double sg = c.R > 0 ? 1.0 : -1.0;
    const bool entering = c.transType == 1;
    std::function<RefPoint(double)> at;
    double Lg = 0;
    switch (c.kind) {
    case Kind::Line:
        Lg = 100.0;
        at = [](double u) { return Frame(E0, N0, Az, u, 0.0, Az); };
        break;
    case Kind::Circle: {
        Lg = 120.0;
        const double r = std::fabs(c.R);
        // Centre to the right of the start tangent for a right turn.
        const double cE = E0 + sg * r * std::cos(Az), cN = N0 - sg * r * std::sin(Az);
        at = [=](double u) {
            const double t = Az + u / c.R;
            const double polar = t - sg * Pi / 2.0; // azimuth from the centre to the point
            return RefPoint{cE + r * std::sin(polar), cN + r * std::cos(polar), t};
        };
        break;
    }
    case Kind::Clothoid: {
        const double A = c.A;
        Lg = A * A / std::fabs(c.R);
        if (entering) {
            at = [=](double u) {
                double x, y;
                Fresnel(u, A, x, y);
                return Frame(E0, N0, Az, x, sg * y, Az + sg * u * u / (2 * A * A));
            };
        } else {
            at = [=](double u) {
                const double back = Lg - u;
                double x, y;
                Fresnel(back, A, x, y);
                return Frame(E0, N0, Az + Pi, x, -sg * y, Az - sg * back * back / (2 * A * A));
            };
        }
        break;
    }
    case Kind::Cubic:
    case Kind::Sine: {
        const double X = c.A, R = c.R;
        const bool cubic = c.kind == Kind::Cubic;
        auto len = [=](double x) { return cubic ? CubicLength(x, R, X) : SineLength(x, R, X); };
        auto yl = [=](double x) { return cubic ? CubicY(x, R, X) : SineY(x, R, X); }; // left of travel
        auto turn = [=](double x) { return cubic ? CubicTurn(x, R, X) : SineTurn(x, R, X); };
        Lg = len(X);
        auto xOf = [=](double s) { return Bisect([&](double x) { return len(x) - s; }, -1.0, 2.0 * X); };
        if (entering) {
            at = [=](double u) {
                const double x = xOf(u);
                return Frame(E0, N0, Az, x, -yl(x), Az + turn(x));
            };
        } else {
            at = [=](double u) {
                const double x = xOf(Lg - u);
                return Frame(E0, N0, Az + Pi, x, yl(x), Az - turn(x));
            };
        }
        break;
    }
    case Kind::Part: {
        // A piece of the clothoid A from the Radius2 end to the Radius end: v = A^2 / |R2| fixes
        // where it starts on its clothoid, whatever its station length (c.stretch here).
        const double A = c.A;
        const double v = A * A / std::fabs(c.R2);
        Lg = A * A / std::fabs(c.R) - v;
        const double ev = sg * v * v / (2 * A * A);
        double xv, yv;
        Fresnel(v, A, xv, yv);
        if (entering) {
            const double e = Az - ev; // tangent at the clothoid's origin
            const RefPoint atV = Frame(0, 0, e, xv, sg * yv, 0);
            const double oE = E0 - atV.E, oN = N0 - atV.N;
            at = [=](double u) {
                double x, y;
                Fresnel(v + u, A, x, y);
                return Frame(oE, oN, e, x, sg * y, e + sg * (v + u) * (v + u) / (2 * A * A));
            };
        } else {
            const double e = Az + ev;
            const RefPoint atV = Frame(0, 0, e + Pi, xv, -sg * yv, 0);
            const double oE = E0 - atV.E, oN = N0 - atV.N;
            at = [=](double u) {
                const double q = v + (Lg - u);
                double x, y;
                Fresnel(q, A, x, y);
                return Frame(oE, oN, e + Pi, x, -sg * y, e - sg * q * q / (2 * A * A));
            };
        }
        break;
    }
    }
    // Leaving transitions (and the line and circle) were laid out with their zero-curvature end,
    // or their start, at (E0, N0); a leaving transition's end point is that point.
    const double span = c.kind == Kind::Part ? c.stretch : c.stretch * Lg;
    const RefPoint p0 = at(0.0), p1 = at(Lg);
    const double staE = StaS + span;
    switch (c.kind) {
    case Kind::Line:
        b.seg = std::make_unique<THLine>(StaS, p0.E, p0.N, staE, p1.E, p1.N);
        break;
    case Kind::Circle:
        b.seg = std::make_unique<THCircle>(StaS, p0.E, p0.N, staE, p1.E, p1.N, c.R);
        break;
    case Kind::Clothoid:
        b.seg = std::make_unique<THClothoid>(StaS, p0.E, p0.N, staE, p1.E, p1.N, c.R, c.A, Az, c.transType);
        break;
    case Kind::Cubic:
        b.seg = std::make_unique<THCubic>(StaS, p0.E, p0.N, staE, p1.E, p1.N, c.R, c.A, Az, c.transType);
        break;
    case Kind::Sine:
        b.seg = std::make_unique<THSine>(StaS, p0.E, p0.N, staE, p1.E, p1.N, c.R, c.A, Az, c.transType);
        break;
    case Kind::Part:
        b.seg = std::make_unique<THClothoidPart>(StaS, p0.E, p0.N, staE, p1.E, p1.N, c.R, c.R2, c.A, Az,
                                                 c.transType);
        break;
    }
    b.at = at;
    b.length = Lg;
    b.stationMult = span / Lg;
    return b;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (double stretch : {1.0, 1.1}) {
        const std::string k = stretch == 1.0 ? " k1" : " k1.1";
        cases.push_back({"line" + k, Kind::Line, 0, 0, 0, 1, stretch});
        for (double R : {250.0, -250.0}) {
            const std::string side = R > 0 ? " right" : " left";
            cases.push_back({"circle" + side + k, Kind::Circle, R, 0, 0, 1, stretch});
            for (int t : {1, 0}) {
                const std::string tt = t == 1 ? " entering" : " leaving";
                cases.push_back({"clothoid" + side + tt + k, Kind::Clothoid, R, 150.0, 0, t, stretch});
                cases.push_back({"cubic" + side + tt + k, Kind::Cubic, R, 60.0, 0, t, stretch});
                cases.push_back({"sine" + side + tt + k, Kind::Sine, R, 60.0, 0, t, stretch});
                // Station length 50 makes the piece consistent (A^2 = R (v + L)); 60 stretches it
                // by 1.2.
                cases.push_back({"egg part" + side + tt + (stretch == 1.0 ? " L50" : " L60"), Kind::Part,
                                 R > 0 ? 200.0 : -200.0, 141.4213562373095, R > 0 ? 400.0 : -400.0, t,
                                 stretch == 1.0 ? 50.0 : 60.0});
            }
        }
    }
    return cases;
}

TEST(HElementRoundTrip, EveryKindAgreesWithReferenceAndComesBack) {
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.name);
        Built b = Build(c);
        THSegment& seg = *b.seg;
        EXPECT_NEAR(seg.GetIOStaMult(), b.stationMult, 1e-9);
        const double span = seg.StaE - seg.StaS;
        for (double f : {0.0, 0.03, 0.25, 0.5, 0.77, 1.0}) {
            SCOPED_TRACE("fraction " + std::to_string(f));
            const double sta = seg.StaS + f * span;
            double E = 0, N = 0, dir = 0;
            ASSERT_EQ(seg.CalcStaCoord(sta, E, N, dir), 1);
            const RefPoint ref = b.at(f * b.length);
            EXPECT_NEAR(E, ref.E, 1e-6);
            EXPECT_NEAR(N, ref.N, 1e-6);
            EXPECT_NEAR(reference::AngleDiff(dir, ref.tangent + reference::Pi / 2), 0.0, 1e-7);
            EXPECT_GE(dir, 0.0);
            EXPECT_LT(dir, 2 * reference::Pi);

            double off = 99;
            EXPECT_NEAR(seg.CalcSta(E, N, off), sta, 1e-4);
            EXPECT_NEAR(off, 0.0, 1e-4);
            off = 99;
            EXPECT_NEAR(seg.CalcSta(E + std::sin(dir), N + std::cos(dir), off), sta, 1e-4);
            EXPECT_NEAR(off, 1.0, 1e-4);
            off = 99;
            EXPECT_NEAR(seg.CalcSta(E - std::sin(dir), N - std::cos(dir), off), sta, 1e-4);
            EXPECT_NEAR(off, -1.0, 1e-4);
        }
        // Half a metre beyond each end, 2 m to either side.
        const RefPoint s = b.at(0.0), e = b.at(b.length);
        for (double side : {2.0, -2.0}) {
            double off = 99;
            const double bE = s.E - 0.5 * std::sin(s.tangent) + side * std::cos(s.tangent);
            const double bN = s.N - 0.5 * std::cos(s.tangent) - side * std::sin(s.tangent);
            EXPECT_EQ(seg.CalcSta(bE, bN, off), NoValue) << "behind the start, side " << side;
            EXPECT_EQ(off, 99) << "the offset is not written";
            const double aE = e.E + 0.5 * std::sin(e.tangent) + side * std::cos(e.tangent);
            const double aN = e.N + 0.5 * std::cos(e.tangent) - side * std::sin(e.tangent);
            EXPECT_EQ(seg.CalcSta(aE, aN, off), NoValue) << "ahead of the end, side " << side;
        }
    }
}

} // namespace
