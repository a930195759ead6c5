// The coordinate pages: station texts, the station list and table with their key-point labels
// and .csv text, the structure corners, and the pages' handlers in the main window (messages,
// labels, logs, saves and the "_CALC" marks).

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <string>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "FormParts.h"
#include "LongWork.h"
#include "SetOut.h"
#include "StationTable.h"
#include "geocalc/geocalc.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinTypes.h"
#include "roadcore/Constants.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QHeaderView>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

namespace {

using statable::FormatSta;

// ---------------------------------------------------------------------------------------------
// Plain functions

TEST(StationText, Notations) {
    // Expected texts worked by hand from the notation rules: the station rounded to the printed
    // decimals first, so that a kilometre or a 20 m chain that the rounding completes carries.
    const struct {
        int Decimals, Style;
        double Sta;
        const char* Text;
    } cases[] = {
        {3, 0, 3123.123, "3K+123.123"}, {3, 0, -1234.5, "-1K-234.500"},
        {3, 0, 999.9996, "1K+000.000"}, {3, 0, -999.9996, "-1K-000.000"},
        {3, 0, -500.0, "0K-500.000"},   {0, 0, 1500.4, "1K+500"},
        {5, 0, 12.5, "0K+012.5000"},    {3, 1, 3123.123, "No.156+3.123"},
        {3, 1, 39.9996, "No.2"},        {3, 1, 40.0, "No.2"},
        {3, 1, 279.99999, "No.14"},     {3, 2, 279.99999, "No.14"},
        {0, 1, 59.7, "No.3"},           {3, 0, 51958.7095, "51K+958.710"},
        {3, 1, -39.9996, "No.-2"},      {3, 1, -30.0, "No.-1-10.000"},
        {7, 1, 3.14159, "No.0+3.14"},   {3, 2, 40.0, "No.2"},
        {3, 2, 3123.123, "+3.123"},     {1, 2, -25.0, "-5.0"},
        {2, 3, 12.3456, "12.35"},       {9, 7, 1.5, "1.500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSta(c.Decimals, c.Style, c.Sta).toStdString(), c.Text)
            << c.Decimals << " " << c.Style << " " << c.Sta;
}

struct RoadFixture : ::testing::Test {
    roadcore::TRoad* R = roadcore::CreateTRoad();
    ~RoadFixture() override { roadcore::DeleteTRoad(R); }
};

TEST_F(RoadFixture, StationListWorkedExamples) {
    ASSERT_TRUE(R->AddLine(0, 0, 0, 100, 0, 100, -1));
    std::vector<double> list;
    // Chains 20, 40, 60, 80; interval stations 30, 60, 90 (60 once); the ends.
    EXPECT_EQ(statable::CollectStations(R, 20, list, 0, 100, 30), 8);
    EXPECT_EQ(list, (std::vector<double>{0, 20, 30, 40, 60, 80, 90, 100}));
    // Interval 0: boundaries, chains, start and end only.
    EXPECT_EQ(statable::CollectStations(R, 20, list, 0, 100, 0), 6);
    EXPECT_EQ(list, (std::vector<double>{0, 20, 40, 60, 80, 100}));
    // A start and end inside the element; chains strictly between them.
    EXPECT_EQ(statable::CollectStations(R, 20, list, 15, 60, 0), 4);
    EXPECT_EQ(list, (std::vector<double>{15, 20, 40, 60}));
    // No road, or a road that is not Valid: nothing.
    EXPECT_EQ(statable::CollectStations(nullptr, 20, list, 0, 100, 30), 0);
    R->Valid = false;
    EXPECT_EQ(statable::CollectStations(R, 20, list, 0, 100, 30), 0);
    EXPECT_TRUE(list.empty());
}

TEST_F(RoadFixture, StationNearABoundaryIsListedOnce) {
    ASSERT_TRUE(R->AddLine(0, 0, 0, 50, 0, 50, -1));
    ASSERT_TRUE(R->AddLine(50, 0, 50, 100, 0, 100, -1));
    std::vector<double> list;
    // 3 x 16.6668 = 50.0004 lies within 0.001 of the boundary 50 and is not listed.
    ASSERT_EQ(statable::CollectStations(R, 0, list, 0, 100, 16.6668), 7);
    const double expected[] = {0, 16.6668, 33.3336, 50, 66.6672, 83.334, 100};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(list[static_cast<std::size_t>(i)], expected[i], 1e-9);
}

TEST_F(RoadFixture, StartFarBeforeThePlanEnds) {
    // From -1e17 a step of 1 m makes no progress in a double: the walk must still end, listing
    // the plan's whole metres.
    ASSERT_TRUE(R->AddLine(0, 0, 0, 100, 0, 100, -1));
    std::vector<double> list;
    EXPECT_EQ(statable::CollectStations(R, 20, list, -1e17, 100, 1.0), 101);
    EXPECT_DOUBLE_EQ(list.front(), 0.0);
    EXPECT_DOUBLE_EQ(list.back(), 100.0);
}

TEST(KeyPoints, Labels) {
    const auto one = [] { return 1; };
    const auto zero = [] { return 0; };
    const auto never = []() -> int { throw std::runtime_error("not asked"); };
    const struct {
        const char *Before, *After;
        std::function<int()> Row, BeforeNext, Next;
        const char* Label;
    } cases[] = {
        {"Circle", "Clothoid", never, never, never, "EC/BTC"},
        {"CircleCS", "ClothoidPart", one, never, never, "EC/KA"},
        {"Circle", "ClothoidPart", zero, never, never, "EC/KE"},
        {"Circle", "Cubic", never, never, never, "CP/SP"},
        {"Circle", "ClothoidSub", never, never, never, "EC/BCC"},
        {"Circle", "Sine", never, never, never, "EC"},
        {"Circle", "CubicCS", never, never, never, "CP/SP"},
        {"Circle", "Line", never, never, never, ""},
        {"Clothoid", "Line", never, never, never, "ETC"},
        {"Clothoid", "Circle", never, never, never, "ETC/BC"},
        {"ClothoidPart", "Circle", never, one, never, "KE/BC"},
        {"ClothoidPart", "Line", never, zero, never, "KA"},
        {"Cubic", "CircleCS", never, never, never, "PS/PC"},
        {"ClothoidSub", "Circle", never, never, never, "ECC/BC"},
        {"Sine", "Line", never, never, never, "ETC"},
        {"CubicCS", "Circle", never, never, never, "PS/PCC"},
        {"ClothoidCS", "Circle", never, never, never, "ETC/BC"},
        {"Line", "Clothoid", never, never, never, "BTC"},
        {"LineCS", "ClothoidPart", never, never, one, "KA"},
        {"Line", "ClothoidPart", never, never, zero, "KE"},
        {"Line", "Cubic", never, never, never, "SP"},
        {"Line", "ClothoidSub", never, never, never, "BCC"},
        {"Line", "Sine", never, never, never, "BTC"},
        {"Line", "CubicCS", never, never, never, "SP"},
        {"Line", "ClothoidCS", never, never, never, "BTC"},
        {"Line", "Circle", never, never, never, ""},
        {"", "Clothoid", never, never, never, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statable::KeyPointLabel(QString::fromLatin1(c.Before), QString::fromLatin1(c.After), c.Row,
                                          c.BeforeNext, c.Next)
                      .toStdString(),
                  c.Label)
            << c.Before << " -> " << c.After;
}

TEST(StationTableCsv, VisibleTitledColumnsAndEmptyRows) {
    platform::TAdvStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetTitles({QStringLiteral("스테이션"), QStringLiteral("A"), QString(), QStringLiteral("C")});
    grid.SetCells(0, 1, QStringLiteral("0K+000.000"));
    grid.SetCells(1, 1, QStringLiteral("1.0000"));
    grid.SetCells(2, 1, QStringLiteral("untitled"));
    grid.SetCells(3, 1, QStringLiteral("hidden"));
    grid.SetCells(1, 2, QStringLiteral("no station"));
    grid.HideColumn(3);
    EXPECT_EQ(statable::StationTableText(grid).toStdString(), "스테이션,A\r\n0K+000.000,1.0000\r\n\r\n\r\n");
}

// A straight heading north from (E 0, N 0), stations 0 to 100 (the set-out examples' road).
void AddNorthLine(roadcore::TRoad& road) {
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
}

TEST_F(RoadFixture, StructureWorkedExamples) {
    AddNorthLine(*R);
    const double deg = roadcore::Pi / 180;
    const struct {
        const char* Case;
        setout::TPlaceMethod Method;
        double D, W, L, Theta;
        setout::TNE M, A, B, C, D4;
    } cases[] = {
        // Crossing angle 90 degrees on the centre line: P1 (100, -5), P2 (100, 5).
        {"crossing 90",
         setout::pmCrossing,
         0,
         10,
         4,
         90 * deg,
         {100, 0},
         {102, -5},
         {98, -5},
         {98, 5},
         {102, 5}},
        // Turned about the centre, no rotation: the width along the alignment.
        {"centre 0", setout::pmCentre, 0, 10, 4, 0, {100, 0}, {95, -2}, {95, 2}, {105, 2}, {105, -2}},
        {"centre 0, negative sizes",
         setout::pmCentre,
         0,
         -10,
         -4,
         0,
         {100, 0},
         {95, -2},
         {95, 2},
         {105, 2},
         {105, -2}},
        // Width 0: the axis still follows the road (north), so the length lies across it.
        {"centre 0, width 0",
         setout::pmCentre,
         0,
         0,
         4,
         0,
         {100, 0},
         {100, -2},
         {100, 2},
         {100, 2},
         {100, -2}},
        // Centre 5 m right, turned 90 degrees: axis east, P1 (100, 10), P2 (100, 0), b = 270 degrees.
        {"centre 90, d 5",
         setout::pmCentre,
         5,
         10,
         4,
         90 * deg,
         {100, 5},
         {102, 0},
         {98, 0},
         {98, 10},
         {102, 10}},
        // Crossing 90 degrees, centre 5 m left: sigma -1, P1 (100, -5 + 5) nearer the alignment.
        {"crossing 90, d -5",
         setout::pmCrossing,
         -5,
         10,
         4,
         90 * deg,
         {100, -5},
         {102, 0},
         {98, 0},
         {98, -10},
         {102, -10}},
    };
    for (const auto& c : cases) {
        setout::TStructure st;
        ASSERT_TRUE(setout::PlaceStructure(*R, 100, c.D, c.W, c.L, c.Theta, c.Method, st)) << c.Case;
        EXPECT_NEAR(st.S.N, 100, 1e-9) << c.Case;
        EXPECT_NEAR(st.S.E, 0, 1e-9) << c.Case;
        const std::pair<setout::TNE, setout::TNE> pairs[] = {
            {st.M, c.M}, {st.A, c.A}, {st.B, c.B}, {st.C, c.C}, {st.D, c.D4}};
        for (const auto& [got, want] : pairs) {
            EXPECT_NEAR(got.N, want.N, 1e-9) << c.Case;
            EXPECT_NEAR(got.E, want.E, 1e-9) << c.Case;
        }
    }
    setout::TStructure st;
    EXPECT_FALSE(setout::PlaceStructure(*R, 150, 0, 10, 4, 0, setout::pmCentre, st));
}

// ---------------------------------------------------------------------------------------------
// The pages in the main window

struct CoordPageFixture : FolderFixture {
    std::vector<std::string> Texts() const { return Responder->Texts(); }
    QString Sta(int c, int r) const { return Window->GridSta->Cells(c, r); }
    QString Sta2(int c, int r) const { return Window->GridSta2->Cells(c, r); }
    void Settings(const char* s0, const char* s1, const char* interval, const char* chain, const char* left,
                  const char* right) {
        Window->edtSsta->setText(QString::fromUtf8(s0));
        Window->edtEsta->setText(QString::fromUtf8(s1));
        Window->edtInterval->setText(QString::fromUtf8(interval));
        Window->edtInterval2->setText(QString::fromUtf8(chain));
        Window->edtLOffset->setText(QString::fromUtf8(left));
        Window->edtROffset->setText(QString::fromUtf8(right));
    }
    // The "_CALC" overlays of a window as (kind, x, y, text).
    struct TMark {
        std::string Kind;
        double X, Y;
        std::string Text;
    };
    static std::vector<TMark> CalcMarks(const TfPaintBox* view) {
        std::vector<TMark> out;
        for (const auto& e : view->TmpEntities)
            if (e->GroupKey == QLatin1String("_CALC"))
                out.push_back({e->Kind.toStdString(), e->X[0], e->Y[0], e->TextValue.toStdString()});
        return out;
    }
};

// The last row stands for the plan's end and reads as that station, in every notation, though it
// is computed just inside the end.
TEST_F(CoordPageFixture, TheLastRowReadsAsTheEndStation) {
    const struct {
        double End;
        int Style;
        const char* EndText;
        const char* LastRow;
    } cases[] = {
        {280.0, 1, "280", "No.14"},
        {280.0, 2, "280", "No.14"},
        {51958.7095, 0, "51958.710", "51K+958.710"},
    };
    for (const auto& k : cases) {
        if (Road) roadcore::DeleteTRoad(Road);
        Road = roadcore::CreateTRoad();
        ASSERT_TRUE(Road->AddLine(k.End - 280.0, 0, 0, k.End, 0, 280, -1));
        Window->cbStaType->setCurrentIndex(k.Style);
        Settings(QString::number(k.End - 280.0).toUtf8().constData(), k.EndText, "20", "20", "0", "0");
        Window->AdvGlowButton10Click(nullptr);
        const int last = Window->GridSta->RowCount() - 2;
        EXPECT_EQ(Sta(statable::colSta, last).toStdString(), k.LastRow) << k.End << " " << k.Style;
        EXPECT_EQ(Sta(statable::colN, last).toStdString(), "280.0000");
    }
    EXPECT_TRUE(Texts().empty());
}

// A long table: its later rows hold longer texts (kilometres and northings of five digits) than
// the rows in view; every shown column is wide enough for its widest text.
TEST_F(CoordPageFixture, ColumnsFitTheirWidestTextAnywhereInALongTable) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 20000, 0, 20000, -1));
    Settings("0", "20000", "10", "20", "3.5", "0");
    Window->AdvGlowButton10Click(nullptr);
    platform::TAdvStringGrid& grid = *Window->GridSta;
    const int last = grid.RowCount() - 2;
    ASSERT_EQ(Sta(statable::colSta, last).toStdString(), "20K+000.000");
    ASSERT_EQ(Sta(statable::colN, last).toStdString(), "20000.0000");
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (grid.IsHiddenColumn(c)) continue;
        const int needed = grid.fontMetrics().horizontalAdvance(grid.Cells(c, last));
        EXPECT_GT(grid.columnWidth(c), needed) << c;
        EXPECT_GE(grid.columnWidth(c), grid.sizeHintForIndex(grid.model()->index(last - 1, c)).width()) << c;
        // The grid line takes a pixel of the cell: without it the widest text is painted cut.
        EXPECT_GE(grid.columnWidth(c),
                  grid.sizeHintForIndex(grid.model()->index(last - 1, c)).width() + (grid.showGrid() ? 1 : 0))
            << c;
    }
}

// A table of millions of rows is asked about first, one far beyond that refused; either way
// nothing is computed unless the user agrees, and the table shown before stays as it was.
TEST_F(CoordPageFixture, AHugeStationTableIsConfirmedOrRefused) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 52000, 0, 52000, -1));
    Settings("0", "100", "10", "20", "0", "3.5"); // 0, 10, ..., 100: 11 rows
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Window->GridSta->RowCount(), 13);
    const QString before = statable::StationTableText(*Window->GridSta);

    Settings("0", "52000", "0.001", "20", "0", "0"); // 52 million rows
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind("스테이션이 너무 많습니다 (약 52,002,", 0), 0u) << Texts()[0];
    EXPECT_EQ(statable::StationTableText(*Window->GridSta), before);

    // A table stays under a gigabyte at 250 bytes a row: 4.5 million rows are refused. Rows: the
    // interval and full-chain stations of the span plus 2 per element and 2.
    Responder->Clear();
    Settings("0", "45000", "0.01", "20", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"스테이션이 너무 많습니다 (약 4,502,254개, 메모리 약 1,126 MB).\n표는 "
                                                "1,000 MB까지 만들 수 있습니다. 간격을 늘리거나 구간을 줄여 주세요"});
    EXPECT_EQ(statable::StationTableText(*Window->GridSta), before);

    Responder->Clear();
    Responder->AnswerButton(IDNO);
    Settings("0", "52000", "0.02", "20", "0", "0"); // 2.6 million rows
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "스테이션이 약 2,602,604개, 메모리 약 651 MB입니다.\n계산에 시간이 걸리고 메모리를 많이 "
                          "사용합니다. 계속하시겠습니까?");
    EXPECT_EQ(Responder->Shown()[0].Flags & MB_YESNO, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(statable::StationTableText(*Window->GridSta), before);
    EXPECT_TRUE(Window->GridSta->IsHiddenColumn(statable::colLN));
    EXPECT_FALSE(Window->GridSta->IsHiddenColumn(statable::colRN));
    // The view still shows the old rows.
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->GridSta->verticalHeader()->count(), 12);
}

// While the size of a table is asked about or refused, the progress panel reads nothing: the
// work has not begun. The second line of those texts starts without a blank.
TEST_F(CoordPageFixture, TheRowQuestionStandsOverNoProgress) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 52000, 0, 52000, -1));
    const QProgressBar* progress = Window->AdvOfficeStatusBar1->Progress();
    std::vector<bool> progressShown;
    platform::TResponder scripted;
    scripted = platform::SetResponder([&](const platform::TUserRequest& request) {
        progressShown.push_back(progress->isTextVisible());
        return scripted(request);
    });
    const struct {
        const char* Interval;
        unsigned Buttons;
    } cases[] = {{"0.02", MB_YESNO}, {"0.01", MB_OK}}; // asked (2.6 M rows), refused (5.2 M rows)
    for (const auto& k : cases) {
        Responder->Clear();
        progressShown.clear();
        Settings("0", "52000", k.Interval, "20", "0", "0");
        Responder->AnswerButton(IDNO);
        Window->AdvGlowButton10Click(nullptr);
        ASSERT_EQ(Responder->Shown().size(), 1u) << k.Interval;
        EXPECT_EQ(Responder->Shown()[0].Flags & (MB_YESNO | MB_OK), k.Buttons) << k.Interval;
        EXPECT_EQ(progressShown, std::vector<bool>{false}) << k.Interval;
        EXPECT_EQ(Texts()[0].find("\n "), std::string::npos) << Texts()[0];
        EXPECT_NE(Texts()[0].find('\n'), std::string::npos) << Texts()[0];
    }
    platform::SetResponder(scripted);
}

// Long work shows its progress in the status bar's progress panel with the pages disabled; a
// click on the panel or Escape cancels it and leaves no table; afterwards the window is as before.
TEST_F(CoordPageFixture, LongStationWorkShowsProgressAndCanBeCancelled) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 20000, 0, 20000, -1));
    QProgressBar* progress = Window->AdvOfficeStatusBar1->Progress();
    for (const bool byKey : {false, true}) {
        Settings("0", "20000", "1", "20", "0", "0");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = true;
            EXPECT_TRUE(progress->isTextVisible());
            EXPECT_TRUE(progress->format().startsWith("스테이션 계산"));
            EXPECT_FALSE(Window->pBaseDataEd->isEnabled());
            if (byKey) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(Window->GridSta, &escape);
            } else {
                Window->AdvOfficeStatusBar1->ClickPanel(3);
            }
        });
        Window->AdvGlowButton10Click(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_EQ(Window->GridSta->RowCount(), 2) << byKey;
        EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "스테이션 계산을 취소했습니다.");
        EXPECT_TRUE(Window->pBaseDataEd->isEnabled());
        EXPECT_FALSE(progress->isTextVisible());
    }
    // The word of the cancel goes with the press that starts the next command.
    QTest::mouseClick(Window->AdvOfficeStatusBar1->Progress(), Qt::LeftButton);
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "X: Y:");
    // The same work, not cancelled, fills the table; the block-copy panel still answers.
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(Window->GridSta->RowCount(), 20003);
    EXPECT_TRUE(Texts().empty());
    Window->AdvOfficeStatusBar1->ClickPanel(2);
    EXPECT_EQ(GridBlockCopy, 1);
}

// Long work passes the window's events at every step while the returned object lives.
struct TEveryStepPassesEvents {
    TEveryStepPassesEvents() { TLongWork::SetEventInterval(0); }
    ~TEveryStepPassesEvents() { TLongWork::SetEventInterval(100); }
};

// A table cancelled while its list is laid into the grids leaves neither grid inside an update:
// the tables made afterwards are shown whole, every row laid out and the view scrolling over them.
TEST_F(CoordPageFixture, TablesAfterACancelAreShownWhole) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 2000, 0, 2000, -1));
    Settings("0", "2000", "1", "20", "0", "0"); // 2001 rows
    {
        TEveryStepPassesEvents everyStep;
        // Cancelled once the list's rows are being written.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (Window->GridSta->RowCount() > 2) Window->AdvOfficeStatusBar1->ClickPanel(3);
        });
        cancel.start(0);
        Window->AdvGlowButton10Click(nullptr);
    }
    ASSERT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "스테이션 계산을 취소했습니다.");
    platform::TAdvStringGrid& grid = *Window->GridSta;
    for (const char* end : {"2000", "1000"}) {
        Settings("0", end, "1", "20", "0", "0");
        Window->AdvGlowButton10Click(nullptr);
        const int rows = std::atoi(end) + 1;
        ASSERT_EQ(grid.RowCount(), rows + 2) << end;
        grid.scrollToTop();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.verticalHeader()->count(), rows + 1) << end;
        EXPECT_GT(grid.verticalScrollBar()->maximum(), 0) << end;
        // The second row is drawn under the first, with the station it holds.
        const QModelIndex second = grid.model()->index(1, statable::colSta);
        EXPECT_GT(grid.visualRect(second).top(), 0) << end;
        EXPECT_EQ(grid.indexAt(grid.visualRect(second).center()), second) << end;
        EXPECT_EQ(grid.model()->data(second).toString(), "0K+001.000") << end;
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        const QModelIndex last = grid.model()->index(rows - 1, statable::colN);
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(last).center())) << end;
    }
}

// A table cancelled while its rows are written gives their memory back: the heap holds no more
// than before it, the grids' row headers included (their list of rows never shrinks by itself:
// 8 bytes a row, some 64 MB left by a cancelled table of four million rows in both grids).
TEST_F(CoordPageFixture, ACancelledTableGivesItsMemoryBack) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 200000, 0, 200000, -1));
    Window->GridSta->SetRowCount(13);
    const auto heldBytes = [] {
        malloc_trim(0);
        return static_cast<double>(mallinfo2().uordblks);
    };
    const double before = heldBytes();
    Settings("0", "200000", "0.5", "20", "0", "0"); // 400,001 rows
    {
        TEveryStepPassesEvents everyStep;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (Window->GridSta->RowCount() > 400000) Window->AdvOfficeStatusBar1->ClickPanel(3);
        });
        cancel.start(0);
        Window->AdvGlowButton10Click(nullptr);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "스테이션 계산을 취소했습니다.");
    EXPECT_EQ(Window->GridSta->RowCount(), 2);
    EXPECT_LT(heldBytes() - before, 0.5e6);
}

// The progress shows before the slow parts of a table: the first pass of the window's events
// comes before the old table is given back and the stations are collected, and collecting a long
// list reports its progress.
TEST_F(CoordPageFixture, ProgressShowsBeforeTheSlowPartsOfATable) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 20000, 0, 20000, -1));
    Settings("0", "100", "10", "20", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Window->GridSta->RowCount(), 13);
    Settings("0", "20000", "1", "20", "0", "0");
    int rowsAtFirstPass = -1;
    bool progressShown = false;
    QTimer::singleShot(0, [&] {
        rowsAtFirstPass = Window->GridSta->RowCount();
        progressShown = Window->AdvOfficeStatusBar1->Progress()->isTextVisible();
    });
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(rowsAtFirstPass, 13);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(Window->GridSta->RowCount(), 20003);

    std::vector<double> list;
    std::vector<long long> reports;
    const int count = statable::CollectStations(Road, 20, list, 0, 20000, 0.5,
                                                [&](long long listed) { reports.push_back(listed); });
    EXPECT_EQ(count, 40001);
    // One report per 4096 steps of the walks (1000 full chains, 40,000 interval steps).
    EXPECT_GE(reports.size(), 9u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_LE(reports.back(), count);
}

// The computed station table and the result logs take no input: Ctrl+V in the table changes no
// cell and adds no row (so nothing pasted reaches its .csv), typing into a log changes nothing;
// copying from the table and pasting into an input grid still work.
TEST_F(CoordPageFixture, ComputedTablesAndLogsRefusePasteAndTyping) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    Settings("0", "20", "10", "20", "0", "0"); // 0, 10, 20
    Window->AdvGlowButton10Click(nullptr);
    platform::TAdvStringGrid& grid = *Window->GridSta;
    ASSERT_EQ(grid.RowCount(), 5);
    const QString before = statable::StationTableText(grid);
    auto keys = [](QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
    };
    grid.SelectCell(statable::colN, 2);
    keys(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "10.0000\n");
    QApplication::clipboard()->setText("x\ty\n1\t2\n3\t4\n5\t6\n");
    keys(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(statable::StationTableText(grid), before);

    Window->HIPGrid->SelectCell(1, 1);
    keys(Window->HIPGrid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Window->HIPGrid->Cells(1, 1), "x");
    EXPECT_EQ(Window->HIPGrid->Cells(2, 4), "6");

    for (QPlainTextEdit* memo : {Window->Memo1, Window->Memo2}) {
        const QString log = memo->toPlainText();
        memo->setFocus();
        keys(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        keys(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), log) << memo->objectName().toStdString();
    }
}

// The memory of a long table goes back to the system when a small table replaces it.
TEST_F(CoordPageFixture, ASmallTableGivesBackTheMemoryOfALongOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator holds freed memory in its quarantine";
#endif
    const auto residentBytes = [] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly)) return 0.0;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toDouble() * 4096.0 : 0.0;
    };
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 20000, 0, 20000, -1));
    Settings("0", "100", "1", "20", "3.5", "3.5");
    Window->AdvGlowButton10Click(nullptr);
    const double small = residentBytes();
    Settings("0", "20000", "0.1", "20", "3.5", "3.5"); // 200,000 rows
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Window->GridSta->RowCount(), 200003);
    const double large = residentBytes();
    ASSERT_GT(large - small, 20.0e6) << "the long table should take tens of megabytes";
    Settings("0", "100", "1", "20", "3.5", "3.5");
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_LT(residentBytes() - small, (large - small) / 4) << small << " " << large;
}

TEST_F(CoordPageFixture, StationTableOfTheWorkedStraight) {
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    Settings("0", "100", "30", "20", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Window->GridSta->RowCount(), 10); // titles, 8 stations, one empty row
    const char* stations[] = {"0K+000.000", "0K+020.000", "0K+030.000", "0K+040.000",
                              "0K+060.000", "0K+080.000", "0K+090.000", "0K+100.000"};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(Sta(statable::colSta, r).toStdString(), stations[r - 1]) << r;
        EXPECT_EQ(Sta(statable::colType, r).toStdString(), "Line") << r;
        EXPECT_EQ(Sta(statable::colE, r).toStdString(), "0.0000") << r;
        EXPECT_EQ(Sta2(statable::col2Index, r).toStdString(), "0") << r;
    }
    // The ends are computed 0.00001 inside the plan.
    EXPECT_EQ(Sta(statable::colN, 1).toStdString(), "0.0000");
    EXPECT_EQ(Sta(statable::colN, 3).toStdString(), "30.0000");
    EXPECT_EQ(Sta2(statable::col2Sta, 1).toStdString(), "0.0000");
    EXPECT_EQ(Sta2(statable::col2Sta, 8).toStdString(), "100.0000");
    EXPECT_EQ(Sta(statable::colN, 8).toStdString(), "100.0000");
    EXPECT_TRUE(Sta(statable::colZ, 1).isEmpty()); // no profile
    EXPECT_TRUE(Sta(statable::colSta, 9).isEmpty());
    for (int c = statable::colLN; c <= statable::colRZ; ++c)
        EXPECT_TRUE(Window->GridSta->IsHiddenColumn(c)) << c;

    // Saved: only the visible columns, the empty last row as an empty line, code page 949.
    const QString path = Path("table.csv");
    Responder->AnswerPath(path.toStdString());
    Window->AdvGlowButton20Click(nullptr);
    ASSERT_EQ(Responder->Shown().size(), 1u);
    EXPECT_EQ(Responder->Shown()[0].DefaultExt, "csv");
    const QByteArray csv = QByteArray::fromStdString(ReadBytes(path));
    // "스테이션,중심 [N],중심 [E],중심 [Z],선형" in CP949 (KS X 1001 codes of each syllable).
    const QByteArray title =
        QByteArray("\xBD\xBA\xC5\xD7\xC0\xCC\xBC\xC7,\xC1\xDF\xBD\xC9 [N],\xC1\xDF\xBD\xC9 [E],"
                   "\xC1\xDF\xBD\xC9 [Z],\xBC\xB1\xC7\xFC\r\n");
    EXPECT_TRUE(csv.startsWith(title));
    EXPECT_TRUE(csv.contains("\r\n0K+030.000,30.0000,0.0000,,Line\r\n"));
    EXPECT_TRUE(csv.endsWith("0K+100.000,100.0000,0.0000,,Line\r\n\r\n"));
    EXPECT_EQ(csv.count("\r\n"), 10);

    // A save that fails says so in Korean, with the file and what to do; the old file stays.
    Responder->Clear();
    Responder->AnswerPath(Path("missing/table.csv").toStdString());
    Window->AdvGlowButton20Click(nullptr);
    EXPECT_EQ(Texts().back(), "스테이션 표 파일을 저장하지 못했습니다.\n" + Path("missing/table.csv").toStdString() +
                                  "\n폴더가 있고 쓸 수 있는지 확인한 뒤 다시 저장하거나 다른 곳에 저장해 주세요.");
}

// The whole table of a road with every part a row can come from, as the user saves it: a
// straight north from the origin (0 to 100), an entering clothoid (A 60, R 120, 30 m), a circle
// (R 120, 30 m), a break in the stationing from 160 to 200, and a straight on the circle's end
// tangent (0.375 rad) to 250; a grade of +2 % from 10, a vertical curve from 80 to 120 down to
// -2 %, and -2 % to the end; stations every 17 m (which divides no length), chains of 20 m, edges
// 3 m left and 2 m right. Expected rows worked independently: the clothoid by Fresnel integrals
// to 40 digits, the circle and the straights in closed form, the edges along the right-hand normal
// (cos t, -sin t) of the azimuth t, the ends 0.00001 inside the plan, no row inside the break;
// the element end points and the lines printed by tests/reference/station_table.py (mpmath).
TEST_F(CoordPageFixture, StationTableOfEveryKindOfRow) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddClothoid(100, 0, 100, 130, 1.24860560410641806, 129.953158896196153, 120, 60, 0, 1));
    ASSERT_TRUE(Road->AddCircle(130, 1.24860560410641806, 129.953158896196153, 160, 8.65141104214818950,
                                158.944894380294538, 120, -1));
    ASSERT_TRUE(Road->AddLine(200, 8.65141104214818950, 158.944894380294538, 250, 26.9650374964505676,
                              205.470275475910253, -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 80, 11.6, 2));
    ASSERT_TRUE(Road->AddCurveV(80, 11.6, 120, 11.6, 2, -2));
    ASSERT_TRUE(Road->AddLineV(120, 11.6, 250, 9, -2));
    Road->CalcLength();
    Settings("0", "250", "17", "20", "3", "2");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_TRUE(Texts().empty());

    const QString path = Path("every.csv");
    Responder->AnswerPath(path.toStdString());
    Window->AdvGlowButton20Click(nullptr);
    const std::string csv = ReadBytes(path);
    const std::size_t titleEnd = csv.find("\r\n");
    ASSERT_NE(titleEnd, std::string::npos);
    EXPECT_EQ(csv.substr(titleEnd + 2),
              "0K+000.000,0.0000,0.0000,10.0000,Line,0.0000,-3.0000,10.0000,0.0000,2.0000,10.0000\r\n"
              "0K+017.000,17.0000,0.0000,10.3400,Line,17.0000,-3.0000,10.3400,17.0000,2.0000,10.3400\r\n"
              "0K+020.000,20.0000,0.0000,10.4000,Line,20.0000,-3.0000,10.4000,20.0000,2.0000,10.4000\r\n"
              "0K+034.000,34.0000,0.0000,10.6800,Line,34.0000,-3.0000,10.6800,34.0000,2.0000,10.6800\r\n"
              "0K+040.000,40.0000,0.0000,10.8000,Line,40.0000,-3.0000,10.8000,40.0000,2.0000,10.8000\r\n"
              "0K+051.000,51.0000,0.0000,11.0200,Line,51.0000,-3.0000,11.0200,51.0000,2.0000,11.0200\r\n"
              "0K+060.000,60.0000,0.0000,11.2000,Line,60.0000,-3.0000,11.2000,60.0000,2.0000,11.2000\r\n"
              "0K+068.000,68.0000,0.0000,11.3600,Line,68.0000,-3.0000,11.3600,68.0000,2.0000,11.3600\r\n"
              "0K+080.000,80.0000,0.0000,11.6000,Line,80.0000,-3.0000,11.6000,80.0000,2.0000,11.6000\r\n"
              "0K+085.000,85.0000,0.0000,11.6875,Line,85.0000,-3.0000,11.6875,85.0000,2.0000,11.6875\r\n"
              "0K+100.000,100.0000,0.0000,11.8000,BTC,100.0000,-3.0000,11.8000,100.0000,2.0000,11.8000\r\n"
              "0K+102.000,102.0000,0.0004,11.7980,Clothoid,102.0017,-2.9996,11.7980,101.9989,2.0004,11.7980\r\n"
              "0K+119.000,118.9952,0.3175,11.6195,Clothoid,119.1456,-2.6787,11.6195,118.8950,2.3150,11.6195\r\n"
              "0K+120.000,119.9938,0.3703,11.6000,Clothoid,120.1604,-2.6251,11.6000,119.8828,2.3672,11.6000\r\n"
              "0K+130.000,129.9532,1.2486,11.4000,ETC/BC,130.3272,-1.7280,11.4000,129.7038,3.2330,11.4000\r\n"
              "0K+136.000,135.8852,2.1451,11.2800,Circle,136.4075,-0.8090,11.2800,135.5370,4.1146,11.2800\r\n"
              "0K+140.000,139.8117,2.9071,11.2000,Circle,140.4322,-0.0280,11.2000,139.3981,4.8638,11.2000\r\n"
              "0K+153.000,152.3603,6.2789,10.9400,Circle,153.2945,3.4280,10.9400,151.7375,8.1794,10.9400\r\n"
              "0K+160.000,158.9449,8.6514,10.8000,Circle,160.0437,5.8599,10.8000,158.2123,10.5124,10.8000\r\n"
              "0K+200.000,158.9449,8.6514,10.0000,Line,160.0437,5.8599,10.0000,158.2123,10.5124,10.0000\r\n"
              "0K+204.000,162.6669,10.1165,9.9200,Line,163.7657,7.3250,9.9200,161.9344,11.9775,9.9200\r\n"
              "0K+220.000,177.5550,15.9769,9.6000,Line,178.6539,13.1853,9.6000,176.8225,17.8379,9.6000\r\n"
              "0K+221.000,178.4856,16.3431,9.5800,Line,179.5844,13.5516,9.5800,177.7530,18.2041,9.5800\r\n"
              "0K+238.000,194.3042,22.5698,9.2400,Line,195.4030,19.7782,9.2400,193.5716,24.4308,9.2400\r\n"
              "0K+240.000,196.1652,23.3023,9.2000,Line,197.2640,20.5108,9.2000,195.4327,25.1633,9.2000\r\n"
              "0K+250.000,205.4703,26.9650,9.0000,Line,206.5691,24.1735,9.0000,204.7377,28.8260,9.0000\r\n"
              "\r\n");
    // The number column holds each station as listed; the rows name their elements.
    EXPECT_EQ(Sta2(statable::col2Sta, 12).toStdString(), "102.0000");
    EXPECT_EQ(Sta2(statable::col2Index, 12).toStdString(), "1");
    EXPECT_EQ(Sta2(statable::col2Index, 20).toStdString(), "3");
    EXPECT_EQ(Sta2(statable::col2Label, 15).toStdString(), "ETC/BC");
    EXPECT_EQ(Sta2(statable::col2Sta, 26).toStdString(), "250.0000");
}

TEST_F(CoordPageFixture, EdgesAndElevations) {
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    // Grade 10 % from elevation 10: 15 at station 50.
    ASSERT_TRUE(Road->AddLineV(0, 10, 100, 20, 10));
    Settings("50", "50", "0", "0", "3", "2");
    Window->AdvGlowButton10Click(nullptr);
    // One row: no boundary lies between start and end. The right-hand normal points east.
    ASSERT_EQ(Window->GridSta->RowCount(), 3);
    EXPECT_EQ(Sta(statable::colSta, 1).toStdString(), "0K+050.000");
    EXPECT_EQ(Sta(statable::colZ, 1).toStdString(), "15.0000");
    EXPECT_EQ(Sta(statable::colLN, 1).toStdString(), "50.0000");
    EXPECT_EQ(Sta(statable::colLE, 1).toStdString(), "-3.0000");
    EXPECT_EQ(Sta(statable::colLZ, 1).toStdString(), "15.0000");
    EXPECT_EQ(Sta(statable::colRE, 1).toStdString(), "2.0000");
    for (int c = statable::colLN; c <= statable::colRZ; ++c)
        EXPECT_FALSE(Window->GridSta->IsHiddenColumn(c)) << c;
}

TEST_F(CoordPageFixture, KeyPointLabelsOfATransitionCurve) {
    // Line, entering clothoid (A 60, R 120, 30 m), circle, leaving clothoid, line. The end points
    // are only approximate: the labels depend on the kinds and the boundaries.
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddClothoid(100, 0, 100, 130, 1.25, 129.953, 120, 60, 0, 1));
    ASSERT_TRUE(Road->AddCircle(130, 1.25, 129.953, 160, 5, 159.5, 120, -1));
    ASSERT_TRUE(Road->AddClothoid(160, 5, 159.5, 190, 9, 189, 120, 60, 0.5, 0));
    ASSERT_TRUE(Road->AddLine(190, 9, 189, 290, 50, 280, -1));
    Settings("0", "290", "0", "0", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    const char* types[] = {"Line", "BTC", "ETC/BC", "EC/BTC", "ETC", "Line"};
    const char* labels[] = {"", "BTC", "ETC/BC", "EC/BTC", "ETC", ""};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(Sta(statable::colType, r).toStdString(), types[r - 1]) << r;
        EXPECT_EQ(Sta2(statable::col2Label, r).toStdString(), labels[r - 1]) << r;
    }
}

// An interval of the list's own tolerance loses no station: 0 to 20 every 0.001 m is 20,001
// rows, each at start + k x interval (repeated addition drifts, and half its stations fell
// within the tolerance of the one before).
TEST_F(CoordPageFixture, IntervalStationsOfTheToleranceAreAllListed) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 20, 0, 20, -1));
    Settings("0", "20", "0.001", "20", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_TRUE(Texts().empty());
    ASSERT_EQ(Window->GridSta->RowCount(), 20003);
    int checked = 0;
    for (int k = 0; k <= 20000; k += 7) {
        ASSERT_EQ(Sta(statable::colSta, k + 1), FormatSta(3, 0, k * 0.001)) << k;
        ++checked;
    }
    EXPECT_EQ(checked, 2858);
    EXPECT_EQ(Sta(statable::colN, 12346).toStdString(), "12.3450");
}

// A boundary whose station has more decimals than the table's number column shows: its row is
// computed at the boundary itself, not at the number the row shows (100.0000 for 100.00004),
// which lies 0.04 mm before it.
TEST_F(CoordPageFixture, RowsAreComputedAtTheRoadsStationsNotAtTheirShownNumbers) {
    Road = roadcore::CreateTRoad();
    const double b = 100.00004;
    ASSERT_TRUE(Road->AddLine(0, 0, 0.00003, b, 0, b + 0.00003, -1));
    ASSERT_TRUE(Road->AddLine(b, 0, b + 0.00003, 200, 0, 200.00003, -1));
    Settings("0", "200", "50", "0", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_TRUE(Texts().empty());
    const char* rows[][3] = {{"0K+050.000", "50.0000", "50.0000"},
                             {"0K+100.000", "100.0000", "100.0001"},
                             {"0K+150.000", "150.0000", "150.0000"}};
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(Sta(statable::colSta, r).toStdString(), rows[r - 2][0]) << r;
        EXPECT_EQ(Sta2(statable::col2Sta, r).toStdString(), rows[r - 2][1]) << r;
        EXPECT_EQ(Sta(statable::colN, r).toStdString(), rows[r - 2][2]) << r;
    }
}

TEST_F(CoordPageFixture, MissingElementIndexEndsWithErrorAndKeepsRows) {
    // A ClothoidPart after a line needs the element of the row after the boundary; beyond the
    // table there is none.
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddClothoidPart(100, 0, 100, 120, 0.3, 120, 200, 400, 100, 0, 1));
    Settings("0", "120", "0", "0", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error - 0028"});
    EXPECT_EQ(Sta(statable::colN, 1).toStdString(), "0.0000");
    EXPECT_EQ(Sta(statable::colType, 3).toStdString(), "ClothoidPart");
}

TEST_F(CoordPageFixture, TableRowsAreTheRoadsValuesAtTheListedStations) {
    // A straight and a quarter circle with a profile, listed every 0.37 m (stations added up, so
    // most differ from their four-decimal text in the last bits). Every row holds the road's
    // values at the station its number column shows, in the number pattern; the first row's
    // station is taken 0.00001 inside the plan.
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddCircle(100, 0, 100, 100 + 25 * roadcore::Pi, 50, 150, 50, -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 200, 30, 10));
    Road->CalcLength();
    Settings("0", "170", "0.37", "20", "3.5", "2");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_TRUE(Texts().empty());
    const int rows = Window->GridSta->RowCount() - 2;
    ASSERT_GT(rows, 450);
    const QString pattern = QStringLiteral("0.0000");
    for (int r = 1; r <= rows; ++r) {
        double x = StrToFloat(Sta2(statable::col2Sta, r));
        if (x <= 0) x = statable::EndStationInset;
        double E, N, a;
        int seg;
        ASSERT_EQ(Road->CalcStaCoord(x, E, N, a, seg), 1) << r;
        const std::pair<int, double> cells[] = {
            {statable::colN, N},
            {statable::colE, E},
            {statable::colZ, Road->CalcElev(x)},
            {statable::colLN, N - std::cos(a) * 3.5},
            {statable::colLE, E - std::sin(a) * 3.5},
            {statable::colRN, N + std::cos(a) * 2},
            {statable::colRE, E + std::sin(a) * 2},
        };
        EXPECT_EQ(Sta(statable::colSta, r), FormatSta(3, 0, x)) << r;
        for (const auto& [col, value] : cells)
            ASSERT_EQ(Sta(col, r), FormatFloat(pattern, value)) << "row " << r << " column " << col;
    }
}

TEST_F(CoordPageFixture, GapRowKeepsOnlyItsStation) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddLine(100, 0, 100, 200, 0, 200, -1));
    ASSERT_TRUE(Road->AddLine(250, 0, 250, 300, 0, 300, -1));
    Settings("0", "300", "0", "0", "0", "0");
    Window->CalcStaTable({50, 220, 280});
    ASSERT_EQ(Window->GridSta->RowCount(), 5);
    EXPECT_EQ(Sta(statable::colSta, 2).toStdString(), "0K+220.000");
    for (int c = 1; c < statable::StaColCount; ++c)
        EXPECT_TRUE(Sta(c, 2).isEmpty()) << c;
    EXPECT_TRUE(Sta2(statable::col2Index, 2).isEmpty());
    EXPECT_EQ(Sta(statable::colN, 3).toStdString(), "280.0000");
}

// Each refusal of the list or the apply names its reason, and the table shown before stays.
TEST_F(CoordPageFixture, ListMessages) {
    const struct {
        const char* Case;
        bool WithRoad;
        const char *Interval, *End;
        const char* Message;
    } cases[] = {
        {"no road", false, "10", "100", "도로 선형이 없습니다."},
        {"interval too small", true, "0.0005", "100", "계산 간격이 너무 작습니다.\n 다시 입력해 주세요"},
        {"empty end", true, "10", "", "자료를 모두 입력해 주세요"},
        {"not a number", true, "10", "1OO", "자료에 이상이 있습니다.\n 다시 입력해 주세요"},
    };
    QString shown;
    for (const auto& c : cases) {
        if (c.WithRoad && !Road) {
            Road = roadcore::CreateTRoad();
            AddNorthLine(*Road);
            // A table on screen: a refused list is no reason to lose it.
            Settings("0", "100", "10", "20", "0", "3.5");
            Responder->Clear();
            Window->AdvGlowButton10Click(nullptr);
            ASSERT_TRUE(Texts().empty());
            ASSERT_EQ(Window->GridSta->RowCount(), 13);
            shown = statable::StationTableText(*Window->GridSta);
        }
        Responder->Clear();
        Settings("0", c.End, c.Interval, "20", "0", "3.5");
        for (const bool apply : {false, true}) {
            Responder->Clear();
            apply ? Window->AdvGlowButton10Click(nullptr) : Window->AdvGlowButton21Click(nullptr);
            EXPECT_EQ(Texts(), std::vector<std::string>{c.Message}) << c.Case;
            EXPECT_EQ(Responder->Shown()[0].Caption, "주의") << c.Case;
            if (c.WithRoad) {
                EXPECT_EQ(statable::StationTableText(*Window->GridSta), shown) << c.Case << apply;
                EXPECT_EQ(Sta2(statable::col2Sta, 11).toStdString(), "100.0000") << c.Case << apply;
            }
        }
    }
    Road->Valid = false;
    Responder->Clear();
    Window->AdvGlowButton10Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"오류가 있는 선형입니다."});
}

TEST_F(CoordPageFixture, SelectedRowIsMarked) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    Settings("0", "100", "50", "0", "0", "0");
    Window->AdvGlowButton10Click(nullptr);
    bool can = true;
    // No profile: the plan mark only.
    Window->GridStaSelectCell(Window->GridSta, 0, 2, can);
    auto plan = CalcMarks(PlanView);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Kind, "PT");
    EXPECT_DOUBLE_EQ(plan[0].X, 0.0);
    EXPECT_DOUBLE_EQ(plan[0].Y, 50.0);
    EXPECT_TRUE(CalcMarks(ProfileView).empty());

    ASSERT_TRUE(Road->AddLineV(0, 10, 100, 20, 10));
    Window->AdvGlowButton10Click(nullptr);
    Window->GridStaSelectCell(Window->GridSta2, 0, 2, can);
    EXPECT_EQ(CalcMarks(PlanView).size(), 1u);
    auto profile = CalcMarks(ProfileView);
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_DOUBLE_EQ(profile[0].X, 50.0);
    EXPECT_DOUBLE_EQ(profile[0].Y, 15.0);
    // An empty row marks nothing and keeps the marks.
    Window->GridStaSelectCell(Window->GridSta, 0, 4, can);
    EXPECT_EQ(CalcMarks(PlanView).size(), 1u);
    // Hiding the list page removes them.
    Window->pCoordListHide(nullptr);
    EXPECT_TRUE(CalcMarks(PlanView).empty());
    EXPECT_TRUE(CalcMarks(ProfileView).empty());
}

TEST_F(CoordPageFixture, DefaultStations) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(10, 0, 0, 110, 0, 100, -1));
    Window->edtSsta->setText(QStringLiteral("0"));
    Window->edtEsta->setText(QStringLiteral("55"));
    Window->AdvPanel2Enter(nullptr);
    EXPECT_EQ(Window->edtSsta->text().toStdString(), "10.000");
    EXPECT_EQ(Window->edtEsta->text().toStdString(), "55");
    Window->edtEstaDblClick(nullptr);
    EXPECT_EQ(Window->edtEsta->text().toStdString(), "110.000");
    Window->edtSsta->setText(QStringLiteral("30"));
    ShowWindow();
    Window->pCoordEd->setCurrentWidget(Window->pCoordList);
    Window->pCoordShow(nullptr);
    EXPECT_EQ(Window->edtSsta->text().toStdString(), "10.000");
}

TEST_F(CoordPageFixture, PagerAndDoubleClicksReachTheHandlers) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(10, 0, 0, 110, 0, 100, -1));
    Window->edtSsta->setText(QStringLiteral("0"));
    Window->pCoordEd->setCurrentWidget(Window->pCoordFind);
    PlanView->AddTmpPoint(14, 255, 1, 2, 10, QStringLiteral("_CALC"), QStringLiteral("_CALC"));
    Window->pCoordEd->setCurrentWidget(Window->pCoordList); // shown: the defaults replace "0"
    EXPECT_EQ(Window->edtSsta->text().toStdString(), "10.000");
    EXPECT_EQ(CalcMarks(PlanView).size(), 1u);
    Window->pCoordEd->setCurrentWidget(Window->pCoordRect); // hidden: the marks go
    EXPECT_TRUE(CalcMarks(PlanView).empty());
    Window->edtEsta->setText(QStringLiteral("55"));
    QTest::mouseDClick(Window->edtEsta, Qt::LeftButton);
    EXPECT_EQ(Window->edtEsta->text().toStdString(), "110.000");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CoordPageFixture, CoordinatesFromStationAndBack) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    Window->edtSta->setText(QStringLiteral("100"));
    Window->edtOffset->setText(QStringLiteral("0"));
    Window->AdvGlowButton12Click(nullptr);
    EXPECT_EQ(Window->lblNN1->text().toStdString(), "100.0000");
    EXPECT_EQ(Window->lblEE1->text().toStdString(), "0.0000");
    EXPECT_EQ(Window->lblType->text().toStdString(), "Line");
    EXPECT_TRUE(Window->lblZZ1->text().isEmpty());
    Window->edtOffset->setText(QStringLiteral("5"));
    Window->AdvGlowButton12Click(nullptr);
    EXPECT_EQ(Window->lblEE1->text().toStdString(), "5.0000"); // offsets positive to the right
    EXPECT_EQ(Window->edE->text().toStdString(), "5.0000");
    EXPECT_EQ(Window->edT->text().toStdString(), "Line");
    ASSERT_EQ(CalcMarks(PlanView).size(), 1u);
    EXPECT_DOUBLE_EQ(CalcMarks(PlanView)[0].X, 5.0);
    EXPECT_TRUE(Window->Memo1->toPlainText().endsWith(QStringLiteral(
        "스테이션 : 100\n옵셋 : 5\n선형 : Line\nN : 100.0000\nE : 5.0000\nZ : \n--------------------")));
    // Beyond the end.
    Window->edtSta->setText(QStringLiteral("150"));
    Window->AdvGlowButton12Click(nullptr);
    EXPECT_TRUE(Window->Memo1->toPlainText().endsWith(QStringLiteral("\n계산 실패")));
    EXPECT_TRUE(Window->lblNN1->text().isEmpty());
    // Text that is no number is named with its field, and what to do.
    const struct {
        QLineEdit* Edit;
        const char* Text;
        const char* Field;
        QPushButton* Button;
    } typos[] = {{Window->edtSta, "1O0", "스테이션", Window->AdvGlowButton12},
                 {Window->edtOffset, "5m", "옵셋", Window->AdvGlowButton12},
                 {Window->edtN, "4O", "N", Window->AdvGlowButton13},
                 {Window->edtE, "e", "E", Window->AdvGlowButton13}};
    Window->edtN->setText(QStringLiteral("40"));
    Window->edtE->setText(QStringLiteral("0"));
    for (const auto& k : typos) {
        const QString kept = k.Edit->text();
        k.Edit->setText(QString::fromUtf8(k.Text));
        Responder->Clear();
        k.Button->click();
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string(k.Field) + " 값이 숫자가 아닙니다.\n'" + k.Text +
                                                    "'은(는) 올바른 숫자가 아닙니다.\n숫자로 고쳐 입력한 뒤 다시 "
                                                    "계산해 주세요."});
        k.Edit->setText(kept);
    }
    Responder->Clear();

    Window->edtN->setText(QStringLiteral("40"));
    Window->edtE->setText(QStringLiteral("-2.5"));
    Window->AdvGlowButton13Click(nullptr);
    EXPECT_EQ(Window->lblSta2->text().toStdString(), "40.000");
    EXPECT_EQ(Window->lblOff2->text().toStdString(), "-2.5000");
    EXPECT_EQ(Window->edS->text().toStdString(), "40.000");
    EXPECT_TRUE(Window->edN->text().isEmpty());
    EXPECT_TRUE(Window->Memo1->toPlainText().endsWith(QStringLiteral(
        "N : 40\nE : -2.5\nZ : \n스테이션 : 40.000\n옵셋 : -2.5000\n선형 : Line\n--------------------")));
    // A point whose foot lies before the start: no element holds it.
    Window->edtN->setText(QStringLiteral("-50"));
    Window->AdvGlowButton13Click(nullptr);
    EXPECT_TRUE(Window->Memo1->toPlainText().endsWith(QStringLiteral("\n계산 실패 - 선형 없음")));
    EXPECT_TRUE(Window->lblSta2->text().isEmpty());
}

// Offsets, widths and lengths that no road has are refused as wrong numbers, before anything is
// computed or shown; a text that is no number, reported by a handler without a guard number, is
// reported in the program's language.
TEST_F(CoordPageFixture, SetOutValuesNoRoadCanHaveAreRefused) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    Window->edtSta->setText(QStringLiteral("50"));
    Window->edtOffset->setText(QStringLiteral("1e300"));
    Window->AdvGlowButton12Click(nullptr);
    EXPECT_TRUE(Window->lblNN1->text().isEmpty());
    EXPECT_TRUE(Window->lblEE1->text().isEmpty());

    const struct {
        const char *Offset, *Width, *Length;
    } structures[] = {{"1e300", "10", "4"}, {"0", "-1e300", "4"}, {"0", "10", "200000"}};
    Window->edtSta4Pt->setText(QStringLiteral("50"));
    Window->edtA4Pt->setText(QStringLiteral("0"));
    for (const auto& k : structures) {
        Window->edtOff4Pt->setText(k.Offset);
        Window->edtW4Pt->setText(k.Width);
        Window->edtH4Pt->setText(k.Length);
        Window->AdvGlowButton19Click(nullptr);
        EXPECT_TRUE(Window->lblNA->text().isEmpty()) << k.Offset << " " << k.Width << " " << k.Length;
    }
    EXPECT_EQ(Texts(), std::vector<std::string>(4, "숫자가 틀립니다"));

    Responder->Clear();
    Window->edXSSta->setText(QStringLiteral("abc"));
    Window->AdvGlowButton35->setEnabled(true);
    Window->AdvGlowButton35->click();
    EXPECT_EQ(Texts(), std::vector<std::string>{"'abc'은(는) 올바른 숫자가 아닙니다."});
}

TEST_F(CoordPageFixture, StructureInTheWindow) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    AddNorthLine(*Road);
    ASSERT_TRUE(Road->AddLineV(0, 10, 100, 20, 10));
    Window->edtSta4Pt->setText(QStringLiteral("100"));
    Window->edtOff4Pt->setText(QStringLiteral("0"));
    Window->edtW4Pt->setText(QStringLiteral("10"));
    Window->edtH4Pt->setText(QStringLiteral("4"));
    Window->edtA4Pt->setText(QStringLiteral("0.0000"));
    Window->rb4Pt->SetItemIndex(1);
    Window->AdvGlowButton19Click(nullptr);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Window->lblNA->text().toStdString(), "95.0000");
    EXPECT_EQ(Window->lblEA->text().toStdString(), "-2.0000");
    EXPECT_EQ(Window->lblND->text().toStdString(), "105.0000");
    // A and B (station 95) have an elevation; C and D lie beyond the end: hidden, no profile mark.
    EXPECT_FALSE(Window->lblZA->isHidden());
    EXPECT_EQ(Window->lblZA->text().toStdString(), "19.5000");
    EXPECT_TRUE(Window->lblZC->isHidden());
    EXPECT_TRUE(Window->lblZD->isHidden());
    const auto profile = CalcMarks(ProfileView);
    int letters = 0;
    for (const auto& m : profile) {
        if (m.Kind != "TEXT") continue;
        ++letters;
        EXPECT_TRUE(m.Text == "S" || m.Text == "M" || m.Text == "A" || m.Text == "B") << m.Text;
    }
    EXPECT_EQ(letters, 4);
    // Plan: 6 marks, 5 lines, 5 letters.
    int pts = 0, lines = 0, texts = 0;
    for (const auto& m : CalcMarks(PlanView))
        (m.Kind == "PT" ? pts : m.Kind == "LINE" ? lines : texts)++;
    EXPECT_EQ(pts, 6);
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(texts, 5);
    EXPECT_TRUE(Window->Memo2->toPlainText().contains(QStringLiteral(
        "중심각회전 계산결과\n스테이션 : 100\n중심옵셋 : 0\n폭 : 10\n길이 : 4\n교각 : 0.0000\n"
        "-----------------\nSTA좌표[N,E] (100.0000, 0.0000)\n중심좌표[N,E] (100.0000, 0.0000)\n"
        "A 좌표[N,E] (95.0000, -2.0000)\n")));
    EXPECT_TRUE(Window->Memo2->toPlainText().endsWith(
        QStringLiteral("D 좌표[N,E] (105.0000, -2.0000)\n=================")));

    // 30.3000 read as D.MMSS is 30.5 degrees.
    Window->edtSta4Pt->setText(QStringLiteral("50"));
    Window->edtA4Pt->setText(QStringLiteral("30.3000"));
    Window->rgA4Pt->SetItemIndex(1);
    Window->AdvGlowButton19Click(nullptr);
    const QString dmsA = Window->lblNA->text() + Window->lblEA->text();
    Window->edtA4Pt->setText(QStringLiteral("30.5"));
    Window->rgA4Pt->SetItemIndex(0);
    Window->AdvGlowButton19Click(nullptr);
    EXPECT_EQ(dmsA, Window->lblNA->text() + Window->lblEA->text());

    Window->edtW4Pt->setText(QString());
    Window->AdvGlowButton19Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"숫자가 틀립니다"});
    Responder->Clear();
    Window->edtW4Pt->setText(QStringLiteral("10"));
    Window->edtSta4Pt->setText(QStringLiteral("150"));
    Window->AdvGlowButton19Click(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"스테이션이 틀립니다."});
}

TEST_F(CoordPageFixture, LogsAreSavedLineByLine) {
    Window->Memo2->setPlainText(QStringLiteral("계산결과\nA"));
    const QString path = Path("log.txt");
    Responder->AnswerPath(path.toStdString());
    Window->AdvGlowButton18Click(nullptr);
    ASSERT_EQ(Responder->Shown().size(), 1u);
    EXPECT_EQ(Responder->Shown()[0].DefaultExt, "txt");
    // "계산결과" in CP949, then "A", each with CR LF.
    EXPECT_EQ(ReadBytes(path), "\xB0\xE8\xBB\xEA\xB0\xE1\xB0\xFA\r\nA\r\n");
    // A folder that does not exist: the failure is reported.
    Responder->Clear();
    Responder->AnswerPath(Path("missing/log.txt").toStdString());
    Window->AdvGlowButton14Click(nullptr);
    EXPECT_EQ(Texts().back(), "계산결과 파일을 저장하지 못했습니다.\n" + Path("missing/log.txt").toStdString() +
                                  "\n폴더가 있고 쓸 수 있는지 확인한 뒤 다시 저장하거나 다른 곳에 저장해 주세요.");
}

} // namespace
