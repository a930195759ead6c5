// What the save commands do when the file system gets in the way, and where a table save's
// companion file would go over another file: the message names the cause and what to do, and
// nothing is replaced without a word.

#include <QDir>
#include <QFile>
#include <cerrno>
#include <filesystem>
#include <string>

#include "FolderFiles.h"
#include "GridRows.h"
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
        gridrows::Fill(*Window->HIPGrid,
                       {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_EQ(Window->IPCalcState(), 1);
        gridrows::Fill(*Window->VGrid,
                       {{"A", "0", "100", ""}, {"B", "200", "104", "80"}, {"C", "967.749", "100", ""}});
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_GT(Road->nV, 0);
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
    // A folder where the backup goes.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("p.bak")));
    Responder->Clear();
    Responder->AnswerPath(P("p.zpf"));
    Window->pmSaveClick(nullptr);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "파일 저장을 실패했습니다.\n\n백업 파일을 바꿀 수 없습니다.\n" + P("p.bak") +
                                     "\n그 이름의 폴더나 파일을 옮기거나 지운 뒤 다시 저장해 주세요.");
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
        EXPECT_EQ(Messages().size(), 3u);
        EXPECT_NE(ReadBytes(Path(c.Companion)), "unrelated");
        EXPECT_TRUE(Exists(Path(c.Table)));
    }
}

} // namespace
