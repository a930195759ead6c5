#pragma once
// The plain parts of the main window's handling of the drawing windows' mouse messages and of
// its own edge hit test: reading the message text, the hit-test code of a window point, and the
// cross-slope width test of a clicked plan point. The TF1 handlers (ViewMessages.cpp) read the
// controls, call these and the road, and write the status bar and the result edits.

#include <QPoint>
#include <QString>
#include <Qt>

#include "platform/win/WinTypes.h"

namespace roadcore {
class TRoad;
}

// Windows' hit-test message and codes (the values of the Windows headers).
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr int HTNOWHERE = 0;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

namespace viewmsg {

// A drawing window's message text "x,y,view" (x and y with three decimals, the view 1 plan,
// 2 profile, 3 cross section). False, with the outputs untouched, for a null pointer or a text
// that is not two finite numbers and an integer: such a message is ignored. The sender always
// sends three fields; the text is read during the call only.
bool ReadViewText(LPARAM lParam, double& x, double& y, int& view);

// The station typed in a station box, by the strict conversion; false, with station untouched,
// for a text that is no finite number (empty included).
bool ReadStation(const QString& text, double& station);

// The hit-test code of window point (x, y) in a window of width w and height h that has no
// border: the left and top bands are three pixels wide (0 to 2), the right and bottom bands two
// (w - 2, w - 1); corners win over edges; HTNOWHERE elsewhere.
int HitTestCode(int x, int y, int w, int h);

// The window edges that a hit-test code grabs (none for HTNOWHERE and unknown codes).
Qt::Edges EdgesOfHit(int code);

// A screen point packed as Windows packs it into a message's LPARAM (x in the low word, y in the
// high word, each a signed 16-bit value), and back.
LPARAM PointToLParam(const QPoint& screen);
QPoint PointFromLParam(LPARAM lParam);

// True when a plan point at station and signed offset (positive right) lies within the
// cross-slope width of its side: on the right (offset 0 or more) the right width at the station
// is at least the offset; on the left the left width exists and the offset's magnitude is not
// above its magnitude. This decides whether a click on the cross-slope page may draw the section.
bool WithinXSlopeWidth(roadcore::TRoad& road, double station, double offset);

} // namespace viewmsg
