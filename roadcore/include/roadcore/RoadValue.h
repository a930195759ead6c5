#pragma once
// The values a road can hold: what the consistency check and the tables test every typed or
// stored number against before anything is laid.

#include <cmath>
#include <cstdio>
#include <string>

#include "roadcore/Constants.h"

namespace roadcore {

// A coordinate, station, elevation, width, grade or slope (m or percent) a road can hold: finite
// and within +-MaxRoadCoord.
inline bool WithinRoad(double v) {
    return std::isfinite(v) && std::fabs(v) <= MaxRoadCoord;
}

// The words for a value no road can hold (UTF-8), the figure as printf's %g gives it; a value
// that is not finite is named as 0, as no such value is ever shown as a number.
inline std::string DescribeRoadValue(double v) {
    char text[96];
    std::snprintf(text, sizeof text, "도로에 쓸 수 없는 값 %g 이 있습니다", std::isfinite(v) ? v : 0.0);
    return text;
}

} // namespace roadcore
