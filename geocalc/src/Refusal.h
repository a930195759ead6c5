#pragma once
// The refusal of the survey arithmetic: arguments that are not all finite numbers, or a result
// that is not one, give GeoNoValue (geocalc.h).

#include <cmath>

#include "Numeric.h"
#include "geocalc/geocalc.h"

namespace geocalc {

using roadcore::AllFinite;

// The result itself when finite, else the refusal.
inline double Checked(double result) {
    return std::isfinite(result) ? result : GeoNoValue;
}

} // namespace geocalc
