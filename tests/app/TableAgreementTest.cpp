// A project's IP and VIP tables against the road stored beside them: a file the program writes
// after any course of applies, edits and saves opens without a word; a file whose laid tables
// were edited is refused naming the row.

#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "LaidTables.h"
#include "ProjectIO.h"
#include "IPApply.h"
#include "WindowState.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace {

// A profile of one vertical curve along the two clothoid IPs (EP at station 1523.124).
const gridrows::Rows VIPTable = {
    {"BP", "0", "100.0"}, {"VIP1", "400", "108.0", "100"}, {"EP", "1523.124", "104.0"}};

struct TableAgreement : FolderFixture {
    void LayRoad() {
        LayTwoClothoidIPs(*Window);
        gridrows::Fill(*Window->VGrid, VIPTable);
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
        ASSERT_EQ(Road->nV, 3);
    }

    // The profile's elements, as one text.
    std::string ProfileState() const {
        std::string out;
        for (const roadcore::TVSegment* v : Road->VSeg)
            out += std::string(v->TypeName) + " " + std::to_string(v->StaStart) + " " + std::to_string(v->ElevStart) +
                   " " + std::to_string(v->StaEnd) + " " + std::to_string(v->ElevEnd) + "\n";
        return out;
    }

    // A fresh responder for one user action.
    void FreshResponder() {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
    }

    // Saves through the menu into a new file and gives its bytes.
    std::string Save(const char* name) {
        FreshResponder();
        Responder->AnswerPath(Path(name).toStdString());
        Window->pmSaveClick(nullptr);
        EXPECT_TRUE(Responder->Texts().size() == 1) << "the save dialog only";
        return ReadBytes(Path(name));
    }

    // Opens through the menu, the replace questions answered Yes; the texts of every message
    // that is not such a question.
    std::vector<std::string> Open(const QString& path) { return OpenAnswering(path, {IDYES, IDYES}); }

    std::vector<std::string> OpenAnswering(const QString& path, std::initializer_list<int> answers) {
        FreshResponder();
        Responder->AnswerPath(path.toStdString());
        for (const int answer : answers)
            Responder->AnswerButton(answer);
        Window->pmOpenClick(nullptr);
        std::vector<std::string> words;
        for (const std::string& m : Messages())
            if (m.find("교체 하겠습니까?") == std::string::npos) words.push_back(m);
        return words;
    }

    // The question an open asks after refusing a file for a laid table, and the button Enter
    // gives it.
    static bool IsTableQuestion(const std::string& text) {
        return text.find("표를 빼고 선형을 열겠습니까?") != std::string::npos;
    }
    int TableQuestionDefault() const {
        const std::vector<std::string> texts = Responder->Texts();
        const std::vector<int> defaults = Responder->Defaults();
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (IsTableQuestion(texts[k])) return defaults[k];
        return 0;
    }
};

// Each step changes the window as a user would; after it the project is saved, opened again and
// saved again: the opens say nothing and the second file carries the first's marks. laid: the
// marks the first file must carry (-1: either).
TEST_F(TableAgreement, AFileWrittenAfterAnyCourseOfAppliesEditsAndSavesOpensWithoutAWord) {
    LayRoad();
    const QString rod = Path("plan.rod");
    ASSERT_EQ(Road->WriteLinear(rod.toStdString().c_str()), 1);
    const struct {
        const char* Step;
        std::function<void()> Do;
        int Laid;
    } steps[] = {
        {"both tables laid", [] {}, projectfile::IPTableLaid | projectfile::VIPTableLaid},
        {"IP radius edited, not applied", [&] { Window->HIPGrid->SetCells(3, 2, QStringLiteral("310")); },
         projectfile::VIPTableLaid},
        {"IP table applied", [&] { Window->AdvGlowButton5Click(nullptr); },
         projectfile::IPTableLaid | projectfile::VIPTableLaid},
        {"VIP elevation edited", [&] { Window->VGrid->SetCells(2, 2, QStringLiteral("109")); },
         projectfile::IPTableLaid},
        {"profile laid from its element table", [&] { Window->AdvGlowButton9Click(nullptr); }, -1},
        // The plan of the edited radius ends elsewhere: Yes to the question about the profile's end.
        {"VIP table applied",
         [&] {
             Responder->AnswerButton(IDYES);
             Window->AdvGlowButton8Click(nullptr);
         },
         projectfile::IPTableLaid | projectfile::VIPTableLaid},
        {"plan laid from its element table", [&] { Window->AdvGlowButton6Click(nullptr); }, -1},
        {"another plan opened from a text file",
         [&] {
             FreshResponder();
             Responder->AnswerPath(rod.toStdString());
             Responder->AnswerButton(IDYES);
             Window->AdvGlowButton1Click(nullptr);
         },
         projectfile::VIPTableLaid},
        {"the IP table emptied", [&] { gridrows::Empty(*Window->HIPGrid); }, projectfile::VIPTableLaid},
        {"a new IP table applied",
         [&] {
             gridrows::Fill(*Window->HIPGrid, TwoClothoidIPs);
             Window->AdvGlowButton5Click(nullptr);
         },
         projectfile::IPTableLaid | projectfile::VIPTableLaid},
    };
    int k = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        FreshResponder();
        step.Do();
        const std::string name = "step" + std::to_string(k++);
        const std::string first = Save((name + ".zpf").c_str());
        ASSERT_GT(first.size(), projectfile::TablesLaidByte);
        if (step.Laid >= 0) {
            EXPECT_EQ(first[projectfile::TablesLaidByte], step.Laid);
        }
        const std::vector<std::string> words = Open(Path((name + ".zpf").c_str()));
        EXPECT_TRUE(words.empty()) << words[0];
        const std::string again = Save((name + "-again.zpf").c_str());
        ASSERT_GT(again.size(), projectfile::TablesLaidByte);
        EXPECT_EQ(again[projectfile::TablesLaidByte], first[projectfile::TablesLaidByte]);
        const std::vector<std::string> againWords = Open(Path((name + "-again.zpf").c_str()));
        EXPECT_TRUE(againWords.empty()) << againWords[0];
    }
}

// One stored value of a laid file changed: more than 1 cm is refused naming the row, then the
// road is offered once without that table: No (the default) changes nothing, Yes opens the road
// with that table empty and the other as stored. Within 1 cm, or in a file without the marks (as
// older writers wrote), it opens without a word.
TEST_F(TableAgreement, ALaidTableThatDisagreesWithTheStoredRoadRefusesTheFile) {
    LayRoad();
    const std::string saved = Save("saved.zpf");
    projectfile::TProject file;
    ASSERT_EQ(projectfile::DecodeProject(saved, file), projectfile::TDecodeResult::Ok);
    ASSERT_EQ(file.TablesLaid, projectfile::IPTableLaid | projectfile::VIPTableLaid);
    const struct {
        const char* Case;
        bool IP;
        int Row, Value; // the stored row (0 BP) and value (0 the first after the name)
        double Add;
        const char* Named; // in the refusal; nullptr: opens without a word
    } cases[] = {
        {"EP northing 500 -> 508", true, 3, 0, 8.0, "IP 표 4 번째 줄 EP"},
        // EP behind IP2: the pass itself cannot lay the curve at IP2 and names it.
        {"EP northing -> -500", true, 3, 0, -1800.0, "IP2"},
        {"IP1 easting", true, 1, 1, 0.5, "IP 표 2 번째 줄 IP1"},
        {"IP2 radius 400 -> 410", true, 2, 2, 10.0, "IP 표 3 번째 줄 IP2"},
        {"IP1 A2 150 -> 151", true, 1, 4, 1.0, "IP 표 2 번째 줄 IP1"},
        {"BP northing", true, 0, 0, 0.3, "IP 표 1 번째 줄 BP"},
        {"IP2 easting by 5 mm", true, 2, 1, 0.005, nullptr},
        {"VIP1 station", false, 1, 0, 1.0, "VIP 표 2 번째 줄의 측점"},
        {"VIP1 elevation", false, 1, 1, 0.8, "VIP 표 2 번째 줄의 표고"},
        {"VIP1 curve length", false, 1, 2, 20.0, "VIP 표 2 번째 줄의 곡선장"},
        {"EP station", false, 2, 0, 2700.0, "VIP 표 3 번째 줄의 측점"},
        {"EP elevation by 5 mm", false, 2, 1, 0.005, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (const bool marked : {true, false}) {
            projectfile::TProject edited = file;
            edited.TablesLaid = marked ? file.TablesLaid : 0;
            (c.IP ? edited.IP.Rows : edited.VIP)[c.Row].Values[c.Value] += c.Add;
            const QString path = WriteFile("edited.zpf", projectfile::EncodeProject(edited));
            const QStringList before = WindowState(*Window);
            if (!(marked && c.Named)) {
                const std::vector<std::string> words = Open(path);
                EXPECT_TRUE(words.empty()) << words[0];
                ASSERT_TRUE(Open(Path("saved.zpf")).empty());
                continue;
            }
            // No, as Enter answers: the refusal, the one question, and nothing changed.
            std::vector<std::string> words = OpenAnswering(path, {});
            ASSERT_EQ(words.size(), 2u);
            EXPECT_NE(words[0].find(c.Named), std::string::npos) << words[0];
            EXPECT_TRUE(IsTableQuestion(words[1])) << words[1];
            EXPECT_EQ(TableQuestionDefault(), IDNO);
            EXPECT_EQ(WindowState(*Window), before);
            // Yes: the road as stored, without the table that disagrees.
            words = OpenAnswering(path, {IDOK, IDYES, IDYES, IDYES});
            ASSERT_EQ(words.size(), 2u);
            EXPECT_TRUE(IsTableQuestion(words[1])) << words[1];
            EXPECT_EQ(Road->nH, static_cast<int>(file.Plan.size()));
            EXPECT_EQ(Road->nV, static_cast<int>(file.Profile.size()));
            const platform::TAdvStringGrid& dropped = c.IP ? *Window->HIPGrid : *Window->VGrid;
            const platform::TAdvStringGrid& kept = c.IP ? *Window->VGrid : *Window->HIPGrid;
            EXPECT_TRUE(dropped.Cells(c.IP ? 0 : 1, 1).isEmpty()) << dropped.Cells(c.IP ? 0 : 1, 1).toStdString();
            EXPECT_FALSE(kept.Cells(1, 1).isEmpty());
            // What it opened saves and opens again without a word.
            const std::string resaved = Save("resaved.zpf");
            ASSERT_GT(resaved.size(), projectfile::TablesLaidByte);
            EXPECT_EQ(static_cast<int>(resaved[projectfile::TablesLaidByte]),
                      c.IP ? projectfile::VIPTableLaid : projectfile::IPTableLaid);
            words = Open(Path("resaved.zpf"));
            EXPECT_TRUE(words.empty()) << words[0];
            // Back to the saved project.
            ASSERT_TRUE(Open(Path("saved.zpf")).empty());
        }
    }
}

// Other writers may leave anything in the version field's padding: no byte of it, whatever its
// value, makes a file's tables be compared. The file's IP table no longer lays its plan (EP moved
// 8 m) and the file has no mark: with every value of every padding byte it decodes unmarked, and
// through the menu a sample of them opens without a word, as the file with NUL padding does. The
// whole mark survives a change of the bytes after it; a change of any byte of it leaves no mark.
TEST_F(TableAgreement, NoPaddingOfTheVersionFieldMakesAFileCompareItsTables) {
    LayRoad();
    projectfile::TProject file;
    ASSERT_EQ(projectfile::DecodeProject(Save("saved.zpf"), file), projectfile::TDecodeResult::Ok);
    ASSERT_NE(file.TablesLaid, 0);
    projectfile::TProject edited = file;
    edited.TablesLaid = 0;
    edited.IP.Rows[3].Values[0] += 8.0;
    const std::string unmarked = projectfile::EncodeProject(edited);
    edited.TablesLaid = file.TablesLaid;
    const std::string marked = projectfile::EncodeProject(edited);
    ASSERT_TRUE(Open(WriteFile("plain.zpf", unmarked)).empty());
    ASSERT_EQ(Open(WriteFile("marked.zpf", marked)).size(), 2u) << "the marked file is refused, then asks";

    const std::size_t first = std::strlen(projectfile::VersionTag) + 1;
    const std::size_t cases = (projectfile::VersionField - first) * 256;
    std::size_t decoded = 0, opened = 0;
    for (std::size_t at = first; at < projectfile::VersionField; ++at) {
        for (int value = 0; value < 256; ++value) {
            std::string bytes = unmarked;
            bytes[at] = static_cast<char>(value);
            projectfile::TProject p;
            ASSERT_EQ(projectfile::DecodeProject(bytes, p), projectfile::TDecodeResult::Ok) << at << " " << value;
            EXPECT_EQ(p.TablesLaid, 0) << "byte " << at << " = " << value;
            ++decoded;
            // Through the menu: the values that were the old one-byte mark, and a high one.
            if (value != 1 && value != 2 && value != 3 && value != 0xFF) continue;
            SCOPED_TRACE("byte " + std::to_string(at) + " = " + std::to_string(value));
            const std::vector<std::string> words = Open(WriteFile("padded.zpf", bytes));
            EXPECT_TRUE(words.empty()) << words[0];
            EXPECT_EQ(Window->HIPGrid->Cells(1, 4).toDouble(), edited.IP.Rows[3].Values[0]);
            ++opened;
        }
    }
    EXPECT_EQ(decoded, cases);
    EXPECT_EQ(opened, 4 * (projectfile::VersionField - first));

    // The mark itself: a byte after it changed keeps it, any byte of it changed undoes it.
    const std::size_t markEnd = projectfile::TablesLaidByte + 2;
    std::size_t markCases = 0;
    for (std::size_t at = first; at < projectfile::VersionField; ++at) {
        std::string bytes = marked;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
        projectfile::TProject p;
        ASSERT_EQ(projectfile::DecodeProject(bytes, p), projectfile::TDecodeResult::Ok);
        EXPECT_EQ(p.TablesLaid, at < markEnd ? 0 : file.TablesLaid) << "byte " << at;
        ++markCases;
    }
    EXPECT_EQ(markCases, projectfile::VersionField - first);
}

// A save's own check: a table marked as laid that no longer lays the road it is saved with loses
// its mark (the save stores it as a table the road was not laid from, and the file opens without
// a question); the other table keeps its mark; the road itself is not refused.
TEST_F(TableAgreement, ASaveUnmarksATableThatNoLongerLaysTheRoadItIsSavedWith) {
    LayRoad();
    projectfile::TProject file;
    ASSERT_EQ(projectfile::DecodeProject(Save("saved.zpf"), file), projectfile::TDecodeResult::Ok);
    constexpr int Both = projectfile::IPTableLaid | projectfile::VIPTableLaid;
    ASSERT_EQ(file.TablesLaid, Both);
    std::string bytes = projectfile::EncodeProject(file);
    EXPECT_EQ(projectio::RefusalBeforeSave(bytes), "");
    EXPECT_EQ(projectfile::LaidMark(bytes), Both) << "an agreeing file keeps its marks";
    file.IP.Rows[3].Values[0] += 8.0;
    bytes = projectfile::EncodeProject(file);
    EXPECT_EQ(projectio::RefusalBeforeSave(bytes), "");
    EXPECT_EQ(projectfile::LaidMark(bytes), projectfile::VIPTableLaid);
    EXPECT_TRUE(Open(WriteFile("unmarked.zpf", bytes)).empty());
}

// The record of laid tables, without a window: a table is marked while it and the road part
// laid from it are as kept, whatever else changes.
TEST(LaidTables, MarksATableOnlyWhileItAndItsRoadPartAreAsKept) {
    projectfile::TProject kept;
    projectfile::THRecord line;
    line.Kind = 1;
    line.StaE = 100.0;
    line.X2 = 100.0;
    kept.Plan = {line};
    kept.IP.Columns = projectfile::IPColumnsOfType(0);
    kept.IP.Rows = {{"BP", {0, 0, 0, 0, 0, 0}}, {"EP", {100, 0, 0, 0, 0, 0}}};
    projectfile::TVRecord grade;
    grade.Kind = 1;
    grade.StaEnd = 100.0;
    kept.Profile = {grade};
    kept.VIP = {{"BP", {0, 10, 0}}, {"EP", {100, 10, 0}}};

    laidtables::TLaidTables laid;
    EXPECT_EQ(laid.Marks(kept), 0) << "nothing laid yet";
    laid.Keep(kept, true, false);
    EXPECT_EQ(laid.Marks(kept), projectfile::IPTableLaid);
    laid.Keep(kept, false, true);
    constexpr int Both = projectfile::IPTableLaid | projectfile::VIPTableLaid;
    EXPECT_EQ(laid.Marks(kept), Both);

    const struct {
        const char* Change;
        std::function<void(projectfile::TProject&)> Do;
        int Marks;
    } changes[] = {
        {"an IP cell", [](projectfile::TProject& p) { p.IP.Rows[1].Values[0] = 101; }, projectfile::VIPTableLaid},
        {"the IP start station", [](projectfile::TProject& p) { p.IP.StartSta = 5; }, projectfile::VIPTableLaid},
        {"a plan record", [](projectfile::TProject& p) { p.Plan[0].StaE = 101; }, projectfile::VIPTableLaid},
        {"the IP rows gone", [](projectfile::TProject& p) { p.IP.Rows.clear(); }, projectfile::VIPTableLaid},
        {"a VIP cell", [](projectfile::TProject& p) { p.VIP[1].Values[1] = 11; }, projectfile::IPTableLaid},
        {"a profile record", [](projectfile::TProject& p) { p.Profile[0].ElevEnd = 1; }, projectfile::IPTableLaid},
        {"the cross slopes", [](projectfile::TProject& p) { p.Margin = 2; p.Left.push_back({}); }, Both},
    };
    for (const auto& c : changes) {
        projectfile::TProject p = kept;
        c.Do(p);
        EXPECT_EQ(laid.Marks(p), c.Marks) << c.Change;
    }
    laid.Forget(true, false);
    EXPECT_EQ(laid.Marks(kept), projectfile::VIPTableLaid);
    laid.Forget(false, true);
    EXPECT_EQ(laid.Marks(kept), 0);
}

// A VIP with no curve length where a curve ends or the next begins (the grade turns there
// without a curve) is a VIP of the profile laid: every such table the VIP page lays is saved
// and opens again without a word, its profile as laid.
TEST_F(TableAgreement, AVIPWithoutACurveAtACurvesEndOpensAgain) {
    const struct {
        const char* Case;
        gridrows::Rows Table;
    } cases[] = {
        {"at the end of the curve before",
         {{"BP", "0", "100.0"}, {"VIP1", "400", "108.0", "100"}, {"VIP2", "450", "107.5"}, {"EP", "1523.124", "104.0"}}},
        {"at the start of the curve after",
         {{"BP", "0", "100.0"}, {"VIP1", "300", "103.0"}, {"VIP2", "600", "106.5", "600"}, {"EP", "1523.124", "104.0"}}},
        {"between two curves",
         {{"BP", "0", "100.0"},
          {"VIP1", "300", "106.0", "200"},
          {"VIP2", "400", "105.0"},
          {"VIP3", "600", "108.0", "400"},
          {"EP", "1523.124", "104.0"}}},
    };
    LayTwoClothoidIPs(*Window);
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FreshResponder();
        gridrows::Empty(*Window->VGrid);
        Window->VGrid->SetRowCount(std::max(Window->VGrid->RowCount(), static_cast<int>(c.Table.size()) + 2));
        gridrows::Fill(*Window->VGrid, c.Table);
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
        const std::string laid = ProfileState();
        const QString name = QStringLiteral("vip%1.zpf").arg(++k);
        Save(name.toUtf8().constData());
        EXPECT_EQ(Open(Path(name.toUtf8().constData())), std::vector<std::string>{});
        EXPECT_EQ(ProfileState(), laid);
    }
}

// An IP table typed from a lower row, saved before any apply, is kept: the project stores it
// from its first filled row and opens with it there.
TEST_F(TableAgreement, AnIPTableTypedFromALowerRowIsSavedFromItsFirstFilledRow) {
    LayRoad();
    gridrows::Empty(*Window->HIPGrid);
    gridrows::Fill(*Window->HIPGrid, TwoClothoidIPs, 3);
    Save("lower.zpf");
    gridrows::Empty(*Window->HIPGrid);
    EXPECT_EQ(Open(Path("lower.zpf")), std::vector<std::string>{});
    for (int r = 0; r < static_cast<int>(TwoClothoidIPs.size()); ++r)
        for (int c = 0; c < static_cast<int>(TwoClothoidIPs[r].size()); ++c)
            EXPECT_EQ(Window->HIPGrid->Cells(c, r + 1).toStdString(), TwoClothoidIPs[r][c]) << r << "," << c;
}

} // namespace
