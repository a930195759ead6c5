// A project's IP and VIP tables against the road stored beside them: a file the program writes
// after any course of applies, edits and saves opens without a word; a file whose laid tables
// were edited is refused naming the row.

#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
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
    std::vector<std::string> Open(const QString& path) {
        FreshResponder();
        Responder->AnswerPath(path.toStdString());
        for (int k = 0; k < 2; ++k)
            Responder->AnswerButton(IDYES);
        Window->pmOpenClick(nullptr);
        std::vector<std::string> words;
        for (const std::string& m : Messages())
            if (m.find("교체 하겠습니까?") == std::string::npos) words.push_back(m);
        return words;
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

// One stored value of a laid file changed: more than 1 cm is refused naming the row and changes
// nothing; within 1 cm, or in a file without the marks (as older writers wrote), it opens.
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
            const std::vector<std::string> words = Open(path);
            if (marked && c.Named) {
                ASSERT_EQ(words.size(), 1u);
                EXPECT_NE(words[0].find(c.Named), std::string::npos) << words[0];
                EXPECT_EQ(WindowState(*Window), before);
            } else {
                EXPECT_TRUE(words.empty()) << words[0];
            }
            // Back to the saved project.
            ASSERT_TRUE(Open(Path("saved.zpf")).empty());
        }
    }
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
