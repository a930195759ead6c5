// The tunnel project file: a fixture written byte by byte (little-endian, packed), read into the
// road and the four alignment grids; the version variants, the replace questions, the empty
// grids and the all-or-nothing reading of a damaged file.

#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

#include "AppFixture.h"
#include "FileBytes.h"
#include "FolderFiles.h"
#include "TunnelFile.h"
#include "TunnelFixtureFile.h"
#include "WindowState.h"
#include "platform/win/Cp949.h"
#include "platform/win/WinTypes.h"
#include "roadcore/THSegment.h"
#include "roadcore/TVSegment.h"

namespace {

using tunnelfixture::ArcEndE;
using tunnelfixture::ArcEndN;
using tunnelfixture::MakeTunnelFile;
using tunnelfixture::TFixtureOptions;

struct TunnelFixture : FolderFixture {
    std::vector<std::string> Texts() const { return Responder->Texts(); }

    void ExpectFixtureRead() {
        ASSERT_NE(Road, nullptr);
        ASSERT_EQ(Road->nH, 2);
        EXPECT_STREQ(Road->HSeg[1]->TypeName, "Circle");
        EXPECT_EQ(Road->HSeg[1]->Radius, 500.0);
        EXPECT_EQ(Road->HSeg[1]->Y2, ArcEndE); // easting from the record's Y2
        ASSERT_EQ(Road->nV, 1);
        EXPECT_EQ(Road->VSeg[0]->ElevEnd, 53.0);
        EXPECT_EQ(Road->AuxValue1, 1.5);
        EXPECT_EQ(Road->AuxValue2, 2.5);
        EXPECT_EQ(Road->StaInterval, 10.0);
        EXPECT_EQ(Road->EndSta, 150.0); // lengths recomputed

        EXPECT_EQ(Window->cbIPType->currentIndex(), 1);
        EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("12.5"));
        EXPECT_EQ(Window->edIPArcSSta->text(), QStringLiteral("3"));
        auto* ip = Window->HIPGrid;
        EXPECT_EQ(ip->ColCount(), 5);
        EXPECT_EQ(ip->RowCount(), 3);
        EXPECT_EQ(ip->Cells(3, 0), QStringLiteral("R")); // the cubic type's titles
        EXPECT_EQ(ip->Cells(0, 1), QStringLiteral("BP"));
        EXPECT_EQ(ip->Cells(3, 1), QString()); // stored as "__"
        EXPECT_EQ(ip->Cells(4, 2), QStringLiteral("40"));
        // An arc grid stored with 0 rows gets one empty data row.
        EXPECT_EQ(Window->ArcGrid->RowCount(), 2);
        EXPECT_EQ(Window->ArcGrid->Cells(0, 1), QString());
        EXPECT_EQ(Window->VGrid->RowCount(), 2);
        EXPECT_EQ(Window->VGrid->Cells(0, 1), QStringLiteral("BVC"));
        EXPECT_EQ(Window->VGrid->Cells(3, 1), QString());
        EXPECT_EQ(Window->ArcGrid2->RowCount(), 2);
        EXPECT_EQ(Window->ArcGrid2->Cells(0, 1), QStringLiteral("기준1"));
        EXPECT_EQ(Window->ArcGrid2->Cells(3, 1), QStringLiteral("500"));
        EXPECT_EQ(Window->edIPArcSSta2->text(), QStringLiteral("7.25"));
        // A stored 0 leaves the box unticked and hides the reference grid and its edit.
        EXPECT_FALSE(Window->cbArcGrid2->isChecked());
        EXPECT_TRUE(Window->ArcGrid2->isHidden());
        EXPECT_TRUE(Window->edIPArcSSta2->isHidden());
    }
};

TEST_F(TunnelFixture, ReadsRoadHeaderAndGrids) {
    // Old rows beyond the stored ones are emptied.
    Window->VGrid->SetCells(0, 5, QStringLiteral("old"));
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile({}))), 1);
    EXPECT_TRUE(Texts().empty());
    ExpectFixtureRead();
}

TEST_F(TunnelFixture, Version15DiffersOnlyByItsExtraBytes) {
    TFixtureOptions o;
    o.Tag = "v1.5";
    const std::string v15 = MakeTunnelFile(o);
    EXPECT_EQ(v15.size(), MakeTunnelFile({}).size() + 28);
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", v15)), 1);
    ExpectFixtureRead();
}

TEST_F(TunnelFixture, TempFileInProgramFolder) {
    Window->ProgramDir = Dir.path();
    WriteFile("__Temp.tpf", MakeTunnelFile({}));
    ASSERT_EQ(Window->ReadTunnelProject("0"), 1);
    ExpectFixtureRead();
}

TEST_F(TunnelFixture, TickedBoxShowsTheReferenceGrid) {
    TFixtureOptions o;
    o.Check = 3;
    ShowWindow();
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile(o))), 1);
    EXPECT_TRUE(Window->cbArcGrid2->isChecked());
    EXPECT_FALSE(Window->ArcGrid2->isHidden());
    EXPECT_FALSE(Window->lblArcGrid2->isHidden());
    EXPECT_FALSE(Window->edIPArcSSta2->isHidden());
    EXPECT_FALSE(Window->bbArcGrid2->isHidden());
}

TEST_F(TunnelFixture, NoToThePlanQuestionKeepsPlanAndHeader) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 50, 50, 0, -1));
    Road->StaInterval = 20.0;
    Responder->AnswerButton(IDNO);
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile({}))), 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"평면 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?"}));
    ASSERT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->HSeg[0]->Y2, 50.0);
    EXPECT_EQ(Road->AuxValue1, 0.0);
    EXPECT_EQ(Road->StaInterval, 20.0);
    EXPECT_EQ(Road->nV, 1); // the profile was taken

    // Yes replaces the plan.
    Responder->Clear();
    Responder->AnswerButton(IDYES);
    Responder->AnswerButton(IDYES);
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile({}))), 1);
    EXPECT_EQ(Texts().size(), 2u);
    ExpectFixtureRead();
}

TEST_F(TunnelFixture, PlanOnlyFileKeepsTheRoadsProfileWithoutAsking) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLineV(0, 10, 100, 11, 1));
    TFixtureOptions o;
    o.Profile = false;
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile(o))), 1);
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(Road->nV, 1);
    EXPECT_EQ(Road->VSeg[0]->ElevEnd, 11.0);
    EXPECT_EQ(Road->nH, 2);
}

TEST_F(TunnelFixture, WrongVersionChangesNothing) {
    TFixtureOptions o;
    o.Tag = "V2.0";
    Window->HIPGrid->SetCells(0, 1, QStringLiteral("BP"));
    EXPECT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile(o))), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"파일 버젼이 틀립니다."}));
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 1), QStringLiteral("BP"));
    EXPECT_EQ(Window->ReadTunnelProject(Path("missing.tpf")), 0);
}

// Mended: the reader checks the whole file before it asks or changes anything, so a file cut
// anywhere (but right after the tunnel data, where the grids may be left out) changes nothing.
TEST_F(TunnelFixture, DamagedFileChangesNothing) {
    std::size_t tunnelEnd = 0;
    const std::string full = MakeTunnelFile({}, &tunnelEnd);
    Window->HIPGrid->SetCells(0, 1, QStringLiteral("BP"));
    for (std::size_t n = 20; n < full.size(); ++n) {
        if (n == tunnelEnd) continue;
        tunnelfile::TTunnelProject p;
        ASSERT_EQ(tunnelfile::DecodeTunnelProject(std::string_view(full).substr(0, n), p),
                  tunnelfile::TDecodeResult::Malformed)
            << n;
    }
    // In the window: cut inside the plan, inside the tunnel data and inside the grids.
    for (std::size_t n : {std::size_t{100}, tunnelEnd - 50, full.size() - 1})
        EXPECT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", full.substr(0, n))), 0) << n;
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 1), QStringLiteral("BP"));

    // A count larger than the bytes left, and a value that is not finite.
    std::string bad = full;
    bad[20 + 24] = '\x7F'; // the plan count's low byte
    EXPECT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", bad)), 0);
    bad = full;
    const double nan = std::nan("");
    std::memcpy(&bad[20], &nan, 8); // H1
    EXPECT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", bad)), 0);
    EXPECT_EQ(Road, nullptr);
}

// A record that disagrees: the message names it and how far it is off; nothing changes.
TEST_F(TunnelFixture, ARecordThatDisagreesIsNamedInTheMessage) {
    ShowWindow();
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("good.tpf", MakeTunnelFile({}))), 1);
    Window->RefreshAfterRead(true);
    const QStringList before = WindowState(*Window);
    // The straight's end 5 cm further north: 100 m of stations for 100.05 m of straight.
    Responder->Clear();
    Responder->AnswerPath(WriteFile("t.tpf", MakeTunnelFile({.LineEndN = 100.05})).toStdString());
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Texts().back(),
              "파일을 열지 못 했습니다\n\n평면 선형 1 번째 요소: 측점 길이가 요소 길이와 -0.050 m 다릅니다");
    EXPECT_EQ(WindowState(*Window), before);
}

// Values no road or page can take (a station interval that is not a usable step, an IP type
// outside the page's, grids wider than their layout), cut files and counts no file holds.
// Opened from the menu, each file is refused with the message and nothing changes.
TEST_F(TunnelFixture, DamagedFilesOpenedFromTheMenuChangeNothing) {
    ShowWindow();
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("good.tpf", MakeTunnelFile({}))), 1);
    Window->RefreshAfterRead(true);
    const QStringList before = WindowState(*Window);
    std::size_t tunnelEnd = 0;
    const std::string full = MakeTunnelFile({}, &tunnelEnd);
    auto counted = [&](std::size_t offset, std::int32_t count) {
        std::string b = full;
        std::memcpy(&b[offset], &count, 4);
        return b;
    };
    const std::size_t planCount = 20 + 24;
    const std::pair<const char*, std::string> damaged[] = {
        {"interval -20", MakeTunnelFile({.StaInterval = -20})},
        {"interval 0", MakeTunnelFile({.StaInterval = 0})},
        {"interval 1e-9", MakeTunnelFile({.StaInterval = 1e-9})},
        {"interval 1e300", MakeTunnelFile({.StaInterval = 1e300})},
        {"interval 10 km and a millimetre", MakeTunnelFile({.StaInterval = 10000.001})},
        {"100 bytes after the grids", full + std::string(100, '\x01')},
        {"IP type 5", MakeTunnelFile({.IPType = 5})},
        {"IP type -1", MakeTunnelFile({.IPType = -1})},
        {"64 IP columns", MakeTunnelFile({.IPCols = 64})},
        {"a cubic table of seven columns", MakeTunnelFile({.IPCols = 7})},
        {"64 arc columns", MakeTunnelFile({.ArcCols = 64})},
        // Cut files and counts no file holds.
        {"cut in the plan", full.substr(0, 100)},
        {"cut in the tunnel data", full.substr(0, tunnelEnd - 50)},
        {"cut in the grids", full.substr(0, full.size() - 1)},
        {"the largest plan count", counted(planCount, 0x7FFFFFFF)},
        {"a negative plan count", counted(planCount, -5)},
        {"the largest IP row count", counted(tunnelEnd + 4 + 16, 0x7FFFFFFF)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        Responder->Clear();
        Responder->AnswerPath(WriteFile("t.tpf", bytes).toStdString());
        Window->pmOpenClick(nullptr);
        // The failure text, then where in the file and what is wrong.
        EXPECT_EQ(Texts().back().rfind("파일을 열지 못 했습니다\n\n", 0), 0u) << Texts().back();
        EXPECT_NE(Texts().back().find(" 바이트 위치, "), std::string::npos) << Texts().back();
        EXPECT_EQ(Texts().size(), 2u); // the dialog, the message: no question before the check
        EXPECT_EQ(WindowState(*Window), before);
    }
}

TEST_F(TunnelFixture, FileWithoutGridsEmptiesThem) {
    TFixtureOptions o;
    o.Tail = false;
    Window->HIPGrid->SetCells(0, 1, QStringLiteral("BP"));
    Window->edIPSSta->setText(QStringLiteral("5"));
    ASSERT_EQ(Window->ReadTunnelProject(WriteFile("t.tpf", MakeTunnelFile(o))), 1);
    EXPECT_EQ(Road->nH, 2);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 1), QString());
    EXPECT_EQ(Window->edIPSSta->text(), QStringLiteral("5"));
}

} // namespace
