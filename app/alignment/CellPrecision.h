#pragma once
// How finely a table's cell states its number: a value typed or written with some decimals is
// known to half a unit of the last one. The consistency checks of the tables allow what these
// half units explain, so that a table typed from a design report (to the millimetre) and the
// program's own four-decimal refill are laid without a word.

#include <QString>

namespace cellprecision {

// Decimals of a number's text ("2.50" two, "1.5e2" one); 0 without a decimal point.
int DecimalsOf(const QString& text);

// Half a unit of the last decimal of a number's text ("1234.567" 0.0005, "1.5e2" 5); 0 for a
// text without a decimal point: a whole number in a design (R 300, A 150, station 0) is exact.
double HalfUnit(const QString& text);

// The same for a packed D.MMSS angle, in radians: "45.3012" is known to half a second,
// "45.301234" to 0.005", "45.30" to half a minute.
double DmsHalfUnit(const QString& text);

} // namespace cellprecision
