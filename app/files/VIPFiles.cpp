// The VIP table file and the VIP report; see VIPFiles.h.

#include "VIPFiles.h"

#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

#include "Fm1.h"
#include "TextLines.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/LineReader.h"
#include "platform/win/MessageBox.h"

namespace vipfiles {

namespace {

const QString Blank2 = QStringLiteral("  ");
const QString EmptyCellText = QStringLiteral("__");

using textlines::ReadLines;
using textlines::SaveLines;

// Four decimals, fixed; a value that is not finite (a grade between two VIPs at one station)
// fails the write rather than being written as a number.
QString F4(double v) {
    if (!std::isfinite(v)) throw Exception(QStringLiteral("a value of the VIP report is not a number"));
    return FormatFloat(QStringLiteral("0.0000"), v);
}

QString LeftTrimmed(const QString& s) {
    int i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    return s.mid(i);
}

} // namespace

int WriteVIPFile(const QString& path, const platform::TAdvStringGrid& grid) {
    try {
        int n = 0;
        for (int r = 1; r < grid.RowCount() && !(grid.Cells(0, r) < Blank2) && !(grid.Cells(1, r) < Blank2);
             ++r)
            ++n;
        if (n < 2) return 0;
        const int c = grid.ColCount();
        QStringList lines = {QStringLiteral("VIP File 1.0"), QString::number(n), QString::number(c)};
        for (int r = 1; r <= n; ++r)
            for (int k = 0; k < c; ++k) {
                const QString text = grid.Cells(k, r);
                lines.append(text < Blank2 ? EmptyCellText : text);
            }
        lines.append(QStringLiteral("END"));
        return SaveLines(path, lines) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int WriteVPTFile(const QString& path, const platform::TAdvStringGrid& grid) {
    try {
        int n = 0;
        for (int r = 1; r < grid.RowCount() && !(grid.Cells(0, r) < Blank2) && !(grid.Cells(1, r) < Blank2) &&
                        !(grid.Cells(2, r) < Blank2);
             ++r)
            ++n;
        if (n < 2) return 0;
        auto sta = [&](int r) { return StrToFloatLenient(grid.Cells(1, r)); };
        auto elev = [&](int r) { return StrToFloatLenient(grid.Cells(2, r)); };
        const QString tab = QStringLiteral("\t");
        QStringList lines;
        for (int k = 1; k <= n; ++k) {
            const double s = sta(k), z = elev(k);
            const QString head =
                QStringLiteral("VIP%1  (").arg(k) + F4(s) + QStringLiteral(",") + F4(z) + QStringLiteral(")");
            if (k == 1 || k == n) {
                lines.append(head);
                continue;
            }
            const double len = StrToFloatLenient(grid.Cells(3, k));
            const double g1 = (z - elev(k - 1)) / (s - sta(k - 1));
            const double g2 = (elev(k + 1) - z) / (sta(k + 1) - s);
            const double half = len / 2;
            lines.append(head + tab + QStringLiteral(" Curve L = ") + F4(len));
            lines.append(tab + QStringLiteral(" BVC   (") + F4(s - half) + QStringLiteral(",") +
                         F4(z - half * g1) + QStringLiteral(")"));
            lines.append(tab + QStringLiteral(" EVC   (") + F4(s + half) + QStringLiteral(",") +
                         F4(z + half * g2) + QStringLiteral(")"));
            lines.append(tab + QStringLiteral(" Slope ") + F4(100 * g1) + QStringLiteral("% --> ") +
                         F4(100 * g2) + QStringLiteral("%"));
        }
        return SaveLines(path, lines) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int ReadVIPFile(const QString& path, platform::TAdvStringGrid& grid) {
    try {
        if (!FileExists(path)) return 0;
        QStringList lines;
        if (!ReadLines(path, lines)) return 0;
        // The counts as whole numbers, at least one row of one to the grid's columns, and every
        // cell there up to the closing "END": a cut file or counts no file holds are refused.
        bool rowsOk = false, colsOk = false;
        const int n = lines.value(1).trimmed().toInt(&rowsOk);
        const int c = lines.value(2).trimmed().toInt(&colsOk);
        const bool whole = !lines.isEmpty() && lines[0].contains(QStringLiteral("VIP File 1.0")) && rowsOk &&
                           colsOk && n >= 1 && c >= 1 && c <= grid.ColCount() &&
                           static_cast<long long>(n) * c + 3 < lines.size() &&
                           lines[3 + n * c].trimmed() == QStringLiteral("END");
        if (!whole) {
            MessageBoxA(nullptr, "VIP 파일이 아닙니다.", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
            return 0;
        }
        const textlines::TUpdateBracket bracket(grid);
        grid.SetRowCount(n + 1);
        int i = 3;
        for (int r = 1; r <= n; ++r)
            for (int k = 0; k < c; ++k, ++i)
                grid.SetCells(k, r, lines[i] == EmptyCellText ? QString() : lines[i]);
        return 1;
    } catch (...) {
        return 0;
    }
}

namespace {

bool NumberText(const QString& text, QString& out) {
    try {
        out = FloatToStr(StrToFloat(text));
        return true;
    } catch (...) {
        return false;
    }
}

// The VIP line of a report: "VIPk  (S,Z)", for an inner VIP followed by a tab and " Curve L
// = L". False for any other line (a cut or damaged report).
bool SplitVIPLine(const QString& line, int k, QString& sta, QString& elev, QString& len, bool& curve) {
    const QString head = QStringLiteral("VIP%1").arg(k);
    if (!line.startsWith(head) || line.size() == head.size() || line[head.size()] != QLatin1Char(' '))
        return false;
    const int open = line.indexOf(QLatin1Char('('), head.size());
    const int comma = open < 0 ? -1 : line.indexOf(QLatin1Char(','), open);
    const int close = comma < 0 ? -1 : line.indexOf(QLatin1Char(')'), comma);
    if (close < 0 || !line.mid(head.size(), open - head.size()).trimmed().isEmpty()) return false;
    if (!NumberText(line.mid(open + 1, comma - open - 1), sta) ||
        !NumberText(line.mid(comma + 1, close - comma - 1), elev))
        return false;
    const QString rest = line.mid(close + 1);
    curve = !rest.trimmed().isEmpty();
    if (!curve) {
        len = QStringLiteral("0");
        return true;
    }
    const int eq = rest.indexOf(QLatin1Char('='));
    return eq >= 0 && LeftTrimmed(rest.left(eq)).startsWith(QStringLiteral("Curve L"), Qt::CaseInsensitive) &&
           NumberText(rest.mid(eq + 1), len);
}

} // namespace

int ReadVPTFile(const QString& path, platform::TAdvStringGrid& grid) {
    try {
        if (!FileExists(path)) return 0;
        QStringList all;
        bool lineEnded = false;
        if (!ReadLines(path, all, &lineEnded)) return 0;
        QStringList lines;
        for (const QString& line : all)
            if (!line.isEmpty()) lines.append(line);
        // VIP1 and the last VIP on one line each; every VIP between them with its curve length
        // and its BVC, EVC and Slope lines. Anything else is no VIP report.
        struct TRow {
            QString Sta, Elev, Len;
        };
        std::vector<TRow> rows;
        bool lastWasCurve = true;
        const QStringList block = {QStringLiteral("BVC"), QStringLiteral("EVC"), QStringLiteral("Slope")};
        for (int i = 0; i < lines.size(); ++i) {
            TRow row;
            bool curve = false;
            const int k = static_cast<int>(rows.size()) + 1;
            if (!SplitVIPLine(lines[i], k, row.Sta, row.Elev, row.Len, curve) || (k == 1 && curve)) {
                rows.clear();
                break;
            }
            if (curve) {
                bool ok = i + block.size() < lines.size();
                for (int j = 0; ok && j < block.size(); ++j)
                    ok = LeftTrimmed(lines[i + 1 + j]).startsWith(block[j]);
                if (!ok) {
                    rows.clear();
                    break;
                }
                i += static_cast<int>(block.size());
            }
            lastWasCurve = curve;
            rows.push_back(row);
        }
        // A report ends with its last line's end: without it the file was cut inside that line.
        if (rows.size() < 2 || lastWasCurve || !lineEnded) {
            MessageBoxA(nullptr, "VIP 파일이 아닙니다.", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
            return 0;
        }
        const textlines::TUpdateBracket bracket(grid);
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int k = 1; k < grid.ColCount(); ++k)
                grid.SetCells(k, r, QString());
        grid.SetRowCount(static_cast<int>(rows.size()) + 2);
        for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
            const TRow& row = rows[static_cast<std::size_t>(r - 1)];
            grid.SetCells(0, r, QString::number(r));
            grid.SetCells(1, r, row.Sta);
            grid.SetCells(2, r, row.Elev);
            grid.SetCells(3, r, row.Len);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace vipfiles

// ---- the main window's operations on the VIP grid

int TF1::WriteVIPFile(const QString& path) {
    return vipfiles::WriteVIPFile(path, *VGrid);
}

int TF1::WriteVPTFile(const QString& path) {
    return vipfiles::WriteVPTFile(path, *VGrid);
}

int TF1::ReadVIPFile(const QString& path) {
    return vipfiles::ReadVIPFile(path, *VGrid);
}

int TF1::ReadVPTFile(const QString& path) {
    return vipfiles::ReadVPTFile(path, *VGrid);
}
