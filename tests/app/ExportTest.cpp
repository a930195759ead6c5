// The export and exchange files: Leica GSI-16 alignment and profile files.
//
// Expected GSI lines are written out by hand from the word layout: two-digit index, four
// information characters, sign, 16-digit millimetres; words separated by one blank, a blank
// before every line end.

#include <QFile>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "LeicaGsi.h"
#include "roadcore/THLine.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Every word of a line is 23 characters (24 with the block's leading "*"); the line ends in a blank.
void ExpectWordLayout(const std::string& line) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), ' ') << line;
    std::size_t start = 0;
    bool first = true;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        const std::string word = line.substr(start, end - start);
        EXPECT_EQ(word.size(), first ? 24u : 23u) << word;
        if (first) {
            EXPECT_EQ(word[0], '*') << word;
        }
        const char sign = word[first ? 7 : 6];
        EXPECT_TRUE(sign == '+' || sign == '-') << word;
        first = false;
        start = end + 1;
    }
}

TEST(LeicaGsi, JobFieldAndNumberWords) {
    EXPECT_EQ(gsi::JobField("Aln12.gsi"), "0000000000000012");
    EXPECT_EQ(gsi::JobField("alnRoadA.gsi"), "00000000000RoadA");
    EXPECT_EQ(gsi::JobField("aln"), "0000000000000000");
    EXPECT_EQ(gsi::JobField("prfA.B.gsi"), "000000000000000A");
    // A job longer than the field keeps its first 16 characters.
    EXPECT_EQ(gsi::JobField("alnABCDEFGHIJKLMNOPQ.gsi"), "ABCDEFGHIJKLMNOP");

    const struct {
        const char* Head;
        double Value;
        const char* Word;
    } words[] = {
        {"*11....", 1234.5678, "*11....+0000000001234568"},  {"81..10", -350.0, "81..10-0000000000350000"},
        {"82..10", 0.0, "82..10+0000000000000000"},          {"83..10", 0.0004, "83..10+0000000000000000"},
        {"83..10", 0.0005, "83..10+0000000000000001"}, // half a millimetre rounds away from zero
        {"82..10", 4512345.6789, "82..10+0000004512345679"},
    };
    for (const auto& w : words)
        EXPECT_EQ(gsi::NumberWord(w.Head, w.Value), w.Word) << w.Head << " " << w.Value;
}

struct LeicaFixture : FolderFixture {
    void SetUp() override {
        MainWindowFixture::SetUp();
        Road = roadcore::CreateTRoad();
    }
};

TEST_F(LeicaFixture, AlignmentLinesByElementKind) {
    // A straight from station 1234.5678, a left circle of radius 350, a leaving clothoid (A 120,
    // R 350), an egg-shaped part (R 300 to 500) running into a circle of another radius, and that
    // circle, the last element. Only the members are written, so the points need not be exact.
    ASSERT_TRUE(Road->AddLine(1234.5678, 100, 200, 1300, 100, 265.4322, -1));
    ASSERT_TRUE(Road->AddCircle(1300, 100, 265.4322, 1350, 96.4, 315.3, -350, -1));
    ASSERT_TRUE(Road->AddClothoid(1350, 96.4, 315.3, 1391.143, 92.1, 356.2, 350, 120, 0.1, 0));
    ASSERT_TRUE(Road->AddClothoidPart(1391.143, 92.1, 356.2, 1424.476, 95.0, 389.4, 300, 500, 200, 0.2, 1));
    ASSERT_TRUE(Road->AddCircle(1424.476, 95.0, 389.4, 1450, 99.0, 414.6, 300, -1));
    ASSERT_EQ(Road->HSeg[3]->Radius, 300.0);
    ASSERT_EQ(Road->HSeg[3]->Radius2, 500.0);

    const QString path = Path("alnRoadA.gsi");
    ASSERT_EQ(Window->WriteLeicaAlignment(path, "alnRoadA.gsi"), 1);
    const std::vector<std::string> lines = SplitLines(ReadBytes(path));
    const std::vector<std::string> expected = {
        "*41....+00000000000RoadA 42....+00000000HZALIGNM 43....+00000000STACOORD ",
        "*11....+0000000001234568 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000000 "
        "81..10+0000000000100000 82..10+0000000000200000 ",
        "*11....+0000000001300000 71....+00000000000CURVE 72....-0000000000350000 73....+0000000000000000 "
        "81..10+0000000000100000 82..10+0000000000265432 ",
        "*11....+0000000001350000 71....+000000000SPIROUT 72....+0000000000120000 73....+0000000000000000 "
        "81..10+0000000000096400 82..10+0000000000315300 ",
        "*11....+0000000001391143 71....+000000000CURVEIN 72....+0000000000300000 73....+0000000000000000 "
        "74....+0000000000500000 81..10+0000000000092100 82..10+0000000000356200 ",
        "*11....+0000000001424476 71....+00000000000CURVE 72....+0000000000300000 73....+0000000000000000 "
        "81..10+0000000000095000 82..10+0000000000389400 ",
        "*11....+0000000001450000 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000000 "
        "81..10+0000000000099000 82..10+0000000000414600 ",
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines)
        ExpectWordLayout(line);
}

TEST_F(LeicaFixture, EggPartRules) {
    // An egg-shaped part into a circle of its own second radius runs out (CURVEOUT); a last part
    // takes the opposite of the previous part's decision.
    ASSERT_TRUE(Road->AddClothoidPart(0, 0, 0, 30, 0, 30, 300, 500, 200, 0, 1));
    ASSERT_TRUE(Road->AddCircle(30, 0, 30, 60, 1, 60, 500.0005, -1));
    ASSERT_TRUE(Road->AddClothoidPart(60, 1, 60, 90, 3, 90, -300, -500, 200, 0, 0));
    std::string text;
    ASSERT_TRUE(gsi::AlignmentText(Road, "aln1.gsi", text));
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[1].find("71....+00000000CURVEOUT"), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("71....+000000000CURVEIN 72....-0000000000300000 73....+0000000000000000 "
                            "74....-0000000000500000"),
              std::string::npos)
        << lines[3];

    // A single egg-shaped part, last and with none before it: CURVEIN.
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddClothoidPart(0, 0, 0, 30, 0, 30, 300, 500, 200, 0, 1));
    ASSERT_TRUE(gsi::AlignmentText(Road, "aln1.gsi", text));
    EXPECT_NE(SplitLines(text)[1].find("CURVEIN"), std::string::npos);
}

TEST_F(LeicaFixture, ShortElementsLeaveNoLine) {
    // Elements shorter than 1 mm cannot be added through the road's adders; the program's
    // project files can still hold them, so they are put into the list directly.
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    Road->HSeg.push_back(new roadcore::THLine(100, 0, 100, 100.0005, 0, 100.0005));
    Road->HSeg.insert(Road->HSeg.begin() + 1, new roadcore::THLine(100, 0, 100, 100.0002, 0, 100.0002));
    Road->nH = static_cast<int>(Road->HSeg.size());
    Road->LookupsChanged();
    ASSERT_TRUE(Road->AddLine(200, 0, 200, 300, 0, 300, -1));
    // Order: line 0-100, short, short, line 200-300: the short ones in the middle leave no line.
    std::string text;
    ASSERT_TRUE(gsi::AlignmentText(Road, "aln1.gsi", text));
    std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].substr(0, 48), "*11....+0000000000300000 71....+0000000000000EOP");

    // A last element shorter than 1 mm: the EOP line at its end station and end point.
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    Road->HSeg.push_back(new roadcore::THLine(100, 0, 100, 100.0005, 0.0005, 100.0005));
    Road->nH = static_cast<int>(Road->HSeg.size());
    Road->LookupsChanged();
    ASSERT_TRUE(gsi::AlignmentText(Road, "aln1.gsi", text));
    lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "*11....+0000000000100001 71....+0000000000000EOP 72....+0000000000000NON "
                        "73....+0000000000000000 81..10+0000000000000001 82..10+0000000000100001 ");
}

TEST_F(LeicaFixture, ProfileLines) {
    ASSERT_TRUE(Road->AddLineV(0, 100, 100, 102, 2));
    ASSERT_TRUE(Road->AddCurveV(100, 102, 200, 102, 2, -2));
    ASSERT_TRUE(Road->AddCurveV(200, 102, 300, 101, 0, -2));
    const QString path = Path("PRF7.gsi");
    ASSERT_EQ(Window->WriteLeicaProfile(path, "PRF7.gsi"), 1);
    const std::vector<std::string> expected = {
        "*41....+0000000000000007 42....+000000000VALIGNM 43....+00000000STACOORD ",
        "*11....+0000000000000000 71....+00000000STRAIGHT 72....+0000000000000NON 83..10+0000000000100000 ",
        // 100 m from +2 % to -2 %: a crest of vertical radius 100 x 100 / -4 = -2500 m.
        "*11....+0000000000100000 71....+00000000PARABOLA 72....-0000000002500000 83..10+0000000000102000 ",
        // 100 m from 0 % to -2 %: -5000 m.
        "*11....+0000000000200000 71....+00000000PARABOLA 72....-0000000005000000 83..10+0000000000102000 ",
        "*11....+0000000000300000 71....+0000000000000EOP 72....+0000000000000NON 83..10+0000000000101000 ",
    };
    const std::vector<std::string> lines = SplitLines(ReadBytes(path));
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines)
        ExpectWordLayout(line);
}

TEST_F(LeicaFixture, NothingToExportOrNoTypeWord) {
    const QString path = Path("aln1.gsi");
    // No elements.
    EXPECT_EQ(Window->WriteLeicaAlignment(path, "aln1.gsi"), 0);
    EXPECT_EQ(Window->WriteLeicaProfile(Path("prf1.gsi"), "prf1.gsi"), 0);
    // Mended: a kind without a GSI element type (here a cubic parabola) is refused rather than
    // written under the previous element's type.
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddCubic(100, 0, 100, 150, 1, 150, 300, 50, 0, 1));
    EXPECT_EQ(Window->WriteLeicaAlignment(path, "aln1.gsi"), 0);
    EXPECT_FALSE(QFile::exists(path));
    // A folder that cannot be written.
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    EXPECT_EQ(Window->WriteLeicaAlignment(Path("no/such/aln1.gsi"), "aln1.gsi"), 0);
    EXPECT_EQ(Window->WriteLeicaAlignment(path, "aln1.gsi"), 1);
}

} // namespace
