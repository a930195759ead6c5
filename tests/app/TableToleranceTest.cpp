// The tables' checks allow what the digits typed explain: tables typed from a design report (to
// the millimetre, grades to two or three decimals, azimuths to whole seconds or 0.01") and the
// program's own refill lay without a message or a question, in any orientation and in the
// coordinates of either grid system. A question that is asked defaults to No.
//
// The tables are set out here from closed forms (tangent lengths, the clothoid's Fresnel
// integrals by Simpson's rule), then rounded as a report prints them.

#include <QLineEdit>
#include <cmath>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

using platform::TAdvStringGrid;

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180.0;

QString Mm(double v) {
    return QString::number(v, 'f', 3);
}

// Packed D.MMSS of an azimuth in degrees, the seconds rounded to secDecimals.
QString Dms(double deg, int secDecimals) {
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    const double scale = std::pow(10.0, secDecimals);
    long long units = std::llround(deg * 3600.0 * scale); // in 10^-secDecimals seconds
    const long long perMin = 60LL * static_cast<long long>(scale), perDeg = 60 * perMin;
    const long long d = units / perDeg;
    units -= d * perDeg;
    const long long m = units / perMin;
    units -= m * perMin;
    QString sec = QString::number(static_cast<double>(units) / scale, 'f', secDecimals);
    if (units < 10 * static_cast<long long>(scale)) sec.prepend(QLatin1Char('0'));
    sec.remove(QLatin1Char('.'));
    return QString::number(d) + QLatin1Char('.') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + sec;
}

// A clothoid's local end (x along the start tangent, y across) after length s, parameter A.
void Fresnel(double s, double A, double& x, double& y) {
    const int n = 2000;
    const double h = s / n;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = i * h, a = t * t / (2.0 * A * A);
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sx += w * std::cos(a);
        sy += w * std::sin(a);
    }
    x = sx * h / 3.0;
    y = sy * h / 3.0;
}

struct TPoint {
    double N, E;
};
TPoint Move(TPoint p, double az, double d) {
    return {p.N + d * std::cos(az), p.E + d * std::sin(az)};
}

// One corner of an IP design: the signed deflection (rad, + right), R, and A (0: a plain arc);
// Before: the straight (m) before its curve.
struct TCorner {
    double Deflection, R, A, Before;
};

// The tangent length of a corner: R tan(D/2) for an arc, (R + p) tan(D/2) + xm with
// symmetric clothoids.
double Tangent(const TCorner& c) {
    const double half = std::tan(std::fabs(c.Deflection) / 2.0);
    if (c.A <= 0.0) return c.R * half;
    const double L = c.A * c.A / c.R, tau = L / (2.0 * c.R);
    double x, y;
    Fresnel(L, c.A, x, y);
    return (c.R + y - c.R * (1.0 - std::cos(tau))) * half + x - c.R * std::sin(tau);
}

struct DigitsFixture : MainWindowFixture {
    void SetCell(TAdvStringGrid& g, int c, int r, const QString& t) { g.SetCells(c, r, t); }

    // The IP page's apply of corners from BP (heading az) to EP (after a last straight), the
    // IPs to the millimetre, the start station 1234.567.
    void ApplyIPs(TPoint bp, double az, const std::vector<TCorner>& corners, double after) {
        TAdvStringGrid& g = *Window->HIPGrid;
        gridrows::Empty(g);
        Window->cbIPType->setCurrentIndex(ipgrid::ipClothoid);
        Window->SetIPGridLayout();
        Window->cbIPType->setProperty("Tag", ipgrid::ipClothoid);
        SetCell(g, 0, 1, QStringLiteral("BP"));
        SetCell(g, 1, 1, Mm(bp.N));
        SetCell(g, 2, 1, Mm(bp.E));
        TPoint p = bp;
        double previousT = 0.0;
        int row = 2;
        for (const TCorner& c : corners) {
            const double t = Tangent(c);
            p = Move(p, az, previousT + c.Before + t);
            SetCell(g, 0, row, QStringLiteral("IP%1").arg(row - 1));
            SetCell(g, 1, row, Mm(p.N));
            SetCell(g, 2, row, Mm(p.E));
            SetCell(g, 3, row, QString::number(c.R));
            if (c.A > 0.0) {
                SetCell(g, 4, row, QString::number(c.A));
                SetCell(g, 5, row, QString::number(c.A));
            }
            az += c.Deflection;
            previousT = t;
            ++row;
        }
        p = Move(p, az, previousT + after);
        SetCell(g, 0, row, QStringLiteral("EP"));
        SetCell(g, 1, row, Mm(p.N));
        SetCell(g, 2, row, Mm(p.E));
        Window->edIPSSta->setText(QStringLiteral("1234.567"));
        Window->AdvGlowButton5Click(nullptr);
    }
};

// Coordinates of the two grid systems: a TM origin's false northing and easting, and UTM.
const TPoint GridOrigins[] = {{452345.678, 198765.432}, {4153210.987, 352468.135}};

TEST_F(DigitsFixture, IPTablesTypedToTheMillimetreLayWithoutAWord) {
    ShowWindow();
    const struct {
        const char* Case;
        std::vector<TCorner> Corners;
    } designs[] = {
        {"reverse curves with clothoids", {{30 * Deg, 300, 150, 200}, {-35 * Deg, 300, 150, 50}}},
        {"reverse arcs sharing a tangent point", {{25 * Deg, 300, 0, 200}, {-25 * Deg, 300, 0, 0}}},
        {"compound arcs R 500 then 300", {{20 * Deg, 500, 0, 150}, {30 * Deg, 300, 0, 0}}},
        {"broken-back curves", {{-18 * Deg, 400, 160, 120}, {-22 * Deg, 450, 170, 30}}},
    };
    int laid = 0, cases = 0;
    for (const auto& d : designs)
        for (const TPoint& origin : GridOrigins)
            for (int k = 0; k < 40; ++k) {
                const double az = (k * 9.0 + 0.37) * Deg;
                SCOPED_TRACE(std::string(d.Case) + ", heading " + std::to_string(k * 9) + " degrees, N " +
                             std::to_string(origin.N));
                ++cases;
                Responder->Clear();
                ApplyIPs(origin, az, d.Corners, 180.0);
                EXPECT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
                if (Road && Road->nH >= 4) ++laid;
            }
    EXPECT_EQ(cases, 4 * 2 * 40);
    EXPECT_EQ(laid, cases);
}

TEST_F(DigitsFixture, SCurvesFromIPsWithShortStraightsLayWithoutAQuestion) {
    ShowWindow();
    const double straights[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.2, 1.0, 2.0};
    int laid = 0, cases = 0;
    for (double s : straights)
        for (double A : {0.0, 150.0})
            for (int k = 0; k < 20; ++k) {
                const double az = (k * 18.0 + 4.1) * Deg;
                SCOPED_TRACE("straight " + std::to_string(s) + " m, A " + std::to_string(A) + ", heading " +
                             std::to_string(k * 18) + " degrees");
                ++cases;
                Responder->Clear();
                ApplyIPs(GridOrigins[0], az, {{30 * Deg, 300, A, 100}, {-30 * Deg, 300, A, s}}, 100.0);
                EXPECT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
                if (Road && Road->nH >= 4) ++laid;
            }
    EXPECT_EQ(cases, 9 * 2 * 20);
    EXPECT_EQ(laid, cases);
}

// An element chain as a design report lists it: a long straight, an entering clothoid, a short
// arc, a leaving clothoid and a straight, turning side (+1 right), typed to the millimetre with
// the azimuths' seconds to secDecimals.
void TypeElementChain(TAdvStringGrid& g, TPoint p0, double az, int side, int secDecimals) {
    const double R = 300.0, A = 150.0, L = A * A / R, tau = L / (2.0 * R), arc = 3.2;
    const double straight1 = 412.345, straight2 = 250.0;
    const auto across = [&](double a) { return a + side * Pi / 2.0; };
    double x, y;
    Fresnel(L, A, x, y);
    const TPoint p1 = Move(p0, az, straight1);
    const TPoint p2 = Move(Move(p1, az, x), across(az), y);
    const double az2 = az + side * tau;
    const TPoint p3 = Move(p2, az2 + side * arc / (2.0 * R), 2.0 * R * std::sin(arc / (2.0 * R)));
    const double az4 = az2 + side * (arc / R + tau);
    const TPoint p4 = Move(Move(p3, az4, x), across(az4), -y);
    const TPoint p5 = Move(p4, az4, straight2);
    const double sta[] = {1234.567, 1234.567 + straight1, 1234.567 + straight1 + L,
                          1234.567 + straight1 + L + arc, 1234.567 + straight1 + 2 * L + arc,
                          1234.567 + straight1 + 2 * L + arc + straight2};
    const TPoint pts[] = {p0, p1, p2, p3, p4, p5};
    const char* kinds[] = {"직선", "클로소이드", "단곡선", "클로소이드", "직선"};
    gridrows::Empty(g);
    for (int i = 0; i < 5; ++i) {
        const int r = i + 1;
        g.SetCells(0, r, QString::fromUtf8(kinds[i]));
        g.SetCells(1, r, Mm(sta[i]));
        g.SetCells(2, r, Mm(pts[i].N));
        g.SetCells(3, r, Mm(pts[i].E));
        g.SetCells(4, r, Mm(sta[i + 1]));
        g.SetCells(5, r, Mm(pts[i + 1].N));
        g.SetCells(6, r, Mm(pts[i + 1].E));
        if (i == 0 || i == 4) continue;
        g.SetCells(7, r, QStringLiteral("300"));
        g.SetCells(8, r, side > 0 ? QStringLiteral("시계") : QStringLiteral("반시계"));
        if (i == 2) continue;
        g.SetCells(9, r, QStringLiteral("150"));
        g.SetCells(10, r, Dms((i == 1 ? az : az4) / Deg, secDecimals));
        g.SetCells(11, r, i == 1 ? QStringLiteral("접선->곡선") : QStringLiteral("곡선->접선"));
    }
}

TEST_F(DigitsFixture, ElementTablesTypedToTheMillimetreLayWithoutAWord) {
    ShowWindow();
    int laid = 0, cases = 0;
    for (const TPoint& origin : GridOrigins)
        for (int secDecimals : {0, 2})
            for (int side : {1, -1})
                for (int k = 0; k < 12; ++k) {
                    const double az = (k * 30.0 + 7.77) * Deg;
                    SCOPED_TRACE("seconds to " + std::to_string(secDecimals) + " decimals, side " +
                                 std::to_string(side) + ", heading " + std::to_string(k * 30) + ", N " +
                                 std::to_string(origin.N));
                    ++cases;
                    TypeElementChain(*Window->GridHA, origin, az, side, secDecimals);
                    Responder->Clear();
                    Window->AdvGlowButton6Click(nullptr);
                    EXPECT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
                    if (Road && Road->nH == 5) ++laid;
                }
    EXPECT_EQ(cases, 2 * 2 * 2 * 12);
    EXPECT_EQ(laid, cases);
}

// A profile as a design report lists it: VIPs with elevations to the millimetre, grade lines
// and symmetric curves, the grades printed with gradeDecimals.
void TypeProfile(TAdvStringGrid& g, double elevShift, int gradeDecimals) {
    const double sta[] = {1000.0, 1063.5, 1260.0, 1455.25, 1600.0};
    const double elev[] = {52.317 + elevShift, 54.842 + elevShift, 49.105 + elevShift, 51.966 + elevShift,
                           50.013 + elevShift};
    const double len[] = {0.0, 40.0, 200.0, 120.0, 0.0};
    double grade[4];
    for (int i = 0; i < 4; ++i)
        grade[i] = 100.0 * (elev[i + 1] - elev[i]) / (sta[i + 1] - sta[i]);
    const auto pct = [gradeDecimals](double v) { return QString::number(v, 'f', gradeDecimals); };
    gridrows::Empty(g);
    int r = 1;
    double s = sta[0], e = elev[0];
    const auto line = [&](double s2, double e2, double gr) {
        g.SetCells(0, r, QStringLiteral("직선"));
        g.SetCells(1, r, Mm(s));
        g.SetCells(2, r, Mm(e));
        g.SetCells(3, r, Mm(s2));
        g.SetCells(4, r, Mm(e2));
        g.SetCells(5, r, pct(gr));
        ++r;
        s = s2;
        e = e2;
    };
    for (int i = 1; i <= 3; ++i) {
        const double bvc = sta[i] - len[i] / 2.0, evc = sta[i] + len[i] / 2.0;
        const double ebvc = elev[i] - grade[i - 1] / 100.0 * len[i] / 2.0;
        const double eevc = elev[i] + grade[i] / 100.0 * len[i] / 2.0;
        line(bvc, std::round(ebvc * 1000.0) / 1000.0, grade[i - 1]);
        g.SetCells(0, r, QStringLiteral("곡선"));
        g.SetCells(1, r, Mm(s));
        g.SetCells(2, r, Mm(e));
        g.SetCells(3, r, Mm(evc));
        g.SetCells(4, r, Mm(eevc));
        g.SetCells(5, r, pct(grade[i - 1]));
        g.SetCells(6, r, pct(grade[i]));
        ++r;
        s = evc;
        e = std::round(eevc * 1000.0) / 1000.0;
    }
    line(sta[4], elev[4], grade[3]);
}

TEST_F(DigitsFixture, ProfilesTypedToTheMillimetreLayWithoutAWord) {
    ShowWindow();
    int laid = 0, cases = 0;
    for (int gradeDecimals : {2, 3})
        for (int k = 0; k < 10; ++k) {
            const double shift = k * 0.0037;
            SCOPED_TRACE("grades to " + std::to_string(gradeDecimals) + " decimals, elevations raised " +
                         std::to_string(shift));
            ++cases;
            TypeProfile(*Window->LGrid, shift, gradeDecimals);
            Responder->Clear();
            Window->AdvGlowButton9Click(nullptr);
            EXPECT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
            if (Road && Road->nV == 7) ++laid;
        }
    EXPECT_EQ(cases, 20);
    EXPECT_EQ(laid, cases);
}

// A kink typed between two straights is asked about; Enter answers No and lays nothing.
TEST_F(DigitsFixture, AQuestionDefaultsToNo) {
    ShowWindow();
    gridrows::Fill(*Window->GridHA, {{"직선", "0", "0", "0", "100", "100", "0"},
                                     {"직선", "100", "100", "0", "200", "170.711", "70.711"}});
    Window->AdvGlowButton6Click(nullptr);
    ASSERT_EQ(Responder->Texts().size(), 1u);
    EXPECT_EQ(Responder->Shown()[0].Flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(Responder->Defaults(), std::vector<int>{IDNO});
    EXPECT_TRUE(!Road || Road->nH == 0);
}

} // namespace
