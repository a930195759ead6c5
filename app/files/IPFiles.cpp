// The IP table file and the IP reports; see IPFiles.h.

#include "IPFiles.h"

#include "GridUpdate.h"
#include "IPFileParse.h"

#include <QLineEdit>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QComboBox>

#include "FileLimit.h"
#include "Fm1.h"
#include "IPGrid.h"
#include "IPPageLayout.h"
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

namespace ipfiles {

namespace {

using platform::BlankText;
using platform::CellEmpty;
using platform::CellFilled;
using platform::TBlanks;

using textlines::ReadLines;
using textlines::SaveLines;

// Fixed notation with `decimals` decimals; a value that is not finite is never written.
QString Fixed(double v, int decimals) {
    if (!std::isfinite(v)) throw Exception(QStringLiteral("수가 아닌 값"));
    return FormatFloat(QStringLiteral("0.") + QString(decimals, QLatin1Char('0')), v);
}

void Message(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

int NotOpened() {
    return tablefiles::NotOpened("IP");
}

// The file's lines: false after one message (the file too large, or not to be read).
bool FileLines(const QString& path, QStringList& lines, bool* lineEnded = nullptr) {
    return tablefiles::TableFileLines(path, lines, lineEnded, "IP", "파일 열기 에러!!");
}

// An IP table file, told by its first line that is not empty; every IP page reader takes one.
bool IsTableFile(const QStringList& lines) {
    const auto first =
        std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) { return !l.isEmpty(); });
    return first != lines.cend() && first->compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0;
}

const QString Tab = QStringLiteral("\t");

// A report's numbers: fixed notation with its decimals, a point as "(N,E)".
// With TypedPoints, an IP's coordinate that the decimals would change is written with its own
// digits (the shortest text that reads back as it), so that the table read back is the one typed.
struct TReportFormat {
    int Decimals;
    bool TypedPoints = false;
    QString operator()(double v) const { return Fixed(v, Decimals); }
    QString Coordinate(double v) const {
        const QString fixed = Fixed(v, Decimals);
        return TypedPoints && StrToFloat(fixed) != v ? FloatToStr(v) : fixed;
    }
    QString Point(double n, double e) const {
        return QStringLiteral("(") + Coordinate(n) + QStringLiteral(",") + Coordinate(e) +
               QStringLiteral(")");
    }
};

// The records of a report, "IPk  (N,E)" each: the first and the last IP with the station that
// `station` gives, every other followed by the lines `curve` appends (given the IP and its line).
template <class TRecord, class TStation, class TCurve>
void AppendRecords(QStringList& lines, const std::vector<TRecord>& list, const TReportFormat& f,
                   TStation station, TCurve curve) {
    const int n = static_cast<int>(list.size());
    for (int k = 1; k <= n; ++k) {
        const TRecord& ip = list[static_cast<std::size_t>(k - 1)];
        try {
            const QString head = QStringLiteral("IP%1  ").arg(k) + f.Point(ip.N, ip.E);
            if (k == 1 || k == n)
                lines.append(head + QStringLiteral("   STA = ") + f(station(ip)));
            else
                curve(ip, head);
        } catch (const Exception&) {
            throw Exception(
                QStringLiteral("IP%1 의 계산 값 가운데 수가 아닌 것이 있어 보고서를 쓸 수 없습니다.\n"
                               "IP 표를 고쳐 다시 계산한 뒤 저장해 주세요.")
                    .arg(k));
        }
    }
}

// The curve lines every report writes: the radius on the IP's line, the transitions with their
// parameter's letter, the tangent lengths, and the four main points with their stations.
QString RadiusLine(const QString& head, const TReportFormat& f, double r, double rl) {
    return head + Tab + QStringLiteral(" R = ") + f(r) + QStringLiteral("  RL = ") + f(rl);
}
QString TransitionLine(const TReportFormat& f, QChar letter, double cl1, double p1, double cl2, double p2) {
    return Tab + QStringLiteral(" CL1 = ") + f(cl1) + QLatin1Char(' ') + letter + QStringLiteral("1 = ") +
           f(p1) + QStringLiteral(" CL2 = ") + f(cl2) + QLatin1Char(' ') + letter + QStringLiteral("2 = ") +
           f(p2);
}
QString TangentLine(const TReportFormat& f, double tl1, double tl2) {
    return Tab + QStringLiteral(" TL1 = ") + f(tl1) + QStringLiteral("  TL2 = ") + f(tl2);
}
struct TMainPoint {
    double N, E, Sta;
};
void AppendMainPoints(QStringList& lines, const TReportFormat& f, const QString& btcLabel,
                      const TMainPoint& btc, const TMainPoint& bc, const TMainPoint& ec,
                      const TMainPoint& etc) {
    const std::pair<QString, const TMainPoint*> points[] = {{btcLabel, &btc},
                                                            {QStringLiteral(" BC   "), &bc},
                                                            {QStringLiteral(" EC   "), &ec},
                                                            {QStringLiteral(" ETC  "), &etc}};
    for (const auto& [label, p] : points)
        lines.append(Tab + label + f.Point(p->N, p->E) + QStringLiteral("   STA = ") + f(p->Sta));
}

} // namespace

platform::TSaveResult WriteIPT2File(const QString& path, const platform::TAdvStringGrid& grid, int ipType,
                                    const QString& startSta) {
    return textlines::GuardedSave([&] {
        // A table typed lower down is read from its first filled row, as the apply reads it.
        const int first = ipgrid::FirstFilledRow(grid);
        int n = 0;
        bool egg = false;
        for (int r = first; r < grid.RowCount() && !CellEmpty(grid.Cells(0, r)); ++r) {
            ++n;
            if (CellFilled(grid.Cells(6, r))) egg = true;
        }
        if (n < 2)
            return platform::ContentFault("IP 표에 이름이 있는 줄이 두 줄 이상 있어야 저장할 수 있습니다.\n"
                                          "BP 부터 EP 까지 이름을 넣은 뒤 저장해 주세요.");
        QString word;
        const std::vector<int>& cells = TableFileCells(ipType);
        if (ipType == 1)
            word = QStringLiteral("Cubic");
        else if (ipType == 2)
            word = QStringLiteral("ClothoidSub");
        else
            word = egg ? QStringLiteral("ClothoidPart") : QStringLiteral("Clothoid");
        // The format has no quoting: a "," inside a cell, or a line break anywhere, would read
        // back as other cells or lines, so such a table is not written.
        QString fault = tablefiles::StartStationFault(startSta);
        if (!fault.isEmpty()) return platform::ContentFault(fault.toStdString());
        QStringList lines = {QStringLiteral("IPT2"), word, startSta, QString::number(n)};
        for (int r = first; r < first + n; ++r) {
            QStringList row;
            for (int c : cells) {
                const QString text = grid.Cells(c, r);
                fault = tablefiles::CellFault("IP", r, grid.Cells(c, 0), text, true);
                if (!fault.isEmpty()) return platform::ContentFault(fault.toStdString());
                row.append(CellEmpty(text) ? QStringLiteral("N") : text);
            }
            lines.append(row.join(QLatin1Char(',')));
        }
        return SaveLines(path, lines);
    });
}

platform::TSaveResult WriteIPReport(const QString& path, const TIPList& list, bool cubic) {
    return textlines::GuardedSave([&] {
        const TReportFormat f{4};
        QStringList lines;
        AppendRecords(
            lines, list, f, [](const tagIP& ip) { return ip.StaBTC; },
            [&](const tagIP& ip, const QString& head) {
                const double bc = ip.StaBTC + ip.CL1;
                const double ec = bc + ip.RL;
                const double etc = ec + ip.CL2;
                lines.append(RadiusLine(head, f, ip.R, ip.RL));
                // A cubic parabola has its row's one X (held in A1) at both ends.
                if (cubic)
                    lines.append(TransitionLine(f, QLatin1Char('X'), ip.CL1, ip.A1, ip.CL2, ip.A1));
                else
                    lines.append(TransitionLine(f, QLatin1Char('A'), ip.CL1, ip.A1, ip.CL2, ip.A2));
                lines.append(TangentLine(f, ip.TL1, ip.TL2));
                AppendMainPoints(lines, f, cubic ? QStringLiteral(" BTC  ") : QStringLiteral(" BTC "),
                                 {ip.BTCN, ip.BTCE, ip.StaBTC}, {ip.BCN, ip.BCE, bc}, {ip.ECN, ip.ECE, ec},
                                 {ip.ETCN, ip.ETCE, etc});
            });
        return SaveLines(path, lines);
    });
}

platform::TSaveResult WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list) {
    return textlines::GuardedSave([&] {
        // Subway tables are typed to the millimetre and finer: the IPs keep their digits.
        const TReportFormat f{3, true};
        QStringList lines = {QStringLiteral("Subway")};
        AppendRecords(
            lines, list, f, [](const tagIPSub& ip) { return ip.StaBTC; },
            [&](const tagIPSub& ip, const QString& head) {
                lines.append(RadiusLine(head, f, ip.R, ip.RL));
                lines.append(TransitionLine(f, QLatin1Char('A'), ip.CL1, ip.A1, ip.CL2, ip.A2));
                lines.append(Tab + QStringLiteral(" Rorg = ") + f(ip.Rorg) + QStringLiteral(" Cl1org = ") +
                             f(ip.Cl1org) + QStringLiteral(" Cl2org = ") + f(ip.Cl2org));
                lines.append(Tab + QStringLiteral(" A' = ") + f(ip.AOuter) + QStringLiteral(" B = ") +
                             f(ip.BInner) + QStringLiteral(" D = ") + f(ip.Gauge));
                // An angle the pass took from the legs says so: read back it is the legs' again,
                // not an angle typed to the second's hundredth.
                lines.append(Tab + QStringLiteral(" Sta = ") + f(ip.IPSta) + QStringLiteral(" IA = ") +
                             Fixed(ip.IA, 6) + (ip.IAComputed != 0.0 ? ipfiles::ComputedIA : QString()));
                lines.append(TangentLine(f, ip.TL1, ip.TL2));
                AppendMainPoints(lines, f, QStringLiteral(" BTC "), {ip.BTCN, ip.BTCE, ip.StaBTC},
                                 {ip.BCN, ip.BCE, ip.BCSta}, {ip.ECN, ip.ECE, ip.ECSta},
                                 {ip.ETCN, ip.ETCE, ip.ETCSta});
            });
        return SaveLines(path, lines);
    });
}

namespace {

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

// What a reader makes of a parse: 0 after the one message of a refusal (its own, or that the
// file was not opened), -1 for a type the page does not take, 1 with the content in the grid.
int Take(const TParseResult& result, const TIPFileContent& content, platform::TAdvStringGrid& grid,
         QString& startSta, const TTakeType& takeType) {
    if (!result.Ok) {
        if (!result.Message) return NotOpened();
        Message(result.Message, result.Caption);
        return 0;
    }
    if (!takeType(content.Type)) return -1;
    Apply(content, grid, startSta);
    return 1;
}

} // namespace

int ReadIPT2File(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                 const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return NotOpened();
    QStringList lines;
    if (!FileLines(path, lines)) return 0;
    TIPFileContent content;
    const TParseResult result = ParseIPT2(lines, content);
    return Take(result, content, grid, startSta, takeType);
} catch (...) {
    return NotOpened();
}

int ReadIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta, bool cubic,
                 const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return NotOpened();
    QStringList lines;
    bool lineEnded = false;
    if (!FileLines(path, lines, &lineEnded)) return 0;
    TIPFileContent content;
    const TParseResult result =
        IsTableFile(lines) ? ParseIPT2(lines, content) : ParseIPReport(lines, lineEnded, cubic, content);
    return Take(result, content, grid, startSta, takeType);
} catch (...) {
    return NotOpened();
}

int ReadSubwayIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                       const TTakeType& takeType) try {
    if (path < BlankText(TBlanks::Two)) return NotOpened();
    QStringList lines;
    bool lineEnded = false;
    if (!FileLines(path, lines, &lineEnded)) return 0;
    TIPFileContent content;
    const TParseResult result =
        IsTableFile(lines) ? ParseIPT2(lines, content) : ParseSubwayIPReport(lines, lineEnded, content);
    return Take(result, content, grid, startSta, takeType);
} catch (...) {
    return NotOpened();
}

} // namespace ipfiles

// ---- the main window's operations: the IP grid and the start-station edit of the IP page

int TF1::WriteIPT2File(const QString& path, platform::TSaveResult* result) {
    return textlines::Answer(
        ipfiles::WriteIPT2File(path, *HIPGrid, cbIPType->currentIndex(), edIPSSta->text()), result);
}

int TF1::WriteIPReport(const QString& path, const std::vector<tagIP>& list, platform::TSaveResult* result) {
    return textlines::Answer(ipfiles::WriteIPReport(path, list, false), result);
}

int TF1::WriteCubicIPReport(const QString& path, const std::vector<tagIP>& list,
                            platform::TSaveResult* result) {
    return textlines::Answer(ipfiles::WriteIPReport(path, list, true), result);
}

int TF1::WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list,
                             platform::TSaveResult* result) {
    return textlines::Answer(ipfiles::WriteSubwayIPReport(path, list), result);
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
