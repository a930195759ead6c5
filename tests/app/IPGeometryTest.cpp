// The alignment computed from IP tables: key values against independent references, continuity
// of every computed road, and the tables that must be refused.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "IPGeometry.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace {

using ipcalc::TIPPoint;
using roadcore::Pi;

struct RoadDeleter {
    void operator()(roadcore::TRoad* r) const { roadcore::DeleteTRoad(r); }
};
using RoadPtr = std::unique_ptr<roadcore::TRoad, RoadDeleter>;

tagIP Row(const char* name, const char* type, double n, double e, double r = 0, double a1 = 0, double a2 = 0,
          double r2 = 0) {
    tagIP t;
    t.Name = QString::fromUtf8(name);
    t.TypeText = QString::fromUtf8(type);
    t.N = n;
    t.E = e;
    t.R = r;
    t.A1 = a1;
    t.A2 = a2;
    t.R2 = r2;
    return t;
}

// Exact clothoid end point (x along the start tangent, y across) of length L and parameter A:
// the Fresnel integrals x = int cos(s^2 / 2A^2), y = int sin(s^2 / 2A^2) over [0, L] by composite
// Simpson with 20000 panels (error far below 1e-9 m for these lengths). Independent of the
// series the program uses.
void ExactClothoid(double L, double A, double& x, double& y) {
    const int n = 20000;
    const double h = L / n;
    double sx = 0, sy = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const double t = s * s / (2 * A * A);
        sx += w * std::cos(t);
        sy += w * std::sin(t);
    }
    x = sx * h / 3;
    y = sy * h / 3;
}

// Tangent lengths of an asymmetric transition curve, textbook form:
//   T1 = m1 + (R + p2) / sin I - (R + p1) / tan I,  T2 = m2 + (R + p1) / sin I - (R + p2) / tan I
// with p = y - R (1 - cos tau), m = x - R sin tau from the exact clothoid end points.
void AsymmetricTangents(double R, double A1, double A2, double I, double& T1, double& T2) {
    auto pm = [R](double A, double& p, double& m) {
        const double L = A * A / R, tau = L / (2 * R);
        double x, y;
        ExactClothoid(L, A, x, y);
        p = y - R * (1 - std::cos(tau));
        m = x - R * std::sin(tau);
    };
    double p1, m1, p2, m2;
    pm(A1, p1, m1);
    pm(A2, p2, m2);
    T1 = m1 + (R + p2) / std::sin(I) - (R + p1) / std::tan(I);
    T2 = m2 + (R + p1) / std::sin(I) - (R + p2) / std::tan(I);
}

// Every element starts where the previous one ends (1 mm) with the same tangent (1e-4 rad), and
// the stations run on without a gap.
void ExpectContinuous(roadcore::TRoad& road) {
    for (int k = 0; k + 1 < road.nH; ++k) {
        roadcore::THSegment* a = road.HSeg[k];
        roadcore::THSegment* b = road.HSeg[k + 1];
        SCOPED_TRACE("joint after element " + std::to_string(k) + " (" + a->TypeName + " -> " + b->TypeName +
                     ")");
        EXPECT_NEAR(a->StaE, b->StaS, 1e-6);
        EXPECT_NEAR(std::hypot(a->X2 - b->X1, a->Y2 - b->Y1), 0.0, 0.001);
        double e1, n1, d1, e2, n2, d2;
        ASSERT_EQ(a->CalcStaCoord(a->StaE, e1, n1, d1), 1);
        ASSERT_EQ(b->CalcStaCoord(b->StaS, e2, n2, d2), 1);
        EXPECT_NEAR(std::hypot(e1 - e2, n1 - n2), 0.0, 0.001);
        double dd = std::fabs(d1 - d2);
        if (dd > Pi) dd = 2 * Pi - dd;
        EXPECT_LT(dd, 1e-4);
    }
}

struct Computed {
    RoadPtr Road{roadcore::CreateTRoad()};
    TIPList List;
    int Result = 0;
    int State = -1;
    QString Message;
};

Computed Compute(TIPList list, double startSta = 0.0) {
    Computed c;
    c.List = std::move(list);
    c.Result = ipcalc::CalcHAlignFromIP(*c.Road, c.List, startSta, c.State, c.Message);
    return c;
}

// The worked chain: BP (N 0, E 0), IP1 (N 500, E 0), EP (N 750, E 433.0127019), a 60 degree
// right turn. Reference values: closed forms for the circle, the exact Fresnel integrals (not
// the program's series) for the transitions.
const double EpE = 433.0127019, EpN = 750.0;

TEST(IPAlignment, SimpleCurveOnTheWorkedChain) {
    Computed c =
        Compute({Row("BP", "직선", 0, 0), Row("IP1", "단곡선", 500, 0, 300), Row("EP", "직선", EpN, EpE)});
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    EXPECT_EQ(c.State, 1);
    ASSERT_EQ(c.Road->nH, 3);
    EXPECT_STREQ(c.Road->HSeg[0]->TypeName, "Line");
    EXPECT_STREQ(c.Road->HSeg[1]->TypeName, "Circle");
    EXPECT_STREQ(c.Road->HSeg[2]->TypeName, "Line");
    const tagIP& ip = c.List[1];
    EXPECT_NEAR(ip.TL1, 173.2050808, 1e-6); // 300 tan 30
    EXPECT_NEAR(ip.TL2, 173.2050808, 1e-6);
    EXPECT_NEAR(ip.RL, 314.1592654, 1e-6); // 300 pi/3
    EXPECT_NEAR(ip.R, 300.0, 1e-12);       // right turn: positive
    EXPECT_NEAR(ip.BCE, 0.0, 1e-6);
    EXPECT_NEAR(ip.BCN, 326.7949192, 1e-6);
    EXPECT_NEAR(ip.ECE, 150.0, 1e-6);
    EXPECT_NEAR(ip.ECN, 586.6025404, 1e-6);
    EXPECT_EQ(ip.BTCE, ip.BCE);
    EXPECT_EQ(ip.ETCN, ip.ECN);
    EXPECT_NEAR(ip.StaBTC, 326.7949192, 1e-6);
    EXPECT_NEAR(c.List[2].StaBTC, 967.7491038, 1e-6);
    EXPECT_NEAR(c.Road->HSeg[1]->Radius, 300.0, 1e-9);
    ExpectContinuous(*c.Road);
}

TEST(IPAlignment, LeftTurnStoresTheNegativeRadiusAndStartStationCarries) {
    // The worked chain mirrored (E negated): a left turn, same lengths, start station 1000.
    Computed c = Compute(
        {Row("BP", "직선", 0, 0), Row("IP1", "단곡선", 500, 0, 300), Row("EP", "직선", EpN, -EpE)}, 1000.0);
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    EXPECT_NEAR(c.List[1].R, -300.0, 1e-12);
    EXPECT_NEAR(c.Road->HSeg[1]->Radius, -300.0, 1e-9);
    EXPECT_NEAR(c.List[1].ECE, -150.0, 1e-6);
    EXPECT_EQ(c.List[0].StaBTC, 1000.0);
    EXPECT_NEAR(c.List[2].StaBTC, 1967.7491038, 1e-6);
    ExpectContinuous(*c.Road);
}

TEST(IPAlignment, SymmetricClothoidOnTheWorkedChain) {
    Computed c = Compute({Row("BP", "직선", 0, 0), Row("IP1", "클로소이드", 500, 0, 300, 150, 150),
                          Row("EP", "직선", EpN, EpE)});
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    ASSERT_EQ(c.Road->nH, 5);
    const char* kinds[] = {"Line", "Clothoid", "Circle", "Clothoid", "Line"};
    for (int k = 0; k < 5; ++k)
        EXPECT_STREQ(c.Road->HSeg[k]->TypeName, kinds[k]);
    const tagIP& ip = c.List[1];
    EXPECT_NEAR(ip.CL1, 75.0, 1e-9); // A^2 / R
    EXPECT_NEAR(ip.CL2, 75.0, 1e-9);
    EXPECT_NEAR(ip.TL1, 211.1363613, 1e-6);
    EXPECT_NEAR(ip.TL2, 211.1363613, 1e-6);
    EXPECT_NEAR(ip.StaBTC, 288.863639, 1e-6);
    EXPECT_NEAR(ip.LineLen, 288.863639, 1e-6);
    EXPECT_NEAR(ip.RL, 300.0 * (Pi / 3 - 0.25), 1e-6); // IA minus two tangent angles of 0.125
    EXPECT_NEAR(c.List[2].StaBTC, 966.886543, 1e-6);
    // Shift p and shifted-centre abscissa Xm of A 150, R 300 from the exact Fresnel integrals
    // (tau = L / 2R = 0.125): BC lies p + R(1 - cos tau) off the tangent and (Xm + R sin tau)
    // along it from BTC.
    const double tau = 0.125;
    EXPECT_NEAR(ip.BCE, 0.78081418 + 300 * (1 - std::cos(tau)), 1e-6);
    EXPECT_NEAR(ip.BCN - ip.BTCN, 37.48047722 + 300 * std::sin(tau), 1e-6);
    ExpectContinuous(*c.Road);
}

TEST(IPAlignment, AsymmetricClothoidAgainstTheTextbookTangents) {
    Computed c = Compute({Row("BP", "직선", 0, 0), Row("IP1", "클로소이드", 500, 0, 300, 150, 200),
                          Row("EP", "직선", EpN, EpE)});
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    double t1, t2;
    AsymmetricTangents(300, 150, 200, Pi / 3, t1, t2);
    const tagIP& ip = c.List[1];
    EXPECT_NEAR(ip.TL1, t1, 1e-5);
    EXPECT_NEAR(ip.TL2, t2, 1e-5);
    EXPECT_NEAR(ip.CL1, 75.0, 1e-9);
    EXPECT_NEAR(ip.CL2, 40000.0 / 300, 1e-9);
    // ETC lies t2 along the leaving leg (azimuth pi/3) from IP1, whose easting is 0.
    EXPECT_NEAR(ip.ETCE, t2 * std::sin(Pi / 3), 1e-5);
    ExpectContinuous(*c.Road);
}

TEST(IPAlignment, CubicParabolaGroupIsSymmetricAndContinuous) {
    Computed c = Compute(
        {Row("BP", "직선", 0, 0), Row("IP1", "3차포물선", 500, 0, 300, 60), Row("EP", "직선", EpN, EpE)});
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    ASSERT_EQ(c.Road->nH, 5);
    EXPECT_STREQ(c.Road->HSeg[1]->TypeName, "Cubic");
    EXPECT_STREQ(c.Road->HSeg[3]->TypeName, "Cubic");
    const tagIP& ip = c.List[1];
    const double L = 60 + 60.0 * 60 * 60 / (40 * 300.0 * 300); // X + X^3 / 40R^2
    EXPECT_NEAR(ip.CL1, L, 1e-9);
    EXPECT_NEAR(ip.CL2, L, 1e-9);
    // Symmetric: T = m + (R + p) tan(IA/2) with y = X^2/6R, tau = atan(X/2R).
    const double tau = std::atan(60.0 / 600), p = 3600.0 / 1800 - 300 * (1 - std::cos(tau)),
                 m = 60 - 300 * std::sin(tau);
    EXPECT_NEAR(ip.TL1, m + (300 + p) * std::tan(Pi / 6), 1e-7);
    EXPECT_NEAR(ip.TL2, ip.TL1, 1e-9);
    ExpectContinuous(*c.Road);
}

// An egg-shaped part between a simple curve of R 300 and one of R 500: A 200 turns
// A^2/2 (1/300^2 - 1/500^2) = 0.1422222 rad between the two radius points, so the egg IP's
// corner is given exactly that angle.
TIPList EggChain(double r, double r2) {
    const double tau = 200.0 * 200.0 / 2 * (1 / (r < r2 ? r * r : r2 * r2) - 1 / (r < r2 ? r2 * r2 : r * r));
    TIPList t;
    double n = 0, e = 0, az = 0;
    auto next = [&](double dist, double turn) {
        n += dist * std::cos(az);
        e += dist * std::sin(az);
        az += turn;
    };
    t.push_back(Row("BP", "직선", 0, 0));
    next(500, Pi / 6);
    t.push_back(Row("IP1", "단곡선", n, e, r));
    next(600, tau);
    t.push_back(Row("IP2", "난형곡선", n, e, r, 200, 0, r2));
    next(600, Pi / 9);
    t.push_back(Row("IP3", "단곡선", n, e, r2));
    next(500, 0);
    t.push_back(Row("EP", "직선", n, e));
    return t;
}

// The chain turning right (side 1) or its mirror image turning left (-1), the arcs of IP1 and IP3
// taking the radius at each end of the part.
TIPList SidedEggChain(double r, double r2, double side) {
    TIPList t = EggChain(r, r2);
    for (tagIP& ip : t)
        ip.E *= side;
    t[1].R = r;
    t[3].R = r2;
    return t;
}

// The egg-shaped part of a laid road, or null.
roadcore::THSegment* EggPart(roadcore::TRoad& road) {
    roadcore::THSegment* part = nullptr;
    for (roadcore::THSegment* s : road.HSeg)
        if (std::string(s->TypeName) == "ClothoidPart") part = s;
    return part;
}

TEST(IPAlignment, EggShapedPartBetweenTwoRadii) {
    const struct {
        double R, R2;
        int TransType;
        double Side; // +1 the chain turning right, -1 its mirror image turning left
        const char* Case;
    } cases[] = {{300, 500, 0, 1, "R 300 -> R2 500: leaving part, right"},
                 {500, 300, 1, 1, "R 500 -> R2 300: entering part, right"},
                 {300, 500, 0, -1, "R 300 -> R2 500: leaving part, left"},
                 {500, 300, 1, -1, "R 500 -> R2 300: entering part, left"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Computed c = Compute(SidedEggChain(k.R, k.R2, k.Side));
        ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
        EXPECT_EQ(c.State, 2);
        roadcore::THSegment* part = EggPart(*c.Road);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->TransType, k.TransType);
        // The smaller radius first; positive turning right, negative left.
        EXPECT_NEAR(part->Radius, 300.0 * k.Side, 1e-9);
        EXPECT_NEAR(part->Radius2, 500.0 * k.Side, 1e-9);
        EXPECT_NEAR(part->StaE - part->StaS, 40000.0 / 300 - 40000.0 / 500, 1e-9); // A^2/R - A^2/R2
        EXPECT_EQ(c.List[2].TL1, 0.0); // the egg IP keeps zero computed fields
        ExpectContinuous(*c.Road);
    }
}

// IPs typed to a few decimals give the egg IP a corner a little off the part's own turn (allowed
// as a kink at the flatter end). The part laid there runs through both its ends as its radii,
// parameter and tangent give it: a station a tenth of a millimetre inside either end lies that far
// from the end, not a millimetre aside, as it did when the part took the leg's azimuth.
TEST(IPAlignment, EggPartOffItsCornerRunsThroughBothItsEnds) {
    const struct {
        double R, R2, Side, Misfit; // Misfit: rad added to the egg IP's corner
    } cases[] = {{300, 500, 1, 8e-6},  {300, 500, -1, -8e-6}, {500, 300, 1, 8e-6},
                 {500, 300, -1, -8e-6}, {300, 500, 1, -8e-6}, {500, 300, -1, 8e-6}};
    for (const auto& k : cases) {
        SCOPED_TRACE("R " + std::to_string(k.R) + " -> R2 " + std::to_string(k.R2) + ", side " +
                     std::to_string(k.Side) + ", misfit " + std::to_string(k.Misfit));
        TIPList t = SidedEggChain(k.R, k.R2, k.Side);
        t[2].RadiusTol = t[2].ParamTol = 0.005; // radii and parameter typed to cm
        // Turn the legs after the egg IP by the misfit about it.
        const double c = std::cos(k.Misfit), sn = std::sin(k.Misfit);
        for (std::size_t i = 3; i < t.size(); ++i) {
            const double dn = t[i].N - t[2].N, de = t[i].E - t[2].E;
            t[i].N = t[2].N + dn * c - de * sn;
            t[i].E = t[2].E + dn * sn + de * c;
        }
        Computed laid = Compute(t);
        ASSERT_EQ(laid.Result, 1) << laid.Message.toStdString();
        roadcore::THSegment* part = EggPart(*laid.Road);
        ASSERT_NE(part, nullptr);
        const double inside = 1e-4;
        double e, n, d;
        ASSERT_EQ(part->CalcStaCoord(part->StaS + inside, e, n, d), 1);
        EXPECT_NEAR(std::hypot(e - part->Y1, n - part->X1), inside, 1e-6);
        ASSERT_EQ(part->CalcStaCoord(part->StaE - inside, e, n, d), 1);
        EXPECT_NEAR(std::hypot(e - part->Y2, n - part->X2), inside, 1e-6);
    }
}

TEST(IPAlignment, ClothoidFromThePreviousArcAndIntoTheNextArc) {
    // IP1 a simple curve; IP2 with A1 empty lays only a leaving clothoid from IP1's arc end.
    // The clothoid turns A^2/2R^2 = 0.125 rad; IP2 is placed where the tangent at IP1's EC meets
    // the clothoid's zero-curvature tangent: its short tangent y / sin(tau) beyond EC (exact
    // clothoid end point), so that the clothoid ends on the leg IP2 -> EP.
    double x, y;
    ExactClothoid(75, 150, x, y);
    TIPList t;
    t.push_back(Row("BP", "직선", 0, 0));
    t.push_back(Row("IP1", "단곡선", 500, 0, 300));
    const double az1 = Pi / 6;
    const double toIP2 = 300 * std::tan(Pi / 12) + y / std::sin(0.125);
    const double n2 = 500 + toIP2 * std::cos(az1), e2 = toIP2 * std::sin(az1);
    t.push_back(Row("IP2", "클로소이드", n2, e2, 300, 0, 150));
    const double az2 = az1 + 0.125;
    t.push_back(Row("EP", "직선", n2 + 500 * std::cos(az2), e2 + 500 * std::sin(az2)));
    Computed c = Compute(t);
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    const tagIP& ip2 = c.List[2];
    EXPECT_EQ(ip2.CL1, 0.0);
    EXPECT_NEAR(ip2.CL2, 75.0, 1e-9);
    EXPECT_EQ(ip2.TL1, 0.0);
    EXPECT_EQ(ip2.RL, 0.0);
    EXPECT_EQ(ip2.BTCE, 0.0);
    EXPECT_NEAR(ip2.ECE, c.List[1].ECE, 1e-9); // starts at IP1's EC
    // The leaving clothoid's end, from the exact Fresnel integrals: ETC = EC + chord toward
    // az2 - delta (right turn).
    const double chord = std::hypot(x, y), delta = std::atan2(y, x);
    EXPECT_NEAR(ip2.ETCE, ip2.ECE + chord * std::sin(az2 - delta), 1e-6);
    EXPECT_NEAR(ip2.ETCN, ip2.ECN + chord * std::cos(az2 - delta), 1e-6);
    ExpectContinuous(*c.Road);
}

// A transition IP with no leaving parameter before a simple-curve IP (a clothoid with A2 empty, a
// cubic parabola always): its entering transition alone ends on the next IP's arc only where it
// turns the whole corner. IP1 (R 400; A1 200, a clothoid of 100 m turning 0.125 rad, or X 100, a
// parabola turning atan 0.125) at a corner of just that turn lays the transition alone, its record
// without an arc; at a corner of 25 or 40 degrees either way it lays the transition and its own
// arc, and IP2 its straight and its arc. No leaving transition either way.
TEST(IPAlignment, EnteringTransitionBeforeASimpleCurveLaysItsArcWhereItsCornerTurnsMore) {
    const struct {
        const char* Type;
        double A1, L1, Tau; // the parameter (cubic: X), the transition's length and its turn
    } kinds[] = {{"클로소이드", 200, 100.0, 0.125},
                 {"3차포물선", 100, 100.0 + 1e6 / (40 * 400.0 * 400.0), std::atan(0.125)}};
    int ran = 0;
    for (const auto& kind : kinds) {
        const struct {
            double Turn;
            int Elements; // straight, transition, arc at IP1; straight, arc, straight at IP2
        } cases[] = {{kind.Tau, 5}, {25 * Pi / 180, 6}, {40 * Pi / 180, 6}, {-40 * Pi / 180, 6}};
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << kind.Type << ", IP1 turns " << k.Turn << " rad");
            double n = 0, e = 0, az = 0.3;
            TIPList t = {Row("BP", "직선", n, e)};
            const auto ahead = [&](double len) {
                n += len * std::cos(az);
                e += len * std::sin(az);
            };
            ahead(600);
            t.push_back(Row("IP1", kind.Type, n, e, 400, kind.A1, 0));
            az += k.Turn;
            ahead(700);
            t.push_back(Row("IP2", "단곡선", n, e, 500));
            az += 0.4;
            ahead(600);
            t.push_back(Row("EP", "직선", n, e));
            Computed c = Compute(t);
            ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
            ExpectContinuous(*c.Road);
            EXPECT_EQ(c.Road->nH, k.Elements);
            const tagIP& ip1 = c.List[1];
            EXPECT_NEAR(ip1.CL1, kind.L1, 1e-9);
            EXPECT_EQ(ip1.CL2, 0.0);
            EXPECT_NEAR(ip1.RL, 400.0 * (std::fabs(k.Turn) - kind.Tau), 1e-6);
            EXPECT_NEAR(c.Road->HSeg.back()->X2, n, 1e-6); // laid to EP (X is the northing)
            ++ran;
        }
    }
    EXPECT_EQ(ran, 8);
}

TEST(IPAlignment, MixedChainOfSevenIPsIsContinuous) {
    // Clothoid, simple, asymmetric clothoid, left-turn clothoid, simple left, and a straight-type
    // point on the line of its neighbours (a straight-type IP at a real corner is a kink).
    TIPList t = {Row("BP", "직선", 1000, 2000),
                 Row("IP1", "클로소이드", 1600, 2100, 400, 180, 180),
                 Row("IP2", "단곡선", 2000, 2600, 350),
                 Row("IP3", "클로소이드", 2600, 2700, 300, 150, 200),
                 Row("IP4", "클로소이드", 3100, 3300, 500, 220, 220),
                 Row("IP5", "단곡선", 3700, 3350, 600),
                 Row("IP6", "직선", 4200, 3800),
                 Row("EP", "직선", 4700, 4250)};
    Computed c = Compute(t, 500.0);
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    EXPECT_GT(c.Road->nH, 15);
    ExpectContinuous(*c.Road);
    EXPECT_NEAR(c.Road->HSeg.front()->StaS, 500.0, 1e-9);
    EXPECT_NEAR(c.Road->HSeg.back()->StaE, c.List.back().StaBTC, 1e-6);
    EXPECT_NEAR(c.Road->HSeg.back()->X2, 4700, 1e-6);
}

// The chain of the IP page's screenshot (scripts/ip-screenshot): eight IPs around N 545000,
// E 210000 with a symmetric and an asymmetric clothoid curve, simple curves both ways, an
// egg-shaped part from R 300 to R 500 between simple curves of those radii, and a last clothoid
// curve; coordinates rounded to 0.1 mm as typed.
TEST(IPAlignment, ScreenshotChainWithAnEggIsContinuous) {
    const double eggTurn = 200.0 * 200.0 / 2 * (1 / (300.0 * 300) - 1 / (500.0 * 500)); // rad
    const struct {
        const char* Name;
        const char* Type;
        double Length, Turn, R, A1, A2, R2;
    } legs[] = {{"BP", "직선", 0, 0, 0, 0, 0, 0},
                {"IP1", "클로소이드", 600, 35 * Pi / 180, 400, 180, 180, 0},
                {"IP2", "단곡선", 700, -40 * Pi / 180, 350, 0, 0, 0},
                {"IP3", "클로소이드", 600, 30 * Pi / 180, 300, 150, 200, 0},
                {"IP4", "단곡선", 600, -25 * Pi / 180, 300, 0, 0, 0},
                {"IP5", "난형곡선", 500, -eggTurn, 300, 200, 0, 500},
                {"IP6", "단곡선", 500, -30 * Pi / 180, 500, 0, 0, 0},
                {"IP7", "클로소이드", 700, 45 * Pi / 180, 450, 200, 200, 0},
                {"EP", "직선", 600, 0, 0, 0, 0, 0}};
    TIPList t;
    double n = 545000, e = 210000, az = 20 * Pi / 180;
    for (const auto& l : legs) {
        n += l.Length * std::cos(az);
        e += l.Length * std::sin(az);
        az += l.Turn;
        t.push_back(
            Row(l.Name, l.Type, std::round(n * 1e4) / 1e4, std::round(e * 1e4) / 1e4, l.R, l.A1, l.A2, l.R2));
        t.back().PointTol = 0.00005; // as the IP page reads those cells
    }
    Computed c = Compute(t);
    ASSERT_EQ(c.Result, 1) << c.Message.toStdString();
    EXPECT_EQ(c.State, 2);
    EXPECT_EQ(c.Road->nH, 21);
    ExpectContinuous(*c.Road);
}

TEST(IPAlignment, BpAndEpAloneLayTheStraight) {
    Computed c = Compute({Row("BP", "직선", 0, 0), Row("EP", "직선", 300, 400)}, 10.0);
    ASSERT_EQ(c.Result, 1);
    ASSERT_EQ(c.Road->nH, 1);
    EXPECT_STREQ(c.Road->HSeg[0]->TypeName, "Line");
    EXPECT_NEAR(c.Road->HSeg[0]->StaE, 510.0, 1e-9);
    EXPECT_NEAR(c.List[1].StaBTC, 510.0, 1e-9);
}

TEST(IPAlignment, TablesThatDoNotFitAreRefusedAndLeaveTheRoadAlone) {
    const struct {
        const char* Case;
        TIPList Table;
        const char* Names; // the IP the message must name
    } cases[] = {
        // IPs 100 m apart at 60 degrees with R 300: the tangent (173 m) overruns BP.
        {"tangents overlap",
         {Row("BP", "직선", 0, 0), Row("IP1", "단곡선", 100, 0, 300), Row("EP", "직선", 150, 86.60254)},
         "IP1"},
        // A 150, R 300 turns 0.25 rad in its two transitions; the corner is 10 degrees.
        {"transitions turn more than the corner",
         {Row("BP", "직선", 0, 0), Row("IP1", "클로소이드", 1000, 0, 300, 150, 150),
          Row("EP", "직선", 1000 + 1000 * std::cos(Pi / 18), 1000 * std::sin(Pi / 18))},
         "IP1"},
        // Transitions longer than the legs.
        {"transitions need more tangent",
         {Row("BP", "직선", 0, 0), Row("IP1", "클로소이드", 100, 0, 300, 300, 300),
          Row("EP", "직선", 150, 86.60254)},
         "IP1"},
        // A clothoid at an IP whose neighbours lie on one line: no corner to lay it in.
        {"collinear clothoid IP",
         {Row("BP", "직선", 0, 0), Row("IP1", "클로소이드", 100, 0, 300, 100, 100),
          Row("EP", "직선", 200, 0)},
         "IP1"},
        // The first curve runs past the second IP.
        {"curve runs past the next IP",
         {Row("BP", "직선", 0, 0), Row("IP1", "단곡선", 1000, 0, 2000), Row("IP2", "단곡선", 1100, 100, 100),
          Row("EP", "직선", 2000, 100)},
         "IP1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        RoadPtr road(roadcore::CreateTRoad());
        EXPECT_TRUE(road->AddLine(0, 0, 0, 50, 0, 50, -1)); // a road laid before
        TIPList list = k.Table;
        int state = -1;
        QString message;
        EXPECT_EQ(ipcalc::CalcHAlignFromIP(*road, list, 0.0, state, message), -1);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(k.Names) + " ")) << message.toStdString();
        EXPECT_EQ(road->nH, 1); // untouched
        EXPECT_EQ(state, 0);
        EXPECT_EQ(list[1].TL1, 0.0); // records untouched
    }
}

} // namespace
