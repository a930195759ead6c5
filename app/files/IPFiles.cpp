// The IP table file and the IP reports; see IPFiles.h.

#include "IPFiles.h"

#include <QLineEdit>

#include <QRegularExpression>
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

namespace ipfiles {

namespace {

const QString Blank1 = QStringLiteral(" ");
const QString Blank2 = QStringLiteral("  ");

// The table file's cells of each IP type, as grid columns in file order.
const std::vector<int> ClothoidCells = {0, 1, 2, 3, 6, 4, 5};
const std::vector<int> CubicCells = {0, 1, 2, 3, 4};
const std::vector<int> SubwayCells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

using textlines::ReadLines;
using textlines::SaveLines;

// Fixed notation with `decimals` decimals; a value that is not finite is never written.
QString Fixed(double v, int decimals) {
    if (!std::isfinite(v)) throw Exception(QStringLiteral("a value of the report is not a number"));
    return FormatFloat(QStringLiteral("0.") + QString(decimals, QLatin1Char('0')), v);
}

QString LeftTrimmed(const QString& s) {
    int i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')))
        ++i;
    return s.mid(i);
}

// What a reader will do to the grid, gathered while parsing and applied only at the end.
struct TGridEdits {
    struct TCell {
        int Col, Row;
        QString Text;
    };
    std::vector<TCell> Cells;
    int LastRow = 0; // the grid must have this row
    bool HasStart = false;
    QString Start;

    void Set(int col, int row, const QString& text) {
        Cells.push_back({col, row, text});
        LastRow = std::max(LastRow, row);
    }
    void NeedRow(int row) { LastRow = std::max(LastRow, row); }
    void Apply(platform::TAdvStringGrid& grid, QString& startSta) const {
        grid.BeginUpdate();
        if (grid.RowCount() <= LastRow) grid.SetRowCount(LastRow + 1);
        for (const TCell& c : Cells)
            grid.SetCells(c.Col, c.Row, c.Text);
        grid.EndUpdate();
        if (HasStart) startSta = Start;
    }
};

// A number read leniently, in the general format.
QString General(const QString& text) {
    return FloatToStr(StrToFloatLenient(text.trimmed()));
}

// The IP line of a report: "IPk  (N,E)" and what follows. N and E as texts; rest is what comes
// after ")" up to "=", trimmed of leading blanks and tabs; after is the text after that "=".
struct TIPLine {
    QString N, E, Key, After;
};
TIPLine SplitIPLine(const QString& line) {
    TIPLine out;
    int p = line.indexOf(QLatin1Char(' '));
    p = p < 0 ? line.size() : p;
    const int open = line.indexOf(QLatin1Char('('), p);
    const int from = open < 0 ? line.size() : open + 1;
    const int comma = line.indexOf(QLatin1Char(','), from);
    const int commaAt = comma < 0 ? line.size() : comma;
    out.N = line.mid(from, commaAt - from);
    const int close = line.indexOf(QLatin1Char(')'), commaAt);
    const int closeAt = close < 0 ? line.size() : close;
    out.E = line.mid(commaAt + 1, closeAt - commaAt - 1);
    const QString rest = line.mid(closeAt + 1);
    const int eq = rest.indexOf(QLatin1Char('='));
    out.Key = LeftTrimmed(eq < 0 ? rest : rest.left(eq));
    out.After = eq < 0 ? QString() : rest.mid(eq + 1);
    return out;
}

// The first blank-delimited field of text.
QString FirstField(const QString& text) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

void Message(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

} // namespace

int WriteIPT2File(const QString& path, const platform::TAdvStringGrid& grid, int ipType,
                  const QString& startSta) {
    try {
        int n = 0;
        bool egg = false;
        for (int r = 1; r < grid.RowCount() && !(grid.Cells(0, r) < Blank1); ++r) {
            ++n;
            if (grid.Cells(6, r) > Blank1) egg = true;
        }
        if (n < 2) return 0;
        QString word;
        const std::vector<int>* cells = &ClothoidCells;
        if (ipType == 1) {
            word = QStringLiteral("Cubic");
            cells = &CubicCells;
        } else if (ipType == 2) {
            word = QStringLiteral("ClothoidSub");
            cells = &SubwayCells;
        } else {
            word = egg ? QStringLiteral("ClothoidPart") : QStringLiteral("Clothoid");
        }
        // The format has no quoting: a "," inside a cell, or a line break anywhere, would read
        // back as other cells or lines, so such a table is not written.
        auto readsBack = [](const QString& text) {
            return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
        };
        if (!readsBack(startSta)) return 0;
        QStringList lines = {QStringLiteral("IPT2"), word, startSta, QString::number(n)};
        for (int r = 1; r <= n; ++r) {
            QStringList row;
            for (int c : *cells) {
                const QString text = grid.Cells(c, r);
                if (!readsBack(text) || text.contains(QLatin1Char(','))) return 0;
                row.append(text < Blank1 ? QStringLiteral("N") : text);
            }
            lines.append(row.join(QLatin1Char(',')));
        }
        return SaveLines(path, lines) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int WriteIPReport(const QString& path, const TIPList& list, bool cubic) {
    try {
        const QString tab = QStringLiteral("\t");
        auto f = [](double v) { return Fixed(v, 4); };
        auto point = [&](double n, double e) {
            return QStringLiteral("(") + f(n) + QStringLiteral(",") + f(e) + QStringLiteral(")");
        };
        QStringList lines;
        const int n = static_cast<int>(list.size());
        for (int k = 1; k <= n; ++k) {
            const tagIP& ip = list[static_cast<std::size_t>(k - 1)];
            const QString head = QStringLiteral("IP%1  ").arg(k) + point(ip.N, ip.E);
            if (k == 1 || k == n) {
                lines.append(head + QStringLiteral("   STA = ") + f(ip.StaBTC));
                continue;
            }
            const double bc = ip.StaBTC + ip.CL1;
            const double ec = bc + ip.RL;
            const double etc = ec + ip.CL2;
            lines.append(head + tab + QStringLiteral(" R = ") + f(ip.R) + QStringLiteral("  RL = ") +
                         f(ip.RL));
            if (cubic)
                lines.append(tab + QStringLiteral(" CL1 = ") + f(ip.CL1) + QStringLiteral(" X1 = ") +
                             f(ip.A1) + QStringLiteral(" CL2 = ") + f(ip.CL2) + QStringLiteral(" X2 = ") +
                             f(ip.A1));
            else
                lines.append(tab + QStringLiteral(" CL1 = ") + f(ip.CL1) + QStringLiteral(" A1 = ") +
                             f(ip.A1) + QStringLiteral(" CL2 = ") + f(ip.CL2) + QStringLiteral(" A2 = ") +
                             f(ip.A2));
            lines.append(tab + QStringLiteral(" TL1 = ") + f(ip.TL1) + QStringLiteral("  TL2 = ") +
                         f(ip.TL2));
            lines.append(tab + (cubic ? QStringLiteral(" BTC  ") : QStringLiteral(" BTC ")) +
                         point(ip.BTCN, ip.BTCE) + QStringLiteral("   STA = ") + f(ip.StaBTC));
            lines.append(tab + QStringLiteral(" BC   ") + point(ip.BCN, ip.BCE) +
                         QStringLiteral("   STA = ") + f(bc));
            lines.append(tab + QStringLiteral(" EC   ") + point(ip.ECN, ip.ECE) +
                         QStringLiteral("   STA = ") + f(ec));
            lines.append(tab + QStringLiteral(" ETC  ") + point(ip.ETCN, ip.ETCE) +
                         QStringLiteral("   STA = ") + f(etc));
        }
        return SaveLines(path, lines) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list) {
    try {
        const QString tab = QStringLiteral("\t");
        auto f = [](double v) { return Fixed(v, 3); };
        auto point = [&](double n, double e) {
            return QStringLiteral("(") + f(n) + QStringLiteral(",") + f(e) + QStringLiteral(")");
        };
        QStringList lines = {QStringLiteral("Subway")};
        const int n = static_cast<int>(list.size());
        for (int k = 1; k <= n; ++k) {
            const tagIPSub& ip = list[static_cast<std::size_t>(k - 1)];
            const QString head = QStringLiteral("IP%1  ").arg(k) + point(ip.N, ip.E);
            if (k == 1 || k == n) {
                lines.append(head + QStringLiteral("   STA = ") + f(ip.IPSta));
                continue;
            }
            lines.append(head + tab + QStringLiteral(" R = ") + f(ip.R) + QStringLiteral("  RL = ") +
                         f(ip.RL));
            lines.append(tab + QStringLiteral(" CL1 = ") + f(ip.CL1) + QStringLiteral(" A1 = ") + f(ip.A1) +
                         QStringLiteral(" CL2 = ") + f(ip.CL2) + QStringLiteral(" A2 = ") + f(ip.A2));
            lines.append(tab + QStringLiteral(" Rorg = ") + f(ip.Rorg) + QStringLiteral(" Cl1org = ") +
                         f(ip.Cl1org) + QStringLiteral(" Cl2org = ") + f(ip.Cl2org));
            lines.append(tab + QStringLiteral(" A' = ") + f(ip.AOuter) + QStringLiteral(" B = ") +
                         f(ip.BInner) + QStringLiteral(" D = ") + f(ip.Gauge));
            lines.append(tab + QStringLiteral(" Sta = ") + f(ip.IPSta) + QStringLiteral(" IA = ") +
                         Fixed(ip.IA, 6));
            lines.append(tab + QStringLiteral(" TL1 = ") + f(ip.TL1) + QStringLiteral("  TL2 = ") +
                         f(ip.TL2));
            lines.append(tab + QStringLiteral(" BTC ") + point(ip.BTCN, ip.BTCE) +
                         QStringLiteral("   STA = ") + f(ip.StaBTC));
            lines.append(tab + QStringLiteral(" BC   ") + point(ip.BCN, ip.BCE) +
                         QStringLiteral("   STA = ") + f(ip.BCSta));
            lines.append(tab + QStringLiteral(" EC   ") + point(ip.ECN, ip.ECE) +
                         QStringLiteral("   STA = ") + f(ip.ECSta));
            lines.append(tab + QStringLiteral(" ETC  ") + point(ip.ETCN, ip.ETCE) +
                         QStringLiteral("   STA = ") + f(ip.ETCSta));
        }
        return SaveLines(path, lines) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int ReadIPT2File(const QString& path, platform::TAdvStringGrid& grid, QString& startSta) try {
    if (path < Blank2) return 0;
    QStringList lines;
    if (!ReadLines(path, lines)) {
        Message("파일 열기 에러!!", "주의");
        return 0;
    }
    const QStringList words = {QStringLiteral("Clothoid"), QStringLiteral("ClothoidPart"),
                               QStringLiteral("Cubic"), QStringLiteral("ClothoidSub")};
    int type = -1;
    if (lines.size() >= 2 && lines[0].compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0)
        for (int i = 0; i < words.size(); ++i)
            if (lines[1].compare(words[i], Qt::CaseInsensitive) == 0) type = i;
    if (type < 0) {
        Message("IP 파일이 아닙니다!!", "주의");
        return 0;
    }
    if (lines.size() < 4) return 0;
    TGridEdits edits;
    edits.HasStart = true;
    edits.Start = lines[2];
    const int n = StrToIntLenient(lines[3]);
    if (n <= 0) return 0;
    // Every row must be there: a count beyond the file's lines refuses the file.
    if (n > lines.size() - 4) return 0;
    const std::vector<int>& cells = type <= 1 ? ClothoidCells : type == 2 ? CubicCells : SubwayCells;
    const int lastCol = type <= 1 ? 6 : type == 2 ? 4 : 9;
    for (int r = 1; r <= n; ++r) {
        const QStringList f = lines[3 + r].split(QLatin1Char(','));
        QString name = f.value(0);
        if (r == 1)
            name = QStringLiteral("BP");
        else if (r == n)
            name = QStringLiteral("EP");
        edits.Set(0, r, name);
        edits.Set(1, r, FloatToStr(StrToFloatLenient(f.value(1))));
        edits.Set(2, r, FloatToStr(StrToFloatLenient(f.value(2))));
        for (int c = 3; c <= lastCol; ++c)
            edits.Set(c, r, QString());
        for (int i = 3; i < f.size() && i < static_cast<int>(cells.size()); ++i)
            if (!f[i].startsWith(QLatin1Char('N'))) edits.Set(cells[static_cast<std::size_t>(i)], r, f[i]);
    }
    edits.Apply(grid, startSta);
    return 1;
} catch (...) {
    return 0;
}

int ReadIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta, bool cubic) {
    try {
        if (path < Blank2) return 0;
        QStringList lines;
        if (!ReadLines(path, lines)) return 0;
        TGridEdits edits;
        int r = 1;
        int completed = 0; // the last completed row
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;
            if (r == 1 && line.compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0) {
                // An IP table file: its reader reports its own failures.
                ReadIPT2File(path, grid, startSta);
                return 1;
            }
            if (line.startsWith(QLatin1Char('I'))) {
                const TIPLine ip = SplitIPLine(line);
                edits.Set(1, r, General(ip.N));
                edits.Set(2, r, General(ip.E));
                if (r == 1) edits.Set(0, r, QStringLiteral("BP"));
                if (ip.Key.startsWith(QStringLiteral("STA"), Qt::CaseInsensitive)) {
                    if (r == 1) {
                        edits.HasStart = true;
                        edits.Start = General(FirstField(ip.After));
                    }
                    completed = r++;
                    edits.NeedRow(r);
                } else if (ip.Key.startsWith(QLatin1Char('R'))) {
                    edits.Set(3, r, General(FirstField(ip.After)));
                }
                continue;
            }
            const QString t = LeftTrimmed(line);
            if (!t.startsWith(QLatin1Char('C'))) continue;
            if (!t.contains(cubic ? QLatin1Char('X') : QLatin1Char('A'))) {
                Message(cubic ? "3차 포물선이 아닙니다" : "크로소이드가 아닙니다", "확인");
                return 0;
            }
            const QStringList pieces = t.split(QLatin1Char('='));
            // A parameter of 0 is a curve without that transition: its cell stays empty, since the
            // table check refuses a parameter of 0 (a simple curve's report must read back).
            auto parameter = [](const QString& piece) {
                const double v = StrToFloatLenient(piece.trimmed());
                return std::fabs(v) > 0.0001 ? FloatToStr(v) : QString();
            };
            edits.Set(4, r, parameter(pieces.value(2)));
            if (!cubic) edits.Set(5, r, parameter(pieces.value(4)));
            edits.Set(0, r, QStringLiteral("IP%1").arg(r));
            completed = r++;
            edits.NeedRow(r);
        }
        // The last row without a radius is the end point. The test reads the grid as the file
        // leaves it: a radius cell this file does not write keeps the grid's text.
        if (completed > 0) {
            QString radius = grid.Cells(3, completed);
            for (const TGridEdits::TCell& c : edits.Cells)
                if (c.Col == 3 && c.Row == completed) radius = c.Text;
            if (radius < Blank2) edits.Set(0, completed, QStringLiteral("EP"));
        }
        edits.Apply(grid, startSta);
        return 1;
    } catch (...) {
        return 0;
    }
}

int ReadSubwayIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta) {
    try {
        if (path < Blank2) return 0;
        QStringList lines;
        if (!ReadLines(path, lines)) return 0;
        if (lines.isEmpty() || !lines[0].startsWith(QStringLiteral("Subway"), Qt::CaseInsensitive)) {
            Message("지하철 선형이 아닙니다", "확인");
            return 0;
        }
        TGridEdits edits;
        int r = 1;
        int completed = 0;
        QString lastSta;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty()) continue;
            if (line.startsWith(QLatin1Char('I'))) {
                const TIPLine ip = SplitIPLine(line);
                edits.Set(1, r, General(ip.N));
                edits.Set(2, r, General(ip.E));
                if (ip.Key.startsWith(QStringLiteral("STA"), Qt::CaseInsensitive)) {
                    lastSta = General(FirstField(ip.After));
                    edits.Set(4, r, lastSta);
                    if (r == 1) {
                        edits.HasStart = true;
                        edits.Start = lastSta;
                    }
                    completed = r++;
                    edits.NeedRow(r);
                } else if (ip.Key.startsWith(QLatin1Char('R'))) {
                    edits.Set(3, r, General(FirstField(ip.After)));
                }
                continue;
            }
            const QString t = LeftTrimmed(line);
            if (!t.startsWith(QLatin1Char('C'))) continue;
            if (!t.contains(QLatin1Char('A'))) {
                Message("지하철 크로소이드가 아닙니다", "확인");
                return 0;
            }
            // The three lines after the transition line: Rorg, A' B D, Sta IA.
            const QStringList org = LeftTrimmed(lines.value(i + 1)).split(QLatin1Char('='));
            const QStringList abd = LeftTrimmed(lines.value(i + 2)).split(QLatin1Char('='));
            const QStringList sta = LeftTrimmed(lines.value(i + 3)).split(QLatin1Char('='));
            i += 3;
            if (org.value(0).startsWith(QLatin1Char('R'))) {
                edits.Set(3, r, General(org.value(1)));
                edits.Set(5, r, General(org.value(2)));
            }
            if (abd.value(0).startsWith(QLatin1Char('A'))) {
                edits.Set(6, r, General(abd.value(1)));
                edits.Set(7, r, General(abd.value(2)));
                edits.Set(8, r, General(abd.value(3)));
            }
            if (sta.value(0).startsWith(QLatin1Char('S'))) {
                edits.Set(4, r, General(sta.value(1)));
                edits.Set(9, r, General(sta.value(2)));
            }
            edits.Set(0, r, QStringLiteral("IP%1").arg(r));
            completed = r++;
            edits.NeedRow(r);
        }
        if (completed > 0) {
            edits.Set(4, completed, lastSta);
            edits.Set(0, completed, QStringLiteral("EP"));
        }
        edits.Apply(grid, startSta);
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace ipfiles

// ---- the main window's operations: the IP grid and the start-station edit of the IP page

int TF1::WriteIPT2File(const QString& path) {
    return ipfiles::WriteIPT2File(path, *HIPGrid, cbIPType->currentIndex(), edIPSSta->text());
}

int TF1::WriteIPReport(const QString& path, const std::vector<tagIP>& list) {
    return ipfiles::WriteIPReport(path, list, false);
}

int TF1::WriteCubicIPReport(const QString& path, const std::vector<tagIP>& list) {
    return ipfiles::WriteIPReport(path, list, true);
}

namespace {
template <class F> int ReadIntoIPPage(QLineEdit* edit, F&& read) {
    QString start = edit->text();
    const int result = read(start);
    if (result == 1) edit->setText(start);
    return result;
}
} // namespace

int TF1::WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list) {
    return ipfiles::WriteSubwayIPReport(path, list);
}

int TF1::ReadIPT2File(const QString& path) {
    return ReadIntoIPPage(edIPSSta, [&](QString& s) { return ipfiles::ReadIPT2File(path, *HIPGrid, s); });
}

int TF1::ReadIPFile(const QString& path) {
    return ReadIntoIPPage(edIPSSta,
                          [&](QString& s) { return ipfiles::ReadIPReport(path, *HIPGrid, s, false); });
}

int TF1::ReadCubicIPFile(const QString& path) {
    return ReadIntoIPPage(edIPSSta,
                          [&](QString& s) { return ipfiles::ReadIPReport(path, *HIPGrid, s, true); });
}

int TF1::ReadSubwayIPFile(const QString& path) {
    return ReadIntoIPPage(edIPSSta,
                          [&](QString& s) { return ipfiles::ReadSubwayIPReport(path, *HIPGrid, s); });
}
