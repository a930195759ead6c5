// The project file: the codec against a fixture written byte by byte (the same bytes go to the
// road library's own reader), round trips through the main window's writer and reader, the
// replace questions, the part selector, the backup copy, and files that must change nothing.

#include <QComboBox>
#include <QFile>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>

#include "AppFixture.h"
#include "FileBytes.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "WindowState.h"
#include "platform/win/WinTypes.h"
#include "roadcore/Constants.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

namespace {

using filebytes::TBytes;

// NoValue, -2.2204460492503132e16, as the layout gives its bytes in file order.
const std::initializer_list<unsigned char> NoValueBytes = {0x17, 0x6E, 0x05, 0xB5, 0xB5, 0xB8, 0x53, 0xC3};

// Circle of the fixture: R 200 to the right from (N 1100, E 500) heading north, 100 m of arc,
// so the centre is (N 1100, E 700) and the end (N 1100 + 200 sin 0.5, E 700 - 200 cos 0.5).
const double ArcEndN = 1100 + 200 * std::sin(0.5);
const double ArcEndE = 700 - 200 * std::cos(0.5);

// A project of every block: a line and a circle, no arc lines, a grade line and a vertical
// curve, a cubic IP table of two rows of five columns (one empty R cell), two VIP rows, margin 1.5,
// one left section of two pieces and one right section of one piece.
std::string Fixture() {
    TBytes f;
    f.Text("V1.0", 20);
    f.I32(2);
    // Line: kind, StaS, X1, Y1, StaE, X2, Y2, Azimuth, factor (2.5: must be dropped).
    f.I32(1).F64(0).F64(1000).F64(500).F64(100).F64(1100).F64(500).F64(0).F64(2.5);
    // Circle: common values, Radius, TransType, factor.
    f.I32(2).F64(100).F64(1100).F64(500).F64(200).F64(ArcEndN).F64(ArcEndE).F64(0).F64(200).I32(0).F64(1);
    f.I32(0); // arc lines
    f.I32(2);
    f.I32(1).F64(0).F64(50).F64(100).F64(52).F64(2).F64(0);
    f.I32(2).F64(100).F64(52).F64(200).F64(52).F64(2).F64(-2);
    // IP table: n, type, start station, C, rows (name, six values).
    f.I32(2).I32(1).F64(12.5).I32(5);
    f.Text("BP", 50).F64(1000).F64(500).Raw(NoValueBytes).F64(0);
    f.Text("EP", 50).F64(1200).F64(520).F64(300).F64(80);
    // VIP table: m, rows (name, station, elevation, curve length).
    f.I32(2);
    f.Text("V1", 50).F64(0).F64(50).Raw(NoValueBytes);
    f.Text("V2", 50).F64(200).F64(54).F64(40);
    f.F64(1.5).I32(2);
    f.I32(1).F64(10).I32(2).F64(3.5).F64(0).F64(-2).F64(1).F64(0.15).F64(4);
    f.I32(1).F64(10).I32(1).F64(3.25).F64(0).F64(-2.5);
    return f.Data();
}

struct ProjectFixture : FolderFixture {
    // A road that already holds a plan, a profile, an arc line and cross slopes.
    void FillRoad() {
        Road = roadcore::CreateTRoad();
        EXPECT_TRUE(Road->AddLine(5000, 0, 0, 5100, 0, 100, -1));
        EXPECT_TRUE(Road->AddLineV(5000, 1, 5100, 2, 1));
        EXPECT_TRUE(Road->AddXSlope(5000, 1, true));
        EXPECT_TRUE(Road->AddXSlopeDist(5000, 0, -2, 3, 0, true));
        Road->AddCSArcList("old");
        Road->XSlopeMargin = 0.5;
    }
    // The bytes opened as a project from the menu: one message, which begins with start, and
    // the window as it was (before).
    void ExpectRefused(const QString& path, const std::string& bytes, const std::string& start,
                       const QStringList& before) {
        WriteBytes(path, bytes);
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        Window->pmOpenClick(nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].substr(0, start.size()), start) << Messages()[0];
        EXPECT_EQ(WindowState(*Window), before);
    }
};

TEST(ProjectCodec, FixtureDecodesFieldByFieldAndEncodesToTheSameBytes) {
    const std::string bytes = Fixture();
    projectfile::TProject p;
    ASSERT_EQ(projectfile::DecodeProject(bytes, p), projectfile::TDecodeResult::Ok);
    ASSERT_EQ(p.Plan.size(), 2u);
    EXPECT_EQ(p.Plan[0].Kind, 1);
    EXPECT_EQ(p.Plan[0].X1, 1000);
    EXPECT_EQ(p.Plan[0].Y1, 500);
    EXPECT_EQ(p.Plan[0].StaMult, 2.5);
    EXPECT_EQ(p.Plan[1].Kind, 2);
    EXPECT_EQ(p.Plan[1].Radius, 200);
    ASSERT_EQ(p.Profile.size(), 2u);
    EXPECT_EQ(p.Profile[1].Grade2Pct, -2);
    EXPECT_EQ(p.IP.Type, 1);
    EXPECT_EQ(p.IP.StartSta, 12.5);
    EXPECT_EQ(p.IP.Columns, 5);
    ASSERT_EQ(p.IP.Rows.size(), 2u);
    EXPECT_EQ(p.IP.Rows[0].Values[2], roadcore::NoValue);
    EXPECT_EQ(p.IP.Rows[1].Name, "EP");
    ASSERT_EQ(p.VIP.size(), 2u);
    EXPECT_EQ(p.VIP[1].Values[2], 40);
    EXPECT_EQ(p.Margin, 1.5);
    EXPECT_EQ(p.Total, 2);
    ASSERT_EQ(p.Left.size(), 1u);
    EXPECT_EQ(p.Left[0].SlopePct[1], 4);
    ASSERT_EQ(p.Right.size(), 1u);
    EXPECT_EQ(p.Right[0].Width[0], 3.25);
    EXPECT_EQ(projectfile::EncodeProject(p), bytes);
}

TEST(ProjectCodec, SectionsWrittenFromTheRoadAreTheCopiesBytes) {
    // Sections of 0 to 3 pieces on both sides, one side longer than the other.
    roadcore::TRoad road;
    for (int k = 0; k < 7; ++k)
        for (bool left : {true, false}) {
            if (!left && k == 6) continue;
            const int pieces = (k + (left ? 0 : 1)) % 4;
            ASSERT_TRUE(road.AddXSlope(10.0 * k, pieces, left));
            for (int j = 0; j < pieces; ++j)
                ASSERT_TRUE(road.AddXSlopeDist(10.0 * k, 0.1 * j, -2.0 - j, 3.0 + k, j, left));
        }
    projectfile::TProject copies, bare;
    projectfile::ProjectFromRoad(&road, copies);
    projectfile::ProjectFromRoad(&road, bare, false);
    EXPECT_TRUE(bare.Left.empty() && bare.Right.empty());
    EXPECT_EQ(projectfile::EncodeProject(bare, road), projectfile::EncodeProject(copies));
}

// Roads of several hundred sections a side, whose pieces vary from section to section or not, and
// whose first section has fewer, as many or more pieces than the rest: the road's sections are
// written in blocks from a size guessed from the first, and must still give the copies' bytes.
TEST(ProjectCodec, LargeRoadsSectionsAreTheCopiesBytes) {
    const struct {
        const char* Case;
        int Sections;
        int FirstPieces;
        int Varying; // the other sections have 1 + k % Varying pieces, or 3 where Varying is 0
    } cases[] = {
        {"all alike", 600, 3, 0},
        {"first without pieces, the rest varying", 700, 0, 6},
        {"first with more pieces than the rest", 530, 9, 3},
        {"one block and a section", 257, 1, 4},
    };
    int ran = 0;
    for (const auto& c : cases) {
        roadcore::TRoad road;
        for (int k = 0; k < c.Sections; ++k)
            for (bool left : {true, false}) {
                const int pieces = k == 0 ? c.FirstPieces : c.Varying ? 1 + (k + (left ? 0 : 2)) % c.Varying : 3;
                ASSERT_TRUE(road.AddXSlope(2.5 * k, pieces, left)) << c.Case;
                for (int j = 0; j < pieces; ++j)
                    ASSERT_TRUE(road.AddXSlopeDist(2.5 * k, 0.01 * k, -2.0 - j, 3.0 + 0.001 * k, j, left)) << c.Case;
            }
        projectfile::TProject copies, bare;
        projectfile::ProjectFromRoad(&road, copies);
        projectfile::ProjectFromRoad(&road, bare, false);
        ASSERT_EQ(copies.Left.size(), static_cast<std::size_t>(c.Sections)) << c.Case;
        EXPECT_EQ(projectfile::EncodeProject(bare, road), projectfile::EncodeProject(copies)) << c.Case;
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(cases)));
}

TEST(ProjectCodec, VersionTags) {
    const struct {
        const char* Case;
        std::string Tag; // 20 bytes
        projectfile::TDecodeResult Expected;
    } cases[] = {
        {"exact", std::string("V1.0") + std::string(16, '\0'), projectfile::TDecodeResult::Ok},
        {"lower case", std::string("v1.0") + std::string(16, '\0'), projectfile::TDecodeResult::Ok},
        {"junk after the NUL", std::string("V1.0\0xyz", 8) + std::string(12, '\0'),
         projectfile::TDecodeResult::Ok},
        {"another version", std::string("V1.5") + std::string(16, '\0'),
         projectfile::TDecodeResult::WrongVersion},
        {"no NUL in the field", std::string(20, 'V'), projectfile::TDecodeResult::WrongVersion},
    };
    const std::string body = Fixture().substr(20);
    for (const auto& c : cases) {
        projectfile::TProject p;
        EXPECT_EQ(projectfile::DecodeProject(c.Tag + body, p), c.Expected) << c.Case;
    }
}

// Every record kind with its own length: the bytes written for one element of each kind.
TEST(ProjectCodec, RecordLengthsByKind) {
    const struct {
        int Kind;
        std::size_t Length;
    } cases[] = {{1, 68},  {2, 80},  {3, 88},  {4, 88},   {5, 96},  {6, 88},
                 {7, 120}, {8, 160}, {9, 160}, {10, 140}, {11, 152}};
    const std::size_t empty = projectfile::EncodeProject(projectfile::TProject()).size();
    for (const auto& c : cases) {
        projectfile::TProject p;
        p.Plan.emplace_back();
        p.Plan.back().Kind = c.Kind;
        EXPECT_EQ(projectfile::EncodeProject(p).size() - empty, c.Length) << "kind " << c.Kind;
    }
}

TEST_F(ProjectFixture, FixtureReadsIntoRoadAndGridsAsTheRoadLibraryReadsIt) {
    const QString path = Path("fixture.zpf");
    WriteBytes(path, Fixture());
    ASSERT_EQ(Window->ReadProject(path, -1), 1);
    EXPECT_TRUE(Responder->Texts().empty());
    ASSERT_NE(Road, nullptr);

    // The road library's reader of the same bytes builds the same road.
    roadcore::TRoad lib;
    ASSERT_TRUE(lib.ReadZPF(path.toStdString().c_str(), -1));
    for (roadcore::TRoad* r : {Road, &lib}) {
        ASSERT_EQ(r->nH, 2);
        EXPECT_STREQ(r->HSeg[0]->TypeName, "Line");
        EXPECT_EQ(r->HSeg[0]->X1, 1000);
        EXPECT_EQ(r->HSeg[0]->Y2, 500);
        EXPECT_DOUBLE_EQ(r->HSeg[0]->GetIOStaMult(), 1.0); // computed anew, not the file's 2.5
        EXPECT_STREQ(r->HSeg[1]->TypeName, "Circle");
        EXPECT_EQ(r->HSeg[1]->Radius, 200);
        EXPECT_EQ(r->HSeg[1]->X2, ArcEndN);
        ASSERT_EQ(r->nV, 2);
        EXPECT_STREQ(r->VSeg[1]->TypeName, "Curve");
        EXPECT_EQ(r->VSeg[1]->Grade2Pct, -2);
        EXPECT_EQ(r->XSlopeMargin, 1.5);
        ASSERT_EQ(r->nXL, 1);
        ASSERT_EQ(r->nXR, 1);
        EXPECT_EQ(r->XSlopeL[0]->Count, 2);
        EXPECT_EQ(r->XSlopeL[0]->Width[0], 3.5);
        EXPECT_EQ(r->XSlopeL[0]->Step[1], 0.15);
        EXPECT_EQ(r->XSlopeR[0]->SlopePct[0], -2.5);
        EXPECT_DOUBLE_EQ(r->EndSta, 200);
    }

    // The tables: names as stored, values in the general format, NoValue as an empty cell.
    EXPECT_EQ(Window->cbIPType->currentIndex(), 1);
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("12.5"));
    EXPECT_EQ(Window->HIPGrid->ColCount(), 5);
    EXPECT_EQ(Window->HIPGrid->RowCount(), 3);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 1), QStringLiteral("BP"));
    EXPECT_EQ(Window->HIPGrid->Cells(1, 1), QStringLiteral("1000"));
    EXPECT_EQ(Window->HIPGrid->Cells(3, 1), QString());
    EXPECT_EQ(Window->HIPGrid->Cells(4, 2), QStringLiteral("80"));
    EXPECT_EQ(Window->VGrid->RowCount(), 3);
    EXPECT_EQ(Window->VGrid->Cells(0, 2), QStringLiteral("V2"));
    EXPECT_EQ(Window->VGrid->Cells(2, 2), QStringLiteral("54"));
    EXPECT_EQ(Window->VGrid->Cells(3, 1), QString());
}

// Every element kind with distinct values in every field: written and read back into an empty
// road, each element has the members of the original (the adders compute the same element from
// the same arguments, so a field handed to the wrong parameter shows).
TEST_F(ProjectFixture, EveryElementKindRoundTrips) {
    Road = roadcore::CreateTRoad();
    roadcore::TRoad& r = *Road;
    ASSERT_TRUE(r.AddLine(0, 500, 1000, 100, 500, 1100, -1));
    ASSERT_TRUE(r.AddCircle(100, 500, 1100, 200, ArcEndE, ArcEndN, 200, -1));
    ASSERT_TRUE(r.AddClothoid(200, 510, 1200, 260, 530, 1255, 300, 134, 0.31, 1));
    ASSERT_TRUE(r.AddCubic(260, 530, 1255, 320, 551, 1311, -310, 61, 0.32, 0));
    ASSERT_TRUE(r.AddClothoidPart(320, 551, 1311, 380, 572, 1366, 320, 640, 150, 0.33, 1));
    ASSERT_TRUE(r.AddSine(380, 572, 1366, 440, 590, 1420, 330, 62, 0.34, 0));
    ASSERT_TRUE(r.AddSubwayClothoid(440, 590, 1420, 500, 611, 1477, 340, 141, 0.35, 1, 0.6, 0.8, 470, 900));
    ASSERT_TRUE(r.AddCubicCS(500, 611, 1477, 560, 633, 1533, 350, 63, 0.36, 0, 355, 505, 612, 1478, 565, 634,
                             1534, 620, 1500));
    ASSERT_TRUE(r.AddClothoidCS(560, 633, 1533, 620, 655, 1589, 360, 143, 0.37, 1, 365, 566, 634, 1534, 626,
                                656, 1590, 640, 1560));
    ASSERT_TRUE(r.AddLineCS(620, 655, 1589, 680, 677, 1645, 375, 621, 656, 1590, 686, 678, 1646, 660, 1610));
    ASSERT_TRUE(
        r.AddCircleCS(680, 677, 1645, 740, 699, 1701, 380, 385, 681, 678, 1646, 746, 700, 1702, 690, 1670));
    r.AddCSArcList("CS,500,2");
    r.AddCSArcList("IP1,1500.5,620.25,355");
    ASSERT_TRUE(r.AddLineV(0, 50, 100, 52, 2));
    ASSERT_TRUE(r.AddCurveV(100, 52, 200, 52, 2, -2));
    r.XSlopeMargin = 0.75;
    ASSERT_TRUE(r.AddXSlope(0, 1, false));
    ASSERT_TRUE(r.AddXSlopeDist(0, 0.1, -2, 3.5, 0, false));

    // The elements above are laid each on its own and do not join: the save refuses to write
    // what its open would refuse, naming the element. The bytes it would store are written as
    // they are, and the reader refuses the file whole. What it stores goes back to the adders
    // record by record, as the reader hands it.
    platform::TSaveResult refusal;
    EXPECT_EQ(Window->WriteProject(Path("refused.zpf"), &refusal), 0);
    EXPECT_EQ(refusal.Cause, platform::TSaveCause::Content);
    EXPECT_EQ(refusal.Text.rfind("평면 선형 ", 0), 0u) << refusal.Text;
    EXPECT_FALSE(QFile::exists(Path("refused.zpf")));
    projectfile::TProject stored;
    projectfile::ProjectFromRoad(Road, stored);
    const QString path = WriteFile("all.zpf", projectfile::EncodeProject(stored));
    roadcore::TRoad* original = Road;
    Road = nullptr;
    EXPECT_EQ(Window->ReadProject(path, -1), 0);
    EXPECT_EQ(Road, nullptr);
    projectfile::TProject p;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(path), p), projectfile::TDecodeResult::Ok);
    roadcore::TRoad b;
    for (const projectfile::THRecord& h : p.Plan)
        ASSERT_TRUE(projectfile::AddPlanRecord(b, h)) << h.Kind;
    for (const std::string& line : p.ArcLines)
        b.AddCSArcList(line.c_str());
    for (const projectfile::TVRecord& v : p.Profile)
        ASSERT_TRUE(projectfile::AddProfileRecord(b, v));

    ASSERT_EQ(b.nH, original->nH);
    for (int i = 0; i < b.nH; ++i) {
        const roadcore::THSegment* x = original->HSeg[i];
        const roadcore::THSegment* y = b.HSeg[i];
        SCOPED_TRACE(x->TypeName);
        EXPECT_STREQ(y->TypeName, x->TypeName);
        const double roadcore::THSegment::*fields[] = {
            &roadcore::THSegment::StaS,    &roadcore::THSegment::StaE,      &roadcore::THSegment::X1,
            &roadcore::THSegment::Y1,      &roadcore::THSegment::X2,        &roadcore::THSegment::Y2,
            &roadcore::THSegment::Azimuth, &roadcore::THSegment::Radius,    &roadcore::THSegment::ParamA,
            &roadcore::THSegment::Radius2, &roadcore::THSegment::SubSta,    &roadcore::THSegment::SubDirE,
            &roadcore::THSegment::SubDirN, &roadcore::THSegment::SubRadius, &roadcore::THSegment::RadiusCS,
            &roadcore::THSegment::XBC,     &roadcore::THSegment::YBC,       &roadcore::THSegment::XEC,
            &roadcore::THSegment::YEC,     &roadcore::THSegment::YIP,       &roadcore::THSegment::XIP,
            &roadcore::THSegment::StaBC,   &roadcore::THSegment::StaEC,     &roadcore::THSegment::IOStaMult};
        for (auto f : fields)
            EXPECT_EQ(y->*f, x->*f);
        EXPECT_EQ(y->TransType, x->TransType);
    }
    EXPECT_TRUE(b.HasCS);
    ASSERT_EQ(b.CSArcList.size(), 2u);
    EXPECT_STREQ(b.CSArcList[1].Text, "IP1,1500.5,620.25,355");
    ASSERT_EQ(b.nV, 2);
    EXPECT_EQ(b.VSeg[1]->Grade2Pct, -2);
    EXPECT_EQ(p.Margin, 0.75);
    ASSERT_EQ(p.Right.size(), 1u);
    EXPECT_EQ(p.Right[0].Width[0], 3.5);
    roadcore::DeleteTRoad(original);
}

TEST_F(ProjectFixture, ArcLinesAreWrittenOnlyWithAConcentricElement) {
    FillRoad(); // a line and the arc line "old"
    const QString path = Path("a.zpf");
    ASSERT_EQ(Window->WriteProject(path), 1);
    projectfile::TProject p;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(path), p), projectfile::TDecodeResult::Ok);
    EXPECT_EQ(p.Plan.size(), 1u);
    EXPECT_TRUE(p.ArcLines.empty());
}

TEST_F(ProjectFixture, IPTableStopsAtTheFirstIncompleteRowAndKeepsEmptyCells) {
    Window->HIPGrid->SetColCount(7);
    Window->HIPGrid->SetRowCount(6);
    gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0", "", "", "", ""},
                                      {"IP1", "500", "0", " ", "120", "120", ""},
                                      {"IP2", "700", "", "300", "", "", ""},
                                      {"EP", "900", "100", "", "", "", ""}});
    Window->edIPSSta->setText(QStringLiteral("  25.5abc"));
    Window->VGrid->SetCells(0, 1, QStringLiteral("V1"));
    Window->VGrid->SetCells(1, 1, QStringLiteral("0"));
    Window->VGrid->SetCells(2, 1, QStringLiteral("100"));
    const QString path = Path("ip.zpf");
    ASSERT_EQ(Window->WriteProject(path), 1);
    projectfile::TProject p;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(path), p), projectfile::TDecodeResult::Ok);
    ASSERT_EQ(p.IP.Rows.size(), 2u);
    EXPECT_EQ(p.IP.StartSta, 25.5); // lenient: the leading number
    EXPECT_EQ(p.IP.Columns, 7);
    EXPECT_EQ(p.IP.Rows[1].Values[2], roadcore::NoValue); // R " " is empty
    EXPECT_EQ(p.IP.Rows[1].Values[3], 120);
    ASSERT_EQ(p.VIP.size(), 1u);
    EXPECT_EQ(p.VIP[0].Values[2], roadcore::NoValue);

    // Read back into a fresh window state: the empty R cell stays empty.
    Window->HIPGrid->SetCells(3, 2, QStringLiteral("999"));
    ASSERT_EQ(Window->ReadProject(path, 21), 1);
    EXPECT_EQ(Window->HIPGrid->Cells(3, 2), QString());
    EXPECT_EQ(Window->HIPGrid->Cells(4, 2), QStringLiteral("120"));
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("25.5"));
}

// A cell that is no number fails the save, and the file and its backup stay byte for byte (the
// write is all or nothing rather than leaving a half-written file behind).
TEST_F(ProjectFixture, FailedSaveKeepsTheOldFileAndBackup) {
    const QString path = Path("keep.zpf");
    WriteBytes(path, "old project");
    WriteBytes(Path("keep.bak"), "old backup");
    Window->VGrid->SetCells(0, 1, QStringLiteral("V1"));
    Window->VGrid->SetCells(1, 1, QStringLiteral("10"));
    Window->VGrid->SetCells(2, 1, QStringLiteral("1O0")); // letter O
    EXPECT_EQ(Window->WriteProject(path), 0);
    EXPECT_EQ(ReadBytes(path), "old project");
    EXPECT_EQ(ReadBytes(Path("keep.bak")), "old backup");
    EXPECT_EQ(Window->WriteProject(QStringLiteral("0")), 0);
    EXPECT_EQ(Window->ReadProject(QStringLiteral("0"), -1), 0);
    EXPECT_EQ(Window->ReadProject(Path("missing.zpf"), -1), 0);
    EXPECT_TRUE(Responder->Texts().empty());
}

TEST_F(ProjectFixture, BackupReplacesTheExtension) {
    const struct {
        const char* Saved;
        const char* Backup;
    } cases[] = {{"a.zpf", "a.bak"}, {"a.rpf", "a.bak"}, {"b", "b.bak"}};
    for (const auto& c : cases) {
        const QString path = Path(c.Saved);
        WriteBytes(path, std::string("previous ") + c.Saved);
        ASSERT_EQ(Window->WriteProject(path), 1) << c.Saved;
        EXPECT_EQ(ReadBytes(Path(c.Backup)), std::string("previous ") + c.Saved) << c.Saved;
        EXPECT_EQ(ReadBytes(path).substr(0, 4), "V1.0") << c.Saved;
    }
}

// Every shortened copy of the fixture, and a wrong version, is refused with the road and the
// tables untouched; the road library's reader refuses the same shortened copies.
TEST_F(ProjectFixture, TruncatedOrWrongFilesChangeNothing) {
    FillRoad();
    Window->HIPGrid->SetCells(0, 1, QStringLiteral("KEEP"));
    Window->VGrid->SetCells(0, 1, QStringLiteral("KEEPV"));
    const std::string full = Fixture();
    const QString path = Path("short.zpf");
    for (std::size_t n = 0; n < full.size(); ++n) {
        WriteBytes(path, full.substr(0, n));
        ASSERT_EQ(Window->ReadProject(path, -1), 0) << n;
        roadcore::TRoad lib;
        EXPECT_FALSE(lib.ReadZPF(path.toStdString().c_str(), -1)) << n;
    }
    EXPECT_TRUE(Responder->Texts().empty());

    std::string wrong = full;
    wrong[3] = '5';
    WriteBytes(path, wrong);
    EXPECT_EQ(Window->ReadProject(path, -1), 0);
    EXPECT_EQ(Responder->Texts(), std::vector<std::string>{"파일 버젼이 틀립니다."});

    // A value that is not finite in an IP cell: refused whole as well.
    std::string nan = full;
    const double q = std::numeric_limits<double>::quiet_NaN();
    const std::size_t ipValue = full.find(std::string("BP\0", 3)) + 50; // N of the first IP row
    std::memcpy(&nan[ipValue], &q, 8);
    WriteBytes(path, nan);
    EXPECT_EQ(Window->ReadProject(path, -1), 0);
    roadcore::TRoad lib; // the road library reads the file with the same codec
    EXPECT_FALSE(lib.ReadZPF(path.toStdString().c_str(), -1));

    EXPECT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->HSeg[0]->StaS, 5000);
    EXPECT_EQ(Road->nV, 1);
    EXPECT_EQ(Road->nXL + Road->nXR, 1);
    EXPECT_EQ(Road->XSlopeMargin, 0.5);
    EXPECT_EQ(Road->CSArcList.size(), 1u);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 1), QStringLiteral("KEEP"));
    EXPECT_EQ(Window->VGrid->Cells(0, 1), QStringLiteral("KEEPV"));
}

// A project file damaged in one value that still parses: every record must be one the road
// accepts, the file must end with its last block, and a file of zeros is no project. Opened
// from the menu, each is refused with the message and changes nothing; the road library's
// reader refuses the same bytes and keeps its road.
TEST_F(ProjectFixture, CorruptRecordsChangeNothing) {
    ShowWindow();
    FillRoad();
    Window->RefreshAfterRead(true);
    const std::string full = Fixture();
    projectfile::TProject good;
    ASSERT_EQ(projectfile::DecodeProject(full, good), projectfile::TDecodeResult::Ok);
    auto with = [&](auto change) {
        projectfile::TProject p = good;
        change(p);
        return projectfile::EncodeProject(p);
    };
    const std::size_t lineKind = 24; // the first record's kind (after the tag and the count)
    // The counts of the IP and VIP tables: after the plan (68 + 80 bytes), the arc lines and the
    // profile (two records of 52 bytes).
    const std::size_t ipCount = 24 + 68 + 80 + 4 + 4 + 2 * 52;
    const std::size_t vipCount = ipCount + 4 + 4 + 8 + 4 + 2 * (50 + 4 * 8);
    auto counted = [&](std::size_t offset, std::int32_t count) {
        std::string b = full;
        std::memcpy(&b[offset], &count, 4);
        return b;
    };
    std::string kind2 = full;
    kind2[lineKind] = 2; // the line read as a circle: every later field shifts
    const struct {
        const char* Case;
        std::string Bytes;
        std::vector<std::string> Messages;
    } cases[] = {
        {"plan kind 12", with([](projectfile::TProject& p) { p.Plan[0].Kind = 12; }), {"파일 열기를 실패했습니다.\n\n24 바이트 위치, 평면 선형 1 번째 기록: 유한한 수가 아니거나 종류가 맞지 않는 값이 있습니다"}},
        {"line kind changed to circle", kind2, {"파일 열기를 실패했습니다.\n\n104 바이트 위치, 평면 선형 2 번째 기록: 유한한 수가 아니거나 종류가 맞지 않는 값이 있습니다"}},
        {"vertical kind 3", with([](projectfile::TProject& p) { p.Profile[1].Kind = 3; }), {"파일 열기를 실패했습니다.\n\n232 바이트 위치, 종단 선형 2 번째 기록: 유한한 수가 아니거나 종류가 맞지 않는 값이 있습니다"}},
        {"a byte after the last block", full + std::string(1, '\0'), {"파일 열기를 실패했습니다.\n\n736 바이트 위치, 파일 끝: 마지막 구간 뒤에 1 바이트가 더 있습니다"}},
        {"IP type 5", with([](projectfile::TProject& p) { p.IP.Type = 5; }), {"파일 열기를 실패했습니다.\n\n288 바이트 위치, IP 표 머리: IP 종류나 열 개수가 맞지 않습니다"}},
        {"IP type -1", with([](projectfile::TProject& p) { p.IP.Type = -1; }), {"파일 열기를 실패했습니다.\n\n288 바이트 위치, IP 표 머리: IP 종류나 열 개수가 맞지 않습니다"}},
        {"a cubic table of seven columns", with([](projectfile::TProject& p) { p.IP.Columns = 7; }), {"파일 열기를 실패했습니다.\n\n288 바이트 위치, IP 표 머리: IP 종류나 열 개수가 맞지 않습니다"}},
        {"a file of zeros", std::string(4096, '\0'), {"파일 버젼이 틀립니다."}},
        {"cut in the plan", full.substr(0, 100), {"파일 열기를 실패했습니다.\n\n20 바이트 위치, 평면 선형 요소의 개수: 2 개의 기록이 파일에 남은 76 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다"}},
        {"cut in the cross slopes", full.substr(0, full.size() - 10), {"파일 열기를 실패했습니다.\n\n632 바이트 위치, 편경사 구간: 개수가 남은 바이트에 들어가지 않거나 유한한 수가 아닌 값이 있습니다"}},
        {"the largest plan count", counted(20, 0x7FFFFFFF), {"파일 열기를 실패했습니다.\n\n20 바이트 위치, 평면 선형 요소의 개수: 2147483647 개의 기록이 파일에 남은 712 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다"}},
        {"the largest IP row count", counted(ipCount, 0x7FFFFFFF), {"파일 열기를 실패했습니다.\n\n284 바이트 위치, IP 표 행의 개수: 2147483647 개의 기록이 파일에 남은 448 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다"}},
        {"a negative VIP row count", counted(vipCount, -1), {"파일 열기를 실패했습니다.\n\n468 바이트 위치, VIP 표 행의 개수: 개수가 음수(-1)입니다"}},
    };
    // Records well formed but at odds with themselves or their neighbours: the message names the
    // record and the size of the disagreement.
    const struct {
        const char* Case;
        std::string Bytes;
        std::string Detail;
    } disagreeing[] = {
        // No record is left out: one the road cannot lay refuses the file, naming it.
        {"circle radius below half its chord", with([](projectfile::TProject& p) { p.Plan[1].Radius = 1; }),
         "평면 선형 2 번째 요소: 도로에 놓을 수 없는 요소입니다"},
        {"element of no length", with([](projectfile::TProject& p) { p.Plan[0].StaE = p.Plan[0].StaS; }),
         "평면 선형 1 번째 요소: 끝 측점이 시작 측점보다 크지 않습니다 (0.000 m)"},
        {"two elements at one station", with([](projectfile::TProject& p) { p.Plan[1].StaS = 0; }),
         "평면 선형 2 번째 요소: 시작 측점에서 이미 앞의 요소가 시작합니다"},
        {"vertical record of no length",
         with([](projectfile::TProject& p) { p.Profile[0].StaEnd = p.Profile[0].StaStart; }),
         "종단 선형 1 번째 요소: 끝 측점이 시작 측점보다 크지 않습니다 (0.000 m)"},
        {"the circle's end station 2 m on", with([](projectfile::TProject& p) { p.Plan[1].StaE += 2; }),
         "평면 선형 2 번째 요소: 측점 길이가 요소 길이와 2.000 m 다릅니다"},
        // 100 m of stations for 99.95 m of line (its stored factor 2.5 is no road's).
        {"the line's start 5 cm on", with([](projectfile::TProject& p) { p.Plan[0].X1 += 0.05; }),
         "평면 선형 1 번째 요소: 측점 길이가 요소 길이와 0.050 m 다릅니다"},
        // The line runs due north; its stored azimuth 0.001 rad east of it reaches 0.1 m beside
        // its end, 100 m on.
        {"the line's stored azimuth 0.001 rad off", with([](projectfile::TProject& p) { p.Plan[0].Azimuth = 0.001; }),
         "평면 선형 1 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.100 m 다릅니다"},
        {"the circle 5 cm from the line's end",
         with([](projectfile::TProject& p) {
             p.Plan[1].Y1 += 0.05;
             p.Plan[1].Y2 += 0.05;
         }),
         "평면 선형 2 번째 요소: 시작점이 앞 요소의 끝점과 0.050 m 떨어져 있습니다"},
        // 50 + 3 % of 100 m is 53, the stored end 52.
        {"a grade of 3 % between points 2 % apart", with([](projectfile::TProject& p) { p.Profile[0].GradePct = 3; }),
         "종단 선형 1 번째 요소: 끝 표고가 시작 표고와 경사로 계산한 표고와 -1.000 m 다릅니다"},
        {"the curve's end 5 cm above its grades", with([](projectfile::TProject& p) { p.Profile[1].ElevEnd += 0.05; }),
         "종단 선형 2 번째 요소: 끝 표고가 시작 표고와 두 경사로 계산한 표고와 0.050 m 다릅니다"},
        {"the curve 2 m after the grade line",
         with([](projectfile::TProject& p) {
             p.Profile[1].StaStart += 2;
             p.Profile[1].StaEnd += 2;
         }),
         "종단 선형 2 번째 요소: 시작 측점이 앞 요소의 끝 측점과 2.000 m 다릅니다"},
    };
    std::vector<std::tuple<const char*, std::string, std::vector<std::string>>> all;
    for (const auto& c : cases) {
        std::vector<std::string> shown = c.Messages;
        // A refusal that names where and why shows that in place of the plain failure text.
        if (shown.empty() || shown.back().rfind("파일 열기를 실패했습니다.", 0) != 0) shown.push_back("파일 열기를 실패했습니다.");
        all.emplace_back(c.Case, c.Bytes, shown);
    }
    for (const auto& c : disagreeing)
        all.emplace_back(c.Case, c.Bytes, std::vector<std::string>{"파일 열기를 실패했습니다.\n\n" + c.Detail});
    const QString path = Path("corrupt.zpf");
    for (const auto& [name, bytes, messages] : all) {
        SCOPED_TRACE(name);
        WriteBytes(path, bytes);
        const QStringList before = WindowState(*Window);
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        Window->pmOpenClick(nullptr);
        EXPECT_EQ(Messages(), messages);
        EXPECT_EQ(WindowState(*Window), before);

        roadcore::TRoad lib;
        ASSERT_TRUE(lib.AddLine(5000, 0, 0, 5100, 0, 100, -1));
        EXPECT_FALSE(lib.ReadZPF(path.toStdString().c_str(), -1));
        EXPECT_EQ(lib.nH, 1);
        EXPECT_EQ(lib.nV, 0);
    }
}

// One changed byte of a saved project: the kind swapped among the transitions that share a
// record layout, a parameter or a station moved. Each lays another road; the element check
// refuses the file, opened from the menu, and nothing changes.
TEST_F(ProjectFixture, ARecordOfAnotherRoadRefusesTheFile) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    // A straight north, then an entering clothoid turning right, A 200, R 400, so 100 m long; its
    // end by the clothoid series x = L - L^5/(40 A^4) + L^9/(3456 A^8),
    // y = L^3/(6 A^2) - L^7/(336 A^6) + L^11/(42240 A^10).
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddClothoid(100, 0, 100, 200, 4.162019, 199.843794, 400, 200, 0, 1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 200, 14, 2));
    Road->CalcLength();
    const QString path = Path("road.zpf");
    ASSERT_EQ(Window->WriteProject(path), 1);
    const std::string good = ReadBytes(path);
    // The saved file reads back whole.
    Responder->AnswerPath(path.toStdString());
    Responder->AnswerButton(IDYES);
    Responder->AnswerButton(IDYES);
    Window->pmOpenClick(nullptr);
    ASSERT_EQ(Road->nH, 2);
    const QStringList before = WindowState(*Window);

    // The clothoid's record follows the tag, the count and the line's 68 bytes; the line's end
    // station lies 28 bytes into its record, the clothoid's parameter 72 bytes into its own.
    const std::size_t clothoid = 20 + 4 + 68, lineStaE = 20 + 4 + 28;
    auto changed = [&](std::size_t at, char byte) {
        std::string b = good;
        b[at] = byte;
        return b;
    };
    // The message names the record and what disagrees; where the figure is a plain one, it too.
    const std::string failed = "파일 열기를 실패했습니다.\n\n";
    const std::string clothoidEnd = failed + "평면 선형 2 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 ";
    const struct {
        const char* Case;
        std::string Bytes;
        std::string Message; // the whole message, or its start
    } cases[] = {
        {"the clothoid read as a cubic parabola", changed(clothoid, 4), clothoidEnd},
        {"the clothoid read as a sine transition", changed(clothoid, 6), clothoidEnd},
        {"the line's end station 102 for 100 m", changed(lineStaE + 5, '\x80'),
         failed + "평면 선형 1 번째 요소: 측점 길이가 요소 길이와 2.000 m 다릅니다"},
        {"the line's end station 400", changed(lineStaE + 6, '\x79'),
         failed + "평면 선형 1 번째 요소: 측점 길이와 요소 길이의 비 4.0000 가 허용 범위(0.5 ~ 2)를 벗어납니다"},
        {"the clothoid's parameter 216 for 200", changed(clothoid + 72 + 6, '\x6B'), clothoidEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ExpectRefused(path, c.Bytes, c.Message, before);
        roadcore::TRoad lib;
        EXPECT_FALSE(lib.ReadZPF(path.toStdString().c_str(), -1));
        EXPECT_EQ(lib.nH, 0);
    }
}

// A circle's record is checked as a straight's: its stored (chord) azimuth against its points, its
// stations against its arc; and where a curve meets its neighbour the tangent goes on, so a kink
// there is refused, as is any beyond a right angle. A flipped sign or a radius a few per cent off
// leaves only kinks at the circle's ends. A kink between two straights is an IP without a curve.
TEST_F(ProjectFixture, CircleRecordsAndKinksAtCurvesRefuseTheFile) {
    ShowWindow();
    Road = roadcore::CreateTRoad();
    // North 100 m; a circle R 2000 to the right, 100 m, so 0.05 rad about its centre (E 2000,
    // N 100); on along its end tangent 100 m.
    const double t = 0.05, e = 2000.0 - 2000.0 * std::cos(t), n = 100.0 + 2000.0 * std::sin(t);
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddCircle(100, 0, 100, 200, e, n, 2000, -1));
    ASSERT_TRUE(Road->AddLine(200, e, n, 300, e + 100 * std::sin(t), n + 100 * std::cos(t), -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 300, 16, 2));
    Road->CalcLength();
    const QString path = Path("circle.zpf");
    ASSERT_EQ(Window->WriteProject(path), 1);
    projectfile::TProject good;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(path), good), projectfile::TDecodeResult::Ok);
    const QStringList before = WindowState(*Window);
    auto with = [&](auto change) {
        projectfile::TProject p = good;
        change(p);
        return projectfile::EncodeProject(p);
    };
    // Two straights from (N 100, E 0) on at an angle (degrees) from north.
    auto straights = [](double degrees) {
        const double a = degrees * roadcore::RadPerDeg;
        projectfile::TProject p;
        p.Plan = {projectfile::THRecord{1, 0, 0, 0, 100, 100, 0, 0},
                  projectfile::THRecord{1, 100, 100, 0, 200, 100 + 100 * std::cos(a), 100 * std::sin(a), a}};
        return projectfile::EncodeProject(p);
    };
    const std::string refused = "파일 열기를 실패했습니다.\n\n";
    const std::string kink = refused + "평면 선형 2 번째 요소: 앞 요소의 끝 방향과 ";
    const struct {
        const char* Case;
        std::string Bytes;
        std::string Message; // the whole message or its start
    } cases[] = {
        // The same chord bulging to the left: the arc leaves the straight at 0.05 rad.
        {"radius sign flipped", with([](projectfile::TProject& p) { p.Plan[1].Radius = -2000; }), kink + "2.8648°"},
        // Half the turn, asin(chord / 2 R), is 0.000727 rad less: 7 cm over the 100 m.
        {"radius 3 % larger", with([](projectfile::TProject& p) { p.Plan[1].Radius = 2060; }), kink + "0.04"},
        {"the circle's stored azimuth 0.001 rad off",
         with([](projectfile::TProject& p) { p.Plan[1].Azimuth += 0.001; }),
         refused + "평면 선형 2 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.100 m 다릅니다"},
        {"the circle's end and the last straight's start 5 cm east",
         with([](projectfile::TProject& p) {
             p.Plan[1].Y2 += 0.05;
             p.Plan[2].Y1 += 0.05;
         }),
         refused + "평면 선형 2 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.050 m 다릅니다"},
        {"straights at 120 degrees", straights(120), kink + "120.0000° 꺾여 있습니다"},
    };
    const std::string written = ReadBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ExpectRefused(path, c.Bytes, c.Message, before);
    }
    // The file as written, and two straights at 60 degrees, are read (after the replace questions).
    const struct {
        const char* Case;
        std::string Bytes;
        int Elements;
    } read[] = {{"as written", written, 3}, {"straights at 60 degrees", straights(60), 2}};
    for (const auto& c : read) {
        SCOPED_TRACE(c.Case);
        WriteBytes(path, c.Bytes);
        // A fresh responder: an answer the open did not take must not reach the next case.
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
        Responder->AnswerPath(path.toStdString());
        for (int i = 0; i < 3; ++i)
            Responder->AnswerButton(IDYES);
        Window->pmOpenClick(nullptr);
        for (const std::string& m : Messages())
            EXPECT_EQ(m.find("실패"), std::string::npos) << m;
        ASSERT_NE(Road, nullptr);
        EXPECT_EQ(Road->nH, c.Elements);
    }
}

// A table row's name whose bytes are no code page 949 text cannot be shown as it is stored: an
// empty name would also end the table at that row when the project is saved again. The file is
// refused and nothing changes.
TEST_F(ProjectFixture, ANameThatIsNoCodePageTextChangesNothing) {
    ShowWindow();
    FillRoad();
    Window->RefreshAfterRead(true);
    const struct {
        const char* Case;
        std::string Name; // the stored name whose first byte is changed, with its NUL
    } cases[] = {{"IP row", std::string("EP\0", 3)}, {"VIP row", std::string("V2\0", 3)}};
    const QString path = Path("name.zpf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        std::string bytes = Fixture();
        const std::size_t at = bytes.find(c.Name);
        ASSERT_NE(at, std::string::npos);
        bytes[at] = static_cast<char>(0xFF); // no lead or single byte of the code page
        WriteBytes(path, bytes);
        const QStringList before = WindowState(*Window);
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        Window->pmOpenClick(nullptr);
        const std::vector<std::string> shown = Messages();
        EXPECT_EQ(shown, std::vector<std::string>{"파일 열기를 실패했습니다."});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// Another project in the window: a clothoid IP chain and a VIP chain applied and drawn, and a
// margin typed.
void ApplyOtherProject(TF1& w, platform::TScriptedResponder& responder) {
    w.cbIPType->setCurrentIndex(0);
    if (ipgrid::CountFilledCells(*w.HIPGrid, 4) >= 4) responder.AnswerButton(IDYES); // the type question
    w.cbIPTypeChange(nullptr);
    gridrows::Fill(*w.HIPGrid,
                   {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
    w.edIPSSta->setText(QStringLiteral("0"));
    w.AdvGlowButton5Click(nullptr);
    gridrows::Fill(*w.VGrid,
                   {{"BP", "0", "100", ""}, {"VIP1", "100", "102", "40"}, {"EP", "967.749", "101", ""}});
    w.AdvGlowButton8Click(nullptr);
    w.edXSlopeMargin->setText(QStringLiteral("9"));
}

// Opening a project over another one leaves nothing of the other: the IP page laid out for the
// file's IP type (titles, type, the type's Tag, not computed), the VIP table, the margin edit
// and the drawings (polygons and their names, the fit) are what opening the same file into a
// fresh window gives.
TEST_F(ProjectFixture, AnOpenedProjectReplacesEverythingShown) {
    ShowWindow();
    const QString path = Path("small.zpf");
    WriteBytes(path, Fixture());
    Responder->AnswerPath(path.toStdString());
    Window->pmOpenClick(nullptr);
    ASSERT_EQ(Responder->Texts().size(), 1u); // the dialog only
    const QStringList fresh = WindowState(*Window);
    EXPECT_EQ(Window->HIPGrid->Cells(4, 0), QStringLiteral("X")); // the cubic layout's titles
    EXPECT_EQ(Window->cbIPType->property("Tag").toInt(), 1);

    ApplyOtherProject(*Window, *Responder);
    ASSERT_EQ(Window->IPCalcState(), 1);
    ASSERT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("IP1"));
    Responder->Clear();
    Responder->AnswerPath(path.toStdString());
    for (int i = 0; i < 4; ++i) // plan, profile, IP type, cross slopes
        Responder->AnswerButton(IDYES);
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Responder->Texts().size(), 5u);
    EXPECT_EQ(WindowState(*Window), fresh);
}

// A project opened holds its IP table computed, as its apply left it: the IP page's save writes
// the same report as right after the apply, not "IP 계산을 먼저하십시요!", and not the records of
// the table applied in between. Clothoid and subway tables alike.
TEST_F(ProjectFixture, AnOpenedProjectsIPTableIsComputed) {
    ShowWindow();
    const struct {
        int Type;
        gridrows::Rows Rows;
        const char* OtherRadius;
    } cases[] = {
        {0, {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}}, "250"},
        // The subway table of the subway IP tests: R 400, L 60, A' 0.8, B 0.7, D 1.434.
        {2,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "400", "500", "60", "0.8", "0.7", "1.434"}, {"EP", "750", "433.0127019"}},
         "350"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Type);
        Responder->Clear();
        Window->cbIPType->setCurrentIndex(k.Type);
        if (ipgrid::CountFilledCells(*Window->HIPGrid, 4) >= 4) Responder->AnswerButton(IDYES);
        Window->cbIPTypeChange(nullptr);
        gridrows::Fill(*Window->HIPGrid, k.Rows);
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 1);
        const QString applied = Path(k.Type == 0 ? "applied0.ipt" : "applied2.ipt");
        const QString opened = Path(k.Type == 0 ? "opened0.ipt" : "opened2.ipt");
        Responder->AnswerPath(applied.toStdString());
        Window->AdvGlowButton7Click(nullptr);
        const QString project = Path(k.Type == 0 ? "p0.zpf" : "p2.zpf");
        Responder->AnswerPath(project.toStdString());
        Window->pmSaveClick(nullptr);
        // Another table applied, then the project opened over it.
        const QString radius = Window->HIPGrid->Cells(3, 2);
        Window->HIPGrid->SetCells(3, 2, QString::fromUtf8(k.OtherRadius));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 1);
        Responder->Clear();
        Responder->AnswerPath(project.toStdString());
        Responder->AnswerButton(IDYES); // the plan is replaced
        Window->pmOpenClick(nullptr);
        ASSERT_EQ(Window->HIPGrid->Cells(3, 2).toDouble(), radius.toDouble());
        EXPECT_EQ(Window->IPCalcState(), 1);
        Responder->Clear();
        Responder->AnswerPath(opened.toStdString());
        Window->AdvGlowButton7Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(opened), ReadBytes(applied));
    }
}

// No to the IP type question keeps the IP page as it was (type, Tag, titles, cells, start
// station); the rest of the project is taken.
// No to the IP type question keeps the page's type. Its table stays with the plan it laid: kept
// whole when that plan is kept, gone when the file's plan replaces it.
TEST_F(ProjectFixture, NoToTheIPTypeQuestionKeepsThePageTypeAndTheTableWithItsPlan) {
    ShowWindow();
    const QString path = Path("small.zpf");
    WriteBytes(path, Fixture());
    auto ipState = [&] {
        QStringList out{QString::number(Window->cbIPType->currentIndex()),
                        Window->cbIPType->property("Tag").toString(), Window->edIPSSta->text(),
                        QString::number(Window->IPCalcState())};
        for (int r = 0; r < Window->HIPGrid->RowCount(); ++r)
            for (int c = 0; c < Window->HIPGrid->ColCount(); ++c)
                out << Window->HIPGrid->Cells(c, r);
        return out;
    };
    for (const int plan : {IDNO, IDYES}) {
        SCOPED_TRACE(plan == IDYES ? "plan replaced" : "plan kept");
        ApplyOtherProject(*Window, *Responder);
        ASSERT_EQ(Window->IPCalcState(), 1);
        const QStringList before = ipState();
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        for (int answer : {plan, IDYES, IDNO}) // plan, profile, IP type
            Responder->AnswerButton(answer);
        Window->pmOpenClick(nullptr);
        // The dialog, the plan, profile and IP type questions (then, the second time, the cross
        // slopes the first open took).
        ASSERT_GE(Responder->Texts().size(), 4u);
        EXPECT_EQ(Responder->Texts()[3],
                  "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?");
        EXPECT_EQ(Window->VGrid->Cells(0, 2), QStringLiteral("V2"));
        if (plan == IDNO) {
            EXPECT_EQ(ipState(), before);
            EXPECT_EQ(Road->HSeg[0]->StaS, 0.0); // the applied chain's
            continue;
        }
        EXPECT_EQ(Road->nH, 2);
        EXPECT_EQ(Window->cbIPType->currentIndex(), 0);
        EXPECT_EQ(Window->HIPGrid->Cells(3, 0), QStringLiteral("R")); // the clothoid layout
        EXPECT_TRUE(Window->HIPGrid->Cells(0, 2).isEmpty());
        EXPECT_EQ(Window->IPCalcState(), 0);
    }
}

TEST_F(ProjectFixture, ReplaceQuestionsDecideWhatIsTaken) {
    FillRoad();
    const QString path = Path("q.zpf");
    WriteBytes(path, Fixture());
    Responder->AnswerButton(IDNO);  // plan
    Responder->AnswerButton(IDYES); // profile
    Responder->AnswerButton(IDNO);  // cross slopes
    ASSERT_EQ(Window->ReadProject(path, -1), 1);
    EXPECT_EQ(Responder->Texts(),
              (std::vector<std::string>{"평면 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?",
                                        "종단 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?",
                                        "횡단구배가 있습니다.\n\n새로운 횡단구배로 교체 하겠습니까?"}));
    EXPECT_EQ(Road->nH, 1); // kept with its arc line
    EXPECT_EQ(Road->HSeg[0]->StaS, 5000);
    ASSERT_EQ(Road->CSArcList.size(), 1u);
    EXPECT_STREQ(Road->CSArcList[0].Text, "old");
    EXPECT_EQ(Road->nV, 2);  // replaced
    EXPECT_EQ(Road->nXL, 1); // kept
    EXPECT_EQ(Road->nXR, 0);
    EXPECT_EQ(Road->XSlopeMargin, 1.5); // the margin is taken whatever the answer
}

// The arc lines belong to the plan: a project without one, opened from the menu into a
// concentric road, leaves the road's elements and arc lines as they were, and the next save
// stores them.
TEST_F(ProjectFixture, AFileWithoutPlanKeepsTheElementsAndTheirArcLines) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLineCS(0, 0, 0, 100, 0, 100, 500, 0, 0, 0, 100, 0, 100, 10, 50));
    Road->AddCSArcList("CS");
    Road->AddCSArcList("0.0000");
    projectfile::TProject p;
    p.Profile = {projectfile::TVRecord{1, 0, 10, 100, 12, 2, 0}};
    WriteBytes(Path("profile.zpf"), projectfile::EncodeProject(p));
    Responder->AnswerPath(Path("profile.zpf").toStdString());
    Window->pmOpenClick(nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->nV, 1);
    ASSERT_EQ(Road->CSArcList.size(), 2u);
    EXPECT_STREQ(Road->CSArcList[1].Text, "0.0000");

    Responder->AnswerPath(Path("saved.zpf").toStdString());
    Window->pmSaveClick(nullptr);
    projectfile::TProject saved;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(Path("saved.zpf")), saved),
              projectfile::TDecodeResult::Ok);
    EXPECT_EQ(saved.ArcLines, (std::vector<std::string>{"CS", "0.0000"}));
}

TEST_F(ProjectFixture, PartSelectorTakesOnlyItsPart) {
    const QString path = Path("part.zpf");
    WriteBytes(path, Fixture());
    const struct {
        int Part;
        int Plan, Profile, Sections;
        bool IPGrid, VIPGrid;
        double Margin;
    } cases[] = {
        {0, 2, 0, 0, false, false, 1.0}, {1, 0, 2, 0, false, false, 1.0},  {21, 0, 0, 0, true, false, 1.0},
        {22, 0, 0, 0, false, true, 1.0}, {10, 0, 0, 2, false, false, 1.5}, {5, 0, 0, 0, false, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Part);
        if (Road) roadcore::DeleteTRoad(Road);
        Road = nullptr;
        Window->HIPGrid->SetCells(0, 1, QString());
        Window->VGrid->SetCells(0, 1, QString());
        ASSERT_EQ(Window->ReadProject(path, c.Part), 1);
        EXPECT_EQ(Road->nH, c.Plan);
        EXPECT_EQ(Road->nV, c.Profile);
        EXPECT_EQ(Road->nXL + Road->nXR, c.Sections);
        EXPECT_EQ(Window->HIPGrid->Cells(0, 1) == QStringLiteral("BP"), c.IPGrid);
        EXPECT_EQ(Window->VGrid->Cells(0, 1) == QStringLiteral("V1"), c.VIPGrid);
        EXPECT_EQ(Road->XSlopeMargin, c.Margin);
        // Every part but the plan has the road recompute its lengths (here from no plan: 0).
        if (c.Part == 1) {
            EXPECT_DOUBLE_EQ(Road->LengthV, 200);
        }
    }
}

// Two sections of one side at the same station: the road refuses the second. The file is
// refused whole with the message, and the road keeps what it held (the cross slopes included).
TEST_F(ProjectFixture, RefusedSectionChangesNothing) {
    FillRoad();
    projectfile::TProject p;
    projectfile::TSection s;
    s.Sta = 10;
    s.Width = {3};
    s.Step = {0};
    s.SlopePct = {-2};
    p.Right = {s, s};
    p.Right[1].Sta = 10.000005;
    p.Total = 2;
    p.Margin = 2.0;
    const QString path = Path("dup.zpf");
    WriteBytes(path, projectfile::EncodeProject(p));
    Responder->AnswerButton(IDYES);
    EXPECT_EQ(Window->ReadProject(path, -1), 0);
    EXPECT_EQ(Responder->Texts().back(), "자료에 문제가 있습니다.");
    EXPECT_EQ(Road->nXL, 1);
    EXPECT_EQ(Road->nXR, 0);
    EXPECT_EQ(Road->XSlopeMargin, 0.5);
    EXPECT_EQ(Road->CSArcList.size(), 1u);
}

// An arc line longer than its field is cut; a name longer than its field is not saved at all (a
// cut name would come back as another name), and one that fills the field is saved whole.
TEST_F(ProjectFixture, LongArcLinesAreCutToTheirFieldsAndLongNamesAreNotSaved) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLineCS(0, 0, 0, 100, 0, 100, 500, 0, 0, 0, 100, 0, 100, 10, 50));
    const std::string longLine(259, 'x');
    Road->AddCSArcList(longLine.c_str());
    Window->VGrid->SetCells(0, 1, QString(50, QLatin1Char('n')));
    Window->VGrid->SetCells(1, 1, QStringLiteral("0"));
    Window->VGrid->SetCells(2, 1, QStringLiteral("1"));
    const QString path = Path("long.zpf");
    EXPECT_EQ(Window->WriteProject(path), 0);
    EXPECT_FALSE(QFile::exists(path));
    Window->VGrid->SetCells(0, 1, QString(49, QLatin1Char('n')));
    ASSERT_EQ(Window->WriteProject(path), 1);
    projectfile::TProject p;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(path), p), projectfile::TDecodeResult::Ok);
    ASSERT_EQ(p.ArcLines.size(), 1u);
    EXPECT_EQ(p.ArcLines[0], std::string(255, 'x'));
    EXPECT_EQ(p.VIP[0].Name, std::string(49, 'n'));
}

} // namespace
