// The coordinate pages always belong to the road on screen: every apply, open and reset that
// replaces any part of the road empties the station table and the set-out results of the road
// before and puts the new road's start and end into the station edits, as a project open does.

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <string>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "IPApply.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/WinTypes.h"

namespace {

struct CoordPagesFixture : FolderFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
        Window->pBaseDataEd->setCurrentWidget(Window->pCoord);
        Window->pCoordEd->setCurrentWidget(Window->pCoordList);
        QCoreApplication::processEvents();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }
    // A fresh responder: no answer of one case is left for the next.
    void NewResponder() {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
    }
    // The short road (a 500 m straight from station 100 with a profile), laid through the IP and
    // VIP pages and saved in every file the pages open; its tables stay in the pages' grids.
    void SaveTheShortRoad() {
        ExpectBpAndEpLayTheStraight(*Window);
        gridrows::Fill(*Window->VGrid, {{"A", "100", "100", ""}, {"B", "300", "104", "80"}, {"C", "600", "100", ""}});
        ASSERT_TRUE(Window->ApplyVIPTable());
        // The IP and VIP saves write the plan and profile files beside them.
        Responder->AnswerPath(P("short.ipt"));
        Window->AdvGlowButton7Click(nullptr);
        Responder->AnswerPath(P("short.vip"));
        Window->AdvGlowButton16Click(nullptr);
        ASSERT_EQ(Window->WriteProject(Path("short.zpf")), 1);
        ASSERT_EQ(Window->WriteProject(Path("short.rpf")), 1);
        gridrows::Fill(*Window->GridXS, {{"-4", "2.5", "-2", "3.5", "150", "3.5", "-2", "2.5", "-4"},
                                         {"-4", "2.5", "-2", "3.5", "550", "3.5", "-3", "3", "-4"}});
        Window->edXSlopeMargin->setText(QStringLiteral("0"));
        ASSERT_EQ(Messages(), std::vector<std::string>{}); // saved: noted in the status bar
        for (const char* name : {"short.ipt", "short.rod", "short.vip", "short.ele"})
            ASSERT_TRUE(QFile::exists(Path(name))) << name;
        NewResponder();
    }
    // The long road (a 2 km straight with a profile) laid in place of whatever is there, with its
    // station table, a set-out result and its mark.
    void TableOfTheLongRoad() {
        if (Road) roadcore::DeleteTRoad(Road);
        Road = roadcore::CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 2000, 0, 2000, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 2000, 70, 1));
        Road->CalcLength();
        Window->edtSsta->setText(QStringLiteral("0"));
        Window->edtEsta->setText(QStringLiteral("2000"));
        Window->edtInterval->setText(QStringLiteral("100"));
        Window->edtInterval2->setText(QStringLiteral("100"));
        Window->AdvGlowButton10Click(nullptr);
        ASSERT_EQ(Window->GridSta->RowCount(), 23);
        Window->edtSta->setText(QStringLiteral("1500"));
        Window->edtOffset->setText(QStringLiteral("0"));
        Window->AdvGlowButton12Click(nullptr);
        ASSERT_EQ(Window->lblNN1->text(), "1500.0000");
        ASSERT_TRUE(Responder->Texts().empty());
    }
    // The pages show nothing of the long road: no table, no set-out result, and the stations of
    // the road on screen ("0" where it has no plan).
    void ExpectPagesOfTheRoadOnScreen(const char* path) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Window->GridSta->RowCount(), 2);
        EXPECT_TRUE(Window->GridSta->Cells(0, 1).isEmpty());
        EXPECT_TRUE(Window->GridSta2->Cells(0, 1).isEmpty());
        for (const QLabel* label : {Window->lblType, Window->lblNN1, Window->lblEE1, Window->lblZZ1})
            EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
        const bool plan = Road && Road->nH > 0;
        const QString start = plan ? FormatFloat(QStringLiteral("0.000"), Road->HSeg.front()->StaS) : "0";
        const QString end = plan ? FormatFloat(QStringLiteral("0.000"), Road->HSeg[Road->nH - 1]->StaE) : "0";
        EXPECT_EQ(Window->edtSsta->text(), start);
        EXPECT_EQ(Window->edtEsta->text(), end);
        for (const auto& e : PlanView->TmpEntities)
            EXPECT_NE(e->GroupKey, QLatin1String("_CALC"));
    }
};

// Each path that replaces the road, given as a user gives it: the page's table applied, the
// file chosen in the open dialog (with Yes to any replace question), the reset chosen.
TEST_F(CoordPagesFixture, EveryReplacementOfTheRoadResetsTheCoordinatePages) {
    SaveTheShortRoad();
    const struct {
        const char* Path;
        std::function<void(CoordPagesFixture&)> Run;
    } cases[] = {
        {"IP apply", [](CoordPagesFixture& f) { f.Window->AdvGlowButton5Click(nullptr); }},
        {"element apply", [](CoordPagesFixture& f) { f.Window->AdvGlowButton6Click(nullptr); }},
        // The short road's profile under the long road's plan: Yes to the question about its ends.
        {"VIP apply",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerButton(IDYES);
             f.Window->AdvGlowButton8Click(nullptr);
         }},
        {"vertical element apply",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerButton(IDYES);
             f.Window->AdvGlowButton9Click(nullptr);
         }},
        {"cross slope apply", [](CoordPagesFixture& f) { f.Window->AdvGlowButton32Click(nullptr); }},
        {"project open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.zpf"));
             f.Window->pmOpenClick(nullptr);
         }},
        {"menu plan open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.rod"));
             f.Responder->AnswerButton(IDYES);
             f.Window->pmOpenClick(nullptr);
         }},
        {"menu profile open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.ele"));
             f.Responder->AnswerButton(IDYES);
             f.Window->pmOpenClick(nullptr);
         }},
        {"IP page open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.ipt"));
             f.Window->AdvGlowButton2Click(nullptr);
         }},
        {"element page open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.rod"));
             f.Window->AdvGlowButton1Click(nullptr);
         }},
        {"VIP page open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.vip"));
             f.Window->AdvGlowButton15Click(nullptr);
         }},
        {"vertical element page open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.ele"));
             f.Window->AdvGlowButton4Click(nullptr);
         }},
        {"cross slope page open",
         [](CoordPagesFixture& f) {
             f.Responder->AnswerPath(f.P("short.rpf"));
             f.Window->AdvGlowButton33Click(nullptr);
         }},
        {"IP reset", [](CoordPagesFixture& f) { f.Window->pmInitIPClick(nullptr); }},
        {"element reset", [](CoordPagesFixture& f) { f.Window->pmInitRodClick(nullptr); }},
        {"VIP reset", [](CoordPagesFixture& f) { f.Window->pmInitVIPClick(nullptr); }},
        {"vertical element reset", [](CoordPagesFixture& f) { f.Window->pmInitEleClick(nullptr); }},
        {"cross slope reset", [](CoordPagesFixture& f) { f.Window->pmInitXteClick(nullptr); }},
        {"subway IP apply",
         [](CoordPagesFixture& f) {
             f.Window->cbIPType->setCurrentIndex(2);
             f.Window->SetIPGridLayout();
             f.Window->cbIPType->setProperty("Tag", 2);
             gridrows::Fill(*f.Window->HIPGrid, {{"BP", "0", "0"}, {"EP", "300", "400"}});
             f.Window->AdvGlowButton5Click(nullptr);
         }},
    };
    int ran = 0;
    for (const auto& c : cases) {
        TableOfTheLongRoad();
        c.Run(*this);
        // Nothing refused: the only messages are the questions whether to replace or to lay a
        // profile short of the plan.
        for (const std::string& m : Messages())
            EXPECT_TRUE(m.find("교체") != std::string::npos || m.find("그대로 적용") != std::string::npos)
                << c.Path << ": " << m;
        ExpectPagesOfTheRoadOnScreen(c.Path);
        NewResponder();
        ++ran;
    }
    EXPECT_EQ(ran, 19);
}

} // namespace
