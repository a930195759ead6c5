// The horizontal element page of the main window: the editing rules of the element table
// GridHA, its check, the build of the road from it, the refill from the road, the apply "적 용"
// and the resets; and the concentric reference grid ArcGrid2 with its reference search. The
// table logic is ElementTable.h, the reference CSReference.h; the handlers here read the
// controls, call them, and redraw.

#include <QCheckBox>
#include <QPushButton>
#include <optional>

#include "CSReference.h"
#include "ElementTable.h"
#include "Fm1.h"
#include "RoadForApply.h"
#include "FmAzim.h"
#include "FmParamA.h"
#include "IPGeometry.h"
#include "LongWork.h"
#include "fmPaintBox.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

void TF1::BindElementPage() {
    // Designed widths: 90 pixels (the grid's default) but for radius, direction and transition.
    // px: the radius, the direction ("반시계") and the transition ("접선->곡선") fit their columns.
    constexpr int RadiusColWidth = 50, DirColWidth = 49, TransColWidth = 68;
    GridHA->SetColWidths(segtable::colRadius, RadiusColWidth);
    GridHA->SetColWidths(segtable::colDir, DirColWidth);
    GridHA->SetColWidths(segtable::colTrans, TransColWidth);
    connect(AdvGlowButton6, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton6Click(AdvGlowButton6); }); });
    connect(AdvGlowButton11, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton11Click(AdvGlowButton11); }); });
    connect(pmInitRod, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmInitRodClick(pmInitRod); }); });
    // clicked: the user's click only; a check state set from code fires nothing.
    connect(cbArcGrid2, &QCheckBox::clicked, this,
            [this] { HandlerGuard([&] { cbArcGrid2Click(cbArcGrid2); }); });
    GridHA->OnGetEditorType = [this](int col, int row, platform::TEditorType& editor) {
        HandlerGuard([&] { GridHAGetEditorType(GridHA, col, row, editor); });
    };
    GridHA->OnCanEditCell = [this](int row, int col, bool& canEdit) {
        HandlerGuard([&] { GridHACanEditCell(GridHA, row, col, canEdit); });
    };
    GridHA->OnDblClickCell = [this](int row, int col) {
        HandlerGuard([&] { GridHADblClickCell(GridHA, row, col); });
    };
}

// ---------------------------------------------------------------------------------------------
// Editing rules

void TF1::GridHAGetEditorType(QObject*, int ACol, int ARow, platform::TEditorType& AEditor) {
    if (ARow < 1) return;
    const QStringList* items = nullptr;
    if (ACol == segtable::colKind)
        items = HSegTypeList.get();
    else if (ACol == segtable::colDir)
        items = DirectionList.get();
    else if (ACol == segtable::colTrans)
        items = TransitionList.get();
    if (!items) return;
    AEditor = platform::TEditorType::edComboList;
    GridHA->ClearComboString();
    for (const QString& item : *items)
        GridHA->AddComboString(item);
}

void TF1::GridHACanEditCell(QObject*, int ARow, int ACol, bool& CanEdit) {
    // Block copy: the grids do not edit, and this handler leaves the grid's answer alone.
    if (GridBlockCopy) return;
    ErrorGuard("0012", [&] {
        CanEdit = true;
        if (ARow < 1) return;
        if (segtable::CellClosedForKind(GridHA->Cells(segtable::colKind, ARow), ACol)) CanEdit = false;
        if (ARow >= 2 && ACol == segtable::colStaE) segtable::PrefillStartFromRowAbove(*GridHA, ARow);
    });
}

void TF1::GridHADblClickCell(QObject*, int ARow, int ACol) {
    ErrorGuard("0013", [&] {
        if (ARow < 1) return;
        const roadcore::THKind kind = segtable::KindOfText(GridHA->Cells(segtable::colKind, ARow));
        const bool straight = kind == roadcore::THKind::Line || kind == roadcore::THKind::LineCS;
        const bool circular = kind == roadcore::THKind::Circle || kind == roadcore::THKind::CircleCS;
        const bool clothoid = kind == roadcore::THKind::Clothoid;
        const bool cubic = kind == roadcore::THKind::Cubic;
        // The calculators open prefilled from the row, beside the window; they write nothing back.
        if ((clothoid || cubic) && ACol == segtable::colParam) {
            const double length = StrToFloat(GridHA->Cells(segtable::colStaE, ARow)) -
                                  StrToFloat(GridHA->Cells(segtable::colStaS, ARow));
            auto* dialog = new TFParam(this);
            dialog->ParamMode = clothoid ? 0 : 1;
            dialog->edtCL->setText(FormatFloat(NumFormats[4], length));
            dialog->edtR->setText(GridHA->Cells(segtable::colRadius, ARow));
            dialog->show();
        } else if ((clothoid || cubic) && ACol == segtable::colAzimuth) {
            auto* dialog = new TFAzim(this);
            dialog->edtSN->setText(GridHA->Cells(segtable::colN1, ARow));
            dialog->edtSE->setText(GridHA->Cells(segtable::colE1, ARow));
            dialog->edtEN->setText(GridHA->Cells(segtable::colN2, ARow));
            dialog->edtEE->setText(GridHA->Cells(segtable::colE2, ARow));
            dialog->show();
        } else if (ACol == segtable::colStaE && (straight || circular)) {
            double sta = 0.0;
            if (!segtable::EndStationFromPoints(*GridHA, ARow, circular, sta)) {
                MessageBoxA(nullptr, "잘못된 입력입니다.", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
                return;
            }
            GridHA->SetCells(segtable::colStaE, ARow, FormatFloat(NumFormats[4], sta));
        }
        if (ARow >= 2 && ACol == segtable::colStaS) segtable::CopyStartFromRowAbove(*GridHA, ARow);
    });
}

// ---------------------------------------------------------------------------------------------
// Check, build, apply and reset

namespace {

// The reference values at sta, as GetCSArcRef gives them; std::nullopt when reading the
// reference grid was refused with a message.
std::optional<QString> ReferenceOrRefusal(TF1& form, double sta) {
    // A start station that is no number raises the conversion error to the caller.
    const double startSta = StrToFloat(form.edIPArcSSta2->text());
    std::vector<tagIP> list;
    const int count = form.ReadArcGrid2(list);
    if (count < 0) return std::nullopt;
    if (count < 2) return QString();
    return csref::ReferenceAt(list, startSta, sta);
}

} // namespace

bool TF1::CheckSegGrid() {
    return segtable::CheckSegGrid(*GridHA, [this](double sta) {
        // The reading named what is wrong with the reference rows: nothing more is said.
        const std::optional<QString> reference = ReferenceOrRefusal(*this, sta);
        if (!reference) throw segtable::TRefusalShown{};
        return *reference;
    });
}

bool TF1::CalcHAlignFromSeg() {
    if (!Road) Road = roadcore::CreateTRoad();
    // The whole table is laid before anything of the road changes.
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    QString why;
    if (const int badRow = segtable::BuildRoadFromSegGrid(*GridHA, *laid, &why); badRow > 0) {
        const QString text = why.isEmpty() ? QStringLiteral("%1 번째 줄의 데이터를 확인하시오").arg(badRow)
                                           : QStringLiteral("%1 번째 줄: ").arg(badRow) + why;
        MessageBoxA(nullptr, text.toUtf8().constData(), "확인", MB_OK | MB_TOPMOST);
        return false;
    }
    // Every row agrees with itself and starts where the row before ends, a curve tangent to its
    // neighbours; a station break, a straight's station equation or a kink between straights
    // typed into the table is laid only when the user says so (once for the apply), one the road
    // already holds without a question.
    const segtable::TSegConsistency check =
        segtable::CheckLaidRows(*laid, *Road, segtable::RowPrecisions(*GridHA, laid->nH));
    if (check.BadRow > 0) {
        MessageBoxA(nullptr, segtable::RefusalText(*GridHA, check).toUtf8().constData(), "확인", MB_OK | MB_TOPMOST);
        return false;
    }
    if (!check.Asks.isEmpty() &&
        MessageBoxA(nullptr, segtable::LaidRowsQuestion(check.Asks).toUtf8().constData(), "확인",
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TOPMOST) != IDYES)
        return false;
    if (!HandOverArcList()) return false;
    // The refill of the road held, applied unedited, keeps that road: the four decimals it was
    // written with would only move it (and turn a short straight off its leg).
    if (segtable::ShowsRoad(*GridHA, *Road)) return true;
    // An element table apply lays what its check accepted whole: once the check has passed,
    // every row starts at the end point of the row before (the concentric and subway kinds keep
    // their own points).
    const roadcore::TScratchRoad closed = roadcore::ScratchRoad();
    const bool laidClosed = segtable::BuildRoadFromSegGrid(*GridHA, *closed, nullptr, true) == 0;
    ipcalc::ReplaceHorizontalElements(*Road, laidClosed ? *closed : *laid);
    return true;
}

bool TF1::HandOverArcList() {
    // Only when the reference input is shown and switched on, and the grid has a complete row;
    // otherwise the road keeps its arc list.
    if (ArcGrid2->isHidden() || !cbArcGrid2->isChecked()) return true;
    QStringList lines;
    if (!ArcLinesOrRefuse(lines)) return false;
    if (!lines.isEmpty()) csref::WriteArcList(*Road, lines);
    return true;
}

void TF1::AdvGlowButton6Click(QObject*) {
    ErrorGuard("0037", [&] {
        const TRoadForApply road;
        // The check's reference search rewrites the arc list, and a table that passes the check
        // gets its references in column 12: a table the build refuses puts both back.
        const std::vector<roadcore::TAddStr> keptArcs = Road->CSArcList;
        QStringList keptReferences;
        for (int r = 0; r < GridHA->RowCount(); ++r)
            keptReferences << GridHA->Cells(segtable::colExtra, r);
        if (!CheckSegGrid() || !CalcHAlignFromSeg()) {
            Road->CSArcList = keptArcs;
            for (int r = 0; r < GridHA->RowCount(); ++r)
                GridHA->SetCells(segtable::colExtra, r, keptReferences[r]);
            return;
        }
        Road->CalcLength();
        FillSegGrid();
        repaint();
        if (PlanView) PlanView->ResetDrawing();
        DrawIPPolygon();
        DrawPlanView();
        ResetCoordPages();
    });
}

void TF1::AdvGlowButton11Click(QObject* Sender) {
    pmInitRodClick(Sender);
}

void TF1::pmInitRodClick(QObject*) {
    if (PlanView) PlanView->ResetDrawing();
    if (Road) Road->ClearN();
    ResetCoordPages();
    for (platform::TAdvStringGrid* g : {GridHA, ArcGrid2}) {
        g->BeginUpdate();
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCells(c, r, QString());
        g->EndUpdate();
    }
}

// ---------------------------------------------------------------------------------------------
// Refill from the road

void TF1::FillSegGrid() {
    if (!Road || Road->nH < 1) return;
    segtable::FillSegGridFromRoad(*GridHA, *Road, TLongWork::Progress());
    // Nothing here throws but the failure to allocate, which the handler's guard reports.
    const QStringList lines = csref::ReadArcList(*Road);
    if (lines.size() < 3) return;
    for (QWidget* w : std::initializer_list<QWidget*>{ArcGrid2, lblArcGrid2, edIPArcSSta2, bbArcGrid2})
        w->show();
    cbArcGrid2->setChecked(true);
    QString start;
    csref::FillArcGrid(*ArcGrid2, start, lines);
    edIPArcSSta2->setText(start);
}

// ---------------------------------------------------------------------------------------------
// Concentric reference

void TF1::cbArcGrid2Click(QObject*) {
    const bool on = cbArcGrid2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ArcGrid2, lblArcGrid2, edIPArcSSta2, bbArcGrid2})
        w->setVisible(on);
}

int TF1::ReadArcGrid2(std::vector<tagIP>& list) {
    // The reading and the line check show their own refusals.
    const int count = csref::ReadArcGridRecords(*ArcGrid2, list);
    if (count < 0) return -1;
    // Reading the grid also rewrites the road's arc list while the input is shown and on.
    if (count > 0 && Road && !ArcGrid2->isHidden() && cbArcGrid2->isChecked()) {
        QStringList lines;
        if (!ArcLinesOrRefuse(lines)) return -1;
        if (!lines.isEmpty()) csref::WriteArcList(*Road, lines);
    }
    return count;
}

bool TF1::ArcLinesOrRefuse(QStringList& lines) {
    const int badRow = csref::ArcListLines(*ArcGrid2, edIPArcSSta2->text(), lines);
    if (badRow == 0) return true;
    MessageBoxA(nullptr, csref::RowMessage(badRow).toUtf8().constData(), "주의", MB_OK | MB_TOPMOST);
    return false;
}

QString TF1::GetCSArcRef(double sta) {
    return ReferenceOrRefusal(*this, sta).value_or(QString());
}
