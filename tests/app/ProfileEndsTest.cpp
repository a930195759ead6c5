// A profile against the plan's ends: a vertical apply (VIP table or element table) whose profile
// starts before the plan or runs past its end is asked about once.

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

struct ProfileEnds : MainWindowFixture {
    // Two clothoid IPs, EP at about station 1330.
    void LayPlan() {
        LayTwoClothoidIPs(*Window);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
    }
    void FreshResponder() {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
    }
};

// A profile that runs past either end of the plan is asked about once, naming the end; No (the
// default) changes nothing, Yes lays it. Within 1 cm of the plan's ends nothing is asked.
TEST_F(ProfileEnds, AProfilePastThePlansEndsIsAskedAboutOnce) {
    LayPlan();
    const double begin = Road->HSeg.front()->StaS, end = Road->HSeg.back()->StaE;
    const auto sta = [](double s) { return QString::number(s, 'f', 4); };
    const struct {
        const char* Case;
        bool VIPPage;
        double Start, End;
        const char* Asked; // the end the question names; nullptr: not asked
    } cases[] = {
        {"VIP table to the plan's end", true, begin, end, nullptr},
        {"VIP table 5 mm past the end", true, begin, end + 0.005, nullptr},
        {"VIP table 2 cm past the end", true, begin, end + 0.02, "종점"},
        {"VIP table to 3000", true, begin, 3000.0, "종점"},
        {"VIP table from before the start", true, begin - 50.0, end, "시점"},
        {"element table to 3000", false, begin, 3000.0, "종점"},
        {"element table from before the start", false, begin - 0.5, 1000.0, "시점"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (const int answer : {IDNO, IDYES}) {
            // A profile within the plan first, that the case's table replaces.
            gridrows::Empty(*Window->VGrid);
            gridrows::Fill(*Window->VGrid, {{"BP", "0", "100.0"}, {"EP", "1000", "104.0"}});
            FreshResponder();
            Window->AdvGlowButton8Click(nullptr);
            const QString s0 = sta(c.Start), s1 = sta(c.End);
            if (c.VIPPage) {
                gridrows::Empty(*Window->VGrid);
                gridrows::Fill(*Window->VGrid,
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

} // namespace
