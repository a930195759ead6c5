// The cross-section template export: templates per distinct lane arrangement, the station
// ranges of the selection file, the grouping in GridXS2, the checks and the written files.
// Expected file texts are written out by hand.

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "WindowState.h"
#include "XteTemplate.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/Cp949.h"
#include "platform/win/SaveFailure.h"
#include "platform/win/WinTypes.h"

namespace {

struct XteFixture : FolderFixture {
    struct TSection {
        double Sta;
        std::vector<std::pair<double, double>> Left, Right; // (width, slope) outward
    };
    void MakeRoad(const std::vector<TSection>& sections) {
        Road = roadcore::CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
        Road->CalcLength();
        for (const TSection& s : sections)
            for (const bool left : {true, false}) {
                const auto& pieces = left ? s.Left : s.Right;
                ASSERT_TRUE(Road->AddXSlope(s.Sta, static_cast<int>(pieces.size()), left));
                for (int k = 0; k < static_cast<int>(pieces.size()); ++k)
                    ASSERT_TRUE(Road->AddXSlopeDist(s.Sta, 0, pieces[k].second, pieces[k].first, k, left));
            }
    }
    std::string ReadCp949(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        std::string utf8;
        EXPECT_TRUE(platform::Cp949ToUtf8(f.readAll().toStdString(), utf8));
        return utf8;
    }
    std::vector<std::string> Texts() const { return Responder->Texts(); }
    // The export said, as every save says it, that it saved: the selection file named first.
    ::testing::AssertionResult SavedExport(const QString& sel) const {
        if (Note().rfind("저장했습니다: " + sel.toStdString(), 0) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Note() << (Texts().empty() ? "" : " / " + Texts().back());
    }
};

TEST(XteFormat, GeneralNumbers) {
    // The stream's default: 6 significant digits, no trailing zeros.
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{2.5, "2.5"}, {1234.567, "1234.57"}, {0, "0"}, {12345.678, "12345.7"}, {-0.001, "-0.001"},
                 {-2, "-2"},   {3.5, "3.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(xte::General(c.Value), c.Text) << c.Value;
}

TEST_F(XteFixture, ThreeRowsTwoTemplates) {
    // Rows 1 and 3 equal, row 2 different; two lanes left and one right.
    const std::vector<std::pair<double, double>> left = {{3.5, -2}, {3, -2}};
    MakeRoad({{0, left, {{3.5, -2}}}, {100, left, {{3.5, 2}}}, {200, left, {{3.5, -2}}}});
    const QString sel = Path("road.SEL");
    Responder->AnswerPath(sel.toStdString());
    Window->pmXteXSelClick(nullptr);
    ASSERT_TRUE(SavedExport(sel));

    // GridXS2 holds each row's template number, sorted by station.
    const QString ids[][2] = {{"1", "0"}, {"2", "100"}, {"1", "200"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Window->GridXS2->Cells(0, r + 1), ids[r][0]) << r;
        EXPECT_EQ(Window->GridXS2->Cells(1, r + 1).toDouble(), ids[r][1].toDouble()) << r;
    }

    const std::string folder = Dir.path().toStdString();
    EXPECT_EQ(ReadCp949(sel), "SelectXTemplate_V1\r\n3\r\n"
                              "-0.001,0\r\nroad_1\r\n" +
                                  folder +
                                  "/road_1\r\n"
                                  "0,100\r\nroad_2\r\n" +
                                  folder +
                                  "/road_2\r\n"
                                  "100,200\r\nroad_1\r\n" +
                                  folder + "/road_1\r\n");
    // Three left lanes and two right lanes, each side beginning with the zero-width median.
    EXPECT_EQ(ReadCp949(Path("road_1.XTE")), "XTEMPLATE_1\r\nroad_1\r\n0\r\n3\r\n2\r\n"
                                             "중분대\r\n0,0,0,0,0\r\n\r\n"
                                             "차로\r\n3.5,0,0,-2,-2\r\n\r\n"
                                             "차로\r\n3,0,0,-2,-2\r\n\r\n"
                                             "중분대\r\n0,0,0,0,0\r\n\r\n"
                                             "차로\r\n3.5,0,0,-2,-2\r\n\r\n"
                                             "PAVEXST\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n");
    EXPECT_NE(ReadCp949(Path("road_2.XTE")).find("차로\r\n3.5,0,0,2,2\r\n"), std::string::npos);
    EXPECT_FALSE(QFile::exists(Path("road_3.XTE")));
}

// Stations keep the digits they need: past 10 km six significant digits would merge ranges.
TEST_F(XteFixture, StationsInSelectionFileKeepTheirDigits) {
    MakeRoad({{12345.678, {{3.5, -2}}, {{3.5, -2}}},
              {1234567.1, {{3.5, 2}}, {{3.5, 2}}},
              {1234567.4, {{3.5, -2}}, {{3.5, -2}}}});
    const QString sel = Path("b.SEL");
    Responder->AnswerPath(sel.toStdString());
    Window->pmXteXSelClick(nullptr);
    ASSERT_TRUE(SavedExport(sel));
    const std::string text = ReadCp949(sel);
    for (const char* range : {"\r\n12345.677,12345.678\r\nb_1\r\n", "\r\n12345.678,1234567.1\r\nb_2\r\n",
                              "\r\n1234567.1,1234567.4\r\nb_1\r\n"})
        EXPECT_NE(text.find(range), std::string::npos) << range << text;
}

// Sections with more pieces than the table shows export every piece.
TEST_F(XteFixture, EveryPieceOfASectionIsExported) {
    const std::vector<std::pair<double, double>> pieces = {{3.5, -2}, {3, -2}, {2, -4}};
    MakeRoad({{0, pieces, pieces}, {100, pieces, {{3.5, -2}, {3, -2}, {2.5, -4}}}});
    Window->FillXSlopeGrid(); // the page shows the road's sections
    const QString sel = Path("p.SEL");
    Responder->AnswerPath(sel.toStdString());
    Window->pmXteXSelClick(nullptr);
    ASSERT_TRUE(SavedExport(sel));
    const std::string first = ReadCp949(Path("p_1.XTE"));
    EXPECT_EQ(first.substr(0, first.find("중분대")), "XTEMPLATE_1\r\np_1\r\n0\r\n4\r\n4\r\n");
    EXPECT_NE(first.find("차로\r\n2,0,0,-4,-4\r\n\r\n중분대"), std::string::npos) << first;
    // The third right piece alone tells the two sections apart.
    EXPECT_NE(ReadCp949(Path("p_2.XTE")).find("차로\r\n2.5,0,0,-4,-4\r\n\r\nPAVEXST"), std::string::npos);
}

// The table has no column for a piece's step; the templates take it from the road's sections:
// two sections that differ only in one step are two templates, each lane with its own step.
TEST_F(XteFixture, EachPieceIsExportedWithItsStep) {
    const std::vector<std::pair<double, double>> pieces = {{3.5, -2}, {2.5, -4}};
    MakeRoad({{0, pieces, pieces}, {100, pieces, pieces}});
    ASSERT_TRUE(Road->AddXSlopeDist(100, 0.1, -4, 2.5, 1, true));
    ASSERT_TRUE(Road->AddXSlopeDist(100, -0.25, -2, 3.5, 0, false));
    const QString sel = Path("s.SEL");
    Responder->AnswerPath(sel.toStdString());
    Window->pmXteXSelClick(nullptr);
    ASSERT_TRUE(SavedExport(sel));
    EXPECT_EQ(ReadCp949(Path("s_2.XTE")), "XTEMPLATE_1\r\ns_2\r\n0\r\n3\r\n3\r\n"
                                          "중분대\r\n0,0,0,0,0\r\n\r\n"
                                          "차로\r\n3.5,0,0,-2,-2\r\n\r\n"
                                          "차로\r\n2.5,0,0.1,-4,-4\r\n\r\n"
                                          "중분대\r\n0,0,0,0,0\r\n\r\n"
                                          "차로\r\n3.5,0,-0.25,-2,-2\r\n\r\n"
                                          "차로\r\n2.5,0,0,-4,-4\r\n\r\n"
                                          "PAVEXST\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n");
    EXPECT_NE(ReadCp949(Path("s_1.XTE")).find("차로\r\n2.5,0,0,-4,-4\r\n\r\n중분대"), std::string::npos);
}

// Edits in the table that were not applied would be lost by the refill: the export refuses them
// and writes nothing.
TEST_F(XteFixture, UnappliedTableEditsAreRefused) {
    MakeRoad({{0, {{3.5, -2}}, {{3.5, -2}}}, {100, {{3.5, -2}}, {{3.5, -2}}}});
    Window->FillXSlopeGrid();
    const int w = Window->GridXS->Tag();
    Window->GridXS->SetCells(w + 1, 2, QStringLiteral("4.0")); // a wider right lane at 100
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"횡단구배 자료를 먼저 적용하십시요!"}));
    EXPECT_EQ(Window->GridXS->Cells(w + 1, 2), QStringLiteral("4.0")); // the edit is kept
    EXPECT_FALSE(QFile::exists(Path("a_1.XTE")));

    // Once applied, the table and the road agree and the export goes ahead; a number typed
    // differently from the refill ("3.50") is no edit.
    Window->AdvGlowButton32Click(nullptr);
    Window->GridXS->SetCells(w + 1, 1, QStringLiteral("3.50"));
    Responder->Clear();
    Responder->AnswerPath(Path("a.SEL").toStdString());
    Window->pmXteXSelClick(nullptr);
    ASSERT_TRUE(SavedExport(Path("a.SEL")));
    EXPECT_NE(ReadCp949(Path("a_2.XTE")).find("차로\r\n4,0,0,-2,-2\r\n"), std::string::npos);
}

// The dialog asked about the selection file only: existing template files are replaced on the
// user's word, and a "No" writes nothing at all.
TEST_F(XteFixture, ExistingTemplatesAreReplacedOnlyOnTheUsersWord) {
    MakeRoad({{0, {{3.5, -2}}, {{3.5, -2}}}});
    const QString xte = Path("c_1.XTE");
    WriteBytes(xte, "keep");
    const QString sel = Path("c.SEL");
    Responder->AnswerPath(sel.toStdString());
    Responder->AnswerButton(IDNO);
    Window->pmXteXSelClick(nullptr);
    ASSERT_EQ(Responder->Shown().size(), 2u);
    EXPECT_EQ(Responder->Shown()[1].Text, "c_1.XTE\n파일이 이미 있습니다. 바꾸시겠습니까?");
    EXPECT_EQ(Responder->Shown()[1].Flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ReadCp949(xte), "keep");
    EXPECT_FALSE(QFile::exists(sel));

    Responder->Clear();
    Responder->AnswerPath(sel.toStdString());
    Responder->AnswerButton(IDYES);
    Window->pmXteXSelClick(nullptr);
    EXPECT_TRUE(SavedExport(sel));
    EXPECT_EQ(ReadCp949(xte).substr(0, 11), "XTEMPLATE_1");
}

TEST_F(XteFixture, RefusalsAndStops) {
    // No road, and a road without sections.
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"자료가 없습니다."}));
    MakeRoad({});
    Responder->Clear();
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"자료가 없습니다."}));

    // A cancelled dialog writes nothing.
    roadcore::DeleteTRoad(Road);
    MakeRoad({{0, {{3.5, -2}}, {{3.5, -2}}}});
    Responder->Clear();
    Responder->AnswerCancel();
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Responder->Shown().size(), 1u); // the dialog only
    EXPECT_FALSE(QFile::exists(Path("a_1.XTE")));

    // A folder that cannot be written: the first template fails.
    Responder->Clear();
    Responder->AnswerPath(Path("no/such/a.SEL").toStdString());
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts().back(),
              std::string("횡단템플릿 및 선택 파일을 저장 못 했습니다.\n\n") + platform::CheckTheFolder);
}

// An export that fails leaves every file and table as it was: a template that cannot be written
// after another was, and a folder whose name has no code page 949 form (the selection file names
// the templates' paths in it).
TEST_F(XteFixture, AFailedExportChangesNothing) {
    const std::vector<std::pair<double, double>> lane = {{3.5, -2}};
    MakeRoad({{0, lane, lane}, {100, lane, {{3.5, 2}}}});
    auto state = [&] {
        QStringList out = WindowState(*Window);
        out << QString::number(Window->GridXS2->RowCount());
        for (int r = 0; r < Window->GridXS2->RowCount(); ++r)
            out << Window->GridXS2->Cells(0, r) << Window->GridXS2->Cells(1, r);
        return out.join(QLatin1Char('|')).toStdString();
    };
    const std::string before = state();
    auto files = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };

    // e_1.XTE is there (replaced on the user's word), e_2.XTE is a folder: its write fails.
    const QString first = Path("e_1.XTE");
    WriteBytes(first, "keep");
    ASSERT_TRUE(QDir(Dir.path()).mkdir("e_2.XTE"));
    Responder->AnswerPath(Path("e.SEL").toStdString());
    Responder->AnswerButton(IDYES);
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts().back(),
              "횡단템플릿 및 선택 파일을 저장 못 했습니다.\n\n" + Path("e_2.XTE").toStdString() +
                  "\n그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요.");
    EXPECT_EQ(ReadCp949(first), "keep");
    EXPECT_EQ(files(Dir.path()), (QStringList{"e_1.XTE", "e_2.XTE"}));
    EXPECT_EQ(state(), before);

    const QString folder = Dir.path() + QString::fromUtf8("/\xF0\x9F\x98\x80");
    ASSERT_TRUE(QDir().mkpath(folder));
    Responder->Clear();
    Responder->AnswerPath((folder + "/f.SEL").toStdString());
    Window->pmXteXSelClick(nullptr);
    EXPECT_EQ(Texts().back(), "횡단템플릿 및 선택 파일을 저장 못 했습니다.\n\n폴더나 이름에 코드 페이지 949 "
                              "로 저장할 수 없는 문자가 있습니다.\n"
                              "다른 폴더나 이름으로 저장해 주세요.");
    EXPECT_TRUE(files(folder).isEmpty()) << files(folder).join(' ').toStdString();
    EXPECT_EQ(state(), before);
}

TEST(XteRows, StationNotIncreasingNamesItsRow) {
    // The table as the refill leaves it (station column 2 with one lane a side); sections of one
    // side at equal stations cannot come from the road, so the grid is filled directly.
    platform::TAdvStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetTag(2);
    gridrows::Fill(grid, {{"-2", "3.5", "0", "3.5", "-2"},
                          {"-2", "3.5", "100", "3.5", "-2"},
                          {"-2", "3.5", "100", "3.5", "-2"}});
    platform::TScriptedResponder responder;
    int last = 0;
    EXPECT_FALSE(xte::CheckXSlopeRows(grid, last));
    EXPECT_EQ(responder.Texts(), (std::vector<std::string>{"3 번째 줄 입력 문제가 있습니다."}));
    EXPECT_EQ(responder.Shown()[0].Caption, "주의");

    // A cell that is no number names its row; a row without a first lane ends the rows taken.
    responder.Clear();
    grid.SetCells(2, 3, "300");
    grid.SetCells(0, 2, "x");
    EXPECT_FALSE(xte::CheckXSlopeRows(grid, last));
    EXPECT_EQ(responder.Texts(), (std::vector<std::string>{"2 번째 줄 입력 문제가 있습니다."}));
    grid.SetCells(0, 2, "-2");
    grid.SetCells(1, 2, "");
    grid.SetCells(3, 2, "");
    EXPECT_TRUE(xte::CheckXSlopeRows(grid, last));
    EXPECT_EQ(last, 1);

    // Grouping: equal rows within 0.0001 share the first row's number; an empty cell is -99990.
    grid.SetCells(1, 2, "3.50005");
    grid.SetCells(3, 2, "3.5");
    ASSERT_TRUE(xte::CheckXSlopeRows(grid, last));
    ASSERT_EQ(last, 3);
    std::vector<int> ids;
    xte::GroupRows(grid, last, ids);
    EXPECT_EQ(ids, (std::vector<int>{-1, 1, 1, 1}));
    grid.SetCells(4, 3, "");
    grid.SetCells(3, 3, "");
    xte::GroupRows(grid, 3, ids);
    EXPECT_EQ(ids, (std::vector<int>{-1, 1, 1, 3}));
}

} // namespace
