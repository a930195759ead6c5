// The horizontal element page in the main window: the editing rules of GridHA, its check and the
// build of the road, the refill from the road, the apply and the resets, and the concentric
// reference grid with its reference search.

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "CSReference.h"
#include "ElementTable.h"
#include "Enabled.h"
#include "FmAzim.h"
#include "FmParamA.h"
#include "GridRows.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"
#include "roadcore/THSegment.h"

namespace {

using gridrows::Rows;
using platform::TAdvStringGrid;

struct ElementFixture : MainWindowFixture {
    TAdvStringGrid& Grid() const { return *Window->GridHA; }
    TAdvStringGrid& Arc() const { return *Window->ArcGrid2; }
    // Fills a grid from row 1: each row's cells from column 0.
    static void Fill(TAdvStringGrid& g, const Rows& rows) { gridrows::Fill(g, rows); }
    std::string Cell(int c, int r) const { return Grid().Cells(c, r).toStdString(); }
    std::vector<std::string> Texts() const { return Responder->Texts(); }
    roadcore::TRoad& MakeRoad() {
        if (!Road) Road = roadcore::CreateTRoad();
        return *Road;
    }
    std::vector<std::string> ArcLines() const {
        std::vector<std::string> out;
        for (const QString& l : csref::ReadArcList(*Road))
            out.push_back(l.toStdString());
        return out;
    }
    // The reference input shown and ticked, as the user switches it on.
    void ShowReference(const Rows& rows, const char* start) {
        Window->cbArcGrid2->setChecked(true);
        Window->cbArcGrid2Click(Window->cbArcGrid2);
        Fill(Arc(), rows);
        Window->edIPArcSSta2->setText(QString::fromUtf8(start));
    }
};

// ---------------------------------------------------------------------------------------------
// Editing rules

TEST_F(ElementFixture, CanEditClosesCellsByKindAndNothingOpensInBlockCopy) {
    Fill(Grid(), {{"직선"}, {"단곡선"}, {"클로소이드"}, {"직선CS"}, {"단곡선CS"}, {"3차포물선"}});
    const struct {
        int Row;
        std::vector<int> Closed; // columns 0 to 12 closed to editing
    } cases[] = {
        {1, {7, 8, 9, 10, 11, 12}}, {2, {9, 10, 11, 12}}, {3, {}},
        {4, {7, 8, 9, 10, 11, 12}}, {5, {9, 10, 11, 12}}, {6, {}},
    };
    for (const auto& k : cases)
        for (int c = 0; c < 13; ++c) {
            bool canEdit = false;
            Window->GridHACanEditCell(nullptr, k.Row, c, canEdit);
            const bool closed = std::find(k.Closed.begin(), k.Closed.end(), c) != k.Closed.end();
            EXPECT_EQ(canEdit, !closed) << "row " << k.Row << " col " << c;
        }
    bool title = false;
    Window->GridHACanEditCell(nullptr, 0, 9, title);
    EXPECT_TRUE(title);

    // Block copy: the grid's own answer (not editing) stands for every cell.
    Window->AdvOfficeStatusBar1PanelClick(nullptr, 2);
    ASSERT_EQ(GridBlockCopy, 1);
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 13; ++c) {
            bool canEdit = Grid().Editing();
            Window->GridHACanEditCell(nullptr, r, c, canEdit);
            EXPECT_FALSE(canEdit) << r << "," << c;
        }
}

TEST_F(ElementFixture, EnteringTheEndStationTakesTheStartFromTheRowAbove) {
    Fill(Grid(), {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선"}, {"직선", "", "", "x"}});
    bool canEdit = false;
    Window->GridHACanEditCell(nullptr, 2, 4, canEdit);
    EXPECT_EQ(Cell(1, 2), "100");
    EXPECT_EQ(Cell(2, 2), "100");
    EXPECT_EQ(Cell(3, 2), "0");
    // One start cell already holds text: nothing is copied.
    Window->GridHACanEditCell(nullptr, 3, 4, canEdit);
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Cell(3, 3), "x");
    // Another column, or row 1, copies nothing.
    Grid().SetCells(1, 2, QString());
    Grid().SetCells(2, 2, QString());
    Grid().SetCells(3, 2, QString());
    Window->GridHACanEditCell(nullptr, 2, 5, canEdit);
    EXPECT_EQ(Cell(1, 2), "");
    // Through the grid: entering the cell as the user does fires the same rule.
    Grid().SelectCell(4, 2);
    EXPECT_EQ(Cell(1, 2), "100");
}

TEST_F(ElementFixture, EditorsOfTheDropDownColumns) {
    const struct {
        int Col;
        QStringList Items; // empty: plain editor
    } cases[] = {
        {0, *Window->HSegTypeList},
        {8, {"시계", "반시계"}},
        {11, {"접선->곡선", "곡선->접선"}},
        {1, {}},
        {7, {}},
        {12, {}},
    };
    for (const auto& k : cases) {
        Grid().ClearComboString();
        EXPECT_EQ(Grid().EditorTypeFor(k.Col, 1),
                  k.Items.isEmpty() ? platform::TEditorType::edNormal : platform::TEditorType::edComboList)
            << k.Col;
        if (!k.Items.isEmpty()) {
            EXPECT_EQ(Grid().ComboItems(), k.Items) << k.Col;
        }
    }
    EXPECT_EQ(Window->HSegTypeList->size(), 10); // "사인" is not offered
    EXPECT_EQ(Grid().ColWidths(0), 90);
    EXPECT_EQ(Grid().ColWidths(7), 50);
    EXPECT_EQ(Grid().ColWidths(8), 49);
    EXPECT_EQ(Grid().ColWidths(11), 68);
    EXPECT_EQ(Grid().EditorTypeFor(0, 0), platform::TEditorType::edNormal);
}

TEST_F(ElementFixture, DoubleClickFillsEndStationsAndStarts) {
    // Straight from station 100, the end 30 m north and 40 m east: 100 + 50.
    // Circle R 100 on a chord of 100 m from station 0: 2 * 100 * asin(0.5) = 100 pi / 3.
    Fill(Grid(), {{"직선", "100", "10", "20", "", "40", "60"},
                  {"단곡선", "0", "0", "0", "", "100", "0", "100"},
                  {"직선CS", "0", "0", "0", "", "0", "0"},
                  {"단곡선CS", "5", "0", "0", "", "0", "1", "0.5"}});
    Window->GridHADblClickCell(nullptr, 1, 4);
    EXPECT_EQ(Cell(4, 1), "150.0000");
    Window->GridHADblClickCell(nullptr, 2, 4);
    EXPECT_EQ(Cell(4, 2), "104.7198");
    Window->GridHADblClickCell(nullptr, 3, 4);
    EXPECT_EQ(Cell(4, 3), "0.0000");
    // The chord equals the diameter: half a circle, pi * 0.5.
    Window->GridHADblClickCell(nullptr, 4, 4);
    EXPECT_EQ(Cell(4, 4), "6.5708");
    // The start cells of row 2 and below take the end of the row above, whatever they held.
    Window->GridHADblClickCell(nullptr, 2, 1);
    EXPECT_EQ(Cell(1, 2), "150.0000");
    EXPECT_EQ(Cell(2, 2), "40");
    EXPECT_EQ(Cell(3, 2), "60");
    Window->GridHADblClickCell(nullptr, 1, 1); // row 1 has no row above
    EXPECT_EQ(Cell(1, 1), "100");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ElementFixture, DoubleClickOnRowsWithoutAnEndStationSaysSoAndChangesNothing) {
    const struct {
        const char* Case;
        std::vector<const char*> Row;
    } cases[] = {
        {"straight without end northing", {"직선", "100", "0", "0", "7", "", "40"}},
        {"circle radius no number", {"단곡선", "0", "0", "0", "7", "100", "0", "R1"}},
        // Left to us: a chord longer than the diameter has no arc.
        {"chord above the diameter", {"단곡선", "0", "0", "0", "7", "300", "0", "100"}},
        {"zero radius", {"단곡선", "0", "0", "0", "7", "300", "0", "0"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Window->pmInitRodClick(nullptr);
        Responder->Clear();
        Fill(Grid(), {k.Row});
        Window->GridHADblClickCell(nullptr, 1, 4);
        ASSERT_EQ(Texts(), (std::vector<std::string>{"잘못된 입력입니다."}));
        EXPECT_EQ(Responder->Shown()[0].Caption, "주의");
        for (int c = 0; c < static_cast<int>(k.Row.size()); ++c)
            EXPECT_EQ(Cell(c, 1), k.Row[c]);
    }
}

TEST_F(ElementFixture, DoubleClickOpensTheCalculatorsPrefilledFromTheRow) {
    const std::vector<const char*> clothoid = {"클로소이드", "100", "10",   "20", "150", "40",
                                               "60",         "200", "시계", "",   "",    "접선->곡선"};
    Fill(Grid(), {clothoid, {"3차포물선", "150", "40", "60", "180.5", "50", "70", "300"}});
    Window->GridHADblClickCell(nullptr, 1, 9);
    Window->GridHADblClickCell(nullptr, 2, 9);
    Window->GridHADblClickCell(nullptr, 1, 10);
    const QList<TFParam*> params = Window->findChildren<TFParam*>();
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0]->ParamMode, 0);
    EXPECT_EQ(params[0]->edtCL->text(), "50.0000"); // end station minus start station
    EXPECT_EQ(params[0]->edtR->text(), "200");
    EXPECT_EQ(params[1]->ParamMode, 1);
    EXPECT_EQ(params[1]->edtCL->text(), "30.5000");
    EXPECT_TRUE(params[0]->isVisible());
    const QList<TFAzim*> azims = Window->findChildren<TFAzim*>();
    ASSERT_EQ(azims.size(), 1);
    EXPECT_EQ(azims[0]->edtSN->text(), "10");
    EXPECT_EQ(azims[0]->edtSE->text(), "20");
    EXPECT_EQ(azims[0]->edtEN->text(), "40");
    EXPECT_EQ(azims[0]->edtEE->text(), "60");
    // The row stays as it was.
    for (int c = 0; c < static_cast<int>(clothoid.size()); ++c)
        EXPECT_EQ(Cell(c, 1), clothoid[c]);
    // A length that is no number reaches the handler's guard; no dialog opens.
    Grid().SetCells(1, 1, QStringLiteral("a"));
    Window->GridHADblClickCell(nullptr, 1, 9);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error - 0013"}));
    EXPECT_EQ(Window->findChildren<TFParam*>().size(), 2);
    Responder->Clear();
    // A straight row's parameter cell opens nothing.
    Fill(Grid(), {{"직선", "0", "0", "0", "1", "1", "1"}});
    Window->GridHADblClickCell(nullptr, 1, 9);
    EXPECT_EQ(Window->findChildren<TFParam*>().size(), 2);
    EXPECT_TRUE(Texts().empty());
    for (QDialog* d : Window->findChildren<QDialog*>())
        d->close();
}

// ---------------------------------------------------------------------------------------------
// Check and build

// Geometry of the rows below (hand-checked): a straight north 0 -> 100; a right circle R 200
// from (100, 0) through a quarter turn ending at (300, 200), arc 100 pi = 314.1593; a straight
// east from (300, 200).
const std::vector<const char*> LineRow = {"직선", "0", "0", "0", "100", "100", "0"};
const std::vector<const char*> CircleRow = {"단곡선", "100", "100", "0",   "414.1593",
                                            "300",    "200", "200", "시계"};
const std::vector<const char*> LineRow2 = {"직선", "414.1593", "300", "200", "514.1593", "300", "300"};
const std::vector<const char*> Line5 = {"직선", "614.1593", "300", "400", "714.1593", "300", "500"};
const std::vector<const char*> Line6 = {"직선", "714.1593", "300", "500", "814.1593", "300", "600"};

TEST_F(ElementFixture, CheckRefusalsWithTheirMessages) {
    struct TCase {
        const char* Case;
        Rows Table;
        std::vector<std::string> Messages;
    };
    // A faulty row typed below a sound straight: the message names row 2.
    const auto row2 = [](const char* name, std::vector<const char*> row) {
        return TCase{name, {LineRow, std::move(row)}, {"2 번째 줄의 데이터를 확인하시오"}};
    };
    // The same with a transition row of the kind from station 100 at (100, 0) to 150 at (150, 1),
    // turning clockwise: only its radius, parameter and transition cells change.
    const auto transition2 = [&](const char* name, const char* kind, const char* radius, const char* param,
                                 const char* transition) {
        return row2(name,
                    {kind, "100", "100", "0", "150", "150", "1", radius, "시계", param, "0", transition});
    };
    const TCase cases[] = {
        {"empty table", {}, {"입력된 선형이 없습니다."}},
        // One message for one fault: the row, and not the empty table after it.
        {"first row without kind",
         {{"", "0", "0", "0", "1", "1", "1"}, LineRow},
         {"1 번째 줄의 데이터를 확인하시오"}},
        {"start station no number in row 1",
         {{"직선", "a", "0", "0", "100", "100", "0"}},
         {"1 번째 줄의 데이터를 확인하시오"}},
        row2("end station no number in row 2", {"직선", "100", "100", "0", "2OO", "200", "0"}),
        {"subway typed by hand",
         {LineRow, {"지하철", "100", "100", "0", "150", "150", "0", "300", "시계", "100", "0", "접선->곡선"}},
         {"지하철 선형은 IP로 입력하세요"}},
        // The reference search names the empty reference grid, and nothing more is said.
        {"concentric row without reference",
         {{"직선CS", "0", "0", "0", "100", "100", "0"}},
         {"BP/EP 데이터에 이상이 있습니다."}},
        // Mended: the rows below a wholly empty row vanished from the road and then the table.
        {"empty row between filled rows", {LineRow, {}, Line5}, {"2 번째 줄의 데이터를 확인하시오"}},
        // Mended: these rows passed the check silently and the apply then dropped them and every
        // row below them from the table; now the row is named.
        transition2("clothoid without parameter", "클로소이드", "200", "", "접선->곡선"),
        row2("coordinate no number", {"직선", "100", "1OO", "0", "200", "200", "0"}),
        row2("radius no number", {"단곡선", "100", "100", "0", "200", "200", "0", "r"}),
        row2("egg radii without comma",
             {"난형곡선", "100", "100", "0", "150", "150", "0", "300", "시계", "100", "0", "접선->곡선"}),
        // Mended: a row the build could not lay as typed vanished from road and table; the table
        // now ends only at a wholly empty row, and every other row is read whole or named.
        {"empty end northing in row 4",
         {LineRow,
          CircleRow,
          LineRow2,
          {"직선", "514.1593", "300", "300", "614.1593", "", "400"},
          Line5,
          Line6},
         {"4 번째 줄의 데이터를 확인하시오"}},
        {"kind with a trailing blank",
         {LineRow,
          CircleRow,
          LineRow2,
          {"직선 ", "514.1593", "300", "300", "614.1593", "300", "400"},
          Line5,
          Line6},
         {"4 번째 줄의 데이터를 확인하시오"}},
        {"kind missing in a filled row",
         {LineRow, {"", "100", "100", "0", "200", "200", "0"}, Line5},
         {"2 번째 줄의 데이터를 확인하시오"}},
        row2("circle R 0", {"단곡선", "100", "100", "0", "200", "200", "0", "0", "시계"}),
        transition2("clothoid A 0", "클로소이드", "200", "0", "접선->곡선"),
        // Mended: a negative parameter was laid and refilled as typed.
        transition2("clothoid A -150", "클로소이드", "200", "-150", "접선->곡선"),
        transition2("cubic X -60", "3차포물선", "200", "-60", "접선->곡선"),
        transition2("clothoid R 0", "클로소이드", "0", "100", "접선->곡선"),
        transition2("cubic X 0", "3차포물선", "200", "0", "접선->곡선"),
        transition2("egg radii equal", "난형곡선", "300,300", "100", "접선->곡선"),
        transition2("egg radius 0", "난형곡선", "0,500", "100", "접선->곡선"),
        transition2("egg radius no number", "난형곡선", "300,5OO", "100", "접선->곡선"),
        row2("direction empty", {"단곡선", "100", "100", "0", "200", "200", "0", "300", ""}),
        row2("direction with a blank", {"단곡선", "100", "100", "0", "200", "200", "0", "300", "시계 "}),
        transition2("transition neither text", "클로소이드", "200", "100", "접선"),
        // Rows the road refuses: no length, a start station that repeats, stations backwards.
        row2("zero length", {"직선", "100", "100", "0", "100", "200", "0"}),
        row2("start station repeats", {"직선", "0", "100", "0", "200", "200", "0"}),
        row2("stations backwards", {"직선", "200", "100", "0", "100", "200", "0"}),
    };
    ShowWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Window->pmInitRodClick(nullptr);
        Responder->Clear();
        Fill(Grid(), k.Table);
        ASSERT_TRUE(MakeRoad().AddLine(0, 5, 5, 10, 5, 15, -1));
        const std::string before = AlignmentState(*Window, Road);
        Window->AdvGlowButton6Click(nullptr);
        EXPECT_EQ(Texts(), k.Messages);
        // The reference grid's reading says "주의", the element table "확인".
        if (!Texts().empty()) {
            EXPECT_EQ(Responder->Shown().back().Caption,
                      Texts().back() == "BP/EP 데이터에 이상이 있습니다." ? "주의" : "확인");
        }
        // Nothing applied: the road keeps what it held, the table what the user typed, the plan
        // what it showed.
        ASSERT_EQ(Road->nH, 1);
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

TEST_F(ElementFixture, ApplyBuildsOneElementPerRowAndRefillsTheTable) {
    ShowWindow();
    Fill(Grid(), {LineRow, CircleRow, LineRow2});
    Window->AdvGlowButton6->click();
    EXPECT_TRUE(Texts().empty());
    ASSERT_NE(Road, nullptr);
    ASSERT_EQ(Road->nH, 3);
    EXPECT_STREQ(Road->HSeg[1]->TypeName, "Circle");
    EXPECT_EQ(Road->HSeg[1]->Radius, 200.0);
    EXPECT_EQ(Road->HSeg[1]->X2, 300.0);       // northing
    EXPECT_EQ(Road->HSeg[1]->Y2, 200.0);       // easting
    EXPECT_NEAR(Road->EndSta, 514.1593, 1e-9); // lengths computed
    // Refilled: four decimals, the general-format radius, one empty row below.
    EXPECT_EQ(Grid().RowCount(), 5);
    EXPECT_EQ(Cell(1, 2), "100.0000");
    EXPECT_EQ(Cell(7, 2), "200");
    EXPECT_EQ(Cell(8, 2), "시계");
    EXPECT_EQ(Cell(0, 4), "");
    // The plan is drawn.
    const auto* image = PlanView->GetCADImage();
    EXPECT_NE(image->FindLayer("_SegCircle"), nullptr);
}

TEST_F(ElementFixture, BuildReadsDirectionsTransitionsAndEggRadii) {
    Fill(Grid(),
         {{"단곡선", "0", "0", "0", "10", "10", "0", "300", "반시계"},
          {"단곡선", "10", "10", "0", "20", "20", "0", "-300", "시계"},
          {"클로소이드", "20", "20", "0", "30", "30", "0", "300", "시계", "100", "45.3", "곡선->접선"},
          {"3차포물선", "30", "30", "0", "40", "40", "0", "300", "반시계", "60", "0", "접선->곡선"},
          {"난형곡선", "40", "40", "0", "50", "50", "0", "500,300", "시계", "100", "0", "접선->곡선"},
          {"난형곡선", "50", "50", "0", "60", "60", "0", "300, 500", "반시계", "100", "0", "곡선->접선"},
          {"사인", "60", "60", "0", "70", "70", "0", "-300", "시계", "60", "0", "곡선->접선"},
          {"직선", "70", "70", "0", "80", "80", "0"}});
    // The rows only show the reading (their ends do not meet their parameters, which the apply's
    // consistency check refuses): the build alone lays them.
    roadcore::TRoad& road = MakeRoad();
    ASSERT_EQ(segtable::BuildRoadFromSegGrid(Grid(), road), 0);
    ASSERT_EQ(road.nH, 8);
    const roadcore::THSegment* const* s = road.HSeg.data();
    EXPECT_EQ(s[0]->Radius, -300.0); // counter-clockwise
    EXPECT_EQ(s[1]->Radius, 300.0);  // the magnitude, turned by the direction
    EXPECT_STREQ(s[2]->TypeName, "Clothoid");
    EXPECT_EQ(s[2]->TransType, 0);
    EXPECT_EQ(s[2]->ParamA, 100.0);
    EXPECT_NEAR(s[2]->Azimuth, (45.0 + 30.0 / 60.0) * roadcore::Pi / 180.0, 1e-12); // D.MMSS 45.3
    EXPECT_STREQ(s[3]->TypeName, "Cubic");
    EXPECT_EQ(s[3]->Radius, -300.0);
    EXPECT_EQ(s[3]->TransType, 1);
    EXPECT_STREQ(s[4]->TypeName, "ClothoidPart");
    EXPECT_EQ(s[4]->Radius, 300.0);
    EXPECT_EQ(s[4]->Radius2, 500.0);
    EXPECT_EQ(s[5]->Radius, -300.0);
    EXPECT_EQ(s[5]->Radius2, -500.0);
    EXPECT_STREQ(s[6]->TypeName, "Sine");
    EXPECT_EQ(s[6]->Radius, 300.0);
    EXPECT_STREQ(s[7]->TypeName, "Line");
    EXPECT_EQ(s[7]->StaS, 70.0);
}

TEST_F(ElementFixture, TheTableEndsAtTheFirstWhollyEmptyRow) {
    // The rows of the table end at an empty row (a blank cell counts as empty) with none filled
    // below it.
    Fill(Grid(), {LineRow, CircleRow, {"", "", " "}});
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Road->nH, 2);
    EXPECT_EQ(Cell(0, 3), "");
    EXPECT_EQ(Grid().RowCount(), 4);
}

TEST_F(ElementFixture, BuildWithoutTheCheckRefusesARowItCannotLay) {
    // The IP page's apply builds without the check: a row that cannot be laid is named, and the
    // road keeps its elements and its reference list.
    ASSERT_TRUE(MakeRoad().AddLine(0, 5, 5, 10, 5, 15, -1));
    ShowReference({{"BP", "0", "0"}, {"EP", "100", "0"}}, "0");
    Road->AddCSArcList("old");
    for (const Rows& table :
         {Rows{LineRow, {"직선", "100", "1OO", "0", "200", "200", "0"}, LineRow2},
          Rows{LineRow,
               {"클로소이드", "100", "100", "0", "150", "150", "1", "200", "시계", "", "0", "접선->곡선"}}}) {
        Responder->Clear();
        Fill(Grid(), table);
        EXPECT_FALSE(Window->CalcHAlignFromSeg());
        EXPECT_EQ(Texts(), (std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"}));
        ASSERT_EQ(Road->nH, 1);
        EXPECT_EQ(Road->HSeg[0]->Y1, 5.0);
        EXPECT_EQ(ArcLines(), (std::vector<std::string>{"old"}));
    }
}

TEST_F(ElementFixture, HandOverOfTheReferenceRows) {
    MakeRoad();
    Fill(Grid(), {LineRow});
    ShowReference({{"BP", "4500.0", "2000.0", "600"}, {"IP1", "4800.0", "2350.0"}}, "1000.0");
    EXPECT_TRUE(Window->CalcHAlignFromSeg());
    EXPECT_EQ(ArcLines(),
              (std::vector<std::string>{"CS", "1000.0", "2", "BP,4500.0,2000.0,600", "IP1,4800.0,2350.0"}));
    // Not ticked, hidden, or without a complete row: the list stays.
    Road->ClearCSArcList();
    Road->AddCSArcList("kept");
    const std::vector<std::string> kept = {"kept"};
    Window->cbArcGrid2->setChecked(false);
    EXPECT_TRUE(Window->CalcHAlignFromSeg());
    EXPECT_EQ(ArcLines(), kept);
    Window->cbArcGrid2->setChecked(true);
    Window->cbArcGrid2Click(Window->cbArcGrid2);
    Window->ArcGrid2->hide();
    EXPECT_TRUE(Window->CalcHAlignFromSeg());
    EXPECT_EQ(ArcLines(), kept);
    Window->ArcGrid2->show();
    Arc().SetCells(1, 1, QStringLiteral(" "));
    for (int c = 0; c < 4; ++c)
        Arc().SetCells(c, 2, QString());
    EXPECT_TRUE(Window->CalcHAlignFromSeg());
    EXPECT_EQ(ArcLines(), kept);
    // ClearN leaves the list alone too.
    Road->ClearN();
    EXPECT_EQ(ArcLines(), kept);
}

TEST_F(ElementFixture, ResetEmptiesBothGridsAndThePlan) {
    ShowWindow();
    Fill(Grid(), {LineRow, CircleRow});
    Fill(Arc(), {{"BP", "0", "0"}});
    Window->AdvGlowButton11->click(); // no road yet
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(8, 2), "");
    EXPECT_EQ(Arc().Cells(0, 1), "");
    EXPECT_EQ(Cell(0, 0), "종류");
    EXPECT_EQ(Grid().RowCount(), 20);

    Fill(Grid(), {LineRow, CircleRow});
    Window->AdvGlowButton6Click(nullptr);
    ASSERT_EQ(Road->nH, 2);
    Road->AddCSArcList("CS");
    Window->pmInitRod->trigger();
    EXPECT_EQ(Road->nH, 0);
    EXPECT_EQ(Road->CSArcList.size(), 1u);
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(PlanView->GetCADImage()->FindLayer("_SegLine"), nullptr);
    EXPECT_TRUE(AllEnabled(Window->pmInitRod));
}

// ---------------------------------------------------------------------------------------------
// Refill

TEST_F(ElementFixture, RefillWritesEachKindAsTheBuildReadsIt) {
    roadcore::TRoad& road = MakeRoad();
    EXPECT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));                                        // north
    EXPECT_TRUE(road.AddCircle(100, 0, 100, 200, 50, 180, -250, -1));                           // left
    EXPECT_TRUE(road.AddCircle(200, 50, 180, 300, 100, 260, 250, -1));                          // right
    EXPECT_TRUE(road.AddClothoid(300, 100, 260, 350, 120, 300, 500, 100, roadcore::Pi / 4, 1)); // entering
    EXPECT_TRUE(road.AddClothoidPart(350, 120, 300, 400, 140, 340, 300, 500, 200, 0.1, 0));     // after R 500
    EXPECT_TRUE(road.AddSine(400, 140, 340, 450, 160, 380, -400, 60, 0.2, 0));
    EXPECT_TRUE(road.AddLine(450, 160, 380, 500, 170, 420, -1));
    EXPECT_TRUE(road.AddClothoidPart(500, 170, 420, 550, 180, 460, 300, 500, 200, 0.1, 1)); // after a line
    EXPECT_TRUE(road.AddSubwayClothoid(550, 180, 460, 600, 190, 500, 300, 150, 0.3, 1, 0.6, 0.8, 580, 1000));
    Window->FillSegGrid();
    EXPECT_EQ(Grid().RowCount(), 11);
    const struct {
        int Row;
        std::vector<const char*> Cells; // columns 0 to 12
    } rows[] = {
        {1, {"직선", "0.0000", "0.0000", "0.0000", "100.0000", "100.0000", "0.0000", "", "", "", "", "", ""}},
        {2,
         {"단곡선", "100.0000", "100.0000", "0.0000", "200.0000", "180.0000", "50.0000", "250", "반시계", "",
          "", "", ""}},
        {3,
         {"단곡선", "200.0000", "180.0000", "50.0000", "300.0000", "260.0000", "100.0000", "250", "시계", "",
          "", "", ""}},
        // Azimuth pi/4 is 45 degrees: D.MMSS 45.
        {4,
         {"클로소이드", "300.0000", "260.0000", "100.0000", "350.0000", "300.0000", "120.0000", "500", "시계",
          "100.0000", "45", "접선->곡선", ""}},
        // The clothoid before ends at |R| 500, the part's second radius: that one comes first.
        {5,
         {"난형곡선", "350.0000", "300.0000", "120.0000", "400.0000", "340.0000", "140.0000", "500,300",
          "시계", "200.0000", "5.434648", "곡선->접선", ""}},
        {6,
         {"사인", "400.0000", "340.0000", "140.0000", "450.0000", "380.0000", "160.0000", "400", "반시계",
          "60.0000", "11.273296", "곡선->접선", ""}},
        {8,
         {"난형곡선", "500.0000", "420.0000", "170.0000", "550.0000", "460.0000", "180.0000", "300,500",
          "시계", "200.0000", "5.434648", "접선->곡선", ""}},
        {9,
         {"지하철", "550.0000", "460.0000", "180.0000", "600.0000", "500.0000", "190.0000", "300", "시계",
          "150.0000", "17.111944", "접선->곡선", "0.60000000,0.80000000,580.0000,1000.0000"}},
    };
    // Azimuths in D.MMSS, seconds to two decimals: 0.1 rad = 5.7295780 deg = 5 deg 43' 46.48";
    // 0.2 rad = 11.4591559 deg = 11 deg 27' 32.96"; 0.3 rad = 17.1887339 deg = 17 deg 11' 19.44".
    // The general format may carry the binary tail of the packed value: compare those as numbers.
    for (const auto& k : rows)
        for (int c = 0; c < 13; ++c) {
            if (c == 10 && std::string(k.Cells[c]).find('.') != std::string::npos) {
                EXPECT_NEAR(Grid().Cells(c, k.Row).toDouble(), QString(k.Cells[c]).toDouble(), 1e-9) << k.Row;
                continue;
            }
            EXPECT_EQ(Cell(c, k.Row), k.Cells[c]) << "row " << k.Row << " col " << c;
        }
    EXPECT_EQ(Cell(0, 10), "");
}

TEST_F(ElementFixture, EggRadiiOrderFollowsTheRadiusBefore) {
    const struct {
        const char* Case;
        double Before; // radius of a circle before the part; 0: a straight
        const char* Expected;
    } cases[] = {{"after R 500", 500, "500,300"},
                 {"after R -500", -500, "500,300"},
                 {"after R 300", 300, "300,500"},
                 {"after a line", 0, "300,500"},
                 {"within 0.001 of 500", 500.0009, "500,300"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        roadcore::TRoad& road = MakeRoad();
        road.ClearN();
        if (k.Before == 0)
            EXPECT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
        else
            EXPECT_TRUE(road.AddCircle(0, 0, 0, 10, 1, 10, k.Before, -1));
        EXPECT_TRUE(road.AddClothoidPart(10, 1, 10, 20, 2, 20, 300, 500, 200, 0, 0));
        Window->FillSegGrid();
        EXPECT_EQ(Cell(7, 2), k.Expected);
    }
    // A concentric straight between carries the radius of the element before it.
    roadcore::TRoad& road = MakeRoad();
    road.ClearN();
    EXPECT_TRUE(road.AddCircle(0, 0, 0, 10, 1, 10, 500, -1));
    EXPECT_TRUE(road.AddLineCS(10, 1, 10, 20, 2, 20, 500, 0, 0, 0, 10, 10, 10, 5, 5));
    EXPECT_TRUE(road.AddClothoidPart(20, 2, 20, 30, 3, 30, 300, 500, 200, 0, 0));
    ASSERT_EQ(road.nH, 3);
    Window->FillSegGrid();
    EXPECT_EQ(Cell(7, 3), "500,300");
}

TEST_F(ElementFixture, RefillOfConcentricElementsAndTheReferenceGrid) {
    roadcore::TRoad& road = MakeRoad();
    // Reference values as the adder takes them: radius, BC station, BC (E, N), EC station, EC
    // (E, N), IP (E, N).
    EXPECT_TRUE(road.AddClothoidCS(100, 10, 20, 150, 30, 40, 500, 100, 0, 1, -600, 1400, 11, 12, 2342.5, 13,
                                   14, 15, 16));
    road.AddCSArcList("CS");
    road.AddCSArcList("1000.0");
    road.AddCSArcList("2");
    road.AddCSArcList("BP,4500.0,2000.0,600");
    road.AddCSArcList("EP,4800.0,2350.0");
    Window->FillSegGrid();
    EXPECT_EQ(Cell(0, 1), "클로소이드CS");
    // Northings before eastings.
    EXPECT_EQ(Cell(12, 1), "-600.0000,1400.0000,12.0000,11.0000,2342.5000,14.0000,13.0000,16.0000,15.0000");
    EXPECT_FALSE(Window->ArcGrid2->isHidden());
    EXPECT_FALSE(Window->edIPArcSSta2->isHidden());
    EXPECT_TRUE(Window->cbArcGrid2->isChecked());
    EXPECT_EQ(Window->edIPArcSSta2->text(), "1000.0");
    EXPECT_EQ(Arc().RowCount(), 3);
    EXPECT_EQ(Arc().Cells(0, 1), "BP");
    EXPECT_EQ(Arc().Cells(3, 1), "600");
    EXPECT_EQ(Arc().Cells(2, 2), "2350.0");
    EXPECT_EQ(Arc().Cells(3, 2), "");

    // Built again from the refilled table, the element goes through the consistency check: its
    // made-up reference values do not lead to its end point, so the build names the row and the
    // road keeps the element as it was.
    EXPECT_FALSE(Window->CalcHAlignFromSeg());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind("1 번째 줄", 0), 0u) << Texts()[0];
    ASSERT_EQ(Road->nH, 1);
    const roadcore::THSegment& s = *Road->HSeg[0];
    EXPECT_STREQ(s.TypeName, "ClothoidCS");
    EXPECT_EQ(s.RadiusCS, -600.0);
    EXPECT_EQ(s.XBC, 12.0);
    EXPECT_EQ(s.YBC, 11.0);
    EXPECT_EQ(s.XIP, 16.0);
    EXPECT_EQ(s.YIP, 15.0);
    EXPECT_EQ(s.StaEC, 2342.5);
}

TEST_F(ElementFixture, ReferenceGridRefillNeedsThreeLinesAndStopsAtAShortLine) {
    Fill(Arc(), {{"X", "1", "2"}});
    roadcore::TRoad& road = MakeRoad();
    EXPECT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
    road.AddCSArcList("CS");
    road.AddCSArcList("5");
    Window->FillSegGrid();
    EXPECT_TRUE(Window->ArcGrid2->isHidden());
    EXPECT_EQ(Arc().Cells(0, 1), "X");

    road.AddCSArcList("3");
    road.AddCSArcList("A,1,2");
    road.AddCSArcList("B,3");
    road.AddCSArcList("C,5,6");
    Window->FillSegGrid();
    EXPECT_EQ(Arc().RowCount(), 4);
    EXPECT_EQ(Arc().Cells(0, 1), "A");
    EXPECT_EQ(Arc().Cells(0, 2), ""); // the short line stops the refill
    EXPECT_EQ(Arc().Cells(0, 3), "");
    EXPECT_EQ(Window->edIPArcSSta2->text(), "5");

    // Mended: a count far above the lines that follow does not make a huge grid.
    road.ClearCSArcList();
    for (const char* l : {"CS", "0", "2000000000", "A,1,2"})
        road.AddCSArcList(l);
    Window->FillSegGrid();
    EXPECT_EQ(Arc().RowCount(), 2);
}

// A wrong count line in a stored list must not hide rows: the grid shows every IP line, and the
// next apply writes the whole list back.
TEST_F(ElementFixture, ReferenceGridRefillTakesTheLinesThatAreThere) {
    for (const char* count : {"0", "-3", "abc", "1"}) {
        SCOPED_TRACE(count);
        roadcore::TRoad& road = MakeRoad();
        road.ClearN();
        road.ClearCSArcList();
        EXPECT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
        for (const char* l :
             {"CS", "1000.0", count, "BP,4500.0,2000.0", "IP1,4800.0,2350.0,600", "EP,4900.0,2800.0"})
            road.AddCSArcList(l);
        Window->FillSegGrid();
        EXPECT_EQ(Arc().RowCount(), 4);
        EXPECT_EQ(Arc().Cells(0, 3), "EP");
        Window->AdvGlowButton6Click(nullptr);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(ArcLines(), (std::vector<std::string>{"CS", "1000.0", "3", "BP,4500.0,2000.0",
                                                        "IP1,4800.0,2350.0,600", "EP,4900.0,2800.0"}));
    }
}

// A reference cell with a comma, or a row too long for the road's line, would be read back as
// another circle: the apply names the row and changes nothing.
TEST_F(ElementFixture, ReferenceRowsThatCannotBeStoredAsTypedAreRefused) {
    const std::string longName(300, 'A');
    // The reference grid with its middle row typed as name and radius.
    const auto reference = [](const char* name, const char* radius) {
        return Rows{{"BP", "4500.0", "2000.0"}, {name, "4800.0", "2350.0", radius}, {"EP", "4900", "2800"}};
    };
    const struct {
        const char* Case;
        const char* Name;
        const char* Radius;
    } cases[] = {
        {"comma in a name", "IP,1", "600"},
        {"comma in a radius", "IP1", "6,00"},
        {"name of 300 characters", longName.c_str(), "600"},
    };
    ShowWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        roadcore::TRoad& road = MakeRoad();
        road.ClearN();
        road.ClearCSArcList();
        road.AddCSArcList("kept");
        Window->pmInitRodClick(nullptr);
        Fill(Grid(), {LineRow});
        ShowReference(reference(k.Name, k.Radius), "1000.0");
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"동심원 IP 2 번째 줄의 데이터를 확인하시오"}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
        EXPECT_EQ(ArcLines(), (std::vector<std::string>{"kept"}));
    }
}

TEST_F(ElementFixture, RefillOfARoadWithoutElementsLeavesTheTable) {
    Fill(Grid(), {LineRow});
    Window->FillSegGrid(); // no road
    MakeRoad();
    Window->FillSegGrid(); // no elements
    EXPECT_EQ(Cell(0, 1), "직선");
    EXPECT_EQ(Grid().RowCount(), 20);
}

// ---------------------------------------------------------------------------------------------
// Concentric reference

// Reference chain: BP (N 0, E 0), IP1 (N 1000, E 0), EP (N 1000, E 1000), a right quarter turn.
// R 600: tangent 600 tan 45 = 600, arc 600 pi / 2 = 942.477796; BC at (N 400, E 0), EC at
// (N 1000, E 600). From start station 1000: BC 1400, EC 2342.477796.
const Rows QuarterTurn = {{"BP", "0", "0"}, {"IP1", "1000", "0", "600"}, {"EP", "1000", "1000"}};
const std::string QuarterTurnReference =
    "600.000000,1400.000000,400.000000,0.000000,2342.477796,1000.000000,600.000000,1000.000000,0.000000";

TEST_F(ElementFixture, ReferenceSearchOfASingleCircle) {
    MakeRoad().AddCSArcList("before");
    Fill(Arc(), QuarterTurn); // hidden and unticked: the search works, the arc list stays
    Window->edIPArcSSta2->setText(QStringLiteral("1000"));
    for (double sta : {0.0, 1871.0, 99999.0})
        EXPECT_EQ(Window->GetCSArcRef(sta).toStdString(), QuarterTurnReference) << sta;
    EXPECT_EQ(ArcLines(), (std::vector<std::string>{"before"}));

    // Turning left: the reference radius is negative. BP (0,0), IP1 (N 1000, E 0), EP (N 1000,
    // E -1000): BC (N 400, E 0), EC (N 1000, E -600).
    Fill(Arc(), {{"BP", "0", "0"}, {"IP1", "1000", "0", "600"}, {"EP", "1000", "-1000"}});
    EXPECT_EQ(Window->GetCSArcRef(0).toStdString(),
              "-600.000000,1400.000000,400.000000,0.000000,2342.477796,1000.000000,-600.000000,1000.000000,"
              "0.000000");
}

TEST_F(ElementFixture, ReferenceSearchChoosesTheNearestCircle) {
    // Two right quarter turns of R 100: BP (0,0), I1 (N 1000, E 0), I2 (N 1000, E 1000), EP (N 0,
    // E 1000). Tangents 100, arcs 50 pi = 157.079633. Stations from 0: BC1 900, EC1 1057.079633;
    // the straight between of 800 m; BC2 1857.079633, EC2 2014.159265. Middles 978.539816 and
    // 1935.619449: 1457.079633 is equally far from both.
    Fill(Arc(),
         {{"BP", "0", "0"}, {"I1", "1000", "0", "100"}, {"I2", "1000", "1000", "100"}, {"EP", "0", "1000"}});
    Window->edIPArcSSta2->setText(QStringLiteral("0"));
    auto stationOfBC = [&](double sta) {
        return Window->GetCSArcRef(sta).split(QLatin1Char(','))[1].toStdString();
    };
    EXPECT_EQ(stationOfBC(1457.0786), "900.000000");
    EXPECT_EQ(stationOfBC(1457.0806), "1857.079633");
    EXPECT_EQ(stationOfBC(0), "900.000000");
    // The second circle's reference IP is I2.
    EXPECT_TRUE(Window->GetCSArcRef(3000).endsWith(QStringLiteral(",1000.000000,1000.000000")));
}

TEST_F(ElementFixture, ReferenceSearchWithoutACircleOrWithBadRowsIsEmpty) {
    Window->edIPArcSSta2->setText(QStringLiteral("0"));
    const struct {
        const char* Case;
        Rows Table;
        std::vector<std::string> Messages;
    } cases[] = {
        {"no radius", {{"BP", "0", "0"}, {"IP1", "100", "0"}, {"EP", "100", "100"}}, {}},
        {"BP and EP only", {{"BP", "0", "0"}, {"EP", "100", "0", "300"}}, {}},
        {"no BP",
         {{"A", "0", "0"}, {"IP1", "100", "0", "50"}, {"EP", "100", "100"}},
         {"BP/EP 데이터에 이상이 있습니다."}},
        {"EP before BP",
         {{"EP", "0", "0"}, {"IP1", "100", "0", "50"}, {"BP", "100", "100"}},
         {"BP/EP 데이터에 이상이 있습니다."}},
        {"radius no number",
         {{"BP", "0", "0"}, {"IP1", "100", "0", "5O"}, {"EP", "100", "100"}},
         {"2 번째 데이터에 이상이 있습니다."}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Window->pmInitRodClick(nullptr);
        Responder->Clear();
        Fill(Arc(), k.Table);
        EXPECT_EQ(Window->GetCSArcRef(50).toStdString(), "");
        EXPECT_EQ(Texts(), k.Messages);
        for (const auto& shown : Responder->Shown())
            EXPECT_EQ(shown.Caption, "주의");
    }
    // A start station that is no number reaches the caller.
    Window->edIPArcSSta2->setText(QStringLiteral("x"));
    EXPECT_THROW(Window->GetCSArcRef(0), EConvertError);
}

TEST_F(ElementFixture, ReadingTheReferenceGridRewritesTheArcListWhenShownAndTicked) {
    MakeRoad();
    ShowReference({{"X", "5", "5"},
                   {"BP", "0", "0", "50"},
                   {"IP1", "1000", "0", "600"},
                   {"EP", "1000", "1000"},
                   {"Z", "9", "9"}},
                  "1000");
    std::vector<tagIP> list;
    ASSERT_EQ(Window->ReadArcGrid2(list), 3);
    EXPECT_EQ(list[0].TypeText, "단곡선");
    EXPECT_EQ(list[1].Name, "IP1");
    EXPECT_EQ(list[1].R, 600.0);
    EXPECT_EQ(list[2].TypeText, "직선");
    EXPECT_EQ(list[2].E, 1000.0);
    // Every complete row, also those before BP and after EP, goes into the list.
    EXPECT_EQ(ArcLines(), (std::vector<std::string>{"CS", "1000", "5", "X,5,5", "BP,0,0,50", "IP1,1000,0,600",
                                                    "EP,1000,1000", "Z,9,9"}));
    // The radius of BP lays no circle, so IP1 keeps its own circle.
    EXPECT_EQ(Window->GetCSArcRef(1500).toStdString(), QuarterTurnReference);

    // Unticking hides the input.
    Window->cbArcGrid2->setChecked(false);
    Window->cbArcGrid2Click(Window->cbArcGrid2);
    for (QWidget* w : std::initializer_list<QWidget*>{Window->ArcGrid2, Window->lblArcGrid2,
                                                      Window->edIPArcSSta2, Window->bbArcGrid2})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(ElementFixture, ApplyOfAConcentricRowTakesItsReference) {
    MakeRoad();
    ShowReference(QuarterTurn, "1000");
    // A concentric straight 10 m left of the reference's back tangent, stations 1000 to 1400.
    Fill(Grid(), {{"직선CS", "1000", "0", "-10", "1400", "400", "-10"}});
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Road->nH, 1);
    const roadcore::THSegment& s = *Road->HSeg[0];
    EXPECT_STREQ(s.TypeName, "LineCS");
    // The road knows it holds a concentric element (the listings and drawings ask).
    EXPECT_TRUE(Road->HasCS);
    EXPECT_EQ(s.RadiusCS, 600.0);
    EXPECT_EQ(s.StaBC, 1400.0);
    EXPECT_NEAR(s.StaEC, 2342.477796, 1e-9);
    EXPECT_EQ(s.XEC, 1000.0);
    EXPECT_EQ(s.YEC, 600.0);
    EXPECT_EQ(s.XIP, 1000.0);
    EXPECT_EQ(s.YIP, 0.0);
    EXPECT_EQ(ArcLines().size(), 6u);
    // The refilled row holds the stored values with four decimals.
    EXPECT_EQ(Cell(12, 1),
              "600.0000,1400.0000,400.0000,0.0000,2342.4778,1000.0000,600.0000,1000.0000,0.0000");
}

// A concentric road's free ends answer their stations on the reference as every joint does: the
// road 10 m left of the reference straight - R 600 - straight at UTM coordinates, and a typo of
// its first start or its last end, which no neighbour states again.
TEST_F(ElementFixture, AConcentricRoadsFreeEndsAnswerTheirStationsOnTheReference) {
    ShowWindow();
    ShowReference(
        {{"BP", "4150000", "310000"}, {"IP1", "4151000", "310000", "600"}, {"EP", "4151000", "311000"}},
        "1000");
    const Rows table = {
        {"직선CS", "1000.000", "4150000.000", "309990.000", "1400.000", "4150400.000", "309990.000"},
        {"단곡선CS", "1400.000", "4150400.000", "309990.000", "2342.478", "4151010.000", "310600.000", "610",
         "시계"},
        {"직선CS", "2342.478", "4151010.000", "310600.000", "2742.478", "4151010.000", "311000.000"}};
    Fill(Grid(), table);
    Window->AdvGlowButton6Click(nullptr);
    ASSERT_TRUE(Texts().empty()) << Texts().front();
    ASSERT_EQ(Road->nH, 3);
    const struct {
        const char* Case;
        int Row, Col;
        const char* Typed;
    } typos[] = {
        {"first start N 100 m on", 1, 2, "4150100.000"},
        {"first start station 100 m late", 1, 1, "1100.000"},
        {"first start station 900 m early", 1, 1, "100.000"},
        {"last end station 10 m late", 3, 4, "2752.478"},
        {"last end E 100 m on", 3, 6, "311100.000"},
    };
    for (const auto& t : typos) {
        SCOPED_TRACE(t.Case);
        Fill(Grid(), table);
        Grid().SetCells(t.Col, t.Row, QString::fromUtf8(t.Typed));
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].rfind(std::to_string(t.Row) + " 번째 줄: ", 0), 0u) << Texts()[0];
        EXPECT_NE(Texts()[0].find("기준 선형"), std::string::npos) << Texts()[0];
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }

    // Every one-character typo of a free end's station or coordinate (a digit raised by one or
    // dropped): a message with the road as it was, or the road within 1 cm of the design, its
    // stations included.
    Fill(Grid(), table);
    Responder->Clear();
    Window->AdvGlowButton6Click(nullptr);
    ASSERT_TRUE(Texts().empty());
    const auto points = [this] {
        std::vector<double> v;
        for (roadcore::THSegment* s : Road->HSeg)
            for (int i = 0; i <= 4; ++i) {
                const double sta = s->StaS + (s->StaE - s->StaS) * i / 4.0;
                double E = NAN, N = NAN, dir = 0.0;
                if (s->CalcStaCoord(sta, E, N, dir) != 1) E = N = NAN;
                v.insert(v.end(), {sta, E, N});
            }
        return v;
    };
    const std::vector<double> design = points();
    int cases = 0, refused = 0, near = 0, far = 0;
    std::vector<std::tuple<int, int, QString>> edits;
    for (const auto& [r, c] : {std::pair{1, 1}, {1, 2}, {1, 3}, {3, 4}, {3, 5}, {3, 6}}) {
        const QString t =
            QString::fromUtf8(table[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]);
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i].isDigit()) {
                QString raised = t;
                raised[i] = QChar(u'0' + (t[i].digitValue() + 1) % 10);
                edits.emplace_back(r, c, raised);
            }
            edits.emplace_back(r, c, QString(t).remove(i, 1));
        }
    }
    for (const auto& [r, c, typed] : edits) {
        SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c) + " '" + typed.toStdString() +
                     "'");
        ++cases;
        Fill(Grid(), table);
        Grid().SetCells(c, r, typed);
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        const std::vector<double> now = points();
        double off = now.size() == design.size() ? 0.0 : INFINITY;
        for (std::size_t i = 0; i < now.size() && i < design.size(); ++i)
            off =
                std::fmax(off, std::isfinite(now[i] - design[i]) ? std::fabs(now[i] - design[i]) : INFINITY);
        const roadcore::THSegment& laid = *Road->HSeg[static_cast<std::size_t>(r - 1)];
        const double values[] = {laid.StaS, laid.X1, laid.Y1, laid.StaE, laid.X2, laid.Y2};
        if (!Texts().empty()) {
            ++refused;
            EXPECT_LT(off, 1e-9) << "the road changed after: " << Texts()[0];
        } else if (values[c - 1] != typed.toDouble()) {
            ++far;
            ADD_FAILURE() << "nothing said, and the road does not hold the value typed";
        } else if (off <= 0.01 + 1e-9) {
            ++near;
        } else {
            ++far;
            ADD_FAILURE() << "laid " << off << " m off the design without a word";
        }
        if (off > 1e-9) {
            Fill(Grid(), table);
            Responder->Clear();
            Window->AdvGlowButton6Click(nullptr);
            ASSERT_TRUE(Texts().empty());
        }
    }
    EXPECT_EQ(cases, static_cast<int>(edits.size()));
    EXPECT_EQ(refused + near + far, cases);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(far, 0);
    std::printf("[ sweep    ] concentric table: %d typos, %d refused, %d laid within 1 cm, %d farther\n",
                cases, refused, near, far);
}

// The reference search of the check rewrites the road's arc list; a table refused after it
// leaves the list as it was.
// Mended: column 12 of the concentric row took the six-decimal reference text although the table
// was refused. A row the check refuses (no number) and one the build refuses (no length) below it.
TEST_F(ElementFixture, RefusedConcentricTableKeepsTheArcListAndColumn12) {
    ShowWindow();
    for (const char* secondRow : {"1OO", "1400"}) {
        SCOPED_TRACE(secondRow);
        MakeRoad().ClearCSArcList();
        Road->AddCSArcList("kept");
        ShowReference(QuarterTurn, "1000");
        Fill(Grid(), {{"직선CS", "1000", "0", "-10", "1400", "400", "-10", "", "", "", "", "",
                       "600.0000,1400.0000,400.0000,0.0000,2342.4778,1000.0000,600.0000,1000.0000,0.0000"},
                      {"직선", "1400", "400", "-10", secondRow, "500", "-10"}});
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"}));
        EXPECT_EQ(ArcLines(), (std::vector<std::string>{"kept"}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

// Mended: the reference list stopped at its first incomplete row and left the rows below it out.
TEST_F(ElementFixture, AReferenceRowMissingAPointBeforeFilledRowsIsNamed) {
    ShowWindow();
    MakeRoad().AddCSArcList("kept");
    ShowReference({{"BP", "0", "0"}, {"IP1", "1000", "", "600"}, {"EP", "1000", "1000"}}, "1000");
    for (bool concentric : {false, true}) {
        SCOPED_TRACE(concentric);
        Fill(Grid(),
             {concentric ? std::vector<const char*>{"직선CS", "1000", "0", "-10", "1400", "400", "-10"}
                         : LineRow});
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"동심원 IP 2 번째 줄의 데이터를 확인하시오"}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

// ---------------------------------------------------------------------------------------------
// The IP page's apply passes through the table

TEST_F(ElementFixture, IPApplyRefillsTheTableFromTheRoadItLaid) {
    ShowWindow();
    // BP (0,0), IP1 (N 500, E 0), EP (N 750, E 433.0127019): a 60 degree right turn; R 300 gives
    // BC at 326.7949192 and EC at 640.9541846 (tangent 300 tan 30, arc 300 pi / 3).
    const Rows chain = {{"BP", "0", "0"}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019"}};
    Fill(*Window->HIPGrid, chain);
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Road->nH, 3);
    EXPECT_EQ(Cell(0, 2), "단곡선");
    EXPECT_EQ(Cell(1, 2), "326.7949");
    EXPECT_EQ(Cell(4, 2), "640.9542");
    EXPECT_EQ(Cell(7, 2), "300");
    EXPECT_EQ(Cell(8, 2), "시계");
    EXPECT_EQ(Grid().RowCount(), 5);
    // The road is the pass's own, which the table shows to four decimals; the table applied
    // unedited keeps it.
    const double bc = 500.0 - 300.0 * std::tan(roadcore::Pi / 6.0);
    EXPECT_NEAR(Road->HSeg[1]->StaS, bc, 1e-6);
    EXPECT_NEAR(Road->EndSta, 2.0 * bc + 100.0 * roadcore::Pi, 1e-6);
    const double end = Road->EndSta;
    Window->AdvGlowButton6Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Road->EndSta, end);
}

// Writes the road's plan file and opens it again: it opens, to as many elements, each as expect
// holds the road laid.
void ExpectPlanFileReopens(roadcore::TRoad& road, const QString& path,
                           const std::function<void(roadcore::TRoad&)>& expect) {
    ASSERT_EQ(road.WriteLinear(path.toStdString().c_str()), 1);
    roadcore::TRoad* reopened = roadcore::CreateTRoad();
    std::string detail;
    EXPECT_TRUE(reopened->ReadLinear(path.toStdString().c_str(), &detail)) << detail;
    EXPECT_EQ(reopened->nH, road.nH);
    if (reopened->nH == road.nH) expect(*reopened);
    roadcore::DeleteTRoad(reopened);
}

// A circle within a degree of a half turn that starts the road: its end points' decimals leave
// its centre undecided along the chord's normal by centimetres, so it takes its centre from its
// start, the direction its stations and radius give there, and its radius, as a circle after
// another element does from that one's end. Typed to four decimals, it is laid within 0.1 mm of
// the design (centre, mid-arc point) and a plan file written from it opens to the same road.
TEST_F(ElementFixture, ANearHalfTurnCircleFirstTakesItsCentreFromItsStart) {
    ShowWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const double n0 = 4150000.0, e0 = 310000.0, a0 = 0.3;
    for (double r : {30.0, 60.0, 300.0, 1950.0}) {
        for (double shortOfHalf : {0.7, 1.0, 1.3}) {
            SCOPED_TRACE(testing::Message() << "R " << r << ", " << shortOfHalf << " deg short of a half turn");
            const double sweep = roadcore::Pi - shortOfHalf * roadcore::Pi / 180.0;
            // Right turn: the centre to the right of the start direction.
            const double nc = n0 + r * std::cos(a0 + roadcore::Pi / 2), ec = e0 + r * std::sin(a0 + roadcore::Pi / 2);
            const double back = a0 - roadcore::Pi / 2; // from the centre to the start
            const double n1 = nc + r * std::cos(back + sweep), e1 = ec + r * std::sin(back + sweep);
            const double len = r * sweep, out = a0 + sweep;
            const auto f4 = [](double v) { return QString::number(v, 'f', 4).toStdString(); };
            const std::vector<std::string> circle = {"단곡선", "0.0000", f4(n0), f4(e0), f4(len), f4(n1), f4(e1), f4(r), "시계"};
            const std::vector<std::string> line = {"직선", f4(len), f4(n1), f4(e1), f4(len + 100), f4(n1 + 100 * std::cos(out)),
                                                   f4(e1 + 100 * std::sin(out))};
            gridrows::Empty(Grid());
            for (int c = 0; c < static_cast<int>(circle.size()); ++c)
                Grid().SetCells(c, 1, QString::fromStdString(circle[c]));
            for (int c = 0; c < static_cast<int>(line.size()); ++c)
                Grid().SetCells(c, 2, QString::fromStdString(line[c]));
            Responder->Clear();
            Window->AdvGlowButton6Click(nullptr);
            ASSERT_TRUE(Texts().empty()) << Texts()[0];
            ASSERT_EQ(Road->nH, 2);
            const auto expectDesign = [&](roadcore::TRoad& road) {
                roadcore::THSegment& s = *road.HSeg[0];
                EXPECT_NEAR(std::hypot(s.Xc - nc, s.Yc - ec), 0.0, 1e-4);
                double e = 0, n = 0, d = 0;
                ASSERT_EQ(s.CalcStaCoord(len / 2, e, n, d), 1);
                EXPECT_NEAR(std::hypot(n - (nc + r * std::cos(back + sweep / 2)), e - (ec + r * std::sin(back + sweep / 2))),
                            0.0, 1e-4);
            };
            expectDesign(*Road);
            ExpectPlanFileReopens(*Road, dir.filePath(QStringLiteral("near-half-turn.rod")), expectDesign);
        }
    }
}

// A circle within a degree of a half turn after a straight, in the middle of the road or last,
// typed to the millimetre: the straight's 50 m states its direction to some 3e-5 rad, which about
// a centre 1950 m away is centimetres of arc, while the circle's stations state its sweep to the
// millimetre. It is laid from the direction its stations give, which meets the straight without a
// kink, silently, its mid-arc point within 2 mm of the design, and a plan file written from it
// opens to the same road; a station a metre off is still refused.
TEST_F(ElementFixture, ANearHalfTurnCircleAfterAStraightTakesItsSweepFromItsStations) {
    ShowWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const double r = 1950.0, n0 = 4151234.5678, e0 = 301234.5678;
    const auto f3 = [](double v) { return QString::number(v, 'f', 3).toStdString(); };
    int ran = 0;
    for (bool last : {false, true})
        for (double a0 : {0.3, 1.9, 4.1})
            for (double shortOfHalf : {0.05, 0.3, 0.9}) {
                SCOPED_TRACE(testing::Message() << (last ? "last" : "middle") << ", azimuth " << a0 << ", "
                                                << shortOfHalf << " deg short of a half turn");
                const double n1 = n0 + 50.0 * std::cos(a0), e1 = e0 + 50.0 * std::sin(a0);
                const double sweep = roadcore::Pi - shortOfHalf * roadcore::Pi / 180.0;
                const double nc = n1 + r * std::cos(a0 + roadcore::Pi / 2),
                             ec = e1 + r * std::sin(a0 + roadcore::Pi / 2);
                const double back = a0 - roadcore::Pi / 2; // from the centre to the start
                const double n2 = nc + r * std::cos(back + sweep), e2 = ec + r * std::sin(back + sweep);
                const double len = r * sweep, out = a0 + sweep;
                const std::vector<std::vector<std::string>> rows = {
                    {"직선", "0.000", f3(n0), f3(e0), "50.000", f3(n1), f3(e1)},
                    {"단곡선", "50.000", f3(n1), f3(e1), f3(50 + len), f3(n2), f3(e2), "1950", "시계"},
                    {"직선", f3(50 + len), f3(n2), f3(e2), f3(150 + len), f3(n2 + 100 * std::cos(out)),
                     f3(e2 + 100 * std::sin(out))}};
                gridrows::Empty(Grid());
                for (std::size_t i = 0; i < (last ? 2u : 3u); ++i)
                    for (std::size_t c = 0; c < rows[i].size(); ++c)
                        Grid().SetCells(static_cast<int>(c), static_cast<int>(i) + 1,
                                        QString::fromStdString(rows[i][c]));
                Responder->Clear();
                Window->AdvGlowButton6Click(nullptr);
                ASSERT_TRUE(Texts().empty()) << Texts()[0];
                ASSERT_EQ(Road->nH, last ? 2 : 3);
                const auto expectDesign = [&](roadcore::TRoad& road) {
                    double e = 0, n = 0, d = 0;
                    ASSERT_EQ(road.HSeg[1]->CalcStaCoord(50 + len / 2, e, n, d), 1);
                    EXPECT_NEAR(std::hypot(n - (nc + r * std::cos(back + sweep / 2)),
                                           e - (ec + r * std::sin(back + sweep / 2))),
                                0.0, 2e-3);
                };
                expectDesign(*Road);
                ExpectPlanFileReopens(*Road, dir.filePath(QStringLiteral("near-half-turn.rod")),
                                      expectDesign);
                // Its direction from stations a metre off turns it from the straight: it keeps the
                // straight's, and the metre is named.
                Grid().SetCells(4, 2, QString::fromStdString(f3(51 + len)));
                if (!last) Grid().SetCells(1, 3, QString::fromStdString(f3(51 + len)));
                Responder->Clear();
                Window->AdvGlowButton6Click(nullptr);
                ASSERT_EQ(Texts().size(), 1u);
                EXPECT_NE(Texts()[0].find("2 번째 줄: 측점 길이가 요소 길이와"), std::string::npos)
                    << Texts()[0];
                ++ran;
            }
    EXPECT_EQ(ran, 18);
}

// A table typed to the millimetre whose row starts a few millimetres from where the row before
// ends is accepted, as its digits and the centimetre allow; what is accepted is laid whole: the
// row starts where the row before ends, so that the road has no step there.
TEST_F(ElementFixture, AJointTheCheckAcceptsIsLaidClosed) {
    ShowWindow();
    // A straight north to N 100, then (a) a straight on, (b) a circle of R 300 turning right from
    // its tangent, each typed starting 4 mm east of the straight's end.
    const double a = 50.0 / 300.0; // the arc's sweep
    const auto f3 = [](double v) { return QString::number(v, 'f', 3).toStdString(); };
    const struct {
        const char* Case;
        std::vector<std::string> Row2;
    } cases[] = {
        {"straight", {"직선", "100.000", "100.000", "0.004", "200.000", "200.000", "0.004"}},
        {"circle",
         {"단곡선", "100.000", "100.000", "0.004", "150.000", f3(100.0 + 300.0 * std::sin(a)),
          f3(0.004 + 300.0 - 300.0 * std::cos(a)), "300", "시계"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        gridrows::Empty(Grid());
        Fill(Grid(), {{"직선", "0.000", "0.000", "0.000", "100.000", "100.000", "0.000"}});
        for (int c = 0; c < static_cast<int>(k.Row2.size()); ++c)
            Grid().SetCells(c, 2, QString::fromStdString(k.Row2[c]));
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        ASSERT_TRUE(Texts().empty()) << Texts()[0];
        ASSERT_EQ(Road->nH, 2);
        EXPECT_EQ(Road->HSeg[1]->X1, Road->HSeg[0]->X2);
        EXPECT_EQ(Road->HSeg[1]->Y1, Road->HSeg[0]->Y2);
        double e0 = 0, n0 = 0, e1 = 0, n1 = 0, d = 0;
        ASSERT_EQ(Road->HSeg[0]->CalcStaCoord(100.0, e0, n0, d), 1);
        ASSERT_EQ(Road->HSeg[1]->CalcStaCoord(100.0, e1, n1, d), 1);
        EXPECT_NEAR(std::hypot(e1 - e0, n1 - n0), 0.0, 1e-9);
    }
}

} // namespace
