// The horizontal IP page of the main window: the IP type and the grid layouts, the cell check,
// the apply "적 용" and the reset. The table logic is IPGrid.h, the geometry IPGeometry.h; the
// handlers here read the controls, call them, and redraw.

#include <QComboBox>
#include <QSignalBlocker>

#include "Fm1.h"
#include "RoadForApply.h"
#include "GridCells.h"
#include "IPGeometry.h"
#include "IPGrid.h"
#include "PassGeometry.h"
#include "PlanDrawing.h"
#include "StartStation.h"
#include "SubwayIP.h"
#include "fmPaintBox.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

std::vector<tagIP> IPList;

namespace {

// The Tag of a control that the class library would carry (a label or a combo box).
constexpr const char* TagProperty = "Tag";
// The start-station box's text as designed: the reset puts it back, so that the next apply has
// a station to start from.
const QString DefaultStartStation = QStringLiteral("0.0");

void Warn(const QString& text, bool taskModal) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                MB_OK | MB_TOPMOST | (taskModal ? MB_TASKMODAL : 0));
}

} // namespace

int TF1::IPCalcState() const {
    return lblIPType->property(TagProperty).toInt();
}

void TF1::SetIPCalcState(int state) {
    lblIPType->setProperty(TagProperty, state);
}

void TF1::BindHIPPage() {
    SetIPCalcState(0);
    cbIPType->setProperty(TagProperty, cbIPType->currentIndex());
    // activated: the user's choice only; an item index set from code fires nothing.
    connect(cbIPType, &QComboBox::activated, this,
            [this] { HandlerGuard([&] { cbIPTypeChange(cbIPType); }); });
    connect(AdvGlowButton5, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton5Click(AdvGlowButton5); }); });
    connect(btnImport, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { btnImportClick(btnImport); }); });
    connect(pmInitIP, &QAction::triggered, this, [this] { HandlerGuard([&] { pmInitIPClick(pmInitIP); }); });
    HIPGrid->OnCellValidate = [this](int col, int row, QString& value, bool& valid) {
        HandlerGuard([&] { HIPGridCellValidate(HIPGrid, col, row, value, valid); });
    };
}

void TF1::cbIPTypeChange(QObject*) {
    ErrorGuard("0007", [&] {
        SetIPGridLayout();
        cbIPType->setProperty(TagProperty, cbIPType->currentIndex());
    });
}

void TF1::SetIPGridLayout() {
    if (ipgrid::CountFilledCells(*HIPGrid, 4) >= 4 &&
        MessageBoxA(
            nullptr,
            "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?",
            "주의", MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) != IDYES) {
        const QSignalBlocker block(cbIPType);
        cbIPType->setCurrentIndex(cbIPType->property(TagProperty).toInt());
        return;
    }
    SetIPCalcState(0);
    int index = cbIPType->currentIndex();
    if (index < ipgrid::ipClothoid || index > ipgrid::ipSubway) {
        index = ipgrid::ipClothoid;
        const QSignalBlocker block(cbIPType);
        cbIPType->setCurrentIndex(index);
    }
    ipgrid::LayOutIPGrid(*HIPGrid, index);
    ArcGrid->hide();
    lblArcGrid->hide();
    edIPArcSSta->hide();
    bbArcGrid->hide();
}

void TF1::HIPGridCellValidate(QObject*, int ACol, int ARow, QString& Value, bool&) {
    ErrorGuard("0017", [&] { ipgrid::ValidateIPCell(*HIPGrid, ACol, ARow, Value); });
}

int TF1::CheckIPGrid(int& bpRow, int& epRow) {
    SetIPCalcState(0);
    return ipgrid::CheckIPGrid(*HIPGrid, cbIPType->currentIndex() >= 0, bpRow, epRow);
}

int TF1::ReadIPGrid(int ipType, int bpRow, int epRow, std::vector<tagIP>& list) {
    return ipgrid::ReadIPGrid(*HIPGrid, ipType, bpRow, epRow, list);
}

void TF1::AdvGlowButton5Click(QObject*) {
    ApplyIPTable();
}

bool TF1::ApplyIPTable() {
    const TRoadForApply road;
    // The state belongs to the road's plan: a refused table leaves it as the last laid one set
    // it, so that the save and the report format still follow that plan.
    const int keptState = IPCalcState();
    auto keepLaidPlan = [&] {
        SetIPCalcState(keptState);
        // No table laid before this one is known: the refused one is not the plan's either.
        if (!plandrawing::LaidIPRows(*HIPGrid)) plandrawing::KeepLaidIPRows(*HIPGrid, std::vector<QStringList>());
    };
    SetIPCalcState(0);
    const int ipType = cbIPType->currentIndex();
    int bpRow = -1, epRow = -1;
    if (CheckIPGrid(bpRow, epRow) == -1) {
        keepLaidPlan();
        return false;
    }
    // The plan, the element table and the IP lists as they were, put back unless the new plan
    // is laid and passes through the element table: an apply is whole or nothing.
    const roadcore::TScratchRoad kept = roadcore::ScratchRoad();
    ipcalc::SwapHorizontalElements(*Road, *kept);
    const std::vector<QStringList> keptTable = SaveCells(*GridHA);
    std::vector<tagIP> read;
    std::vector<tagIPSub> readSub;
    int result = 0;
    ErrorGuard("0031", [&] {
        QString notStation;
        const std::optional<double> startSta = ipgrid::ReadStartStation(edIPSSta->text(), notStation);
        if (!startSta) {
            Warn(notStation, true);
            return;
        }
        // A reading that fails has named its row already: one message for one fault.
        const int count = ipType == ipgrid::ipSubway ? ReadSubwayIPGrid(bpRow, epRow, readSub)
                                                     : ReadIPGrid(ipType, bpRow, epRow, read);
        if (count == 0) Warn(QStringLiteral("IP 자료에 이상이 있습니다.!"), true);
        if (count <= 0) return;
        result = ipType == ipgrid::ipSubway ? CalcHAlignFromSubwayIP(readSub, *startSta, kept.get())
                                            : CalcHAlignFromIP(read, *startSta);
    });
    bool rebuilt = false;
    if (result > 0) {
        // The IP page lays the road its pass computed, not a rebuild of the element table's
        // four-decimal refill: each element starts at the exact end point of the one before
        // (after a straight too short to lay, or an overlap the IP digits explain, the next curve
        // starts where the road ends), a straight between two curves lies on its IP leg, and the
        // whole road passes the element table's element and joint rules, a fault named by its
        // IP. The element table shows that road to four decimals, and the refill applied
        // unedited keeps it.
        ErrorGuard("0032", [&] {
            Road->CalcLength();
            FillSegGrid();
            if (!HandOverArcList()) return;
            rebuilt = true;
            // The lists keep the records of the last apply that was laid: the IP reports print
            // them beside the plan of that apply.
            if (ipType == ipgrid::ipSubway)
                IPSubList = std::move(readSub);
            else
                IPList = std::move(read);
            // The IP polygon is this table's until another is laid or read.
            plandrawing::KeepLaidIPRows(*HIPGrid, plandrawing::IPPolygonRows(*HIPGrid));
            Road->CalcLength();
            if (PlanView) PlanView->ResetDrawing();
            DrawIPPolygon();
            DrawPlanView();
        });
    }
    if (rebuilt) {
        ResetCoordPages();
        // The subway type's apply asks questions of its own: its table is not laid again at an
        // open, so it is never saved as the plan's source.
        if (ipType != ipgrid::ipSubway) KeepLaidTables(true, false);
        return true;
    }
    ipcalc::SwapHorizontalElements(*Road, *kept);
    keepLaidPlan();
    if (result > 0) {
        // The new plan was refused by the element table: its lengths and table go too.
        Road->CalcLength();
        RestoreCells(*GridHA, keptTable);
    }
    return false;
}

void TF1::RestoreIPCalcState() {
    SetIPCalcState(0);
    const int ipType = cbIPType->currentIndex();
    if (ipType < ipgrid::ipClothoid || ipType > ipgrid::ipSubway) return;
    // The check names the ends and rewrites the radii: it runs on a copy of the table.
    platform::TAdvStringGrid table;
    table.SetColCount(HIPGrid->ColCount());
    RestoreCells(table, SaveCells(*HIPGrid));
    int bpRow = -1, epRow = -1;
    QString fault;
    if (ipgrid::CheckIPGrid(table, true, bpRow, epRow, &fault) == -1) return;
    double startSta = 0.0;
    try {
        startSta = StrToFloat(edIPSSta->text());
    } catch (const EConvertError&) {
        return;
    }
    roadcore::TRoad laid;
    int state = 0;
    QString message;
    if (ipType == ipgrid::ipSubway) {
        std::vector<tagIPSub> read;
        if (subway::ReadSubwayIPGrid(table, bpRow, epRow, read, &fault) <= 0 ||
            subway::CalcHAlignFromSubwayIP(laid, read, startSta, state, message) <= 0)
            return;
        IPSubList = std::move(read);
    } else {
        std::vector<tagIP> read;
        if (ipgrid::ReadIPGrid(table, ipType, bpRow, epRow, read, &fault) <= 0 ||
            ipcalc::CalcHAlignFromIP(laid, read, startSta, state, message) <= 0)
            return;
        IPList = std::move(read);
    }
    SetIPCalcState(state);
}

void TF1::btnImportClick(QObject* Sender) {
    pmInitIPClick(Sender);
}

void TF1::pmInitIPClick(QObject*) {
    if (PlanView) PlanView->ResetDrawing();
    switch (cbIPType->currentIndex()) {
    case ipgrid::ipClothoid:
    case ipgrid::ipCubic:
        edIPSSta->setText(DefaultStartStation);
        IPList.clear();
        break;
    case ipgrid::ipSubway:
        edIPSSta->setText(DefaultStartStation);
        IPSubList.clear();
        break;
    default:
        break;
    }
    if (Road) Road->ClearN();
    ResetCoordPages();
    plandrawing::KeepLaidIPRows(*HIPGrid, std::nullopt);
    HIPGrid->BeginUpdate();
    for (int r = 1; r < HIPGrid->RowCount(); ++r)
        for (int c = 0; c < HIPGrid->ColCount(); ++c)
            HIPGrid->SetCells(c, r, QString());
    HIPGrid->EndUpdate();
}

// ---------------------------------------------------------------------------------------------
// Alignment from IPs

int TF1::CalcHAlignFromIP(std::vector<tagIP>& list, double startSta) {
    if (!Road) Road = roadcore::CreateTRoad();
    int state = IPCalcState();
    QString message;
    const int result = ipcalc::CalcHAlignFromIP(*Road, list, startSta, state, message);
    SetIPCalcState(state);
    if (result < 0 && !message.isEmpty()) Warn(message, true);
    return result;
}

bool TF1::CalcSimpleCurveAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R,
                              ipcalc::TSimpleCurve& out) {
    return ipcalc::CalcSimpleCurveAtIP(B, I, F, R, out);
}

bool TF1::CalcClothoidAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R, double A1,
                           double A2, ipcalc::TTransitionGroup& out) {
    return ipcalc::CalcClothoidAtIP(B, I, F, R, A1, A2, out);
}

bool TF1::CalcCubicAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R, double X1,
                        double X2, ipcalc::TTransitionGroup& out) {
    return ipcalc::CalcCubicAtIP(B, I, F, R, X1, X2, out);
}

bool TF1::CalcClothoidFromArc(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R, double A2,
                              ipcalc::TIPPoint EC, ipcalc::TLeavingTransition& out) {
    return ipcalc::CalcClothoidFromArc(B, I, F, R, A2, EC, out);
}

bool TF1::CalcCubicFromArc(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R, double X,
                           ipcalc::TIPPoint EC, ipcalc::TLeavingTransition& out) {
    return ipcalc::CalcCubicFromArc(B, I, F, R, X, EC, out);
}

bool TF1::CalcEggCurveAtIP(ipcalc::TIPPoint B, ipcalc::TIPPoint I, ipcalc::TIPPoint F, double R, double R2,
                           double A, ipcalc::TEggPart& out) {
    return ipcalc::CalcEggCurveAtIP(B, I, F, R, R2, A, out);
}
