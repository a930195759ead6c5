// A profile against the plan's ends: a vertical apply (VIP table or element table) whose profile
// starts before the plan or runs past its end, or starts after the plan's start or ends before
// its end, is asked about once.

#include <QLineEdit>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "GridRows.h"
#include "IPApply.h"
#include "WindowState.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

// One profile table against the plan laid: the VIP page's (BP, a VIP with a curve, EP) or the
// element page's (one grade line), from Start to End.
struct TEndsCase {
    const char* Case;
    bool VIPPage;
    double Start, End;
    const char* Asked; // the end the question names; nullptr: not asked
};

struct ProfileEnds : MainWindowFixture {
    // Two clothoid IPs, EP at station 1523.124.
    void LayPlan() {
        LayTwoClothoidIPs(*Window);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
    }
    void FreshResponder() {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
    }
    // Each case typed over a profile that covers the plan, applied once answered No and once Yes:
    // asked once naming the end, No (the default) changes nothing, Yes lays it; or not asked and
    // laid.
    void ExpectAskedAboutTheEnds(const std::vector<TEndsCase>& cases) {
        const double begin = Road->HSeg.front()->StaS, end = Road->HSeg.back()->StaE;
        const auto sta = [](double s) { return QString::number(s, 'f', 4); };
        for (const TEndsCase& c : cases) {
            SCOPED_TRACE(c.Case);
            for (const int answer : {IDNO, IDYES}) {
                gridrows::Empty(*Window->VGrid);
                gridrows::Fill(*Window->VGrid, {{"BP", "", "100.0"}, {"EP", "", "104.0"}});
                Window->VGrid->SetCells(1, 1, sta(begin));
                Window->VGrid->SetCells(1, 2, sta(end));
                FreshResponder();
                Window->AdvGlowButton8Click(nullptr);
                ASSERT_TRUE(Messages().empty()) << Messages()[0];
                const QString s0 = sta(c.Start), s1 = sta(c.End);
                if (c.VIPPage) {
                    gridrows::Empty(*Window->VGrid);
                    gridrows::Fill(
                        *Window->VGrid,
                        {{"BP", "", "100.0"}, {"VIP1", "600", "108.0", "100"}, {"EP", "", "104.0"}});
                    Window->VGrid->SetCells(1, 1, s0);
                    Window->VGrid->SetCells(1, 3, s1);
                } else {
                    gridrows::Empty(*Window->LGrid);
                    gridrows::Fill(*Window->LGrid, {{"직선", "", "100.0", "", "104.0"}});
                    Window->LGrid->SetCells(1, 1, s0);
                    Window->LGrid->SetCells(3, 1, s1);
                }
                const QStringList before = WindowState(*Window);
                FreshResponder();
                Responder->AnswerButton(answer);
                c.VIPPage ? Window->AdvGlowButton8Click(nullptr) : Window->AdvGlowButton9Click(nullptr);
                const std::vector<std::string> words = Messages();
                if (!c.Asked) {
                    EXPECT_TRUE(words.empty()) << words[0];
                    EXPECT_NEAR(Road->VSeg.back()->StaEnd, c.End, 1e-4);
                    break;
                }
                ASSERT_EQ(words.size(), 1u);
                EXPECT_NE(words[0].find(c.Asked), std::string::npos) << words[0];
                EXPECT_EQ(Responder->Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "No is the default";
                if (answer == IDNO) {
                    EXPECT_EQ(WindowState(*Window), before);
                } else {
                    EXPECT_NEAR(Road->VSeg.front()->StaStart, c.Start, 1e-4);
                    EXPECT_NEAR(Road->VSeg.back()->StaEnd, c.End, 1e-4);
                }
            }
        }
    }
};

// A profile that runs past either end of the plan is asked about once, naming the end. Within
// 1 cm of the plan's ends nothing is asked.
TEST_F(ProfileEnds, AProfilePastThePlansEndsIsAskedAboutOnce) {
    LayPlan();
    const double begin = Road->HSeg.front()->StaS, end = Road->HSeg.back()->StaE;
    ExpectAskedAboutTheEnds({
        {"VIP table to the plan's end", true, begin, end, nullptr},
        {"VIP table 5 mm past the end", true, begin, end + 0.005, nullptr},
        {"VIP table 2 cm past the end", true, begin, end + 0.02, "보다 뒤에"},
        {"VIP table to 3000", true, begin, 3000.0, "종점 3000.000 이 평면선형의 종점"},
        {"VIP table from before the start", true, begin - 50.0, end, "시점"},
        {"element table to 3000", false, begin, 3000.0, "종점"},
        {"element table from before the start", false, begin - 0.5, end, "보다 앞에"},
    });
}

// A profile that starts after the plan's start or ends before its end leaves stations of the road
// without an elevation: asked about once as well. The plan is one straight from station 0 to
// 1300.
TEST_F(ProfileEnds, AProfileShortOfThePlansEndsIsAskedAboutOnce) {
    gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"}, {"EP", "1300", "0"}});
    Window->edIPSSta->setText(QStringLiteral("0"));
    Window->AdvGlowButton5Click(nullptr);
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_NEAR(Road->HSeg.back()->StaE, 1300.0, 1e-9);
    ExpectAskedAboutTheEnds({
        {"element table to 1250", false, 0.0, 1250.0, "종점 1250.000 이 평면선형의 종점 1300.000 보다 앞에"},
        {"element table to 1200.001", false, 0.0, 1200.001, "종점 1200.001 이"},
        {"element table to 1130", false, 0.0, 1130.0, "종점 1130.000 이"},
        {"element table 5 mm short", false, 0.0, 1299.995, nullptr},
        {"VIP table to 1250", true, 0.0, 1250.0, "보다 앞에"},
        {"VIP table to 1200.001", true, 0.0, 1200.001, "종점 1200.001 이"},
        {"VIP table to 1130", true, 0.0, 1130.0, "종점 1130.000 이"},
        {"VIP table from 100", true, 100.0, 1300.0, "시점 100.000 이 평면선형의 시점 0.000 보다 뒤에"},
        {"element table from 100 to 1130", false, 100.0, 1130.0,
         "시점 100.000 이 평면선형의 시점 0.000 보다 뒤에, 종점 1130.000"},
        {"VIP table 5 mm late", true, 0.005, 1300.0, nullptr},
    });
}

} // namespace
