// The file commands of the menu, the tool bar and the pages, driven through the scripted
// responder: which file each writes or reads, the outcome messages, the replace questions, the
// Leica name rule and the refill after a read.

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "FormParts.h"
#include "GridRows.h"
#include "IPApply.h"
#include "IPPageLayout.h"
#include "LongWork.h"
#include "TunnelFixtureFile.h"
#include "WindowState.h"
#include "platform/win/Cp949.h"
#include "platform/win/Responder.h"
#include "platform/win/WinTypes.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/THLine.h"
#include "roadcore/TVSegment.h"

namespace {

struct FileCommandsFixture : FolderFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }
    int Dialogs() const {
        int n = 0;
        for (const platform::TUserRequest& r : Responder->Shown())
            n += r.Kind != platform::TRequestKind::MessageBox;
        return n;
    }
    static bool Exists(const QString& path) { return QFile::exists(path); }
    // The plan or profile text file of a road of two elements, as the road writes it: two lines
    // (north 100 m, then east 100 m) and a grade line followed by a vertical curve.
    std::string SavedTwoElementText(bool plan) const {
        roadcore::TRoad r;
        EXPECT_TRUE(r.AddLine(0, 0, 0, 100, 0, 100, -1));
        EXPECT_TRUE(r.AddLine(100, 0, 100, 200, 100, 100, -1));
        EXPECT_TRUE(r.AddLineV(0, 10, 100, 12, 2));
        EXPECT_TRUE(r.AddCurveV(100, 12, 200, 12, 2, -2));
        const std::string path = P("saved.txt");
        EXPECT_EQ(plan ? r.WriteLinear(path.c_str()) : r.WriteElevation(path.c_str()), 1);
        return ReadBytes(Path("saved.txt"));
    }
    // A concentric plan of one straight with its arc lines, as the road writes it.
    std::string SavedConcentricText() const {
        roadcore::TRoad r;
        EXPECT_TRUE(r.AddLineCS(0, 0, 0, 100, 0, 100, 500, 0, 0, 0, 100, 0, 100, 10, 50));
        for (const char* line : {"CS", "0.0000", "1", "IP1,50.0,10.0,500"})
            r.AddCSArcList(line);
        EXPECT_EQ(r.WriteLinear(P("saved.txt").c_str()), 1);
        return ReadBytes(Path("saved.txt"));
    }
    // The text with the first occurrence of from replaced by to.
    static std::string Edited(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
    void PlanRoad() {
        if (!Road) Road = roadcore::CreateTRoad();
        EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        EXPECT_TRUE(Road->AddLineV(0, 10, 100, 12, 2));
        Road->CalcLength();
    }
};

TEST_F(FileCommandsFixture, MenuOpenPicksTheReaderByExtension) {
    PlanRoad();
    ASSERT_EQ(Window->WriteProject(Path("a.ZPF")), 1);
    roadcore::DeleteTRoad(Road);
    Road = nullptr;

    Responder->AnswerPath(P("a.ZPF"));
    Window->AdvGlowButton26->click(); // the tool bar's "가져오기" runs the menu's open
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->nV, 1);
    EXPECT_FALSE(Window->GridHA->Cells(1, 1).isEmpty()); // the element table was refilled

    // Another extension reads nothing and shows nothing; a missing file is reported.
    QFile(Path("a.txt")).open(QIODevice::WriteOnly);
    Responder->AnswerPath(P("a.txt"));
    Window->pmOpenClick(nullptr);
    EXPECT_TRUE(Messages().empty());
    Responder->AnswerPath(P("missing.zpf"));
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"RIVO 파일이 없습니다."});

    // A file that is no project reports the failure after the reader's own message.
    Responder->Clear();
    WriteBytes(Path("bad.zpf"), std::string("V2.0") + std::string(40, '\0'));
    Responder->AnswerPath(P("bad.zpf"));
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"파일 버젼이 틀립니다.", "파일 열기를 실패했습니다."}));
}

// Opening another project resets the coordinate pages to it: no station table, no set-out
// results or marks of the previous road, and the start and end stations of the new one.
TEST_F(FileCommandsFixture, OpeningAnotherProjectResetsTheCoordinatePages) {
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 51958.71, 0, 51958.71, -1));
    Road->CalcLength();
    ASSERT_EQ(Window->WriteProject(Path("long.zpf")), 1);
    roadcore::DeleteTRoad(Road);
    Road = nullptr;
    PlanRoad(); // 100 m
    Window->pBaseDataEd->setCurrentWidget(Window->pCoord);
    Window->pCoordEd->setCurrentWidget(Window->pCoordList);
    QCoreApplication::processEvents();
    ASSERT_EQ(Window->edtEsta->text(), "100.000");
    Window->edtInterval->setText("10");
    Window->AdvGlowButton10Click(nullptr);
    ASSERT_EQ(Window->GridSta->RowCount(), 13);
    Window->edtSta->setText("50");
    Window->edtOffset->setText("0");
    Window->AdvGlowButton12Click(nullptr);
    ASSERT_EQ(Window->lblNN1->text(), "50.0000");
    ASSERT_FALSE(PlanView->TmpEntities.empty());

    Responder->Clear();
    Responder->AnswerPath(P("long.zpf"));
    for (int i = 0; i < 3; ++i) // replace the plan (and whatever else is asked)
        Responder->AnswerButton(IDYES);
    Window->pmOpenClick(nullptr);
    ASSERT_EQ(Road->nH, 1);
    ASSERT_NEAR(Road->HSeg[0]->StaE, 51958.71, 1e-9);
    EXPECT_EQ(Window->edtSsta->text(), "0.000");
    EXPECT_EQ(Window->edtEsta->text(), "51958.710");
    EXPECT_EQ(Window->GridSta->RowCount(), 2);
    EXPECT_TRUE(Window->GridSta->Cells(0, 1).isEmpty());
    EXPECT_TRUE(Window->GridSta2->Cells(0, 1).isEmpty());
    for (const QLabel* label : {Window->lblType, Window->lblNN1, Window->lblEE1})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_TRUE(Window->edN->text().isEmpty());
    for (const auto& e : PlanView->TmpEntities)
        EXPECT_NE(e->GroupKey, QLatin1String("_CALC"));
}

// A menu save under a name with another extension appends its own; a file of that name is then
// replaced only on the user's word (the dialog asked about the name as typed).
TEST_F(FileCommandsFixture, MenuSavesUnderAnotherExtensionAppendTheirOwn) {
    PlanRoad();
    struct TCase {
        void (*Click)(TF1*);
        const char* Chosen;
        const char* Written;
        std::string Head;
    };
    const TCase cases[] = {
        {[](TF1* w) { w->pmSaveClick(nullptr); }, "s.v2", "s.v2.ZPF", "V1.0"},
        {[](TF1* w) { w->pmRodClick(nullptr); }, "s.txt", "s.txt.ROD", "Route V2.1"},
        {[](TF1* w) { w->pmEleClick(nullptr); }, "s.txt", "s.txt.ELE", "Route V2.0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written);
        Responder->Clear();
        Responder->AnswerPath(P(c.Chosen));
        c.Click(Window);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Head(Path(c.Written), static_cast<int>(c.Head.size())), c.Head);
        EXPECT_FALSE(Exists(Path(c.Chosen)));

        WriteBytes(Path(c.Written), "keep");
        Responder->Clear();
        Responder->AnswerPath(P(c.Chosen));
        Responder->AnswerButton(IDNO);
        c.Click(Window);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{P(c.Written) + "\n파일이 이미 있습니다. 바꾸시겠습니까?"});
        EXPECT_EQ(Head(Path(c.Written), 10), "keep");
    }
    Responder->Clear();
    Responder->AnswerCancel();
    Window->pmSaveClick(nullptr);
    EXPECT_TRUE(Messages().empty());
}

// Every save says that it was done the one way, in the status bar naming its files (a table
// page's save names the plan or profile written beside the table too); the word goes with the
// user's next press, and a save refused leaves no such word.
TEST_F(FileCommandsFixture, ASaveThatWasDoneSaysSoInTheStatusBar) {
    LayWorkedChainWithProfile(*Window);
    struct TCase {
        void (*Click)(TF1*);
        const char* Name;
        const char* Companion; // written beside it, or nullptr
    };
    const TCase cases[] = {
        {[](TF1* w) { w->pmSaveClick(nullptr); }, "n.ZPF", nullptr},
        {[](TF1* w) { w->pmRodClick(nullptr); }, "n.ROD", nullptr},
        {[](TF1* w) { w->pmEleClick(nullptr); }, "n.ELE", nullptr},
        {[](TF1* w) { w->AdvGlowButton34Click(nullptr); }, "n.rpf", nullptr},
        {[](TF1* w) { w->AdvGlowButton7Click(nullptr); }, "n.ipt", "n.rod"},
        {[](TF1* w) { w->AdvGlowButton16Click(nullptr); }, "n.vpt", "n.ele"},
        {[](TF1* w) { w->AdvGlowButton3Click(nullptr); }, "p.rod", nullptr},
        {[](TF1* w) { w->AdvGlowButton22Click(nullptr); }, "p.ele", nullptr},
        {[](TF1* w) { w->pmLeicaRodClick(nullptr); }, "aln1.gsi", nullptr},
        {[](TF1* w) { w->pmLeicaEleClick(nullptr); }, "prf1.gsi", nullptr},
        {[](TF1* w) { w->btnDXFTMFClick(nullptr); }, "aln2.gsi", nullptr},
        {[](TF1* w) { w->AdvGlowButton24Click(nullptr); }, "prf2.gsi", nullptr},
        {[](TF1* w) { w->SaveViewDXF(1); }, "n.DXF", nullptr},
        {[](TF1* w) { w->btnDXFAdd->click(); }, "q.DXF", nullptr},
        {[](TF1* w) { w->AdvGlowButton23->click(); }, "r.DXF", nullptr},
    };
    TOfficeStatusBar* bar = Window->AdvOfficeStatusBar1;
    const QString before = bar->PanelText(0);
    int saves = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        c.Click(Window);
        ASSERT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_EQ(Note(), c.Companion ? SavedNote({c.Name, c.Companion}) : SavedNote({c.Name}));
        EXPECT_TRUE(Exists(Path(c.Name)));
        ++saves;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(Window->GridSta, &key);
        EXPECT_EQ(bar->PanelText(0), before);
    }
    EXPECT_EQ(saves, static_cast<int>(std::size(cases)));
    // Not saved: no word of it.
    Responder->Clear();
    Responder->AnswerPath(P("missing-folder/n.ZPF"));
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(bar->PanelText(0), before);
}

// "road" typed in a dialog whose default extension is "ZPF" means the road.zpf that is there, not a
// second file road.ZPF beside it: the save asks before replacing it and the open reads it.
TEST_F(FileCommandsFixture, ANameWithoutExtensionFindsTheFileWhoseExtensionDiffersInCase) {
    PlanRoad();
    ASSERT_EQ(Window->WriteProject(Path("road.zpf")), 1);
    const std::string question = P("road.zpf") + "\n파일이 이미 있습니다. 바꾸시겠습니까?";
    EXPECT_TRUE(Road->AddLine(100, 0, 100, 200, 0, 200, -1));

    Responder->AnswerPath(P("road"));
    Responder->AnswerButton(IDNO);
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    Responder->Clear();
    Responder->AnswerPath(P("road"));
    Responder->AnswerButton(IDYES);
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    EXPECT_FALSE(Exists(Path("road.ZPF")));

    roadcore::DeleteTRoad(Road);
    Road = nullptr;
    Responder->Clear();
    Responder->AnswerPath(P("road"));
    Window->pmOpenClick(nullptr);
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->nH, 2); // the second save replaced the file
}

TEST_F(FileCommandsFixture, IPSaveNeedsAComputationAndAlsoWritesThePlan) {
    Window->AdvGlowButton7Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP 계산을 먼저하십시요!"});
    EXPECT_EQ(Dialogs(), 0); // asked before any dialog

    // The worked chain of the IP page: BP (0, 0), IP1 (500, 0) with R 300, EP.
    gridrows::Fill(*Window->HIPGrid,
                   {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Window->IPCalcState(), 1);
    Responder->Clear();
    Responder->AnswerPath(P("b.ipt"));
    Window->AdvGlowButton7Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"b.ipt", "b.rod"}));
    EXPECT_EQ(Head(Path("b.ipt"), 3), "IP1"); // the clothoid report
    EXPECT_TRUE(Exists(Path("b.rod")));

    // After an egg-shaped curve the table file is written, whatever the IP type.
    Window->SetIPCalcState(2);
    Responder->AnswerPath(P("e.ipt"));
    Window->AdvGlowButton7Click(nullptr);
    EXPECT_EQ(Head(Path("e.ipt"), 4), "IPT2");

    // Opening the report applies the table again.
    Responder->Clear();
    Window->SetIPCalcState(0);
    Responder->AnswerPath(P("b.ipt"));
    Window->AdvGlowButton2Click(nullptr);
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(Window->IPCalcState(), 1);
    EXPECT_EQ(Window->HIPGrid->Cells(0, 3), QStringLiteral("EP"));
}

// The table file joins an IP row's cells with ",": a cell holding one, or a line break, would read
// back shifted, so the table is not written, and neither is the plan beside it; the message names
// the cell by row and column and says what to do.
TEST_F(FileCommandsFixture, IPTableSaveRefusesACellThatCannotBeReadBack) {
    const struct {
        const char* Name;
        const char* Fault; // the message's cause, nullptr when saved
    } cases[] = {{"교점,1", "IP 표 2 번째 줄의 IP 명 칸에 쉼표(,)가 있어 파일에 쓸 수 없습니다.\n그 문자를 "
                            "지운 뒤 다시 저장해 주세요."},
                 {"교점\n1", "IP 표 2 번째 줄의 IP 명 칸에 줄바꿈이 있어 파일에 쓸 수 없습니다.\n그 문자를 "
                             "지운 뒤 다시 저장해 주세요."},
                 {"교점 1", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        gridrows::Fill(*Window->HIPGrid,
                       {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 1);
        Window->SetIPCalcState(2); // the table file is written after an egg-shaped curve
        Window->HIPGrid->SetCells(0, 2, QString::fromUtf8(c.Name)); // renamed after the computation
        QFile::remove(Path("t.ipt"));
        QFile::remove(Path("t.rod")); // the plan written beside it, else asked about
        Responder->Clear();
        Responder->AnswerPath(P("t.ipt"));
        Window->AdvGlowButton7Click(nullptr);
        if (c.Fault)
            EXPECT_EQ(Messages(),
                      std::vector<std::string>{std::string("IP 파일을 저장 못 했습니다\n\n") + c.Fault});
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(Exists(Path("t.ipt")), !c.Fault);
        EXPECT_EQ(Exists(Path("t.rod")), !c.Fault);
        if (c.Fault) continue;
        Window->HIPGrid->SetCells(0, 2, QStringLiteral("x"));
        Responder->AnswerPath(P("t.ipt"));
        Window->AdvGlowButton2Click(nullptr);
        EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QString::fromUtf8(c.Name));
        EXPECT_EQ(Window->HIPGrid->Cells(3, 2).toDouble(), 300.0);
    }
}

TEST_F(FileCommandsFixture, VIPSaveByFilterAlsoWritesTheProfile) {
    PlanRoad();
    gridrows::Fill(*Window->VGrid,
                   {{"A", "0", "100", ""}, {"B", "200", "104", "80"}, {"C", "400", "100", ""}});
    Responder->AnswerPath(P("c.vpt"));
    Window->AdvGlowButton16Click(nullptr);
    EXPECT_EQ(Head(Path("c.vpt"), 4), "VIP1");
    EXPECT_TRUE(Exists(Path("c.ele")));
    Responder->AnswerPath(P("d.vip")); // matches the second filter: the table file
    Window->AdvGlowButton16Click(nullptr);
    EXPECT_EQ(Head(Path("d.vip"), 12), "VIP File 1.0");
    EXPECT_TRUE(Exists(Path("d.ele")));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"d.vip", "d.ele"}));

    // Opening the table file by its filter applies it to the profile.
    Window->VGrid->SetCells(0, 1, QStringLiteral("x"));
    Responder->AnswerPath(P("d.vip"));
    Window->AdvGlowButton15Click(nullptr);
    EXPECT_EQ(Window->VGrid->Cells(0, 1), QStringLiteral("A"));
}

TEST_F(FileCommandsFixture, LeicaNamesMustBeginWithTheirPrefix) {
    PlanRoad();
    Responder->AnswerPath(P("road.gsi"));
    Window->pmLeicaRodClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"파일명이 잘못되었습니다."});
    EXPECT_FALSE(Exists(Path("road.gsi")));
    Responder->Clear();
    Responder->AnswerPath(P("ALN01.gsi"));
    Window->btnDXFTMFClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"ALN01.gsi"}));
    Responder->Clear();
    Responder->AnswerPath(P("aln02.gsi"));
    Window->pmLeicaEleClick(nullptr); // the profile needs "prf"
    EXPECT_EQ(Messages(), std::vector<std::string>{"파일명이 잘못되었습니다."});
}

// The job word holds at most 8 letters or digits (the file name after its prefix, up to its
// first "."): other names are refused before anything is written.
TEST_F(FileCommandsFixture, LeicaJobIsAtMostEightLettersOrDigits) {
    PlanRoad();
    const struct {
        const char* Name;
        bool Written;
    } cases[] = {
        {"alnRoad0001.gsi", true},   {"prfRoad0001.gsi", true},  {"alnRoad00012.gsi", false},
        {"aln+*?.gsi", false},       {"prfA-1.gsi", false},      {"alnRoad_1.gsi", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        if (c.Name[0] == 'a')
            Window->pmLeicaRodClick(nullptr);
        else
            Window->pmLeicaEleClick(nullptr);
        EXPECT_EQ(Exists(Path(c.Name)), c.Written);
        if (!c.Written) {
            EXPECT_EQ(Messages(), std::vector<std::string>{"파일명이 잘못되었습니다."});
        }
    }
    EXPECT_EQ(Head(Path("alnRoad0001.gsi"), 24), "*41....+00000000Road0001");
}

// Every word of a GSI-16 file is 23 characters (24 with the block's "*"): a job name with a blank
// or Hangul is refused, a parabola without a radius that fits its word is written as a straight,
// and a value of more than 16 digits in millimetres fails the save.
TEST_F(FileCommandsFixture, LeicaExportWritesOnlyWholeWords) {
    PlanRoad();
    struct TName {
        void (*Click)(TF1*);
        const char* Name;
    };
    const TName names[] = {{[](TF1* w) { w->btnDXFTMFClick(nullptr); }, "aln my road.gsi"},
                           {[](TF1* w) { w->pmLeicaRodClick(nullptr); }, "aln도로.gsi"},
                           {[](TF1* w) { w->AdvGlowButton24Click(nullptr); }, "prf my road.gsi"},
                           {[](TF1* w) { w->pmLeicaEleClick(nullptr); }, "prf도로.gsi"}};
    for (const TName& n : names) {
        SCOPED_TRACE(n.Name);
        Responder->Clear();
        Responder->AnswerPath(P(n.Name));
        n.Click(Window);
        EXPECT_EQ(Messages(), std::vector<std::string>{"파일명이 잘못되었습니다."});
        EXPECT_FALSE(Exists(Path(n.Name)));
    }

    // Equal grades, and grades so near that the radius has more than 16 digits in millimetres.
    Road->ClearVN();
    ASSERT_TRUE(Road->AddCurveV(0, 100, 100, 101, 1, 1));
    ASSERT_TRUE(Road->AddCurveV(100, 101, 200, 102, 1, 1 + 1e-13));
    Responder->Clear();
    Responder->AnswerPath(P("prf1.gsi"));
    Window->AdvGlowButton24Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"prf1.gsi"}));
    QFile f(Path("prf1.gsi"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    for (const QByteArray& line : lines)
        for (const QByteArray& word : line.trimmed().split(' '))
            if (!word.isEmpty()) {
                EXPECT_EQ(word.size(), word.startsWith('*') ? 24 : 23) << word.constData();
            }
    for (int k : {1, 2}) {
        EXPECT_TRUE(lines[k].contains("71....+00000000STRAIGHT")) << lines[k].constData();
        EXPECT_TRUE(lines[k].contains("72....+0000000000000NON")) << lines[k].constData();
    }

    // The adders refuse such a value: the road holds it as the program may hold a road's members
    // directly, so that the save's own guard is what refuses it.
    Road->ClearVN();
    Road->VSeg.push_back(new roadcore::TVLine(0, 1e14, 100, 1e14, 0));
    Road->nV = 1;
    Road->LookupsChanged();
    Responder->Clear();
    Responder->AnswerPath(P("prf2.gsi"));
    Window->AdvGlowButton24Click(nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(
                  "종단 라이카 형식을 저장 못 했습니다.\n\n라이카 형식으로 쓸 수 없는 선형입니다", 0),
              0u)
        << Messages()[0];
    EXPECT_FALSE(Exists(Path("prf2.gsi")));
}

// A coordinate or elevation far beyond any road would be written and then refused by the
// program's own reader: the save is refused instead. A large real coordinate saves and reads back.
TEST_F(FileCommandsFixture, PlanAndProfileSavesRefuseValuesNoRoadHas) {
    const struct {
        double Value;
        bool Saved;
    } cases[] = {{1e20, false}, {1e100, false}, {1e200, false}, {1e308, false}, {4.5e6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        if (Road) roadcore::DeleteTRoad(Road);
        Road = roadcore::CreateTRoad();
        // The adders refuse what no road holds; the road holds it directly, as the program may set
        // a road's members, so that the saves' own guard is what is tried.
        Road->HSeg.push_back(new roadcore::THLine(0, 0, c.Value, 100, 100, c.Value));
        Road->nH = 1;
        Road->VSeg.push_back(new roadcore::TVLine(0, c.Value, 100, c.Value, 0));
        Road->nV = 1;
        Road->LookupsChanged();
        QFile::remove(Path("v.rod"));
        QFile::remove(Path("v.ele"));
        Responder->Clear();
        Responder->AnswerPath(P("v.rod"));
        Window->AdvGlowButton3Click(nullptr);
        Responder->AnswerPath(P("v.ele"));
        Window->AdvGlowButton22Click(nullptr);
        const std::string why =
            "\n\n선형에 수가 아니거나 너무 큰 값이 있어 저장할 수 없습니다.\n표를 고쳐 다시 적용한 뒤 "
            "저장해 주세요.";
        if (c.Saved)
            EXPECT_EQ(Messages(), std::vector<std::string>{});
        else
            EXPECT_EQ(Messages(), (std::vector<std::string>{"평면 선형 파일을 저장 못 했습니다" + why,
                                                            "종단 파일을 저장 못 했습니다" + why}));
        EXPECT_EQ(Exists(Path("v.rod")), c.Saved);
        EXPECT_EQ(Exists(Path("v.ele")), c.Saved);
        if (!c.Saved) continue;
        roadcore::TRoad* back = roadcore::CreateTRoad();
        EXPECT_TRUE(back->ReadLinear(P("v.rod").c_str()));
        EXPECT_TRUE(back->ReadElevation(P("v.ele").c_str()));
        roadcore::DeleteTRoad(back);
    }
}

TEST_F(FileCommandsFixture, PlanTextExportAndTheElementPage) {
    Responder->AnswerPath(P("none.rod"));
    Window->pmRodClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"평면 선형이 없습니다."});

    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLineCS(0, 0, 0, 100, 0, 100, 500, 0, 0, 0, 100, 0, 100, 10, 50));
    Responder->Clear();
    Responder->AnswerPath(P("cs.rod"));
    Window->pmRodClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"동심원 선형을 지원하지 않습니다."});
    EXPECT_FALSE(Exists(Path("cs.rod")));
    // The element page writes concentric plans too, with their reference lines; without them the
    // file would open as one cut before them.
    Responder->Clear();
    Responder->AnswerPath(P("cs.rod"));
    Window->AdvGlowButton3Click(nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("평면 선형 파일을 저장 못 했습니다", 0), 0u) << Messages()[0];
    EXPECT_NE(Messages()[0].find("기준선(CS)이 없어"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(Exists(Path("cs.rod")));
    for (const char* line : {"CS", "0.0000", "1", "IP1,50.0,10.0,500"})
        Road->AddCSArcList(line);
    Responder->Clear();
    Responder->AnswerPath(P("cs.rod"));
    Window->AdvGlowButton3Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"cs.rod"}));
    EXPECT_TRUE(Exists(Path("cs.rod")));
}

TEST_F(FileCommandsFixture, OpeningAPlanFromTheMenuAsksTheElementPageDoesNot) {
    PlanRoad();
    ASSERT_EQ(Road->WriteLinear(P("p.rod").c_str()), 1);
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    EXPECT_TRUE(Road->AddLine(500, 0, 0, 600, 0, 100, -1));

    Responder->AnswerPath(P("p.rod"));
    Responder->AnswerButton(IDNO);
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"평면 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?"});
    EXPECT_EQ(Road->HSeg[0]->StaS, 500);

    Responder->Clear();
    Responder->AnswerPath(P("p.rod"));
    Window->AdvGlowButton1Click(nullptr);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->HSeg[0]->StaS, 0);
}

// A plan or profile file that fails to read leaves the road, the tables and the drawings as
// they were and says so, from the element pages' "열 기" as from the menu (which reads the whole
// file before it asks whether to replace the road's plan or profile).
TEST_F(FileCommandsFixture, AFailedPlanOrProfileOpenChangesNothing) {
    PlanRoad();
    Window->FillSegGrid();
    Window->FillVSegGrid();
    Window->DrawPlanView();
    Window->DrawProfileView();
    const std::string vip = "VIP File 1.0\r\n2\r\n4\r\nA\r\n0\r\n10\r\n__\r\nB\r\n100\r\n12\r\n__\r\nEND\r\n";
    WriteFile("cut.rod", "Route V2.1\r\n2\r\nLine\r\n0 1000 500 100\r\n");
    WriteFile("cut.ele", "Route V2.0\r\n2\r\nLine\r\n0 10 100\r\n");
    WriteFile("table.vip", vip);
    WriteFile("table.ele", vip);
    WriteFile("count.rod", "Route V2.1\r\n2147483647\r\nLine\r\n0 1000 500 100 1100 500\r\n");
    WriteFile("count.ele", "Route V2.0\r\n2147483647\r\nLine\r\n0 10 100 12 2\r\n");
    WriteFile("zeros.rod", std::string(4096, '\0'));
    // Saved files edited by hand: each record line must hold exactly its kind's fields, each a
    // whole number, and the file exactly the records its count line gives.
    const std::string plan = SavedTwoElementText(true), profile = SavedTwoElementText(false);
    WriteFile("merged.rod", Edited(plan, "200.0000,100.0000", "200.0000100.0000"));
    WriteFile("letter.rod", Edited(plan, "200.0000", "200.00p0"));
    WriteFile("extra.rod", Edited(plan, "90.000000,1.000000", "90.000000,1.000000,5"));
    WriteFile("beyond.rod", Edited(plan, "Route V2.1\r\n2\r\n", "Route V2.1\r\n1\r\n"));
    WriteFile("merged.ele", Edited(profile, "100.0000,12.0000", "100.000012.0000"));
    WriteFile("letter.ele", Edited(profile, "200.0000", "200.00p0"));
    WriteFile("beyond.ele", Edited(profile, "Route V2.0\r\n2\r\n", "Route V2.0\r\n1\r\n"));
    // A concentric plan cut inside its last arc line: the file ends with every line's line end.
    const std::string cs = SavedConcentricText();
    WriteFile("cut-arc.rod", cs.substr(0, cs.size() - 3));
    // Files that hold no plan or no profile: the road's part is not emptied by them.
    WriteFile("empty.ele", "Route V2.0\r\n0\r\n");
    projectfile::TProject noPlan, noProfile;
    noPlan.Profile = {projectfile::TVRecord{1, 0, 10, 100, 12, 2, 0}};
    noProfile.Plan = {projectfile::THRecord{1, 0, 0, 0, 100, 100, 0}};
    WriteFile("noplan.zpf", projectfile::EncodeProject(noPlan));
    WriteFile("noprofile.zpf", projectfile::EncodeProject(noProfile));
    const QStringList before = WindowState(*Window);
    const struct {
        const char* Case;
        void (*Handler)(TF1&);
        const char* File;
    } cases[] = {
        {"element page, cut plan", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "cut.rod"},
        {"element page, a VIP table", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "table.vip"},
        {"vertical page, cut profile", [](TF1& w) { w.AdvGlowButton4Click(nullptr); }, "cut.ele"},
        {"vertical page, a VIP table", [](TF1& w) { w.AdvGlowButton4Click(nullptr); }, "table.vip"},
        {"menu, cut plan", [](TF1& w) { w.pmOpenClick(nullptr); }, "cut.rod"},
        {"menu, a VIP table as profile", [](TF1& w) { w.pmOpenClick(nullptr); }, "table.ele"},
        {"menu, the largest plan count", [](TF1& w) { w.pmOpenClick(nullptr); }, "count.rod"},
        {"menu, the largest profile count", [](TF1& w) { w.pmOpenClick(nullptr); }, "count.ele"},
        {"element page, a file of zeros", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "zeros.rod"},
        {"element page, two fields merged", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "merged.rod"},
        {"menu, a letter in a number", [](TF1& w) { w.pmOpenClick(nullptr); }, "letter.rod"},
        {"element page, a field too many", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "extra.rod"},
        {"menu, a plan record beyond the count", [](TF1& w) { w.pmOpenClick(nullptr); }, "beyond.rod"},
        {"vertical page, two fields merged", [](TF1& w) { w.AdvGlowButton4Click(nullptr); }, "merged.ele"},
        {"vertical page, a letter in a number", [](TF1& w) { w.AdvGlowButton4Click(nullptr); }, "letter.ele"},
        {"menu, a profile record beyond the count", [](TF1& w) { w.pmOpenClick(nullptr); }, "beyond.ele"},
        {"element page, cut inside the arc lines", [](TF1& w) { w.AdvGlowButton1Click(nullptr); },
         "cut-arc.rod"},
        {"vertical page, a profile of no element", [](TF1& w) { w.AdvGlowButton4Click(nullptr); },
         "empty.ele"},
        {"menu, a profile of no element", [](TF1& w) { w.pmOpenClick(nullptr); }, "empty.ele"},
        {"element page, a project without plan", [](TF1& w) { w.AdvGlowButton1Click(nullptr); },
         "noplan.zpf"},
        {"vertical page, a project without profile", [](TF1& w) { w.AdvGlowButton4Click(nullptr); },
         "noprofile.zpf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        c.Handler(*Window);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].substr(0, std::strlen("파일을 열지 못 했습니다")), "파일을 열지 못 했습니다");
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// A file whose records do not agree is refused with the open's message followed by the record
// that disagrees and by how much, whichever command opened it; nothing changes.
TEST_F(FileCommandsFixture, ARefusedOpenNamesTheRecordAndTheSizeOfTheDisagreement) {
    PlanRoad();
    Window->FillSegGrid();
    Window->FillVSegGrid();
    // The second straight's end 5 cm further east: the point 100 m along it from its start, at
    // its end station, lies 5 cm short of it.
    WriteFile("moved.rod", Edited(SavedTwoElementText(true), "200.0000,100.0000,100.0000",
                                  "200.0000,100.0000,100.0500"));
    // The road's first point, a free end, 5 cm east: the first straight, stated due north, now
    // ends 5 cm west of where its azimuth leads.
    WriteFile("start.rod", Edited(SavedTwoElementText(true), "0.0000,0.0000,0.0000,100.0000", "0.0000,0.0000,0.0500,100.0000"));
    // The curve's end 5 cm above 12 + (2 - 2) / 2 * 100.
    WriteFile("moved.ele", Edited(SavedTwoElementText(false), "200.0000,12.0000", "200.0000,12.0500"));
    // The second straight starts 5 cm east of where the first ends (points northing first).
    projectfile::TProject gap;
    gap.Plan = {projectfile::THRecord{1, 0, 0, 0, 100, 100, 0}, projectfile::THRecord{1, 100, 100, 0.05, 200, 200, 0.05}};
    WriteFile("gap.zpf", projectfile::EncodeProject(gap));
    // A grade line whose end lies 5 cm above its start plus 2 % of its 100 m.
    projectfile::TProject grade;
    grade.Profile = {projectfile::TVRecord{1, 0, 10, 100, 12.05, 2, 0}};
    WriteFile("grade.zpf", projectfile::EncodeProject(grade));
    const std::string stations = "평면 선형 2 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.050 m 다릅니다";
    const std::string joint = "평면 선형 2 번째 요소: 시작점이 앞 요소의 끝점과 0.050 m 떨어져 있습니다";
    const QStringList before = WindowState(*Window);
    const struct {
        const char* Case;
        void (*Handler)(TF1&);
        const char* File;
        std::string Message;
    } cases[] = {
        {"element page, plan", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "moved.rod",
         "파일을 열지 못 했습니다\n\n" + stations},
        {"menu, plan", [](TF1& w) { w.pmOpenClick(nullptr); }, "moved.rod", "파일을 열지 못 했습니다\n\n" + stations},
        {"element page, the plan's start", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "start.rod",
         "파일을 열지 못 했습니다\n\n평면 선형 1 번째 요소: 시작점과 제원으로 계산한 끝점이 입력된 끝점과 0.050 m 다릅니다"},
        {"vertical page, profile", [](TF1& w) { w.AdvGlowButton4Click(nullptr); }, "moved.ele",
         "파일을 열지 못 했습니다\n\n종단 선형 2 번째 요소: 끝 표고가 시작 표고와 두 경사로 계산한 표고와 0.050 m 다릅니다"},
        {"menu, project", [](TF1& w) { w.pmOpenClick(nullptr); }, "gap.zpf", "파일 열기를 실패했습니다.\n\n" + joint},
        {"cross-slope page, project", [](TF1& w) { w.AdvGlowButton33Click(nullptr); }, "gap.zpf",
         "RIVO 파일 열기를 실패했습니다.\n\n" + joint},
        {"element page, the plan of a project", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "gap.zpf",
         "파일을 열지 못 했습니다\n\n" + joint},
        {"menu, the profile of a project", [](TF1& w) { w.pmOpenClick(nullptr); }, "grade.zpf",
         "파일 열기를 실패했습니다.\n\n종단 선형 1 번째 요소: 끝 표고가 시작 표고와 경사로 계산한 표고와 0.050 m 다릅니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        c.Handler(*Window);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.Message});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// A plan or profile text file that cannot be parsed is refused naming its line and what is
// wrong. Lines: 1 version, 2 count, 3 and 5 keywords, 4 and 6 data.
TEST_F(FileCommandsFixture, ARefusedTextOpenNamesTheLineAndWhatIsWrong) {
    PlanRoad();
    Window->FillSegGrid();
    Window->FillVSegGrid();
    const std::string plan = SavedTwoElementText(true), profile = SavedTwoElementText(false);
    const std::string firstPlanData = "0.0000,0.0000,0.0000,100.0000";
    const std::string firstProfileData = "0.0000,10.0000";
    const struct {
        const char* Case;
        const char* File;
        std::string Text;
        std::string Detail;
    } cases[] = {
        {"plan, count no number", "count.rod", Edited(plan, "V2.1\r\n2\r\n", "V2.1\r\nx\r\n"),
         "2 번째 줄: 요소 개수가 숫자가 아닙니다"},
        {"plan, count above the records", "more.rod", Edited(plan, "V2.1\r\n2\r\n", "V2.1\r\n3\r\n"),
         "요소 개수 줄에는 3 개로 되어 있는데 파일이 2 개 요소 뒤에서 끝납니다"},
        {"plan, count below the records", "less.rod", Edited(plan, "V2.1\r\n2\r\n", "V2.1\r\n1\r\n"),
         "5 번째 줄: 요소 개수 줄의 1 개 요소 뒤에 내용이 더 있습니다"},
        {"plan, a letter for a digit", "letter.rod", Edited(plan, firstPlanData, "0.0000,0.0000,O.0000,100.0000"),
         "4 번째 줄: 3 번째 값이 숫자가 아닙니다"},
        {"plan, a field lost", "field.rod", Edited(plan, firstPlanData, "0.0000,100.0000"),
         "4 번째 줄: 값이 7 개 또는 8 개여야 하는데 6 개입니다"},
        {"plan, unknown keyword", "keyword.rod", Edited(plan, "\r\nLine\r\n", "\r\nLime\r\n"),
         "3 번째 줄: 평면 요소의 종류 이름이 아닙니다"},
        {"plan, cut after a keyword", "cut.rod", plan.substr(0, plan.rfind("Line\r\n") + 6),
         "5 번째 줄 뒤에서 파일이 끝납니다: 요소의 자료 줄이 없습니다"},
        {"profile, not the version line", "version.ele", Edited(profile, "Route V2.0", "Route V9.0"),
         "1 번째 줄: 파일 형식 줄(Route V2.x)이 아닙니다"},
        {"profile, a letter for a digit", "letter.ele", Edited(profile, firstProfileData, "0.0000,1O.0000"),
         "4 번째 줄: 2 번째 값이 숫자가 아닙니다"},
        {"profile, a field too many", "field.ele", Edited(profile, firstProfileData, "0.0000,0.0000,10.0000"),
         "4 번째 줄: 값이 5 개여야 하는데 6 개입니다"},
        {"profile, unknown keyword", "keyword.ele", Edited(profile, "\r\nCurve\r\n", "\r\nCurv\r\n"),
         "5 번째 줄: 종단 요소의 종류 이름(Line, Curve)이 아닙니다"},
        {"profile, count above the records", "more.ele", Edited(profile, "V2.0\r\n2\r\n", "V2.0\r\n3\r\n"),
         "요소 개수 줄에는 3 개로 되어 있는데 파일이 2 개 요소 뒤에서 끝납니다"},
    };
    const QStringList before = WindowState(*Window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(c.File, c.Text);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        Window->pmOpenClick(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"파일을 열지 못 했습니다\n\n" + c.Detail});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// A project or tunnel file that cannot be decoded is refused naming the byte offset, the block
// or record and what is wrong: cut short, or with bytes after its end.
TEST_F(FileCommandsFixture, ARefusedBinaryOpenNamesTheOffsetAndWhatIsWrong) {
    PlanRoad();
    Window->FillSegGrid();
    Window->FillVSegGrid();
    const projectfile::THRecord first{1, 0, 0, 0, 100, 100, 0}, second{1, 100, 100, 0, 200, 200, 0};
    projectfile::TProject one, two;
    one.Plan = {first};
    two.Plan = {first, second};
    const std::string project = projectfile::EncodeProject(two);
    // The records are of one kind and size: the second starts where the one-record file's plan
    // ends.
    const std::size_t planStart = projectfile::VersionField + 4;
    const std::size_t secondAt = planStart + (project.size() - projectfile::EncodeProject(one).size());
    const std::string cut = " 바이트 위치, ";
    const std::string tunnel = tunnelfixture::MakeTunnelFile({});
    const std::size_t tunnelPlanAt = projectfile::VersionField + 3 * 8 + 4;
    const struct {
        const char* Case;
        const char* File;
        std::string Bytes;
        std::string Message;
    } cases[] = {
        {"project cut inside its second plan record", "record.zpf", project.substr(0, secondAt + 10),
         "파일 열기를 실패했습니다.\n\n" + std::to_string(planStart - 4) + cut + "평면 선형 요소의 개수: 2 개의 기록이 파일에 남은 " +
             std::to_string(secondAt + 10 - planStart) + " 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다"},
        {"project cut inside its plan count", "count.zpf", project.substr(0, planStart - 2),
         "파일 열기를 실패했습니다.\n\n" + std::to_string(planStart - 4) + cut +
             "평면 선형 요소의 개수: 개수를 읽기 전에 파일이 끝납니다: 잘린 파일입니다"},
        {"project with a byte after its end", "longer.zpf", project + '\0',
         "파일 열기를 실패했습니다.\n\n" + std::to_string(project.size()) + cut +
             "파일 끝: 마지막 구간 뒤에 1 바이트가 더 있습니다"},
        {"tunnel file cut inside its first plan record", "record.tpf", tunnel.substr(0, tunnelPlanAt + 10),
         "파일을 열지 못 했습니다\n\n" + std::to_string(tunnelPlanAt - 4) + cut +
             "평면 선형 요소의 개수: 2 개의 기록이 파일에 남은 10 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다"},
        {"tunnel file cut inside its heights", "heights.tpf", tunnel.substr(0, projectfile::VersionField + 12),
         "파일을 열지 못 했습니다\n\n" + std::to_string(projectfile::VersionField) + cut +
             "높이와 측점 간격: 기록 중간에 파일이 끝납니다: 잘린 파일입니다"},
    };
    const QStringList before = WindowState(*Window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(c.File, c.Bytes);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        Window->pmOpenClick(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.Message});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// Every record of a plan or profile file is laid or the open is refused naming it: one of no
// length or one that starts where another starts is not left out (the plan would end short). A
// concentric plan's arc block holds the reference lines its count line announces.
TEST_F(FileCommandsFixture, NoRecordIsLeftOutAndTheArcBlockIsWhole) {
    PlanRoad();
    Window->FillSegGrid();
    Window->FillVSegGrid();
    const std::string plan = SavedTwoElementText(true), profile = SavedTwoElementText(false);
    WriteFile("first.rod", Edited(plan, "0.0000,0.0000,0.0000,100.0000", "0.0000,0.0000,0.0000,0.0000"));
    WriteFile("last.rod", Edited(plan, "200.0000,100.0000,100.0000", "100.0000,100.0000,100.0000"));
    WriteFile("twice.rod", Edited(plan, "\n100.0000,100.0000,0.0000,200.0000", "\n0.0000,100.0000,0.0000,200.0000"));
    WriteFile("first.ele", Edited(profile, "0.0000,10.0000,100.0000", "0.0000,10.0000,0.0000"));
    WriteFile("last.ele", Edited(profile, "200.0000,12.0000", "100.0000,12.0000"));
    const std::string cs = SavedConcentricText();
    WriteFile("cut-arc.rod", cs.substr(0, cs.find("IP1,")));
    WriteFile("count-arc.rod", Edited(cs, "\r\n1\r\nIP1", "\r\n2\r\nIP1"));
    WriteFile("no-arc.rod", cs.substr(0, cs.find("\r\nCS\r\n") + 2));
    const std::string noLength = "끝 측점이 시작 측점보다 크지 않습니다 (0.000 m)";
    const QStringList before = WindowState(*Window);
    const struct {
        const char* Case;
        void (*Handler)(TF1&);
        const char* File;
        std::string Detail;
    } cases[] = {
        {"menu, the plan's first record of no length", [](TF1& w) { w.pmOpenClick(nullptr); }, "first.rod",
         "평면 선형 1 번째 요소: " + noLength},
        {"element page, the plan's last record of no length", [](TF1& w) { w.AdvGlowButton1Click(nullptr); },
         "last.rod", "평면 선형 2 번째 요소: " + noLength},
        {"menu, two plan records at one station", [](TF1& w) { w.pmOpenClick(nullptr); }, "twice.rod",
         "평면 선형 2 번째 요소: 시작 측점에서 이미 앞의 요소가 시작합니다"},
        {"vertical page, the profile's first record of no length", [](TF1& w) { w.AdvGlowButton4Click(nullptr); },
         "first.ele", "종단 선형 1 번째 요소: " + noLength},
        {"menu, the profile's last record of no length", [](TF1& w) { w.pmOpenClick(nullptr); }, "last.ele",
         "종단 선형 2 번째 요소: " + noLength},
        {"element page, cut after the arc count", [](TF1& w) { w.AdvGlowButton1Click(nullptr); }, "cut-arc.rod",
         "동심원 기준선: 기준 IP 1 줄 중 0 줄이 있습니다"},
        {"menu, an arc count beyond the lines", [](TF1& w) { w.pmOpenClick(nullptr); }, "count-arc.rod",
         "동심원 기준선: 기준 IP 2 줄 중 1 줄이 있습니다"},
        {"element page, cut just before the CS line", [](TF1& w) { w.AdvGlowButton1Click(nullptr); },
         "no-arc.rod", "동심원 기준선: \"CS\" 로 시작하는 기준선 블록이 없습니다 (잘린 파일일 수 있습니다)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        c.Handler(*Window);
        EXPECT_EQ(Messages(), std::vector<std::string>{"파일을 열지 못 했습니다\n\n" + c.Detail});
        EXPECT_EQ(WindowState(*Window), before);
    }
    // The concentric plan as written opens.
    WriteFile("whole-arc.rod", cs);
    Responder->Clear();
    Responder->AnswerPath(P("whole-arc.rod"));
    Window->AdvGlowButton1Click(nullptr);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Road->nH, 1);
    EXPECT_EQ(Road->CSArcList.size(), 4u);
}

TEST_F(FileCommandsFixture, CrossSlopePageSavesAndOpensTheProject) {
    PlanRoad();
    EXPECT_TRUE(Road->AddXSlope(0, 1, true));
    EXPECT_TRUE(Road->AddXSlopeDist(0, 0, -2, 3.5, 0, true));
    EXPECT_TRUE(Road->AddXSlope(0, 1, false));
    EXPECT_TRUE(Road->AddXSlopeDist(0, 0, -2, 3.5, 0, false));
    Responder->AnswerPath(P("x.rpf"));
    Window->AdvGlowButton34Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Note(), SavedNote({"x.rpf"}));
    roadcore::DeleteTRoad(Road);
    Road = nullptr;
    Responder->Clear();
    Responder->AnswerPath(P("x.rpf"));
    Window->AdvGlowButton33Click(nullptr);
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->nXL, 1);
    EXPECT_EQ(Road->nH, 1);
    EXPECT_FALSE(Window->GridXS->Cells(0, 1).isEmpty()); // the cross-slope table was refilled
}

// A save through a symbolic link replaces the file the link points to and keeps the link; a name
// as long as the file system allows is saved like any other.
TEST_F(FileCommandsFixture, ElementPageSaveFollowsLinksAndTakesTheLongestNames) {
    PlanRoad();
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/plan.rod"), Path("plan.rod")));
    const std::string longest = std::string(251, 'n') + ".rod"; // 255 bytes
    struct TCase {
        std::string Chosen;  // the name answered in the dialog
        std::string Written; // where the content must land
    };
    const TCase cases[] = {{"plan.rod", "real/plan.rod"}, {longest, longest}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Chosen);
        Responder->Clear();
        Responder->AnswerPath(P(c.Chosen.c_str()));
        Window->AdvGlowButton3Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(Note(), SavedNote({c.Chosen.c_str()}));
        EXPECT_EQ(Head(Path(c.Written.c_str()), 10), "Route V2.1");
    }
    EXPECT_TRUE(QFileInfo(Path("plan.rod")).isSymLink());
    // Only the link, its folder and the long file: no temporary file is left behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

// A file far larger than any of its kind is refused before it is read, with the limit in the
// one message, and nothing changes. The files are sparse: they cost no disk and no time to make.
TEST_F(FileCommandsFixture, FilesFarLargerThanTheirKindAreRefusedUnread) {
    PlanRoad();
    Window->RefreshAfterRead(true);
    const QStringList before = WindowState(*Window);
    const std::string text = "파일이 너무 큽니다.\n\n16 MB 보다 큰 파일은 열 수 없습니다.";
    const std::string project = "파일이 너무 큽니다.\n\n64 MB 보다 큰 파일은 열 수 없습니다.";
    const struct {
        const char* Case;
        void (*Click)(TF1*);
        const char* Name;
        qint64 Size;
        const std::string* Message;
    } cases[] = {
        {"element page, plan", [](TF1* w) { w->AdvGlowButton1Click(nullptr); }, "big.rod", 16 << 20, &text},
        {"vertical element page, profile", [](TF1* w) { w->AdvGlowButton4Click(nullptr); }, "big.ele",
         16 << 20, &text},
        // A project picked through "모든 파일" on the element pages is read as a project.
        {"element page, project", [](TF1* w) { w->AdvGlowButton1Click(nullptr); }, "big.zpf", 64 << 20,
         &project},
        {"vertical element page, project", [](TF1* w) { w->AdvGlowButton4Click(nullptr); }, "big.zpf",
         64 << 20, &project},
        {"menu, plan", [](TF1* w) { w->pmOpenClick(nullptr); }, "big.rod", 16 << 20, &text},
        {"menu, project", [](TF1* w) { w->pmOpenClick(nullptr); }, "big.zpf", 64 << 20, &project},
        {"menu, tunnel project", [](TF1* w) { w->pmOpenClick(nullptr); }, "big.tpf", 64 << 20, &project},
        {"cross-slope page, project", [](TF1* w) { w->AdvGlowButton33Click(nullptr); }, "big.rpf", 64 << 20,
         &project},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QFile f(Path(c.Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Route V2.1\r\n");
        ASSERT_TRUE(f.resize(c.Size + 1));
        f.close();
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        c.Click(Window);
        EXPECT_EQ(Messages(), std::vector<std::string>{*c.Message});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

// An IP row with a point but no name is refused at the apply, naming the row, whatever the IP
// type, and by the project save, which would keep only the rows above it: the table that is saved
// is a table that could be laid.
TEST_F(FileCommandsFixture, AnIPRowWithAPointButNoNameIsRefusedAtTheApplyAndTheSave) {
    PlanRoad();
    ASSERT_EQ(Window->WriteProject(Path("s.zpf")), 1);
    const std::string saved = ReadBytes(Path("s.zpf"));
    for (const int type : {0, 1, 2}) {
        for (const char* name : {"", " "}) {
            SCOPED_TRACE(std::to_string(type) + " '" + name + "'");
            ippage::LayOut(*Window, type);
            gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"}, {name, "500", "0"}, {"EP", "1000", "0"}});
            Window->edIPSSta->setText(QStringLiteral("0"));
            Responder->Clear();
            Window->AdvGlowButton5Click(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{"2 번째 IP 이름이 없습니다"});
            EXPECT_EQ(Road->nH, 1);
            EXPECT_EQ(Road->EndSta, 100.0);

            Responder->Clear();
            Responder->AnswerPath(P("s.zpf"));
            Window->pmSaveClick(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{"파일 저장을 실패했습니다.\n\nIP 표 2 번째 줄의 "
                                                           "이름이 없습니다."});
            EXPECT_EQ(ReadBytes(Path("s.zpf")), saved);
        }
    }
}

// A name that a project file cannot hold (no code page 949 form) is refused at the apply, naming
// its row; a table with it would make every project save fail.
TEST_F(FileCommandsFixture, ANameWithoutCodePageFormIsRefusedAtTheApply) {
    PlanRoad();
    for (const char* name : {"Île", "IP😀"}) {
        SCOPED_TRACE(name);
        ippage::LayOut(*Window, 0);
        gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"}, {name, "500", "0", "300"}, {"EP", "500", "500"}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"2 번째 IP 이름에 저장할 수 없는 문자가 있습니다"});
        EXPECT_EQ(Road->nH, 1);

        gridrows::Empty(*Window->VGrid);
        gridrows::Fill(*Window->VGrid, {{"BP", "0", "10"}, {name, "50", "11", "20"}, {"EP", "100", "12"}});
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"});
        EXPECT_EQ(Road->nV, 1);
    }
    // Typed and saved without an apply, the save's message names the cell.
    Responder->Clear();
    Responder->AnswerPath(P("k.zpf"));
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"파일 저장을 실패했습니다.\n\nIP 표 2 번째 줄의 이름에 저장할 "
                                                   "수 없는 문자가 있습니다."});
    // A Korean name is laid and saved.
    gridrows::Empty(*Window->VGrid);
    gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"}, {"교차점", "500", "0", "300"}, {"EP", "500", "500"}});
    Responder->Clear();
    Window->AdvGlowButton5Click(nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Window->WriteProject(Path("k.zpf")), 1);
}

// A name the project file's field cannot hold whole (more than 49 bytes of code page 949) or one
// with a control character is refused at the apply, naming its row, and by the project save; a
// name that just fits is laid. The save cut long names without a word.
TEST_F(FileCommandsFixture, ANameTooLongOrWithAControlCharacterIsRefusedAtTheApply) {
    PlanRoad();
    const std::string longest(49, 'A'), hangul24 = [] {
        std::string s;
        for (int i = 0; i < 24; ++i)
            s += "가";
        return s;
    }();
    const struct {
        std::string Name;
        const char* IPMessage;   // empty: laid
        const char* SaveMessage; // the project save's, typed without an apply
    } cases[] = {
        {longest, "", ""},
        {hangul24, "", ""},
        {longest + "A", "2 번째 IP 이름이 너무 깁니다 (영문 49자, 한글 24자까지)",
         "IP 표 2 번째 줄의 이름이 너무 깁니다 (영문 49자, 한글 24자까지)."},
        {hangul24 + "가", "2 번째 IP 이름이 너무 깁니다 (영문 49자, 한글 24자까지)",
         "IP 표 2 번째 줄의 이름이 너무 깁니다 (영문 49자, 한글 24자까지)."},
        {"IP\t1", "2 번째 IP 이름에 제어 문자가 있습니다", "IP 표 2 번째 줄의 이름에 제어 문자가 있습니다."},
        {"IP\n1", "2 번째 IP 이름에 제어 문자가 있습니다", "IP 표 2 번째 줄의 이름에 제어 문자가 있습니다."},
        {"IP\x7f", "2 번째 IP 이름에 제어 문자가 있습니다", "IP 표 2 번째 줄의 이름에 제어 문자가 있습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool laid = *c.IPMessage == '\0';
        gridrows::Empty(*Window->VGrid);
        ippage::LayOut(*Window, 0);
        gridrows::Fill(*Window->HIPGrid,
                       {{"BP", "0", "0"}, {c.Name.c_str(), "500", "0", "300"}, {"EP", "500", "500"}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Responder->Clear();
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Messages(), laid ? std::vector<std::string>{} : std::vector<std::string>{c.IPMessage});
        if (laid) {
            EXPECT_GT(Road->nH, 1);
            // Saved whole, in code page 949.
            ASSERT_EQ(Window->WriteProject(Path("n.zpf")), 1);
            std::string stored;
            ASSERT_TRUE(platform::Utf8ToCp949(c.Name, stored));
            EXPECT_NE(ReadBytes(Path("n.zpf")).find(stored + '\0'), std::string::npos);
            continue;
        }
        Responder->Clear();
        Responder->AnswerPath(P("n.zpf"));
        Window->pmSaveClick(nullptr);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), std::string("파일 저장을 실패했습니다.\n\n") + c.SaveMessage);

        gridrows::Empty(*Window->HIPGrid);
        gridrows::Fill(*Window->VGrid,
                       {{"BP", "0", "10"}, {c.Name.c_str(), "50", "11", "20"}, {"EP", "100", "12"}});
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"});
    }
}

} // namespace

namespace {

// The open delay for one test: 0 makes every open a slow one, an hour a fast one, without timing.
struct TOpenDelay {
    explicit TOpenDelay(qint64 ms) { TLongWork::SetOpenDelay(ms); }
    ~TOpenDelay() { TLongWork::SetOpenDelay(500); }
};

} // namespace

// An open that runs past the open delay shows its progress in the status bar's progress panel
// while the records are read; one done sooner never shows it. The panel's text is caught by a
// timer that fires at the first pass of the window's events, during the open when it shows
// progress and after it otherwise.
TEST_F(FileCommandsFixture, AnOpenPastTheDelayShowsItsProgress) {
    PlanRoad();
    ASSERT_EQ(Window->WriteProject(Path("a.zpf")), 1);
    ASSERT_EQ(Road->WriteLinear(P("a.rod").c_str()), 1);
    ASSERT_EQ(Road->WriteElevation(P("a.ele").c_str()), 1);
    QProgressBar* progress = Window->AdvOfficeStatusBar1->Progress();
    const QString idle = progress->format();
    const struct {
        const char* file;
        void (*open)(TF1*);
    } cases[] = {
        {"a.zpf", [](TF1* w) { w->pmOpenClick(nullptr); }},
        {"a.rod", [](TF1* w) { w->pmOpenClick(nullptr); }},
        {"a.ele", [](TF1* w) { w->pmOpenClick(nullptr); }},
        {"a.rod", [](TF1* w) { w->AdvGlowButton1Click(nullptr); }},
        {"a.ele", [](TF1* w) { w->AdvGlowButton4Click(nullptr); }},
    };
    for (const auto& c : cases)
        for (const bool slow : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (slow ? " slow" : " fast"));
            const TOpenDelay delay(slow ? 0 : 3600 * 1000);
            QString shown;
            QTimer::singleShot(0, progress, [&] { shown = progress->format(); });
            Responder->Clear();
            Responder->AnswerPath(P(c.file));
            Responder->AnswerButton(IDYES); // replacing the road's plan or profile
            c.open(Window);
            QCoreApplication::processEvents();
            EXPECT_EQ(shown.startsWith(QStringLiteral("파일 읽기")), slow) << shown.toStdString();
            EXPECT_EQ(progress->format(), idle); // the panel is given back after the open
            EXPECT_EQ(Road->nH, 1);
            EXPECT_EQ(Road->nV, 1);
        }
}

namespace {

// Every pass of the window's events for one test: each step of the work shows the bar and passes
// them, without timing.
struct TEveryStepShows {
    TEveryStepShows() {
        TLongWork::SetOpenDelay(0);
        TLongWork::SetEventInterval(0);
    }
    ~TEveryStepShows() {
        TLongWork::SetOpenDelay(500);
        TLongWork::SetEventInterval(100);
    }
};

// The bar at every pass of the window's events while it shows an open.
struct TBarPasses {
    QProgressBar* Bar;
    std::vector<int> Values;
    std::vector<int> TakenValues; // those after the road took the open's plan of `elements`
    int Elements;
    QTimer Watch;
    TBarPasses(QProgressBar* bar, int elements) : Bar(bar), Elements(elements) {
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            if (!Bar->isTextVisible()) return;
            Values.push_back(Bar->value());
            if (Road && Road->nH == Elements) TakenValues.push_back(Bar->value());
        });
        Watch.start(0);
    }
};

} // namespace

// The bar runs with the whole open: the records read, the IP table laid again to compare it with
// the stored plan, the grids filled and the plan drawn each move it, and it never moves back. A
// project refused because its table no longer lays its plan shows the bar moved past the records
// (the table laid again) up to its message.
TEST_F(FileCommandsFixture, AnOpensProgressCoversTheWholeOpen) {
    // 300 IPs turning right and left in turn: 1201 elements, more than a progress report's records.
    const int ips = 300;
    Window->HIPGrid->SetRowCount(ips + 3);
    double n = 545000.0, e = 210000.0, az = 0.3;
    for (int k = 0; k <= ips + 1; ++k) {
        if (k > 0) {
            n += 400.0 * std::cos(az);
            e += 400.0 * std::sin(az);
        }
        const bool ip = k > 0 && k <= ips;
        const QStringList cells = {k == 0 ? QStringLiteral("BP") : ip ? QStringLiteral("IP%1").arg(k) : QStringLiteral("EP"),
                                   QString::number(n, 'f', 4), QString::number(e, 'f', 4)};
        for (int c = 0; c < cells.size(); ++c)
            Window->HIPGrid->SetCells(c, k + 1, cells[c]);
        if (ip) {
            for (int c : {3, 4, 5})
                Window->HIPGrid->SetCells(c, k + 1, c == 3 ? QStringLiteral("400") : QStringLiteral("150"));
            az += (k % 2 ? 20.0 : -20.0) * 3.141592653589793 / 180.0;
        }
    }
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_TRUE(Messages().empty());
    const int elements = Road->nH;
    ASSERT_EQ(elements, 4 * ips + 1);
    ASSERT_EQ(Window->WriteProject(Path("laid.zpf")), 1);
    ASSERT_EQ(Road->WriteLinear(P("laid.rod").c_str()), 1);
    // The same table with the IP in the middle moved by a metre, still marked as laid (a save
    // writes no such file: it is made from the saved bytes, as an older writer could leave it).
    projectfile::TProject moved;
    ASSERT_EQ(projectfile::DecodeProject(ReadBytes(Path("laid.zpf")), moved), projectfile::TDecodeResult::Ok);
    ASSERT_TRUE(moved.TablesLaid & projectfile::IPTableLaid);
    moved.IP.Rows[ips / 2].Values[0] += 1.0;
    WriteFile("moved.zpf", projectfile::EncodeProject(moved));

    QProgressBar* bar = Window->AdvOfficeStatusBar1->Progress();
    const TEveryStepShows everyStep;
    const auto rising = [](const std::vector<int>& v) { return std::is_sorted(v.begin(), v.end()); };
    const struct {
        const char* File;
        void (*Open)(TF1*);
    } opens[] = {
        {"laid.zpf", [](TF1* w) { w->pmOpenClick(nullptr); }},
        {"laid.rod", [](TF1* w) { w->pmOpenClick(nullptr); }},
        {"laid.rod", [](TF1* w) { w->AdvGlowButton1Click(nullptr); }},
    };
    int opened = 0;
    for (const auto& o : opens) {
        SCOPED_TRACE(o.File);
        roadcore::DeleteTRoad(Road);
        Road = nullptr;
        Responder->Clear();
        Responder->AnswerPath(P(o.File));
        TBarPasses passes(bar, elements);
        o.Open(Window);
        EXPECT_TRUE(Messages().empty());
        ASSERT_NE(Road, nullptr);
        EXPECT_EQ(Road->nH, elements);
        EXPECT_TRUE(rising(passes.Values));
        // The bar moved while the grids were filled and the plan drawn, after the road took it,
        // and ran to the drawing's part.
        EXPECT_GE(passes.TakenValues.size(), 3u);
        EXPECT_TRUE(std::any_of(passes.TakenValues.begin(), passes.TakenValues.end(),
                                [](int v) { return v > OpenFillEnd * 1000; }));
        ++opened;
    }
    EXPECT_EQ(opened, 3);

    roadcore::DeleteTRoad(Road);
    Road = nullptr;
    Responder->Clear();
    Responder->AnswerPath(P("moved.zpf"));
    QString atMessage;
    const platform::TResponder scripted = platform::SetResponder({});
    platform::SetResponder([&](const platform::TUserRequest& request) {
        if (request.Kind == platform::TRequestKind::MessageBox && bar->isTextVisible() && atMessage.isEmpty())
            atMessage = bar->format();
        return scripted(request);
    });
    {
        TBarPasses passes(bar, elements);
        Window->pmOpenClick(nullptr);
        platform::SetResponder(scripted);
        // The refusal, then the one question whether to open the road without the table (No).
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[0].rfind("파일 열기를 실패했습니다.\n\nIP 표 150 번째 줄 IP149:", 0), 0u) << Messages()[0];
        EXPECT_NE(Messages()[1].find("표를 빼고 선형을 열겠습니까?"), std::string::npos) << Messages()[1];
        EXPECT_EQ(Road, nullptr);
        EXPECT_TRUE(atMessage.startsWith(QStringLiteral("파일 읽기"))) << atMessage.toStdString();
        EXPECT_TRUE(rising(passes.Values));
        // The records are the first half of the reading part; the table laid again the second.
        EXPECT_TRUE(std::any_of(passes.Values.begin(), passes.Values.end(),
                                [](int v) { return v > OpenReadEnd * 1000 / 2 && v <= OpenReadEnd * 1000; }));
    }
}
