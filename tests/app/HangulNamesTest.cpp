// Every Hangul syllable of code page 949 as an IP and a VIP name, saved by the pages' "저 장" and
// opened again by their "열 기": each reads back as it was written. 345 of the syllables are, byte
// for byte, UTF-8 characters as well (창 C3 A2 reads as â): a file whose only Hangul is among them
// is still the program's own code page 949. A UTF-8 file of Korean names is read as UTF-8.

#include <QFile>
#include <string>
#include <vector>

#include "FolderFiles.h"
#include "GridRows.h"
#include "platform/win/Cp949.h"
#include "platform/win/TextRule.h"

namespace {

constexpr char16_t FirstSyllable = 0xAC00, LastSyllable = 0xD7A3;
constexpr std::size_t SyllableCount = LastSyllable - FirstSyllable + 1; // 11,172
// The syllables whose two code page 949 bytes are a UTF-8 character by themselves: lead bytes
// C2-DF, trail bytes 80-BF (counted by the sweep below, and as the fault was found).
constexpr std::size_t Utf8AlikeCount = 345;
// A name of the longest a project can store: 24 Hangul syllables.
constexpr int LongName = 24;

// The Hangul syllables, each as UTF-8, split by whether its code page 949 form is UTF-8 too.
struct TSyllables {
    std::vector<QString> Utf8Alike, Others;
};
TSyllables Syllables() {
    TSyllables s;
    for (char16_t c = FirstSyllable; c <= LastSyllable; ++c) {
        const QString syllable(QChar{c});
        std::string cp949;
        EXPECT_TRUE(platform::Utf8ToCp949(syllable.toStdString(), cp949));
        EXPECT_EQ(cp949.size(), 2u);
        (platform::IsUtf8(cp949) ? s.Utf8Alike : s.Others).push_back(syllable);
    }
    return s;
}

// Names of `per` syllables each, every syllable once.
QStringList NamesOf(const std::vector<QString>& syllables, int per) {
    QStringList names;
    for (std::size_t i = 0; i < syllables.size(); i += static_cast<std::size_t>(per)) {
        QString name;
        for (std::size_t k = i; k < std::min(syllables.size(), i + static_cast<std::size_t>(per)); ++k)
            name += syllables[k];
        names << name;
    }
    return names;
}

struct HangulNamesFixture : FolderFixture {
    void SetUp() override {
        FolderFixture::SetUp();
        ShowWindow();
    }
    std::string P(const char* name) const { return Path(name).toStdString(); }

    // An IP table of straights kinked at every named IP (BP, the names, EP), applied, saved by
    // the IP page's "저 장" as a table file and opened by its "열 기": the names as read back.
    QStringList IPNamesReadBack(const QStringList& names, const char* file) {
        platform::TAdvStringGrid& grid = *Window->HIPGrid;
        const int n = static_cast<int>(names.size()) + 2;
        grid.SetRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            grid.SetCells(0, r, r == 1 ? QStringLiteral("BP") : r == n ? QStringLiteral("EP") : names[r - 2]);
            grid.SetCells(1, r, QString::number(20 * (r - 1)));
            grid.SetCells(2, r, QString::number(r % 2 * 4));
        }
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        EXPECT_EQ(Window->IPCalcState(), 1);
        Window->SetIPCalcState(2); // the table file is written after an egg-shaped curve
        Responder->Clear();
        Responder->AnswerPath(P(file));
        Window->AdvGlowButton7Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{}); // saved: said in the status bar
        gridrows::Empty(grid);
        Responder->Clear();
        Responder->AnswerPath(P(file));
        Window->AdvGlowButton2Click(nullptr);
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        EXPECT_EQ(Window->IPCalcState(), 1);
        QStringList back;
        for (int r = 2; r < n; ++r)
            back << grid.Cells(0, r);
        return back;
    }

    // A VIP table of grade lines kinked at every named VIP, applied, saved by the VIP page's
    // "저 장" as a table file (its second filter, ".vip") and opened by its "열 기": the names as
    // read back.
    QStringList VIPNamesReadBack(const QStringList& names, const char* file) {
        platform::TAdvStringGrid& grid = *Window->VGrid;
        const int n = static_cast<int>(names.size());
        grid.SetRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            grid.SetCells(0, r, names[r - 1]);
            grid.SetCells(1, r, QString::number(10 * (r - 1)));
            grid.SetCells(2, r, QString::number(100 + r % 2));
            grid.SetCells(3, r, QString());
        }
        Window->AdvGlowButton8Click(nullptr);
        EXPECT_GT(Road ? Road->nV : 0, 0);
        Responder->Clear();
        Responder->AnswerPath(P(file));
        Window->AdvGlowButton16Click(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{}); // saved: said in the status bar
        gridrows::Empty(grid);
        Responder->Clear();
        Responder->AnswerPath(P(file));
        Window->AdvGlowButton15Click(nullptr);
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        QStringList back;
        for (int r = 1; r <= n; ++r)
            back << grid.Cells(0, r);
        return back;
    }
};

// The syllables that are UTF-8 as well, one a name, in files of their own (with any other
// syllable a file would not be UTF-8); the others 24 to a name.
TEST_F(HangulNamesFixture, EveryHangulSyllableIsAnIPNameThatReadsBack) {
    const TSyllables s = Syllables();
    ASSERT_EQ(s.Utf8Alike.size(), Utf8AlikeCount);
    ASSERT_EQ(s.Utf8Alike.size() + s.Others.size(), SyllableCount);
    int read = 0;
    for (const auto& [names, file] : {std::pair{NamesOf(s.Utf8Alike, 1), "alike.ipt"},
                                      std::pair{NamesOf(s.Others, LongName), "others.ipt"}}) {
        SCOPED_TRACE(file);
        const QStringList back = IPNamesReadBack(names, file);
        ASSERT_EQ(back.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(back[i], names[i]) << i;
            read += static_cast<int>(back[i] == names[i] ? names[i].size() : 0);
        }
    }
    EXPECT_EQ(read, static_cast<int>(SyllableCount));
}

TEST_F(HangulNamesFixture, EveryHangulSyllableIsAVIPNameThatReadsBack) {
    const TSyllables s = Syllables();
    ASSERT_EQ(s.Utf8Alike.size(), Utf8AlikeCount);
    ASSERT_EQ(s.Utf8Alike.size() + s.Others.size(), SyllableCount);
    int read = 0;
    for (const auto& [names, file] : {std::pair{NamesOf(s.Utf8Alike, 1), "alike.vip"},
                                      std::pair{NamesOf(s.Others, LongName), "others.vip"}}) {
        SCOPED_TRACE(file);
        const QStringList back = VIPNamesReadBack(names, file);
        ASSERT_EQ(back.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(back[i], names[i]) << i;
            read += static_cast<int>(back[i] == names[i] ? names[i].size() : 0);
        }
    }
    EXPECT_EQ(read, static_cast<int>(SyllableCount));
}

// A table file an editor saved in UTF-8, with and without its byte-order mark: its Korean names
// read as written. (A run of three bytes a syllable that ends at a comma is no code page 949.)
TEST_F(HangulNamesFixture, AUtf8FileOfKoreanNamesReadsAsUtf8) {
    const std::string table = "IPT2\r\nClothoid\r\n0\r\n4\r\nBP,0,0,N,N,N,N\r\n시점부,500,0,N,N,N,N\r\n"
                              "교점,1000,500,N,N,N,N\r\nEP,1000,1000,N,N,N,N\r\n";
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.empty() ? "no mark" : "mark");
        gridrows::Empty(*Window->HIPGrid);
        Responder->Clear();
        Responder->AnswerPath(WriteFile("utf8.ipt", mark + table).toStdString());
        Window->AdvGlowButton2Click(nullptr);
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        EXPECT_EQ(Window->HIPGrid->Cells(0, 2), QStringLiteral("시점부"));
        EXPECT_EQ(Window->HIPGrid->Cells(0, 3), QStringLiteral("교점"));
        EXPECT_EQ(Window->IPCalcState(), 1);
    }
}

} // namespace
