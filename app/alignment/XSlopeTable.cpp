// The cross-slope table: its columns, the check and the apply into the road's cross-slope
// sections, the refill from the road and the mirror of lanes from one side to the other.

#include "XSlopeTable.h"

#include <algorithm>
#include <cmath>

#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"
#include "roadcore/RoadValue.h"
#include "roadcore/TScratchRoad.h"

namespace xstable {

namespace {

using platform::CellEmpty;
using platform::CellFilled;

// Writes a cell only when its column exists: a section read from a file may have more pieces
// than the table has lanes.
void Put(platform::TAdvStringGrid& grid, int col, int row, const QString& text) {
    if (col >= 0 && col < grid.ColCount()) grid.SetCells(col, row, text);
}

void PutPieces(platform::TAdvStringGrid& grid, int row, const roadcore::CXSlopeSeg& s, bool left) {
    const int tag = grid.Tag();
    const int dir = left ? -1 : 1;
    // Every piece the grid has columns for (Put skips the others): the page's table shows two
    // lanes a side at most, as the lane-count lists offer; the template export lays out more.
    for (int k = 0; k < s.Count; ++k) {
        const int width = left ? tag - 1 - 2 * k : tag + 1 + 2 * k;
        Put(grid, width, row, FloatToStr(s.Width[k]));
        Put(grid, width + dir, row, FloatToStr(s.SlopePct[k]));
    }
}

} // namespace

QStringList ColumnTitles(int left, int right) {
    QStringList titles;
    for (int n = left; n >= 1; --n)
        titles << QString::number(n) + QStringLiteral("_좌측[%]")
               << QString::number(n) + QStringLiteral("_좌측[m]");
    titles << QStringLiteral("스테이션[m]");
    for (int n = 1; n <= right; ++n)
        titles << QString::number(n) + QStringLiteral("_우측[m]")
               << QString::number(n) + QStringLiteral("_우측[%]");
    return titles;
}

void LayOutColumns(platform::TAdvStringGrid& grid, int left, int right) {
    grid.SetColCount(2 * left + 2 * right + 1);
    grid.SetTag(2 * left);
    grid.SetTitles(ColumnTitles(left, right));
}

int LeftLanes(const platform::TAdvStringGrid& grid) {
    return std::max(grid.Tag(), 0) / 2;
}

int RightLanes(const platform::TAdvStringGrid& grid) {
    return std::max(grid.ColCount() - grid.Tag() - 1, 0) / 2;
}

int StationRows(const platform::TAdvStringGrid& grid) {
    int r = 1;
    while (r < grid.RowCount() && !CellEmpty(grid.Cells(grid.Tag(), r)))
        ++r;
    return r - 1;
}

int CheckXSlopeTable(const platform::TAdvStringGrid& grid, int& usedRows, QString* detail) {
    const int tag = grid.Tag();
    usedRows = 0;
    const int rows = StationRows(grid);
    // The table ends at a row without station only when that row is wholly empty: a row with
    // lanes typed but no station is named rather than dropped with the rows below it.
    if (rows + 1 < grid.RowCount() && !grid.RowBlank(rows + 1, 0, grid.ColCount() - 1)) return rows + 1;
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            try {
                const double v = StrToFloat(grid.Cells(c, r));
                if (!roadcore::WithinRoad(v)) {
                    if (detail) *detail = QString::fromStdString(roadcore::DescribeRoadValue(v));
                    return r;
                }
            } catch (const EConvertError&) {
                return r;
            }
        }
    auto complete = [&](int r, int a, int b) {
        return CellFilled(grid.Cells(a, r)) && CellFilled(grid.Cells(b, r));
    };
    while (usedRows < rows) {
        const int r = usedRows + 1;
        if (!complete(r, tag - 1, tag - 2) && !complete(r, tag + 1, tag + 2)) break;
        ++usedRows;
    }
    // Stations ascend, each far enough from the one before for the road to keep both sections.
    for (int r = 2; r <= usedRows; ++r)
        if (!(StrToFloat(grid.Cells(tag, r)) - StrToFloat(grid.Cells(tag, r - 1)) >=
              roadcore::TolXSlopeStation))
            return r;
    return 0;
}

TXSApply ApplyXSlopeRows(roadcore::TRoad& road, const platform::TAdvStringGrid& grid, int usedRows,
                         int leftCount, int rightCount) {
    if (leftCount < 1 || rightCount < 1) return TXSApply::NoLanes;
    // The sections are built into a scratch road and swapped in only when the road took every
    // one of them: a refused table leaves the road's cross slopes as they were.
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    const int tag = grid.Tag();
    for (int r = 1; r <= usedRows; ++r) {
        const double sta = StrToFloat(grid.Cells(tag, r));
        bool ok = laid->AddXSlope(sta, leftCount, true) && laid->AddXSlope(sta, rightCount, false);
        for (int k = 0; ok && tag - 2 - 2 * k >= 0; ++k)
            ok = laid->AddXSlopeDist(sta, 0.0, StrToFloat(grid.Cells(tag - 2 - 2 * k, r)),
                                     StrToFloat(grid.Cells(tag - 1 - 2 * k, r)), k, true);
        for (int k = 0; ok && tag + 2 + 2 * k < grid.ColCount(); ++k)
            ok = laid->AddXSlopeDist(sta, 0.0, StrToFloat(grid.Cells(tag + 2 + 2 * k, r)),
                                     StrToFloat(grid.Cells(tag + 1 + 2 * k, r)), k, false);
        if (!ok) return TXSApply::Refused;
    }
    road.ClearXSlope();
    road.XSlopeL.swap(laid->XSlopeL);
    road.XSlopeR.swap(laid->XSlopeR);
    road.nXL = static_cast<int>(road.XSlopeL.size());
    road.nXR = static_cast<int>(road.XSlopeR.size());
    laid->nXL = static_cast<int>(laid->XSlopeL.size());
    laid->nXR = static_cast<int>(laid->XSlopeR.size());
    return TXSApply::Applied;
}

void MaxPieceCounts(const roadcore::TRoad& road, int& maxLeft, int& maxRight) {
    maxLeft = maxRight = 0;
    for (const roadcore::CXSlopeSeg* s : road.XSlopeL)
        maxLeft = std::max(maxLeft, s->Count);
    for (const roadcore::CXSlopeSeg* s : road.XSlopeR)
        maxRight = std::max(maxRight, s->Count);
}

void FillXSlopeRows(platform::TAdvStringGrid& grid, const roadcore::TRoad& road) {
    const int tag = grid.Tag();
    grid.BeginUpdate();
    for (std::size_t j = 0; j < road.XSlopeL.size(); ++j) {
        const int row = static_cast<int>(j) + 1;
        Put(grid, tag, row, FloatToStr(road.XSlopeL[j]->Sta));
        PutPieces(grid, row, *road.XSlopeL[j], true);
        grid.SetRowCount(grid.RowCount() + 1);
    }
    for (const roadcore::CXSlopeSeg* s : road.XSlopeR) {
        int row = -1;
        const int rows = StationRows(grid);
        for (int r = 1; r <= rows && row < 0; ++r) {
            try {
                if (std::fabs(StrToFloat(grid.Cells(tag, r)) - s->Sta) < roadcore::TolXSlopeStation) row = r;
            } catch (const EConvertError&) {
            }
        }
        if (row < 0) {
            // No left section at this station: the section gets the empty last row, with its
            // station, and the table a new empty row.
            row = grid.RowCount() - 1;
            Put(grid, tag, row, FloatToStr(s->Sta));
            grid.SetRowCount(grid.RowCount() + 1);
        }
        PutPieces(grid, row, *s, false);
    }
    grid.EndUpdate();
}

void MirrorLanes(platform::TAdvStringGrid& grid, int row, bool toRight) {
    const int tag = grid.Tag();
    const int lanes = std::min(LeftLanes(grid), RightLanes(grid));
    for (int n = 1; n <= lanes; ++n) {
        const int leftWidth = tag - 2 * n + 1, leftSlope = tag - 2 * n;
        const int rightWidth = tag + 2 * n - 1, rightSlope = tag + 2 * n;
        if (toRight) {
            grid.SetCells(rightWidth, row, grid.Cells(leftWidth, row));
            grid.SetCells(rightSlope, row, grid.Cells(leftSlope, row));
        } else {
            grid.SetCells(leftWidth, row, grid.Cells(rightWidth, row));
            grid.SetCells(leftSlope, row, grid.Cells(rightSlope, row));
        }
    }
}

} // namespace xstable
