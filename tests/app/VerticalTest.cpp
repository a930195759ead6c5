// The VIP page and the vertical element page in the main window: the builds with their messages,
// the refill of LGrid, the element table's editing rules, the applies' drawing and the resets.

#include <cmath>
#include <string>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "DrawnEntities.h"
#include "Enabled.h"
#include "GridRows.h"
#include "VerticalTables.h"
#include "platform/cad/CadImage.h"
#include "platform/win/MessageBox.h"

namespace {

struct TVExpected {
    const char* Kind; // "Line" or "Curve"
    double StaS, ElevS, StaE, ElevE, G1, G2;
};

struct VerticalFixture : MainWindowFixture {
    using Rows = gridrows::Rows;
    static void Fill(platform::TAdvStringGrid* grid, const Rows& rows, int firstRow = 1) {
        gridrows::Fill(*grid, rows, firstRow);
    }
    std::vector<std::string> RowTexts(platform::TAdvStringGrid* grid, int row) const {
        std::vector<std::string> out;
        for (int c = 0; c < grid->ColCount(); ++c)
            out.push_back(grid->Cells(c, row).toStdString());
        return out;
    }
    void ExpectProfile(const std::vector<TVExpected>& expected) const {
        ASSERT_NE(Road, nullptr);
        ASSERT_EQ(Road->nV, static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const roadcore::TVSegment* v = Road->VSeg[i];
            const TVExpected& e = expected[i];
            EXPECT_STREQ(v->TypeName, e.Kind);
            EXPECT_NEAR(v->StaStart, e.StaS, 1e-9);
            EXPECT_NEAR(v->ElevStart, e.ElevS, 1e-9);
            EXPECT_NEAR(v->StaEnd, e.StaE, 1e-9);
            EXPECT_NEAR(v->ElevEnd, e.ElevE, 1e-9);
            EXPECT_NEAR(v->GradePct, e.G1, 1e-9);
            EXPECT_NEAR(v->Grade2Pct, e.G2, 1e-9);
        }
    }
    int EntitiesOn(const char* layer) const { return drawn::Count(*ProfileView->GetCADImage(), layer); }
};

// The worked example: the grades 2 % and -1 % meet at VIP1 (100 m, 102.0); a curve of 40 m runs
// from 80 m (102 - 0.02 * 20 = 101.6) to 120 m (102 - 0.01 * 20 = 101.8), by hand.
TEST_F(VerticalFixture, VIPApplyBuildsLinesAndCurvesRefillsLGridAndDraws) {
    ShowWindow();
    Fill(Window->VGrid, {{"BP", "0", "100.0"}, {"VIP1", "100", "102.0", "40"}, {"EP", "200", "101.0"}});
    Window->AdvGlowButton8Click(nullptr);
    EXPECT_TRUE(Responder->Texts().empty());
    ExpectProfile({{"Line", 0, 100.0, 80, 101.6, 2, 0},
                   {"Curve", 80, 101.6, 120, 101.8, 2, -1},
                   {"Line", 120, 101.8, 200, 101.0, -1, 0}});
    EXPECT_EQ(Road->LengthV, 200.0);
    // The refill: one row per element and one empty row.
    ASSERT_EQ(Window->LGrid->RowCount(), 5);
    EXPECT_EQ(RowTexts(Window->LGrid, 1),
              (std::vector<std::string>{"직선", "0.000", "100.0000", "80.000", "101.6000", "2.0000", ""}));
    EXPECT_EQ(RowTexts(Window->LGrid, 2), (std::vector<std::string>{"곡선", "80.000", "101.6000", "120.000",
                                                                    "101.8000", "2.0000", "-1.0000"}));
    EXPECT_EQ(RowTexts(Window->LGrid, 4), std::vector<std::string>(7, ""));
    // The VIP table is never rewritten; the profile and the VIP polygon are drawn.
    EXPECT_EQ(Window->VGrid->Cells(2, 1), "100.0");
    // Grade lines 0-80 and 120-200; the last element's run is cut before its last point, which
    // leaves the curve's end to the line's start (both at 120) a polyline of its own.
    EXPECT_EQ(EntitiesOn("_VLine"), 3);
    EXPECT_GE(EntitiesOn("_VCurve"), 1);
    EXPECT_EQ(EntitiesOn("_VIP"), 4);      // the polygon and three names
    EXPECT_EQ(EntitiesOn("_VSeg"), 2 * 5); // ticks and labels at 0, 80, 100 (middle), 120, 200
}

TEST_F(VerticalFixture, VIPBuildCases) {
    const struct {
        const char* Case;
        Rows VIPs;
        std::vector<TVExpected> Profile;
        const char* Message; // "" when none
    } cases[] = {
        // Curves of 100 m at 100 and 200 touch at 150: accepted, the grade line between them has
        // no length and the road leaves it out.
        {"touching curves",
         {{"BP", "0", "100"}, {"V1", "100", "102", "100"}, {"V2", "200", "101", "100"}, {"EP", "300", "103"}},
         {{"Line", 0, 100, 50, 101, 2, 0},
          {"Curve", 50, 101, 150, 101.5, 2, -1},
          {"Curve", 150, 101.5, 250, 102, -1, 2},
          {"Line", 250, 102, 300, 103, 2, 0}},
         ""},
        // Without curve lengths a grade change is a kink: the zero-length curve is left out.
        {"empty curve length",
         {{"BP", "0", "100"}, {"V1", "100", "102", " "}, {"EP", "200", "101"}},
         {{"Line", 0, 100, 100, 102, 2, 0}, {"Line", 100, 102, 200, 101, -1, 0}},
         ""},
        {"two VIPs", {{"BP", "0", "100"}, {"EP", "50", "99"}}, {{"Line", 0, 100, 50, 99, -2, 0}}, ""},
        {"curve ends at the last VIP",
         {{"BP", "0", "100"}, {"V1", "100", "102", "100"}, {"EP", "150", "101"}},
         {{"Line", 0, 100, 50, 101, 2, 0}, {"Curve", 50, 101, 150, 101, 2, -2}},
         ""},
        // Reading ends at a row whose cells are all blank once trimmed.
        {"end at a blank row",
         {{"BP", "0", "100"}, {"EP", "100", "101"}, {"", "  ", "\t", " "}, {"Y", "300", "0"}},
         {{"Line", 0, 100, 100, 101, 1, 0}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        vtables::EmptyCells(*Window->VGrid);
        Responder->Clear();
        Fill(Window->VGrid, c.VIPs);
        Window->AdvGlowButton8Click(nullptr);
        ExpectProfile(c.Profile);
        const auto texts = Responder->Texts();
        if (*c.Message) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.Message);
            EXPECT_EQ(Responder->Shown()[0].Caption, "주의");
            EXPECT_EQ(Responder->Shown()[0].Flags, static_cast<UINT>(MB_OK | MB_TOPMOST | MB_TASKMODAL));
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

// A VIP table that cannot be laid as typed is refused with a message naming the VIP or its row;
// the profile, both tables and the drawing stay as they were.
TEST_F(VerticalFixture, VIPTablesThatCannotBeLaidAreRefusedAndChangeNothing) {
    const char* const overlapV1 = "V1 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.";
    const char* const overlapV2 = "V2 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.";
    const struct {
        const char* Case;
        Rows VIPs;
        const char* Message;
    } cases[] = {
        // V2's curve of 120 m starts at 140, before V1's ends at 150.
        {"overlapping curves",
         {{"BP", "0", "100"}, {"V1", "100", "102", "100"}, {"V2", "200", "101", "120"}, {"EP", "300", "103"}},
         overlapV2},
        // V1's curve of 120 m ends at 160, past the last VIP at 150.
        {"curve past the last VIP",
         {{"BP", "0", "100"}, {"V1", "100", "102", "120"}, {"EP", "150", "101"}},
         overlapV1},
        {"curve before the first VIP",
         {{"BP", "0", "100"}, {"V1", "50", "102", "120"}, {"EP", "150", "101"}},
         overlapV1},
        {"negative curve length",
         {{"BP", "0", "100"}, {"V1", "100", "102", "-40"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"station out of order",
         {{"BP", "0", "100"}, {"V1", "100", "102"}, {"V2", "90", "101"}, {"EP", "300", "103"}},
         overlapV2},
        {"two VIPs at one station",
         {{"BP", "0", "100"}, {"V1", "0", "101"}, {"EP", "100", "102"}},
         overlapV1},
        {"letter in a station",
         {{"BP", "0", "100"}, {"V1", "1OO", "102"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"trailing junk in an elevation",
         {{"BP", "0", "100"}, {"V1", "100", "300abc"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"nan length",
         {{"BP", "0", "100"}, {"V1", "100", "102", "nan"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"inf station",
         {{"BP", "0", "100"}, {"V1", "100", "102"}, {"EP", "inf", "101"}},
         "3 번째 줄의 데이터를 확인하시오"},
        {"overflowing length",
         {{"BP", "0", "100"}, {"V1", "100", "102", "1e309"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        // A row with a cell typed is part of the table: the rows below it are not dropped.
        {"blank station",
         {{"BP", "0", "100"}, {"X", "  ", "5"}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"empty elevation",
         {{"BP", "0", "100"}, {"V1", "100", ""}, {"EP", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        // Mended: values no road holds were laid without a word, and the project save then wrote
        // a file that every open refuses. Each row has the element table's bounds, and the
        // profile laid has its check.
        {"elevation no road has",
         {{"BP", "0", "100"}, {"V1", "100", "1e20"}, {"EP", "200", "101"}},
         "2 번째 줄: 도로에 쓸 수 없는 값 1e+20 이 있습니다"},
        {"station slipped to 123456789.5",
         {{"BP", "0", "100"}, {"V1", "100", "102"}, {"EP", "123456789.5", "101"}},
         "3 번째 줄: 도로에 쓸 수 없는 값 1.23457e+08 이 있습니다"},
        {"station of 1e9",
         {{"BP", "0", "100"}, {"V1", "100", "102"}, {"EP", "1e9", "101"}},
         "3 번째 줄: 도로에 쓸 수 없는 값 1e+09 이 있습니다"},
        {"curve length no road has",
         {{"BP", "0", "100"}, {"V1", "100", "102", "1e20"}, {"EP", "200", "101"}},
         "2 번째 줄: 도로에 쓸 수 없는 값 1e+20 이 있습니다"},
        // Every value within the bounds, but 2 mm that climb 90 km: a grade of 4.5e12 %.
        {"grade no road has",
         {{"BP", "0", "0"}, {"V1", "0.002", "90000000"}, {"EP", "100", "90000000"}},
         "2 번째 줄: 도로에 쓸 수 없는 값 4.5e+12 이 있습니다"},
    };
    ShowWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The last good apply: four elements.
        vtables::EmptyCells(*Window->VGrid);
        Fill(Window->VGrid, {{"BP", "0", "100"},
                             {"V1", "100", "102", "100"},
                             {"V2", "200", "101", "100"},
                             {"EP", "300", "103"}});
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_EQ(Road->nV, 4);
        vtables::EmptyCells(*Window->VGrid);
        Fill(Window->VGrid, c.VIPs);
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
        EXPECT_EQ(Responder->Texts(), (std::vector<std::string>{c.Message}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

TEST_F(VerticalFixture, ElementApplyLaysEveryRowAsTyped) {
    ShowWindow();
    Fill(Window->LGrid, {{"직선", "0", "100", "80", "101.6", "2"},
                         {"곡선", "80", "101.6", "120", "101.8", "2", "-1"},
                         {"곡선", "120", "101.8", "150", "101.8", "0", "0"},
                         {"직선", "150", "101.8", "200", "101"}});
    Window->AdvGlowButton9Click(nullptr);
    EXPECT_TRUE(Responder->Texts().empty());
    // The grade of a line comes from its end points (a grade typed must agree with them).
    ExpectProfile({{"Line", 0, 100, 80, 101.6, 2, 0},
                   {"Curve", 80, 101.6, 120, 101.8, 2, -1},
                   {"Curve", 120, 101.8, 150, 101.8, 0, 0},
                   {"Line", 150, 101.8, 200, 101, -1.6, 0}});
    EXPECT_EQ(Window->LGrid->RowCount(), 6);
    EXPECT_EQ(Window->LGrid->Cells(5, 1), "2.0000");
}

// A row of the element table that cannot be laid as typed is named, and nothing changes.
TEST_F(VerticalFixture, ElementRowsThatCannotBeLaidAreRefusedAndChangeNothing) {
    const struct {
        const char* Case;
        Rows Table;
        const char* Message;
    } cases[] = {
        {"letter O in a station",
         {{"직선", "0", "100", "1O0", "101.6"}, {"직선", "120", "101.6", "200", "101"}},
         "1 번째 줄의 데이터를 확인하시오"},
        {"elevation no number",
         {{"직선", "0", "100", "80", "101.6"}, {"직선", "80", "abc", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"zero-length line in row 2",
         {{"직선", "0", "100", "80", "101.6"},
          {"직선", "80", "101.6", "80", "105"},
          {"직선", "80", "101.6", "150", "101"},
          {"직선", "150", "101", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"line backwards",
         {{"직선", "0", "100", "80", "101.6"}, {"직선", "120", "101.6", "80", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"kind empty in row 2",
         {{"직선", "0", "100", "80", "101.6"},
          {"", "80", "101.6", "120", "101.8", "2", "-1"},
          {"직선", "120", "101.8", "200", "101"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"unknown kind",
         {{"직선", "0", "100", "80", "101.6"}, {"곡 선", "80", "101.6", "120", "101.8", "2", "-1"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"curve without grades",
         {{"직선", "0", "100", "80", "101.6"}, {"곡선", "80", "101.6", "120", "101.8"}},
         "2 번째 줄의 데이터를 확인하시오"},
        // Mended: an emptied table deleted the profile without a word.
        {"emptied table", {}, "입력된 선형이 없습니다."},
    };
    ShowWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The last good apply, from the VIP page.
        Fill(Window->VGrid, {{"BP", "0", "100.0"}, {"VIP1", "100", "102.0", "40"}, {"EP", "200", "101.0"}});
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_EQ(Road->nV, 3);
        vtables::EmptyCells(*Window->LGrid);
        Fill(Window->LGrid, c.Table);
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton9Click(nullptr);
        EXPECT_EQ(Responder->Texts(), (std::vector<std::string>{c.Message}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

// The grades 10/300 = 3.333...% meet at VIP1 (300 m, 110) with a curve of 100 m: its ends lie at
// 100 + 250 / 30 = 108.333... m, which the refill writes as 108.3333, the grades as 3.3333.
// Mended: applying the refilled table unchanged moved the profile by those roundings.
TEST_F(VerticalFixture, ReapplyingTheRefilledTableLaysTheSameProfile) {
    ShowWindow();
    Fill(Window->VGrid, {{"BP", "0", "100"}, {"VIP1", "300", "110", "100"}, {"EP", "600", "100"}});
    Window->AdvGlowButton8Click(nullptr);
    ASSERT_EQ(Road->nV, 3);
    ASSERT_EQ(Window->LGrid->Cells(vtables::lcElevS, 2), "108.3333");
    const std::string laid = AlignmentState(*Window, Road);
    Window->AdvGlowButton9Click(nullptr);
    EXPECT_TRUE(Responder->Texts().empty());
    EXPECT_EQ(AlignmentState(*Window, Road), laid);

    // A cell typed anew is read as typed; the cells left as refilled keep the road's values. (The
    // grade cell is emptied: the line's grade follows from its ends.)
    Window->LGrid->SetCells(vtables::lcElevE, 3, QStringLiteral("100.5"));
    Window->LGrid->SetCells(vtables::lcGrade1, 3, QString());
    Window->AdvGlowButton9Click(nullptr);
    EXPECT_TRUE(Responder->Texts().empty());
    ASSERT_EQ(Road->nV, 3);
    EXPECT_EQ(Road->VSeg[2]->ElevEnd, 100.5);
    EXPECT_DOUBLE_EQ(Road->VSeg[2]->ElevStart, 100.0 + 250.0 / 30.0);
    EXPECT_DOUBLE_EQ(Road->VSeg[2]->GradePct, 100.0 * (100.5 - (100.0 + 250.0 / 30.0)) / 250.0);
    EXPECT_DOUBLE_EQ(Road->VSeg[1]->GradePct, 100.0 / 30.0);
}

TEST_F(VerticalFixture, RefillFromARoad) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLineV(0, 123.45678, 80, 125.05678, 2));
    Window->LGrid->SetRowCount(30);
    Window->LGrid->SetCells(3, 20, QStringLiteral("old"));
    Window->FillVSegGrid();
    EXPECT_EQ(Window->LGrid->RowCount(), 3);
    EXPECT_EQ(RowTexts(Window->LGrid, 1),
              (std::vector<std::string>{"직선", "0.000", "123.4568", "80.000", "125.0568", "2.0000", ""}));
    EXPECT_EQ(RowTexts(Window->LGrid, 2), std::vector<std::string>(7, ""));
}

TEST_F(VerticalFixture, EditingRulesOfTheElementTable) {
    platform::TAdvStringGrid* g = Window->LGrid;
    Fill(g,
         {{"직선", "0", "100", "80", "101.6"}, {"곡선", "80", "101.6", "120", "101.8", "2", "-1"}, {"직선"}});

    // Entering the kind cell of row 3 with empty start cells copies row 2's end.
    g->SelectCell(0, 3);
    EXPECT_EQ(g->Cells(1, 3), "120");
    EXPECT_EQ(g->Cells(2, 3), "101.8");

    // A complete grade line: the grade goes into column 5 with two decimals, no editor.
    bool canEdit = true;
    Window->LGridCanEditCell(g, 1, 6, canEdit);
    EXPECT_FALSE(canEdit);
    EXPECT_EQ(g->Cells(5, 1), "2.00");
    // Row 3 lacks its end: the grade cells stay open.
    canEdit = true;
    Window->LGridCanEditCell(g, 3, 5, canEdit);
    EXPECT_TRUE(canEdit);
    // Equal stations: no grade, the cell becomes empty.
    Fill(g, {{"직선", "50", "1", "50", "2", "9"}}, 4);
    canEdit = true;
    Window->LGridCanEditCell(g, 4, 5, canEdit);
    EXPECT_FALSE(canEdit);
    EXPECT_EQ(g->Cells(5, 4), "");
    // A curve's grade cells are edited freely.
    canEdit = true;
    Window->LGridCanEditCell(g, 2, 5, canEdit);
    EXPECT_TRUE(canEdit);
    EXPECT_EQ(g->Cells(5, 2), "2");
    // While block copy is on nothing is written.
    GridBlockCopy = 1;
    g->SetCells(5, 1, QStringLiteral("x"));
    Window->LGridCanEditCell(g, 1, 5, canEdit);
    EXPECT_EQ(g->Cells(5, 1), "x");
    GridBlockCopy = 0;

    // Double click on row 3's start station overwrites it with row 2's end.
    g->SetCells(1, 3, QStringLiteral("7"));
    g->SetCells(2, 3, QStringLiteral("8"));
    Window->LGridDblClickCell(g, 3, 1);
    EXPECT_EQ(g->Cells(1, 3), "120");
    EXPECT_EQ(g->Cells(2, 3), "101.8");
    Window->LGridDblClickCell(g, 1, 1); // row 1 has no row above
    EXPECT_EQ(g->Cells(1, 1), "0");

    // The kind cell edits through the drop-down list of the two kinds.
    platform::TEditorType editor = platform::TEditorType::edNormal;
    Window->LGridGetEditorType(g, 0, 2, editor);
    EXPECT_EQ(editor, platform::TEditorType::edComboList);
    EXPECT_EQ(g->ComboItems(), (QStringList{"직선", "곡선"}));
    editor = platform::TEditorType::edNormal;
    Window->LGridGetEditorType(g, 1, 2, editor);
    EXPECT_EQ(editor, platform::TEditorType::edNormal);
}

TEST_F(VerticalFixture, ResetsClearTheProfileAndOnlyTheirOwnGrid) {
    Fill(Window->VGrid, {{"BP", "0", "100"}, {"EP", "100", "101"}});
    Window->AdvGlowButton8Click(nullptr);
    ASSERT_EQ(Road->nV, 1);
    Window->AdvGlowButton17Click(nullptr);
    EXPECT_EQ(Road->nV, 0);
    EXPECT_EQ(Window->VGrid->Cells(0, 1), "");
    EXPECT_EQ(Window->LGrid->Cells(0, 1), "직선"); // still the old profile

    Fill(Window->VGrid, {{"BP", "0", "100"}, {"EP", "100", "101"}});
    Window->AdvGlowButton8Click(nullptr);
    Window->AdvGlowButton25Click(nullptr);
    EXPECT_EQ(Road->nV, 0);
    EXPECT_EQ(Window->LGrid->Cells(0, 1), "");
    EXPECT_EQ(Window->VGrid->Cells(0, 1), "BP");

    // Without a road the resets only empty their grids.
    roadcore::DeleteTRoad(Road);
    Road = nullptr;
    Window->pmInitVIPClick(nullptr);
    Window->pmInitEleClick(nullptr);
    EXPECT_EQ(Window->VGrid->Cells(0, 1), "");
}

TEST_F(VerticalFixture, PageCommandsAreEnabled) {
    EXPECT_TRUE(AllEnabled(Window->AdvGlowButton8, Window->AdvGlowButton9, Window->AdvGlowButton17,
                           Window->AdvGlowButton25, Window->pmInitVIP, Window->pmInitEle));
}

} // namespace
