#pragma once
// The main window TF1 (one instance, F1) and the main unit's globals. Every page, menu, tool-bar
// and grid operation of the program is a method of TF1; this header declares them all, and each
// subsystem defines its own in its folder (app/main, app/drawing, app/alignment, app/files).
//
// The form parts (grids, edits, pagers, panels) come from the Qt Designer form app/forms/Fm1.ui
// and are members of TF1 under their form names (HIPGrid, GridHA, pHAlignEd, ...).
//
// Error convention: a handler that does real work runs inside ErrorGuard("NNNN", ...) and reports
// any exception as "Error - NNNN"; simple forwarding handlers have no guard, and whatever the
// event loop calls goes through HandlerGuard, so no exception ever leaves a Qt slot.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "IPGeometry.h"
#include "IPRecord.h"
#include "LaidTables.h"
#include "SubwayIP.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/SaveFailure.h"
#include "platform/win/WindowMessage.h"
#include "ui_Fm1.h"

class QAction;
class QMenu;
class QPlainTextEdit;
namespace roadcore {
class TRoad;
}
class TfPaintBox;
class TStatusNote;

class TF1 : public QWidget, public TMessageTarget, public Ui::F1 {
    Q_OBJECT
public:
    explicit TF1(QWidget* parent = nullptr);
    ~TF1() override;

    // ---- members (after the form parts)
    std::array<QString, 10> NumFormats;          // "0", "0.0", ... "0.000000000": index = decimals
    QString ProgramDir;                          // folder of the executable, no trailing separator
    QString ConfigPath;                          // "Rivo.cfg", see configfile::ConfigFilePath
    std::unique_ptr<QStringList> VSegTypeList;   // LGrid column 0
    std::unique_ptr<QStringList> HSegTypeList;   // GridHA column 0
    std::unique_ptr<QStringList> DirectionList;  // GridHA column 8
    std::unique_ptr<QStringList> TransitionList; // GridHA column 11
    std::unique_ptr<QStringList> ArcLineList;    // no grid uses it
    int Tag = 0;

    // The application menu and the common dialogs of the form.
    QMenu* AdvPopupMenu1 = nullptr;
    QAction *pmOpen = nullptr, *pmSave = nullptr, *pmExport = nullptr, *pmDXF = nullptr, *pmDXFRod = nullptr,
            *pmDXFEle = nullptr, *pmLeica = nullptr, *pmLeicaRod = nullptr, *pmLeicaEle = nullptr,
            *pmRod = nullptr, *pmEle = nullptr, *pmXteXSel = nullptr, *pmAngle = nullptr, *pmParamA = nullptr,
            *pmParamX = nullptr, *pmInitRod = nullptr, *pmInitIP = nullptr, *pmInitEle = nullptr,
            *pmInitVIP = nullptr, *pmInitXte = nullptr, *pmDrawOption = nullptr, *pmAbout = nullptr;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1; // shared by the result and DXF saves
    TFolderDialog FolderDialog1;

    // ---- life cycle
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormResize();

    // ---- frame handlers
    void pnlRoad1UnDock(QObject* Sender, QWidget* Client, QWidget* NewTarget, bool& Allow);
    void pHAlignShow(QObject* Sender);
    void pCoordShow(QObject* Sender);
    void ZoomActiveView();
    void AdvOfficeStatusBar1PanelClick(QObject* Sender, int PanelIndex);
    // A word about what a command did in status panel 0, until the next key or mouse press.
    void ShowStatusNote(const QString& text);
    // The word of a save that was done: the file's name.
    void NoteSaved(const QString& path);
    // One note for the files one save wrote (a table and the plan or profile beside it).
    void NoteSaved(const QStringList& paths);
    void SetGridBlockCopy(bool on);
    void AdvSplitter8CanResize(QObject* Sender, int& NewSize, bool& Accept);
    void ltImgTYClick(QObject* Sender);
    void pmAboutClick(QObject* Sender);

    // ---- display switches of the drawing windows
    void ShowGrid(int view, bool on);

    // ---- window messages from the drawing windows
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The configuration file, section "DISPLAY": the text stored for key, or def when the file
    // or the key is missing (a buffer of 1024 characters, as every reader uses); a value applied
    // in this run that the file could not take comes first (configfile::WriteKeys writes).
    QString ReadDisplayKey(const char* key, const char* def) const;

    // ---- horizontal IP page (app/alignment/HIPPage.cpp)
    // IPCalcState, kept in the Tag of lblIPType: 0 not computed, 1 computed from IPs, 2 computed
    // with an egg-shaped curve among the IPs.
    int IPCalcState() const;
    void SetIPCalcState(int state);
    void BindHIPPage();
    void cbIPTypeChange(QObject* Sender);
    void SetIPGridLayout();
    void HIPGridCellValidate(QObject* Sender, int ACol, int ARow, QString& Value, bool& Valid);
    [[nodiscard]] int CheckIPGrid(int& bpRow, int& epRow);
    [[nodiscard]] int ReadIPGrid(int ipType, int bpRow, int epRow, std::vector<tagIP>& list);
    // "적 용" of the IP page: lays the alignment from the IP table.
    void AdvGlowButton5Click(QObject* Sender);
    // The IP page's apply (AdvGlowButton5Click): true when the table was laid into the road.
    bool ApplyIPTable();
    // After a project open: IPCalcState and the IP records of the table shown, as its apply
    // would leave them, computed without a word and without touching the road or the table;
    // 0 when the table cannot be laid.
    void RestoreIPCalcState();
    // "초 기 화" of the IP page: resets it, as the menu's "IP 초기화".
    void btnImportClick(QObject* Sender);
    void pmInitIPClick(QObject* Sender);

    // ---- alignment from IPs (app/alignment/HIPPage.cpp; the geometry is IPGeometry.h)
    [[nodiscard]] int CalcHAlignFromIP(std::vector<tagIP>& list, double startSta);
    [[nodiscard]] bool CalcSimpleCurveAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F,
                                           double R, ipcalc::TSimpleCurve& out);
    [[nodiscard]] bool CalcClothoidAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R,
                                        double A1, double A2, ipcalc::TTransitionGroup& out);
    [[nodiscard]] bool CalcCubicAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R,
                                     double X1, double X2, ipcalc::TTransitionGroup& out);
    [[nodiscard]] bool CalcClothoidFromArc(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F,
                                           double R, double A2, ipcalc::TIPPoint EC,
                                           ipcalc::TLeavingTransition& out);
    [[nodiscard]] bool CalcCubicFromArc(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R,
                                        double X, ipcalc::TIPPoint EC, ipcalc::TLeavingTransition& out);
    [[nodiscard]] bool CalcEggCurveAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R,
                                        double R2, double A, ipcalc::TEggPart& out);

    // ---- project file (app/files/ProjectIO.cpp; the layout is ProjectFile.h): 1 done, 0 not
    // The writers set *result (when given) to the save's answer: the cause of a failure. A
    // project its open would refuse is not written: the result's content fault then names the
    // element record or row and what disagrees (UTF-8).
    [[nodiscard]] int WriteProject(const QString& path, platform::TSaveResult* result = nullptr);
    // The plan, profile and tables of the last project save that passed its open's checks, as
    // encoded (without the cross slopes): a save of the same content is not checked again.
    std::string SaveChecked;
    // A file refused because an element record disagrees also sets *detail (when given) to the
    // record and what disagrees (UTF-8), for the open's message. A file refused only because
    // tables it marks as the road's source no longer lay the stored road also sets *disagreeing
    // to them (projectfile::IPTableLaid, VIPTableLaid; 0 otherwise); withoutDisagreeingTables
    // then opens it as if it held no such tables.
    [[nodiscard]] int ReadProject(const QString& path, int part, std::string* detail = nullptr,
                                  std::uint8_t* disagreeing = nullptr, bool withoutDisagreeingTables = false);
    // The IP table (ip) or the VIP table as a project stores it, with the road part just laid from
    // it, kept as laid in LaidTables: a save while both are still the same marks the file so that
    // its open compares them (TableAgreement.h). A table that cannot be stored keeps nothing.
    void KeepLaidTables(bool ip, bool vip);
    laidtables::TLaidTables LaidTables;

    // ---- IP table files and IP reports (app/files/IPFiles.cpp): 1 done, 0 not (*result as
    // WriteProject's)
    [[nodiscard]] int WriteIPT2File(const QString& path, platform::TSaveResult* result = nullptr);
    [[nodiscard]] int WriteIPReport(const QString& path, const std::vector<tagIP>& list,
                                    platform::TSaveResult* result = nullptr);
    [[nodiscard]] int WriteCubicIPReport(const QString& path, const std::vector<tagIP>& list,
                                         platform::TSaveResult* result = nullptr);
    [[nodiscard]] int WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list,
                                          platform::TSaveResult* result = nullptr);
    [[nodiscard]] int ReadIPT2File(const QString& path);
    [[nodiscard]] int ReadIPFile(const QString& path);
    [[nodiscard]] int ReadCubicIPFile(const QString& path);
    [[nodiscard]] int ReadSubwayIPFile(const QString& path);

    // ---- VIP table files and VIP reports (app/files/VIPFiles.cpp): 1 done, 0 not (*result as
    // WriteProject's)
    [[nodiscard]] int WriteVIPFile(const QString& path, platform::TSaveResult* result = nullptr);
    [[nodiscard]] int WriteVPTFile(const QString& path, platform::TSaveResult* result = nullptr);
    [[nodiscard]] int ReadVIPFile(const QString& path);
    [[nodiscard]] int ReadVPTFile(const QString& path);

    // ---- file commands of the menu, tool bar and pages (app/files/FileCommands.cpp)
    void BindFileCommands();
    void RefreshAfterRead(bool xslopeEdges);
    void pmOpenClick(QObject* Sender);
    void pmSaveClick(QObject* Sender);
    void pmLeicaRodClick(QObject* Sender);
    void pmLeicaEleClick(QObject* Sender);
    void pmRodClick(QObject* Sender);
    void pmEleClick(QObject* Sender);
    // tool bar "가져오기": opens a project file (as the menu's "열기").
    void AdvGlowButton26Click(QObject* Sender);
    // tool bar "내보내기": saves the project file (as the menu's "저장").
    void AdvGlowButton27Click(QObject* Sender);
    // "열 기" of the IP page: reads an IP table file of the chosen type.
    void AdvGlowButton2Click(QObject* Sender);
    // "저 장" of the IP page: saves the computed IPs' report and the plan text file beside it.
    void AdvGlowButton7Click(QObject* Sender);
    // "열 기" of the element page: reads a plan text file (*.rod).
    void AdvGlowButton1Click(QObject* Sender);
    // "저 장" of the element page: writes the plan text file (*.rod).
    void AdvGlowButton3Click(QObject* Sender);
    // "Leica 형식 저장" of the element page: the plan as a Leica GSI-16 file.
    void btnDXFTMFClick(QObject* Sender);
    // "열 기" of the VIP page: reads a VIP or VPT file.
    void AdvGlowButton15Click(QObject* Sender);
    // "저 장" of the VIP page: writes a VPT or VIP file.
    void AdvGlowButton16Click(QObject* Sender);
    // "열 기" of the vertical element page: reads a profile text file (*.ele).
    void AdvGlowButton4Click(QObject* Sender);
    // "저 장" of the vertical element page: writes the profile text file (*.ele).
    void AdvGlowButton22Click(QObject* Sender);
    // "Leica 형식 저장" of the vertical element page: the profile as a Leica GSI-16 file.
    void AdvGlowButton24Click(QObject* Sender);
    // "열 기" of the cross-slope page: reads a project file (*.rpf).
    void AdvGlowButton33Click(QObject* Sender);
    // "저 장" of the cross-slope page: writes a project file (*.rpf).
    void AdvGlowButton34Click(QObject* Sender);

    // ---- Leica GSI-16 export (app/files/LeicaExport.cpp; the text is LeicaGsi.h)
    [[nodiscard]] int WriteLeicaAlignment(const QString& path, const QString& fileName,
                                          platform::TSaveResult* result = nullptr);
    [[nodiscard]] int WriteLeicaProfile(const QString& path, const QString& fileName,
                                        platform::TSaveResult* result = nullptr);

    // ---- tunnel project file (app/files/TunnelProject.cpp; the decoder is TunnelFile.h)
    [[nodiscard]] int ReadTunnelProject(const QString& path, std::string* detail = nullptr); // detail as ReadProject

    // ---- cross-section template export (app/files/XteExport.cpp; the files are XteTemplate.h)
    void BindXteExport();
    void pmXteXSelClick(QObject* Sender);

    // ---- subway IP type (app/alignment/SubwayIPPage.cpp; the computation is SubwayIP.h)
    [[nodiscard]] int ReadSubwayIPGrid(int bpRow, int epRow, std::vector<tagIPSub>& list);
    // A typed IP station that the geometry does not give is laid only on the user's word (one
    // question), unless held (the road before the apply) holds the step already; No answers -1.
    [[nodiscard]] int CalcHAlignFromSubwayIP(std::vector<tagIPSub>& list, double startSta,
                                             const roadcore::TRoad* held = nullptr);

    // ---- horizontal element page and concentric reference (app/alignment/ElementPage.cpp)
    void BindElementPage();
    void GridHAGetEditorType(QObject* Sender, int ACol, int ARow, platform::TEditorType& AEditor);
    void GridHACanEditCell(QObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridHADblClickCell(QObject* Sender, int ARow, int ACol);
    [[nodiscard]] bool CheckSegGrid();
    [[nodiscard]] bool CalcHAlignFromSeg();
    // The concentric reference hand-over of an apply of the plan: the road's arc list from the
    // reference grid while that is shown and switched on. False after a message.
    [[nodiscard]] bool HandOverArcList();
    // "적 용" of the element page: rebuilds the plan from the element table.
    void AdvGlowButton6Click(QObject* Sender);
    // "초 기 화" of the element page: clears the plan, as the menu's "평면 초기화".
    void AdvGlowButton11Click(QObject* Sender);
    void pmInitRodClick(QObject* Sender);
    void FillSegGrid();
    void cbArcGrid2Click(QObject* Sender);
    [[nodiscard]] int ReadArcGrid2(std::vector<tagIP>& list);
    // The arc-list lines of ArcGrid2, or false after naming a row that cannot be stored as typed.
    [[nodiscard]] bool ArcLinesOrRefuse(QStringList& lines);
    QString GetCSArcRef(double sta);

    // ---- plan drawing (app/drawing/PlanDrawing.cpp)
    // The element polylines, ticks and labels, and the pavement edges the road holds.
    void DrawPlanView();
    void DrawXSlopeEdges();
    void DrawIPPolygon();
    // Parts of DrawPlanView and DrawXSlopeEdges without the zoom: true when the view is to be
    // fitted to what they drew.
    bool DrawPlanElements();
    bool DrawXSlopeEdgeLines();
    // A drawing that failed: the entities it had added are removed from its layers of view (none
    // when view is null: the drawing had not changed yet), so that no half drawing stays, and
    // the user is told which drawing and why.
    void ReportDrawingFailure(TfPaintBox* view, std::initializer_list<QString> layers, const QString& drawing,
                              const std::exception& error);

    // ---- profile drawing (app/drawing/ProfileDrawing.cpp)
    void DrawProfileView();
    void DrawVIPPolygon();

    // ---- profile pages: VIP table and vertical element table (app/alignment/VPages.cpp; the
    // table logic is VerticalTables.h)
    void BindVerticalPages();
    [[nodiscard]] bool CalcVAlignFromVIP();
    [[nodiscard]] bool CalcVAlignFromSeg();
    void FillVSegGrid();
    // The common course of both applies: road, build, lengths, refill of LGrid, redraw. laid, when
    // given, is set once the build has replaced the road's profile.
    void ApplyProfile(bool (TF1::*build)(), bool* laid = nullptr);
    // The VIP page's apply (AdvGlowButton8Click): true when the table was laid into the road.
    bool ApplyVIPTable();
    // Set while a page's apply button lays the profile: one that runs past the plan's ends is
    // asked about then; a file open that lays a VIP table stays as it was and asks nothing.
    bool AskProfileEnds = false;
    // "적 용" of the VIP page: lays the profile from the VIP table.
    void AdvGlowButton8Click(QObject* Sender);
    // "적 용" of the vertical element page: lays the profile from its table.
    void AdvGlowButton9Click(QObject* Sender);
    void pmInitVIPClick(QObject* Sender);
    void pmInitEleClick(QObject* Sender);
    // "초 기 화" of the VIP page: resets it, as the menu's "VIP 초기화".
    void AdvGlowButton17Click(QObject* Sender);
    // "초 기 화" of the vertical element page: clears the profile, as the menu's "종단 초기화".
    void AdvGlowButton25Click(QObject* Sender);
    void LGridGetEditorType(QObject* Sender, int ACol, int ARow, platform::TEditorType& AEditor);
    void LGridCanEditCell(QObject* Sender, int ARow, int ACol, bool& CanEdit);
    void LGridDblClickCell(QObject* Sender, int ARow, int ACol);

    // ---- cross-section drawing (app/drawing/XSectionDrawing.cpp)
    void DrawCrossSection(double station);

    // ---- cross-slope page (app/alignment/XSlopePage.cpp; the table logic is XSlopeTable.h)
    QMenu* PopupMenu1 = nullptr; // context menu of GridXS: the lane mirror commands
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr;
    void BindXSlopePage();
    void BuildXSlopeGridColumns();
    void cbCharosuLChange(QObject* Sender);
    // "적 용" of the cross-slope page: lays the cross slopes from the table.
    void AdvGlowButton32Click(QObject* Sender);
    void FillXSlopeGrid();
    // The four mirror commands: the current row, or every row with a station (allRows).
    void MirrorXSlopeLanes(bool toRight, bool allRows);
    void N1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void N3Click(QObject* Sender);
    void N4Click(QObject* Sender);
    void GridXSClickCell(QObject* Sender, int ARow, int ACol);
    void GridXSGetCellColor(QObject* Sender, int ARow, int ACol, QColor& ABrush);
    // "보 기" of the cross-slope page: draws the cross section at the typed station.
    void AdvGlowButton35Click(QObject* Sender);
    void pmInitXteClick(QObject* Sender);
    // "초 기 화" of the cross-slope page: clears the cross slopes, as the menu's "횡단구배 초기화".
    void AdvGlowButton37Click(QObject* Sender);

    // ---- drawing-window messages, status-bar texts and the edge hit test (app/main/ViewMessages.cpp)
    void BindViewMessages();
    LRESULT WMNCHitTest(LPARAM lParam);
    LRESULT WMViewMouseMove(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT WMViewClick(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT WMViewDblClick(UINT msg, WPARAM wParam, LPARAM lParam);

    // ---- coordinate pages: station list and table, set-out (app/main/CoordPage.cpp)
    void BindCoordPages();
    QString FormatSta(int decimals, int style, double station);
    [[nodiscard]] int CollectStations(int fullChain, std::vector<double>& list, double start, double end,
                                      double interval);
    // False when no list was laid (a message, a refusal or a declined question); stations, when
    // given, receives the listed stations.
    bool MakeStaList(std::vector<double>* stations = nullptr);
    // The table of the rows MakeStaList laid, computed at its stations.
    void CalcStaTable(const std::vector<double>& stations);
    void SaveStaTable(const QString& path);
    // "Sta 리스트 만들기": fills the station list.
    void AdvGlowButton21Click(QObject* Sender);
    // "적 용" of the station page: the station list and its coordinate table.
    void AdvGlowButton10Click(QObject* Sender);
    // "저장" of the station page: saves the station table as CSV.
    void AdvGlowButton20Click(QObject* Sender);
    void AdvPanel2Enter(QObject* Sender);
    void pCoordListShow(QObject* Sender);
    void pCoordListHide(QObject* Sender);
    void edtSstaDblClick(QObject* Sender);
    void edtEstaDblClick(QObject* Sender);
    void GridStaSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
    void FindCoordByStation();
    void FindStationByCoord();
    void CalcStructureCorners();
    // "적 용" of the set-out page: the coordinates of a station and offset.
    void AdvGlowButton12Click(QObject* Sender);
    // "적 용" of the set-out page: the station and offset of a point.
    void AdvGlowButton13Click(QObject* Sender);
    // "계 산" of the set-out page: the corners of a structure.
    void AdvGlowButton19Click(QObject* Sender);
    // "결과 저장": saves the point set-out results.
    void AdvGlowButton14Click(QObject* Sender);
    // "결과 저장": saves the structure set-out results.
    void AdvGlowButton18Click(QObject* Sender);
    // "도로 선형이 없습니다." / "오류가 있는 선형입니다." unless a Valid road exists.
    [[nodiscard]] bool RequireValidRoad();
    // The first start and last end station into edtSsta / edtEsta (onlyZero: only an edit
    // whose text is exactly "0").
    void SetDefaultStations(bool onlyZero);
    void HideEdgeColumns(double left, double right);
    // After anything replaced the road or a part of it (an apply, an open, a reset): the station
    // table and the set-out results of the road before go, and the start and end stations are
    // the new road's.
    void ResetCoordPages();
    // Runs the station list or table as long work (progress and cancel in the status bar); a
    // cancelled work leaves both station grids empty.
    void RunStationWork(const std::function<void()>& work);
    void SaveMemo(QPlainTextEdit* memo);

    // ---- calculator commands of the menu and tool bar (app/main/Calculators.cpp)
    void BindCalculators();
    void pmAngleClick(QObject* Sender);
    void pmParamAClick(QObject* Sender);
    void pmParamXClick(QObject* Sender);
    // tool bar "A": the clothoid parameter calculator.
    void AdvGlowButton29Click(QObject* Sender);
    // tool bar "X": the cubic-parabola parameter calculator.
    void AdvGlowButton30Click(QObject* Sender);
    // tool bar "각": the angle conversion calculator.
    void AdvGlowButton31Click(QObject* Sender);

    // ---- drawing settings, display switches and DXF saves (app/drawing/DrawingCommands.cpp)
    void BindDrawingCommands();
    void pmDrawOptionClick(QObject* Sender);
    // tool bar "보기옵션": the drawing settings (as the menu's "도면 표시").
    void AdvGlowButton28Click(QObject* Sender);
    void ShowNorthArrow(int view, bool on);
    void ShowScaleBar(int view, bool on);
    void SaveViewDXF(int view);
    void pmDXFRodClick(QObject* Sender);
    void pmDXFEleClick(QObject* Sender);
    // "DXF 저장" of the element page: saves the plan drawing as DXF.
    void btnDXFAddClick(QObject* Sender);
    // "DXF 저장" of the vertical element page: saves the profile drawing as DXF.
    void AdvGlowButton23Click(QObject* Sender);

signals:
    // The window closed for good (the user confirmed quitting): the entry ends the loop.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The edge hit test of the borderless window: resize cursors and resizing (ViewMessages.cpp).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildApplicationMenu();
    void BindFormParts();
    void DockViews(TDockPanel* planSite, TDockPanel* profileSite);
    TStatusNote* FStatusNote = nullptr; // a child of the status bar
};

// ---- globals of the main unit
extern TF1* F1;
extern roadcore::TRoad* Road;
extern TfPaintBox* PlanView;
extern TfPaintBox* ProfileView;
extern TfPaintBox* XSectionView;
extern int ViewsCreated;
extern int FormShownOnce;
extern unsigned char AllowUndock;
extern int ActiveView;
extern int GridBlockCopy;
extern double XSScaleY;
// The IP records of the last applied IP table of the clothoid or cubic-parabola type.
extern std::vector<tagIP> IPList;
// The IP records of the last applied IP table of the subway type.
extern std::vector<tagIPSub> IPSubList;

// The texts of the block-copy panel of the status bar.
inline const QString BlockCopyOffText = QStringLiteral("그리드 블럭 복사 모드 [OFF]");
inline const QString BlockCopyOnText = QStringLiteral("그리드 블럭 복사 모드 [ON]");
