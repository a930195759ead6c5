// Text files as an editor leaves them, opened through the commands: the one rule of the text
// files reads a UTF-8 mark, blanks at the ends of lines, a final Ctrl-Z and a last line without
// its line end for every kind, reads UTF-8 names as UTF-8, and refuses anything else naming the
// line and what is wrong.

#include <QFile>
#include <string>

#include "FolderFiles.h"
#include "platform/win/Cp949.h"

namespace {

struct TextFileRuleFixture : FolderFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        ShowWindow();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }
};

// What an editor may leave of a file written with CR LF: a UTF-8 mark in front, a blank after
// every line, LF for CR LF, a Ctrl-Z after the end, and the last line end dropped.
struct TEdit {
    const char* Name;
    bool Mark, Blanks, Lf, CtrlZ, NoLastEnd;
};
constexpr TEdit Edits[] = {
    {"as written", false, false, false, false, false},
    {"UTF-8 mark", true, false, false, false, false},
    {"blanks after each line", false, true, false, false, false},
    {"LF line ends", false, false, true, false, false},
    {"Ctrl-Z at the end", false, false, false, true, false},
    {"no last line end", false, false, false, false, true},
    {"all of them", true, true, true, true, true},
};

std::string Edited(const std::string& written, const TEdit& e) {
    std::string out = e.Mark ? "\xEF\xBB\xBF" : "";
    std::size_t at = 0;
    while (at < written.size()) {
        const std::size_t end = written.find("\r\n", at);
        out += written.substr(at, end - at);
        if (e.Blanks) out += " \t ";
        at = end + 2;
        const bool last = at >= written.size();
        if (!(last && e.NoLastEnd)) out += e.Lf ? "\n" : "\r\n";
    }
    if (e.CtrlZ) out += '\x1A';
    return out;
}

std::string Utf8(const std::string& cp949) {
    std::string utf8;
    EXPECT_TRUE(platform::Cp949ToUtf8(cp949, utf8));
    return utf8;
}

// An IP table of the worked chain (BP, IP1 with R 300, EP) with a Korean name, in code page 949
// as the program writes it; the name in UTF-8 in the source. (A file without the UTF-8 mark is
// UTF-8 only when it is no code page 949 text: three syllables of UTF-8 before a comma never are.)
const std::string IPTable = "IPT2\r\nClothoidPart\r\n0\r\n3\r\nBP,0,0,N,N,N,N\r\n교점부,500,0,300,N,N,N\r\n"
                            "EP,750,433.0127019,N,N,N,N\r\n";

std::string Cp949(const std::string& utf8) {
    std::string cp949;
    EXPECT_TRUE(platform::Utf8ToCp949(utf8, cp949));
    return cp949;
}

TEST_F(TextFileRuleFixture, EveryKindReadsWhatAnEditorLeaves) {
    // The plan and profile of a road of two elements as the road writes them.
    roadcore::TRoad r;
    ASSERT_TRUE(r.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(r.AddLine(100, 0, 100, 200, 100, 100, -1));
    ASSERT_TRUE(r.AddLineV(0, 10, 100, 12, 2));
    ASSERT_TRUE(r.AddCurveV(100, 12, 200, 12, 2, -2));
    ASSERT_EQ(r.WriteLinear(P("w.rod").c_str()), 1);
    ASSERT_EQ(r.WriteElevation(P("w.ele").c_str()), 1);
    const std::string plan = ReadBytes(Path("w.rod")), profile = ReadBytes(Path("w.ele"));
    const std::string vip =
        Cp949("VIP File 1.0\r\n3\r\n4\r\n정점1\r\n0\r\n100\r\n__\r\nV2\r\n200\r\n104\r\n80\r\n"
              "V3\r\n400\r\n100\r\n__\r\nEND\r\n");
    int cases = 0;
    for (const bool utf8 : {false, true}) {
        for (const TEdit& e : Edits) {
            SCOPED_TRACE(std::string(e.Name) + (utf8 ? ", UTF-8" : ", code page 949"));
            if (Road) roadcore::DeleteTRoad(Road);
            Road = nullptr;
            WriteFile("e.rod", Edited(plan, e));
            Responder->Clear();
            Responder->AnswerPath(P("e.rod"));
            Window->pmOpenClick(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            ASSERT_NE(Road, nullptr);
            EXPECT_EQ(Road->nH, 2);

            WriteFile("e.ele", Edited(profile, e));
            Responder->Clear();
            Responder->AnswerPath(P("e.ele"));
            Window->AdvGlowButton4Click(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            EXPECT_EQ(Road->nV, 2);

            // A UTF-8 mark in front of code page 949 text says what the text is not: only UTF-8
            // tables get it.
            TEdit table = e;
            table.Mark = e.Mark && utf8;
            WriteFile("e.ipt", Edited(utf8 ? IPTable : Cp949(IPTable), table));
            Window->HIPGrid->SetCells(0, 2, QStringLiteral("x"));
            Responder->Clear();
            Responder->AnswerPath(P("e.ipt"));
            Window->AdvGlowButton2Click(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("교점부")); // never mojibake

            WriteFile("e.vip", Edited(utf8 ? Utf8(vip) : vip, table));
            Window->VGrid->SetCells(0, 1, QStringLiteral("x"));
            Responder->Clear();
            Responder->AnswerPath(P("e.vip"));
            Window->AdvGlowButton15Click(nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            EXPECT_EQ(Window->VGrid->Cells(0, 1), QStringLiteral("정점1"));
            ++cases;
        }
    }
    EXPECT_EQ(cases, 2 * static_cast<int>(std::size(Edits)));
}

// Anything else is refused naming the line and what is wrong; the page keeps what it held.
TEST_F(TextFileRuleFixture, AnythingElseIsRefusedNamingTheLine) {
    const struct {
        const char* Case;
        const char* File;
        std::string Bytes;
        void (*Click)(TF1*);
        std::string Message;
    } cases[] = {
        {"a control character in a plan", "c.rod", "Route V2.1\r\n1\r\nLi\x01ne\r\n0,0,0,10,10,0,0,1\r\n",
         [](TF1* w) { w->pmOpenClick(nullptr); },
         "파일을 열지 못 했습니다\n\n3 번째 줄: 제어 문자가 있습니다."},
        {"a NUL in a profile", "c.ele", std::string("Route V2.0\r\n1\r\nLine\r\n0,10,100\0,12,2\r\n", 37),
         [](TF1* w) { w->AdvGlowButton4Click(nullptr); },
         "파일을 열지 못 했습니다\n\n4 번째 줄: 제어 문자가 있습니다."},
        {"a UTF-8 name without a code page 949 form", "c.ipt",
         "IPT2\r\nClothoidPart\r\n0\r\n3\r\nBP,0,0,N,N,N,N\r\n"
         "IP😀,500,0,300,N,N,N\r\nEP,750,433,N,N,N,N\r\n",
         [](TF1* w) { w->AdvGlowButton2Click(nullptr); },
         "파일 열기 에러!!\n\n6 번째 줄: 코드 페이지 949 로 바꿀 수 없는 문자가 있습니다 (UTF-8 파일)."},
        {"a line that is neither code page 949 nor UTF-8", "c.vip",
         "VIP File 1.0\r\n1\r\n4\r\nA\x80\r\n0\r\n", [](TF1* w) { w->AdvGlowButton15Click(nullptr); },
         "VIP 파일을 열지 못 했습니다\n\n4 번째 줄: 읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 "
         "도 "
         "아닙니다)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(c.File, c.Bytes);
        Window->HIPGrid->SetCells(0, 2, QStringLiteral("kept"));
        Window->VGrid->SetCells(0, 1, QStringLiteral("kept"));
        Responder->Clear();
        Responder->AnswerPath(P(c.File));
        c.Click(Window);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.Message});
        EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("kept"));
        EXPECT_EQ(Window->VGrid->Cells(0, 1), QStringLiteral("kept"));
    }
}

} // namespace
