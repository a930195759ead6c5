// The main window's handling of the drawing windows' mouse messages (status-bar texts, result
// edits of the coordinate page, the station of the cross-slope page, the active view) and the
// edge hit test of the borderless window.

#include <QTabWidget>
#include <cstring>

#include "AppFixture.h"
#include "DrawnEntities.h"
#include "ViewMessages.h"
#include "platform/cad/CadImage.h"

namespace {

// A straight road heading north from (E 1000, N 2000) at station 0 to (E 1000, N 2100) at 100:
// the point (E 1003, N 2050) has station 50 and offset +3 (east is right of north). The profile
// rises at 2 % from 50.0 at station 0, so 51.0 at station 50. Cross slopes, sections at 0 and
// 100 alike: right 3.5 m at -2 %, left 3.0 m at -2 %; at offset +3 the height is -0.06 (by hand:
// 3 x -0.02), so the point's own elevation is 50.94.
struct ViewMessagesFixture : MainWindowFixture {
    void BuildRoad(bool plan, bool profile, bool slopes) {
        Road = roadcore::CreateTRoad();
        if (plan) {
            ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 100, 1000, 2100, -1));
        }
        if (profile) {
            ASSERT_TRUE(Road->AddLineV(0, 50, 100, 52, 2.0));
        }
        if (slopes)
            for (double sta : {0.0, 100.0}) {
                ASSERT_TRUE(Road->AddXSlope(sta, 1, false));
                ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2.0, 3.5, 0, false));
                ASSERT_TRUE(Road->AddXSlope(sta, 1, true));
                ASSERT_TRUE(Road->AddXSlopeDist(sta, 0, -2.0, 3.0, 0, true));
            }
    }
    // Sends a drawing window's message with its text, as the drawing window does.
    LRESULT Send(UINT msg, const char* text) {
        const QString message = QString::fromLatin1(text);
        return SendMessageA(Window, msg, 0, reinterpret_cast<LPARAM>(&message));
    }
    QString Status() const { return Window->AdvOfficeStatusBar1->PanelText(0); }
    // The messages were ignored: the status bar still shows the given text and no view is active.
    void ExpectNoEffect(const char* status) const {
        EXPECT_EQ(Status(), status);
        EXPECT_EQ(ActiveView, -1);
    }
    // The six result edits of the coordinate page: T, S, O, N, E, Z.
    std::vector<QString> Results() const {
        return {Window->edT->text(), Window->edS->text(), Window->edO->text(),
                Window->edN->text(), Window->edE->text(), Window->edZ->text()};
    }
};

TEST_F(ViewMessagesFixture, MessagesBeforeTheFirstShowAreIgnored) {
    BuildRoad(true, true, false);
    Send(WM_VIEW_MOUSEMOVE, "1003.000,2050.000,1");
    Send(WM_VIEW_CLICK, "1003.000,2050.000,1");
    Send(WM_VIEW_DBLCLICK, "1003.000,2050.000,2");
    ExpectNoEffect("X: Y:");
}

TEST_F(ViewMessagesFixture, MoveTextsByViewAndRoad) {
    ShowWindow();
    const struct {
        const char* Case;
        bool Plan, Profile, Slopes;
        const char* Text;
        const char* Expected;
    } cases[] = {
        // Plan: the northing first; the station only on the alignment; the elevation at the
        // point itself, cross slope included (51 - 0.06).
        {"plan, no road", false, false, false, "1234.567,890.123,1", "N:890.123 E:1234.567"},
        {"plan, no profile", true, false, false, "1003.000,2050.000,1", "N:2050.000 E:1003.000   Sta:50.000"},
        {"plan, with profile", true, true, false, "1003.000,2050.000,1",
         "N:2050.000 E:1003.000   Sta:50.000 Elev:51.000"},
        {"plan, with cross slope", true, true, true, "1003.000,2050.000,1",
         "N:2050.000 E:1003.000   Sta:50.000 Elev:50.940"},
        {"plan, beyond the end", true, true, false, "1003.000,2200.000,1", "N:2200.000 E:1003.000"},
        // Profile: the plan point of the station when the plan holds it.
        {"profile, no road", false, false, false, "50.000,51.200,2", "Sta:50.000 Elev:51.200"},
        {"profile, no plan", false, true, false, "50.000,51.200,2", "Sta:50.000 Elev:51.200"},
        {"profile, on the plan", true, true, false, "50.000,51.200,2",
         "N:2050.000 E:1000.000   Sta:50.000 Elev:51.200"},
        {"profile, outside the plan", true, true, false, "150.000,51.200,2", "Sta:150.000 Elev:51.200"},
        // Cross section: y / 10 (the default vertical scale) plus the centre line's elevation at
        // the station of edXSSta (50: 51.0) when there is a profile.
        {"cross section, no road", false, false, false, "3.000,-0.600,3", "Dist:3.000 Elev:-0.060"},
        {"cross section, with profile", true, true, true, "3.000,-0.600,3", "Dist:3.000 Elev:50.940"},
        {"another view", true, true, true, "3.000,-0.600,4", ""},
    };
    Window->edXSSta->setText("50");
    for (const auto& k : cases) {
        if (Road) roadcore::DeleteTRoad(Road);
        Road = nullptr;
        if (k.Plan || k.Profile || k.Slopes) BuildRoad(k.Plan, k.Profile, k.Slopes);
        Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
        Send(WM_VIEW_MOUSEMOVE, k.Text);
        EXPECT_EQ(Status(), k.Expected) << k.Case;
    }
    EXPECT_TRUE(Responder->Shown().empty());
    EXPECT_EQ(ActiveView, -1); // a move never sets the active view
}

// A station box that holds no number is no station there: the move shows the height alone and
// never a message (the user may be typing in the box while the mouse crosses the view).
TEST_F(ViewMessagesFixture, CrossSectionMoveWithAStationThatIsNoNumberShowsTheHeightAlone) {
    ShowWindow();
    BuildRoad(true, true, false);
    for (const char* station : {"abc", "", "50x", "nan"}) {
        Window->edXSSta->setText(station);
        Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
        Send(WM_VIEW_MOUSEMOVE, "3.000,-0.600,3");
        EXPECT_EQ(Status(), "Dist:3.000 Elev:-0.060") << station;
    }
    EXPECT_TRUE(Responder->Shown().empty());
}

TEST_F(ViewMessagesFixture, TextsWithoutTwoNumbersAndAViewAreIgnored) {
    ShowWindow();
    for (const char* text :
         {"1.000,2.000", "1.000,2.000,1,4", "nan,2.000,1", "1.000,inf,1", "1.000,2.000,x", ""}) {
        Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
        Send(WM_VIEW_MOUSEMOVE, text);
        Send(WM_VIEW_CLICK, text);
        EXPECT_EQ(Status(), "before") << text;
    }
    EXPECT_EQ(ActiveView, -1);
    EXPECT_TRUE(Responder->Shown().empty());
    EXPECT_EQ(SendMessageA(Window, WM_VIEW_MOUSEMOVE, 0, 0), 0); // no text at all
    EXPECT_EQ(Status(), "before");
}

TEST_F(ViewMessagesFixture, ClickFillsTheResultEditsOfTheCoordinatePage) {
    ShowWindow();
    Window->pCoordEd->setCurrentWidget(Window->pCoordFind);
    BuildRoad(true, true, true);
    const struct {
        const char* Case;
        const char* Text;
        const char* Status;
        std::vector<QString> Results; // T, S, O, N, E, Z
    } cases[] = {
        // The click's Z is the centre line's profile elevation (51), not the point's (50.94).
        {"plan, on the alignment",
         "1003.000,2050.000,1",
         "N:2050.000 E:1003.000   Sta:50.000 Elev:51.000",
         {"Line", "50.0000", "3.0000", "2050.0000", "1003.0000", "51.0000"}},
        {"plan, off the alignment",
         "1003.000,2200.000,1",
         "N:2200.000 E:1003.000",
         {"", "", "", "2200.0000", "1003.0000", ""}},
        {"profile, on the plan",
         "50.000,51.200,2",
         "N:2050.000 E:1000.000   Sta:50.000 Elev:51.200",
         {"Line", "50.0000", "", "2050.0000", "1000.0000", "51.2000"}},
        {"profile, outside the plan",
         "150.000,51.200,2",
         "Sta:150.000 Elev:51.200",
         {"", "150.0000", "", "", "", "51.2000"}},
        {"cross section", "3.000,-0.600,3", "", {"", "", "", "", "", ""}},
    };
    for (const auto& k : cases) {
        for (QLineEdit* e : {Window->edT, Window->edS, Window->edO, Window->edN, Window->edE, Window->edZ})
            e->setText("old");
        Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
        Send(WM_VIEW_CLICK, k.Text);
        EXPECT_EQ(Status(), k.Status) << k.Case;
        EXPECT_EQ(Results(), k.Results) << k.Case;
        EXPECT_EQ(ActiveView, k.Text[std::strlen(k.Text) - 1] - '0') << k.Case;
    }
    // The plan without a profile: no Z.
    Road->ClearVN();
    Send(WM_VIEW_CLICK, "1003.000,2050.000,1");
    EXPECT_EQ(Status(), "N:2050.000 E:1003.000   Sta:50.000");
    EXPECT_EQ(Results(), (std::vector<QString>{"Line", "50.0000", "3.0000", "2050.0000", "1003.0000", ""}));
    EXPECT_TRUE(Responder->Shown().empty());
}

TEST_F(ViewMessagesFixture, ClickOnAnotherCoordinatePageLeavesTheResultEdits) {
    ShowWindow();
    Window->pCoordEd->setCurrentWidget(Window->pCoordList);
    Window->edN->setText("old");
    Send(WM_VIEW_CLICK, "1003.000,2050.000,1");
    EXPECT_EQ(Window->edN->text(), "old");
    EXPECT_EQ(Status(), "N:2050.000 E:1003.000");
    EXPECT_EQ(ActiveView, 1);
}

TEST_F(ViewMessagesFixture, ClickOnTheCrossSlopePageSetsTheStationAndResetsTheSection) {
    ShowWindow();
    BuildRoad(true, true, true);
    Window->pHAlignEd->setCurrentWidget(Window->pXTmp);
    const auto mark = [] { XSectionView->AddTmpPoint(1, 255, 0, 0, 8, "", "_MARK"); };
    const auto marked = [] {
        for (const auto& e : XSectionView->TmpEntities)
            if (e->GroupKey == "_MARK") return true;
        return false;
    };

    // The drawn section: its lines on layer "_XSLOPE" (one per piece of each side).
    const auto sectionLines = [] { return drawn::Count(*XSectionView->GetCADImage(), "_XSLOPE"); };

    mark();
    Send(WM_VIEW_CLICK, "998.000,2050.000,1"); // left of the centre line, within the left width
    EXPECT_EQ(Window->edXSSta->text(), "50");
    EXPECT_EQ(sectionLines(), 2);
    EXPECT_FALSE(marked()); // reset before drawing

    // Beyond the left width: only the reset.
    mark();
    Send(WM_VIEW_CLICK, "996.500,2050.000,1");
    EXPECT_EQ(Window->edXSSta->text(), "50");
    EXPECT_EQ(sectionLines(), 0);
    EXPECT_FALSE(marked());

    // Off the alignment there is no station: the edit keeps its text, the window is reset.
    Window->edXSSta->setText("12.5");
    Send(WM_VIEW_CLICK, "1003.000,2050.000,1");
    ASSERT_EQ(sectionLines(), 2);
    ASSERT_EQ(Window->edXSSta->text(), "50");
    Send(WM_VIEW_CLICK, "1003.000,2200.000,1");
    EXPECT_EQ(Window->edXSSta->text(), "50");
    EXPECT_EQ(sectionLines(), 0);

    // A profile click puts its station there and draws the section, without a reset.
    mark();
    Send(WM_VIEW_CLICK, "62.500,51.000,2");
    EXPECT_EQ(Window->edXSSta->text(), "62.5");
    EXPECT_EQ(sectionLines(), 2);
    EXPECT_TRUE(marked());
    Send(WM_VIEW_CLICK, "150.000,51.000,2");
    EXPECT_EQ(Window->edXSSta->text(), "150");
    // ... except on a road with a profile and no plan.
    Road->ClearN();
    Send(WM_VIEW_CLICK, "70.000,51.000,2");
    EXPECT_EQ(Window->edXSSta->text(), "150");

    // On another input page the edit is not touched.
    Window->pHAlignEd->setCurrentWidget(Window->pHAlignIP);
    Send(WM_VIEW_CLICK, "80.000,51.000,2");
    EXPECT_EQ(Window->edXSSta->text(), "150");
    EXPECT_TRUE(Responder->Shown().empty());
}

TEST_F(ViewMessagesFixture, CrossSlopeWidthDecidesWhetherASectionMayBeDrawn) {
    BuildRoad(true, true, true);
    const struct {
        double Station, Offset;
        bool Within;
    } cases[] = {
        {50, 0.0, true},    {50, 3.0, true},  {50, 3.5, true},   {50, 3.6, false},
        {50, -2.0, true},   {50, -3.0, true}, {50, -3.1, false}, {150, 1.0, false}, // no section there
        {150, -1.0, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(viewmsg::WithinXSlopeWidth(*Road, k.Station, k.Offset), k.Within)
            << k.Station << " " << k.Offset;
    // Without left sections a left offset is never within.
    roadcore::DeleteTRoad(Road);
    Road = roadcore::CreateTRoad();
    ASSERT_TRUE(Road->AddXSlope(0, 1, false));
    ASSERT_TRUE(Road->AddXSlopeDist(0, 0, -2.0, 3.5, 0, false));
    EXPECT_FALSE(viewmsg::WithinXSlopeWidth(*Road, 0, -0.5));
    EXPECT_TRUE(viewmsg::WithinXSlopeWidth(*Road, 0, 0.5));
}

TEST_F(ViewMessagesFixture, DoubleClickInTheProfileZoomsItToItsExtents) {
    ShowWindow();
    ProfileView->AddDXFLine(0, 0, 50000, 50000, 0, 50100, 50100, 0, "0");
    const auto inView = [] {
        double px = 0, py = 0;
        ProfileView->DrawingToScreen(50050, 50050, px, py);
        return px >= 0 && py >= 0 && px < ProfileView->Navigator->width() &&
               py < ProfileView->Navigator->height();
    };
    ASSERT_FALSE(inView());
    Send(WM_VIEW_DBLCLICK, "1.000,2.000,2");
    EXPECT_EQ(ActiveView, 2);
    EXPECT_TRUE(inView());
}

TEST_F(ViewMessagesFixture, DragAndRightClickHaveNoEffect) {
    ShowWindow();
    Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
    Send(WM_VIEW_DRAG, "1.000,2.000,1");
    Send(WM_VIEW_RCLICK, "1.000,2.000,1");
    ExpectNoEffect("before");
}

TEST_F(ViewMessagesFixture, TheDrawingWindowsMouseReachesTheStatusBar) {
    ShowWindow();
    Window->AdvOfficeStatusBar1->SetPanelText(0, "before");
    PlanView->sgPaintBoxMouseMove(Qt::LeftButton, 20, 30); // a drag: no text
    EXPECT_EQ(Status(), "before");
    PlanView->sgPaintBoxMouseMove(Qt::NoButton, 20, 30);
    const QStringList fields = PlanView->CursorText.split(',');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(Status(), "N:" + fields[1] + " E:" + fields[0]);
    PlanView->sgPaintBoxMouseDown(Qt::LeftButton, 20, 30);
    EXPECT_EQ(ActiveView, 1);
    XSectionView->sgPaintBoxMouseDown(Qt::LeftButton, 20, 30);
    EXPECT_EQ(ActiveView, 3);
    EXPECT_EQ(Status(), "");
}

TEST(ViewHitTest, BandsAndCornersOfABorderlessWindow) {
    // W 100, H 80: left and top bands 0 to 2, right 98 and 99, bottom 78 and 79.
    const struct {
        int X, Y, Code;
    } cases[] = {
        {0, 0, HTTOPLEFT},  {99, 79, HTBOTTOMRIGHT}, {2, 40, HTLEFT},       {3, 40, HTNOWHERE},
        {98, 40, HTRIGHT},  {97, 40, HTNOWHERE},     {50, 2, HTTOP},        {50, 3, HTNOWHERE},
        {50, 78, HTBOTTOM}, {50, 77, HTNOWHERE},     {0, 79, HTBOTTOMLEFT}, {99, 0, HTTOPRIGHT},
        {2, 2, HTTOPLEFT},  {98, 78, HTBOTTOMRIGHT}, {50, 40, HTNOWHERE},
    };
    for (const auto& k : cases)
        EXPECT_EQ(viewmsg::HitTestCode(k.X, k.Y, 100, 80), k.Code) << k.X << "," << k.Y;
    EXPECT_EQ(viewmsg::EdgesOfHit(HTBOTTOMLEFT), Qt::BottomEdge | Qt::LeftEdge);
    EXPECT_EQ(viewmsg::EdgesOfHit(HTNOWHERE), Qt::Edges());
}

TEST_F(ViewMessagesFixture, HitTestMessageTakesScreenCoordinates) {
    ShowWindow();
    const int w = Window->width(), h = Window->height();
    const auto hit = [&](int x, int y) {
        return SendMessageA(Window, WM_NCHITTEST, 0,
                            viewmsg::PointToLParam(Window->mapToGlobal(QPoint(x, y))));
    };
    EXPECT_EQ(hit(0, 0), HTTOPLEFT);
    EXPECT_EQ(hit(w - 1, h - 1), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(2, h / 2), HTLEFT);
    EXPECT_EQ(hit(w / 2, h / 2), HTNOWHERE);
    // Screen points left of or above the primary screen pack as negative words.
    EXPECT_EQ(viewmsg::PointFromLParam(viewmsg::PointToLParam(QPoint(-5, -1200))), QPoint(-5, -1200));
}

} // namespace
