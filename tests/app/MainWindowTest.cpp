// The main window's frame: creation, first show, quitting, docking moves, block copy, splitters.

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "AppFixture.h"
#include "Enabled.h"
#include "LocaleGuard.h"
#include "platform/vcl/SysUtils.h"

namespace {

using platform::TAdvStringGrid;

// Checks the window as construction leaves it, before any show: the number patterns, the pick
// lists, the cleared globals and GridHA's column visibility.
TEST_F(MainWindowFixture, CreationFillsMembersListsAndHidesTheReferenceColumn) {
    // Entry i of NumFormats is expected to carry i decimals, e.g. entry 3 is "0.000" and entry 0
    // has no point; the loop below compares all ten.
    const char* formats[] = {"0",       "0.0",      "0.00",      "0.000",      "0.0000",
                             "0.00000", "0.000000", "0.0000000", "0.00000000", "0.000000000"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Window->NumFormats[i], formats[i]);
    EXPECT_EQ(*Window->VSegTypeList, QStringList({"직선", "곡선"}));
    EXPECT_EQ(*Window->HSegTypeList,
              QStringList({"직선", "단곡선", "클로소이드", "난형곡선", "3차포물선", "지하철", "3차포물선CS",
                           "클로소이드CS", "직선CS", "단곡선CS"}));
    EXPECT_EQ(*Window->DirectionList, QStringList({"시계", "반시계"}));
    EXPECT_EQ(*Window->TransitionList, QStringList({"접선->곡선", "곡선->접선"}));
    EXPECT_EQ(*Window->ArcLineList, QStringList({"호", "직선"}));
    EXPECT_EQ(Window->Tag, 0);
    EXPECT_EQ(Road, nullptr);
    // Column 12 is the last of GridHA's 13 columns, the one whose title is the empty string in the
    // next test; column 11, "접선->곡선", must stay visible.
    EXPECT_TRUE(Window->GridHA->IsHiddenColumn(12));
    EXPECT_FALSE(Window->GridHA->IsHiddenColumn(11));
    EXPECT_TRUE(Window->ConfigPath.endsWith("/Rivo.cfg"));
    EXPECT_EQ(Window->windowTitle(), "Rivo-R");
    EXPECT_TRUE(Window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(0), "X: Y:");
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(2), "그리드 블럭 복사 모드 [OFF]");
    // ViewsCreated counts creations of the three drawing windows: 0 here, and 1 after ShowWindow
    // in the tests that follow.
    EXPECT_EQ(ViewsCreated, 0); // the drawing windows come with the first show
}

// Pages are found by widget rather than by position, so only pXTmp's place is tied down, by the
// check on its index.
TEST_F(MainWindowFixture, PagesCarryTheirCaptionsGridsAndTitles) {
    // For a page that is not in the given pager, indexOf gives -1 and tabText returns an empty
    // string, so such a page fails the comparison instead of stopping the test.
    auto caption = [](QTabWidget* pager, QWidget* page) { return pager->tabText(pager->indexOf(page)); };
    EXPECT_EQ(caption(Window->pBaseDataEd, Window->pHAlign), "선 형 ");
    EXPECT_EQ(caption(Window->pBaseDataEd, Window->pCoord), "좌표계산");
    EXPECT_EQ(caption(Window->pHAlignEd, Window->pHAlignIP), "평면 IP 입력");
    EXPECT_EQ(caption(Window->pHAlignEd, Window->pHAlignSeg), "평면 구분 입력");
    EXPECT_EQ(caption(Window->pHAlignEd, Window->pVAlignIP), "종단 VIP");
    EXPECT_EQ(caption(Window->pHAlignEd, Window->pVAlign), "종단 구분 입력");
    EXPECT_EQ(Window->pHAlignEd->indexOf(Window->pXTmp), 4);
    EXPECT_EQ(caption(Window->pHAlignEd, Window->pXTmp), "횡단구배");
    EXPECT_EQ(caption(Window->pCoordEd, Window->pCoordList), "좌표 리스트");
    EXPECT_EQ(caption(Window->pCoordEd, Window->pCoordFind), "좌표 찾기");
    EXPECT_EQ(caption(Window->pCoordEd, Window->pCoordRect), "4 각 구조물");

    const struct {
        TAdvStringGrid* Grid;
        int Cols, Rows;
        QStringList Titles;
        bool Editing;
    } grids[] = {
        {Window->HIPGrid, 7, 20, {"IP 명", "N", "E", "R", "A1", "A2", "R2"}, true},
        {Window->ArcGrid, 4, 20, {"단곡선 IP", "N", "E", "R"}, true},
        {Window->GridHA,
         13,
         20,
         {"종류", "시점 Sta", "시점 N", "시점 E", "종점 Sta", "종점 N", "종점 E", "반경", "방향", "파라미터",
          "접선방위각", "접선->곡선", ""},
         true},
        {Window->ArcGrid2, 4, 20, {"단곡선 IP", "N", "E", "R"}, true},
        {Window->VGrid, 4, 20, {"VIP 명", "스테이션", "ELEV", "곡선길이"}, true},
        {Window->LGrid,
         7,
         20,
         {"종류", "시점 Sta", "시점 Elev", "종점 Sta", "종점 Elev", "시점 구배", "종점 구배"},
         true},
        {Window->GridXS,
         9,
         20,
         {"2_좌측[%]", "2_좌측[m]", "1_좌측[%]", "1_좌측[m]", "스테이션[m]", "1_우측[m]", "1_우측[%]",
          "2_우측[m]", "2_우측[%]"},
         true},
        {Window->GridXS2, 2, 20, {"ID", "STA"}, true},
        {Window->GridSta,
         11,
         2,
         {"스테이션", "중심 [N]", "중심 [E]", "중심 [Z]", "선형", "좌 [N]", "좌 [E]", "좌 [Z]", "우 [N]",
          "우 [E]", "우 [Z]"},
         false},
        {Window->GridSta2, 3, 2, {"station", "index", "type"}, false},
    };
    // SCOPED_TRACE puts the grid's object name into any failure from this loop, since the table
    // itself carries no names.
    for (const auto& g : grids) {
        SCOPED_TRACE(g.Grid->objectName().toStdString());
        EXPECT_EQ(g.Grid->ColCount(), g.Cols);
        EXPECT_EQ(g.Grid->RowCount(), g.Rows);
        EXPECT_EQ(g.Grid->Titles(), g.Titles);
        EXPECT_EQ(g.Grid->Editing(), g.Editing);
    }
    // 4 is the index of "스테이션[m]" among GridXS's nine titles above.
    EXPECT_EQ(Window->GridXS->Tag(), 4); // the station column
    // Hidden parts of the pages stay hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Window->ArcGrid, Window->ArcGrid2, Window->GridXS2, Window->GridSta2, Window->lblArcGrid,
             Window->edIPArcSSta, Window->lblArcGrid2, Window->edIPArcSSta2})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(Window->cbIPType->count(), 3);
    EXPECT_EQ(Window->cbIPType->currentIndex(), 0);
    EXPECT_EQ(Window->cbStaType->currentText(), "3K+123.123");
    EXPECT_EQ(Window->edtInterval2->text(), "20");
    EXPECT_EQ(Window->edtA4Pt->text(), "0.0000");
    EXPECT_EQ(Window->rgA4Pt->ItemIndex(), 1);
    EXPECT_EQ(Window->rb4Pt->ItemIndex(), 1);
    EXPECT_EQ(Window->cbCharosuL->currentText(), "2");
    EXPECT_EQ(Window->Memo1->toPlainText(), "계산결과");
}

TEST_F(MainWindowFixture, TheAboutCommandAndTheCloseButtonAreEnabled) {
    EXPECT_TRUE(AllEnabled(Window->pmAbout, Window->btnClose));
}

// With no settings written, the first show must create the views once, dock each in its
// alignment-page panel, tag them 1 to 3 and take the built-in display defaults, without any
// message to the user.
TEST_F(MainWindowFixture, FirstShowWithoutConfigurationDocksTheViewsAndAppliesTheDefaults) {
    ShowWindow();
    ASSERT_EQ(ViewsCreated, 1);
    EXPECT_EQ(FormShownOnce, 1);
    ASSERT_NE(PlanView, nullptr);
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad1);
    EXPECT_EQ(TDockPanel::SiteOf(ProfileView), Window->pnlRoad11);
    EXPECT_EQ(TDockPanel::SiteOf(XSectionView), Window->pnlXS);
    EXPECT_EQ(PlanView->Tag, 1);
    EXPECT_EQ(ProfileView->Tag, 2);
    EXPECT_EQ(XSectionView->Tag, 3);
    // All three views must report the main window as their target and already hold a drawing
    // image.
    for (TfPaintBox* v : {PlanView, ProfileView, XSectionView}) {
        EXPECT_EQ(v->TargetWnd, static_cast<HWND>(Window));
        EXPECT_NE(v->GetCADImage(), nullptr);
    }
    EXPECT_TRUE(PlanView->isVisible());
    EXPECT_TRUE(PlanView->GetNorthView());
    EXPECT_TRUE(PlanView->GetScaleBarView());
    EXPECT_TRUE(PlanView->GetGridView());
    EXPECT_EQ(PlanView->GetScaleLength(), 0.0); // automatic length
    EXPECT_EQ(PlanView->GetGridInterval(), 100.0);
    EXPECT_FALSE(ProfileView->GetNorthView());
    EXPECT_FALSE(ProfileView->GetScaleBarView());
    EXPECT_FALSE(ProfileView->GetGridView());
    EXPECT_EQ(ProfileView->GetScaleLength(), 0.0);
    EXPECT_FALSE(XSectionView->GridView2XS);
    EXPECT_EQ(XSectionView->XSGridStepX, 5.0);
    EXPECT_EQ(XSectionView->XSGridStepY, 2.0);
    EXPECT_EQ(XSectionView->XSDecimalsY, 1);
    // XSScaleY is a global rather than a member of the cross-section view, so it is checked on its
    // own.
    EXPECT_EQ(XSScaleY, 10.0);
    EXPECT_TRUE(Responder->Shown().empty());
}

// Only "1" and "2" count as on; "0", "-1", "" and the non-number "abc" all count as off.
TEST_F(MainWindowFixture, StoredSwitchValuesAboveZeroAreOn) {
    const struct {
        const char* Value;
        bool On;
    } cases[] = {{"abc", false}, {"0", false}, {"-1", false}, {"2", true}, {"1", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // Each case needs a fresh window and settings file, because the settings are read at the
        // first show only.
        TearDown();
        SetUp();
        // All seven switches get the case's value, with CR LF line ends.
        QByteArray text = "[DISPLAY]\r\n";
        for (const char* key : {"NorthView_rod", "ScaleBarView_rod", "GridView_rod", "NorthView_ele",
                                "ScaleBarView_ele", "GridView_ele", "GridView2_XS"})
            text += QByteArray(key) + "=" + c.Value + "\r\n";
        WriteConfig(text);
        ShowWindow();
        ASSERT_EQ(ViewsCreated, 1);
        for (TfPaintBox* v : {PlanView, ProfileView}) {
            EXPECT_EQ(v->GetNorthView(), c.On);
            EXPECT_EQ(v->GetScaleBarView(), c.On);
            EXPECT_EQ(v->GetGridView(), c.On);
        }
        // GridView2_XS is the one switch the cross-section view takes.
        EXPECT_EQ(XSectionView->GridView2XS, c.On);
    }
}

// The settings file as an editor may leave it: the first show reads its switches, and a confirmed
// quit writes them into its one section.
TEST_F(MainWindowFixture, TheSettingsFileIsReadByTheTextRuleAndWrittenOnce) {
    // Each case's Mark goes before the section, End after every line and Tail after the last one;
    // the last case combines the UTF-8 mark, bare CR ends and the trailing Ctrl-Z.
    const struct {
        const char* Case;
        QByteArray Mark, End, Tail;
    } cases[] = {{"CR LF", "", "\r\n", ""},
                 {"LF", "", "\n", ""},
                 {"CR", "", "\r", ""},
                 {"UTF-8 mark", "\xEF\xBB\xBF", "\r\n", ""},
                 {"Ctrl-Z at the end", "", "\r\n", "\x1A"},
                 {"all of them", "\xEF\xBB\xBF", "\r", "\x1A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TearDown();
        SetUp();
        // Every switch the other way from its default.
        WriteConfig(c.Mark + "[DISPLAY]" + c.End + "NorthView_rod=0" + c.End + "GridView_rod=0" + c.End +
                    "NorthView_ele=1" + c.End + "GridView2_XS=1" + c.End + c.Tail);
        // The file sets four switches against their defaults, so reading them back proves the file
        // was parsed, whatever the line ends.
        ShowWindow();
        ASSERT_EQ(ViewsCreated, 1);
        EXPECT_FALSE(PlanView->GetNorthView());
        EXPECT_FALSE(PlanView->GetGridView());
        EXPECT_TRUE(PlanView->GetScaleBarView()); // not in the file: its default
        EXPECT_TRUE(ProfileView->GetNorthView());
        EXPECT_TRUE(XSectionView->GridView2XS);
        // IDYES answers the quit question, so close() goes through and the switches are written.
        Responder->AnswerButton(IDYES);
        ASSERT_TRUE(Window->close());
        const QByteArray file = ReadConfig();
        // One section and one NorthView_rod key: the quit rewrites the existing entries in place
        // instead of adding a second copy.
        EXPECT_EQ(file.count("[DISPLAY]"), 1);
        EXPECT_EQ(file.count("NorthView_rod="), 1);
        EXPECT_TRUE(file.contains("NorthView_rod=0" + c.End));
        EXPECT_TRUE(file.contains("GridView2_XS=1" + c.End));
        // The written file must keep the mark, the line end and the tail it was read with, at the
        // same places.
        EXPECT_TRUE(file.startsWith(c.Mark + "[DISPLAY]"));
        EXPECT_TRUE(file.endsWith(c.End + c.Tail));
    }
}

TEST_F(MainWindowFixture, LengthsAndScalesReadWithThePointUnderACommaLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    WriteConfig("[DISPLAY]\r\nSZ_rod=12.5\r\nINC_ele=2.5\r\nSZ_XS_Y=0.5\r\n");
    ShowWindow();
    EXPECT_EQ(PlanView->GetScaleLength(), 12.5);
    EXPECT_EQ(ProfileView->GetGridInterval(), 2.5);
    EXPECT_EQ(XSScaleY, 0.5);
}

// SZ_XS_X of 0 and an empty SZ_XS_Y must give XSDivX 1.0 and XSDivY 10.0, and FP_XS_X of 12 comes
// back as 8 decimals.
TEST_F(MainWindowFixture, AZeroOrEmptyCrossSectionScaleFallsBackToItsDefault) {
    // XSScaleY divides every cross-section height; 0 would make them infinite.
    WriteConfig("[DISPLAY]\r\nSZ_XS_X=0\r\nSZ_XS_Y=\r\nFP_XS_X=12\r\n");
    ShowWindow();
    EXPECT_EQ(XSectionView->XSDivX, 1.0);
    EXPECT_EQ(XSectionView->XSDivY, 10.0);
    EXPECT_EQ(XSScaleY, 10.0);
    EXPECT_EQ(XSectionView->XSDecimalsX, 8); // held to the decimals the settings dialog offers
}

// Answering IDNO must undo nothing and write nothing: the window stays shown, Road, the views and
// the lists survive, and the settings file keeps its bytes although the plan's grid switch was
// turned on.
TEST_F(MainWindowFixture, QuitAnsweredNoChangesNothing) {
    WriteConfig("[DISPLAY]\r\nGridView_rod=0\r\n");
    ShowWindow();
    PlanView->SetGridView(true);
    Road = roadcore::CreateTRoad();
    const QByteArray before = ReadConfig();
    Responder->AnswerButton(IDNO);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_NE(Road, nullptr);
    ASSERT_NE(PlanView, nullptr);
    EXPECT_EQ(PlanView->TargetWnd, static_cast<HWND>(Window));
    EXPECT_NE(Window->HSegTypeList, nullptr);
    EXPECT_EQ(ReadConfig(), before);
    ASSERT_EQ(Responder->Shown().size(), 1u);
    const platform::TUserRequest& question = Responder->Shown()[0];
    EXPECT_EQ(question.Text, "프로그램을 종료 하시겠습니까 ?");
    EXPECT_EQ(question.Caption, "주의");
    // MB_DEFBUTTON2 makes No the default button, and MB_TOPMOST with MB_TASKMODAL keep the
    // question above the window and blocking it.
    EXPECT_EQ(question.Flags, MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL);
}

// A confirmed quit must emit Closed, clear Road, PlanView and the pick lists, and write the seven
// switches as the views last held them.
TEST_F(MainWindowFixture, ConfirmedQuitWritesTheSevenSwitchesAndFreesEverything) {
    ShowWindow();
    ProfileView->SetGridView(true);
    PlanView->SetNorthView(false);
    XSectionView->GridView2XS = true;
    Road = roadcore::CreateTRoad();
    // A QPointer is nulled when its object is deleted, so it shows the view's own deletion even
    // after the global PlanView is cleared.
    QPointer<TfPaintBox> plan = PlanView;
    bool closed = false;
    QObject::connect(Window, &TF1::Closed, [&] { closed = true; });
    Responder->AnswerButton(IDYES);
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(closed);
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(PlanView, nullptr);
    EXPECT_EQ(Window->HSegTypeList, nullptr);
    EXPECT_EQ(Window->ArcLineList, nullptr);
    // Runs the deletions the close has posted, so the view's deletion has happened before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plan.isNull()); // the drawing window agreed to close and freed itself

    // Read back with the profile-string reader, as the next start will.
    EXPECT_EQ(Window->ReadDisplayKey("NorthView_rod", "x"), "0");
    // "x" is returned only for a missing key; the expected values mix defaults (plan scale bar and
    // grid on, profile north and scale bar off) with the three switches changed above.
    EXPECT_EQ(Window->ReadDisplayKey("ScaleBarView_rod", "x"), "1");
    EXPECT_EQ(Window->ReadDisplayKey("GridView_rod", "x"), "1");
    EXPECT_EQ(Window->ReadDisplayKey("NorthView_ele", "x"), "0");
    EXPECT_EQ(Window->ReadDisplayKey("ScaleBarView_ele", "x"), "0");
    EXPECT_EQ(Window->ReadDisplayKey("GridView_ele", "x"), "1");
    EXPECT_EQ(Window->ReadDisplayKey("GridView2_XS", "x"), "1");
    const QByteArray file = ReadConfig();
    // Plan keys are written before profile keys, and the cross-section key comes last.
    EXPECT_LT(file.indexOf("NorthView_rod"), file.indexOf("NorthView_ele")); // plan first
    EXPECT_LT(file.indexOf("GridView_ele"), file.indexOf("GridView2_XS"));
}

// Without a show there are no views to read switches from, and the settings file must stay empty.
TEST_F(MainWindowFixture, QuittingWithoutRoadOrViewsStillCloses) {
    Responder->AnswerButton(IDYES);
    EXPECT_TRUE(Window->close()); // never shown: no drawing windows, no road
    EXPECT_EQ(Window->VSegTypeList, nullptr);
    EXPECT_TRUE(ReadConfig().isEmpty()); // no window, no switch written
}

// Hiding and showing again must not repeat the first-show setup: the switches turned off stay off
// and the plan keeps its panel.
TEST_F(MainWindowFixture, ALaterShowDoesNotUndoTheUsersSwitches) {
    ShowWindow();
    PlanView->SetGridView(false);
    PlanView->SetNorthView(false);
    Window->hide();
    Window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PlanView->GetGridView());
    EXPECT_FALSE(PlanView->GetNorthView());
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad1);
}

// The station table is computed: it stays read-only through block copy on and off.
TEST_F(MainWindowFixture, BlockCopyPanelTogglesEditingOfTheInputGridsOnly) {
    // GridSta is listed so that the checks cover the table that is never editable.
    const std::vector<TAdvStringGrid*> grids = {Window->HIPGrid,  Window->ArcGrid, Window->GridHA,
                                                Window->ArcGrid2, Window->VGrid,   Window->LGrid,
                                                Window->GridSta,  Window->GridXS};
    // Clicks on the other four panels must leave block copy off.
    for (int panel : {0, 1, 3, 4})
        Window->AdvOfficeStatusBar1->ClickPanel(panel);
    EXPECT_EQ(GridBlockCopy, 0);
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(2), "그리드 블럭 복사 모드 [OFF]");
    EXPECT_FALSE(Window->GridSta->Editing());

    // A click on panel 2 turns block copy on, the panel text changes to [ON] and every listed grid
    // stops editing.
    Window->AdvOfficeStatusBar1->ClickPanel(2);
    EXPECT_EQ(GridBlockCopy, 1);
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(2), "그리드 블럭 복사 모드 [ON]");
    for (TAdvStringGrid* g : grids)
        EXPECT_FALSE(g->Editing()) << g->objectName().toStdString();

    // A second click turns block copy off again; every grid but GridSta gets its editing back.
    Window->AdvOfficeStatusBar1->ClickPanel(2);
    EXPECT_EQ(GridBlockCopy, 0);
    EXPECT_EQ(Window->AdvOfficeStatusBar1->PanelText(2), "그리드 블럭 복사 모드 [OFF]");
    for (TAdvStringGrid* g : grids)
        EXPECT_EQ(g->Editing(), g != Window->GridSta) << g->objectName().toStdString();
    EXPECT_TRUE(Responder->Shown().empty());
}

// The handler is called directly with AdvSplitter3: 49 pixels is refused and 50 accepted, so 50
// itself is allowed.
TEST_F(MainWindowFixture, SplittersRefusePanesBelowFiftyPixels) {
    bool accept = true;
    int size = 49;
    Window->AdvSplitter8CanResize(Window->AdvSplitter3, size, accept);
    EXPECT_FALSE(accept);
    accept = true;
    size = 50;
    Window->AdvSplitter8CanResize(Window->AdvSplitter3, size, accept);
    EXPECT_TRUE(accept);

    ShowWindow();
    TAdvSplitter* s = Window->AdvSplitter3;
    const QList<int> before = s->sizes();
    // total is both panes plus the handle; a handle at total minus handle minus 40 leaves the
    // second pane 40 pixels, e.g. panes of 600 and 300 with a 5-pixel handle give total 905 and
    // position 860.
    const int total = before[0] + before[1] + s->handleWidth();
    // Dragging the handle so that the input pager would be 40 pixels high is refused.
    EXPECT_FALSE(s->TryMoveSplitter(total - s->handleWidth() - 40, 1));
    EXPECT_EQ(s->sizes(), before);
    // The same move to a 300-pixel second pane is accepted and must give exactly 300.
    EXPECT_TRUE(s->TryMoveSplitter(total - s->handleWidth() - 300, 1));
    EXPECT_EQ(s->sizes()[1], 300);
    // Between plan and profile neither pane goes below 50 pixels either.
    TAdvSplitter* h = Window->AdvSplitter1;
    const QList<int> planProfile = h->sizes();
    // A handle at 30 would leave the plan pane 30 pixels high, so the sizes must stay as they
    // were.
    EXPECT_FALSE(h->TryMoveSplitter(30, 1));
    EXPECT_EQ(h->sizes(), planProfile);
}

// Switching pages must move the three views to the other page's panels and keep the drawing point
// at the plan's centre and the share of the width a length fills.
TEST_F(MainWindowFixture, PageSwitchesMoveTheViewsAndKeepCentreAndZoom) {
    ShowWindow();
    // A line from (0, 0) to (1000, 600) gives the plan extents to fit.
    PlanView->AddDXFLine(0, 0, 0, 0, 0, 1000, 600, 0, "");
    PlanView->ZoomExtents();
    // Zoomed in by the user: the view keeps the part of the drawing in view, not the fit.
    PlanView->Navigator->AlterScale(2.0, false, PlanView->Navigator->Center());
    // The third value is the fraction of the view's width that 1000 drawing units fill; keeping it
    // in a narrower pane means the same drawing width stays in view.
    const auto centreAndScale = [](TfPaintBox* v) {
        double x = 0, y = 0;
        v->ScreenToDrawing(v->width() / 2.0, v->height() / 2.0, x, y);
        // Pixels are whole numbers: a long length keeps their rounding below 0.5 %.
        return std::array<double, 3>{x, y, v->DrawingLenToPixels(1000.0) / v->width()};
    };
    const auto before = centreAndScale(PlanView);
    const int widthBefore = PlanView->width();
    // The coordinate page's plan pane is narrower: the same part of the drawing must fit it.
    Window->AdvSplitter6->setSizes({560, 700});
    Window->pBaseDataEd->setCurrentWidget(Window->pCoord);
    QCoreApplication::processEvents();
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad3);
    EXPECT_EQ(TDockPanel::SiteOf(ProfileView), Window->pnlRoad33);
    EXPECT_EQ(TDockPanel::SiteOf(XSectionView), Window->pnlXS);
    EXPECT_TRUE(PlanView->isVisible());
    // The program's own moves use up the undock allowance, leaving AllowUndock at 0.
    EXPECT_EQ(AllowUndock, 0);
    EXPECT_LT(PlanView->width(), widthBefore - 100);
    const auto onCoord = centreAndScale(PlanView);
    // before[2] times the width is the pixels for 1000 units, so this is drawing units per pixel:
    // 400 pixels for 1000 units give 2.5 units, and the centre may drift by 5.
    const double pixel = 1000.0 / (before[2] * widthBefore); // one pixel in drawing units, before
    EXPECT_NEAR(onCoord[0], before[0], 2 * pixel);
    EXPECT_NEAR(onCoord[1], before[1], 2 * pixel);
    // The width share may change by 1 %, the rounding of whole pixels.
    EXPECT_NEAR(onCoord[2], before[2], before[2] * 0.01);

    Window->pBaseDataEd->setCurrentWidget(Window->pHAlign);
    QCoreApplication::processEvents();
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad1);
    const auto back = centreAndScale(PlanView);
    EXPECT_NEAR(back[0], before[0], 2 * pixel);
    EXPECT_NEAR(back[1], before[1], 2 * pixel);
    EXPECT_TRUE(Responder->Shown().empty());
}

// A fitted plan is fitted again in the panel it moves to, as it is on a resize: a long road
// switched to the coordinate page was cut at both ends.
TEST_F(MainWindowFixture, PageSwitchesRefitAFittedPlan) {
    ShowWindow();
    // A road of 59 km heading north-east, as the line between its ends: its extents fill the
    // height of the alignment page's plan pane, which the coordinate page's is lower than.
    PlanView->AddDXFLine(0, 0, 200000, 450000, 0, 250000, 481000, 0, "");
    PlanView->ZoomExtents();
    // True only when both ends of the road fall within the navigator's area on screen.
    const auto endsInView = [](TfPaintBox* v) {
        for (const auto& [x, y] : {std::pair{200000.0, 450000.0}, std::pair{250000.0, 481000.0}}) {
            double px = 0, py = 0;
            v->DrawingToScreen(x, y, px, py);
            if (px < 0 || py < 0 || px > v->Navigator->width() || py > v->Navigator->height()) return false;
        }
        return true;
    };
    ASSERT_TRUE(endsInView(PlanView));
    struct TCase {
        const char* Name;
        QWidget* Page;
        TDockPanel* Site;
    } cases[] = {{"coordinate page", Window->pCoord, Window->pnlRoad3},
                 {"alignment page", Window->pHAlign, Window->pnlRoad1},
                 {"coordinate page again", Window->pCoord, Window->pnlRoad3}};
    for (const TCase& c : cases) {
        Window->pBaseDataEd->setCurrentWidget(c.Page);
        QCoreApplication::processEvents();
        ASSERT_EQ(TDockPanel::SiteOf(PlanView), c.Site) << c.Name;
        EXPECT_TRUE(endsInView(PlanView)) << c.Name;
        // Fitted: the drawing fills the view's height but for the fit margin.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        PlanView->DrawingToScreen(200000, 450000, x0, y0);
        PlanView->DrawingToScreen(250000, 481000, x1, y1);
        // Screen y grows downwards, so y0 - y1 is the line's height in pixels; it must fill the
        // view's height but for three fit margins.
        EXPECT_GT(y0 - y1, PlanView->Navigator->height() - 3 * TSGDrawingNavigator::FitMarginPixels) << c.Name;
    }
}

// Dock refuses a move unless AllowUndock is set, and one allowance is spent by one move.
TEST_F(MainWindowFixture, AViewLeavesItsPanelOnlyWhenTheProgramMovesIt) {
    ShowWindow();
    EXPECT_FALSE(TDockPanel::Dock(PlanView, Window->pnlRoad3)); // a user's drag: refused
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad1);
    AllowUndock = 1;
    EXPECT_TRUE(TDockPanel::Dock(PlanView, Window->pnlRoad3));
    EXPECT_EQ(AllowUndock, 0); // allowed once
    // With the allowance spent, even a move back to the first panel is refused.
    EXPECT_FALSE(TDockPanel::Dock(PlanView, Window->pnlRoad1));
    EXPECT_EQ(TDockPanel::SiteOf(PlanView), Window->pnlRoad3);
}

// ZoomActiveView must do nothing without views or with no view picked, and must fit the picked
// view.
TEST_F(MainWindowFixture, ZoomActiveViewNeedsAClickedView) {
    Window->ZoomActiveView(); // no views yet: nothing
    ShowWindow();
    PlanView->AddDXFLine(0, 0, 5000, 5000, 0, 5100, 5100, 0, "");
    double px0 = 0, py0 = 0;
    PlanView->DrawingToScreen(5050, 5050, px0, py0);
    // With ActiveView -1 the plan must stay exactly as it was, to the pixel.
    ActiveView = -1;
    Window->ZoomActiveView();
    double px = 0, py = 0;
    PlanView->DrawingToScreen(5050, 5050, px, py);
    EXPECT_EQ(px, px0);
    EXPECT_EQ(py, py0);
    // 1 is PlanView's Tag; the fit must put the line's middle at the view's horizontal centre
    // within 2 pixels.
    ActiveView = 1;
    Window->ZoomActiveView();
    PlanView->DrawingToScreen(5050, 5050, px, py);
    EXPECT_NEAR(px, PlanView->Navigator->width() / 2.0, 2.0); // fitted: the line's middle at the centre
}

} // namespace

namespace {

// The title bar's close button must ask the same quit question, and the logo must open the menu at
// the lower left of the tool bar pager.
TEST_F(MainWindowFixture, TitleBarCloseAsksAndTheLogoOpensTheMenuBelowTheToolBar) {
    ShowWindow();
    Responder->AnswerButton(IDNO);
    Window->btnClose->click();
    EXPECT_TRUE(Window->isVisible());
    ASSERT_EQ(Responder->Shown().size(), 1u);
    EXPECT_EQ(Responder->Shown()[0].Text, "프로그램을 종료 하시겠습니까 ?");

    Window->move(20, 20); // on the screen, so the menu is not pushed back onto it
    Window->ltImgTYClick(Window->ltImgTY);
    EXPECT_TRUE(Window->AdvPopupMenu1->isVisible());
    const QPoint origin = Window->AdvToolBarPager1->mapToGlobal(QPoint(0, 0));
    // The menu's top-left must sit at the pager's global left edge, just below its bottom.
    EXPECT_EQ(Window->AdvPopupMenu1->pos(),
              QPoint(origin.x(), origin.y() + Window->AdvToolBarPager1->height()));
    Window->AdvPopupMenu1->hide();
    QStringList captions;
    // Separators are written as "-" so that the menu's whole order is compared as one list.
    for (QAction* a : Window->AdvPopupMenu1->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    // Two captions end in a space, and the comparison needs it.
    EXPECT_EQ(captions, QStringList({"열기", "저장", "-", "내보내기", "-", "각도 계산", "A 파라미터 계산",
                                     "X 파라미터 계산", "-", "평면 초기화", "IP 초기화", "종단 초기화 ",
                                     "VIP 초기화 ", "횡단구배 초기화", "-", "도면 표시", "-", "정보"}));
}

} // namespace

namespace {

// The two parameter calculators opened one after the other stand apart, not on the same spot.
TEST_F(MainWindowFixture, ParameterDialogsOpenedTogetherDoNotCoverEachOther) {
    // Both calculators are opened from their menu handlers before any events are processed.
    ShowWindow();
    Window->pmParamAClick(Window->pmParamA);
    Window->pmParamXClick(Window->pmParamX);
    QCoreApplication::processEvents();
    // Only the window's direct children are searched, so dialogs nested inside other widgets are
    // not counted.
    const QList<QDialog*> dialogs = Window->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_NE(dialogs[0]->pos(), dialogs[1]->pos());
    for (QDialog* d : dialogs)
        d->close();
    // Runs any deletions the closes have posted before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
