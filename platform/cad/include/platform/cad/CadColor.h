#pragma once
// Colours as the program passes them: class-library colour values (TColor). A plain colour is
// 0x00BBGGRR (red in the low byte); a system colour carries a marker in the high byte and the
// Windows system colour index (COLOR_BTNFACE = 15, ...) in the low byte. Both marker forms are
// accepted: 0xFF000000 (current class library) and 0x80000000 (older releases).

#include <cstdint>

#include <QColor>

namespace platform::cad {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMedGray = static_cast<TColor>(0xA4A0A0);
// System colour "button face" (Windows COLOR_BTNFACE).
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// True when the value names a system colour.
bool IsSystemColor(TColor color);

// The RGB value (0x00RRGGBB) of a colour. System colours resolve to the Windows default scheme,
// so that a drawing looks and exports the same on every machine; an unknown system index
// resolves to black.
std::uint32_t ColorToRgb(TColor color);
QColor ColorToQColor(TColor color);

// The nearest AutoCAD colour index (1..255) by distance in RGB. Index 7 stands for both black and
// white (it shows in the contrast colour of the background), so it is the answer for pure black,
// for which the palette has no other close entry.
int ColorToAci(TColor color);

// The TColor of an AutoCAD colour index; index 7 gives black (the drawing's background is white).
// Indices outside 1..255 (BYBLOCK, BYLAYER, negative for a layer switched off) use their absolute
// value when it lies in 1..255 and black otherwise.
TColor AciToColor(int aci);

} // namespace platform::cad
