// The file commands of the menu, the tool bar and the pages, driven through the scripted
// responder: which file each writes or reads, the outcome messages, the replace questions, the
// Leica name rule and the refill after a read.

#include <QFile>
#include <string>

#include "AppFixture.h"
#include "WindowState.h"
#include "platform/win/WinTypes.h"

namespace {

struct FileCommandsFixture : MainWindowFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
    }
    QString Path(const char* name) const { return Dir.path() + QLatin1Char('/') + QLatin1String(name); }
    std::string P(const char* name) const { return Path(name).toStdString(); }
    // The message boxes shown so far (the dialogs left out).
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const platform::TUserRequest& r : Responder->Shown())
            if (r.Kind == platform::TRequestKind::MessageBox) out.push_back(r.Text);
        return out;
    }
    int Dialogs() const {
        int n = 0;
        for (const platform::TUserRequest& r : Responder->Shown())
            n += r.Kind != platform::TRequestKind::MessageBox;
        return n;
    }
    static bool Exists(const QString& path) { return QFile::exists(path); }
    void WriteBytes(const char* name, const std::string& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string Head(const QString& path, int n) const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.read(n).toStdString();
    }
    void PlanRoad() {
        if (!Road) Road = roadcore::CreateTRoad();
        Road->AddLine(0, 0, 0, 100, 0, 100, -1);
        Road->AddLineV(0, 10, 100, 12, 2);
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
    QFile bad(Path("bad.zpf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("V2.0").append(QByteArray(40, '\0')));
    bad.close();
    Responder->AnswerPath(P("bad.zpf"));
    Window->pmOpenClick(nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"파일 버젼이 틀립니다.", "파일 열기를 실패했습니다."}));
}

TEST_F(FileCommandsFixture, MenuSaveWritesOnlyProjectNames) {
    PlanRoad();
    Responder->AnswerPath(P("a.txt"));
    Window->pmSaveClick(nullptr);
    EXPECT_FALSE(Exists(Path("a.txt")));
    Responder->AnswerPath(P("b.zpf"));
    Window->AdvGlowButton27Click(nullptr);
    EXPECT_EQ(Head(Path("b.zpf"), 4), "V1.0");
    Responder->AnswerCancel();
    Window->pmSaveClick(nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCommandsFixture, IPSaveNeedsAComputationAndAlsoWritesThePlan) {
    Window->AdvGlowButton7Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"IP 계산을 먼저하십시요!"});
    EXPECT_EQ(Dialogs(), 0); // asked before any dialog

    // The worked chain of the IP page: BP (0, 0), IP1 (500, 0) with R 300, EP.
    const char* rows[3][4] = {
        {"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Window->HIPGrid->SetCells(c, r + 1, QString::fromUtf8(rows[r][c]));
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Window->IPCalcState(), 1);
    Responder->Clear();
    Responder->AnswerPath(P("b.ipt"));
    Window->AdvGlowButton7Click(nullptr);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"IP 파일을 저장 했습니다", "평면 선형 파일을 저장 했습니다"}));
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

TEST_F(FileCommandsFixture, VIPSaveByFilterAlsoWritesTheProfile) {
    PlanRoad();
    const char* rows[3][4] = {{"A", "0", "100", ""}, {"B", "200", "104", "80"}, {"C", "400", "100", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Window->VGrid->SetCells(c, r + 1, QString::fromUtf8(rows[r][c]));
    Responder->AnswerPath(P("c.vpt"));
    Window->AdvGlowButton16Click(nullptr);
    EXPECT_EQ(Head(Path("c.vpt"), 4), "VIP1");
    EXPECT_TRUE(Exists(Path("c.ele")));
    Responder->AnswerPath(P("d.vip")); // matches the second filter: the table file
    Window->AdvGlowButton16Click(nullptr);
    EXPECT_EQ(Head(Path("d.vip"), 12), "VIP File 1.0");
    EXPECT_TRUE(Exists(Path("d.ele")));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"VIP 파일을 저장 했습니다", "종단 파일을 저장 했습니다",
                                        "VIP 파일을 저장 했습니다", "종단 파일을 저장 했습니다"}));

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
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0], "파일명이 잘못되었습니다.");
    Responder->Clear();
    Responder->AnswerPath(P("aln02.gsi"));
    Window->pmLeicaEleClick(nullptr); // the profile needs "prf"
    EXPECT_EQ(Messages(), std::vector<std::string>{"파일명이 잘못되었습니다."});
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
    Responder->Clear();
    Responder->AnswerPath(P("cs.rod"));
    Window->AdvGlowButton3Click(nullptr); // the element page writes concentric plans too
    EXPECT_EQ(Messages(), std::vector<std::string>{"평면 선형 파일을 저장 했습니다"});
    EXPECT_TRUE(Exists(Path("cs.rod")));
}

TEST_F(FileCommandsFixture, OpeningAPlanFromTheMenuAsksTheElementPageDoesNot) {
    PlanRoad();
    ASSERT_EQ(Road->WriteLinear(P("p.rod").c_str()), 1);
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    Road->AddLine(500, 0, 0, 600, 0, 100, -1);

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
    WriteBytes("cut.rod", "Route V2.1\r\n2\r\nLine\r\n0 1000 500 100\r\n");
    WriteBytes("cut.ele", "Route V2.0\r\n2\r\nLine\r\n0 10 100\r\n");
    WriteBytes("table.vip", vip);
    WriteBytes("table.ele", vip);
    WriteBytes("count.rod", "Route V2.1\r\n2147483647\r\nLine\r\n0 1000 500 100 1100 500\r\n");
    WriteBytes("count.ele", "Route V2.0\r\n2147483647\r\nLine\r\n0 10 100 12 2\r\n");
    WriteBytes("zeros.rod", std::string(4096, '\0'));
    const QStringList before = WindowState(*Window);
    const struct {
        const char* Case;
        void (TF1::*Handler)(QObject*);
        const char* File;
    } cases[] = {
        {"element page, cut plan", &TF1::AdvGlowButton1Click, "cut.rod"},
        {"element page, a VIP table", &TF1::AdvGlowButton1Click, "table.vip"},
        {"vertical page, cut profile", &TF1::AdvGlowButton4Click, "cut.ele"},
        {"vertical page, a VIP table", &TF1::AdvGlowButton4Click, "table.vip"},
        {"menu, cut plan", &TF1::pmOpenClick, "cut.rod"},
        {"menu, a VIP table as profile", &TF1::pmOpenClick, "table.ele"},
        {"menu, the largest plan count", &TF1::pmOpenClick, "count.rod"},
        {"menu, the largest profile count", &TF1::pmOpenClick, "count.ele"},
        {"element page, a file of zeros", &TF1::AdvGlowButton1Click, "zeros.rod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        (Window->*c.Handler)(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"파일을 열지 못 했습니다"});
        EXPECT_EQ(WindowState(*Window), before);
    }
}

TEST_F(FileCommandsFixture, CrossSlopePageSavesAndOpensTheProject) {
    PlanRoad();
    Road->AddXSlope(0, 1, true);
    Road->AddXSlopeDist(0, 0, -2, 3.5, 0, true);
    Road->AddXSlope(0, 1, false);
    Road->AddXSlopeDist(0, 0, -2, 3.5, 0, false);
    Responder->AnswerPath(P("x.rpf"));
    Window->AdvGlowButton34Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"RIVO 파일을 저장 했습니다"});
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

} // namespace
