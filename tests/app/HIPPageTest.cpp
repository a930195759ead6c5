// The horizontal IP page in the main window: the table check and reading with their messages,
// the change of IP type, the cell check, the apply with its drawing, and the reset; and the plan
// drawing's entities for small roads.

#include <QComboBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "DrawnEntities.h"
#include "EggChain.h"
#include "Enabled.h"
#include "GridRows.h"
#include "IPApply.h"
#include "IPGrid.h"
#include "PlanDrawing.h"
#include "platform/cad/CadImage.h"
#include "platform/cad/DrawingNavigator.h"
#include "platform/cad/DxfReader.h"
#include "platform/cad/ViewTransform.h"
#include "FormParts.h"
#include "platform/win/WinTypes.h"
#include "roadcore/Constants.h"

namespace {

using namespace drawn; // the entity kinds and classes

struct HIPPageFixture : MainWindowFixture {
    // Fills HIPGrid from row 1: each row's cells from column 0.
    void Fill(const gridrows::Rows& rows) { gridrows::Fill(*Window->HIPGrid, rows); }
    QString Cell(int c, int r) const { return Window->HIPGrid->Cells(c, r); }
    // An empty IP table of the IP type, the road left alone.
    void ChooseIPType(int ipType) {
        gridrows::Empty(*Window->HIPGrid);
        Window->cbIPType->setCurrentIndex(ipType);
        Window->SetIPGridLayout();
    }
    std::vector<std::string> Texts() const { return Responder->Texts(); }

    // The plan window's entities of one layer.
    std::vector<const TsgDXFEntity*> OnLayer(const char* layer, TEntityKind kind) const {
        return drawn::OnLayer(*PlanView->GetCADImage(), layer, kind);
    }
    std::vector<std::string> LabelsOn(const char* layer) const {
        return drawn::Labels(*PlanView->GetCADImage(), layer);
    }
};

// The worked chain: BP (N 0, E 0), IP1 (N 500, E 0), EP (N 750, E 433.0127019), a 60 degree right
// turn; the simple curve R 300 gives BC at station 326.7949192, EC at 640.9541846 and EP at
// 967.7491038 (tangent 300 tan 30, arc 300 pi/3).
const std::vector<std::vector<const char*>> WorkedChain = {
    {"BP", "0", "0"}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019"}};

TEST_F(HIPPageFixture, TableCheckExamples) {
    const struct {
        const char* Case;
        std::vector<std::vector<const char*>> Rows;
        int Result;
        const char* Message; // "" when none
    } cases[] = {
        {"single row", {{"BP", "0", "0"}}, -1, "BP / EP 데이터에 이상이 있습니다."},
        {"rows 1 and 2, row 2 unnamed EP", {{"BP", "0", "0"}, {"A", "100", "0"}}, 1, ""},
        {"row 1 without name", {{"", "0", "0"}, {"IP1", "100", "0"}, {"EP", "200", "50"}}, 1, ""},
        {"row 5 without name",
         {{"BP", "0", "0"},
          {"I1", "100", "0"},
          {"I2", "200", "50"},
          {"I3", "300", "0"},
          {"", "400", "50"},
          {"EP", "500", "0"}},
         -1,
         "5 번째 IP 이름이 없습니다"},
        {"row 3 lacks E",
         {{"BP", "0", "0"}, {"I1", "100", "0"}, {"I2", "200", ""}, {"EP", "300", "0"}},
         -1,
         "3 번째 N,E 값이 완전하지 않습니다"},
        {"bp typed again in row 3",
         {{"BP", "0", "0"}, {"I1", "100", "0"}, {"bp", "200", "50"}, {"EP", "300", "0"}},
         1,
         ""},
        {"bp twice, row 1 not BP",
         {{"X", "0", "0"}, {"bp", "100", "0"}, {"BP", "200", "50"}, {"EP", "300", "0"}},
         -1,
         "BP 데이터에 이상이 있습니다."},
        {"two EP",
         {{"BP", "0", "0"}, {"EP", "100", "0"}, {"ep", "200", "50"}},
         -1,
         "EP 데이터가 2개 이상 있습니다."},
        {"R 0 with R2",
         {{"BP", "0", "0"}, {"I1", "100", "0", "0", "50", "", "300"}, {"EP", "200", "50"}},
         -1,
         "I1 첫 반지름은  0.0 이 될 수 없습니다."},
        {"10000.5 m apart", {{"BP", "0", "0"}, {"EP", "10000.5", "0"}}, -1, "IP간의 거리가 10KM 이상입니다."},
        {"exactly 10000 m apart", {{"BP", "0", "0"}, {"EP", "10000", "0"}}, 1, ""},
        // Mended: a radius that is no number is not read as its leading digits.
        {"radius 3OO",
         {{"BP", "0", "0"}, {"I1", "100", "0", "3OO"}, {"EP", "200", "50"}},
         -1,
         "2 번째 데이터에 이상이 있습니다."},
        // Mended: a coordinate that is no number names its row instead of stopping silently.
        {"N not a number",
         {{"BP", "0", "0"}, {"I1", "1OO", "0"}, {"EP", "200", "50"}},
         -1,
         "2 번째 N,E 값이 완전하지 않습니다"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Window->pmInitIPClick(nullptr);
        Responder->Clear();
        Fill(k.Rows);
        int bp = 0, ep = 0;
        EXPECT_EQ(Window->CheckIPGrid(bp, ep), k.Result);
        if (*k.Message) {
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_EQ(Texts()[0], k.Message);
            EXPECT_EQ(Responder->Shown()[0].Caption, "주의");
            EXPECT_EQ(Responder->Shown()[0].Flags & MB_TASKMODAL, 0u);
        } else {
            EXPECT_TRUE(Texts().empty());
            EXPECT_EQ(bp, 1);
            EXPECT_EQ(Cell(0, 1), "BP");
            EXPECT_EQ(Cell(0, ep), "EP");
        }
    }
}

TEST_F(HIPPageFixture, CheckRewritesRadiiEmptiesBlanksAndFindsNoEpInAFullTable) {
    Fill({{"BP", "0", "0"}, {"I1", "100", "0", "-350", " ", "", "-500.5"}, {"EP", "200", "50"}});
    int bp, ep;
    ASSERT_EQ(Window->CheckIPGrid(bp, ep), 1);
    EXPECT_EQ(Cell(3, 2), "350.0000");
    EXPECT_EQ(Cell(6, 2), "500.5000");
    EXPECT_EQ(Cell(4, 2), "");
    EXPECT_EQ(ep, 3);

    Window->pmInitIPClick(nullptr);
    for (int r = 1; r < 20; ++r) {
        Window->HIPGrid->SetCells(0, r, QStringLiteral("I%1").arg(r));
        Window->HIPGrid->SetCells(1, r, QString::number(r * 100));
        Window->HIPGrid->SetCells(2, r, QStringLiteral("0"));
    }
    EXPECT_EQ(Window->CheckIPGrid(bp, ep), -1);
    EXPECT_EQ(Texts().back(), "BP / EP 데이터에 이상이 있습니다.");

    Window->cbIPType->setCurrentIndex(-1);
    EXPECT_EQ(Window->CheckIPGrid(bp, ep), -1);
    EXPECT_EQ(Texts().back(), "IP 유형 선택되지 않았습니다.");
}

TEST_F(HIPPageFixture, ReadingGivesElementTypesAndAppliesTheEggRules) {
    Fill({{"BP", "0", "0"},
          {"S", "100", "0", "300"},
          {"C", "200", "50", "300", "150", "150"},
          {"G", "300", "0", "500", "200", "", "300"},
          {"Z", "400", "50", "300", "100", "80", "0"},
          {"Q", "500", "0", "0", "100", "", "400"},
          {"EP", "600", "50"}});
    std::vector<tagIP> list;
    ASSERT_EQ(Window->ReadIPGrid(0, 1, 7, list), 7);
    const char* types[] = {"직선", "단곡선", "클로소이드", "난형곡선", "클로소이드", "클로소이드", "직선"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(list[i].TypeText.toStdString(), types[i]) << i;
    // A zero R2: the texts "100" and "80" compare "100" < "80", so both stay where they are.
    EXPECT_EQ(list[4].A1, 100.0);
    EXPECT_EQ(list[4].A2, 80.0);
    // A zero R with R2: the record's radius is R2 and the larger text enters.
    EXPECT_EQ(list[5].R, 400.0);
    EXPECT_EQ(list[5].A1, 100.0);
    EXPECT_EQ(list[5].A2, 0.0);
    EXPECT_EQ(list[3].R2, 300.0);
    EXPECT_EQ(list[2].E, 50.0);

    // The cubic type reads X into A1.
    Window->pmInitIPClick(nullptr);
    Fill({{"BP", "0", "0"}, {"C", "100", "0", "300", "60"}, {"EP", "200", "50"}});
    ASSERT_EQ(Window->ReadIPGrid(1, 1, 3, list), 3);
    EXPECT_EQ(list[1].TypeText, "3차포물선");
    EXPECT_EQ(list[1].A1, 60.0);
    EXPECT_EQ(list[1].A2, 0.0);
}

TEST_F(HIPPageFixture, ReadingRefusesZeroRadiiWithTheRowName) {
    const struct {
        std::vector<const char*> Row;
        const char* Message;
    } cases[] = {
        {{"S1", "100", "0", "0"}, "S1 단곡선의 반지름이 0 입니다."},
        {{"C1", "100", "0", "0", "100"}, "C1 클로소이드 반지름/파라미터 0 입니다."},
        {{"G1", "100", "0", "0", "100", "", "0"}, "G1 난형의 반지름이 0 입니다."},
    };
    for (const auto& k : cases) {
        Window->pmInitIPClick(nullptr);
        Responder->Clear();
        Fill({{"BP", "0", "0"}, k.Row, {"EP", "200", "50"}});
        std::vector<tagIP> list;
        EXPECT_EQ(Window->ReadIPGrid(0, 1, 3, list), -1);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], k.Message);
        EXPECT_NE(Responder->Shown()[0].Flags & MB_TASKMODAL, 0u);
    }
}

TEST_F(HIPPageFixture, CellCheckWhileTyping) {
    Fill({{"BP", "0", "0"}, {"I1", "100", "0", "1"}, {"EP", "200", "0", "1"}});
    const struct {
        int Col, Row;
        const char* Typed;
        const char* Stored;
    } cases[] = {
        {0, 1, "start", "BP"},      {0, 2, "ip1", "IP1"},
        {3, 2, "-350", "350.0000"}, {3, 2, "3OO", "3OO"}, // mended: not a number, kept as typed
        {3, 3, "-350", "-350"},                           // the EP row keeps its text
        {3, 4, "-350", "-350"},                           // an empty cell keeps the typed text
        {1, 2, "-350", "-350"},                           // not a radius column
    };
    for (const auto& k : cases) {
        QString value = QString::fromUtf8(k.Typed);
        bool valid = true;
        Window->HIPGridCellValidate(nullptr, k.Col, k.Row, value, valid);
        EXPECT_EQ(value.toStdString(), k.Stored) << k.Col << "," << k.Row << " " << k.Typed;
        EXPECT_TRUE(valid);
    }
}

TEST_F(HIPPageFixture, ChangingTheIPTypeAsksOnlyWithFourFilledCells) {
    auto choose = [&](int index) {
        Window->cbIPType->setCurrentIndex(index);
        Window->cbIPTypeChange(nullptr);
    };
    Fill({{"BP", "0", "0"}});
    choose(1); // three filled cells: no question
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Window->HIPGrid->ColCount(), 5);
    EXPECT_EQ(Window->HIPGrid->Titles(), QStringList({"IP 명", "N", "E", "R", "X"}));
    EXPECT_EQ(Cell(0, 1), "");

    Fill({{"BP", "0", "0"}, {"I1", "100", "0"}});
    Responder->AnswerButton(IDNO);
    choose(2);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0],
              "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?");
    EXPECT_EQ(Responder->Shown()[0].Flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(Window->cbIPType->currentIndex(), 1); // restored
    EXPECT_EQ(Cell(0, 2), "I1");

    Responder->AnswerButton(IDYES);
    Window->SetIPCalcState(1);
    choose(2);
    EXPECT_EQ(Window->HIPGrid->ColCount(), 10);
    EXPECT_EQ(Window->HIPGrid->RowCount(), 20);
    EXPECT_EQ(Window->HIPGrid->Cells(9, 0), "IA [dms]");
    EXPECT_EQ(Cell(0, 2), "");
    EXPECT_EQ(Window->IPCalcState(), 0);
    EXPECT_EQ(Window->cbIPType->property("Tag").toInt(), 2);
}

TEST_F(HIPPageFixture, ApplyComputesTheRoadAndDrawsThePlan) {
    ShowWindow();
    Fill(WorkedChain);
    Window->AdvGlowButton5->click();
    EXPECT_TRUE(Texts().empty());
    ASSERT_NE(Road, nullptr);
    ASSERT_EQ(Road->nH, 3);
    // Lengths computed; the road is rebuilt from the element table's four-decimal texts.
    EXPECT_NEAR(Road->EndSta, 967.7491038, 5e-5);
    EXPECT_EQ(Window->IPCalcState(), 1);
    ASSERT_EQ(IPList.size(), 3u);
    EXPECT_NEAR(IPList[1].TL1, 173.2050808, 1e-6);

    // One polyline per element on the layer of its kind.
    ASSERT_EQ(OnLayer("_SegLine", TEntityKind::Polyline).size(), 2u);
    ASSERT_EQ(OnLayer("_SegCircle", TEntityKind::Polyline).size(), 1u);
    EXPECT_TRUE(OnLayer("_SegTrans", TEntityKind::Polyline).empty());
    // The arc from 326.795 to 640.954 with GAP 1: start, the 314 whole stations 327 to 640, end.
    const auto* arc = static_cast<const TsgDXFPolyline*>(OnLayer("_SegCircle", TEntityKind::Polyline)[0]);
    EXPECT_EQ(arc->Vertices.size(), 316u);
    EXPECT_NEAR(arc->Vertices.front().Point.Y, 326.7949192, 5e-5);
    EXPECT_NEAR(arc->Vertices.back().Point.X, 150.0, 1e-6);
    // Ticks and labels at the three element starts and the end (the label at BP moved clear of
    // the name there).
    EXPECT_EQ(OnLayer("_Seg", TEntityKind::Line).size(), 4u);
    EXPECT_EQ(LabelsOn("_Seg"), (std::vector<std::string>{"0.000", "326.795", "640.954", "967.749"}));
    // Without the IP names the label stands at the tick's end.
    PlanView->DeleteDXFEntitiesOfLayer("_IP");
    Window->DrawPlanView();
    EXPECT_EQ(LabelsOn("_Seg"), (std::vector<std::string>{"0.000", "326.795", "640.954", "967.749"}));
    // The first tick crosses BP east-west, its label at the east end, along the normal.
    const auto* tick = static_cast<const TsgDXFLine*>(OnLayer("_Seg", TEntityKind::Line)[0]);
    EXPECT_NEAR(tick->Point.X, 5.0, 1e-9);
    EXPECT_NEAR(tick->Point1.X, -5.0, 1e-9);
    const auto* label = static_cast<const TsgDXFText*>(OnLayer("_Seg", TEntityKind::Text)[0]);
    EXPECT_NEAR(label->Point.X, 5.0, 1e-9);
    EXPECT_NEAR(label->Rotation, 0.0, 1e-9);
    EXPECT_EQ(label->Height, 5.0);
    Window->DrawIPPolygon(); // the names back
    // Layer colours: blue straights, green arcs, red transitions, sky-blue IPs.
    EXPECT_EQ(PlanView->GetCADImage()->FindLayer("_SegLine")->Color, 0xFF0000);
    EXPECT_EQ(PlanView->GetCADImage()->FindLayer("_SegCircle")->Color, 0x8000);
    EXPECT_EQ(PlanView->GetCADImage()->FindLayer("_IP")->Color, 15780518);
    // The IP polygon with its names.
    ASSERT_EQ(OnLayer("_IP", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(static_cast<const TsgDXFPolyline*>(OnLayer("_IP", TEntityKind::Polyline)[0])->Vertices.size(),
              3u);
    EXPECT_EQ(LabelsOn("_IP"), (std::vector<std::string>{"BP", "IP1", "EP"}));

    // Applying again replaces the drawing rather than adding to it.
    Window->AdvGlowButton5->click();
    EXPECT_EQ(OnLayer("_SegLine", TEntityKind::Polyline).size(), 2u);
    EXPECT_EQ(OnLayer("_IP", TEntityKind::Polyline).size(), 1u);
}

TEST_F(HIPPageFixture, ApplyRefusalsLeaveTheRoadAsItWas) {
    ShowWindow();
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);

    // Tangents overlap: 100 m to IP1 with a tangent of 173 m.
    Window->pmInitIPClick(nullptr);
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 10, 0, 10, -1));
    Fill({{"BP", "0", "0"}, {"IP1", "100", "0", "300"}, {"EP", "150", "86.60254"}});
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "IP1 데이타가 틀립니다\n\n곡선이 IP 사이에 들어가지 않습니다. (겹침 73.2051 m)");
    EXPECT_EQ(Road->nH, 1);
    EXPECT_EQ(Window->IPCalcState(), 1); // the state of the plan laid before

    // A start station that is empty or no number: the box says what it expected.
    const std::string expected = "\n\nBP 의 측점을 m 단위 숫자로 입력하시오 (예: 0 또는 1250.5)";
    for (const auto& [text, message] :
         {std::pair<const char*, std::string>{"abc", "시작 측점 \"abc\" 은 숫자가 아닙니다."},
          {"12,5", "시작 측점 \"12,5\" 은 숫자가 아닙니다."},
          {"", "시작 측점이 비어 있습니다."},
          {"  ", "시작 측점이 비어 있습니다."}}) {
        Responder->Clear();
        Fill(WorkedChain);
        Window->edIPSSta->setText(QString::fromUtf8(text));
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{message + expected}));
        EXPECT_EQ(Road->nH, 1);
    }

    // A reading failure names its row, and nothing more is said.
    Responder->Clear();
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->HIPGrid->SetCells(3, 2, QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"IP1 단곡선의 반지름이 0 입니다."}));
}

// A table that cannot be laid as typed is refused with a message naming its row, and the road,
// the tables, the drawing and the IP list of the last good apply stay as they were.
TEST_F(HIPPageFixture, RefusedTablesLeaveTheLastGoodApplyInForce) {
    const struct {
        const char* Case;
        int IPType;
        std::vector<std::vector<const char*>> Rows;
        const char* Message;
    } cases[] = {
        {"only IP has a parameter but no radius",
         0,
         {{"BP", "0", "0"}, {"IP1", "100", "100", "", "50"}, {"EP", "0", "300"}},
         "IP1 의 반지름이 없습니다."},
        {"middle IP has a parameter but no radius",
         0,
         {{"BP", "0", "0"},
          {"IP1", "100", "100", "", "", "50"},
          {"IP2", "300", "100", "300"},
          {"EP", "500", "400"}},
         "IP1 의 반지름이 없습니다."},
        {"last IP has a parameter but no radius",
         0,
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "300"},
          {"IP2", "800", "400", "", "80"},
          {"EP", "1000", "400"}},
         "IP2 의 반지름이 없습니다."},
        {"cubic X without radius",
         1,
         {{"BP", "0", "0"}, {"IP1", "100", "100", "", "50"}, {"EP", "0", "300"}},
         "IP1 의 반지름이 없습니다."},
        {"A1 of -300",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "-300", "100"}, {"EP", "750", "433.0127019"}},
         "IP1 의 파라미터는 0 보다 커야 합니다."},
        {"A2 of -300",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "", "-300"}, {"EP", "750", "433.0127019"}},
         "IP1 의 파라미터는 0 보다 커야 합니다."},
        {"cubic X of -60",
         1,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "-60"}, {"EP", "750", "433.0127019"}},
         "IP1 의 파라미터는 0 보다 커야 합니다."},
        {"BP and EP at one point",
         0,
         {{"BP", "10", "20"}, {"EP", "10", "20"}},
         "EP 에서 선형을 만들 수 없습니다."},
        {"curve does not fit",
         0,
         {{"BP", "0", "0"}, {"IP1", "100", "0", "300"}, {"EP", "150", "86.60254"}},
         "IP1 데이타가 틀립니다\n\n곡선이 IP 사이에 들어가지 않습니다. (겹침 73.2051 m)"},
        // Legs that fold back over each other (a sign typo in a northing): refused at the IP on
        // every type, with or without a curve, also when the typed millimetres leave the
        // deflection a hair short of 180 degrees (EP 1 mm aside: 3.3e-6 rad).
        {"legs reverse at an arc",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300"}, {"EP", "200", "0"}},
         "IP1 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"legs reverse without a radius",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0"}, {"EP", "200", "0"}},
         "IP1 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"legs reverse within the typed millimetres",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0"}, {"EP", "200", "0.001"}},
         "IP1 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 179.9998°)"},
        {"legs reverse at a clothoid group",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "150", "150"}, {"EP", "200", "0"}},
         "IP1 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"legs reverse at the second IP",
         0,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300"}, {"IP2", "500", "500"}, {"EP", "500", "100"}},
         "IP2 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
        {"cubic legs reverse",
         1,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "50"}, {"EP", "200", "0"}},
         "IP1 데이타가 틀립니다\n\n선형이 IP 에서 되돌아갑니다. (교각 180.0000°)"},
    };
    ShowWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        // The last good apply: the worked chain of the clothoid type.
        ChooseIPType(0);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Fill(WorkedChain);
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Road->nH, 3);
        const std::string before = AlignmentState(*Window, Road);
        const std::vector<tagIP> listBefore = IPList;

        // A change of layout starts the computation state afresh; the same type keeps it.
        if (k.IPType != 0)
            ChooseIPType(k.IPType);
        else
            gridrows::Empty(*Window->HIPGrid);
        Fill(k.Rows);
        const std::string typed = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Texts(), std::vector<std::string>{k.Message});
        // Only the IP table's own cell rewrites (radii with four decimals) may differ.
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(typed));
        if (k.IPType == 0) {
            EXPECT_EQ(WithoutIPTable(typed), WithoutIPTable(before));
        }
        ASSERT_EQ(IPList.size(), listBefore.size());
        for (std::size_t i = 0; i < IPList.size(); ++i) {
            EXPECT_EQ(IPList[i].Name, listBefore[i].Name);
            EXPECT_EQ(IPList[i].N, listBefore[i].N);
            EXPECT_EQ(IPList[i].TL1, listBefore[i].TL1);
        }
    }
}

// The computation state belongs to the plan that was laid: a refused table, of whatever kind of
// refusal, leaves it (2 after an egg-shaped curve) with the plan, so the page's save still
// writes that plan's format.
TEST_F(HIPPageFixture, ARefusedApplyKeepsTheComputationStateOfTheLaidPlan) {
    struct TEdit {
        int Col, Row; // column -1: the start-station box
        const char* Text;
    };
    const struct {
        const char* Case;
        std::vector<TEdit> Edits; // typed over the egg chain
        const char* Message;
    } cases[] = {
        {"check", {{2, 3, ""}}, "3 번째 N,E 값이 완전하지 않습니다"},
        {"reading", {{3, 2, "3OO"}}, "2 번째 데이터에 이상이 있습니다."},
        // A tangent of 30000 tan 15 deg = 8038.48 m on a leg of 600 m: the arc of
        // 30000 times the corner of about pi / 6.
        {"computing",
         {{3, 2, "30000"}},
         "IP1 데이타가 틀립니다\n\n곡선이 IP 사이에 들어가지 않습니다. (곡선 길이 15707.9643 m, IP 사이 600.0000 m)"},
        {"start station", {{-1, 0, "abc"}},
         "시작 측점 \"abc\" 은 숫자가 아닙니다.\n\nBP 의 측점을 m 단위 숫자로 입력하시오 (예: 0 또는 1250.5)"},
    };
    ShowWindow();
    const std::vector<std::vector<QString>> chain = EggChainRows();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        gridrows::Empty(*Window->HIPGrid);
        for (int r = 0; r < static_cast<int>(chain.size()); ++r)
            for (int c = 0; c < static_cast<int>(chain[r].size()); ++c)
                Window->HIPGrid->SetCells(c, r + 1, chain[r][c]);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 2);
        const std::string before = AlignmentState(*Window, Road);

        for (const TEdit& edit : k.Edits) {
            if (edit.Col >= 0)
                Window->HIPGrid->SetCells(edit.Col, edit.Row, QString::fromUtf8(edit.Text));
            else
                Window->edIPSSta->setText(QString::fromUtf8(edit.Text));
        }
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Texts(), std::vector<std::string>{k.Message});
        EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
        EXPECT_EQ(Window->IPCalcState(), 2);
    }
}

// Legs in line at a simple curve (IA 2 atan(0.0003 / 500) = 0.25", an arc of 0.36 mm at R 300;
// and IA 0): the road goes straight through the IP, as past a straight too short to lay.
TEST_F(HIPPageFixture, ASimpleCurveBetweenLegsInLineIsTheStraightThroughItsIP) {
    for (const char* e : {"0.0003", "0"}) {
        SCOPED_TRACE(e);
        Window->pmInitIPClick(nullptr);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Fill({{"BP", "0", "0"}, {"IP1", "500", e, "300"}, {"EP", "1000", "0"}});
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_TRUE(Texts().empty());
        ASSERT_EQ(Road->nH, 2);
        for (const roadcore::THSegment* s : Road->HSeg)
            EXPECT_STREQ(s->TypeName, "Line");
        EXPECT_NEAR(Road->HSeg[0]->StaE, 500.0, 1e-9);
        EXPECT_NEAR(Road->EndSta, 1000.0, 1e-9);
        EXPECT_EQ(Window->IPCalcState(), 1);
    }
}

// A reverse curve whose curves share their tangent point: R 200 turning right at IP1 (tangent
// 200) and R 300 turning left at IP2 (tangent 300) on a leg of 500 m. Typed 2 mm short, as
// millimetre coordinates make it, the curves overlap by 2 mm and are laid with the shared point
// taken once, the second arc starting where the first ends: BP to BC1 300, arcs 100 pi and
// 150 pi - 0.002, EC2 to EP 200. Typed 4 mm short, the table is refused with the overlap.
TEST_F(HIPPageFixture, CurvesOverlappingByMillimetreDataAreLaid) {
    ShowWindow();
    Window->edIPSSta->setText(QStringLiteral("0"));
    Fill({{"BP", "0", "0"},
          {"IP1", "500", "0", "200"},
          {"IP2", "500", "499.998", "300"},
          {"EP", "1000", "499.998"}});
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Road->nH, 4);
    const char* kinds[] = {"Line", "Circle", "Circle", "Line"};
    const double ends[] = {300.0, 300.0 + 100.0 * roadcore::Pi, 300.0 + 250.0 * roadcore::Pi - 0.002,
                           500.0 + 250.0 * roadcore::Pi - 0.002};
    for (int k = 0; k < 4; ++k) {
        EXPECT_STREQ(Road->HSeg[k]->TypeName, kinds[k]) << k;
        EXPECT_NEAR(Road->HSeg[k]->StaE, ends[k], 1e-6) << k;
    }
    EXPECT_EQ(Road->HSeg[2]->StaS, Road->HSeg[1]->StaE);
    EXPECT_EQ(Road->HSeg[2]->X1, Road->HSeg[1]->X2);
    EXPECT_EQ(Road->HSeg[2]->Y1, Road->HSeg[1]->Y2);

    const std::string before = AlignmentState(*Window, Road);
    Window->HIPGrid->SetCells(2, 3, QStringLiteral("499.996"));
    Window->HIPGrid->SetCells(2, 4, QStringLiteral("499.996"));
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "IP2 데이타가 틀립니다\n\n곡선이 IP 사이에 들어가지 않습니다. (겹침 0.0040 m)"});
    EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
}

// A design report writes 0 for "no transition": a parameter of 0 lays what an empty cell lays.
TEST_F(HIPPageFixture, AParameterOfZeroIsNoTransition) {
    const struct {
        const char* Case;
        int IPType;
        std::vector<const char*> WithZero, WithEmpty; // the IP row
    } cases[] = {
        {"A1 and A2 of 0", 0, {"IP1", "500", "0", "300", "0", "0"}, {"IP1", "500", "0", "300"}},
        {"A1 of 0", 0, {"IP1", "500", "0", "300", "0", "100"}, {"IP1", "500", "0", "300", "", "100"}},
        {"A2 of 0.0", 0, {"IP1", "500", "0", "300", "100", "0.0"}, {"IP1", "500", "0", "300", "100"}},
        {"cubic X of 0", 1, {"IP1", "500", "0", "300", "0"}, {"IP1", "500", "0", "300"}},
    };
    ShowWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        std::string laid[2];
        for (int pass = 0; pass < 2; ++pass) {
            ChooseIPType(k.IPType);
            Window->edIPSSta->setText(QStringLiteral("0"));
            Fill({{"BP", "0", "0"}, pass == 0 ? k.WithZero : k.WithEmpty, {"EP", "750", "433.0127019"}});
            Responder->Clear();
            Window->AdvGlowButton5Click(nullptr);
            EXPECT_TRUE(Texts().empty());
            ASSERT_GE(Road->nH, 3);
            laid[pass] = WithoutIPTable(AlignmentState(*Window, Road));
        }
        EXPECT_EQ(laid[0], laid[1]);
    }
}

// The computed plan passes through the element table; when that refuses it (here the concentric
// reference input, switched on, holds a row the road's list cannot keep), the apply is refused
// as a whole.
TEST_F(HIPPageFixture, APlanRefusedByTheElementTableLeavesTheLastGoodApply) {
    ShowWindow();
    Window->edIPSSta->setText(QStringLiteral("0"));
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    const double tl1 = IPList[1].TL1;
    Window->cbArcGrid2->setChecked(true);
    Window->cbArcGrid2Click(Window->cbArcGrid2);
    const char* const reference[] = {"IP,1", "4800", "2350", "600"};
    for (int c = 0; c < 4; ++c)
        Window->ArcGrid2->SetCells(c, 1, QString::fromUtf8(reference[c]));
    ChooseIPType(0);
    Fill({{"BP", "0", "0"}, {"IP1", "500", "0", "200"}, {"EP", "750", "433.0127019"}});
    const std::string before = AlignmentState(*Window, Road);
    Responder->Clear();
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"동심원 IP 1 번째 줄의 데이터를 확인하시오"}));
    EXPECT_EQ(WithoutIPTable(AlignmentState(*Window, Road)), WithoutIPTable(before));
    EXPECT_EQ(IPList[1].TL1, tl1);
}

TEST_F(HIPPageFixture, ApplyOfBpAndEpOnlyLaysTheStraight) {
    ShowWindow();
    ASSERT_NO_FATAL_FAILURE(ExpectBpAndEpLayTheStraight(*Window));
    // The start label, moved clear of the name "BP", stays.
    EXPECT_EQ(LabelsOn("_Seg"), (std::vector<std::string>{"100.000", "600.000"}));
}

// The road's cross slopes outlive every apply of the alignment: each redraw of the plan draws
// the pavement edges again, so the plan and a DXF exported from it keep them. Afterwards the
// plan is fitted: a resize of the lower panel keeps the whole drawing in view.
TEST_F(HIPPageFixture, EveryPlanRedrawDrawsTheEdgesTheRoadHolds) {
    ShowWindow();
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    for (const double sta : {0.0, 967.0})
        for (const bool left : {true, false}) {
            ASSERT_TRUE(Road->AddXSlope(sta, 1, left));
            ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2, 3.5, 0, left));
        }
    Window->DrawXSlopeEdges(); // as the cross-slope page's apply does
    ASSERT_EQ(OnLayer("_XSLOPE", TEntityKind::Polyline).size(), 2u);
    const struct {
        const char* Case;
        std::function<void()> Apply;
    } applies[] = {
        {"IP apply", [&] { Window->AdvGlowButton5Click(nullptr); }},
        {"element apply", [&] { Window->AdvGlowButton6Click(nullptr); }},
        {"drawing settings", [&] { Window->DrawPlanView(); }},
    };
    for (const auto& a : applies) {
        a.Apply();
        EXPECT_TRUE(Texts().empty()) << a.Case;
        ASSERT_EQ(Road->nXL + Road->nXR, 4) << a.Case;
        const auto edges = OnLayer("_XSLOPE", TEntityKind::Polyline);
        ASSERT_EQ(edges.size(), 2u) << a.Case;
        // The left edge starts 3.5 m west of BP (the road heads north there).
        const auto* left = static_cast<const TsgDXFPolyline*>(edges[0]);
        EXPECT_NEAR(left->Vertices.front().Point.X, -3.5, 1e-6) << a.Case;
        EXPECT_NEAR(left->Vertices.front().Point.Y, 0.0, 1e-3) << a.Case;
    }
    QTemporaryDir dir;
    Responder->AnswerPath((dir.path() + "/plan.dxf").toStdString());
    Window->pmDXFRodClick(Window->pmDXFRod);
    const auto saved = platform::cad::ReadDxfFile((dir.path() + "/plan.dxf").toStdString());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(drawn::OnLayer(*saved, "_XSLOPE", TEntityKind::Polyline).size(), 2u);
}

// A plan shown whole stays whole when the lower panel is dragged up or down: the view is fitted
// to its new size. One the user zoomed into keeps its scale.
TEST_F(HIPPageFixture, ThePlanStaysFittedWhenTheLowerPanelIsResized) {
    ShowWindow();
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    auto* navigator = PlanView->Navigator;
    const platform::cad::TFRect box = PlanView->GetCADImage()->Extents();
    auto fitted = [&] {
        platform::cad::TViewTransform fit;
        fit.Fit(box, navigator->width(), navigator->height(), 0);
        return fit.Scale();
    };
    const int splitterHeight = Window->AdvSplitter3->height();
    for (const int lower : {60, splitterHeight - 120, 250}) {
        Window->AdvSplitter3->TryMoveSplitter(splitterHeight - lower, 1);
        QCoreApplication::processEvents();
        // Every corner of the extents inside the view, and the drawing as large as the view allows
        // (the fit keeps a margin of a few pixels).
        for (const double x : {box.Left, box.Right})
            for (const double y : {box.Bottom, box.Top}) {
                const QPointF p = navigator->Transform().ToPixel(x, y);
                EXPECT_TRUE(p.x() >= 0 && p.x() <= navigator->width() && p.y() >= 0 && p.y() <= navigator->height())
                    << lower << ": " << p.x() << ", " << p.y() << " in " << navigator->width() << " x "
                    << navigator->height();
            }
        EXPECT_GT(navigator->Transform().Scale(), 0.75 * fitted()) << lower;
    }
    // Zoomed in: a resize keeps the scale.
    navigator->AlterScale(4.0, false, navigator->Center());
    const double zoomed = navigator->Transform().Scale();
    Window->AdvSplitter3->TryMoveSplitter(splitterHeight - 100, 1);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(navigator->Transform().Scale(), zoomed);
}

TEST_F(HIPPageFixture, ResetEmptiesTheTableAndTheRoad) {
    ShowWindow();
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    Window->btnImport->click();
    EXPECT_EQ(Road->nH, 0);
    EXPECT_TRUE(IPList.empty());
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Cell(0, 0), "IP 명");                                     // titles stay
    EXPECT_EQ(Window->IPCalcState(), 1);                                // the reset leaves the state
    EXPECT_EQ(PlanView->GetCADImage()->FindLayer("_SegLine"), nullptr); // drawing reloaded
    EXPECT_TRUE(AllEnabled(Window->pmInitIP));
    // Mended: the start station was emptied, and the next apply answered "Error - 0031".
    EXPECT_EQ(Window->edIPSSta->text(), "0.0");
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Road->nH, 3);
}

// Mended: the element page's apply drew the polygon of the IP table in the grid, also when that
// table had been refused and the road held the plan of the one before.
TEST_F(HIPPageFixture, ThePolygonDrawnIsThatOfTheTableLaid) {
    ShowWindow();
    Window->edIPSSta->setText(QStringLiteral("0"));
    Fill(WorkedChain);
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    Fill({{"BP", "0", "0"}, {"IP1", "100", "0", "300"}, {"EP", "150", "86.60254"}});
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u); // refused: the curve does not fit
    Responder->Clear();
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    const auto polygons = OnLayer("_IP", TEntityKind::Polyline);
    ASSERT_EQ(polygons.size(), 1u);
    const auto& vertices = static_cast<const TsgDXFPolyline*>(polygons[0])->Vertices;
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[1].Point.Y, 500.0); // IP1 of the worked chain, N 500
    EXPECT_EQ(vertices[2].Point.X, 433.0127019);
}

// Mended: on the cubic and subway pages a row after EP holding text made the polygon drawing
// fail after the apply; the apply ignores the rows after EP, and so does the drawing.
TEST_F(HIPPageFixture, RowsAfterEPAreNoPartOfThePolygon) {
    ShowWindow();
    for (int ipType : {0, 1, 2}) {
        SCOPED_TRACE(ipType);
        ChooseIPType(ipType);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Fill({{"BP", "0", "0"},
              {"IP1", "500", "0", "300"},
              {"EP", "750", "433.0127019"},
              {"참고", "시계", "메모"}});
        if (ipType == 2) // R 400 with the IP station, L, A', B and D of the subway type
            gridrows::Fill(*Window->HIPGrid, {{"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.434"}},
                           2);
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_TRUE(Texts().empty()) << (Texts().empty() ? "" : Texts()[0]);
        ASSERT_EQ(OnLayer("_IP", TEntityKind::Polyline).size(), 1u);
        EXPECT_EQ(
            static_cast<const TsgDXFPolyline*>(OnLayer("_IP", TEntityKind::Polyline)[0])->Vertices.size(),
            3u);
        EXPECT_EQ(LabelsOn("_IP"), (std::vector<std::string>{"BP", "IP1", "EP"}));
    }
}

// ---------------------------------------------------------------------------------------------
// Plan drawing on roads laid directly

struct PlanFixture : HIPPageFixture {
    void SetUp() override {
        HIPPageFixture::SetUp();
        ShowWindow();
        Road = roadcore::CreateTRoad();
    }
};

TEST_F(PlanFixture, StationIntervalSettingThatIsNoPositiveNumberIsTheDefault) {
    // A straight 0-100 north: with GAP 1 it has 101 vertices; 0, empty, negative and junk
    // settings must not hang or grow the listing but take the default 1.
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    const struct {
        const char* Gap;
        std::size_t Vertices;
    } cases[] = {{"0", 101}, {"", 101}, {"-5", 101}, {"abc", 101}, {"10", 11}};
    for (const auto& k : cases) {
        WriteConfig(QByteArray("[DISPLAY]\r\nGAP=") + k.Gap + "\r\n");
        Window->DrawPlanView();
        const auto lines = OnLayer("_SegLine", TEntityKind::Polyline);
        ASSERT_EQ(lines.size(), 1u) << k.Gap;
        EXPECT_EQ(static_cast<const TsgDXFPolyline*>(lines[0])->Vertices.size(), k.Vertices) << k.Gap;
    }
}

TEST_F(PlanFixture, ElementsByKindWithBreakLabels) {
    // Line 0-100, circle 100-250 (R 1000), clothoid 250-300: three polylines on their layers.
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    const double R = 1000, th = 150.0 / R; // arc turning right from north
    const double e1 = R - R * std::cos(th), n1 = 100 + R * std::sin(th);
    EXPECT_TRUE(Road->AddCircle(100, 0, 100, 250, e1, n1, R, -1));
    WriteConfig("[DISPLAY]\r\nFP_rod=1\r\n");
    Window->DrawPlanView();
    EXPECT_EQ(OnLayer("_SegLine", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(OnLayer("_SegCircle", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(LabelsOn("_Seg"), (std::vector<std::string>{"0.0", "100.0", "250.0"}));

    // A gap in the stationing: 0-100 and 105-200 get the break label, passed colour 255 (it shows
    // in the layer's colour 0); 100.005 is no break.
    const struct {
        double Start;
        const char* Label;
    } cases[] = {{105.0, "105.000[100.000]"}, {100.005, "100.005"}};
    for (const auto& k : cases) {
        Road->ClearN();
        EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        EXPECT_TRUE(Road->AddLine(k.Start, 0, 100, k.Start + 95, 0, 195, -1));
        WriteConfig("[DISPLAY]\r\n");
        Window->DrawPlanView();
        const auto texts = OnLayer("_Seg", TEntityKind::Text);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(static_cast<const TsgDXFText*>(texts[1])->Text, k.Label);
        EXPECT_EQ(texts[1]->DisplayColor(), platform::cad::TColor(0));
    }
}

// A station label that would cover the BP or EP name moves out along its tick until both can be
// read; no label is dropped.
TEST_F(PlanFixture, StationLabelsMoveClearOfTheEndNames) {
    // Straights 0-100 and 100-200 heading north: ticks run east-west, labels from x = 5 east.
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    EXPECT_TRUE(Road->AddLine(100, 0, 100, 200, 0, 200, -1));
    WriteConfig("[DISPLAY]\r\n");
    const struct {
        gridrows::Rows Ips;
        std::vector<bool> Moved; // of the labels at 0, 100 and 200
    } cases[] = {
        {{{"BP", "0", "0"}, {"IP1", "100", "60"}, {"EP", "200", "0"}}, {true, false, true}},
        {{{"BP", "0", "-20"}, {"EP", "200", "-20"}}, {false, false, false}},
        {{{"BP", "0", "0"}, {"EP", "200", "-20"}}, {true, false, false}},
        {{{"BP(시점)", "0", "0"}, {"EP", "200", "-20"}}, {true, false, false}},
    };
    for (const auto& k : cases) {
        const std::string name = std::string(k.Ips.front()[0]) + " " + k.Ips.back()[2];
        gridrows::Empty(*Window->HIPGrid);
        Fill(k.Ips);
        Window->DrawIPPolygon();
        Window->DrawPlanView();
        EXPECT_EQ(LabelsOn("_Seg"), (std::vector<std::string>{"0.000", "100.000", "200.000"})) << name;
        EXPECT_EQ(OnLayer("_Seg", TEntityKind::Line).size(), 3u) << name;
        const auto labels = OnLayer("_Seg", TEntityKind::Text);
        ASSERT_EQ(labels.size(), 3u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const auto* label = static_cast<const TsgDXFText*>(labels[i]);
            // Along its tick: the northing of its station, east of the tick's end.
            EXPECT_NEAR(label->Point.Y, 100.0 * static_cast<double>(i), 1e-9) << name << " " << label->Text;
            if (k.Moved[i])
                EXPECT_GT(label->Point.X, 5.0 + 1e-9) << name << " " << label->Text;
            else
                EXPECT_NEAR(label->Point.X, 5.0, 1e-9) << name << " " << label->Text;
            for (const TsgDXFEntity* ipName : OnLayer("_IP", TEntityKind::Text)) {
                const auto a = label->Box(), b = ipName->Box();
                EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top)
                    << name << " " << label->Text;
            }
        }
    }
}

// The finest step draws each element with no more points than a drawing shows: a straight of
// 10,000 km and a long curve with 4000 steps, short elements at the setting.
TEST_F(HIPPageFixture, TheFinestStepDrawsEachElementWithWhatADrawingShows) {
    WriteConfig("[DISPLAY]\r\nGAP=0.01\r\n");
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 1.0e7, 0, 1.0e7, -1)); // 10,000 km north
    Road->CalcLength();
    Window->DrawPlanView();
    ASSERT_EQ(OnLayer("_SegLine", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(static_cast<const TsgDXFPolyline*>(OnLayer("_SegLine", TEntityKind::Polyline)[0])->Vertices.size(),
              4001u);

    // A turn of 69.4 degrees on R 3000: an arc of about 3634 m between straights of some 2900 m
    // and 6500 m; then a straight of 100 m and a short arc of 20 m.
    Fill({{"BP", "0", "0"}, {"IP1", "5000", "0", "3000"}, {"EP", "8000", "8000"}});
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 3);
    const auto arcs = OnLayer("_SegCircle", TEntityKind::Polyline);
    ASSERT_EQ(arcs.size(), 1u);
    const double arc = Road->HSeg[1]->StaE - Road->HSeg[1]->StaS;
    const auto vertices = static_cast<const TsgDXFPolyline*>(arcs[0])->Vertices.size();
    EXPECT_LE(vertices, 4002u) << arc;
    EXPECT_GE(vertices, 4000u) << arc;

    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    // 20 m of arc, R 100 to the right: the end is (100 - 100 cos 0.2, 100 + 100 sin 0.2).
    ASSERT_TRUE(Road->AddCircle(100, 0, 100, 120, 1.9933422158758, 119.8669330795061, 100, -1));
    Road->CalcLength();
    Window->DrawPlanView();
    const auto shortArc = OnLayer("_SegCircle", TEntityKind::Polyline);
    ASSERT_EQ(shortArc.size(), 1u);
    EXPECT_EQ(static_cast<const TsgDXFPolyline*>(shortArc[0])->Vertices.size(), 2001u);
    const auto line = OnLayer("_SegLine", TEntityKind::Polyline);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(static_cast<const TsgDXFPolyline*>(line[0])->Vertices.size(), 4001u);
}

TEST_F(PlanFixture, IPPolygonOfASingleRowDrawsOnlyTheName) {
    Fill({{"BP", "10", "20"}});
    Window->DrawIPPolygon();
    EXPECT_TRUE(OnLayer("_IP", TEntityKind::Polyline).empty());
    ASSERT_EQ(LabelsOn("_IP"), std::vector<std::string>{"BP"});
    const auto* t = static_cast<const TsgDXFText*>(OnLayer("_IP", TEntityKind::Text)[0]);
    EXPECT_EQ(t->Point.X, 20.0); // x easting
    EXPECT_EQ(t->Point.Y, 10.0);

    // Two rows and an empty E in the third: two IPs, and the reference grid is drawn.
    Fill({{"BP", "10", "20"}, {"I1", "30", "40"}, {"I2", "50", ""}});
    Window->ArcGrid->SetCells(0, 1, QStringLiteral("A1"));
    Window->ArcGrid->SetCells(1, 1, QStringLiteral("5"));
    Window->ArcGrid->SetCells(2, 1, QStringLiteral("6"));
    Window->DrawIPPolygon();
    EXPECT_EQ(OnLayer("_IP", TEntityKind::Polyline).size(), 1u);
    EXPECT_EQ(LabelsOn("_IPARC"), std::vector<std::string>{"A1"});
}

TEST_F(PlanFixture, PavementEdgesLieAtTheSectionWidths) {
    // A straight heading north (normal east): right width 3.5 lies east, left 3.5 west.
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    for (bool left : {true, false})
        for (double sta : {0.0, 100.0}) {
            ASSERT_TRUE(Road->AddXSlope(sta, 1, left));
            ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2, 3.5, 0, left));
        }
    Window->DrawXSlopeEdges();
    const auto edges = OnLayer("_XSLOPE", TEntityKind::Polyline);
    ASSERT_EQ(edges.size(), 2u);
    const auto* l = static_cast<const TsgDXFPolyline*>(edges[0]);
    const auto* r = static_cast<const TsgDXFPolyline*>(edges[1]);
    EXPECT_NEAR(l->Vertices[50].Point.X, -3.5, 1e-9);
    EXPECT_NEAR(r->Vertices[50].Point.X, 3.5, 1e-9);
    EXPECT_NEAR(r->Vertices[50].Point.Y, 50.0, 1e-9);
}

} // namespace
