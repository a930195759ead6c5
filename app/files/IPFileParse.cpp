// The plain readers of the IP page's files; see IPFileParse.h.

#include "IPFileParse.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "ReportLine.h"
#include "platform/vcl/SysUtils.h"

namespace ipfiles {

void TIPFileContent::Set(int col, int row, const QString& text) {
    Cells.push_back({col, row, text});
    LastRow = std::max(LastRow, row);
}

void TIPFileContent::NeedRow(int row) {
    LastRow = std::max(LastRow, row);
}

const std::vector<int>& TableFileCells(int type) {
    static const std::vector<int> clothoid = {0, 1, 2, 3, 6, 4, 5};
    static const std::vector<int> cubic = {0, 1, 2, 3, 4};
    static const std::vector<int> subway = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return type == 1 ? cubic : type == 2 ? subway : clothoid;
}

namespace {

using reportline::HasBlock;
using reportline::NumberText;

constexpr const char* NotAnIPFile = "IP 파일이 아닙니다!!";

TParseResult Refused(const char* message, const char* caption) {
    return {false, message, caption};
}

bool Number(const QString& text, double& v) {
    try {
        v = StrToFloat(text);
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
    reportline::TPointLine point;
    if (!reportline::SplitPointLine(line, QStringLiteral("IP%1").arg(k), point)) return false;
    out.N = point.A;
    out.E = point.B;
    const QString& rest = point.Rest;
    const int eq = rest.indexOf(QLatin1Char('='));
    out.Key = LeftTrim(eq < 0 ? rest : rest.left(eq));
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

// The first blank-delimited field of text.
QString FirstField(const QString& text) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

// The digits after a number text's point.
int Decimals(const QString& number) {
    const int point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(number.size()) - point - 1;
}

// The records of a report from line `first` on, IP1, IP2, ... in order: each IP line's point
// goes into the table; a record with its station (the first and the last) hands the station to
// `station`, any other must have its radius key and the block of lines after it, which `curve`
// reads (with the grid row, the IP line and the index of the block's first line; a refusal ends
// the reading). The last record has its station, and a cut can only hide in that station's
// digits (its point closes with ")", any other line has its block): it is whole when the file
// has its last line end, or when the station has the decimals of the first record's, as the
// writer gives every number of a report. A report holds no names (it writes record k as "IPk"):
// the rows are named BP, IP1, IP2 ... EP, as the table that was computed is named.
template <class TStation, class TCurve>
TParseResult ParseRecords(const QStringList& lines, int first, const QStringList& block, bool lineEnded,
                          TIPFileContent& out, TStation station, TCurve curve) {
    int r = 1;
    bool lastHadStation = false;
    QString firstStation, lastStation;
    for (int i = first; i < lines.size(); ++i, ++r) {
        TIPLine ip;
        if (!SplitIPLine(lines[i], r, ip)) return Refused(NotAnIPFile, "확인");
        out.Set(0, r, r == 1 ? QStringLiteral("BP") : QStringLiteral("IP%1").arg(r - 1));
        out.Set(1, r, ip.N);
        out.Set(2, r, ip.E);
        lastHadStation = ip.Key.startsWith(QStringLiteral("STA"), Qt::CaseInsensitive);
        if (lastHadStation) {
            QString sta;
            lastStation = FirstField(ip.After);
            if (r == 1) firstStation = lastStation;
            if (!NumberText(lastStation, sta)) return Refused(NotAnIPFile, "확인");
            station(r, sta);
            continue;
        }
        if (r == 1 || !ip.Key.startsWith(QLatin1Char('R')) || !HasBlock(lines, i, block))
            return Refused(NotAnIPFile, "확인");
        const TParseResult read = curve(r, ip, i + 1);
        if (!read.Ok) return read;
        i += static_cast<int>(block.size());
    }
    const int last = r - 1;
    const bool whole = lineEnded || Decimals(lastStation) == Decimals(firstStation);
    if (last < 2 || !lastHadStation || !whole) return Refused(NotAnIPFile, "확인");
    out.Set(0, last, QStringLiteral("EP"));
    out.NeedRow(last + 1);
    return {true};
}

} // namespace

TParseResult ParseIPT2(const QStringList& lines, TIPFileContent& out) {
    const QStringList words = {QStringLiteral("Clothoid"), QStringLiteral("ClothoidPart"),
                               QStringLiteral("Cubic"), QStringLiteral("ClothoidSub")};
    int word = -1;
    if (lines.size() >= 2 && lines[0].compare(QStringLiteral("IPT2"), Qt::CaseInsensitive) == 0)
        for (int i = 0; i < words.size(); ++i)
            if (lines[1].compare(words[i], Qt::CaseInsensitive) == 0) word = i;
    if (word < 0 || lines.size() < 4) return Refused(NotAnIPFile, "주의");
    const int n = StrToIntLenient(lines[3]);
    if (n <= 0) return {};
    // Every row must be there, each with every field of its type: a count beyond the file's
    // lines, or a row cut short, refuses the file.
    if (n > lines.size() - 4) return Refused(NotAnIPFile, "주의");
    out.Type = word <= 1 ? 0 : word == 2 ? 1 : 2;
    const std::vector<int>& cells = TableFileCells(out.Type);
    out.HasStart = true;
    out.Start = lines[2];
    for (int r = 1; r <= n; ++r) {
        const QStringList f = lines[3 + r].split(QLatin1Char(','));
        if (f.size() != static_cast<int>(cells.size())) return Refused(NotAnIPFile, "주의");
        QString name = f[0];
        if (r == 1)
            name = QStringLiteral("BP");
        else if (r == n)
            name = QStringLiteral("EP");
        out.Set(0, r, name);
        // N and E as numbers; a text that is none stays as it is, for the table check to name.
        for (int i = 1; i <= 2; ++i) {
            QString v;
            out.Set(cells[static_cast<std::size_t>(i)], r, NumberText(f[i], v) ? v : f[i]);
        }
        for (int i = 3; i < f.size(); ++i)
            if (!f[i].startsWith(QLatin1Char('N'))) out.Set(cells[static_cast<std::size_t>(i)], r, f[i]);
    }
    out.NeedRow(n + 1);
    return {true};
}

TParseResult ParseIPReport(const QStringList& all, bool lineEnded, bool cubic, TIPFileContent& out) {
    const QStringList lines = reportline::NonEmptyLines(all);
    // Records in order: IPk with its station (the first and the last), or IPk with its
    // radius followed by the six lines of its curve.
    const TParseResult result = ParseRecords(
        lines, 0, ClothoidBlock, lineEnded, out,
        [&](int r, const QString& sta) {
            if (r != 1) return;
            out.HasStart = true;
            out.Start = sta;
        },
        [&](int r, const TIPLine& ip, int at) -> TParseResult {
            QString value;
            double radius = 0;
            if (!NumberText(FirstField(ip.After), value) || !Number(FirstField(ip.After), radius))
                return Refused(NotAnIPFile, "확인");
            // A radius of 0 is a corner without a curve, as the report writes it: its cell stays
            // empty, since the table check refuses a radius of 0.
            out.Set(3, r, radius == 0.0 ? QString() : value);
            const QString t = LeftTrim(lines[at]);
            if (!t.contains(cubic ? QLatin1Char('X') : QLatin1Char('A')))
                return Refused(cubic ? "3차 포물선이 아닙니다" : "크로소이드가 아닙니다", "확인");
            // A parameter of 0 is a curve without that transition: its cell stays empty, since
            // the table check refuses a parameter of 0 (a simple curve's report must read back).
            const QStringList pieces = t.split(QLatin1Char('='));
            double a1 = 0, a2 = 0;
            if (!(Number(FirstField(pieces.value(2)), a1) &&
                  (cubic || Number(FirstField(pieces.value(4)), a2))))
                return Refused(NotAnIPFile, "확인");
            auto parameter = [](double v) { return std::fabs(v) > 0.0001 ? FloatToStr(v) : QString(); };
            out.Set(4, r, parameter(a1));
            if (!cubic) out.Set(5, r, parameter(a2));
            return {true};
        });
    if (result.Ok) out.Type = cubic ? 1 : 0;
    return result;
}

TParseResult ParseSubwayIPReport(const QStringList& all, bool lineEnded, TIPFileContent& out) {
    const QStringList lines = reportline::NonEmptyLines(all);
    if (lines.isEmpty() || !lines[0].startsWith(QStringLiteral("Subway"), Qt::CaseInsensitive)) {
        return Refused("지하철 선형이 아닙니다", "확인");
    }
    const TParseResult result = ParseRecords(
        lines, 1, SubwayBlock, lineEnded, out,
        [&](int r, const QString& sta) {
            out.Set(4, r, sta);
            if (r != 1) return;
            out.HasStart = true;
            out.Start = sta;
        },
        [&](int r, const TIPLine&, int at) -> TParseResult {
            if (!LeftTrim(lines[at]).contains(QLatin1Char('A')))
                return Refused("지하철 크로소이드가 아닙니다", "확인");
            // Rorg and Cl1org; A', B and D; the IP station and IA: each a number.
            const QStringList org = LeftTrim(lines[at + 1]).split(QLatin1Char('='));
            const QStringList abd = LeftTrim(lines[at + 2]).split(QLatin1Char('='));
            const QStringList sta = LeftTrim(lines[at + 3]).split(QLatin1Char('='));
            const struct {
                int Col;
                QString Text;
            } values[] = {{3, org.value(1)}, {5, org.value(2)}, {6, abd.value(1)}, {7, abd.value(2)},
                          {8, abd.value(3)}, {4, sta.value(1)}, {9, sta.value(2)}};
            for (const auto& v : values) {
                QString value;
                if (!NumberText(FirstField(v.Text), value)) return Refused(NotAnIPFile, "확인");
                if (v.Col == 9 && v.Text.contains(ComputedIA.trimmed())) continue;
                out.Set(v.Col, r, value);
            }
            return {true};
        });
    if (result.Ok) out.Type = 2;
    return result;
}

} // namespace ipfiles
