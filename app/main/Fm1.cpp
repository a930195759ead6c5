// The frame of the main window: creation, first show with the docked drawing windows, quitting,
// resizing, docking moves between the pages, grid block copy, splitter limits, the logo menu and
// the dialogs it opens.

#include "Fm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QWindow>

#include "Artwork.h"
#include "ConfigFile.h"
#include "FmAbout.h"
#include "LongWork.h"
#include "StatusNote.h"
#include "fmPaintBox.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ProfileString.h"
#include "roadcore/TRoad.h"

TF1* F1 = nullptr;
roadcore::TRoad* Road = nullptr;
TfPaintBox* PlanView = nullptr;
TfPaintBox* ProfileView = nullptr;
TfPaintBox* XSectionView = nullptr;
int ViewsCreated = 0;
int FormShownOnce = 0;
unsigned char AllowUndock = 0;
int ActiveView = -1;
int GridBlockCopy = 0;
double XSScaleY = 10.0;

namespace {

constexpr const char* DisplaySection = "DISPLAY";
// Pixels: the splitters of the input pagers refuse to make a pane smaller than this.
constexpr int MinPaneSize = 50;

// A display switch is on when the integer value of its text is above 0 ("abc", "0", "-1" off).
bool SwitchOn(const QString& text) {
    return StrToIntLenient(text) > 0;
}

QString SwitchText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TF1::TF1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    BindFormParts();
    BuildApplicationMenu();
    BindHIPPage();
    BindElementPage();
    BindCoordPages();
    BindViewMessages();
    BindCalculators();
    BindDrawingCommands();
    BindVerticalPages();
    BindXSlopePage();
    BindXteExport();
    BindFileCommands();
    FormCreate();
}

TF1::~TF1() = default;

void TF1::BindFormParts() {
    // Centred on the screen at the designed client size.
    resize(1280, 820);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The tool-bar pager serves as the title bar: drag it to move the window; the logo opens the
    // application menu.
    AdvToolBarPager1->setStyleSheet(
        QStringLiteral("QFrame#AdvToolBarPager1 { background: #dde5ee; border-bottom: 1px solid #b6c3d1; }"
                       "QLabel#lblCaption { color: #45303c; font-weight: bold; }"));
    Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { background: #a0a0a0; }"));
    AdvToolBarPager1->installEventFilter(this);
    lblCaption->installEventFilter(this);
    ltImgTY->installEventFilter(this);
    ltImgTY->setPixmap(LogoPixmap(ltImgTY->size()));
    ltImgTY->setCursor(Qt::PointingHandCursor);
    AdvGlowButton26->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    AdvGlowButton27->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    AdvGlowButton28->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    AdvGlowButton20->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnMinimize->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    btnMaximize->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(btnMinimize, &QToolButton::clicked, this, [this] { showMinimized(); });
    connect(btnMaximize, &QToolButton::clicked, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(btnClose, &QToolButton::clicked, this, [this] { close(); });

    // The status bar: cursor text, a spacer, the block-copy switch, progress and clock.
    AdvOfficeStatusBar1->SetPanelText(0, QStringLiteral("X: Y:"));
    FStatusNote = new TStatusNote(*AdvOfficeStatusBar1);
    AdvOfficeStatusBar1->SetPanelText(2, BlockCopyOffText);
    AdvOfficeStatusBar1->OnPanelClick = [this](int index) {
        AdvOfficeStatusBar1PanelClick(AdvOfficeStatusBar1, index);
    };

    // Dock sites: a drawing window leaves one only when the program moves it.
    for (TDockPanel* site : {pnlRoad1, pnlRoad11, pnlRoad3, pnlRoad33, Panel3, pnlXS})
        site->OnUnDock = [this](TDockPanel* sender, QWidget* client, TDockPanel* target, bool& allow) {
            pnlRoad1UnDock(sender, client, target, allow);
        };
    pnlRoad1->SetCornerPanel(p0);
    pnlRoad11->SetCornerPanel(p1);
    pnlRoad3->SetCornerPanel(p4);
    pnlRoad33->SetCornerPanel(p5);
    pnlXS->SetCornerPanel(p3);
    // The cross section needs room for the section between its labels (the centre elevation
    // above, the slopes beside the outer ends): its pager grows to give the view this height.
    pnlXS->setMinimumHeight(150);

    // Splitters: the input pagers start 250 pixels high; no pane goes below MinPaneSize.
    AdvSplitter3->setStretchFactor(0, 1);
    AdvSplitter3->setStretchFactor(1, 0);
    AdvSplitter3->setSizes({550, 250});
    AdvSplitter12->setStretchFactor(0, 1);
    AdvSplitter12->setStretchFactor(1, 0);
    AdvSplitter12->setSizes({550, 250});
    AdvSplitter1->setSizes({820, 440});
    AdvSplitter6->setSizes({820, 440});
    for (TAdvSplitter* s : {AdvSplitter3, AdvSplitter12})
        s->OnCanResize = [this](TAdvSplitter* sender, int& newSize, bool& accept) {
            AdvSplitter8CanResize(sender, newSize, accept);
        };

    // Page changes move the drawing windows between the pages' panels.
    connect(pBaseDataEd, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* shown = pBaseDataEd->widget(index);
        HandlerGuard([&] {
            if (shown == pHAlign)
                pHAlignShow(pHAlign);
            else if (shown == pCoord)
                pCoordShow(pCoord);
        });
    });

    // Keyboard editing of the input grids: rows inserted and deleted from the keyboard, Enter
    // moves on and appends a row in the last cell, cell blocks copy and paste.
    for (platform::TAdvStringGrid* g : {HIPGrid, ArcGrid, GridHA, ArcGrid2, VGrid, LGrid, GridXS}) {
        g->InsertDeleteRows = true;
        g->EnterAppendsRows = true;
        g->ClipboardBlocks = true;
    }
    VGrid->DownAppendsRow = true;
    GridSta->ClipboardBlocks = true;
    GridXS->SetTag(4);
}

void TF1::BuildApplicationMenu() {
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    auto add = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    add(AdvPopupMenu1, pmOpen, "pmOpen", QStringLiteral("열기"));
    add(AdvPopupMenu1, pmSave, "pmSave", QStringLiteral("저장"));
    AdvPopupMenu1->addSeparator();
    auto addMenu = [](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
        QMenu* sub = menu->addMenu(caption);
        action = sub->menuAction();
        action->setObjectName(QString::fromLatin1(name));
        return sub;
    };
    QMenu* exportMenu = addMenu(AdvPopupMenu1, pmExport, "pmExport", QStringLiteral("내보내기"));
    // An export of the plan and the profile: a submenu with the two.
    auto planAndProfile = [&](QAction*& action, const char* name, const QString& caption, QAction*& plan,
                              const char* planName, QAction*& profile, const char* profileName) {
        QMenu* sub = addMenu(exportMenu, action, name, caption);
        add(sub, plan, planName, QStringLiteral("평면"));
        add(sub, profile, profileName, QStringLiteral("종단"));
    };
    planAndProfile(pmDXF, "pmDXF", QStringLiteral("DXF 저장"), pmDXFRod, "pmDXFRod", pmDXFEle, "pmDXFEle");
    planAndProfile(pmLeica, "pmLeica", QStringLiteral("라이카 형식 "), pmLeicaRod, "pmLeicaRod", pmLeicaEle,
                   "pmLeicaEle");
    add(exportMenu, pmRod, "pmRod", QStringLiteral("평면선형 *.Rod 형식"));
    add(exportMenu, pmEle, "pmEle", QStringLiteral("종단 선형 *.Ele 형식"));
    add(exportMenu, pmXteXSel, "pmXteXSel", QStringLiteral("횡단면 XTE/SEL 형식"));
    AdvPopupMenu1->addSeparator();
    add(AdvPopupMenu1, pmAngle, "pmAngle", QStringLiteral("각도 계산"));
    add(AdvPopupMenu1, pmParamA, "pmParamA", QStringLiteral("A 파라미터 계산"));
    add(AdvPopupMenu1, pmParamX, "pmParamX", QStringLiteral("X 파라미터 계산"));
    AdvPopupMenu1->addSeparator();
    add(AdvPopupMenu1, pmInitRod, "pmInitRod", QStringLiteral("평면 초기화"));
    add(AdvPopupMenu1, pmInitIP, "pmInitIP", QStringLiteral("IP 초기화"));
    add(AdvPopupMenu1, pmInitEle, "pmInitEle", QStringLiteral("종단 초기화 "));
    add(AdvPopupMenu1, pmInitVIP, "pmInitVIP", QStringLiteral("VIP 초기화 "));
    add(AdvPopupMenu1, pmInitXte, "pmInitXte", QStringLiteral("횡단구배 초기화"));
    AdvPopupMenu1->addSeparator();
    add(AdvPopupMenu1, pmDrawOption, "pmDrawOption", QStringLiteral("도면 표시"));
    AdvPopupMenu1->addSeparator();
    add(AdvPopupMenu1, pmAbout, "pmAbout", QStringLiteral("정보"));
    connect(pmAbout, &QAction::triggered, this, [this] { HandlerGuard([&] { pmAboutClick(pmAbout); }); });
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TF1::FormCreate() {
    // Tabs of the pagers are square by the application style; nothing to round off.
    ProgramDir = ApplicationDir();
    ConfigPath = configfile::ConfigFilePath(
        ProgramDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    Tag = 0;
    NumFormats[0] = QStringLiteral("0");
    for (int i = 1; i < 10; ++i)
        NumFormats[i] = QStringLiteral("0.") + QString(i, QLatin1Char('0'));
    VSegTypeList = std::make_unique<QStringList>(QStringList{QStringLiteral("직선"), QStringLiteral("곡선")});
    HSegTypeList = std::make_unique<QStringList>(
        QStringList{QStringLiteral("직선"), QStringLiteral("단곡선"), QStringLiteral("클로소이드"),
                    QStringLiteral("난형곡선"), QStringLiteral("3차포물선"), QStringLiteral("지하철"),
                    QStringLiteral("3차포물선CS"), QStringLiteral("클로소이드CS"), QStringLiteral("직선CS"),
                    QStringLiteral("단곡선CS")});
    DirectionList =
        std::make_unique<QStringList>(QStringList{QStringLiteral("시계"), QStringLiteral("반시계")});
    TransitionList = std::make_unique<QStringList>(
        QStringList{QStringLiteral("접선->곡선"), QStringLiteral("곡선->접선")});
    ArcLineList = std::make_unique<QStringList>(QStringList{QStringLiteral("호"), QStringLiteral("직선")});
    Road = nullptr;
    GridHA->HideColumn(12);
}

void TF1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from minimise also delivers (spontaneous) show events: the show handler runs
    // only when the program shows the window.
    if (!event->spontaneous()) FormShow();
}

void TF1::FormShow() {
    const bool first = FormShownOnce == 0;
    try {
        if (first) {
            if (ViewsCreated == 0) {
                PlanView = new TfPaintBox(nullptr, ProgramDir);
                ProfileView = new TfPaintBox(nullptr, ProgramDir);
                XSectionView = new TfPaintBox(nullptr, ProgramDir);
                const std::pair<TfPaintBox*, TDockPanel*> docks[] = {
                    {PlanView, pnlRoad1}, {ProfileView, pnlRoad11}, {XSectionView, pnlXS}};
                int tag = 1;
                for (const auto& [view, site] : docks) {
                    TDockPanel::Dock(view, site);
                    view->lower();
                    view->TargetWnd = this;
                    view->Tag = tag++;
                }
                ViewsCreated = 1;
            }
            FormShownOnce = 1;
        }
        // The switches are read on the first show only: a later show (the window hidden and
        // shown again) must not undo what the user switched since.
        if (first && ViewsCreated == 1) {
            PlanView->lower();
            ProfileView->lower();
            struct TViewKeys {
                TfPaintBox* View;
                const char *North, *ScaleBar, *ScaleLength, *Grid;
                const char* SwitchDefault;
                int Number;
            };
            const TViewKeys views[] = {
                {PlanView, "NorthView_rod", "ScaleBarView_rod", "SZ_rod", "GridView_rod", "1", 1},
                {ProfileView, "NorthView_ele", "ScaleBarView_ele", "SZ_ele", "GridView_ele", "0", 2}};
            for (const TViewKeys& k : views) {
                k.View->SetNorthView(SwitchOn(ReadDisplayKey(k.North, k.SwitchDefault)));
                k.View->SetScaleBarView(SwitchOn(ReadDisplayKey(k.ScaleBar, k.SwitchDefault)));
                // "0": the drawing window chooses the scale-bar length itself.
                k.View->SetScaleLength(StrToFloatLenient(ReadDisplayKey(k.ScaleLength, "0")));
                k.View->SetGridView(SwitchOn(ReadDisplayKey(k.Grid, k.SwitchDefault)));
                ShowGrid(k.Number, k.View->GetGridView());
            }
            XSectionView->GridView2XS = SwitchOn(ReadDisplayKey("GridView2_XS", "0"));
            ShowGrid(3, XSectionView->GridView2XS);
        }
    } catch (...) {
        ShowMessage(QStringLiteral("Error - 0006"));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void TF1::closeEvent(QCloseEvent* event) {
    // Long work is running on the road: closing would free it underneath. The work is cancelled
    // and the window stays; a second close after it ended asks as usual.
    if (TLongWork* work = TLongWork::Current()) {
        work->Cancel();
        event->ignore();
        return;
    }
    bool canClose = true;
    HandlerGuard([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

void TF1::FormCloseQuery(bool& canClose) {
    if (MessageBoxA(nullptr, "프로그램을 종료 하시겠습니까 ?", "주의",
                    MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) != IDYES) {
        canClose = false;
        return;
    }
    canClose = true;
    configfile::TKeyValues switches;
    if (PlanView)
        switches.insert(switches.end(), {{"NorthView_rod", SwitchText(PlanView->GetNorthView())},
                                         {"ScaleBarView_rod", SwitchText(PlanView->GetScaleBarView())},
                                         {"GridView_rod", SwitchText(PlanView->GetGridView())}});
    if (ProfileView)
        switches.insert(switches.end(), {{"NorthView_ele", SwitchText(ProfileView->GetNorthView())},
                                         {"ScaleBarView_ele", SwitchText(ProfileView->GetScaleBarView())},
                                         {"GridView_ele", SwitchText(ProfileView->GetGridView())}});
    if (XSectionView) switches.push_back({"GridView2_XS", SwitchText(XSectionView->GridView2XS)});
    if (!switches.empty() && !configfile::WriteKeys(ConfigPath, DisplaySection, switches))
        MessageBoxA(nullptr, configfile::WriteFailedText(ConfigPath).toUtf8().constData(), "주의",
                    MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL);
    try {
        for (auto* list : {&VSegTypeList, &HSegTypeList, &DirectionList, &TransitionList, &ArcLineList})
            list->reset();
        // A drawing window refuses to close while its target is set. Closed, it frees itself;
        // the pointers are cleared with it so that nothing can reach a freed window.
        for (TfPaintBox** view : {&PlanView, &ProfileView, &XSectionView}) {
            if (!*view) continue;
            (*view)->TargetWnd = nullptr;
            (*view)->close();
            *view = nullptr;
        }
        ViewsCreated = 0;
        if (Road) {
            roadcore::DeleteTRoad(Road);
            Road = nullptr;
        }
    } catch (...) {
        ShowMessage(QStringLiteral("Error - 0004"));
    }
}

void TF1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TF1::FormResize() {
    // The hidden progress panel is not built: nothing ever showed it.
    ErrorGuard("0005", [&] { update(); });
}

// ---------------------------------------------------------------------------------------------
// Docking

void TF1::pnlRoad1UnDock(QObject*, QWidget*, QWidget*, bool& Allow) {
    Allow = AllowUndock != 0;
    AllowUndock = 0;
}

void TF1::DockViews(TDockPanel* planSite, TDockPanel* profileSite) {
    PlanView->SaveViewState();
    ProfileView->SaveViewState();
    AllowUndock = 1;
    TDockPanel::Dock(PlanView, planSite);
    AllowUndock = 1;
    TDockPanel::Dock(ProfileView, profileSite);
    AllowUndock = 0;
    // Dock has run the panels' layouts: the views have their new widths here.
    PlanView->RestoreViewState();
    ProfileView->RestoreViewState();
    PlanView->lower();
    ProfileView->lower();
}

void TF1::pHAlignShow(QObject*) {
    if (ViewsCreated == 0) return;
    DockViews(pnlRoad1, pnlRoad11);
}

void TF1::pCoordShow(QObject*) {
    ErrorGuard("0010", [&] {
        if (ViewsCreated == 0) return;
        DockViews(pnlRoad3, pnlRoad33);
        if (pCoordEd->currentWidget() == pCoordList) SetDefaultStations(false);
    });
}

void TF1::ZoomActiveView() {
    if (ViewsCreated == 0) return;
    switch (ActiveView) {
    case 1:
        PlanView->ZoomExtents();
        break;
    case 2:
        ProfileView->ZoomExtents();
        break;
    case 3:
        XSectionView->ZoomExtents();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Status bar, splitters, logo menu

void TF1::AdvOfficeStatusBar1PanelClick(QObject*, int PanelIndex) {
    ErrorGuard("0020", [&] {
        if (PanelIndex != 2) return;
        if (AdvOfficeStatusBar1->PanelText(2) == BlockCopyOffText) {
            GridBlockCopy = 1;
            SetGridBlockCopy(true);
            AdvOfficeStatusBar1->SetPanelText(2, BlockCopyOnText);
        } else {
            GridBlockCopy = 0;
            SetGridBlockCopy(false);
            AdvOfficeStatusBar1->SetPanelText(2, BlockCopyOffText);
        }
        AdvOfficeStatusBar1->repaint();
    });
}

void TF1::ShowStatusNote(const QString& text) {
    FStatusNote->Show(text);
}

void TF1::NoteSaved(const QString& path) {
    NoteSaved(QStringList{path});
}

void TF1::NoteSaved(const QStringList& paths) {
    QStringList shown;
    for (const QString& p : paths)
        shown.append(QDir::toNativeSeparators(p));
    ShowStatusNote(QStringLiteral("저장했습니다: %1").arg(shown.join(QStringLiteral(", "))));
}

void TF1::SetGridBlockCopy(bool on) {
    const std::array<platform::TAdvStringGrid*, 8> grids = {HIPGrid, ArcGrid, GridHA,  ArcGrid2,
                                                            VGrid,   LGrid,   GridSta, GridXS};
    // The station table is computed: block copy switches its editing neither on nor off.
    for (platform::TAdvStringGrid* g : grids)
        g->SetEditing(!on && g != GridSta);
    for (platform::TAdvStringGrid* g : grids)
        g->viewport()->update();
}

void TF1::AdvSplitter8CanResize(QObject*, int& NewSize, bool& Accept) {
    if (NewSize < MinPaneSize) Accept = false;
}

void TF1::ltImgTYClick(QObject*) {
    const QPoint origin = AdvToolBarPager1->mapToGlobal(QPoint(0, 0));
    AdvPopupMenu1->popup(QPoint(origin.x(), origin.y() + AdvToolBarPager1->height()));
}

void TF1::pmAboutClick(QObject*) {
    auto* about = new TFAbout(nullptr);
    about->exec();
}

bool TF1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (watched == AdvToolBarPager1 || watched == lblCaption)) {
            // Dragging the title bar moves the window (the window manager does the move).
            if (QWindow* window = windowHandle()) window->startSystemMove();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == ltImgTY &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        HandlerGuard([&] { ltImgTYClick(ltImgTY); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Configuration file and messages

QString TF1::ReadDisplayKey(const char* key, const char* def) const {
    return configfile::ReadKey(ConfigPath, DisplaySection, key, def);
}
