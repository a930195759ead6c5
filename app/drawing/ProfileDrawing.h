#pragma once
// The profile drawing's plain parts: its settings from the configuration file, the split of the
// road's profile point listing into polylines of grade lines and vertical curves, and the station
// ticks at the vertical element boundaries and curve middles. The drawing itself
// (TF1::DrawProfileView, DrawVIPPolygon) puts them into the profile window.
//
// Profile coordinates: x is the station and y the elevation, both in m, with no vertical
// exaggeration.

#include <QString>
#include <vector>

#include "PlanDrawing.h"
#include "roadcore/TRoad.h"

namespace profiledrawing {

// Layers and the colours passed with their entities (class-library colour values 0x00BBGGRR).
inline const QString LayerVLine = QStringLiteral("_VLine");
inline const QString LayerVCurve = QStringLiteral("_VCurve");
inline const QString LayerVSeg = QStringLiteral("_VSeg");
inline const QString LayerVIP = QStringLiteral("_VIP");
constexpr int ColorVLine = 0xFF0000;    // blue
constexpr int ColorVCurve = 255;        // red
constexpr int ColorCurveMid = 0xFF0000; // passed with a curve-middle label; shows in _VSeg's colour
constexpr int ColorVIP = 15780518;      // 0xF0CAA6, sky blue
constexpr double TickHalfLength = 5.0;  // drawing units above and below the profile
constexpr double LabelRotation = -90.0; // degrees: the labels read downwards from the tick's foot

// The profile's keys GAP, FP_ele and TH_ele read exactly as the plan's GAP, FP_rod and TH_rod
// (one reader, so a GAP that is not a number above 0 is 1 in both drawings).
using TProfileSettings = plandrawing::TPlanSettings;
TProfileSettings ParseProfileSettings(const QString& gap, const QString& decimals, const QString& textHeight);

// The label height that shows as large as the plan's labels: the profile is drawn in metres of
// station, the plan in metres of ground, and each view is fitted to its own drawing, so a profile
// seen at fewer pixels per metre (planScale, profileScale: pixels per drawing unit of the two
// fitted views) takes its height times their ratio. Never below textHeight; textHeight itself
// when a scale is unknown (0, not finite).
double LabelHeightAsPlan(double textHeight, double planScale, double profileScale);

// One polyline of the profile: its vertices (x station, y elevation, z 0, bulge 0) and the code
// of the run (0 grade line, 1 vertical curve).
struct TProfileRun {
    int Code = 0;
    std::vector<roadcore::TPolyVertex> Vertices;
};
// Walks the listing (Vx station, Vy elevation, Vz element index, Vw code 0, 1 or 10001) in order.
// A run is cut before a point whose element index differs from the previous point's, and before
// the last point; the cut run's last vertex starts the next run, so the line is unbroken and the
// segment to the last point is a short run of its own. A run takes the code of its last point
// (10001, a curve's middle, counts as 1).
std::vector<TProfileRun> SplitProfileRuns(const std::vector<roadcore::TPolyVertex>& points);

// A station tick: a vertical line through (Sta, Elev) TickHalfLength up and down, and the label
// Sta at its lower end.
struct TProfileTick {
    double Sta = 0.0;
    double Elev = 0.0;
    int LabelColor = 0;
};
// The ticks of the road's profile in order: each element's start, a vertical curve's middle (at
// the road's elevation there, left out when the road gives none) and the last element's end.
std::vector<TProfileTick> ProfileTicks(roadcore::TRoad& road);

} // namespace profiledrawing
