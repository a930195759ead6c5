// The IP table: layouts, cell check, table check and reading.

#include "IPGrid.h"

#include <cmath>

#include "geocalc/geocalc.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

namespace ipgrid {

namespace {

const QString OneBlank = QStringLiteral(" ");
const QString TwoBlanks = QStringLiteral("  ");
// Magnitudes below this are zero (radii and parameters of the table).
constexpr double ZeroValue = 0.000001;
// m: the longest distance between consecutive IPs.
constexpr double MaxIPDistance = 10000.0;

bool TwoBlankEmpty(const QString& text) {
    return text < TwoBlanks;
}
bool TwoBlankFilled(const QString& text) {
    return text > TwoBlanks;
}

void Warn(const QString& text, bool taskModal) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                MB_OK | MB_TOPMOST | (taskModal ? MB_TASKMODAL : 0));
}

// A failing strict conversion of a cell of row: the class library's exception with the row.
struct TBadCell {
    int Row;
};

double Strict(const QString& text, int row) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        throw TBadCell{row};
    }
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

bool Empty(const QString& text) {
    return text < OneBlank;
}
bool Filled(const QString& text) {
    return text > OneBlank;
}

int CountFilledCells(const platform::TAdvStringGrid& grid, int limit) {
    int count = 0;
    for (int r = 1; r < grid.RowCount() && count < limit; ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            if (Filled(grid.Cells(c, r))) ++count;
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
    grid.SetRowCount(20);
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
        Filled(grid.Cells(col, row))) {
        // Only a number is rewritten: "3OO" must not become a radius of 3 m.
        try {
            value = Magnitude4(StrToFloat(value));
        } catch (const EConvertError&) {
        }
    }
}

int CheckIPGrid(platform::TAdvStringGrid& grid, bool typeSelected, int& bpRow, int& epRow) {
    bpRow = -1;
    epRow = -1;
    if (!typeSelected) {
        Warn(QStringLiteral("IP 유형 선택되지 않았습니다."), false);
        return -1;
    }
    const int rows = grid.RowCount();
    auto name = [&](int r) { return grid.Cells(0, r); };
    auto n = [&](int r) { return grid.Cells(1, r); };
    auto e = [&](int r) { return grid.Cells(2, r); };

    int bpCount = 0, epCount = 0;
    for (int r = 1; r < rows; ++r) {
        if (name(r).compare(QStringLiteral("BP"), Qt::CaseInsensitive) == 0) ++bpCount;
        if (name(r).compare(QStringLiteral("EP"), Qt::CaseInsensitive) == 0) ++epCount;
    }
    if (bpCount > 1 && name(1).compare(QStringLiteral("BP"), Qt::CaseInsensitive) != 0) {
        Warn(QStringLiteral("BP 데이터에 이상이 있습니다."), false);
        return -1;
    }
    if (epCount > 1) {
        Warn(QStringLiteral("EP 데이터가 2개 이상 있습니다."), false);
        return -1;
    }
    for (int r = 1; r < rows; ++r) {
        if (TwoBlankEmpty(name(r)) && TwoBlankFilled(n(r)) && TwoBlankFilled(e(r))) {
            if (r >= 2) {
                Warn(RowText(r) + QStringLiteral(" 번째 IP 이름이 없습니다"), false);
                return -1;
            }
            break;
        }
    }
    for (int r = 1; r < rows; ++r) {
        if (TwoBlankFilled(name(r)) && (TwoBlankEmpty(n(r)) || TwoBlankEmpty(e(r)))) {
            if (r >= 2) {
                Warn(RowText(r) + QStringLiteral(" 번째 N,E 값이 완전하지 않습니다"), false);
                return -1;
            }
            break;
        }
    }
    for (int r = 1; r < rows; ++r)
        for (int c = 3; c < grid.ColCount(); ++c)
            if (grid.Cells(c, r) == OneBlank) grid.SetCells(c, r, QString());

    try {
        const int colR = FindColumn(grid, TitleR);
        const int colR2 = FindColumn(grid, TitleR2);
        if (colR >= 0) {
            for (int r = 1; r < rows; ++r) {
                if (Empty(grid.Cells(colR, r))) continue;
                const double v = std::fabs(Strict(grid.Cells(colR, r), r));
                if (v < ZeroValue && colR2 >= 0 && Filled(grid.Cells(colR2, r))) {
                    Warn(name(r) + QStringLiteral(" 첫 반지름은  0.0 이 될 수 없습니다."), false);
                    return -1;
                }
                grid.SetCells(colR, r, Magnitude4(v));
            }
        }
        if (colR2 >= 0) {
            for (int r = 1; r < rows; ++r)
                if (!Empty(grid.Cells(colR2, r)))
                    grid.SetCells(colR2, r, Magnitude4(Strict(grid.Cells(colR2, r), r)));
        }
    } catch (const TBadCell& bad) {
        Warn(RowText(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다."), false);
        return -1;
    }

    for (int r = 1; r < rows && Filled(n(r)) && Filled(e(r)); ++r) {
        if (Empty(name(r)) || name(r) == QStringLiteral("BP")) {
            grid.SetCells(0, r, QStringLiteral("BP"));
            bpRow = r;
            break;
        }
    }
    for (int r = 1; r < rows; ++r) {
        if (!Filled(n(r)) || !Filled(e(r))) {
            if (r >= 3) {
                grid.SetCells(0, r - 1, QStringLiteral("EP"));
                epRow = r - 1;
            }
            break;
        }
        if (name(r) == QStringLiteral("EP")) {
            epRow = r;
            break;
        }
    }
    if (!(bpRow > 0 && epRow > 0 && bpRow < epRow)) {
        Warn(QStringLiteral("BP / EP 데이터에 이상이 있습니다."), false);
        return -1;
    }
    try {
        double e1 = Strict(e(bpRow), bpRow), n1 = Strict(n(bpRow), bpRow);
        for (int r = bpRow + 1; r <= epRow; ++r) {
            const double n2 = Strict(n(r), r), e2 = Strict(e(r), r);
            if (getDist(e1, n1, e2, n2) > MaxIPDistance) {
                Warn(QStringLiteral("IP간의 거리가 10KM 이상입니다."), false);
                return -1;
            }
            e1 = e2;
            n1 = n2;
        }
    } catch (const TBadCell& bad) {
        // A coordinate that is no number: named like the other checks name their rows.
        Warn(RowText(bad.Row) + QStringLiteral(" 번째 N,E 값이 완전하지 않습니다"), false);
        return -1;
    }
    return 1;
}

int ReadIPGrid(platform::TAdvStringGrid& grid, int ipType, int bpRow, int epRow, TIPList& list) {
    list.clear();
    const bool cubic = ipType == ipCubic;
    try {
        for (int s = bpRow; s <= epRow; ++s) {
            const QString name = grid.Cells(0, s);
            QString textR = grid.Cells(3, s);
            QString textA1 = grid.Cells(4, s);
            QString textA2 = cubic ? QString() : grid.Cells(5, s);
            QString textR2 = cubic ? QString() : grid.Cells(6, s);
            const double valR = StrToFloatLenient(textR);
            const double valR2 = StrToFloatLenient(textR2);
            const double valA1 = StrToFloatLenient(textA1);
            const double valA2 = StrToFloatLenient(textA2);
            auto zero = [](double v) { return std::fabs(v) < ZeroValue; };
            QString type;
            bool radiusFromR2 = false;
            if (cubic) {
                if (Empty(textR) && Empty(textA1))
                    type = QStringLiteral("직선");
                else if (Filled(textR) && Empty(textA1))
                    type = QStringLiteral("단곡선");
                else if (Filled(textR) && Filled(textA1))
                    type = QStringLiteral("3차포물선");
            } else if (Empty(textR) && Empty(textA1) && Empty(textA2)) {
                type = QStringLiteral("직선");
            } else if (Filled(textR) && Empty(textA1) && Empty(textA2)) {
                type = QStringLiteral("단곡선");
                if (zero(valR)) {
                    Warn(name + QStringLiteral(" 단곡선의 반지름이 0 입니다."), true);
                    return -1;
                }
            } else if (Filled(textR) && Filled(textR2) && (Filled(textA1) || Filled(textA2))) {
                type = QStringLiteral("난형곡선");
                if (zero(valR) && !zero(valR2)) {
                    // From the straight into the second radius: the larger text is the entering one.
                    type = QStringLiteral("클로소이드");
                    if (textA1 < textA2) {
                        textA1 = textA2;
                        textA2.clear();
                    }
                    radiusFromR2 = true;
                } else if (zero(valR2) && !zero(valR)) {
                    // From the first radius out to the straight.
                    type = QStringLiteral("클로소이드");
                    if (textA1 > textA2) {
                        textA2 = textA1;
                        textA1.clear();
                    }
                } else if (zero(valR) && zero(valR2)) {
                    Warn(name + QStringLiteral(" 난형의 반지름이 0 입니다."), true);
                    return -1;
                }
            } else if (Filled(textR) && Empty(textR2) && (Filled(textA1) || Filled(textA2))) {
                type = QStringLiteral("클로소이드");
                if (zero(valR) || (zero(valA1) && zero(valA2))) {
                    Warn(name + QStringLiteral(" 클로소이드 반지름/파라미터 0 입니다."), true);
                    return -1;
                }
            }
            // A parameter without a radius lays nothing, and the points around it would be joined
            // by a kinked straight: refused, as is a parameter that no transition can have.
            if (type.isEmpty()) {
                Warn(name + QStringLiteral(" 의 반지름이 없습니다."), true);
                return -1;
            }
            tagIP rec;
            rec.Name = name;
            rec.TypeText = type;
            rec.N = Strict(grid.Cells(1, s), s);
            rec.E = Strict(grid.Cells(2, s), s);
            if (Filled(textR)) rec.R = Strict(textR, s);
            if (Filled(textR2)) rec.R2 = Strict(textR2, s);
            if (Filled(textA1)) rec.A1 = Strict(textA1, s);
            if (Filled(textA2)) rec.A2 = Strict(textA2, s);
            if (radiusFromR2) rec.R = rec.R2;
            if ((Filled(textA1) && !(rec.A1 >= ZeroValue)) || (Filled(textA2) && !(rec.A2 >= ZeroValue))) {
                Warn(name + QStringLiteral(" 의 파라미터는 0 보다 커야 합니다."), true);
                return -1;
            }
            list.push_back(rec);
        }
    } catch (const TBadCell& bad) {
        Warn(RowText(bad.Row) + QStringLiteral(" 번째 데이터에 이상이 있습니다."), false);
        return -1;
    } catch (...) {
        Warn(QStringLiteral("IP 자료에 이상이 있습니다.!"), true);
        return -1;
    }
    return static_cast<int>(list.size());
}

} // namespace ipgrid
