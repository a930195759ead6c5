// The plain readers of the VIP page's files; see VIPFileParse.h.

#include "VIPFileParse.h"

#include "ReportLine.h"
#include "platform/vcl/SysUtils.h"

namespace vipfiles {

namespace {

// The VIP line of a report: "VIPk  (S,Z)", for an inner VIP followed by a tab and " Curve L
// = L". False for any other line (a cut or damaged report).
bool SplitVIPLine(const QString& line, int k, QString& sta, QString& elev, QString& len, bool& curve) {
    reportline::TPointLine point;
    if (!reportline::SplitPointLine(line, QStringLiteral("VIP%1").arg(k), point)) return false;
    sta = point.A;
    elev = point.B;
    const QString& rest = point.Rest;
    curve = !rest.trimmed().isEmpty();
    if (!curve) {
        len = QStringLiteral("0");
        return true;
    }
    const int eq = rest.indexOf(QLatin1Char('='));
    return eq >= 0 && LeftTrim(rest.left(eq)).startsWith(QStringLiteral("Curve L"), Qt::CaseInsensitive) &&
           reportline::NumberText(rest.mid(eq + 1), len);
}

} // namespace

bool ParseVIPTable(const QStringList& lines, int maxCols, TVIPTable& out) {
    // The counts as whole numbers, and every cell there up to the closing "END".
    bool rowsOk = false, colsOk = false;
    const int n = lines.value(1).trimmed().toInt(&rowsOk);
    const int c = lines.value(2).trimmed().toInt(&colsOk);
    if (lines.isEmpty() || !lines[0].contains(QStringLiteral("VIP File 1.0")) || !rowsOk || !colsOk ||
        n < 1 || c < 1 || c > maxCols || static_cast<long long>(n) * c + 3 >= lines.size() ||
        lines[3 + n * c].trimmed() != QStringLiteral("END"))
        return false;
    out.Rows = n;
    out.Cols = c;
    for (int i = 3; i < 3 + n * c; ++i)
        out.Cells.append(lines[i] == EmptyCellText ? QString() : lines[i]);
    return true;
}

bool ParseVIPReport(const QStringList& all, bool lineEnded, std::vector<TVIPRow>& rows) {
    const QStringList lines = reportline::NonEmptyLines(all);
    bool lastWasCurve = true;
    const QStringList block = {QStringLiteral("BVC"), QStringLiteral("EVC"), QStringLiteral("Slope")};
    for (int i = 0; i < lines.size(); ++i) {
        TVIPRow row;
        bool curve = false;
        const int k = static_cast<int>(rows.size()) + 1;
        if (!SplitVIPLine(lines[i], k, row.Sta, row.Elev, row.Len, curve) || (k == 1 && curve)) return false;
        if (curve) {
            if (!reportline::HasBlock(lines, i, block)) return false;
            i += static_cast<int>(block.size());
        }
        lastWasCurve = curve;
        rows.push_back(row);
    }
    // A report ends with its last line's end: without it, it may have been cut right after an
    // inner VIP's point, which reads as a last VIP.
    return rows.size() >= 2 && !lastWasCurve && lineEnded;
}

} // namespace vipfiles
