// Grade lines and parabolic vertical curves. Expected values are hand calculations from the
// closed forms of a straight grade and of the parabola z = z0 + g1 x - (g1 - g2) x^2 / (2L)
// (grades as fractions), unless a row says otherwise.

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>
#include <string>

#include "roadcore/Constants.h"
#include "roadcore/TVSegment.h"

using namespace roadcore;

namespace {

TEST(TVSegment, ElevationsOfLineAndCurve) {
    TVLine line(0, 10, 100, 12, 2);         // 2 % from 10 m
    TVCurve crest(0, 0, 200, 0, 2, -2);     // +2 % to -2 % over 200 m, apex at 100
    TVCurve sag(1000, 50, 1100, 50, -4, 4); // -4 % to +4 % over 100 m starting at station 1000
    struct Row {
        const char* name;
        TVSegment* seg;
        double sta, expected;
    };
    const Row rows[] = {
        {"line start", &line, 0, 10},
        {"line middle", &line, 50, 11},
        {"line end", &line, 100, 12},
        {"line just past end", &line, 100.0001, NoValue},
        {"line just before start", &line, -0.0001, NoValue},
        {"crest apex", &crest, 100, 1.0},    // 0.02*100 - 0.04*100^2/400
        {"crest quarter", &crest, 50, 0.75}, // 1.0 - 0.25
        {"crest end", &crest, 200, 0.0},
        {"sag lowest point", &sag, 1050, 49.0}, // 50 - 0.04*50 + 0.08*50^2/200
        {"sag beyond end", &sag, 1100.5, NoValue},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(r.seg->CalcElev(r.sta), r.expected, 1e-12) << r.name;

    TVSegment base(0, 1, 10, 2);
    EXPECT_EQ(base.CalcElev(5), 0.0);
    double s2 = -7, d = -7;
    EXPECT_FALSE(base.CalcVSta(5, 1, s2, d));
    EXPECT_FALSE(base.CalcHSta(5, 1, s2, d));
    EXPECT_EQ(s2, -7);
    EXPECT_STREQ(base.TypeName, "");
    EXPECT_STREQ(TVLine().TypeName, "Line");
    EXPECT_STREQ(TVCurve().TypeName, "Curve");
    EXPECT_EQ(TVCurve().Grade2Pct, 0.0);
}

TEST(TVSegment, CurveCoefficients) {
    // In absolute stations: a = -(g1 - g2) / (200 L), b = g1/100 - 2 a s0, c = z0 - g1 s0/100 + a s0^2.
    struct Row {
        const char* name;
        double s0, z0, s1, z1, g1, g2;
    };
    const Row rows[] = {
        {"crest from 0", 0, 0, 200, 0, 2, -2},
        {"sag at 1000", 1000, 50, 1100, 50, -4, 4},
        {"long crest at 12 km", 12000, 210, 12400, 212, 1.5, -0.5},
    };
    for (const Row& r : rows) {
        TVCurve c(r.s0, r.z0, r.s1, r.z1, r.g1, r.g2);
        const double ea = -(r.g1 - r.g2) / (200.0 * (r.s1 - r.s0));
        const double eb = r.g1 / 100.0 - 2.0 * ea * r.s0;
        const double ec = r.z0 - r.g1 / 100.0 * r.s0 + ea * r.s0 * r.s0;
        double a = 0, b = 0, cc = 0;
        ASSERT_TRUE(c.CalcVCurve(a, b, cc)) << r.name;
        EXPECT_NEAR(a, ea, 1e-12) << r.name;
        EXPECT_NEAR(b, eb, 1e-8) << r.name;
        // c is large for far stations; compare the elevation the coefficients give instead.
        const double mid = (r.s0 + r.s1) / 2 + 17.0;
        EXPECT_NEAR(a * mid * mid + b * mid + cc, ea * mid * mid + eb * mid + ec, 1e-6) << r.name;
    }
    TVCurve crest(0, 0, 200, 0, 2, -2);
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(crest.CalcVCurve(a, b, c));
    EXPECT_NEAR(a, -0.0001, 1e-15);
    EXPECT_NEAR(b, 0.02, 1e-15);
    EXPECT_NEAR(c, 0.0, 1e-12);
}

TEST(TVSegment, FootOfPointOnLine) {
    TVLine level(0, 10, 100, 10, 0);
    TVLine steep(0, 0, 100, 100, 100); // 45 degrees: the normal runs along (-1, 1) / sqrt 2
    struct Row {
        const char* name;
        TVLine* line;
        double sta, elev;
        bool ok;
        double sta2, dist;
    };
    const double r2 = std::sqrt(2.0);
    const Row rows[] = {
        {"1 m above level", &level, 30, 11, true, 30, 1},
        {"1 m below level", &level, 30, 9, true, 30, -1},
        {"on the end normal", &level, 100, 13, true, 100, 3},
        {"beyond the end", &level, 100.01, 11, false, 0, 0},
        {"before the start", &level, -0.01, 9, false, 0, 0},
        // Point (50, 50 + sqrt 2): foot at (50 + 1/sqrt2 ... ) = station (50 + 50 + sqrt2) / 2.
        {"above a 45 degree line", &steep, 50, 50 + r2, true, 50 + r2 / 2, 1},
        {"below a 45 degree line", &steep, 50, 50 - r2, true, 50 - r2 / 2, -1},
    };
    for (const Row& r : rows) {
        double s2 = -1, d = -1;
        EXPECT_EQ(r.line->CalcVSta(r.sta, r.elev, s2, d), r.ok) << r.name;
        if (!r.ok) continue;
        EXPECT_NEAR(s2, r.sta2, 1e-9) << r.name;
        EXPECT_NEAR(d, r.dist, 1e-9) << r.name;
    }
}

// A point built from a chosen foot s and distance d along the curve's upward unit normal
// (-g, 1) / sqrt(1 + g^2), g = dz/ds at s, must give back s and d.
TEST(TVSegment, FootOfPointOnCurve) {
    struct Row {
        const char* name;
        double s0, z0, s1, z1, g1, g2;
        double foot, dist;
    };
    const Row rows[] = {
        {"above crest apex", 0, 0, 200, 0, 2, -2, 100, 0.5},
        {"below crest apex", 0, 0, 200, 0, 2, -2, 100, -0.5},
        {"above crest flank", 0, 0, 200, 0, 2, -2, 30, 4},
        {"below crest flank", 0, 0, 200, 0, 2, -2, 170, -6},
        // Fault mended: a point far below a sag near its start has a station before the curve,
        // where the curve has no elevation; its distance must still be negative.
        {"far below sag start", 0, 0, 100, 0, -4, 4, 1, -30},
        {"above sag", 1000, 50, 1100, 50, -4, 4, 1050, 2},
    };
    for (const Row& r : rows) {
        TVCurve c(r.s0, r.z0, r.s1, r.z1, r.g1, r.g2);
        const double L = r.s1 - r.s0, x = r.foot - r.s0;
        const double g = r.g1 / 100 - (r.g1 - r.g2) / 100 * x / L;
        const double z = r.z0 + r.g1 / 100 * x - (r.g1 - r.g2) / 100 * x * x / (2 * L);
        const double k = std::sqrt(1 + g * g);
        const double sta = r.foot - r.dist * g / k, elev = z + r.dist / k;
        double s2 = 0, d = 0;
        ASSERT_TRUE(c.CalcVSta(sta, elev, s2, d)) << r.name;
        EXPECT_NEAR(s2, r.foot, 1e-3) << r.name;
        EXPECT_NEAR(d, r.dist, 1e-6) << r.name;
    }
    TVCurve crest(0, 0, 200, 0, 2, -2);
    double s2 = 0, d = 0;
    EXPECT_FALSE(crest.CalcVSta(-5, 0, s2, d)) << "behind the start normal";
    EXPECT_FALSE(crest.CalcVSta(205, 0, s2, d)) << "beyond the end normal";
}

TEST(TVSegment, AlongTheNormal) {
    TVLine level(0, 10, 100, 10, 0);
    TVLine steep(0, 0, 100, 100, 100);
    TVCurve crest(0, 0, 200, 0, 2, -2);
    const double h = std::sqrt(0.5);
    struct Row {
        const char* name;
        TVSegment* seg;
        double sta, dist;
        bool ok;
        double sta2, dz;
    };
    const Row rows[] = {
        {"level line", &level, 50, 1, true, 50, 1},
        // Normal at 135 degrees: sta2 = 50 - 1/sqrt2, the reached point lies 1/sqrt2 above
        // the start elevation while the line at sta2 lies 1/sqrt2 below it.
        {"100 % line", &steep, 50, 1, true, 50 - h, 2 * h},
        {"crest apex", &crest, 100, 2.5, true, 100, 2.5},
        {"station outside", &level, 100.5, 1, false, 0, 0},
        {"reached station outside", &steep, 0.2, 1, false, 0, 0},
    };
    for (const Row& r : rows) {
        double s2 = 0, dz = 0;
        EXPECT_EQ(r.seg->CalcHSta(r.sta, r.dist, s2, dz), r.ok) << r.name;
        if (!r.ok) continue;
        EXPECT_NEAR(s2, r.sta2, 1e-12) << r.name;
        EXPECT_NEAR(dz, r.dz, 1e-12) << r.name;
    }
}

// The members of the curve read from "1234.5679,101.2500,1334.5000,99.1250,1.5000,-2.2500".
void ExpectCurveRecordRead(const TVCurve& c) {
    const double expected[] = {1234.5679, 101.25, 1334.5, 99.125, 1.5, -2.25};
    const double got[] = {c.StaStart, c.ElevStart, c.StaEnd, c.ElevEnd, c.GradePct, c.Grade2Pct};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
}

TEST(TVSegment, TextRecords) {
    TVLine line(0, 10, 100, 12, 2);
    std::ostringstream os;
    line.PrintIt(os);
    EXPECT_EQ(os.str(), "Line\r\n0.0000,10.0000,100.0000,12.0000,2.0000");

    TVCurve curve(1234.56786, 101.25, 1334.5, 99.125, 1.5, -2.25);
    std::ostringstream oc;
    curve.PrintIt(oc);
    EXPECT_EQ(oc.str(), "Curve\r\n1234.5679,101.2500,1334.5000,99.1250,1.5000,-2.2500");

    // The reader takes the data after the keyword line; a line record has five values, so
    // the next line's keyword is left in the stream.
    std::istringstream il("0.0000,10.0000,100.0000,12.0000,2.0000\r\nCurve\r\n");
    TVLine l2;
    l2.ReadIt(il);
    EXPECT_FALSE(il.fail());
    EXPECT_EQ(l2.StaStart, 0.0);
    EXPECT_EQ(l2.ElevStart, 10.0);
    EXPECT_EQ(l2.StaEnd, 100.0);
    EXPECT_EQ(l2.ElevEnd, 12.0);
    EXPECT_EQ(l2.GradePct, 2.0);
    std::string next;
    il >> next;
    EXPECT_EQ(next, "Curve");

    std::istringstream ic("1234.5679,101.2500,1334.5000,99.1250,1.5000,-2.2500\r\n");
    TVCurve c2;
    c2.ReadIt(ic);
    EXPECT_FALSE(ic.fail());
    ExpectCurveRecordRead(c2);

    std::istringstream bad("0.0,abc,1,2,3");
    TVLine l3;
    l3.ReadIt(bad);
    EXPECT_TRUE(bad.fail());
}

// The records keep a decimal point whatever locale the stream carries, as the plan records do.
TEST(TVSegment, TextRecordsIgnoreTheStreamsLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale comma(std::locale::classic(), new CommaPoint);
    TVCurve curve(1234.56786, 101.25, 1334.5, 99.125, 1.5, -2.25);
    std::ostringstream oc;
    oc.imbue(comma);
    curve.PrintIt(oc);
    EXPECT_EQ(oc.str(), "Curve\r\n1234.5679,101.2500,1334.5000,99.1250,1.5000,-2.2500");
    EXPECT_EQ(oc.getloc(), comma); // the stream's own locale is left as it was

    std::istringstream ic("1234.5679,101.2500,1334.5000,99.1250,1.5000,-2.2500\r\nLine\r\n");
    ic.imbue(comma);
    TVCurve c2;
    c2.ReadIt(ic);
    EXPECT_FALSE(ic.fail());
    ExpectCurveRecordRead(c2);
    EXPECT_EQ(ic.getloc(), comma);
    std::string next;
    ic >> next;
    EXPECT_EQ(next, "Line");
}

TEST(TVSegment, BinaryRecords) {
    TVLine line(0, 10, 100, 12, 2);
    std::ostringstream os;
    line.PrintBin(os);
    const std::string bytes = os.str();
    ASSERT_EQ(bytes.size(), 20u + 5 * 8);
    // Name field, NUL-padded.
    EXPECT_EQ(bytes.substr(0, 20), std::string("Line\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    // 10.0 = 0x4024000000000000 and 2.0 = 0x4000000000000000, little-endian.
    EXPECT_EQ(bytes.substr(28, 8), std::string("\0\0\0\0\0\0\x24\x40", 8));
    EXPECT_EQ(bytes.substr(52, 8), std::string("\0\0\0\0\0\0\0\x40", 8));

    TVCurve curve(5, 6, 7, 8, 9, -10);
    std::ostringstream oc;
    curve.PrintBin(oc);
    ASSERT_EQ(oc.str().size(), 20u + 6 * 8);
    std::istringstream ic(oc.str().substr(20));
    TVCurve back;
    back.ReadBin(ic);
    EXPECT_EQ(back.StaStart, 5);
    EXPECT_EQ(back.ElevStart, 6);
    EXPECT_EQ(back.StaEnd, 7);
    EXPECT_EQ(back.ElevEnd, 8);
    EXPECT_EQ(back.GradePct, 9);
    EXPECT_EQ(back.Grade2Pct, -10);
}

} // namespace
