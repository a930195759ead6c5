// The two profile pages of the main window: the VIP page (VGrid) and the vertical element page
// (LGrid), with their applies "적 용", their resets and the element table's editing rules. The
// table logic is VerticalTables.h; the handlers here read the controls, call it, refill LGrid
// from the road and redraw the profile.

#include "Fm1.h"
#include "VerticalTables.h"
#include "fmPaintBox.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

void TF1::BindVerticalPages() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{AdvGlowButton8, AdvGlowButton9, AdvGlowButton17, AdvGlowButton25})
        w->setEnabled(true);
    pmInitVIP->setEnabled(true);
    pmInitEle->setEnabled(true);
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

void TF1::CalcVAlignFromVIP() {
    if (!Road) return;
    Road->ClearVN();
    try {
        std::vector<int> gridRows;
        const std::vector<roadcore::DP4> vips = vtables::ReadVIPGrid(*VGrid, gridRows);
        const int overlap = vtables::BuildProfileFromVIPs(*Road, vips);
        if (overlap < 0) return;
        // The VIP's own row names it, also when a row before it was left out.
        const QString text = VGrid->Cells(0, gridRows[static_cast<std::size_t>(overlap)]) +
                             QStringLiteral(" 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.");
        MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    } catch (...) {
        // The build ends where it failed, without a message; what was added stays.
    }
}

void TF1::CalcVAlignFromSeg() {
    if (!Road) return;
    Road->ClearVN();
    try {
        vtables::BuildProfileFromElements(*Road, *LGrid);
    } catch (...) {
    }
}

void TF1::FillVSegGrid() {
    if (!Road) return;
    try {
        vtables::FillVSegGrid(*LGrid, *Road, NumFormats);
    } catch (...) {
    }
}

void TF1::ApplyProfile(void (TF1::*build)()) {
    if (!Road) Road = roadcore::CreateTRoad();
    (this->*build)();
    Road->CalcLength();
    FillVSegGrid();
    repaint();
    if (ProfileView) ProfileView->ResetDrawing();
    DrawVIPPolygon();
    DrawProfileView();
}

void TF1::AdvGlowButton8Click(QObject*) {
    ErrorGuard("0040", [&] { ApplyProfile(&TF1::CalcVAlignFromVIP); });
}

void TF1::AdvGlowButton9Click(QObject*) {
    ErrorGuard("0045", [&] { ApplyProfile(&TF1::CalcVAlignFromSeg); });
}

void TF1::pmInitVIPClick(QObject*) {
    if (ProfileView) ProfileView->ResetDrawing();
    if (Road) Road->ClearVN();
    vtables::EmptyCells(*VGrid);
}

void TF1::pmInitEleClick(QObject*) {
    if (ProfileView) ProfileView->ResetDrawing();
    if (Road) Road->ClearVN();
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
