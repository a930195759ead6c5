// The subway IP type: the derivation of the laid curve, the reading of the table with its
// messages and radius signs, and the pass with its stations, key points and elements.
//
// Reference values come from an independent computation of the same railway formulas,
// tests/reference/subway_ip.py (clothoid end points by numeric quadrature of the exact Fresnel
// integrals instead of geocalc's series). Rnd rounds half away from zero with ties decided on the
// shortest decimal text of the value, as geocalc's Round does: R + D/2 = 400.7175 reads as a tie
// and rounds to 400.718 although its binary value lies a hair below.

#include <QComboBox>
#include <cmath>
#include <string>
#include <vector>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "GridRows.h"
#include "IPApply.h"
#include "SubwayIP.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinTypes.h"
#include "roadcore/THSegment.h"

namespace {

TEST(SubwayDerivation, LaidRadiusTransitionAndParameter) {
    const struct {
        const char* Case;
        double R, L, AOuter, Gauge;
        double v, Lt, A, p; // laid radius, laid transition, parameter, shift
    } cases[] = {
        {"outer offset and gauge", 400, 60, 0.8, 1.435, 399.543, 66.206, 162.6411505677453, 0.375},
        // R 300 with the standard gauge: R0 = 300.718.
        {"R 300, standard gauge", 300, 60, 0.8, 1.435, 299.419, 64.628, 139.10733672959165, 0.499},
        // A' = 0, D = 0: v is the refined S = R0 - p(L, S); L' follows from the shift R - v.
        {"no offset, no gauge", 400, 60, 0, 0, 399.625, 59.978, 154.81830721849403, 0.375},
        {"smaller radius", 250, 40, 0.9, 1.435, 249.552, 51.809, 113.70593462084553, 0.266},
        {"no radius", 0, 60, 0.8, 1.435, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        tagIPSub rec;
        rec.Rorg = c.R;
        rec.Cl1org = rec.Cl2org = c.L;
        rec.AOuter = c.AOuter;
        rec.Gauge = c.Gauge;
        ASSERT_TRUE(subway::DeriveCurve(rec));
        EXPECT_NEAR(rec.R, c.v, 1e-9);
        EXPECT_NEAR(rec.CL1, c.Lt, 1e-9);
        EXPECT_EQ(rec.CL2, rec.CL1);
        EXPECT_EQ(rec.CLCalc, rec.CL1);
        EXPECT_NEAR(rec.A1, c.A, 1e-9);
        EXPECT_EQ(rec.A2, rec.A1);
        EXPECT_NEAR(rec.Shift, c.p, 1e-9);
    }
    // The shift of the design circle: the first term alone is L^2 / (24 S).
    EXPECT_NEAR(subway::ShiftOf(60, 400),
                3600.0 / 9600.0 *
                    (1 - 0.0225 / 112 + 0.0225 * 0.0225 / 21120 - 0.0225 * 0.0225 * 0.0225 / 6451200),
                1e-15);
}

// Mended: a half gauge larger than shift plus outer offset puts the laid circle outside the
// design circle; the laid transition would be the square root of a negative number.
TEST(SubwayDerivation, NoRealTransitionIsRefused) {
    tagIPSub rec;
    rec.Rorg = 400;
    rec.Cl1org = 60;
    rec.Gauge = 1.435;
    EXPECT_FALSE(subway::DeriveCurve(rec));
    EXPECT_EQ(rec.R, 0.0);
    EXPECT_EQ(rec.CL1, 0.0);
}

struct SubwayFixture : MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        Window->cbIPType->setCurrentIndex(2);
        Window->SetIPGridLayout();
        Window->cbIPType->setProperty("Tag", 2);
    }
    void Fill(const gridrows::Rows& rows) { gridrows::Fill(*Window->HIPGrid, rows); }
    // The table typed with BP at station 0 and applied with the page's button.
    void Apply(const gridrows::Rows& rows) {
        Fill(rows);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
    }
    std::vector<std::string> Texts() const { return Responder->Texts(); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const roadcore::THSegment* s : Road->HSeg)
            out.push_back(s->TypeName);
        return out;
    }
};

// BP (N 0, E 0), IP1 (N 500, E 0) at station 500, EP (N 750, E 433.0127019): a 60 degree right
// turn; R 400, L 60, A' 0.8, B 0.7, D 1.434, IA empty. (D 1.434 makes R + D/2 = 400.717 with no
// rounding to decide; the standard gauge 1.435 is read below.)
const std::vector<std::vector<const char*>> RightTurn = {
    {"BP", "0", "0"},
    {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.434"},
    {"EP", "750", "433.0127019"}};

TEST_F(SubwayFixture, GridGivesSubwayLayout) {
    EXPECT_EQ(Window->HIPGrid->ColCount(), 10);
    EXPECT_EQ(Window->HIPGrid->Cells(9, 0), QStringLiteral("IA [dms]"));
}

TEST_F(SubwayFixture, ReadingSignsRadiiByTurn) {
    Fill(RightTurn);
    std::vector<tagIPSub> list;
    ASSERT_EQ(Window->ReadSubwayIPGrid(1, 3, list), 3);
    EXPECT_NEAR(list[1].R, 399.542, 1e-9);
    EXPECT_EQ(list[1].Rorg, 400.0);
    EXPECT_EQ(list[1].IPSta, 500.0);
    EXPECT_EQ(list[1].BInner, 0.7);
    EXPECT_EQ(list[1].Gauge, 1.434);
    EXPECT_EQ(list[0].R, 0.0);

    // The standard gauge typed: R + D/2 = 400.7175 rounds away from zero to 400.718, and the laid
    // radius follows (an independent computation, header).
    Window->HIPGrid->SetCells(8, 2, QStringLiteral("1.435"));
    list.clear();
    ASSERT_EQ(Window->ReadSubwayIPGrid(1, 3, list), 3);
    EXPECT_NEAR(list[1].R, 399.543, 1e-9);
    EXPECT_NEAR(list[1].CL1, 66.206, 1e-9);
    Window->HIPGrid->SetCells(8, 2, QStringLiteral("1.434"));

    // The same corner turning left.
    Window->HIPGrid->SetCells(2, 3, QStringLiteral("-433.0127019"));
    list.clear();
    ASSERT_EQ(Window->ReadSubwayIPGrid(1, 3, list), 3);
    EXPECT_NEAR(list[1].R, -399.542, 1e-9);
    EXPECT_EQ(list[1].Rorg, -400.0);
    // A radius typed negative is read as its magnitude and signed by the turn.
    Window->HIPGrid->SetCells(3, 2, QStringLiteral("-400"));
    Window->HIPGrid->SetCells(2, 3, QStringLiteral("433.0127019"));
    list.clear();
    ASSERT_EQ(Window->ReadSubwayIPGrid(1, 3, list), 3);
    EXPECT_EQ(list[1].Rorg, 400.0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SubwayFixture, ReadingFailuresNameTheRow) {
    const struct {
        const char* Case;
        int Col;
        const char* Text;
    } cases[] = {
        {"N no number", 1, "5OO"},
        {"IP Sta no number", 4, "5x"},
        {"IA no number", 9, "nan"},
        // Mended: no real laid transition (gauge too wide for shift and offset).
        {"no real transition", 6, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Responder->Clear();
        Fill(RightTurn);
        Window->HIPGrid->SetCells(c.Col, 2, QString::fromUtf8(c.Text));
        std::vector<tagIPSub> list;
        EXPECT_EQ(Window->ReadSubwayIPGrid(1, 3, list), -1);
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(Responder->Shown().size(), 1u);
        EXPECT_EQ(Texts()[0], "2 번째 데이터에 이상이 있습니다.");
        EXPECT_EQ(Responder->Shown()[0].Caption, "확인");
    }
}

TEST_F(SubwayFixture, ApplyLaysTheCurveGroupFromTheTypedStations) {
    ShowWindow();
    Apply(RightTurn);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(IPSubList.size(), 3u);
    EXPECT_EQ(Window->IPCalcState(), 1);
    const tagIPSub& I = IPSubList[1];
    const struct {
        const char* Name;
        double Got, Want, Tol;
    } values[] = {
        {"IA", I.IA, 60.0, 1e-9},
        {"BCStaOrg", I.BCStaOrg, 269.06, 1e-9},
        {"ECStaOrg", I.ECStaOrg, 687.939, 1e-9},
        {"BTCSta", I.BTCSta, 235.929, 1e-9},
        {"BCSta", I.BCSta, 302.237, 1e-9},
        {"ECSta", I.ECSta, 654.761, 1e-9},
        {"ETCSta", I.ETCSta, 721.07, 1e-9},
        {"StaBTC", I.StaBTC, 235.929, 1e-9},
        {"TL1", I.TL1, 264.07201318484124, 1e-5},
        {"TL2", I.TL2, 264.07201318484124, 1e-5},
        {"RL", I.RL, 352.12040400329977, 1e-6},
        {"LineLen", I.LineLen, 235.92798681515876, 1e-5},
        {"EP LineLen", IPSubList[2].LineLen, 235.92798682189704, 1e-5},
        {"BTC E", I.BTCE, 0.0, 1e-9},
        {"BTC N", I.BTCN, 235.928, 1e-9},
        {"BC E", I.BCE, 1.831575328949822, 0.0011},
        {"BC N", I.BCN, 302.1614168170051, 0.0011},
        {"EC E", I.ECE, 172.2489700920758, 0.0011},
        {"EC N", I.ECN, 597.3330943695761, 0.0011},
        {"ETC E", I.ETCE, 228.693, 1e-9},
        {"ETC N", I.ETCN, 632.036, 1e-9},
    };
    for (const auto& v : values)
        EXPECT_NEAR(v.Got, v.Want, v.Tol) << v.Name;

    ASSERT_EQ(Kinds(), (std::vector<std::string>{"Line", "ClothoidSub", "Circle", "ClothoidSub", "Line"}));
    // The apply rebuilds the road from the element table, whose stations, coordinates and
    // parameters are four-decimal texts: values that are not whole to 0.1 mm carry that rounding.
    const auto& seg = Road->HSeg;
    const double stations[][2] = {
        {0, 235.929}, {235.929, 302.237}, {302.237, 654.761}, {654.761, 721.07}, {721.07, 956.997986821897}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(seg[k]->StaS, stations[k][0], 1e-6) << k;
        EXPECT_NEAR(seg[k]->StaE, stations[k][1], 5e-5) << k;
    }
    // The transitions carry the laid curve, the incoming and the back-toward-IP directions and
    // the design circle's BC and EC stations with the design radius.
    EXPECT_NEAR(seg[1]->Radius, 399.542, 1e-9);
    EXPECT_NEAR(seg[1]->ParamA, 162.73058783768957, 5e-5);
    EXPECT_EQ(seg[1]->TransType, 1);
    EXPECT_NEAR(seg[1]->SubDirE, 0.0, 1e-8);
    EXPECT_NEAR(seg[1]->SubDirN, 1.0, 1e-8);
    EXPECT_NEAR(seg[1]->SubSta, 269.06, 1e-9);
    EXPECT_NEAR(std::fabs(seg[1]->SubRadius), 400.0, 1e-9);
    EXPECT_EQ(seg[3]->TransType, 0);
    EXPECT_NEAR(seg[3]->SubDirE, -0.5 * std::sqrt(3.0), 1e-8);
    EXPECT_NEAR(seg[3]->SubDirN, -0.5, 1e-8);
    EXPECT_NEAR(seg[3]->SubSta, 687.939, 1e-9);
    EXPECT_NEAR(seg[3]->Azimuth, M_PI / 3.0, 1e-9);

    // The laid road is continuous: every element starts where the previous one ends, and each
    // element's own point at its end stations lies on those joints. The subway transition's
    // abscissa law (circular beyond the design BC) and the rounding of its stations to the
    // millimetre leave up to a few millimetres along the element near its curved end.
    for (int k = 1; k < 5; ++k) {
        EXPECT_NEAR(seg[k]->Y1, seg[k - 1]->Y2, 1e-9) << k;
        EXPECT_NEAR(seg[k]->X1, seg[k - 1]->X2, 1e-9) << k;
    }
    for (int k : {1, 3}) {
        double E = 0, N = 0, dir = 0;
        const double inside = k == 1 ? seg[k]->StaE - 0.001 : seg[k]->StaS + 0.001;
        ASSERT_EQ(seg[k]->CalcStaCoord(inside, E, N, dir), 1) << k;
        const double jointE = k == 1 ? seg[k]->Y2 : seg[k]->Y1;
        const double jointN = k == 1 ? seg[k]->X2 : seg[k]->X1;
        EXPECT_LT(std::hypot(E - jointE, N - jointN), 0.005) << k;
    }
    EXPECT_NEAR(seg[4]->Y2, 433.0127019, 5e-5);
    EXPECT_NEAR(seg[4]->X2, 750.0, 1e-9);
}

TEST_F(SubwayFixture, TypedIntersectionAngleIsUsed) {
    Fill(RightTurn);
    Window->HIPGrid->SetCells(9, 2, QStringLiteral("45.0000"));
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(IPSubList.size(), 3u);
    const tagIPSub& I = IPSubList[1];
    EXPECT_EQ(I.IA, 45.0);
    EXPECT_NEAR(I.BCStaOrg, 334.315, 1e-9); // 500 - Rnd(400 tan 22.5)
    EXPECT_NEAR(I.ECStaOrg, 648.474, 1e-9);
    EXPECT_NEAR(I.BTCSta, 301.184, 1e-9);
    EXPECT_NEAR(I.BCSta, 367.492, 1e-9);
    EXPECT_NEAR(I.ECSta, 615.297, 1e-9);
    EXPECT_NEAR(I.ETCSta, 681.605, 1e-9);
    EXPECT_NEAR(I.RL, 247.52055300014328, 1e-6);
}

// A corner that does not fit its legs or its typed stations is refused with the IP's row named;
// nothing is laid, and the road, the tables, the drawing and the records of the last good apply
// stay as they were.
TEST_F(SubwayFixture, TablesThatDoNotFitAreRefusedAndChangeNothing) {
    const struct {
        const char* Case;
        std::vector<std::vector<const char*>> Rows;
        const char* Message;
    } cases[] = {
        // The tangent (264 m) is longer than the 100 m leg: the straight before BTC is negative, by
        // more than the leg, so the message gives both lengths.
        {"legs too short",
         {{"BP", "0", "0"},
          {"IP1", "100", "0", "400", "100", "60", "0.8", "0.7", "1.435"},
          {"EP", "350", "433.0127019"}},
         "2 번째 줄의 데이터를 확인하시오\n\n곡선이 IP 사이에 들어가지 않습니다. (접선 길이 264.036 m, IP "
         "사이 100.000 m)"},
        // IP station 100 500 m from BP: BTC falls at station -103.206, behind BP's 0.
        {"IP station behind BP",
         {{"BP", "0", "0", "", "0"},
          {"IP1", "500", "0", "300", "100", "60", "0", "", "0"},
          {"EP", "750", "433.0127019"}},
         "2 번째 줄의 데이터를 확인하시오\n\nBTC 측점 -103.206 이 앞 선형의 끝 측점 0.000 보다 앞에 "
         "있습니다."},
        // IP2 typed with IP1's station: its curve would start before IP1's ends.
        {"two IPs at one station",
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.435"},
          {"IP2", "750", "433.0127019", "400", "500", "60", "0.8", "0.7", "1.435"},
          {"EP", "750", "1200"}},
         "3 번째 줄의 데이터를 확인하시오\n\nBTC 측점 359.724 이 앞 선형의 끝 측점 721.035 보다 앞에 "
         "있습니다."},
        // EP typed back on the incoming leg: the road would fold back over itself, whatever the
        // radius and the intersection angle typed.
        {"legs reverse",
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.435"},
          {"EP", "200", "0"}},
         "2 번째 줄의 데이터를 확인하시오\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"legs reverse with the angle typed",
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.435", "60"},
          {"EP", "200", "0"}},
         "2 번째 줄의 데이터를 확인하시오\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"legs reverse without a radius",
         {{"BP", "0", "0"}, {"IP1", "500", "0", "", "500"}, {"EP", "200", "0"}},
         "2 번째 줄의 데이터를 확인하시오\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
    };
    ShowWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        gridrows::Empty(*Window->HIPGrid);
        Apply(RightTurn);
        ASSERT_EQ(Road->nH, 5);
        const std::string before = AlignmentState(*Window, Road);
        const std::vector<tagIPSub> listBefore = IPSubList;

        gridrows::Empty(*Window->HIPGrid);
        Fill(k.Rows);
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{k.Message}));
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
        EXPECT_EQ(Window->IPCalcState(), 1); // the state of the plan laid before
        ASSERT_EQ(IPSubList.size(), listBefore.size());
        for (std::size_t i = 0; i < IPSubList.size(); ++i) {
            EXPECT_EQ(IPSubList[i].N, listBefore[i].N);
            EXPECT_EQ(IPSubList[i].BTCSta, listBefore[i].BTCSta);
        }
    }
}

// Two curve groups of the worked corner, right then left, with a straight of s between them: the
// tangent lengths of both are 264.0720 m, so IP2 lies 528.1440 m + s from IP1 at azimuth 60
// degrees, typed with the station that continues the stations (ETC1 721.070 + s + 264.071). A
// straight within the sheet's millimetre rounding (2 mm) is none: the second group starts
// where the first ends. A longer one is laid, however short; a shorter negative one is refused.
TEST_F(SubwayFixture, StraightsOfAFewMillimetresBetweenGroups) {
    ShowWindow();
    Apply(RightTurn);
    ASSERT_NE(Road, nullptr);
    const double legs = 2 * 264.07201318484124;
    for (double s : {-0.008, -0.005, -0.0015, 0.0015, 0.005, 0.008}) {
        SCOPED_TRACE(s);
        const double n2 = 500 + (legs + s) * 0.5, e2 = (legs + s) * std::sqrt(3.0) / 2;
        const std::string N2 = std::to_string(n2), E2 = std::to_string(e2), N3 = std::to_string(n2 + 300);
        const std::string sta2 = std::to_string(985.141 + s);
        gridrows::Empty(*Window->HIPGrid);
        Fill({{"BP", "0", "0"},
              {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.434"},
              {"IP2", N2.c_str(), E2.c_str(), "400", sta2.c_str(), "60", "0.8", "0.7", "1.434"},
              {"EP", N3.c_str(), E2.c_str()}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Responder->Clear();
        const std::string before = AlignmentState(*Window, Road);
        Window->AdvGlowButton5Click(nullptr);
        if (s < -0.002) {
            // The overlap's size, to the sheet's millimetre.
            EXPECT_EQ(Texts(), std::vector<std::string>{
                                   "3 번째 줄의 데이터를 확인하시오\n\n곡선이 IP 사이에 들어가지 "
                                   "않습니다. (겹침 " +
                                   FormatFloat(QStringLiteral("0.000"), -s).toStdString() + " m)"});
            EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
            continue;
        }
        EXPECT_TRUE(Texts().empty());
        ASSERT_NE(Road, nullptr);
        const auto& seg = Road->HSeg;
        // A straight between the groups only beyond the rounding.
        const int kinds = static_cast<int>(seg.size());
        EXPECT_EQ(kinds, s > 0.002 ? 9 : 8);
        // Every element starts where the one before ends, in position and in station.
        for (int k = 1; k < kinds; ++k) {
            EXPECT_LT(std::hypot(seg[k]->Y1 - seg[k - 1]->Y2, seg[k]->X1 - seg[k - 1]->X2), 0.0011) << k;
            EXPECT_NEAR(seg[k]->StaS, seg[k - 1]->StaE, 0.0011) << k;
        }
    }
}

// Typed values no road has: an IP station of 900 for the 500 m leg (the straight before BTC
// stationed at 2.7 times its length), an IA of 1e15 and an IP station of 99999999999 (stations
// far beyond any road). Each is refused naming the IP's row, and the road stays as it was.
TEST_F(SubwayFixture, TypedStationsAndAnglesNoRoadHasAreRefused) {
    ShowWindow();
    Apply(RightTurn);
    ASSERT_NE(Road, nullptr);
    const std::string before = AlignmentState(*Window, Road);
    const struct {
        int Col;
        const char* Text;
    } cases[] = {{4, "900"}, {9, "1000000000000000"}, {4, "99999999999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        gridrows::Empty(*Window->HIPGrid);
        Fill(RightTurn);
        Window->HIPGrid->SetCells(c.Col, 2, QString::fromUtf8(c.Text));
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].rfind("2 번째 줄", 0), 0u) << Texts()[0];
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
    }
}

// IP stations typed that the straights' lengths do not give are station equations in those
// straights: one question names every such IP with the typed and the computed station. No
// changes nothing; Yes lays them; the same table applied again is not asked about.
TEST_F(SubwayFixture, TypedIPStationsTheGeometryDoesNotGiveAreAskedOnce) {
    ShowWindow();
    Apply(RightTurn);
    ASSERT_NE(Road, nullptr);
    const std::string before = AlignmentState(*Window, Road);
    // IP1 typed 520 for its 500 m leg: BCStaOrg = 520 - Rnd(400 tan 30) = 289.060 and BTC
    // 33.131 before it (the worked corner's 269.060 - 235.929), so the straight to BTC (N 235.928)
    // holds 255.929 m of stations: 20.001 m more than its length, the IP computed at 499.999.
    gridrows::Empty(*Window->HIPGrid);
    Fill(RightTurn);
    Window->HIPGrid->SetCells(4, 2, QStringLiteral("520"));
    const std::string question = "IP 측점이 직선 길이로 계산한 측점과 다릅니다.\n\n"
                                 "2 번째 줄: 입력 측점 520.000, 계산 측점 499.999 (20.001 m, 측점 방정식)"
                                 "\n\n입력된 대로 적용하시겠습니까?";
    Responder->Clear();
    Responder->AnswerButton(IDNO);
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{question});
    EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));

    Responder->Clear();
    Responder->AnswerButton(IDYES);
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{question});
    ASSERT_EQ(Road->nH, 5);
    EXPECT_NEAR(Road->HSeg[0]->StaE, 255.929, 1e-6);

    Responder->Clear();
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    EXPECT_NEAR(Road->HSeg[0]->StaE, 255.929, 1e-6);

    // The worked corner, right then left, with a straight of s between the groups (their tangents
    // 264.0720 m each), IP1 and IP2 typed with the stations given.
    auto twoGroups = [&](double s, const char* sta1, const char* sta2) {
        const double legs = 2 * 264.07201318484124 + s;
        const std::string N2 = std::to_string(500 + legs * 0.5),
                          E2 = std::to_string(legs * std::sqrt(3.0) / 2);
        const std::string N3 = std::to_string(500 + legs * 0.5 + 300);
        gridrows::Empty(*Window->HIPGrid);
        Fill({{"BP", "0", "0"},
              {"IP1", "500", "0", "400", sta1, "60", "0.8", "0.7", "1.434"},
              {"IP2", N2.c_str(), E2.c_str(), "400", sta2, "60", "0.8", "0.7", "1.434"},
              {"EP", N3.c_str(), E2.c_str()}});
    };
    // A straight of 50 m between the groups (IP2 at 1035.141 when its stations follow), each IP
    // typed 30 m on its own: one question naming both. IP2's straight holds 80 m of stations
    // (ETC1 751.070 to BTC2 1095.141 - 230.940 - 33.131) for its 50 m.
    twoGroups(50, "530", "1095.141");
    Responder->Clear();
    Responder->AnswerButton(IDNO);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    const std::string q = Texts()[0];
    EXPECT_NE(q.find("2 번째 줄: 입력 측점 530.000, 계산 측점 499.999 (30.001 m, 측점 방정식)"),
              std::string::npos)
        << q;
    EXPECT_NE(q.find("3 번째 줄: 입력 측점 1095.141, 계산 측점 1065.14"), std::string::npos) << q;
    EXPECT_NEAR(Road->HSeg[0]->StaE, 255.929, 1e-6); // No: the road laid before

    // The groups 1 mm apart (no straight between them) and IP2 typed 0.5 m on: BTC2 at
    // Rnd(985.642 - 230.940) - 33.131 = 721.571, where ETC1 ends at 721.070: a station break.
    twoGroups(0.001, "500", "985.642");
    Responder->Clear();
    Responder->AnswerButton(IDYES);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("\n3 번째 줄: 입력 측점 985.642, 계산 측점 985.141 (0.501 m, 측점 끊김)\n"),
              std::string::npos)
        << Texts()[0];
    ASSERT_EQ(Road->nH, 8);
    EXPECT_NEAR(Road->HSeg[3]->StaE, 721.070, 5e-5);
    EXPECT_NEAR(Road->HSeg[4]->StaS, 721.571, 1e-6);
}

TEST_F(SubwayFixture, BtcAtTheStartStationStartsAtBp) {
    // BP placed at the BTC of the worked corner and typed with the BTC station: the transition
    // starts exactly at BP, and no straight is laid before it.
    Fill({{"BP", "235.928", "0", "", "235.929"},
          {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.434"},
          {"EP", "750", "433.0127019"}});
    Window->edIPSSta->setText(QStringLiteral("235.935"));
    Window->AdvGlowButton5Click(nullptr);
    // The straight before BTC is -0.013 mm long by rounding: nothing to report.
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(IPSubList.size(), 3u);
    EXPECT_EQ(IPSubList[1].BTCN, 235.928);
    EXPECT_EQ(IPSubList[1].StaBTC, 235.929);
    // The curve group of the worked corner from BP's own station, then the straight to EP (the
    // stations of ApplyLaysTheCurveGroupFromTheTypedStations, through the table's 0.1 mm texts).
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"ClothoidSub", "Circle", "ClothoidSub", "Line"}));
    const double stations[][2] = {
        {235.929, 302.237}, {302.237, 654.761}, {654.761, 721.07}, {721.07, 956.997986821897}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(Road->HSeg[k]->StaS, stations[k][0], 1e-6) << k;
        EXPECT_NEAR(Road->HSeg[k]->StaE, stations[k][1], 5e-5) << k;
    }
}

// R 260 with the standard gauge: R0 = 260 + 1.435 / 2 reads 260.7175 and rounds to 260.718 (the
// double nearest the sum lies below the tie, and its product with 1000 rounded down to 260.717).
// Then S = 260.718 - p = 260.142, v = S - 0.8 = 259.342 and L' = 64.014 (independent computation
// with decimal half-up rounding; 260.717 would give 64.062).
TEST_F(SubwayFixture, TheOuterRailRadiusRoundsAsItReads) {
    Fill({{"BP", "0", "0"},
          {"IP1", "500", "0", "260", "500", "60", "0.8", "0.7", "1.435"},
          {"EP", "750", "433.0127019"}});
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(IPSubList.size(), 3u);
    EXPECT_NEAR(std::fabs(IPSubList[1].R), 259.342, 1e-9);
    EXPECT_NEAR(IPSubList[1].CL1, 64.014, 1e-9);
}

TEST_F(SubwayFixture, BpAndEpOnlyLayTheStraight) {
    // Mended: the straight is laid and drawn (the apply goes on) rather than ending with -1.
    ShowWindow();
    ASSERT_NO_FATAL_FAILURE(ExpectBpAndEpLayTheStraight(*Window));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SubwayFixture, IpWithoutRadiusIsRefusedAndTheRoadKept) {
    Apply(RightTurn);
    ASSERT_EQ(Road->nH, 5);
    Responder->Clear();
    Window->HIPGrid->SetCells(3, 2, QString());
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2 번째 줄의 곡선을 계산할 수 없습니다."}));
    EXPECT_EQ(Road->nH, 5);
    EXPECT_EQ(Window->IPCalcState(), 1);
    // The list keeps the records of the last apply that was laid.
    EXPECT_EQ(IPSubList[1].BTCSta, 235.929);
    EXPECT_EQ(IPSubList[1].Rorg, 400.0);
}

TEST_F(SubwayFixture, ResetEmptiesTheSubwayRecords) {
    Apply(RightTurn);
    ASSERT_FALSE(IPSubList.empty());
    Window->pmInitIPClick(nullptr);
    EXPECT_TRUE(IPSubList.empty());
    EXPECT_EQ(Road->nH, 0);
}

} // namespace
