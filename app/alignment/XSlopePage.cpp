// The cross-slope page of the main window: the lane counts and the table's columns, the apply
// "적 용" into the road's cross-slope sections with the pavement edges on the plan, the refill
// from the road, the lane mirror commands of the table's context menu, the cross section of a
// clicked row or of the station edit, and the reset. The table logic is XSlopeTable.h.

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include "Fm1.h"
#include "RoadForApply.h"
#include "VerticalTables.h"
#include "XSlopeTable.h"
#include "fmPaintBox.h"
#include "platform/cad/CadColor.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

namespace {

void Warn(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

void AskForLaneCounts() {
    MessageBoxA(nullptr, "횡단구배 차선수를 입력하세요.", "확인", MB_OK | MB_TOPMOST);
}

// Lane count of a side from its combo: item index + 1, 0 when no item is chosen.
int LaneCount(const QComboBox* combo) {
    return combo->currentIndex() + 1;
}

} // namespace

void TF1::BindXSlopePage() {
    // activated: the user's choice only; an item index set from code (the refill) fires nothing.
    for (QComboBox* combo : {cbCharosuL, cbCharosuR})
        connect(combo, &QComboBox::activated, this,
                [this, combo] { HandlerGuard([&] { cbCharosuLChange(combo); }); });
    connect(AdvGlowButton32, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton32Click(AdvGlowButton32); }); });
    connect(AdvGlowButton35, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton35Click(AdvGlowButton35); }); });
    connect(AdvGlowButton37, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton37Click(AdvGlowButton37); }); });
    connect(pmInitXte, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmInitXteClick(pmInitXte); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<QAction**, const char*> items[] = {
        {&N1, "---->"}, {&N2, "<----"}, {&N3, ">>>>>"}, {&N4, "<<<<<"}};
    for (const auto& [action, caption] : items)
        *action = PopupMenu1->addAction(QString::fromLatin1(caption));
    N1->setObjectName(QStringLiteral("N1"));
    N2->setObjectName(QStringLiteral("N2"));
    N3->setObjectName(QStringLiteral("N3"));
    N4->setObjectName(QStringLiteral("N4"));
    connect(N1, &QAction::triggered, this, [this] { HandlerGuard([&] { N1Click(N1); }); });
    connect(N2, &QAction::triggered, this, [this] { HandlerGuard([&] { N2Click(N2); }); });
    connect(N3, &QAction::triggered, this, [this] { HandlerGuard([&] { N3Click(N3); }); });
    connect(N4, &QAction::triggered, this, [this] { HandlerGuard([&] { N4Click(N4); }); });
    GridXS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridXS, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(GridXS->viewport()->mapToGlobal(pos)); });

    GridXS->OnClickCell = [this](int row, int col) {
        HandlerGuard([&] { GridXSClickCell(GridXS, row, col); });
    };
    GridXS->OnGetCellColor = [this](int row, int col, QColor& background) {
        HandlerGuard([&] { GridXSGetCellColor(GridXS, row, col, background); });
    };
    GridXS2->OnGetCellColor = [this](int row, int col, QColor& background) {
        HandlerGuard([&] { GridXSGetCellColor(GridXS2, row, col, background); });
    };
    // The table is sized to its columns from the start, not only after a lane count changes.
    BuildXSlopeGridColumns();
}

void TF1::BuildXSlopeGridColumns() {
    if (cbCharosuL->currentIndex() < 0 || cbCharosuR->currentIndex() < 0) {
        AskForLaneCounts();
        return;
    }
    xstable::LayOutColumns(*GridXS, LaneCount(cbCharosuL), LaneCount(cbCharosuR));
    // The columns fit their texts, and the grid is as wide as its columns.
    GridXS->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < GridXS->ColCount(); ++c)
        width += GridXS->ColWidths(c);
    width += GridXS->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, GridXS) +
             2 * GridXS->frameWidth() + 5;
    GridXS->setFixedWidth(width);
}

void TF1::cbCharosuLChange(QObject*) {
    BuildXSlopeGridColumns();
}

void TF1::AdvGlowButton32Click(QObject*) {
    const TRoadForApply road;
    int used = 0;
    QString detail;
    const int bad = xstable::CheckXSlopeTable(*GridXS, used, &detail);
    if (bad > 0) {
        Warn(detail.isEmpty() ? QString::number(bad) + QStringLiteral(" 번째 줄 입력 문제가 있습니다.")
                              : QStringLiteral("%1 번째 줄: ").arg(bad) + detail);
        return;
    }
    // The road's cross slope lies between sections: an empty table would leave the old sections
    // in the road beside an empty table, and one section gives a slope at its station only.
    if (used < 1) {
        Warn(QStringLiteral("입력된 횡단구배가 없습니다."));
        return;
    }
    if (used < 2) {
        Warn(QStringLiteral("횡단구배는 시작과 끝, 두 개 이상의 스테이션에 입력하십시오."));
        return;
    }
    // No guard of its own: a margin that is no number is reported by the default display,
    // before anything of the road changes.
    const double margin = StrToFloat(edXSlopeMargin->text());
    switch (xstable::ApplyXSlopeRows(*Road, *GridXS, used, LaneCount(cbCharosuL), LaneCount(cbCharosuR))) {
    case xstable::TXSApply::NoLanes:
        AskForLaneCounts();
        return;
    case xstable::TXSApply::Refused:
        Warn(QStringLiteral("자료에 문제가 있습니다."));
        return;
    case xstable::TXSApply::Applied:
        break;
    }
    if (Road->nXL == Road->nXR) {
        Road->XSlopeMargin = margin;
        DrawXSlopeEdges();
    } else {
        Warn(QStringLiteral("좌위 자료 갯수가 틀립니다."));
        Road->ClearXSlope();
    }
    ResetCoordPages();
}

void TF1::FillXSlopeGrid() {
    if (!Road) return;
    vtables::EmptyCells(*GridXS);
    int maxLeft = 0, maxRight = 0;
    xstable::MaxPieceCounts(*Road, maxLeft, maxRight);
    if (maxLeft > 0 && maxRight > 0) {
        // Sections from a file may have more pieces than the lists offer lanes: the table shows
        // the first two of each side.
        const QSignalBlocker blockLeft(cbCharosuL), blockRight(cbCharosuR);
        cbCharosuL->setCurrentIndex(std::min(maxLeft, static_cast<int>(cbCharosuL->count())) - 1);
        cbCharosuR->setCurrentIndex(std::min(maxRight, static_cast<int>(cbCharosuR->count())) - 1);
        BuildXSlopeGridColumns();
    }
    GridXS->SetRowCount(2);
    xstable::FillXSlopeRows(*GridXS, *Road);
}

void TF1::MirrorXSlopeLanes(bool toRight, bool allRows) {
    const int tag = GridXS->Tag();
    const int col = GridXS->Col();
    if (toRight ? col >= tag : col <= tag) return;
    if (allRows) {
        const int rows = xstable::StationRows(*GridXS);
        for (int r = 1; r <= rows; ++r)
            xstable::MirrorLanes(*GridXS, r, toRight);
    } else if (GridXS->Row() >= 1) {
        xstable::MirrorLanes(*GridXS, GridXS->Row(), toRight);
    }
    GridXS->viewport()->update();
}

void TF1::N1Click(QObject*) {
    MirrorXSlopeLanes(true, false);
}

void TF1::N2Click(QObject*) {
    MirrorXSlopeLanes(false, false);
}

void TF1::N3Click(QObject*) {
    MirrorXSlopeLanes(true, true);
}

void TF1::N4Click(QObject*) {
    MirrorXSlopeLanes(false, true);
}

void TF1::GridXSClickCell(QObject*, int ARow, int) {
    ErrorGuard("0057", [&] {
        const int tag = GridXS->Tag();
        if (ARow < 1 || tag <= 0) return;
        const QString text = GridXS->Cells(tag, ARow);
        if (!platform::CellFilled(text)) return;
        double station = 0.0;
        try {
            station = StrToFloat(text);
        } catch (const EConvertError&) {
            return;
        }
        edXSSta->setText(text);
        DrawCrossSection(station);
    });
}

void TF1::GridXSGetCellColor(QObject*, int, int ACol, QColor& ABrush) {
    if (ACol == GridXS->Tag()) ABrush = platform::cad::ColorToQColor(platform::cad::clMedGray);
}

void TF1::AdvGlowButton35Click(QObject*) {
    DrawCrossSection(StrToFloat(edXSSta->text()));
}

void TF1::pmInitXteClick(QObject*) {
    if (!Road) return;
    Road->ClearXSlope();
    ResetCoordPages();
    if (PlanView) {
        PlanView->DeleteDXFEntitiesOfLayer(QStringLiteral("_XSLOPE"));
        PlanView->ZoomExtents();
    }
    if (XSectionView) XSectionView->ResetDrawing();
    vtables::EmptyCells(*GridXS);
    vtables::EmptyCells(*GridXS2);
}

void TF1::AdvGlowButton37Click(QObject* Sender) {
    pmInitXteClick(Sender);
}
