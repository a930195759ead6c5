// The consistency check of elements from outside data: elements whose ends come from independent
// geometry (Fresnel integrals by quadrature, circle by hand) agree; one value typed wrong is named
// with its size.

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "ElementReference.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/THCircle.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THLine.h"
#include "roadcore/TVSegment.h"

using namespace roadcore;

namespace {

// An entering clothoid A 120 to R 300 (right) from (E 1000, N 2000) heading 30 degrees: length
// A^2/R = 48 m; its end from the Fresnel integrals, x along the heading, y to the right.
struct TClothoidEnds {
    double E0 = 1000.0, N0 = 2000.0, Az = 30.0 * Pi / 180.0, A = 120.0, R = 300.0, L = 48.0;
    double E1 = 0.0, N1 = 0.0;
    TClothoidEnds() {
        double x, y;
        reference::Fresnel(L, A, x, y);
        E1 = E0 + x * std::sin(Az) + y * std::cos(Az);
        N1 = N0 + x * std::cos(Az) - y * std::sin(Az);
    }
};

// A right circle R 300 from (0, 0) heading north through 60 degrees: centre (300, 0), end
// (300 - 300 cos 60, 300 sin 60), arc 100 pi.
constexpr double CircleEndE = 150.0, CircleEndN = 259.8076211353316, CircleArc = 314.1592653589793;

} // namespace

TEST(ElementCheck, ClothoidAgreesAndEachTypoIsNamedWithItsSize) {
    const TClothoidEnds c;
    struct TCase {
        const char* name;
        double dN, staLength, R, A, Az;
        THFault fault;
        double size; // expected Size, checked when not NAN
        bool equation;
    };
    const double nan = NAN;
    const TCase cases[] = {
        {"as computed", 0.0, 48.0, 300.0, 120.0, c.Az, THFault::None, nan, false},
        {"end 5 mm off", 0.005, 48.0, 300.0, 120.0, c.Az, THFault::None, nan, false},
        {"end northing 5 cm off", 0.05, 48.0, 300.0, 120.0, c.Az, THFault::EndPoint, 0.05, false},
        {"end northing 10 m off", 10.0, 48.0, 300.0, 120.0, c.Az, THFault::EndPoint, 10.0, false},
        {"direction flipped", 0.0, 48.0, -300.0, 120.0, c.Az, THFault::EndPoint, nan, false},
        {"parameter 12 for 120", 0.0, 48.0, 300.0, 12.0, c.Az, THFault::EndPoint, nan, false},
        // A curve's stations are its length: an equation stands at a joint.
        {"station length 53", 0.0, 53.0, 300.0, 120.0, c.Az, THFault::StationLength, 5.0, false},
        {"station length 200", 0.0, 200.0, 300.0, 120.0, c.Az, THFault::StationLength, 152.0, false},
        {"end station 1e20", 0.0, 1e20, 300.0, 120.0, c.Az, THFault::Value, 1e20, false},
        {"parameter 1e6", 0.0, 48.0, 300.0, 1e6, c.Az, THFault::Value, 1e6, false},
        {"angle of a full turn", 0.0, 48.0, 300.0, 120.0, TwoPi, THFault::Value, TwoPi, false},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        THClothoid s(500.0, c.E0, c.N0, 500.0 + k.staLength, c.E1, c.N1 + k.dN, k.R, k.A, k.Az, 1);
        const THElementCheck r = CheckHElement(s);
        EXPECT_EQ(r.Fault, k.fault);
        if (!std::isnan(k.size)) {
            EXPECT_NEAR(r.Size, k.size, 1e-4 * std::fmax(1.0, std::fabs(k.size)));
        }
        EXPECT_EQ(r.Equation, k.equation);
        EXPECT_EQ(r.Ok(), DescribeHElement(r).empty());
    }
    // The same curve travelled the other way is a leaving clothoid: zero curvature at its end,
    // heading reversed, turning left. The start is what the parameters place from that end.
    THClothoid leaving(0.0, c.E1, c.N1, 48.0, c.E0, c.N0, -300.0, 120.0, c.Az + Pi, 0);
    EXPECT_TRUE(CheckHElement(leaving).Ok());
    THClothoid leavingOff(0.0, c.E1 + 0.03, c.N1, 48.0, c.E0, c.N0, -300.0, 120.0, c.Az + Pi, 0);
    const THElementCheck r = CheckHElement(leavingOff);
    EXPECT_EQ(r.Fault, THFault::EndPoint);
    EXPECT_NEAR(r.Size, 0.03, 1e-4);
}

TEST(ElementCheck, CircleAndLineStationsAgainstTheirLengthAndFactor) {
    struct TCase {
        const char* name;
        double R, staLength, factor;
        THFault fault;
        double size;
        bool equation;
    };
    const double nan = NAN;
    const TCase circles[] = {
        {"as computed", 300.0, CircleArc, NoStaFactor, THFault::None, nan, false},
        // R 3000 between the same points: arc 6000 asin(0.05) = 300.1251 against 314.1593 of
        // stations; a curve's stations are its length.
        {"radius 3000 for 300", 3000.0, CircleArc, NoStaFactor, THFault::StationLength,
         CircleArc - 6000.0 * std::asin(0.05), false},
        {"radius 100: chord 300 cannot be joined", 100.0, CircleArc, NoStaFactor, THFault::Radius, 50.0, false},
        {"stored factor 1.5 agrees", 300.0, CircleArc * 1.5, 1.5, THFault::None, nan, true},
        {"stored factor 1 against 1 m more", 300.0, CircleArc + 1.0, 1.0, THFault::StationLength, 1.0, false},
        {"stored factor 3", 300.0, CircleArc * 3.0, 3.0, THFault::StationFactor, 3.0, false},
    };
    for (const TCase& k : circles) {
        SCOPED_TRACE(k.name);
        THCircle s(0.0, 0.0, 0.0, k.staLength, CircleEndE, CircleEndN, k.R);
        const THElementCheck r = CheckHElement(s, k.factor);
        EXPECT_EQ(r.Fault, k.fault);
        if (!std::isnan(k.size)) {
            EXPECT_NEAR(r.Size, k.size, 1e-6);
        }
        EXPECT_EQ(r.Equation, k.equation);
    }
    THCircle big(0.0, 0.0, 0.0, CircleArc, CircleEndE, CircleEndN, 3000.0);
    EXPECT_NEAR(CheckHElement(big).Factor(), CircleArc / (6000.0 * std::asin(0.05)), 1e-9);

    // A line (0, 0) to (E 30, N 40): 50 m.
    const TCase lines[] = {
        {"as computed", 0.0, 50.0, NoStaFactor, THFault::None, nan, false},
        {"9 mm long", 0.0, 50.009, NoStaFactor, THFault::None, nan, false},
        {"5 cm long: an equation", 0.0, 50.05, NoStaFactor, THFault::None, nan, true},
        {"end station 1e9 away", 0.0, 1e9, NoStaFactor, THFault::Value, 1e9, false},
        {"no station length", 0.0, 0.0, NoStaFactor, THFault::Stations, 0.0, false},
    };
    for (const TCase& k : lines) {
        SCOPED_TRACE(k.name);
        THLine s(0.0, 0.0, 0.0, k.staLength, 30.0, 40.0);
        const THElementCheck r = CheckHElement(s, k.factor);
        EXPECT_EQ(r.Fault, k.fault);
        if (!std::isnan(k.size)) {
            EXPECT_NEAR(r.Size, k.size, 1e-6);
        }
        EXPECT_EQ(r.Equation, k.equation);
    }
}

TEST(ElementCheck, JointsTellGapsBreaksAndKinksAtCurves) {
    // A straight from (0, -100) north to the circle's start, the circle, a straight on at 60
    // degrees from its end.
    THLine before(0.0, 0.0, -100.0, 100.0, 0.0, 0.0);
    THCircle circle(100.0, 0.0, 0.0, 100.0 + CircleArc, CircleEndE, CircleEndN, 300.0);
    const double endSta = 100.0 + CircleArc;
    const double dE = 100.0 * std::sin(Pi / 3.0), dN = 100.0 * std::cos(Pi / 3.0);
    THLine after(endSta, CircleEndE, CircleEndN, endSta + 100.0, CircleEndE + dE, CircleEndN + dN);

    THJointCheck j = CheckHJoint(before, circle);
    EXPECT_TRUE(j.Ok());
    EXPECT_FALSE(j.StationBreak());
    EXPECT_FALSE(j.KinkAtCurve());
    EXPECT_NEAR(j.Kink, 0.0, 1e-6);
    EXPECT_FALSE(CheckHJoint(circle, after).KinkAtCurve());

    // The direction flipped: the same chord, the centre on the other side, 60 degree kinks; a
    // curve meets its neighbours tangent, so the joint is refused.
    THCircle flipped(100.0, 0.0, 0.0, 100.0 + CircleArc, CircleEndE, CircleEndN, -300.0);
    EXPECT_TRUE(CheckHElement(flipped).Ok());
    j = CheckHJoint(before, flipped);
    EXPECT_TRUE(j.Joins());
    EXPECT_FALSE(j.Ok());
    EXPECT_TRUE(j.KinkAtCurve());
    EXPECT_NEAR(j.Kink, Pi / 3.0, 1e-6);
    EXPECT_EQ(DescribeHJoint(j), "앞 요소의 끝 방향과 60.0000° 꺾여 있습니다");

    // Two straights meeting at an angle: an IP without a curve, up to a right angle; beyond it
    // the road folds back.
    THLine turned(100.0, 0.0, 0.0, 200.0, dE, dN);
    j = CheckHJoint(before, turned);
    EXPECT_NEAR(j.Kink, Pi / 3.0, 1e-6);
    EXPECT_TRUE(j.Ok());
    EXPECT_TRUE(j.Kinked());
    EXPECT_FALSE(j.KinkAtCurve());
    THLine back(100.0, 0.0, 0.0, 200.0, dE, -dN); // 120 degrees from north
    j = CheckHJoint(before, back);
    EXPECT_NEAR(j.Kink, 2.0 * Pi / 3.0, 1e-6);
    EXPECT_FALSE(j.Ok());
    EXPECT_EQ(DescribeHJoint(j), "앞 요소의 끝 방향과 120.0000° 꺾여 있습니다");
    // A straight's start 10 cm aside turns it by 0.1 / 100 rad: the road moves 10 cm, a kink. 2 mm
    // is none: over the longer element, the circle of 314.16 m, the turn moves 6.3 mm.
    for (const double aside : {0.1, 0.002}) {
        THLine moved(0.0, aside, -100.0, 100.0, 0.0, 0.0);
        j = CheckHJoint(moved, circle);
        EXPECT_NEAR(j.Kink, std::atan(aside / 100.0), 1e-6); // the circle's tangent taken 0.2 mm in
        EXPECT_NEAR(j.Span, CircleArc, 1e-9);
        EXPECT_EQ(j.KinkAtCurve(), aside > 0.01);
        EXPECT_EQ(j.Ok(), aside < 0.01);
    }

    // A station break where the positions join, and a 10 m gap.
    THLine broken(150.0, 0.0, 0.0, 250.0, dE, dN);
    j = CheckHJoint(before, broken);
    EXPECT_TRUE(j.Ok());
    EXPECT_TRUE(j.StationBreak());
    EXPECT_DOUBLE_EQ(j.StationStep, 50.0);
    THLine apart(100.0, 10.0, 0.0, 200.0, 10.0 + dE, dN);
    j = CheckHJoint(before, apart);
    EXPECT_FALSE(j.Ok());
    EXPECT_NEAR(j.Gap, 10.0, 1e-9);
    EXPECT_NE(DescribeHJoint(j).find("10.000 m"), std::string::npos);
}

// An entering clothoid ends at the radius of the circle it meets, sign included; the circle on
// from its end, 0.2 rad of R 300 to the right (or the same chord to the left).
TEST(ElementCheck, TransitionsEndAtTheRadiusOfTheCircleTheyMeet) {
    const TClothoidEnds c;
    THClothoid clothoid(0.0, c.E0, c.N0, c.L, c.E1, c.N1, c.R, c.A, c.Az, 1);
    const double h = c.Az + c.L / (2.0 * c.R); // the clothoid's end tangent
    const double Ec = c.E1 + c.R * std::cos(h), Nc = c.N1 - c.R * std::sin(h);
    const double a0 = std::atan2(c.E1 - Ec, c.N1 - Nc), turn = 0.2;
    const double E2 = Ec + c.R * std::sin(a0 + turn), N2 = Nc + c.R * std::cos(a0 + turn);
    const struct {
        const char* name;
        double R;
        double step;
    } cases[] = {{"R 300 on", 300.0, 0.0}, {"R 300 to the left", -300.0, 600.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        THCircle circle(c.L, c.E1, c.N1, c.L + 60.0, E2, N2, k.R);
        ASSERT_TRUE(CheckHElement(circle).Ok());
        const THJointCheck j = CheckHJoint(clothoid, circle);
        EXPECT_NEAR(j.RadiusStep, k.step, 1e-9);
        EXPECT_EQ(j.Ok(), k.step == 0.0);
        if (k.step != 0.0) {
            EXPECT_EQ(DescribeHJoint(j), "앞 요소와 만나는 끝의 반지름이 600.000 m 다릅니다");
        }
    }
}

// The end tangents an element's own check found are the ones the joint check asks for: given
// them, it tells the same kink to the bit.
TEST(ElementCheck, JointTakesTheTangentsOfTheElementsOwnChecks) {
    const TClothoidEnds c;
    THClothoid clothoid(0.0, c.E0, c.N0, c.L, c.E1, c.N1, c.R, c.A, c.Az, 1);
    const double h = c.Az + c.L / (2.0 * c.R);
    const double Ec = c.E1 + c.R * std::cos(h), Nc = c.N1 - c.R * std::sin(h);
    const double a0 = std::atan2(c.E1 - Ec, c.N1 - Nc);
    THCircle onward(c.L, c.E1, c.N1, c.L + 60.0, Ec + c.R * std::sin(a0 + 0.2), Nc + c.R * std::cos(a0 + 0.2), c.R);
    THLine before(0.0, 0.0, -100.0, 100.0, 0.0, 0.0);
    THCircle circle(100.0, 0.0, 0.0, 100.0 + CircleArc, CircleEndE, CircleEndN, 300.0);
    THCircle flipped(100.0, 0.0, 0.0, 100.0 + CircleArc, CircleEndE, CircleEndN, -300.0);
    const struct {
        const char* Case;
        THSegment& Previous;
        THSegment& Next;
    } cases[] = {{"clothoid to circle", clothoid, onward},
                 {"straight to circle", before, circle},
                 {"straight to a circle kinked", before, flipped}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        const THElementCheck p = CheckHElement(k.Previous), n = CheckHElement(k.Next);
        ASSERT_TRUE(p.EndTangents && n.EndTangents);
        const THJointCheck asked = CheckHJoint(k.Previous, k.Next);
        const THJointCheck given = CheckHJoint(k.Previous, k.Next, {}, {}, &p, &n);
        EXPECT_EQ(given.Kink, asked.Kink);
        EXPECT_EQ(given.Ok(), asked.Ok());
        EXPECT_EQ(DescribeHJoint(given), DescribeHJoint(asked));
    }
}

TEST(ElementCheck, ProfileRowsAgainstTheirEndsAndNeighbours) {
    // A grade line 0 to 100 from 50 to 52 (2 %), then a curve 100 to 130 from 2 % to -2 %: its
    // end elevation 52 + (2 - 2) / 200 * 30 = 52.
    TVLine line(0.0, 50.0, 100.0, 52.0, 2.0);
    EXPECT_TRUE(CheckVElement(line, 2).Ok());
    EXPECT_TRUE(CheckVElement(line, -1).Ok());
    TVLine typed(0.0, 50.0, 100.0, 52.0, 2.05);
    EXPECT_EQ(CheckVElement(typed, 2).Fault, TVFault::Grade);
    EXPECT_TRUE(CheckVElement(typed, -1).Ok()); // no grade stated: the ends decide
    TVLine printed(0.0, 50.0, 100.0, 52.004, 2.0); // 2.004 % printed with two decimals
    EXPECT_TRUE(CheckVElement(printed, 2).Ok());
    EXPECT_EQ(CheckVElement(printed, 4).Fault, TVFault::Grade);

    TVCurve curve(100.0, 52.0, 130.0, 52.0, 2.0, -2.0);
    EXPECT_TRUE(CheckVElement(curve, -1).Ok());
    // The second grade typed -10 for -2... here 2 % to 2 % typed as 2 % to -10 %: the stated end
    // lies 52 + (2 + 2) / 200 * 30 = 52.6, the grades give 52 + (2 - 10) / 200 * 30 = 50.8.
    TVCurve wrong(100.0, 52.0, 130.0, 52.6, 2.0, -10.0);
    const TVElementCheck c = CheckVElement(wrong, -1);
    EXPECT_EQ(c.Fault, TVFault::CurveEnd);
    EXPECT_NEAR(c.Size, 1.8, 1e-9);
    EXPECT_NE(DescribeVElement(c).find("1.800 m"), std::string::npos);

    TVLine far(130.0, 52.0, 1e9, 52.0, 0.0);
    EXPECT_EQ(CheckVElement(far, -1).Fault, TVFault::Value);

    EXPECT_TRUE(CheckVJoint(line, curve).Ok());
    TVCurve stepped(100.0, 52.05, 130.0, 52.05, 2.0, -2.0);
    EXPECT_FALSE(CheckVJoint(line, stepped).Ok());
    TVCurve late(100.5, 52.0, 130.0, 52.0, 2.0, -2.0);
    const TVJointCheck j = CheckVJoint(line, late);
    EXPECT_FALSE(j.Ok());
    EXPECT_NE(DescribeVJoint(j).find("0.500 m"), std::string::npos);
}

// The digits a source wrote explain so much and no more: a turn, a miss or a grade within what
// half a unit of each value's last decimal gives is the rounding; one beyond it is still found.
TEST(ElementCheck, WrittenDigitsExplainTheirSpreadAndNoMore) {
    THPrecision mm;
    mm.StaS = mm.StaE = mm.N1 = mm.E1 = mm.N2 = mm.E2 = 0.0005;
    // A 3.2 m straight heading north after a 200 m one, turned by a: its direction from
    // millimetre ends is known to what the two eastings move it across, 2 0.0005 / 3.2 =
    // 3.1e-4 rad (the northings move it along itself), the long one's to 5e-6 rad.
    const struct {
        double Turn; // rad
        bool KinkedExact, KinkedMm;
    } turns[] = {
        {1e-4, true, false},  // 2 cm over the 200 m straight: a kink in exact figures only
        {3e-4, true, false},  // within 3.2e-4
        {4e-4, true, true},   // beyond it
        {1e-3, true, true},
        {2e-5, false, false}, // 4 mm over 200 m
    };
    THLine longOne(0.0, 0.0, -200.0, 200.0, 0.0, 0.0);
    for (const auto& k : turns) {
        SCOPED_TRACE(k.Turn);
        THLine shortOne(200.0, 0.0, 0.0, 203.2, 3.2 * std::sin(k.Turn), 3.2 * std::cos(k.Turn));
        EXPECT_EQ(CheckHJoint(longOne, shortOne).Kinked(), k.KinkedExact);
        EXPECT_EQ(CheckHJoint(longOne, shortOne, mm, mm).Kinked(), k.KinkedMm);
    }

    // The clothoid's end 1.5 cm off: refused with its azimuth exact or to 0.5"; with the azimuth
    // known to half a minute (1.45e-4 rad, 7 mm over 48 m) as well, still: 1.5 cm is more.
    // Known to 5e-4 rad (2.4 cm over 48 m), the miss is explained.
    const TClothoidEnds c;
    THClothoid off(500.0, c.E0, c.N0, 548.0, c.E1, c.N1 + 0.015, 300.0, 120.0, c.Az, 1);
    THPrecision az = mm;
    EXPECT_EQ(CheckHElement(off).Fault, THFault::EndPoint);
    for (const double half : {0.5 / 3600.0 * RadPerDeg, 30.0 / 3600.0 * RadPerDeg, 5e-4}) {
        az.Azimuth = half;
        EXPECT_EQ(CheckHElement(off, NoStaFactor, az).Ok(), half > 2e-4) << half;
    }

    // A grade line of 43.5 m whose ends are written to the millimetre: its grade is known to
    // 100 * 2 * 0.0005 / 43.5 = 0.0023 % beyond the half unit of a stated grade's decimals.
    TVLine line(0.0, 50.0, 43.5, 51.0, 100.0 / 43.5 + 0.002); // 2.2989 % stated as 2.301
    TVPrecision written;
    written.ElevS = written.ElevE = 0.0005;
    EXPECT_EQ(CheckVElement(line, 3).Fault, TVFault::Grade); // elevations of four decimals
    EXPECT_TRUE(CheckVElement(line, 3, written).Ok());
    TVLine typo(0.0, 50.0, 43.5, 51.0, 100.0 / 43.5 + 0.01);
    EXPECT_EQ(CheckVElement(typo, 3, written).Fault, TVFault::Grade);
}
