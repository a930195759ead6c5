#pragma once
// The one rule for the decimals of drawing labels (FP_rod, FP_ele, FP_XS_X, FP_XS_Y): the
// integer value of the setting's text held to 0 to MaxDisplayDecimals, which is also the range
// the settings dialog offers, so that a drawing never shows more decimals than the dialog can.

#include <QString>
#include <algorithm>

#include "platform/vcl/SysUtils.h"

constexpr int MaxDisplayDecimals = 8;

inline int DisplayDecimals(int decimals) {
    return std::clamp(decimals, 0, MaxDisplayDecimals);
}

// "abc" and the empty text are 0, as the lenient conversion reads them.
inline int DisplayDecimals(const QString& text) {
    return DisplayDecimals(StrToIntLenient(text));
}
