// An open that replaces the plan or the profile (the menu's and the element pages' plan and
// profile files, the tunnel project file) takes the IP or VIP table of the old road with it: its
// rows, the IP page's computed state and the polygon drawn from it go, unless the table lays the
// new plan or profile as well. No save then writes one road's table beside another's plan.

#include <QFile>
#include <string>

#include "DrawnEntities.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "TunnelFixtureFile.h"
#include "platform/win/WinTypes.h"
#include "roadcore/ProjectFile.h"

namespace {

struct OpenOverTablesFixture : FolderFixture {
    void SetUp() override {
        FolderFixture::SetUp();
        ShowWindow();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }
    // The worked chain of the IP page (BP, IP1 with R 300, EP), applied with "적 용".
    void LayIPTable() {
        gridrows::Fill(*Window->HIPGrid,
                       {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 1);
        ASSERT_GT(IPEntities(), 0);
    }
    // Three VIPs over the first 400 m, applied.
    void LayVIPTable() {
        gridrows::Fill(*Window->VGrid, {{"V1", "0", "100", ""}, {"V2", "200", "104", "80"}, {"V3", "400", "100", ""}});
        ASSERT_TRUE(Window->ApplyVIPTable());
        ASSERT_GT(VIPEntities(), 0);
    }
    // Another road, 10 km east: a plan of two straights and a profile of one grade line.
    void WriteOtherRoad() {
        roadcore::TRoad r;
        ASSERT_TRUE(r.AddLine(0, 10000, 0, 300, 10000, 300, -1));
        ASSERT_TRUE(r.AddLine(300, 10000, 300, 600, 10300, 300, -1));
        ASSERT_TRUE(r.AddLineV(0, 50, 600, 53, 0.5));
        ASSERT_EQ(r.WriteLinear(P("other.rod").c_str()), 1);
        ASSERT_EQ(r.WriteElevation(P("other.ele").c_str()), 1);
    }
    int IPEntities() const { return drawn::Count(*PlanView->GetCADImage(), "_IP"); }
    int VIPEntities() const { return drawn::Count(*ProfileView->GetCADImage(), "_VIP"); }
    bool IPTableEmpty() const {
        for (int r = 1; r < Window->HIPGrid->RowCount(); ++r)
            for (int c = 0; c < Window->HIPGrid->ColCount(); ++c)
                if (!Window->HIPGrid->Cells(c, r).isEmpty()) return false;
        return true;
    }
    bool VIPTableEmpty() const {
        for (int r = 1; r < Window->VGrid->RowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                if (!Window->VGrid->Cells(c, r).isEmpty()) return false;
        return true;
    }
    // A plan or profile file opened from the menu (its replace question answered Yes) or from
    // the element page's "열 기".
    void OpenPart(const char* name, bool menu, bool plan) {
        Responder->Clear();
        Responder->AnswerPath(P(name));
        if (menu) {
            Responder->AnswerButton(IDYES);
            Window->pmOpenClick(nullptr);
        } else if (plan) {
            Window->AdvGlowButton1Click(nullptr);
        } else {
            Window->AdvGlowButton4Click(nullptr);
        }
    }
};

TEST_F(OpenOverTablesFixture, APlanOpenTakesTheOldIPTableAlong) {
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "element page");
        LayIPTable();
        WriteOtherRoad();
        OpenPart("other.rod", menu, true);
        ASSERT_EQ(Road->nH, 2);
        EXPECT_EQ(Road->HSeg[1]->StaE, 600.0); // the other road
        EXPECT_EQ(Window->IPCalcState(), 0);
        EXPECT_TRUE(IPTableEmpty());
        EXPECT_TRUE(IPList.empty());
        EXPECT_EQ(IPEntities(), 0); // no old polygon drawn, none counted in the fit
        const std::string planPath = P("after_rod.ipt");
        // The IP save writes no old IPs beside the new plan: there are none to write.
        Responder->Clear();
        Responder->AnswerPath(planPath);
        Window->AdvGlowButton7Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"IP 계산을 먼저하십시요!"});
        EXPECT_FALSE(QFile::exists(Path("after_rod.ipt")));
        EXPECT_FALSE(QFile::exists(Path("after_rod.rod")));
        // A project save holds no IP table.
        ASSERT_EQ(Window->WriteProject(Path("after_rod.zpf")), 1);
        projectfile::TProject saved;
        ASSERT_EQ(projectfile::DecodeProject(ReadBytes(Path("after_rod.zpf")), saved),
                  projectfile::TDecodeResult::Ok);
        EXPECT_TRUE(saved.IP.Rows.empty());
        EXPECT_EQ(saved.Plan.size(), 2u);
    }
}

// The IP table saved with its plan, and that plan opened again: the table lays it, so the page
// keeps its table, state and polygon.
TEST_F(OpenOverTablesFixture, APlanOpenKeepsTheIPTableThatLaysIt) {
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "element page");
        LayIPTable();
        QFile::remove(Path("b.ipt"));
        QFile::remove(Path("b.rod"));
        Responder->Clear();
        Responder->AnswerPath(P("b.ipt"));
        Window->AdvGlowButton7Click(nullptr);
        ASSERT_EQ(Messages(), std::vector<std::string>{}); // saved: said in the status bar
        const int polygon = IPEntities();
        OpenPart("b.rod", menu, true);
        EXPECT_EQ(Window->IPCalcState(), 1);
        EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("IP1"));
        EXPECT_EQ(IPList.size(), 3u);
        EXPECT_EQ(IPEntities(), polygon);
    }
}

TEST_F(OpenOverTablesFixture, AProfileOpenTakesTheOldVIPTableAlongUnlessItLaysIt) {
    LayIPTable();
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "element page");
        LayVIPTable();
        WriteOtherRoad();
        OpenPart("other.ele", menu, false);
        ASSERT_EQ(Road->nV, 1);
        EXPECT_TRUE(VIPTableEmpty());
        EXPECT_EQ(VIPEntities(), 0);
        // The VIP save (the table file, which holds the names) writes no old VIPs beside the new
        // profile.
        QFile::remove(Path("c.vip"));
        Responder->Clear();
        Responder->AnswerPath(P("c.vip"));
        Window->AdvGlowButton16Click(nullptr);
        EXPECT_EQ(ReadBytes(Path("c.vip")).find("V2"), std::string::npos);

        // The VIP table saved with its profile and that profile opened again: the table stays.
        LayVIPTable();
        QFile::remove(Path("d.vpt"));
        QFile::remove(Path("d.ele"));
        Responder->Clear();
        Responder->AnswerPath(P("d.vpt"));
        Window->AdvGlowButton16Click(nullptr);
        ASSERT_EQ(Messages(), std::vector<std::string>{}); // saved: said in the status bar
        OpenPart("d.ele", menu, false);
        EXPECT_EQ(Window->VGrid->Cells(0, 2), QStringLiteral("V2"));
        EXPECT_GT(VIPEntities(), 0);
        // The plan's IP table was not touched by the profile opens.
        EXPECT_EQ(Window->IPCalcState(), 1);
    }
}

// A project whose IP table was changed after it laid the plan, and saved so: opened, the table is
// shown as saved, but it lays no plan, so the page has no state (no IP save) and draws no polygon.
// The table as laid opens with its state and polygon.
TEST_F(OpenOverTablesFixture, AProjectsTableThatLaysNoPlanOpensWithoutStateOrPolygon) {
    LayIPTable();
    const int polygon = IPEntities();
    ASSERT_EQ(Window->WriteProject(Path("laid.zpf")), 1);
    Window->HIPGrid->SetCells(2, 2, QStringLiteral("40")); // IP1 moved 40 m east, not applied
    ASSERT_EQ(Window->WriteProject(Path("changed.zpf")), 1);
    for (const bool laid : {false, true}) {
        SCOPED_TRACE(laid ? "as laid" : "changed");
        roadcore::DeleteTRoad(Road);
        Road = nullptr;
        Responder->Clear();
        Responder->AnswerPath(P(laid ? "laid.zpf" : "changed.zpf"));
        Window->pmOpenClick(nullptr);
        ASSERT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_EQ(Window->HIPGrid->Cells(2, 2), laid ? QStringLiteral("0") : QStringLiteral("40"));
        EXPECT_EQ(Window->IPCalcState(), laid ? 1 : 0);
        EXPECT_EQ(IPEntities(), laid ? polygon : 0);
    }
}

// A tunnel project file whose plan replaces the road's while its IP table (of another type) is
// declined: the old road's table goes all the same.
TEST_F(OpenOverTablesFixture, ATunnelPlanTakesTheOldIPTableAlong) {
    LayIPTable();
    WriteBytes(Path("t.tpf"), tunnelfixture::MakeTunnelFile({}));
    Responder->Clear();
    Responder->AnswerPath(P("t.tpf"));
    Responder->AnswerButton(IDYES); // the plan replaced
    Responder->AnswerButton(IDNO);  // the cubic table declined
    Window->pmOpenClick(nullptr);
    ASSERT_EQ(Road->nH, 2);
    EXPECT_EQ(Window->cbIPType->currentIndex(), 0);
    EXPECT_EQ(Window->IPCalcState(), 0);
    EXPECT_TRUE(IPTableEmpty());
    EXPECT_EQ(IPEntities(), 0);
}

} // namespace
