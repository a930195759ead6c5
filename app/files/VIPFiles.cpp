// The VIP table file and the VIP report; see VIPFiles.h.

#include "VIPFiles.h"

#include "GridUpdate.h"
#include "VIPFileParse.h"

#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

#include "FileLimit.h"
#include "Fm1.h"
#include "TableCellText.h"
#include "TableFileLines.h"
#include "TextLines.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/LineReader.h"
#include "platform/win/MessageBox.h"

namespace vipfiles {

namespace {

using platform::CellEmpty;
using platform::TBlanks;

const QString TableFileTag = QStringLiteral("VIP File 1.0");

using textlines::ReadLines;
using textlines::SaveLines;

// Four decimals, fixed; a value that is not finite fails the write, naming row, rather than
// being written as a number.
QString F4(double v, int row) {
    if (!std::isfinite(v))
        throw Exception(
            QStringLiteral("VIP 표 %1 번째 줄의 값이 수가 아니거나 너무 커서 보고서를 쓸 수 없습니다.\n"
                           "표를 고친 뒤 다시 저장해 주세요.")
                .arg(row));
    return FormatFloat(QStringLiteral("0.0000"), v);
}

int NotAVIPFile() {
    MessageBoxA(nullptr, "VIP 파일이 아닙니다.", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return 0;
}

int NotOpened() {
    return tablefiles::NotOpened("VIP");
}

// The file's lines: false after one message (no such file, too large, not to be read).
bool FileLines(const QString& path, QStringList& lines, bool* lineEnded = nullptr) {
    return tablefiles::TableFileLines(path, lines, lineEnded, "VIP");
}

// The table file is told by its first line; anything else is read as a report.
bool IsTableFile(const QStringList& lines) {
    return !lines.isEmpty() && lines[0].contains(TableFileTag);
}

int TakeTable(const QStringList& lines, platform::TAdvStringGrid& grid) {
    TVIPTable table;
    if (!ParseVIPTable(lines, grid.ColCount(), table)) return NotAVIPFile();
    // Every data cell is emptied first: a table of fewer columns than the grid must not leave
    // an older table's curve lengths beside its rows.
    const TUpdateBracket bracket(grid);
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int k = 0; k < grid.ColCount(); ++k)
            grid.SetCells(k, r, QString());
    grid.SetRowCount(table.Rows + 1);
    for (int r = 0; r < table.Rows; ++r)
        for (int k = 0; k < table.Cols; ++k)
            grid.SetCells(k, r + 1, table.Cells[r * table.Cols + k]);
    return 1;
}

// A report whole but for its last line end: it holds no count of its VIPs, and its last VIP's
// line, a point alone, is also what a cut right after an inner VIP's point leaves. Refused saying
// so, and what to do.
int LastLineEndMissing() {
    MessageBoxA(nullptr,
                "VIP 보고서의 마지막 줄에 줄 끝이 없습니다: 잘린 파일일 수 있어 열지 않습니다.\n"
                "마지막 줄 끝에서 줄을 바꿔 저장한 뒤 다시 여십시오.",
                "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return 0;
}

int TakeReport(const QStringList& lines, bool lineEnded, platform::TAdvStringGrid& grid) {
    std::vector<TVIPRow> rows;
    if (!ParseVIPReport(lines, lineEnded, rows)) {
        std::vector<TVIPRow> ended;
        return !lineEnded && ParseVIPReport(lines, true, ended) ? LastLineEndMissing() : NotAVIPFile();
    }
    const TUpdateBracket bracket(grid);
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int k = 1; k < grid.ColCount(); ++k)
            grid.SetCells(k, r, QString());
    grid.SetRowCount(static_cast<int>(rows.size()) + 2);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const TVIPRow& row = rows[static_cast<std::size_t>(r - 1)];
        grid.SetCells(0, r, QString::number(r));
        grid.SetCells(1, r, row.Sta);
        grid.SetCells(2, r, row.Elev);
        grid.SetCells(3, r, row.Len);
    }
    return 1;
}

} // namespace

platform::TSaveResult WriteVIPFile(const QString& path, const platform::TAdvStringGrid& grid) {
    return textlines::GuardedSave([&] {
        int n = 0;
        for (int r = 1; r < grid.RowCount() && !CellEmpty(grid.Cells(0, r), TBlanks::Two) &&
                        !CellEmpty(grid.Cells(1, r), TBlanks::Two);
             ++r)
            ++n;
        if (n < 2)
            return platform::ContentFault(
                "VIP 표에 이름과 스테이션이 있는 줄이 두 줄 이상 있어야 저장할 수 있습니다.");
        const int c = grid.ColCount();
        QStringList lines = {TableFileTag, QString::number(n), QString::number(c)};
        for (int r = 1; r <= n; ++r)
            for (int k = 0; k < c; ++k) {
                const QString text = grid.Cells(k, r);
                // One cell a line, the empty one written as its mark: a cell that holds a line
                // break, or that is the mark itself, would read back as something else.
                QString fault = tablefiles::CellFault("VIP", r, grid.Cells(k, 0), text, false);
                if (fault.isEmpty() && text == EmptyCellText)
                    fault =
                        QStringLiteral("VIP 표 %1 번째 줄의 %2 칸의 \"%3\" 은 파일에서 빈 칸의 표시라 쓸 수 "
                                       "없습니다.\n다른 글자로 바꾼 뒤 다시 저장해 주세요.")
                            .arg(r)
                            .arg(grid.Cells(k, 0), EmptyCellText);
                if (!fault.isEmpty()) return platform::ContentFault(fault.toStdString());
                lines.append(CellEmpty(text, TBlanks::Two) ? EmptyCellText : text);
            }
        lines.append(QStringLiteral("END"));
        return SaveLines(path, lines);
    });
}

platform::TSaveResult WriteVPTFile(const QString& path, const platform::TAdvStringGrid& grid) {
    return textlines::GuardedSave([&] {
        int n = 0;
        for (int r = 1;
             r < grid.RowCount() && !CellEmpty(grid.Cells(0, r), TBlanks::Two) &&
             !CellEmpty(grid.Cells(1, r), TBlanks::Two) && !CellEmpty(grid.Cells(2, r), TBlanks::Two);
             ++r)
            ++n;
        if (n < 2)
            return platform::ContentFault(
                "VIP 표에 이름, 스테이션, 표고가 있는 줄이 두 줄 이상 있어야 저장할 수 있습니다.");
        auto sta = [&](int r) { return StrToFloatLenient(grid.Cells(1, r)); };
        auto elev = [&](int r) { return StrToFloatLenient(grid.Cells(2, r)); };
        // Two VIPs at one station have no grade between them.
        for (int k = 2; k <= n; ++k)
            if (sta(k) == sta(k - 1))
                return platform::ContentFault(
                    QStringLiteral("VIP 표 %1 번째 줄과 %2 번째 줄의 스테이션이 같아 경사를 "
                                   "계산할 수 없습니다.\n스테이션을 고친 뒤 다시 저장해 "
                                   "주세요.")
                        .arg(k - 1)
                        .arg(k)
                        .toStdString());
        const QString tab = QStringLiteral("\t");
        QStringList lines;
        for (int k = 1; k <= n; ++k) {
            const double s = sta(k), z = elev(k);
            const QString head = QStringLiteral("VIP%1  (").arg(k) + F4(s, k) + QStringLiteral(",") +
                                 F4(z, k) + QStringLiteral(")");
            if (k == 1 || k == n) {
                lines.append(head);
                continue;
            }
            const double len = StrToFloatLenient(grid.Cells(3, k));
            const double g1 = (z - elev(k - 1)) / (s - sta(k - 1));
            const double g2 = (elev(k + 1) - z) / (sta(k + 1) - s);
            const double half = len / 2;
            lines.append(head + tab + QStringLiteral(" Curve L = ") + F4(len, k));
            lines.append(tab + QStringLiteral(" BVC   (") + F4(s - half, k) + QStringLiteral(",") +
                         F4(z - half * g1, k) + QStringLiteral(")"));
            lines.append(tab + QStringLiteral(" EVC   (") + F4(s + half, k) + QStringLiteral(",") +
                         F4(z + half * g2, k) + QStringLiteral(")"));
            lines.append(tab + QStringLiteral(" Slope ") + F4(100 * g1, k) + QStringLiteral("% --> ") +
                         F4(100 * g2, k) + QStringLiteral("%"));
        }
        return SaveLines(path, lines);
    });
}

// The file's lines handed to take(lines, lineEnded): its answer, or 0 after one message when the
// lines cannot be read.
template <class Take>
int ReadWith(const QString& path, const Take& take) {
    try {
        QStringList lines;
        bool lineEnded = false;
        if (!FileLines(path, lines, &lineEnded)) return 0;
        return take(lines, lineEnded);
    } catch (...) {
        return NotOpened();
    }
}

int ReadVIPFile(const QString& path, platform::TAdvStringGrid& grid) {
    return ReadWith(path, [&](const QStringList& lines, bool) { return TakeTable(lines, grid); });
}

int ReadVPTFile(const QString& path, platform::TAdvStringGrid& grid) {
    return ReadWith(path, [&](const QStringList& lines, bool ended) { return TakeReport(lines, ended, grid); });
}

int ReadVIPPageFile(const QString& path, platform::TAdvStringGrid& grid) {
    return ReadWith(path, [&](const QStringList& lines, bool ended) {
        return IsTableFile(lines) ? TakeTable(lines, grid) : TakeReport(lines, ended, grid);
    });
}

} // namespace vipfiles

// ---- the main window's operations on the VIP grid

int TF1::WriteVIPFile(const QString& path, platform::TSaveResult* result) {
    return textlines::Answer(vipfiles::WriteVIPFile(path, *VGrid), result);
}

int TF1::WriteVPTFile(const QString& path, platform::TSaveResult* result) {
    return textlines::Answer(vipfiles::WriteVPTFile(path, *VGrid), result);
}

int TF1::ReadVIPFile(const QString& path) {
    return vipfiles::ReadVIPFile(path, *VGrid);
}

int TF1::ReadVPTFile(const QString& path) {
    return vipfiles::ReadVPTFile(path, *VGrid);
}
