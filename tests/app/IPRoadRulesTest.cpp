// The road the IP page lays passes the rules the element table applies: an egg-shaped part that
// does not fit its corner and a kink beyond a right angle are refused naming the IP, a straight
// between two curves lies on its IP leg, every joint is closed, the IP digits set the overlap
// the curves may have, and the start station is held to the road's bounds.

#include <QComboBox>
#include <cmath>
#include <string>
#include <vector>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "EggChain.h"
#include "GridRows.h"
#include "IPGeometry.h"
#include "roadcore/Constants.h"

namespace {

using roadcore::Pi;

struct IPRulesFixture : MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
    }
    // Types the table (each row from column 0) over an empty grid and applies it from station 0.
    void Apply(const std::vector<std::vector<QString>>& rows, const QString& startSta = QStringLiteral("0")) {
        gridrows::Empty(*Window->HIPGrid);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                Window->HIPGrid->SetCells(c, r + 1, rows[r][c]);
        Window->edIPSSta->setText(startSta);
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
    }
    std::vector<std::string> Texts() const { return Responder->Texts(); }
};

QString Fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// Every element starts exactly where the one before ends, at its end station.
void ExpectJointsClosed(const roadcore::TRoad& road) {
    for (int i = 1; i < road.nH; ++i) {
        const roadcore::THSegment& a = *road.HSeg[i - 1];
        const roadcore::THSegment& b = *road.HSeg[i];
        EXPECT_EQ(b.StaS, a.StaE) << "joint " << i;
        EXPECT_EQ(b.X1, a.X2) << "joint " << i;
        EXPECT_EQ(b.Y1, a.Y2) << "joint " << i;
    }
}

// The egg chain laid, then typed wrong in one place: the part no longer turns what its corner
// turns, and the table is refused naming the egg IP, the road left as it was.
TEST_F(IPRulesFixture, EggPartsThatDoNotFitTheirCornerAreRefusedNamingTheIP) {
    const std::vector<std::vector<QString>> chain = EggChainRows();
    Apply(chain);
    ASSERT_TRUE(Texts().empty()) << Texts().front();
    ASSERT_GE(Road->nH, 5);
    ExpectJointsClosed(*Road);
    const std::string laid = AlignmentState(*Window, Road);

    const auto moved = [&](int row, int col, double by) {
        std::vector<std::vector<QString>> t = chain;
        t[row][col] = Fixed(t[row][col].toDouble() + by, 4);
        return t;
    };
    std::vector<std::vector<QString>> smallA = chain;
    smallA[2][4] = QStringLiteral("100");
    const struct {
        const char* Case;
        std::vector<std::vector<QString>> Table;
    } cases[] = {
        {"IP2's A 100 for 200", smallA},
        {"IP1's E 10 m off", moved(1, 2, 10.0)},
        {"IP2's E 10 m off", moved(2, 2, 10.0)},
        {"IP3 moved 20 m", moved(3, 2, 20.0)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Apply(k.Table);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].rfind("IP2 데이타가 틀립니다\n\n난형곡선이 교각에 맞지 않습니다", 0), 0u) << Texts()[0];
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(laid));
    }
}

// An IP without a radius is a kink between its straights; beyond a right angle the element table
// refuses that kink, and so does the IP page, naming the IP. EP typed 200 for 800 turns the road
// back at IP1.
TEST_F(IPRulesFixture, AnIPWithoutARadiusTurningMoreThanARightAngleIsRefused) {
    const struct {
        double TurnDeg;
        bool Refused;
    } cases[] = {{80, false}, {120, true}, {178, true}, {179, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.TurnDeg);
        const double e = 300.0 * std::tan(k.TurnDeg * Pi / 180.0);
        const double n = k.TurnDeg > 90 ? 200.0 : 800.0;
        Apply({{"BP", "0", "0"}, {"IP1", "500", "0"}, {"EP", Fixed(n, 3), Fixed(k.TurnDeg > 90 ? -e : e, 3)}});
        if (!k.Refused) {
            EXPECT_TRUE(Texts().empty());
            ASSERT_EQ(Road->nH, 2);
            continue;
        }
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].rfind("IP1 데이타가 틀립니다\n\n앞 요소의 끝 방향과", 0), 0u) << Texts()[0];
        ASSERT_EQ(Road->nH, 2); // the 80 degree road stays
        EXPECT_EQ(Road->HSeg[1]->X2, 800.0);
    }
}

// Two reverse simple curves of R 460 with a short straight between them, the IPs typed to the
// centimetre in 40 orientations: the straight, where one is laid, lies on the leg between the
// IPs as typed (the ends a refill writes with four decimals would turn it by up to degrees), and
// no joint is left open.
TEST_F(IPRulesFixture, AShortStraightBetweenTwoCurvesKeepsTheLegsDirection) {
    const double r = 460.0, t1 = 30.0 * Pi / 180.0, t2 = 25.0 * Pi / 180.0;
    const double T1 = r * std::tan(t1 / 2.0), T2 = r * std::tan(t2 / 2.0);
    const double straights[] = {0.0035, 0.02, 0.05};
    const int orientations = 40;
    const int expected = static_cast<int>(std::size(straights)) * orientations;
    int ran = 0, straightsLaid = 0;
    for (double s : straights) {
        for (int k = 0; k < orientations; ++k) {
            SCOPED_TRACE(testing::Message() << "straight " << s << " orientation " << k);
            double n = 4150000.0, e = 310000.0, az = k * 2.0 * Pi / orientations;
            std::vector<std::vector<QString>> rows;
            const struct {
                const char* Name;
                double Length, Turn;
                const char* R;
            } legs[] = {{"BP", 0, 0, ""}, {"IP1", 400, t1, "460"}, {"IP2", T1 + s + T2, -t2, "460"}, {"EP", 400, 0, ""}};
            for (const auto& l : legs) {
                n += l.Length * std::cos(az);
                e += l.Length * std::sin(az);
                az += l.Turn;
                rows.push_back({QString::fromUtf8(l.Name), Fixed(n, 2), Fixed(e, 2), QString::fromUtf8(l.R)});
            }
            Apply(rows);
            ASSERT_TRUE(Texts().empty()) << Texts().front();
            ASSERT_GE(Road->nH, 4);
            EXPECT_EQ(Road->HSeg.back()->X2, rows.back()[1].toDouble()); // laid to this table's EP
            ExpectJointsClosed(*Road);
            const double legAz = std::atan2(rows[2][2].toDouble() - rows[1][2].toDouble(),
                                            rows[2][1].toDouble() - rows[1][1].toDouble());
            for (int i = 1; i + 1 < Road->nH; ++i) {
                const roadcore::THSegment& m = *Road->HSeg[i];
                if (std::string(m.TypeName) != "Line") continue;
                ++straightsLaid;
                const double az2 = std::atan2(m.Y2 - m.Y1, m.X2 - m.X1);
                EXPECT_NEAR(std::remainder(az2 - legAz, 2 * Pi), 0.0, 1e-7);
            }
            ++ran;
        }
    }
    EXPECT_EQ(ran, expected);
    EXPECT_GT(straightsLaid, 0);
}

// Back-to-back curves that share a tangent point, the IPs typed to the centimetre, the
// millimetre and a tenth of it: a reverse clothoid curve (V 100: R 460, A 250 both) and a
// compound curve (R 500 into R 280), each in 40 orientations. The digits move the shared point by
// up to centimetres either way; every table is laid, with every joint closed.
TEST_F(IPRulesFixture, BackToBackCurvesTypedToTheirDigitsAreLaid) {
    // Tangent length of a symmetric clothoid group at a corner turning ia.
    const auto clothoidTangent = [](double r, double a, double ia) {
        ipcalc::TTransitionGroup g;
        const ipcalc::TIPPoint b{0, -2000}, i{0, 0}, f{2000 * std::sin(ia), 2000 * std::cos(ia)};
        EXPECT_TRUE(ipcalc::CalcClothoidAtIP(b, i, f, r, a, a, g));
        return g.TL1;
    };
    const double s1 = 32.0 * Pi / 180.0, s2 = 28.0 * Pi / 180.0;
    const double c1 = 24.0 * Pi / 180.0, c2 = 35.0 * Pi / 180.0;
    const struct {
        const char* Case;
        double Turn1, Turn2, Between;
        std::vector<const char*> P1, P2; // R, A1, A2
    } tables[] = {
        {"reverse clothoid curve", s1, -s2, clothoidTangent(460, 250, s1) + clothoidTangent(460, 250, s2),
         {"460", "250", "250"}, {"460", "250", "250"}},
        {"compound curve", c1, c2, 500 * std::tan(c1 / 2) + 280 * std::tan(c2 / 2), {"500"}, {"280"}},
    };
    const int orientations = 40;
    const int decimals[] = {2, 3, 4};
    const int expected = static_cast<int>(std::size(tables) * std::size(decimals)) * orientations;
    int ran = 0, refused = 0;
    for (const auto& t : tables) {
        for (int k = 0; k < orientations * static_cast<int>(std::size(decimals)); ++k) {
            const int digits = decimals[k / orientations];
            SCOPED_TRACE(testing::Message() << t.Case << " orientation " << k % orientations << ", " << digits
                                            << " decimals");
            double n = 4150000.0, e = 310000.0, az = (k % orientations + 0.37) * 2.0 * Pi / orientations;
            const struct {
                const char* Name;
                double Length, Turn;
                std::vector<const char*> Params;
            } legs[] = {{"BP", 0, 0, {}}, {"IP1", 600, t.Turn1, t.P1}, {"IP2", t.Between, t.Turn2, t.P2}, {"EP", 600, 0, {}}};
            std::vector<std::vector<QString>> rows;
            for (const auto& l : legs) {
                n += l.Length * std::cos(az);
                e += l.Length * std::sin(az);
                az += l.Turn;
                std::vector<QString> row{QString::fromUtf8(l.Name), Fixed(n, digits), Fixed(e, digits)};
                for (const char* p : l.Params)
                    row.push_back(QString::fromUtf8(p));
                rows.push_back(row);
            }
            Apply(rows);
            ++ran;
            if (!Texts().empty()) {
                ++refused;
                ADD_FAILURE() << Texts().front();
                continue;
            }
            ASSERT_GE(Road->nH, 4);
            EXPECT_EQ(Road->HSeg.back()->X2, rows.back()[1].toDouble()); // laid to this table's EP
            ExpectJointsClosed(*Road);
        }
    }
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(refused, 0);
}

// A curve that cannot fit between its IPs by far: the message gives the curve's length and the
// leg's, never an overlap longer than the legs. IP1 turns 179.9 degrees with R 300: its tangent
// would be 300 tan 89.95 = 343,774 m on legs of 500 m.
TEST_F(IPRulesFixture, ACurveFarTooLongForItsLegsIsNamedByItsLengths) {
    const double turn = 179.9 * Pi / 180.0;
    Apply({{"BP", "0", "0"},
           {"IP1", "500", "0", "300"},
           {"EP", Fixed(500 + 500 * std::cos(turn), 4), Fixed(500 * std::sin(turn), 4)}});
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "IP1 데이타가 틀립니다\n\n곡선이 IP 사이에 들어가지 않습니다. (곡선 길이 941.9542 m, "
                          "IP 사이 500.0000 m)");
}

// The start station box is held to the stations a road can have, and so is the end station the
// table reaches; the road stays as it was.
TEST_F(IPRulesFixture, StartStationsBeyondTheRoadsBoundsAreRefused) {
    const std::vector<std::vector<QString>> chain = EggChainRows();
    Apply(chain);
    ASSERT_TRUE(Texts().empty());
    const std::string laid = AlignmentState(*Window, Road);
    const struct {
        const char* Sta;
        const char* Message;
    } cases[] = {
        {"123456789.5", "시작 측점: 도로에 쓸 수 없는 값 1.23457e+08 이 있습니다"},
        {"1e9", "시작 측점: 도로에 쓸 수 없는 값 1e+09 이 있습니다"},
        {"-1e9", "시작 측점: 도로에 쓸 수 없는 값 -1e+09 이 있습니다"},
        {"99999999", nullptr}, // its end passes 1e8
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Sta);
        Apply(chain, QString::fromUtf8(k.Sta));
        ASSERT_EQ(Texts().size(), 1u);
        if (k.Message)
            EXPECT_EQ(Texts()[0], k.Message);
        else
            EXPECT_EQ(Texts()[0].rfind("IP1 데이타가 틀립니다\n\n도로에 쓸 수 없는 값 1e+08", 0), 0u) << Texts()[0];
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(laid));
    }
}

// A value no road can have in an IP row is named by the IP typed, not by a row of the element
// table the user never saw.
TEST_F(IPRulesFixture, AnImpossibleValueIsNamedByItsIP) {
    Apply({{"BP", "0", "0"}, {"IP1", "500", "0", "5.04791e+16"}, {"EP", "750", "433.0127019"}});
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "IP1 데이타가 틀립니다\n\n도로에 쓸 수 없는 값 5.04791e+16 이 있습니다");
    EXPECT_TRUE(!Road || Road->nH == 0);
}

// A table typed from a lower row (the rows above it left empty) is read from its first filled
// row: it lays what it lays from row 1, and the grid shows it from there.
TEST_F(IPRulesFixture, ATableTypedFromALowerRowIsReadFromItsFirstFilledRow) {
    const std::vector<std::vector<QString>> chain = EggChainRows();
    Apply(chain);
    ASSERT_TRUE(Texts().empty());
    const std::string fromRow1 = WithoutIPTable(AlignmentState(*Window, Road));
    const std::vector<QString> table = [&] {
        std::vector<QString> cells;
        for (int r = 1; r <= static_cast<int>(chain.size()); ++r)
            for (int c = 0; c < Window->HIPGrid->ColCount(); ++c)
                cells.push_back(Window->HIPGrid->Cells(c, r));
        return cells;
    }();
    Window->pmInitIPClick(nullptr);
    std::vector<std::vector<QString>> lower(2);
    lower.insert(lower.end(), chain.begin(), chain.end());
    Apply(lower);
    ASSERT_TRUE(Texts().empty()) << Texts().front();
    EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), fromRow1);
    std::size_t k = 0;
    for (int r = 1; r <= static_cast<int>(chain.size()); ++r)
        for (int c = 0; c < Window->HIPGrid->ColCount(); ++c)
            EXPECT_EQ(Window->HIPGrid->Cells(c, r), table[k++]) << r << "," << c;
}

} // namespace
