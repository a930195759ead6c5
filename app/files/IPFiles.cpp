// The IP table file and the IP reports; see IPFiles.h.

#include "IPFiles.h"

#include "GridUpdate.h"
#include "IPFileParse.h"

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
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/LineReader.h"
#include "platform/win/MessageBox.h"

namespace ipfiles {

namespace {

using platform::BlankText;
using platform::CellEmpty;
using platform::CellFilled;
using platform::TBlanks;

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

void Message(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

} // namespace

int WriteIPT2File(const QString& path, const platform::TAdvStringGrid& grid, int ipType,
                  const QString& startSta) {
    try {
        int n = 0;
        bool egg = false;
        for (int r = 1; r < grid.RowCount() && !CellEmpty(grid.Cells(0, r)); ++r) {
            ++n;
            if (CellFilled(grid.Cells(6, r))) egg = true;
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
                row.append(CellEmpty(text) ? QStringLiteral("N") : text);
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

namespace {

// Shows a refusal's message; the result of a reader that did not read.
int Refuse(const TParseResult& result) {
    if (result.Message) Message(result.Message, result.Caption);
    return 0;
}

// The content goes into the grid: the data rows emptied, the rows it needs, then its cells.
void Apply(const TIPFileContent& content, platform::TAdvStringGrid& grid, QString& startSta) {
    const TUpdateBracket bracket(grid);
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
    if (grid.RowCount() <= content.LastRow) grid.SetRowCount(content.LastRow + 1);
    for (const TIPFileContent::TCell& c : content.Cells)
        grid.SetCells(c.Col, c.Row, c.Text);
    if (content.HasStart) startSta = content.Start;
}

// The lines of a report with its empty lines left out.
QStringList ContentLines(const QStringList& all) {
    QStringList lines;
    for (const QString& line : all)
        if (!line.isEmpty()) lines.append(line);
    return lines;
}

} // namespace

int ReadIPT2File(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                 const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return 0;
    QStringList lines;
    if (!ReadLines(path, lines)) {
        Message("파일 열기 에러!!", "주의");
        return 0;
    }
    TIPFileContent content;
    const TParseResult result = ParseIPT2(lines, content);
    if (!result.Ok) return Refuse(result);
    if (!takeType(content.Type)) return -1;
    Apply(content, grid, startSta);
    return 1;
} catch (...) {
    return 0;
}

int ReadIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta, bool cubic,
                 const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return 0;
    QStringList all;
    bool lineEnded = false;
    if (!ReadLines(path, all, &lineEnded)) return 0;
    const QStringList lines = ContentLines(all);
    // An IP table file: its reader reports its own failures.
    if (!lines.isEmpty() && lines[0].compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0)
        return ReadIPT2File(path, grid, startSta, takeType);
    TIPFileContent content;
    const TParseResult result = ParseIPReport(lines, lineEnded, cubic, content);
    if (!result.Ok) return Refuse(result);
    if (!takeType(content.Type)) return -1;
    Apply(content, grid, startSta);
    return 1;
} catch (...) {
    return 0;
}

int ReadSubwayIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                       const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return 0;
    QStringList all;
    bool lineEnded = false;
    if (!ReadLines(path, all, &lineEnded)) return 0;
    TIPFileContent content;
    const TParseResult result = ParseSubwayIPReport(ContentLines(all), lineEnded, content);
    if (!result.Ok) return Refuse(result);
    if (!takeType(content.Type)) return -1;
    Apply(content, grid, startSta);
    return 1;
} catch (...) {
    return 0;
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
