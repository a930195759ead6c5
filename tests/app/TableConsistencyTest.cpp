// The alignment tables lay only rows that agree with themselves and with their neighbours: the
// horizontal element table, the vertical element table and the VIP table, applied with their
// pages' buttons. A refused apply names the row and the size of the disagreement and changes
// nothing; a station break or equation typed into the table is asked about once.

#include <QLineEdit>
#include <string>
#include <vector>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "ElementTable.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinTypes.h"
#include "roadcore/Constants.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"

namespace {

using gridrows::Rows;
using platform::TAdvStringGrid;

// BP (0, 0), IP1 (N 500, E 0) with R 300 and A1 = A2 = 100, EP (N 750, E 433.0127019): a 60 degree
// right turn laid as straight, clothoid, circle, clothoid, straight.
const Rows TwoClothoidChain = {
    {"BP", "0", "0"}, {"IP1", "500", "0", "300", "100", "100"}, {"EP", "750", "433.0127019"}};

struct TableFixture : MainWindowFixture {
    TAdvStringGrid& GridHA() const { return *Window->GridHA; }
    std::vector<std::string> Texts() const { return Responder->Texts(); }
    std::string State() const { return AlignmentState(*Window, Road); }
    QString Cell(const TAdvStringGrid& g, int c, int r) const { return g.Cells(c, r); }
    // The IP page's apply of a chain of the IP type from station 0; it refills the element table.
    void ApplyChain(int ipType, const Rows& rows) {
        gridrows::Empty(*Window->HIPGrid);
        Window->cbIPType->setCurrentIndex(ipType);
        Window->SetIPGridLayout();
        Window->cbIPType->setProperty("Tag", ipType);
        gridrows::Fill(*Window->HIPGrid, rows);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
    }
    // Adds d to the number of a cell, written with four decimals as the refill writes it.
    static void Shift(TAdvStringGrid& g, int c, int r, double d) {
        g.SetCells(c, r, FormatFloat(QStringLiteral("0.0000"), StrToFloat(g.Cells(c, r)) + d));
    }
    // The two-clothoid chain applied (its element table refilled from the road), then one cell of
    // the table typed over (text) or, without a text, shifted by d.
    void TypeInChain(int row, int col, double d, const char* text) {
        ApplyChain(ipgrid::ipClothoid, TwoClothoidChain);
        ASSERT_EQ(Road->nH, 5);
        if (text)
            GridHA().SetCells(col, row, QString::fromUtf8(text));
        else
            Shift(GridHA(), col, row, d);
    }
};

TEST_F(TableFixture, ElementRowsThatDisagreeAreRefusedNamingRowAndSize) {
    ShowWindow();
    using segtable::TSegCol;
    const struct {
        const char* Case;
        int Row, Col;
        double Shift;      // added to the cell, or
        const char* Text;  // typed over it when not null
        const char* Message;
    } cases[] = {
        {"clothoid end northing 10 m off", 2, segtable::colN2, 10.0, nullptr,
         "2 번째 줄: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 10.000 m 다릅니다"},
        {"clothoid end northing 5 cm off", 2, segtable::colN2, 0.05, nullptr,
         "2 번째 줄: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.050 m 다릅니다"},
        {"leaving clothoid start easting 2 cm off", 4, segtable::colE1, 0.02, nullptr, nullptr},
        {"last straight starts 10 m away", 5, segtable::colN1, 10.0, nullptr,
         "5 번째 줄: 시작점이 앞 요소의 끝점과 10.000 m 떨어져 있습니다"},
        {"end station 1e20", 5, segtable::colStaE, 0.0, "1e20", "5 번째 줄: 도로에 쓸 수 없는 값 1e+20 이 있습니다"},
        // Even the longer arc (2 pi 300 less the short one) is stationed at more than twice its length.
        {"circle end station 6000", 3, segtable::colStaE, 0.0, "6000", nullptr},
        {"clothoid parameter 10 for 100", 2, segtable::colParam, 0.0, "10", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        TypeInChain(k.Row, k.Col, k.Shift, k.Text);
        ASSERT_EQ(Cell(GridHA(), 0, 2), QStringLiteral("클로소이드"));
        const std::string typed = State();
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Responder->Shown()[0].Flags & MB_YESNO, 0u); // a message, no question
        if (k.Message)
            EXPECT_EQ(Texts()[0], k.Message);
        else
            EXPECT_EQ(Texts()[0].rfind(std::to_string(k.Row) + " 번째 줄: ", 0), 0u) << Texts()[0];
        EXPECT_EQ(State(), typed);
    }
}

// A curve meets its neighbours tangent and its stations are its length; a kink beyond a right
// angle folds the road back. Such rows are refused naming the row, not asked about.
TEST_F(TableFixture, CurvedRowsThatDisagreeAndSharpKinksAreRefusedNotAsked) {
    ShowWindow();
    using segtable::TSegCol;
    // The chain's circle turns 60 degrees less the two clothoids' A^2 / (2 R^2) each: 280.83 m of
    // its R 300; the longer arc between its ends is 2 pi 300 less that.
    const double arc = 300.0 * (roadcore::Pi / 3.0 - 100.0 * 100.0 / (300.0 * 300.0));
    const double toLongerArc = 2.0 * roadcore::Pi * 300.0 - 2.0 * arc;
    const struct {
        const char* Case;
        int Row, Col;
        double Shift;     // added to the cell, or
        const char* Text; // typed over it when not null
        const char* Part; // in the message, after the row's number
    } cases[] = {
        // R 3000 between the circle's ends: 270.8 m of arc for 280.8 m of stations.
        {"circle radius 3000 for 300", 3, segtable::colRadius, 0.0, "3000", "측점 길이가 요소 길이와 "},
        {"clothoid end station 5 m on", 2, segtable::colStaE, 5.0, nullptr, "측점 길이가 요소 길이와 5.000 m 다릅니다"},
        // The stations fit the longer arc between the same ends: it leaves the clothoid at 126
        // degrees.
        {"circle stationed as its longer arc", 3, segtable::colStaE, toLongerArc, nullptr, "앞 요소의 끝 방향과 "},
        // Turning left between the same ends: the clothoid ends at R 300 to the right.
        {"circle direction flipped", 3, segtable::colDir, 0.0, "반시계", "앞 요소와 만나는 끝의 반지름이 600.000 m 다릅니다"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        TypeInChain(k.Row, k.Col, k.Shift, k.Text);
        ASSERT_EQ(Cell(GridHA(), 0, 3), QStringLiteral("단곡선"));
        const std::string typed = State();
        Responder->Clear();
        Responder->AnswerButton(IDYES); // would lay it, were it asked
        Window->AdvGlowButton6Click(nullptr);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Responder->Shown()[0].Flags & MB_YESNO, 0u); // a message, no question
        const std::string head = std::to_string(k.Row) + " 번째 줄: ";
        EXPECT_EQ(Texts()[0].rfind(head + k.Part, 0), 0u) << Texts()[0];
        EXPECT_EQ(State(), typed);
    }

    // Straights only: a kink of 60 degrees is an IP without a curve, asked about; one of 150
    // degrees folds the road back and is refused.
    const struct {
        const char* Case;
        const char* N2;
        const char* E2;
        bool Asked;
    } kinks[] = {
        {"60 degrees", "150", "86.6025", true},
        {"150 degrees", "13.3975", "50", false},
    };
    for (const auto& k : kinks) {
        SCOPED_TRACE(k.Case);
        gridrows::Empty(GridHA());
        gridrows::Fill(GridHA(), {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선", "100", "100", "0", "200", k.N2, k.E2}});
        const std::string typed = State();
        Responder->Clear();
        Responder->AnswerButton(IDNO);
        Window->AdvGlowButton6Click(nullptr);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Responder->Shown()[0].Flags & MB_YESNO, k.Asked ? MB_YESNO : 0u);
        const char* part = k.Asked ? "2 번째 줄: 앞 줄과 60.0000° 꺾임" : "2 번째 줄: 앞 요소의 끝 방향과 150.0000° 꺾여 있습니다";
        EXPECT_NE(Texts()[0].find(part), std::string::npos) << Texts()[0];
        EXPECT_EQ(State(), typed);
    }
}

TEST_F(TableFixture, TypedStationBreaksAndEquationsAreAskedOnceAndHeldOnesAreNot) {
    ShowWindow();
    ApplyChain(ipgrid::ipClothoid, TwoClothoidChain);
    ASSERT_EQ(Road->nH, 5);
    const double endStaBefore = Road->HSeg[1]->StaE;
    const double lastLength = Road->HSeg[4]->StaE - Road->HSeg[4]->StaS;
    // Rows 3 to 5 restationed 50 m back: a station break at row 3 where the positions join; and
    // the last straight's end station 5 m on: its stations hold an equation.
    for (int r = 3; r <= 5; ++r) {
        Shift(GridHA(), segtable::colStaS, r, -50.0);
        Shift(GridHA(), segtable::colStaE, r, -50.0);
    }
    Shift(GridHA(), segtable::colStaE, 5, 5.0);
    const std::string typed = State();

    Responder->Clear();
    Responder->AnswerButton(IDNO);
    Window->AdvGlowButton6Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Responder->Shown()[0].Flags & MB_YESNO, MB_YESNO);
    const std::string q = Texts()[0];
    const std::string from = FormatFloat(QStringLiteral("0.0000"), endStaBefore).toStdString();
    const std::string to = FormatFloat(QStringLiteral("0.0000"), endStaBefore - 50.0).toStdString();
    EXPECT_NE(q.find("3 번째 줄: 앞 줄의 끝 측점 " + from + " 에서 시작 측점 " + to + " 으로 (-50.000 m)"),
              std::string::npos)
        << q;
    EXPECT_NE(q.find("5 번째 줄: 측점 길이"), std::string::npos) << q;
    EXPECT_EQ(State(), typed);

    Responder->Clear();
    Responder->AnswerButton(IDYES);
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_EQ(Texts().size(), 1u);
    ASSERT_EQ(Road->nH, 5);
    EXPECT_NEAR(Road->HSeg[2]->StaS, endStaBefore - 50.0, 1e-4); // the table's four decimals
    EXPECT_NEAR(Road->HSeg[4]->StaE - Road->HSeg[4]->StaS, lastLength + 5.0, 1e-3);

    // The table refilled from that road and applied again: laid without a question.
    Responder->Clear();
    const std::string laid = State();
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(State(), laid);
}

} // namespace

namespace {

// The worked profile: VIPs (0, 100), (100, 102, L 40), (200, 101): grade 2 % to 80 m (101.6), a
// curve to 120 m (101.8) where the grade is -1 %, then -1 % to 200 m (101).
const Rows WorkedVIPs = {{"BP", "0", "100.0"}, {"VIP1", "100", "102.0", "40"}, {"EP", "200", "101.0"}};

TEST_F(TableFixture, VerticalRowsThatDisagreeAreRefusedNamingRowAndSize) {
    ShowWindow();
    const struct {
        const char* Case;
        int Row, Col;
        const char* Text;
        const char* Message;
    } cases[] = {
        // 101.6 + (2 - 10) / 200 * 40 = 100.0 against the 101.8 stated.
        {"second grade -10 for -1", 2, 6, "-10", "2 번째 줄: 끝 표고가 시작 표고와 두 경사로 계산한 표고와 1.800 m 다릅니다"},
        {"end station 1e9", 3, 3, "1e9", "3 번째 줄: 도로에 쓸 수 없는 값 1e+09 이 있습니다"},
        {"letter in a grade line's grade", 1, 5, "2.0O00", "1 번째 줄의 데이터를 확인하시오"},
        {"grade line's grade 20 for 2", 1, 5, "20.0000", "1 번째 줄: 경사가 두 끝점의 경사와 18.0000 % 다릅니다"},
        {"last row starts 5 cm above", 3, 2, "101.8500", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        gridrows::Fill(*Window->VGrid, WorkedVIPs);
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_EQ(Road->nV, 3);
        Window->LGrid->SetCells(k.Col, k.Row, QString::fromUtf8(k.Text));
        if (!k.Message) Window->LGrid->SetCells(5, k.Row, QString()); // the grade left to the ends
        const std::string typed = State();
        Responder->Clear();
        Window->AdvGlowButton9Click(nullptr);
        const char* expected = k.Message ? k.Message : "3 번째 줄: 시작 표고가 앞 요소의 끝 표고와 0.050 m 다릅니다";
        EXPECT_EQ(Texts(), (std::vector<std::string>{expected}));
        EXPECT_EQ(State(), typed);
    }
}

// A VIP apply lays a profile from two VIPs or more, with no curve at the first or the last; the
// profile typed on the element page stays when it is refused.
TEST_F(TableFixture, VIPApplyNeedsTwoVIPsAndNoCurveAtTheEnds) {
    ShowWindow();
    const struct {
        const char* Case;
        Rows VIPs;
        const char* Message;
    } cases[] = {
        {"empty table", {}, "VIP 를 2개 이상 입력하세요"},
        {"one VIP", {{"BP", "0", "100"}}, "VIP 를 2개 이상 입력하세요"},
        // L 40 at station 0 would move the profile's start to station 20.
        {"curve length at the first VIP", WorkedVIPs, "BP : 처음과 마지막 VIP 에는 곡선장을 입력할 수 없습니다"},
        {"curve length at the last VIP", WorkedVIPs, "EP : 처음과 마지막 VIP 에는 곡선장을 입력할 수 없습니다"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        gridrows::Empty(*Window->VGrid);
        gridrows::Empty(*Window->LGrid);
        gridrows::Fill(*Window->LGrid, {{"직선", "0", "50", "100", "51"}, {"직선", "100", "51", "300", "47"}});
        Window->AdvGlowButton9Click(nullptr);
        ASSERT_EQ(Road->nV, 2);
        gridrows::Fill(*Window->VGrid, k.VIPs);
        if (std::string(k.Case) == "curve length at the first VIP") Window->VGrid->SetCells(3, 1, QStringLiteral("40"));
        if (std::string(k.Case) == "curve length at the last VIP") Window->VGrid->SetCells(3, 3, QStringLiteral("40"));
        const std::string typed = State();
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{k.Message}));
        EXPECT_EQ(State(), typed);
    }
}

} // namespace
