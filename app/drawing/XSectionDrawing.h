#pragma once
// The cross-section drawing's plain parts: the pieces of one side of the road at a station, from
// the cross-slope sections (at a section, or interpolated between the two around the station),
// mapped into the cross-section window's drawing plane. TF1::DrawCrossSection puts them into the
// window as red lines on "_XSLOPE" with overlay marks and texts under the key "_XSLOPE2".
//
// Section coordinates: x the distance from the centre line (m, >= 0 on either side), z the
// height relative to the centre-line point (m). Drawing coordinates: x the offset (negative to
// the left), y the height times the cross-section vertical scale, the centre-line point at the
// origin.

#include <QString>
#include <vector>

#include "roadcore/TRoad.h"

namespace xsdrawing {

inline const QString LayerXSlope = QStringLiteral("_XSLOPE");
inline const QString KeyXSlope2 = QStringLiteral("_XSLOPE2");
constexpr int ColorPiece = 255;      // red
constexpr int ColorMark = 0xFF0000;  // blue
constexpr int ColorText = 0;         // black
constexpr int CentreSymbol = 9;      // plus
constexpr int CentreSymbolSize = 20; // pixels
constexpr int EndSymbol = 6;         // circle with a dot
constexpr int EndSymbolSize = 5;     // pixels
constexpr int CentreTextDx = 2;      // pixels right of the centre point
constexpr int CentreTextDy = -20;    // pixels: 20 up
constexpr int OverlayRoom = 8;       // pixels between the overlay marks and texts and the window edge

// The linear map of a section point into drawing coordinates:
// vx = (x - originX) * scaleX + shiftX, vy = (z - originZ) * scaleY + shiftY.
void MapXSPoint(double& vx, double& vy, double shiftX, double shiftY, double originX, double originZ,
                double scaleX, double scaleY, double x, double z);

// The pieces of a section outward from the centre line, in section coordinates: DpSta = xs,
// DpElev = zs (inner end), DpLen = xe, DpAux1 = ze (outer end). A piece's step lifts its outer
// end: ze = zs + Width * SlopePct / 100 + Step.
std::vector<roadcore::DP4> SectionPieces(const roadcore::CXSlopeSeg& section);

// One drawn piece: from (X1, Y1) to (X2, Y2) in drawing coordinates, with the slope text shown
// at its outer end.
struct TXSPiece {
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    QString Slope;
};
// The pieces of one side at station, with scaleY the vertical scale; none when the side has no
// section at or around the station. At a section the slope text is the piece's SlopePct in the
// general format. Between two sections each end is interpolated linearly in station, pieces
// paired by index, and the slope text ("0.0") is that of the section before the station, its
// step included; pieces that the other section lacks are not drawn.
std::vector<TXSPiece> SidePieces(roadcore::TRoad& road, double station, bool left, double scaleY);

} // namespace xsdrawing
