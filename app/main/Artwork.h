#pragma once
// The program's own artwork, painted (no picture files): the background panel of the splash and
// about windows and the logo of the title bar. Painted on any QPainter, so tests render it into
// a QImage.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// The class library's colour value 0x00BBGGRR as a Qt colour (3948613 is the panels' dark grey).
QColor ColorFromBGR(int bgr);

// The dark panel: a calm gradient, a faint alignment curve and the program name; version, when
// not empty, in small text under the name.
void PaintPanelArtwork(QPainter& painter, const QSize& size, const QString& subtitle);
QPixmap PanelArtworkPixmap(const QSize& size, const QString& subtitle);

// The logo of the title bar: a sky-blue disc and the program name in the panel colour.
QPixmap LogoPixmap(const QSize& size);

// The panels' background colour (3948613).
inline constexpr int PanelColorBGR = 3948613;
