// The IP table: layouts, cell check, table check and reading.

#include "IPGrid.h"

#include <cmath>
#include <exception>

#include "CellPrecision.h"
#include "StrictCell.h"

#include "geocalc/geocalc.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/ProjectFile.h"

namespace ipgrid {

namespace {

using platform::CellEmpty;
using platform::CellFilled;
using platform::TBlanks;
using tablecells::StrictCell;
using tablecells::TBadRow;
using cellprecision::HalfUnit;

// Magnitudes below this are zero (radii and parameters of the table).
constexpr double ZeroValue = 0.000001;
// Rows of an emptied IP table, the titles included: room to type a table of a few IPs.
constexpr int IPGridRows = 20;
// m: the longest distance between consecutive IPs.
constexpr double MaxIPDistance = 10000.0;

void Warn(const QString& text, bool taskModal, QString* fault = nullptr) {
    if (fault) {
        *fault = text;
        return;
    }
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                MB_OK | MB_TOPMOST | (taskModal ? MB_TASKMODAL : 0));
}

QString RowText(int row) {
    return QString::number(row);
}

QString Magnitude4(double v) {
    return FormatFloat(QStringLiteral("0.0000"), std::fabs(v));
}

int FindColumn(const platform::TAdvStringGrid& grid, const QString& title) {
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Cells(c, 0) == title) return c;
    return -1;
}

const QString TitleR = QStringLiteral("R");
const QString TitleR2 = QStringLiteral("R2");

} // namespace

int CountFilledCells(const platform::TAdvStringGrid& grid, int limit) {
    int count = 0;
    for (int r = 1; r < grid.RowCount() && count < limit; ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            if (CellFilled(grid.Cells(c, r))) ++count;
    return count;
}

void LayOutIPGrid(platform::TAdvStringGrid& grid, int ipType) {
    grid.BeginUpdate();
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
    QStringList titles;
    switch (ipType) {
    case ipCubic:
        titles = {"IP 명", "N", "E", "R", "X"};
        break;
    case ipSubway:
        titles = {"IP 명",        "N",       "E",      "R",      "IP Sta",
                  "L 완화곡선장", "A' 외측", "B 내측", "D 궤간", "IA [dms]"};
        break;
    default:
        titles = {"IP 명", "N", "E", "R", "A1", "A2", "R2"};
        break;
    }
    grid.SetColCount(static_cast<int>(titles.size()));
    grid.SetRowCount(IPGridRows);
    grid.SetTitles(titles);
    grid.EndUpdate();
}

void ValidateIPCell(const platform::TAdvStringGrid& grid, int col, int row, QString& value) {
    if (row == 0) return;
    if (col == 0) {
        value = value.toUpper();
        if (row == 1) value = QStringLiteral("BP");
    }
    const QString title = grid.Cells(col, 0);
    if ((title == TitleR || title == TitleR2) && row >= 2 && grid.Cells(0, row) != QStringLiteral("EP") &&
        CellFilled(grid.Cells(col, row))) {
        // Only a number is rewritten: "3OO" must not become a radius of 3 m.
        try {
            value = Magnitude4(StrToFloat(value));
        } catch (const EConvertError&) {
        }
    }
}

namespace {

QString NameCell(const platform::TAdvStringGrid& grid, int r) {
    return grid.Cells(0, r);
}
QString NCell(const platform::TAdvStringGrid& grid, int r) {
    return grid.Cells(1, r);
}
QString ECell(const platform::TAdvStringGrid& grid, int r) {
    return grid.Cells(2, r);
}

// The first fault of the table's names and points: BP or EP more than once, a row below the
// first with a point but no name, or with a name but half a point. The empty text when none.
QString NamesAndPointsFault(const platform::TAdvStringGrid& grid) {
    const int rows = grid.RowCount();
    int bpCount = 0, epCount = 0;
    for (int r = 1; r < rows; ++r) {
        if (NameCell(grid, r).compare(QStringLiteral("BP"), Qt::CaseInsensitive) == 0) ++bpCount;
        if (NameCell(grid, r).compare(QStringLiteral("EP"), Qt::CaseInsensitive) == 0) ++epCount;
    }
    if (bpCount > 1 && NameCell(grid, 1).compare(QStringLiteral("BP"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("BP 데이터에 이상이 있습니다.");
    if (epCount > 1) return QStringLiteral("EP 데이터가 2개 이상 있습니다.");
    for (int r = 1; r < rows; ++r) {
        if (CellEmpty(NameCell(grid, r), TBlanks::Two) && CellFilled(NCell(grid, r), TBlanks::Two) &&
            CellFilled(ECell(grid, r), TBlanks::Two)) {
            if (r >= 2) return RowText(r) + QStringLiteral(" 번째 IP 이름이 없습니다");
            break;
        }
    }
    // The project file holds names in a field of code page 949: a name it cannot hold whole could
    // not be saved as typed.
    for (int r = 1; r < rows; ++r) {
        switch (projectfile::NameFault(NameCell(grid, r).toStdString())) {
        case projectfile::TNameFault::None:
            break;
        case projectfile::TNameFault::NoCp949Form:
            return RowText(r) + QStringLiteral(" 번째 IP 이름에 저장할 수 없는 문자가 있습니다");
        case projectfile::TNameFault::TooLong:
            return RowText(r) + QStringLiteral(" 번째 IP 이름이 너무 깁니다 (영문 49자, 한글 24자까지)");
        case projectfile::TNameFault::ControlCharacter:
            return RowText(r) + QStringLiteral(" 번째 IP 이름에 제어 문자가 있습니다");
        }
    }
    for (int r = 1; r < rows; ++r) {
        if (CellFilled(NameCell(grid, r), TBlanks::Two) &&
            (CellEmpty(NCell(grid, r), TBlanks::Two) || CellEmpty(ECell(grid, r), TBlanks::Two))) {
            if (r >= 2) return RowText(r) + QStringLiteral(" 번째 N,E 값이 완전하지 않습니다");
            break;
        }
    }
    return {};
}

// Empties the cells of columns 3 and above that hold one blank.
void EmptyBlankCells(platform::TAdvStringGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 3; c < grid.ColCount(); ++c)
            if (grid.Cells(c, r) == platform::BlankText(TBlanks::One)) grid.SetCells(c, r, QString());
}

// Rewrites the radius cells as magnitudes of four decimals, row by row. The fault (a radius
// that is no number, a first radius of 0 beside a second one), or the empty text.
QString NormaliseRadii(platform::TAdvStringGrid& grid) {
    const int rows = grid.RowCount();
    try {
        const int colR = FindColumn(grid, TitleR);
        const int colR2 = FindColumn(grid, TitleR2);
        if (colR >= 0) {
            for (int r = 1; r < rows; ++r) {
                if (CellEmpty(grid.Cells(colR, r))) continue;
                const double v = std::fabs(StrictCell(grid.Cells(colR, r), r));
                if (v < ZeroValue && colR2 >= 0 && CellFilled(grid.Cells(colR2, r)))
                    return NameCell(grid, r) + QStringLiteral(" 첫 반지름은  0.0 이 될 수 없습니다.");
                grid.SetCells(colR, r, Magnitude4(v));
            }
        }
        if (colR2 >= 0) {
            for (int r = 1; r < rows; ++r)
                if (!CellEmpty(grid.Cells(colR2, r)))
                    grid.SetCells(colR2, r, Magnitude4(StrictCell(grid.Cells(colR2, r), r)));
        }
    } catch (const TBadRow& bad) {
        return RowText(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다.");
    }
    return {};
}

// Finds and names the BP row (the first unnamed or "BP" row of a point) and the EP row (the
// row named "EP", or the last row of a point when there are three or more). False unless BP
// comes before EP.
bool MarkEnds(platform::TAdvStringGrid& grid, int& bpRow, int& epRow) {
    const int rows = grid.RowCount();
    for (int r = 1; r < rows && CellFilled(NCell(grid, r)) && CellFilled(ECell(grid, r)); ++r) {
        if (CellEmpty(NameCell(grid, r)) || NameCell(grid, r) == QStringLiteral("BP")) {
            grid.SetCells(0, r, QStringLiteral("BP"));
            bpRow = r;
            break;
        }
    }
    for (int r = 1; r < rows; ++r) {
        if (!CellFilled(NCell(grid, r)) || !CellFilled(ECell(grid, r))) {
            if (r >= 3) {
                grid.SetCells(0, r - 1, QStringLiteral("EP"));
                epRow = r - 1;
            }
            break;
        }
        if (NameCell(grid, r) == QStringLiteral("EP")) {
            epRow = r;
            break;
        }
    }
    return bpRow > 0 && epRow > 0 && bpRow < epRow;
}

// The fault of the points from BP to EP (two consecutive IPs too far apart, a coordinate that
// is no number), or the empty text.
QString DistanceFault(const platform::TAdvStringGrid& grid, int bpRow, int epRow) {
    try {
        double e1 = StrictCell(ECell(grid, bpRow), bpRow), n1 = StrictCell(NCell(grid, bpRow), bpRow);
        for (int r = bpRow + 1; r <= epRow; ++r) {
            const double n2 = StrictCell(NCell(grid, r), r), e2 = StrictCell(ECell(grid, r), r);
            if (getDist(e1, n1, e2, n2) > MaxIPDistance)
                return QStringLiteral("IP간의 거리가 10KM 이상입니다.");
            e1 = e2;
            n1 = n2;
        }
    } catch (const TBadRow& bad) {
        // A coordinate that is no number: named like the other checks name their rows.
        return RowText(bad.Row) + QStringLiteral(" 번째 N,E 값이 완전하지 않습니다");
    }
    return {};
}

} // namespace

int FirstFilledRow(const platform::TAdvStringGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!grid.RowBlank(r, 0, grid.ColCount() - 1)) return r;
    return 1;
}

namespace {

// Moves the rows from the first filled one up to row 1; the rows left below are emptied.
void RaiseToFirstFilledRow(platform::TAdvStringGrid& grid) {
    const int first = FirstFilledRow(grid);
    if (first <= 1) return;
    const int shift = first - 1;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, r + shift < grid.RowCount() ? grid.Cells(c, r + shift) : QString());
}

} // namespace

int CheckIPGrid(platform::TAdvStringGrid& grid, bool typeSelected, int& bpRow, int& epRow, QString* faultOut) {
    bpRow = -1;
    epRow = -1;
    RaiseToFirstFilledRow(grid);
    if (!typeSelected) {
        Warn(QStringLiteral("IP 유형 선택되지 않았습니다."), false, faultOut);
        return -1;
    }
    // Each step runs only when those before it found no fault; the first fault is shown.
    QString fault = NamesAndPointsFault(grid);
    if (fault.isEmpty()) {
        EmptyBlankCells(grid);
        fault = NormaliseRadii(grid);
    }
    if (fault.isEmpty() && !MarkEnds(grid, bpRow, epRow))
        fault = QStringLiteral("BP / EP 데이터에 이상이 있습니다.");
    if (fault.isEmpty()) fault = DistanceFault(grid, bpRow, epRow);
    if (!fault.isEmpty()) {
        Warn(fault, false, faultOut);
        return -1;
    }
    return 1;
}

namespace {

// The texts of one IP row as typed; the type decision may move a parameter between A1 and A2.
struct TIPRowTexts {
    QString Name, R, A1, A2, R2;
};

// The curve type of a row from which of its cells are filled (the cubic layout has no A2 and no
// R2), with radiusFromR2 set when the row's radius is its second one. The empty type, with the
// fault in fault, for a row that cannot be laid.
QString RowType(TIPRowTexts& t, bool cubic, bool& radiusFromR2, QString& fault) {
    const double valR = StrToFloatLenient(t.R);
    const double valR2 = StrToFloatLenient(t.R2);
    const double valA1 = StrToFloatLenient(t.A1);
    const double valA2 = StrToFloatLenient(t.A2);
    auto zero = [](double v) { return std::fabs(v) < ZeroValue; };
    radiusFromR2 = false;
    fault.clear();
    QString type;
    if (cubic) {
        if (CellEmpty(t.R) && CellEmpty(t.A1))
            type = IPTypeText(TIPCurve::Line);
        else if (CellFilled(t.R) && CellEmpty(t.A1))
            type = IPTypeText(TIPCurve::Arc);
        else if (CellFilled(t.R) && CellFilled(t.A1))
            type = IPTypeText(TIPCurve::Cubic);
    } else if (CellEmpty(t.R) && CellEmpty(t.A1) && CellEmpty(t.A2)) {
        type = IPTypeText(TIPCurve::Line);
    } else if (CellFilled(t.R) && CellEmpty(t.A1) && CellEmpty(t.A2)) {
        type = IPTypeText(TIPCurve::Arc);
        if (zero(valR)) fault = t.Name + QStringLiteral(" 단곡선의 반지름이 0 입니다.");
    } else if (CellFilled(t.R) && CellFilled(t.R2) && (CellFilled(t.A1) || CellFilled(t.A2))) {
        type = IPTypeText(TIPCurve::Egg);
        if (zero(valR) && !zero(valR2)) {
            // From the straight into the second radius: the larger text is the entering one.
            type = IPTypeText(TIPCurve::Clothoid);
            if (t.A1 < t.A2) {
                t.A1 = t.A2;
                t.A2.clear();
            }
            radiusFromR2 = true;
        } else if (zero(valR2) && !zero(valR)) {
            // From the first radius out to the straight.
            type = IPTypeText(TIPCurve::Clothoid);
            if (t.A1 > t.A2) {
                t.A2 = t.A1;
                t.A1.clear();
            }
        } else if (zero(valR) && zero(valR2)) {
            fault = t.Name + QStringLiteral(" 난형의 반지름이 0 입니다.");
        }
    } else if (CellFilled(t.R) && CellEmpty(t.R2) && (CellFilled(t.A1) || CellFilled(t.A2))) {
        type = IPTypeText(TIPCurve::Clothoid);
        if (zero(valR) || (zero(valA1) && zero(valA2)))
            fault = t.Name + QStringLiteral(" 클로소이드 반지름/파라미터 0 입니다.");
    }
    // A parameter without a radius lays nothing, and the points around it would be joined by a
    // kinked straight: refused, as is a parameter that no transition can have.
    if (fault.isEmpty() && type.isEmpty()) fault = t.Name + QStringLiteral(" 의 반지름이 없습니다.");
    return fault.isEmpty() ? type : QString();
}

} // namespace

int ReadIPGrid(platform::TAdvStringGrid& grid, int ipType, int bpRow, int epRow, TIPList& list,
               QString* faultOut) {
    list.clear();
    const bool cubic = ipType == ipCubic;
    try {
        for (int s = bpRow; s <= epRow; ++s) {
            TIPRowTexts t{grid.Cells(0, s), grid.Cells(3, s), grid.Cells(4, s),
                          cubic ? QString() : grid.Cells(5, s), cubic ? QString() : grid.Cells(6, s)};
            // Design reports write 0 for "no transition": the parameter is none, as an empty cell.
            for (QString* param : {&t.A1, &t.A2})
                if (CellFilled(*param) && std::fabs(StrictCell(*param, s)) < ZeroValue) param->clear();
            bool radiusFromR2 = false;
            QString fault;
            const QString type = RowType(t, cubic, radiusFromR2, fault);
            if (!fault.isEmpty()) {
                Warn(fault, true, faultOut);
                return -1;
            }
            tagIP rec;
            rec.Name = t.Name;
            rec.TypeText = type;
            rec.N = StrictCell(grid.Cells(1, s), s);
            rec.E = StrictCell(grid.Cells(2, s), s);
            if (CellFilled(t.R)) rec.R = StrictCell(t.R, s);
            if (CellFilled(t.R2)) rec.R2 = StrictCell(t.R2, s);
            if (CellFilled(t.A1)) rec.A1 = StrictCell(t.A1, s);
            if (CellFilled(t.A2)) rec.A2 = StrictCell(t.A2, s);
            if (radiusFromR2) rec.R = rec.R2;
            rec.PointTol = std::fmax(HalfUnit(grid.Cells(1, s)), HalfUnit(grid.Cells(2, s)));
            rec.RadiusTol = std::fmax(HalfUnit(t.R), HalfUnit(t.R2));
            rec.ParamTol = std::fmax(HalfUnit(t.A1), HalfUnit(t.A2));
            if ((CellFilled(t.A1) && !(rec.A1 > 0.0)) || (CellFilled(t.A2) && !(rec.A2 > 0.0))) {
                Warn(t.Name + QStringLiteral(" 의 파라미터는 0 보다 커야 합니다."), true, faultOut);
                return -1;
            }
            list.push_back(rec);
        }
    } catch (const TBadRow& bad) {
        Warn(RowText(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다."), false, faultOut);
        return -1;
    } catch (const std::exception&) {
        Warn(QStringLiteral("IP 자료에 이상이 있습니다.!"), true, faultOut);
        return -1;
    }
    return static_cast<int>(list.size());
}

} // namespace ipgrid
