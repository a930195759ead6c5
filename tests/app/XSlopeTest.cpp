// The cross-slope page in the main window: the columns for the lane counts, the apply with its
// checks and messages, the refill from the road, the lane mirror commands, the cross section of
// a clicked row and the reset.

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "AlignmentState.h"
#include "AppFixture.h"
#include "DrawnEntities.h"
#include "GridRows.h"
#include "XSlopeTable.h"
#include "platform/cad/CadImage.h"
#include "platform/win/MessageBox.h"

namespace {

struct XSlopeFixture : MainWindowFixture {
    using Rows = gridrows::Rows;
    void Fill(const Rows& rows, int firstRow = 1) { gridrows::Fill(*Window->GridXS, rows, firstRow); }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> out;
        for (int c = 0; c < Window->GridXS->ColCount(); ++c)
            out.push_back(Window->GridXS->Cells(c, row).toStdString());
        return out;
    }
    void ChooseLanes(int left, int right) {
        Window->cbCharosuL->setCurrentIndex(left - 1);
        Window->cbCharosuR->setCurrentIndex(right - 1);
        Window->cbCharosuLChange(Window->cbCharosuL);
    }
    static void ExpectSection(const roadcore::CXSlopeSeg* s, double sta,
                              const std::vector<std::pair<double, double>>& pieces) {
        EXPECT_EQ(s->Sta, sta);
        ASSERT_EQ(s->Count, static_cast<int>(pieces.size()));
        for (int k = 0; k < s->Count; ++k) {
            EXPECT_EQ(s->Width[k], pieces[static_cast<std::size_t>(k)].first) << k;
            EXPECT_EQ(s->SlopePct[k], pieces[static_cast<std::size_t>(k)].second) << k;
            EXPECT_EQ(s->Step[k], 0.0) << k;
        }
    }
    // Road with a plan (for the pavement edges) and sections at 0 and 100, two pieces a side.
    void MakeRoadWithSections() {
        if (Road) roadcore::DeleteTRoad(Road);
        Road = roadcore::CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 200, 0, 200, -1));
        Road->CalcLength();
        for (const double sta : {0.0, 100.0})
            for (const bool left : {true, false}) {
                ASSERT_TRUE(Road->AddXSlope(sta, 2, left));
                ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2, 3.5, 0, left));
                ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -4, 2.5, 1, left));
            }
    }
};

// Layout as designed: L = R = 2 gives "2_좌측[%]" ... "2_우측[%]" around the station column 4.
TEST_F(XSlopeFixture, ColumnsFollowTheLaneCountsAndKeepTheCells) {
    EXPECT_EQ(xstable::ColumnTitles(2, 2),
              (QStringList{"2_좌측[%]", "2_좌측[m]", "1_좌측[%]", "1_좌측[m]", "스테이션[m]", "1_우측[m]",
                           "1_우측[%]", "2_우측[m]", "2_우측[%]"}));
    Window->GridXS->SetCells(3, 1, QStringLiteral("keep"));
    ChooseLanes(1, 2);
    EXPECT_EQ(Window->GridXS->ColCount(), 7);
    EXPECT_EQ(Window->GridXS->Tag(), 2);
    EXPECT_EQ(Window->GridXS->Titles(), (QStringList{"1_좌측[%]", "1_좌측[m]", "스테이션[m]", "1_우측[m]",
                                                     "1_우측[%]", "2_우측[m]", "2_우측[%]"}));
    EXPECT_EQ(Window->GridXS->Cells(3, 1), "keep");
    EXPECT_TRUE(Responder->Texts().empty());

    // No lane count chosen: a message, and the columns stay.
    Window->cbCharosuR->setCurrentIndex(-1);
    Window->cbCharosuLChange(Window->cbCharosuR);
    EXPECT_EQ(Responder->Texts(), (std::vector<std::string>{"횡단구배 차선수를 입력하세요."}));
    EXPECT_EQ(Responder->Shown()[0].Caption, "확인");
    EXPECT_EQ(Window->GridXS->ColCount(), 7);
}

// At the default window size the table shows all its columns without scrolling sideways.
TEST_F(XSlopeFixture, EveryColumnFitsTheViewAtTheDefaultSize) {
    ShowWindow();
    Window->pHAlignEd->setCurrentWidget(Window->pXTmp);
    QCoreApplication::processEvents();
    const platform::TAdvStringGrid& grid = *Window->GridXS;
    ASSERT_EQ(grid.ColCount(), 9);
    const int last = grid.ColCount() - 1;
    EXPECT_EQ(grid.columnViewportPosition(0), 0);
    EXPECT_LE(grid.columnViewportPosition(last) + grid.columnWidth(last), grid.viewport()->width());
    for (int c = 0; c <= last; ++c)
        EXPECT_GE(grid.columnWidth(c), grid.fontMetrics().horizontalAdvance(grid.Titles()[c])) << c;
}

TEST_F(XSlopeFixture, ApplyBuildsPairedSectionsAndSetsTheMargin) {
    ShowWindow();
    Fill({{"-4", "2.5", "-2", "3.5", "100", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "200", "3.5", "-3", "3", "-4"}});
    Window->edXSlopeMargin->setText(QStringLiteral("1.5"));
    Window->AdvGlowButton32Click(nullptr);
    EXPECT_TRUE(Responder->Texts().empty());
    ASSERT_EQ(Road->nXL, 2);
    ASSERT_EQ(Road->nXR, 2);
    ExpectSection(Road->XSlopeL[0], 100, {{3.5, -2}, {2.5, -4}});
    ExpectSection(Road->XSlopeR[0], 100, {{3.5, -2}, {2.5, -4}});
    ExpectSection(Road->XSlopeR[1], 200, {{3.5, -3}, {3, -4}});
    EXPECT_EQ(Road->XSlopeMargin, 1.5);
}

TEST_F(XSlopeFixture, ApplyRefusals) {
    const struct {
        const char* Case;
        Rows Table;
        const char* Message;
    } cases[] = {
        {"empty outer lane cell",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"", "2.5", "-2", "3.5", "20", "3.5", "-2", "2.5", "-4"}},
         "2 번째 줄 입력 문제가 있습니다."},
        {"stations 0, 20, 10",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "20", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "10", "3.5", "-2", "2.5", "-4"}},
         "3 번째 줄 입력 문제가 있습니다."},
        // Lanes typed without a station: named, not dropped with the rows below.
        {"row without station",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "20", "3.5", "-2", "2.5", "-4"}},
         "2 번째 줄 입력 문제가 있습니다."},
        {"stations 0, 0",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"}},
         "2 번째 줄 입력 문제가 있습니다."},
        // Mended: both were laid, and every look-up at the second (100.0005) took the first's
        // slopes, the two being one station to it.
        // Mended: laid without a word.
        {"station 2e8",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "2e8", "3.5", "-2", "2.5", "-4"}},
         "2 번째 줄: 도로에 쓸 수 없는 값 2e+08 이 있습니다"},
        {"width 1e20",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "20", "1e20", "-2", "2.5", "-4"}},
         "2 번째 줄: 도로에 쓸 수 없는 값 1e+20 이 있습니다"},
        {"slope -1e9 %",
         {{"-1e9", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "20", "3.5", "-2", "2.5", "-4"}},
         "1 번째 줄: 도로에 쓸 수 없는 값 -1e+09 이 있습니다"},
        {"stations 100, 100.0005",
         {{"-4", "2.5", "-2", "3.5", "100", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "100.0005", "3.5", "-9.9", "2.5", "-4"}},
         "2 번째 줄 입력 문제가 있습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MakeRoadWithSections();
        gridrows::Empty(*Window->GridXS);
        Responder->Clear();
        Fill(c.Table);
        Window->AdvGlowButton32Click(nullptr);
        ASSERT_EQ(Responder->Texts(), (std::vector<std::string>{c.Message}));
        EXPECT_EQ(Responder->Shown()[0].Caption, "주의");
        EXPECT_EQ(Responder->Shown()[0].Flags, static_cast<UINT>(MB_OK | MB_TOPMOST | MB_TASKMODAL));
        // The road keeps its sections.
        EXPECT_EQ(Road->nXL, 2);
        roadcore::DeleteTRoad(Road);
        Road = nullptr;
    }
}

// Mended: an emptied table left the road's old sections beside it (and a save stored them), and
// a table of one section, a slope at one station only, was taken without a word.
TEST_F(XSlopeFixture, EmptyOrOneSectionTableIsRefusedAndChangesNothing) {
    const struct {
        const char* Case;
        Rows Table;
        const char* Message;
    } cases[] = {
        {"empty", {}, "입력된 횡단구배가 없습니다."},
        {"one section",
         {{"-4", "2.5", "-2", "3.5", "50", "3.5", "-2", "2.5", "-4"}},
         "횡단구배는 시작과 끝, 두 개 이상의 스테이션에 입력하십시오."},
    };
    ShowWindow();
    MakeRoadWithSections();
    Window->DrawXSlopeEdges();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        gridrows::Empty(*Window->GridXS);
        Fill(c.Table);
        Window->edXSlopeMargin->setText(QStringLiteral("0.5"));
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton32Click(nullptr);
        EXPECT_EQ(Responder->Texts(), (std::vector<std::string>{c.Message}));
        EXPECT_EQ(AlignmentState(*Window, Road), before);
        EXPECT_EQ(drawn::Count(*PlanView->GetCADImage(), "_XSLOPE"), 2);
    }
}

// A table whose sections the road refuses, or an apply without a lane count, shows its message
// and leaves the road's cross slopes, the tables and the drawing as they were.
TEST_F(XSlopeFixture, RefusedSectionsAndMissingLaneCountChangeNothing) {
    const struct {
        const char* Case;
        Rows Table;
        int LeftIndex; // item index of the left lane count
        const char* Message;
    } cases[] = {
        // The left list says one lane (set from code, so the columns were not rebuilt) while the
        // table has two: the road refuses the second piece.
        {"more lanes than the list says",
         {{"-4", "2.5", "-2", "3.5", "50", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "150", "3.5", "-2", "2.5", "-4"}},
         0,
         "자료에 문제가 있습니다."},
        // 1e-320 is above 0 but the same station for the road: the table's order check, which
        // asks for the road's station tolerance between rows, names the row.
        {"second section at the same station",
         {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "1e-320", "3.5", "-2", "2.5", "-4"}},
         1,
         "2 번째 줄 입력 문제가 있습니다."},
        {"no lane count",
         {{"-4", "2.5", "-2", "3.5", "50", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "150", "3.5", "-2", "2.5", "-4"}},
         -1,
         "횡단구배 차선수를 입력하세요."},
    };
    ShowWindow();
    MakeRoadWithSections();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ChooseLanes(2, 2);
        gridrows::Empty(*Window->GridXS);
        Fill(c.Table);
        Window->cbCharosuL->setCurrentIndex(c.LeftIndex);
        const std::string before = AlignmentState(*Window, Road);
        Responder->Clear();
        Window->AdvGlowButton32Click(nullptr);
        EXPECT_EQ(Responder->Texts(), (std::vector<std::string>{c.Message}));
        EXPECT_EQ(Road->nXL, 2);
        EXPECT_EQ(AlignmentState(*Window, Road), before);
    }
}

TEST_F(XSlopeFixture, MarginThatIsNoNumberIsReportedBeforeTheSectionsChange) {
    ShowWindow();
    MakeRoadWithSections();
    ChooseLanes(2, 2);
    Fill({{"-4", "2.5", "-2", "3.5", "50", "3.5", "-2", "2.5", "-4"},
          {"-4", "2.5", "-2", "3.5", "150", "3.5", "-2", "2.5", "-4"}});
    Window->edXSlopeMargin->setText(QStringLiteral("abc"));
    const std::string before = AlignmentState(*Window, Road);
    Window->AdvGlowButton32->click();
    EXPECT_EQ(Responder->Texts().size(), 1u);
    EXPECT_EQ(AlignmentState(*Window, Road), before);
}

TEST_F(XSlopeFixture, RefillFromTheRoad) {
    MakeRoadWithSections();
    ChooseLanes(1, 1);
    Window->GridXS->SetRowCount(40);
    Window->FillXSlopeGrid();
    EXPECT_EQ(Window->cbCharosuL->currentText(), "2");
    EXPECT_EQ(Window->cbCharosuR->currentText(), "2");
    EXPECT_EQ(Window->GridXS->Tag(), 4);
    ASSERT_EQ(Window->GridXS->RowCount(), 4);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"-4", "2.5", "-2", "3.5", "100", "3.5", "-2", "2.5", "-4"}));
    EXPECT_EQ(Row(3), std::vector<std::string>(9, ""));

    // A right section without a left one at its station keeps a row of its own, with its station.
    ASSERT_TRUE(Road->AddXSlope(150, 1, false));
    ASSERT_TRUE(Road->AddXSlopeDist(150, 0, 1.5, 0.25, 0, false));
    Window->FillXSlopeGrid();
    ASSERT_EQ(Window->GridXS->RowCount(), 5);
    EXPECT_EQ(Row(3), (std::vector<std::string>{"", "", "", "", "150", "0.25", "1.5", "", ""}));
    EXPECT_EQ(Row(4), std::vector<std::string>(9, ""));
}

TEST_F(XSlopeFixture, MirrorCommandsCopyLanesToTheOtherSide) {
    ChooseLanes(2, 1);
    // Columns: 2_좌측[%] 2_좌측[m] 1_좌측[%] 1_좌측[m] 스테이션 1_우측[m] 1_우측[%]
    Fill({{"-4", "2.5", "-2", "3.5", "0", "", ""}, {"-5", "1", "-3", "3", "10", "", ""}});
    Window->GridXS->SelectCell(1, 1);
    Window->N1Click(nullptr);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2"}));
    EXPECT_EQ(Window->GridXS->Cells(5, 2), "");

    // With the current cell in the station column "<----" does nothing.
    Window->GridXS->SetCells(5, 1, QStringLiteral("9"));
    Window->GridXS->SelectCell(4, 1);
    Window->N2Click(nullptr);
    EXPECT_EQ(Window->GridXS->Cells(3, 1), "3.5");

    // From the right side: "<<<<<" for every row with a station.
    Window->GridXS->SelectCell(6, 1);
    Window->N4Click(nullptr);
    EXPECT_EQ(Window->GridXS->Cells(3, 1), "9");
    EXPECT_EQ(Window->GridXS->Cells(3, 2), "");   // row 2's right lane was empty
    EXPECT_EQ(Window->GridXS->Cells(0, 2), "-5"); // lane 2 has no partner on the right

    // ">>>>>" from the left side.
    Window->GridXS->SetCells(3, 2, QStringLiteral("3"));
    Window->GridXS->SetCells(2, 2, QStringLiteral("-3"));
    Window->GridXS->SelectCell(0, 1);
    Window->N3Click(nullptr);
    EXPECT_EQ(Window->GridXS->Cells(5, 2), "3");
    EXPECT_EQ(Window->GridXS->Cells(6, 2), "-3");
    EXPECT_EQ(Window->GridXS->Cells(5, 1), "9");
}

TEST_F(XSlopeFixture, ClickedRowShowsItsCrossSection) {
    ShowWindow();
    MakeRoadWithSections();
    Fill({{"", "", "", "", "abc"}, {"", "", "", "", "40"}});
    Window->edXSSta->setText(QStringLiteral("0.0"));
    Window->GridXSClickCell(Window->GridXS, 1, 2);
    EXPECT_EQ(Window->edXSSta->text(), "0.0");
    EXPECT_TRUE(XSectionView->TmpEntities.empty());
    Window->GridXSClickCell(Window->GridXS, 2, 0);
    EXPECT_EQ(Window->edXSSta->text(), "40");
    // Two pieces a side, between the sections at 0 and 100.
    EXPECT_EQ(drawn::Count(*XSectionView->GetCADImage(), "_XSLOPE"), 4);

    QColor brush;
    Window->GridXSGetCellColor(Window->GridXS, 1, 4, brush);
    EXPECT_EQ(brush, QColor(0xA0, 0xA0, 0xA4));
    QColor other;
    Window->GridXSGetCellColor(Window->GridXS, 1, 3, other);
    EXPECT_FALSE(other.isValid());
}

TEST_F(XSlopeFixture, ResetClearsTheSectionsAndBothTablesButNotBeforeARoadExists) {
    Fill({{"-4", "2.5", "-2", "3.5", "100"}});
    Window->pmInitXteClick(nullptr);
    EXPECT_EQ(Window->GridXS->Cells(4, 1), "100");

    MakeRoadWithSections();
    Window->GridXS2->SetCells(0, 1, QStringLiteral("T1"));
    Window->AdvGlowButton37Click(nullptr);
    EXPECT_EQ(Road->nXL + Road->nXR, 0);
    EXPECT_EQ(Window->GridXS->Cells(4, 1), "");
    EXPECT_EQ(Window->GridXS2->Cells(0, 1), "");
    EXPECT_EQ(Window->GridXS->ColCount(), 9);
}

} // namespace
