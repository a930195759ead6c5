/*
 * Converts class-library colour values to RGB, to Qt colours and to AutoCAD colour indices (ACI),
 * and back. Every conversion goes through ColorToRgb, so system colours resolve through one fixed
 * table instead of the running desktop. Palette comparisons use dxflib's dxfColors table, whose
 * channels are fractions scaled to bytes by Channel.
 */
#include "platform/cad/CadColor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <dl_codes.h>

namespace platform::cad {
namespace {

// Only the top byte tells a system colour, and it must equal one marker exactly. For example,
// clBtnFace 0xFF00000F gives the marker 0xFF000000 and index 15, while 0x40000000 is a plain
// colour.
constexpr std::uint32_t SystemMarkerMask = 0xFF000000u;
constexpr std::uint32_t SystemMarkerNew = 0xFF000000u;
constexpr std::uint32_t SystemMarkerOld = 0x80000000u;

// Windows default scheme (Windows 7 and later) for the system colour indices 0..30, as RGB.
constexpr std::uint32_t SystemColors[] = {
    0xC8C8C8, // 0 COLOR_SCROLLBAR
    0x000000, // 1 COLOR_BACKGROUND
    0x99B4D1, // 2 COLOR_ACTIVECAPTION
    0xBFCDDB, // 3 COLOR_INACTIVECAPTION
    0xF0F0F0, // 4 COLOR_MENU
    0xFFFFFF, // 5 COLOR_WINDOW
    0x646464, // 6 COLOR_WINDOWFRAME
    0x000000, // 7 COLOR_MENUTEXT
    0x000000, // 8 COLOR_WINDOWTEXT
    0x000000, // 9 COLOR_CAPTIONTEXT
    0xB4B4B4, // 10 COLOR_ACTIVEBORDER
    0xF4F7FC, // 11 COLOR_INACTIVEBORDER
    0xABABAB, // 12 COLOR_APPWORKSPACE
    0x0078D7, // 13 COLOR_HIGHLIGHT
    0xFFFFFF, // 14 COLOR_HIGHLIGHTTEXT
    0xF0F0F0, // 15 COLOR_BTNFACE
    0xA0A0A0, // 16 COLOR_BTNSHADOW
    0x6D6D6D, // 17 COLOR_GRAYTEXT
    0x000000, // 18 COLOR_BTNTEXT
    0x000000, // 19 COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF, // 20 COLOR_BTNHIGHLIGHT
    0x696969, // 21 COLOR_3DDKSHADOW
    0xE3E3E3, // 22 COLOR_3DLIGHT
    0x000000, // 23 COLOR_INFOTEXT
    0xFFFFE1, // 24 COLOR_INFOBK
    0x000000, // 25 (unused)
    0x0066CC, // 26 COLOR_HOTLIGHT
    0xB9D1EA, // 27 COLOR_GRADIENTACTIVECAPTION
    0xD7E4F2, // 28 COLOR_GRADIENTINACTIVECAPTION
    0x3399FF, // 29 COLOR_MENUHILIGHT
    0xF0F0F0, // 30 COLOR_MENUBAR
};

// Maps a palette fraction 0..1 to a byte 0..255, rounding to nearest.
int Channel(double unit) {
    return static_cast<int>(std::lround(unit * 255.0));
}

// Squared RGB distance between a packed 0x00RRGGBB value and a channel triple; the square keeps
// the ordering, so no root is taken.
double Distance2(std::uint32_t rgb, int r, int g, int b) {
    const double dr = static_cast<int>((rgb >> 16) & 0xFF) - r;
    const double dg = static_cast<int>((rgb >> 8) & 0xFF) - g;
    const double db = static_cast<int>(rgb & 0xFF) - b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

bool IsSystemColor(TColor color) {
    const std::uint32_t marker = static_cast<std::uint32_t>(color) & SystemMarkerMask;
    return marker == SystemMarkerNew || marker == SystemMarkerOld;
}

std::uint32_t ColorToRgb(TColor color) {
    const std::uint32_t value = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::uint32_t index = value & 0xFF;
        // Indices past the table (31..255) give black, as the header states.
        return index < std::size(SystemColors) ? SystemColors[index] : 0x000000;
    }
    // 0x00BBGGRR to 0x00RRGGBB; the high byte of any other value is ignored, as a device does.
    const std::uint32_t r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

QColor ColorToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRgb(color);
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

int ColorToAci(TColor color) {
    const std::uint32_t rgb = ColorToRgb(color);
    // Index 7 starts with the distance to the nearer of black and white, and only a strictly
    // closer entry replaces it. Pure black or white therefore stays 7 with distance 0, and equal
    // distances keep the lower index.
    int best = 7;
    double bestDistance = std::min(Distance2(rgb, 0, 0, 0), Distance2(rgb, 255, 255, 255));
    for (int aci = 1; aci <= 255; ++aci) {
        if (aci == 7) continue;
        const double d = Distance2(rgb, Channel(dxfColors[aci][0]), Channel(dxfColors[aci][1]),
                                   Channel(dxfColors[aci][2]));
        if (d < bestDistance) {
            bestDistance = d;
            best = aci;
        }
    }
    return best;
}

TColor AciToColor(int aci) {
    aci = std::abs(aci);
    // The absolute value makes -3 (a layer switched off) read as 3; 0, 256 and up, and 7 all give
    // black.
    if (aci < 1 || aci > 255 || aci == 7) return clBlack;
    const int r = Channel(dxfColors[aci][0]), g = Channel(dxfColors[aci][1]), b = Channel(dxfColors[aci][2]);
    // Packs the channels back into 0x00BBGGRR, red in the low byte, the inverse of ColorToRgb's
    // swap.
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

} // namespace platform::cad
