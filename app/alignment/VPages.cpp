// The two profile pages of the main window: the VIP page (VGrid) and the vertical element page
// (LGrid), with their applies "적 용", their resets and the element table's editing rules. The
// table logic is VerticalTables.h; the handlers here read the controls, call it, refill LGrid
// from the road and redraw the profile.

#include <QScopedValueRollback>
#include <QStringList>

#include "Fm1.h"
#include "RoadForApply.h"
#include "VerticalTables.h"
#include "fmPaintBox.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

void TF1::BindVerticalPages() {
    connect(AdvGlowButton8, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton8Click(AdvGlowButton8); }); });
    connect(AdvGlowButton9, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton9Click(AdvGlowButton9); }); });
    connect(AdvGlowButton17, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton17Click(AdvGlowButton17); }); });
    connect(AdvGlowButton25, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton25Click(AdvGlowButton25); }); });
    connect(pmInitVIP, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmInitVIPClick(pmInitVIP); }); });
    connect(pmInitEle, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmInitEleClick(pmInitEle); }); });
    LGrid->OnGetEditorType = [this](int col, int row, platform::TEditorType& editor) {
        HandlerGuard([&] { LGridGetEditorType(LGrid, col, row, editor); });
    };
    LGrid->OnCanEditCell = [this](int row, int col, bool& canEdit) {
        HandlerGuard([&] { LGridCanEditCell(LGrid, row, col, canEdit); });
    };
    LGrid->OnDblClickCell = [this](int row, int col) {
        HandlerGuard([&] { LGridDblClickCell(LGrid, row, col); });
    };
}

namespace {

void Warn(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

// The message naming a row; with what disagrees in it when the check said.
QString RowMessage(int row, const QString& detail = QString()) {
    if (!detail.isEmpty()) return QStringLiteral("%1 번째 줄: ").arg(row) + detail;
    return QStringLiteral("%1 번째 줄의 데이터를 확인하시오").arg(row);
}

// A profile that starts before the plan or runs past its end has no road under those stations,
// and one that starts after the plan's start or ends before its end leaves stations of the road
// without an elevation: the pages' applies ask once before it replaces the road's profile (No,
// the default, keeps everything). Without a plan there is nothing to hold it against.
bool ProfileEndsAccepted(const roadcore::TRoad& road, const roadcore::TRoad& laid) {
    if (road.HSeg.empty() || laid.VSeg.empty()) return true;
    const double planStart = road.HSeg.front()->StaS, planEnd = road.HSeg.back()->StaE;
    const double start = laid.VSeg.front()->StaStart, end = laid.VSeg.back()->StaEnd;
    const auto f3 = [](double v) { return QString::number(v, 'f', 3); };
    QStringList off;
    if (start < planStart - roadcore::TolConsistency)
        off << QStringLiteral("시점 %1 이 평면선형의 시점 %2 보다 앞에").arg(f3(start), f3(planStart));
    else if (start > planStart + roadcore::TolConsistency)
        off << QStringLiteral("시점 %1 이 평면선형의 시점 %2 보다 뒤에").arg(f3(start), f3(planStart));
    if (end > planEnd + roadcore::TolConsistency)
        off << QStringLiteral("종점 %1 이 평면선형의 종점 %2 보다 뒤에").arg(f3(end), f3(planEnd));
    else if (end < planEnd - roadcore::TolConsistency)
        off << QStringLiteral("종점 %1 이 평면선형의 종점 %2 보다 앞에").arg(f3(end), f3(planEnd));
    if (off.isEmpty()) return true;
    const QString text = QStringLiteral("종단선형의 ") + off.join(QStringLiteral(", ")) +
                         QStringLiteral(" 있습니다.\n\n그대로 적용하겠습니까?");
    return MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                       MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) == IDYES;
}

} // namespace

// Both builds lay the whole profile into a scratch road first: a table that is refused leaves
// the road's profile, the element table and the drawing as they were.
bool TF1::CalcVAlignFromVIP() {
    if (!Road) return false;
    std::vector<int> gridRows;
    std::vector<roadcore::DP4> vips;
    QString detail;
    if (const int bad = vtables::ReadVIPGrid(*VGrid, vips, gridRows, &detail); bad > 0) {
        Warn(RowMessage(bad, detail));
        return false;
    }
    // A profile needs two VIPs; fewer would leave the road without one.
    if (vips.size() < 2) {
        Warn(QStringLiteral("VIP 를 2개 이상 입력하세요"));
        return false;
    }
    // The profile begins and ends at the first and last VIP: no curve can be centred there.
    for (const std::size_t i : {std::size_t{0}, vips.size() - 1})
        if (vips[i].DpLen != 0.0) {
            Warn(VGrid->Cells(0, gridRows[i]) + QStringLiteral(" : 처음과 마지막 VIP 에는 곡선장을 입력할 수 없습니다"));
            return false;
        }
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    const int refused = vtables::BuildProfileFromVIPs(*laid, vips, &detail);
    if (refused >= 0) {
        const int row = gridRows[static_cast<std::size_t>(refused)];
        Warn(detail.isEmpty() ? VGrid->Cells(0, row) +
                                    QStringLiteral(" 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.")
                              : RowMessage(row, detail));
        return false;
    }
    if (AskProfileEnds && !ProfileEndsAccepted(*Road, *laid)) return false;
    vtables::ReplaceVerticalElements(*Road, *laid);
    return true;
}

bool TF1::CalcVAlignFromSeg() {
    if (!Road) return false;
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    // Cells the user left as the refill wrote them keep the road's values.
    const vtables::TShownProfile shown{Road, NumFormats[3], NumFormats[4]};
    QString detail;
    if (const int bad = vtables::BuildProfileFromElements(*laid, *LGrid, &detail, shown); bad > 0) {
        Warn(RowMessage(bad, detail));
        return false;
    }
    // An emptied table would delete the profile without a word.
    if (laid->nV == 0) {
        Warn(QStringLiteral("입력된 선형이 없습니다."));
        return false;
    }
    if (AskProfileEnds && !ProfileEndsAccepted(*Road, *laid)) return false;
    vtables::ReplaceVerticalElements(*Road, *laid);
    return true;
}

void TF1::FillVSegGrid() {
    if (!Road) return;
    vtables::FillVSegGrid(*LGrid, *Road, NumFormats);
}

void TF1::ApplyProfile(bool (TF1::*build)(), bool* laid) {
    const TRoadForApply road;
    if (!(this->*build)()) return;
    if (laid) *laid = true;
    Road->CalcLength();
    FillVSegGrid();
    repaint();
    if (ProfileView) ProfileView->ResetDrawing();
    DrawVIPPolygon();
    DrawProfileView();
    ResetCoordPages();
}

void TF1::AdvGlowButton8Click(QObject*) {
    const QScopedValueRollback ask(AskProfileEnds, true);
    ApplyVIPTable();
}

bool TF1::ApplyVIPTable() {
    bool laid = false;
    ErrorGuard("0040", [&] { ApplyProfile(&TF1::CalcVAlignFromVIP, &laid); });
    if (laid) KeepLaidTables(false, true);
    return laid;
}

void TF1::AdvGlowButton9Click(QObject*) {
    const QScopedValueRollback ask(AskProfileEnds, true);
    ErrorGuard("0045", [&] { ApplyProfile(&TF1::CalcVAlignFromSeg); });
}

void TF1::pmInitVIPClick(QObject*) {
    if (ProfileView) ProfileView->ResetDrawing();
    if (Road) Road->ClearVN();
    ResetCoordPages();
    vtables::EmptyCells(*VGrid);
}

void TF1::pmInitEleClick(QObject*) {
    if (ProfileView) ProfileView->ResetDrawing();
    if (Road) Road->ClearVN();
    ResetCoordPages();
    vtables::EmptyCells(*LGrid);
}

void TF1::AdvGlowButton17Click(QObject* Sender) {
    pmInitVIPClick(Sender);
}

void TF1::AdvGlowButton25Click(QObject* Sender) {
    pmInitEleClick(Sender);
}

void TF1::LGridGetEditorType(QObject*, int ACol, int ARow, platform::TEditorType& AEditor) {
    if (ARow < 1 || ACol != vtables::lcKind || !VSegTypeList) return;
    AEditor = platform::TEditorType::edComboList;
    LGrid->ClearComboString();
    for (const QString& item : *VSegTypeList)
        LGrid->AddComboString(item);
}

void TF1::LGridCanEditCell(QObject*, int ARow, int ACol, bool& CanEdit) {
    if (GridBlockCopy) return;
    ErrorGuard("0014", [&] { vtables::LGridCanEdit(*LGrid, ARow, ACol, CanEdit); });
}

void TF1::LGridDblClickCell(QObject*, int ARow, int ACol) {
    vtables::LGridDblClick(*LGrid, ARow, ACol);
}
