#include "CellPrecision.h"

#include <cmath>

#include "roadcore/Constants.h"

namespace cellprecision {

namespace {

// The decimals after the point and the exponent of a number's text; false without a point.
bool Digits(const QString& text, int& decimals, int& exponent) {
    // A view: the check reads every cell of a table of hundreds of rows.
    const QStringView t = QStringView(text).trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    decimals = exponent = 0;
    if (point < 0) return false;
    qsizetype i = point + 1;
    for (; i < t.size() && t[i].isDigit(); ++i)
        ++decimals;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        bool ok = false;
        const int e = t.mid(i + 1).toInt(&ok);
        if (ok) exponent = e;
    }
    return true;
}

} // namespace

int DecimalsOf(const QString& text) {
    int decimals = 0, exponent = 0;
    Digits(text, decimals, exponent);
    return decimals;
}

double HalfUnit(const QString& text) {
    int decimals = 0, exponent = 0;
    if (!Digits(text, decimals, exponent)) return 0.0;
    const double h = 0.5 * std::pow(10.0, exponent - decimals);
    return std::isfinite(h) ? h : 0.0;
}

double DmsHalfUnit(const QString& text) {
    int decimals = 0, exponent = 0;
    if (!Digits(text, decimals, exponent) || exponent != 0) return 0.0;
    // s: the unit of the last decimal of D.MMSS: tens of minutes, minutes, tens of seconds,
    // seconds, then tenths and below.
    constexpr double units[] = {600.0, 60.0, 10.0, 1.0};
    if (decimals == 0) return 0.0;
    const double unit = decimals <= 4 ? units[decimals - 1] : std::pow(10.0, 4 - decimals);
    return 0.5 * unit / 3600.0 * roadcore::RadPerDeg;
}

} // namespace cellprecision
