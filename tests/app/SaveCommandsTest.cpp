// What the save commands do when the file system gets in the way, and where a table save's
// companion file would go over another file: the message names the cause and what to do, and
// nothing is replaced without a word.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "FolderFiles.h"
#include "GridRows.h"
#include "IPApply.h"
#include "IPFiles.h"
#include "TextLines.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/SaveFaults.h"
#include "platform/win/WinTypes.h"

namespace {

// A fault of one step of every save, for as long as the guard lives.
class TFault {
public:
    TFault(platform::TSaveStep step, int error) : FStep(step) { platform::InjectSaveFault(step, error); }
    ~TFault() { platform::InjectSaveFault(FStep, 0); }
    TFault(const TFault&) = delete;
    TFault& operator=(const TFault&) = delete;

private:
    platform::TSaveStep FStep;
};

struct SaveCommandsFixture : FolderFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }
    static bool Exists(const QString& path) { return QFile::exists(path); }
    // A road of one simple curve to station 967.749 and a profile along it, the IP page computed
    // from a worked chain.
    void LayRoad() {
        LayWorkedChainWithProfile(*Window);
        Responder->Clear();
    }
};

// A file system without chmod (FAT through FUSE) answers the mode copy with an error: the project
// is saved all the same, with its backup.
TEST_F(SaveCommandsFixture, AProjectSavesWhereTheModeCannotBeCopied) {
    LayRoad();
    const TFault fault(platform::TSaveStep::ModeCopy, ENOSYS);
    for (int n = 0; n < 2; ++n) {
        Responder->AnswerPath(P("s.zpf"));
        Window->pmSaveClick(nullptr);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(Exists(Path("s.zpf")));
    EXPECT_TRUE(Exists(Path("s.bak")));
}

// Each save command's failure message names the cause the writer met and what to do.
TEST_F(SaveCommandsFixture, EverySaveCommandNamesTheCauseOfItsFailure) {
    LayRoad();
    const std::string readOnly = "읽기 전용 디스크입니다.\n쓰기 방지를 풀거나 다른 디스크에 저장해 주세요.";
    const struct {
        const char* Command;
        void (*Click)(TF1*);
        const char* Name;
        std::string Message; // the first message of the command
    } cases[] = {
        {"menu project", [](TF1* w) { w->pmSaveClick(nullptr); }, "a.zpf",
         "파일 저장을 실패했습니다.\n\n" + readOnly},
        {"cross-slope page project", [](TF1* w) { w->AdvGlowButton34Click(nullptr); }, "a.rpf",
         "RIVO 파일을 저장 못 했습니다\n\n" + readOnly},
        {"menu plan", [](TF1* w) { w->pmRodClick(nullptr); }, "a.rod",
         "파일 저장을 실패했습니다.\n\n" + readOnly},
        {"menu profile", [](TF1* w) { w->pmEleClick(nullptr); }, "a.ele",
         "파일 저장을 실패했습니다.\n\n" + readOnly},
        {"element page plan", [](TF1* w) { w->AdvGlowButton3Click(nullptr); }, "a.rod",
         "평면 선형 파일을 저장 못 했습니다\n\n" + readOnly},
        {"vertical element page profile", [](TF1* w) { w->AdvGlowButton22Click(nullptr); }, "a.ele",
         "종단 파일을 저장 못 했습니다\n\n" + readOnly},
        {"IP page table", [](TF1* w) { w->AdvGlowButton7Click(nullptr); }, "a.ipt",
         "IP 파일을 저장 못 했습니다\n\n" + readOnly},
        {"VIP page table", [](TF1* w) { w->AdvGlowButton16Click(nullptr); }, "a.vpt",
         "VIP 파일을 저장 못 했습니다\n\n" + readOnly},
        {"plan Leica", [](TF1* w) { w->pmLeicaRodClick(nullptr); }, "aln1.gsi",
         "평면 선형 라이카 형식을 저장 못 했습니다.\n\n" + readOnly},
        {"station table", [](TF1* w) { w->AdvGlowButton20Click(nullptr); }, "a.csv", ""},
        {"plan drawing", [](TF1* w) { w->SaveViewDXF(1); }, "a.dxf", ""},
    };
    const TFault fault(platform::TSaveStep::CreateTemp, EROFS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        c.Click(Window);
        ASSERT_FALSE(Messages().empty());
        if (c.Message.empty())
            EXPECT_NE(Messages()[0].find(readOnly), std::string::npos) << Messages()[0];
        else
            EXPECT_EQ(Messages()[0], c.Message);
        EXPECT_FALSE(Exists(Path(c.Name)));
    }
}

// The causes of a project save's failure, each with what to do; the project and its backup stay.
TEST_F(SaveCommandsFixture, AProjectSaveNamesEachCause) {
    LayRoad();
    ASSERT_EQ(Window->WriteProject(Path("p.zpf")), 1);
    const std::string saved = ReadBytes(Path("p.zpf"));
    const struct {
        const char* Cause;
        platform::TSaveStep Step;
        int Error;
        const char* Text;
    } cases[] = {
        {"disk full", platform::TSaveStep::Write, ENOSPC,
         "디스크에 빈 공간이 없습니다.\n파일을 지워 공간을 만들거나 다른 디스크에 저장해 주세요."},
        {"read-only medium", platform::TSaveStep::CreateTemp, EROFS,
         "읽기 전용 디스크입니다.\n쓰기 방지를 풀거나 다른 디스크에 저장해 주세요."},
        {"no permission", platform::TSaveStep::CreateTemp, EACCES,
         "이 폴더에 쓸 권한이 없습니다.\n다른 폴더에 저장하거나 폴더의 권한을 확인해 주세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cause);
        const TFault fault(c.Step, c.Error);
        Responder->Clear();
        Responder->AnswerPath(P("p.zpf"));
        Window->pmSaveClick(nullptr);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), std::string("파일 저장을 실패했습니다.\n\n") + c.Text);
        EXPECT_EQ(ReadBytes(Path("p.zpf")), saved);
    }
    // The backup's rename fails: the message names the backup and what its error was.
    {
        const TFault fault(platform::TSaveStep::BackupRename, ENOSPC);
        Responder->Clear();
        Responder->AnswerPath(P("p.zpf"));
        Window->pmSaveClick(nullptr);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(),
                  "파일 저장을 실패했습니다.\n\n백업 파일을 만들지 못했습니다.\n" + P("p.bak") +
                      "\n디스크에 빈 공간이 없습니다.\n파일을 지워 공간을 만들거나 다른 디스크에 "
                      "저장해 주세요.");
        EXPECT_EQ(ReadBytes(Path("p.zpf")), saved);
    }
    // A folder where the backup goes.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("p.bak")));
    Responder->Clear();
    Responder->AnswerPath(P("p.zpf"));
    Window->pmSaveClick(nullptr);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              "파일 저장을 실패했습니다.\n\n백업 파일을 만들지 못했습니다.\n" + P("p.bak") +
                  "\n그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요.");
    EXPECT_EQ(ReadBytes(Path("p.zpf")), saved);
}

// A project with a second name (a hard link): its backup is a copy, which an edit of the other
// name in place leaves alone.
TEST_F(SaveCommandsFixture, TheBackupOfAProjectWithTwoNamesIsACopy) {
    LayRoad();
    ASSERT_EQ(Window->WriteProject(Path("h.zpf")), 1);
    const std::string old = ReadBytes(Path("h.zpf"));
    std::filesystem::create_hard_link(P("h.zpf"), P("other.zpf"));
    Responder->AnswerPath(P("h.zpf"));
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(Path("h.bak")), old);
    EXPECT_EQ(std::filesystem::hard_link_count(P("h.bak")), 1u);
    {
        QFile other(Path("other.zpf"));
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        other.write("edited in place");
    }
    EXPECT_EQ(ReadBytes(Path("h.bak")), old);
}

// The IP and VIP pages write the plan or profile beside their table: a table named with that
// file's extension is refused, and a plan or profile already there is replaced only on Yes.
TEST_F(SaveCommandsFixture, ATableSaveNeverWritesOverItsCompanion) {
    LayRoad();
    const struct {
        const char* Page;
        void (*Click)(TF1*);
        const char* Table;
        const char* Companion;
        const char* Refused; // the table named with the companion's extension
        const char* Refusal;
    } cases[] = {
        {"IP page", [](TF1* w) { w->AdvGlowButton7Click(nullptr); }, "keep.ipt", "keep.rod", "x.rod",
         "IP 파일의 이름에 평면 선형 파일의 확장자(.rod)를 쓸 수 없습니다.\nIP 파일 뒤에 같은 이름으로 평면 "
         "선형을 "
         "저장하므로 다른 확장자로 저장해 주세요."},
        {"VIP page", [](TF1* w) { w->AdvGlowButton16Click(nullptr); }, "keep.vpt", "keep.ele", "c.ELE",
         "VIP 파일의 이름에 종단 파일의 확장자(.ele)를 쓸 수 없습니다.\nVIP 파일 뒤에 같은 이름으로 종단 "
         "선형을 "
         "저장하므로 다른 확장자로 저장해 주세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        WriteFile(c.Refused, "a file of the user");
        Responder->Clear();
        Responder->AnswerPath(P(c.Refused));
        c.Click(Window);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), c.Refusal);
        EXPECT_EQ(ReadBytes(Path(c.Refused)), "a file of the user");

        // An unrelated file with the companion's name: asked about; No (the default) saves nothing.
        WriteFile(c.Companion, "unrelated");
        Responder->Clear();
        Responder->AnswerPath(P(c.Table));
        c.Click(Window);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], Path(c.Companion).toStdString() + "\n파일이 이미 있습니다. 바꾸시겠습니까?");
        EXPECT_EQ(ReadBytes(Path(c.Companion)), "unrelated");
        EXPECT_FALSE(Exists(Path(c.Table)));
        // Yes writes both.
        Responder->Clear();
        Responder->AnswerPath(P(c.Table));
        Responder->AnswerButton(IDYES);
        c.Click(Window);
        EXPECT_EQ(Messages().size(), 1u); // the question; saved is said in the status bar
        EXPECT_EQ(Note(), SavedNote({c.Table, c.Companion}));
        EXPECT_NE(ReadBytes(Path(c.Companion)), "unrelated");
        EXPECT_TRUE(Exists(Path(c.Table)));
    }
}

// A save never writes what its open refuses. The road is built through the library, whose adders
// take a second straight 5 cm beside the first one's end and a grade line 0.5 m above the one
// before it: every save of a project, plan or profile names the element and writes nothing (a
// table save neither its table nor its companion), and a project and its backup already there
// stay byte for byte.
TEST_F(SaveCommandsFixture, NoSaveWritesARoadItsOpenRefuses) {
    LayRoad();
    ASSERT_EQ(Window->WriteProject(Path("p.zpf")), 1);
    ASSERT_EQ(Window->WriteProject(Path("p.zpf")), 1);
    const std::string project = ReadBytes(Path("p.zpf")), backup = ReadBytes(Path("p.bak"));
    ASSERT_FALSE(backup.empty());
    Road->ClearN();
    Road->ClearVN();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 100, 0, -1));
    ASSERT_TRUE(Road->AddLine(100, 100, 0.05, 200, 200, 0.05, -1));
    ASSERT_TRUE(Road->AddLineV(0, 100, 100, 101, 1.0));
    ASSERT_TRUE(Road->AddLineV(100, 101.5, 200, 102.5, 1.0));
    Road->CalcLength();

    const std::string plan = "평면 선형 2 번째 요소", profile = "종단 선형 2 번째 요소";
    const struct {
        const char* Command;
        void (*Click)(TF1*);
        const char* Name;
        std::string Heading; // the message's first line, then the element
        std::string Named;
        const char* Companion; // written beside the table, or nullptr
    } cases[] = {
        {"menu project", [](TF1* w) { w->pmSaveClick(nullptr); }, "p.zpf", "파일 저장을 실패했습니다.", plan, nullptr},
        {"cross-slope page project", [](TF1* w) { w->AdvGlowButton34Click(nullptr); }, "a.rpf",
         "RIVO 파일을 저장 못 했습니다", plan, nullptr},
        {"menu plan", [](TF1* w) { w->pmRodClick(nullptr); }, "a.rod", "파일 저장을 실패했습니다.", plan, nullptr},
        {"menu profile", [](TF1* w) { w->pmEleClick(nullptr); }, "a.ele", "파일 저장을 실패했습니다.", profile, nullptr},
        {"element page plan", [](TF1* w) { w->AdvGlowButton3Click(nullptr); }, "a.rod",
         "평면 선형 파일을 저장 못 했습니다", plan, nullptr},
        {"vertical element page profile", [](TF1* w) { w->AdvGlowButton22Click(nullptr); }, "a.ele",
         "종단 파일을 저장 못 했습니다", profile, nullptr},
        {"IP page table", [](TF1* w) { w->AdvGlowButton7Click(nullptr); }, "a.ipt", "IP 파일을 저장 못 했습니다", plan,
         "a.rod"},
        {"VIP page table", [](TF1* w) { w->AdvGlowButton16Click(nullptr); }, "a.vpt", "VIP 파일을 저장 못 했습니다",
         profile, "a.ele"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        c.Click(Window);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind(c.Heading + "\n\n" + c.Named, 0), 0u) << Messages()[0];
        if (std::string(c.Name) == "p.zpf") {
            EXPECT_EQ(ReadBytes(Path("p.zpf")), project);
            EXPECT_EQ(ReadBytes(Path("p.bak")), backup);
        } else {
            EXPECT_FALSE(Exists(Path(c.Name)));
        }
        if (c.Companion) {
            EXPECT_FALSE(Exists(Path(c.Companion)));
        }
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "p.zpf and p.bak only";
}

// A project that is a symbolic link is saved through the link: the file it points to gets the
// content and the backup is made beside that file, not beside the link.
TEST_F(SaveCommandsFixture, ALinkedProjectIsBackedUpBesideTheFileItPointsTo) {
    LayRoad();
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_EQ(Window->WriteProject(Path("real/road.zpf")), 1);
    const std::string first = ReadBytes(Path("real/road.zpf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/road.zpf"), Path("link.zpf")));
    Window->HIPGrid->SetCells(0, 2, QStringLiteral("IP7")); // the second save differs
    Responder->AnswerPath(P("link.zpf"));
    Window->pmSaveClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(QFileInfo(Path("link.zpf")).isSymLink());
    EXPECT_NE(ReadBytes(Path("real/road.zpf")), first);
    EXPECT_EQ(ReadBytes(Path("real/road.bak")), first);
    EXPECT_FALSE(Exists(Path("link.bak")));
}

// Every table writer that cannot write a table as it stands says why, naming the row and the
// column, and what to do; neither the table nor the plan or profile beside it is written.
TEST_F(SaveCommandsFixture, ATableSaveNamesTheCellItCannotWrite) {
    LayRoad();
    const std::string eraseIt = "\n그 문자를 지운 뒤 다시 저장해 주세요.";
    const struct {
        const char* Case;
        bool IP;      // the IP page, else the VIP page
        int Col, Row; // the cell changed after the table was laid
        const char* Text;
        const char* Name; // the file answered in the dialog (its filter picks the VIP writer)
        std::string Message;
    } cases[] = {
        {"IP name with a comma", true, 0, 2, "IP,1", "t.ipt",
         "IP 파일을 저장 못 했습니다\n\nIP 표 2 번째 줄의 IP 명 칸에 쉼표(,)가 있어 파일에 쓸 수 없습니다." +
             eraseIt},
        {"IP radius with a line break", true, 3, 2, "300\n", "t.ipt",
         "IP 파일을 저장 못 했습니다\n\nIP 표 2 번째 줄의 R 칸에 줄바꿈이 있어 파일에 쓸 수 없습니다." +
             eraseIt},
        {"IP name without a code page 949 form", true, 0, 2, "교점😀", "t.ipt",
         "IP 파일을 저장 못 했습니다\n\nIP 표 2 번째 줄의 IP 명 칸에 코드 페이지 949 로 저장할 수 없는 "
         "문자가 있어 "
         "파일에 쓸 수 없습니다." +
             eraseIt},
        {"VIP name with a line break", false, 0, 3, "C\n1", "t.vip",
         "VIP 파일을 저장 못 했습니다\n\nVIP 표 3 번째 줄의 VIP 명 칸에 줄바꿈이 있어 파일에 쓸 수 "
         "없습니다." +
             eraseIt},
        {"VIP name that is the empty cell's mark", false, 0, 2, "__", "t.vip",
         "VIP 파일을 저장 못 했습니다\n\nVIP 표 2 번째 줄의 VIP 명 칸의 \"__\" 은 파일에서 빈 칸의 표시라 쓸 "
         "수 "
         "없습니다.\n다른 글자로 바꾼 뒤 다시 저장해 주세요."},
        {"VIP report of two VIPs at one station", false, 1, 3, "200", "t.vpt",
         "VIP 파일을 저장 못 했습니다\n\nVIP 표 2 번째 줄과 3 번째 줄의 스테이션이 같아 경사를 계산할 수 "
         "없습니다.\n스테이션을 고친 뒤 다시 저장해 주세요."},
        {"VIP report of one VIP", false, 0, 2, "", "t.vpt",
         "VIP 파일을 저장 못 했습니다\n\nVIP 표에 이름, 스테이션, 표고가 있는 줄이 두 줄 이상 있어야 저장할 "
         "수 "
         "있습니다."},
    };
    int ran = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        platform::TAdvStringGrid& grid = c.IP ? *Window->HIPGrid : *Window->VGrid;
        const QString kept = grid.Cells(c.Col, c.Row);
        grid.SetCells(c.Col, c.Row, QString::fromUtf8(c.Text));
        if (c.IP) Window->SetIPCalcState(2); // the page writes its table file as typed
        Responder->Clear();
        Responder->AnswerPath(P(c.Name));
        (c.IP ? Window->AdvGlowButton7Click(nullptr) : Window->AdvGlowButton16Click(nullptr));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.Message});
        EXPECT_FALSE(Exists(Path(c.Name)));
        EXPECT_FALSE(Exists(Path(c.IP ? "t.rod" : "t.ele")));
        grid.SetCells(c.Col, c.Row, kept);
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(cases)));
}

// The causes a user meets in the folder are said in Korean with what to do: a name too long, a
// folder where the file goes, a link that leads back to itself.
TEST_F(SaveCommandsFixture, WhatStandsInTheWayOfASaveIsSaidInKorean) {
    LayRoad();
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder.zpf")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop2.zpf"), Path("loop.zpf")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop.zpf"), Path("loop2.zpf")));
    const std::string longName = std::string(300, 'n') + ".zpf";
    const struct {
        std::string Name;
        std::string Cause;
    } cases[] = {
        {longName, "파일 이름이나 경로가 너무 깁니다.\n더 짧은 이름으로, 또는 더 위의 폴더에 저장해 주세요."},
        {"folder.zpf",
         P("folder.zpf") + "\n그 이름의 폴더가 있습니다.\n폴더를 옮기거나 다른 이름으로 저장해 주세요."},
        {"loop.zpf",
         "그 이름의 바로 가기(심볼릭 링크)가 돌고 돌아 자기 자신을 가리킵니다.\n링크를 고치거나 다른 "
         "이름으로 저장해 주세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.substr(0, 20));
        Responder->Clear();
        Responder->AnswerPath(P(c.Name.c_str()));
        Window->pmSaveClick(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"파일 저장을 실패했습니다.\n\n" + c.Cause});
    }
}

// A writer that builds its content first answers an exception on the way as the failure's cause,
// in the message's words: its own Korean text, or memory run out; never "not saved" alone.
TEST(GuardedSave, AnExceptionOnTheWayIsTheCause) {
    const struct {
        const char* Case;
        std::function<platform::TSaveResult()> Make;
        std::string Text;
    } cases[] = {
        {"a message of the program",
         []() -> platform::TSaveResult { throw Exception(QStringLiteral("IP3 의 R 이 수가 아닙니다.")); },
         "IP3 의 R 이 수가 아닙니다."},
        {"memory run out", []() -> platform::TSaveResult { throw std::bad_alloc(); },
         "메모리가 부족합니다.\n다른 프로그램을 닫은 뒤 다시 저장해 주세요."},
        {"another exception", []() -> platform::TSaveResult { throw std::runtime_error("boom"); },
         "저장할 내용을 만들지 못했습니다 (boom)."},
    };
    for (const auto& c : cases) {
        const platform::TSaveResult r = textlines::GuardedSave(c.Make);
        EXPECT_EQ(r.Cause, platform::TSaveCause::Content) << c.Case;
        EXPECT_EQ(platform::SaveFailureText(r), c.Text) << c.Case;
    }
}

// The start station is one line of the IP table file: a line break in it would read back as
// another line; the save names it and writes nothing.
TEST_F(SaveCommandsFixture, AnIPTableSaveNamesAStartStationItCannotWrite) {
    LayRoad();
    const platform::TSaveResult r =
        ipfiles::WriteIPT2File(Path("s.ipt"), *Window->HIPGrid, 0, QStringLiteral("0\n100"));
    EXPECT_EQ(platform::SaveFailureText(r),
              "시작 스테이션에 줄바꿈이 있어 파일에 쓸 수 없습니다.\n그 문자를 지운 뒤 다시 저장해 주세요.");
    EXPECT_FALSE(Exists(Path("s.ipt")));
}

} // namespace
