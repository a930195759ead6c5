// The IP table file and the IP reports; see IPFiles.h.

#include "IPFiles.h"

#include <QLineEdit>

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

#include <QComboBox>

#include "Fm1.h"
#include "IPPageLayout.h"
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

// What a reader will do to the grid, gathered while parsing and applied only at the end: the
// data rows are emptied first, so nothing of a longer or older table stays.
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
        const textlines::TUpdateBracket bracket(grid);
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.SetCells(c, r, QString());
        if (grid.RowCount() <= LastRow) grid.SetRowCount(LastRow + 1);
        for (const TCell& c : Cells)
            grid.SetCells(c.Col, c.Row, c.Text);
        if (HasStart) startSta = Start;
    }
};

bool Number(const QString& text, double& v) {
    try {
        v = StrToFloat(text);
        return true;
    } catch (...) {
        return false;
    }
}

// A cell text that must be a number: the number in the general format; false for any other
// text (a cut or damaged file).
bool NumberText(const QString& text, QString& out) {
    try {
        out = FloatToStr(StrToFloat(text));
        return true;
    } catch (...) {
        return false;
    }
}

// The IP line of a report: "IPk  (N,E)" and what follows; N and E as numbers in the general
// format, Key what comes after ")" up to "=" without its leading blanks and tabs, After the
// text after that "=". False for a line that is not an IP line of record k (no closing
// parenthesis, a coordinate that is no number: a cut or damaged report).
struct TIPLine {
    QString N, E, Key, After;
};
bool SplitIPLine(const QString& line, int k, TIPLine& out) {
    const QString head = QStringLiteral("IP%1").arg(k);
    if (!line.startsWith(head) || line.size() == head.size() || line[head.size()] != QLatin1Char(' '))
        return false;
    const int open = line.indexOf(QLatin1Char('('), head.size());
    const int comma = open < 0 ? -1 : line.indexOf(QLatin1Char(','), open);
    const int close = comma < 0 ? -1 : line.indexOf(QLatin1Char(')'), comma);
    if (close < 0 || !line.mid(head.size(), open - head.size()).trimmed().isEmpty()) return false;
    if (!NumberText(line.mid(open + 1, comma - open - 1), out.N) ||
        !NumberText(line.mid(comma + 1, close - comma - 1), out.E))
        return false;
    const QString rest = line.mid(close + 1);
    const int eq = rest.indexOf(QLatin1Char('='));
    out.Key = LeftTrimmed(eq < 0 ? rest : rest.left(eq));
    out.After = eq < 0 ? QString() : rest.mid(eq + 1);
    return true;
}

// The lines of a report that follow an IP line with a radius, by the first word of each
// (leading blanks and tabs removed).
const QStringList ClothoidBlock = {QStringLiteral("CL1"), QStringLiteral("TL1"), QStringLiteral("BTC"),
                                   QStringLiteral("BC"),  QStringLiteral("EC"),  QStringLiteral("ETC")};
const QStringList SubwayBlock = {QStringLiteral("CL1"), QStringLiteral("Rorg"), QStringLiteral("A'"),
                                 QStringLiteral("Sta"), QStringLiteral("TL1"),  QStringLiteral("BTC"),
                                 QStringLiteral("BC"),  QStringLiteral("EC"),   QStringLiteral("ETC")};

// The block of lines after line i: every one there and beginning with its word.
bool HasBlock(const QStringList& lines, int i, const QStringList& words) {
    if (i + words.size() >= lines.size()) return false;
    for (int j = 0; j < words.size(); ++j)
        if (!LeftTrimmed(lines[i + 1 + j]).startsWith(words[j])) return false;
    return true;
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
        QStringList lines = {QStringLiteral("IPT2"), word, startSta, QString::number(n)};
        for (int r = 1; r <= n; ++r) {
            QStringList row;
            for (int c : *cells) {
                const QString text = grid.Cells(c, r);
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

int ReadIPT2File(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                 const TTakeType& takeType) try {
    if (path < Blank2) return 0;
    QStringList lines;
    if (!ReadLines(path, lines)) {
        Message("파일 열기 에러!!", "주의");
        return 0;
    }
    const QStringList words = {QStringLiteral("Clothoid"), QStringLiteral("ClothoidPart"),
                               QStringLiteral("Cubic"), QStringLiteral("ClothoidSub")};
    int word = -1;
    if (lines.size() >= 2 && lines[0].compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0)
        for (int i = 0; i < words.size(); ++i)
            if (lines[1].compare(words[i], Qt::CaseInsensitive) == 0) word = i;
    const auto notAnIPFile = [] {
        Message("IP 파일이 아닙니다!!", "주의");
        return 0;
    };
    if (word < 0 || lines.size() < 4) return notAnIPFile();
    const int n = StrToIntLenient(lines[3]);
    if (n <= 0) return 0;
    // Every row must be there, each with every field of its type: a count beyond the file's
    // lines, or a row cut short, refuses the file.
    if (n > lines.size() - 4) return notAnIPFile();
    const int type = word <= 1 ? 0 : word == 2 ? 1 : 2;
    const std::vector<int>& cells = type == 0 ? ClothoidCells : type == 1 ? CubicCells : SubwayCells;
    TGridEdits edits;
    edits.HasStart = true;
    edits.Start = lines[2];
    for (int r = 1; r <= n; ++r) {
        const QStringList f = lines[3 + r].split(QLatin1Char(','));
        if (f.size() != static_cast<int>(cells.size())) return notAnIPFile();
        QString name = f[0];
        if (r == 1)
            name = QStringLiteral("BP");
        else if (r == n)
            name = QStringLiteral("EP");
        edits.Set(0, r, name);
        // N and E as numbers; a text that is none stays as it is, for the table check to name.
        for (int i = 1; i <= 2; ++i) {
            QString v;
            edits.Set(cells[static_cast<std::size_t>(i)], r, NumberText(f[i], v) ? v : f[i]);
        }
        for (int i = 3; i < f.size(); ++i)
            if (!f[i].startsWith(QLatin1Char('N'))) edits.Set(cells[static_cast<std::size_t>(i)], r, f[i]);
    }
    edits.NeedRow(n + 1);
    if (!takeType(type)) return -1;
    edits.Apply(grid, startSta);
    return 1;
} catch (...) {
    return 0;
}

int ReadIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta, bool cubic,
                 const TTakeType& takeType) {
    try {
        if (path < Blank2) return 0;
        QStringList all;
        bool lineEnded = false;
        if (!ReadLines(path, all, &lineEnded)) return 0;
        QStringList lines;
        for (const QString& line : all)
            if (!line.isEmpty()) lines.append(line);
        // An IP table file: its reader reports its own failures.
        if (!lines.isEmpty() && lines[0].compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0)
            return ReadIPT2File(path, grid, startSta, takeType);
        const auto notAnIPFile = [] {
            Message("IP 파일이 아닙니다!!", "확인");
            return 0;
        };
        // Records in order: IPk with its station (the first and the last), or IPk with its
        // radius followed by the six lines of its curve.
        TGridEdits edits;
        int r = 1;
        bool lastHadStation = false;
        for (int i = 0; i < lines.size(); ++i, ++r) {
            TIPLine ip;
            if (!SplitIPLine(lines[i], r, ip)) return notAnIPFile();
            edits.Set(1, r, ip.N);
            edits.Set(2, r, ip.E);
            QString value;
            lastHadStation = ip.Key.startsWith(QStringLiteral("STA"), Qt::CaseInsensitive);
            if (lastHadStation) {
                if (!NumberText(FirstField(ip.After), value)) return notAnIPFile();
                if (r == 1) {
                    edits.Set(0, r, QStringLiteral("BP"));
                    edits.HasStart = true;
                    edits.Start = value;
                }
                continue;
            }
            if (r == 1 || !ip.Key.startsWith(QLatin1Char('R')) || !NumberText(FirstField(ip.After), value) ||
                !HasBlock(lines, i, ClothoidBlock))
                return notAnIPFile();
            edits.Set(3, r, value);
            const QString t = LeftTrimmed(lines[i + 1]);
            if (!t.contains(cubic ? QLatin1Char('X') : QLatin1Char('A'))) {
                Message(cubic ? "3차 포물선이 아닙니다" : "크로소이드가 아닙니다", "확인");
                return 0;
            }
            // A parameter of 0 is a curve without that transition: its cell stays empty, since
            // the table check refuses a parameter of 0 (a simple curve's report must read back).
            const QStringList pieces = t.split(QLatin1Char('='));
            double a1 = 0, a2 = 0;
            if (!(Number(FirstField(pieces.value(2)), a1) &&
                  (cubic || Number(FirstField(pieces.value(4)), a2))))
                return notAnIPFile();
            auto parameter = [](double v) { return std::fabs(v) > 0.0001 ? FloatToStr(v) : QString(); };
            edits.Set(4, r, parameter(a1));
            if (!cubic) edits.Set(5, r, parameter(a2));
            edits.Set(0, r, QStringLiteral("IP%1").arg(r));
            i += static_cast<int>(ClothoidBlock.size());
        }
        // The last record, the end point, has its station; a report ends with it and its line
        // end (without it the file was cut inside that line).
        const int last = r - 1;
        if (last < 2 || !lastHadStation || !lineEnded) return notAnIPFile();
        edits.Set(0, last, QStringLiteral("EP"));
        edits.NeedRow(last + 1);
        if (!takeType(cubic ? 1 : 0)) return -1;
        edits.Apply(grid, startSta);
        return 1;
    } catch (...) {
        return 0;
    }
}

int ReadSubwayIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                       const TTakeType& takeType) {
    try {
        if (path < Blank2) return 0;
        QStringList all;
        bool lineEnded = false;
        if (!ReadLines(path, all, &lineEnded)) return 0;
        QStringList lines;
        for (const QString& line : all)
            if (!line.isEmpty()) lines.append(line);
        if (lines.isEmpty() || !lines[0].startsWith(QStringLiteral("Subway"), Qt::CaseInsensitive)) {
            Message("지하철 선형이 아닙니다", "확인");
            return 0;
        }
        const auto notAnIPFile = [] {
            Message("IP 파일이 아닙니다!!", "확인");
            return 0;
        };
        TGridEdits edits;
        int r = 1;
        bool lastHadStation = false;
        QString lastSta;
        for (int i = 1; i < lines.size(); ++i, ++r) {
            TIPLine ip;
            if (!SplitIPLine(lines[i], r, ip)) return notAnIPFile();
            edits.Set(1, r, ip.N);
            edits.Set(2, r, ip.E);
            QString value;
            lastHadStation = ip.Key.startsWith(QStringLiteral("STA"), Qt::CaseInsensitive);
            if (lastHadStation) {
                if (!NumberText(FirstField(ip.After), lastSta)) return notAnIPFile();
                edits.Set(4, r, lastSta);
                if (r == 1) {
                    edits.HasStart = true;
                    edits.Start = lastSta;
                }
                continue;
            }
            if (r == 1 || !ip.Key.startsWith(QLatin1Char('R')) || !HasBlock(lines, i, SubwayBlock))
                return notAnIPFile();
            if (!LeftTrimmed(lines[i + 1]).contains(QLatin1Char('A'))) {
                Message("지하철 크로소이드가 아닙니다", "확인");
                return 0;
            }
            // Rorg and Cl1org; A', B and D; the IP station and IA: each a number.
            const QStringList org = LeftTrimmed(lines[i + 2]).split(QLatin1Char('='));
            const QStringList abd = LeftTrimmed(lines[i + 3]).split(QLatin1Char('='));
            const QStringList sta = LeftTrimmed(lines[i + 4]).split(QLatin1Char('='));
            const struct {
                int Col;
                QString Text;
            } values[] = {{3, org.value(1)}, {5, org.value(2)}, {6, abd.value(1)}, {7, abd.value(2)},
                          {8, abd.value(3)}, {4, sta.value(1)}, {9, sta.value(2)}};
            for (const auto& v : values) {
                if (!NumberText(FirstField(v.Text), value)) return notAnIPFile();
                edits.Set(v.Col, r, value);
            }
            edits.Set(0, r, QStringLiteral("IP%1").arg(r));
            i += static_cast<int>(SubwayBlock.size());
        }
        const int last = r - 1;
        if (last < 2 || !lastHadStation || !lineEnded) return notAnIPFile();
        edits.Set(0, last, QStringLiteral("EP"));
        edits.NeedRow(last + 1);
        if (!takeType(2)) return -1;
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

int TF1::WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list) {
    return ipfiles::WriteSubwayIPReport(path, list);
}

namespace {
// A reader of the IP page: the start-station edit takes the file's start station only after a
// read; a table of another IP type switches the page to it after the page's type question.
template <class F> int ReadIntoIPPage(TF1& form, F&& read) {
    QString start = form.edIPSSta->text();
    const ipfiles::TTakeType takeType = [&form](int type) {
        if (!ippage::MayTakeType(form, type)) return false;
        if (type != form.cbIPType->currentIndex()) ippage::LayOut(form, type);
        return true;
    };
    const int result = read(start, takeType);
    if (result == 1) form.edIPSSta->setText(start);
    return result;
}
} // namespace

int TF1::ReadIPT2File(const QString& path) {
    return ReadIntoIPPage(*this, [&](QString& s, const ipfiles::TTakeType& t) {
        return ipfiles::ReadIPT2File(path, *HIPGrid, s, t);
    });
}

int TF1::ReadIPFile(const QString& path) {
    return ReadIntoIPPage(*this, [&](QString& s, const ipfiles::TTakeType& t) {
        return ipfiles::ReadIPReport(path, *HIPGrid, s, false, t);
    });
}

int TF1::ReadCubicIPFile(const QString& path) {
    return ReadIntoIPPage(*this, [&](QString& s, const ipfiles::TTakeType& t) {
        return ipfiles::ReadIPReport(path, *HIPGrid, s, true, t);
    });
}

int TF1::ReadSubwayIPFile(const QString& path) {
    return ReadIntoIPPage(*this, [&](QString& s, const ipfiles::TTakeType& t) {
        return ipfiles::ReadSubwayIPReport(path, *HIPGrid, s, t);
    });
}
