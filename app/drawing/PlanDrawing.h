#pragma once
// The plan drawing's plain parts: its settings from the configuration file and the split of the
// road's plan point listing into one polyline per element, on the layer of the element's kind.
// The drawing itself (TF1::DrawPlanView, DrawXSlopeEdges, DrawIPPolygon) puts them into the plan
// window.
//
// Plan coordinates: x is the easting and y the northing.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "roadcore/TRoad.h"

namespace platform {
class TAdvStringGrid;
}

namespace plandrawing {

// Layers and the colours passed with their entities (class-library colour values 0x00BBGGRR).
inline const QString LayerSeg = QStringLiteral("_Seg");
inline const QString LayerSegLine = QStringLiteral("_SegLine");
inline const QString LayerSegCircle = QStringLiteral("_SegCircle");
inline const QString LayerSegTrans = QStringLiteral("_SegTrans");
inline const QString LayerXSlope = QStringLiteral("_XSLOPE");
inline const QString LayerIP = QStringLiteral("_IP");
inline const QString LayerIPArc = QStringLiteral("_IPARC");
constexpr int ColorLine = 0xFF0000;    // blue
constexpr int ColorCircle = 0x8000;    // green
constexpr int ColorTrans = 255;        // red
constexpr int ColorIP = 15780518;      // 0xF0CAA6, sky blue
constexpr double TickHalfLength = 5.0; // drawing units on each side of the alignment

// m: the finest drawing step (GAP) the settings take. A finer one only multiplies the vertices
// (a 50 km road at 1 mm would be fifty million of them) without a visible difference.
constexpr double MinDrawingGap = 0.01;

// The settings of section "DISPLAY", read each time a drawing runs.
struct TPlanSettings {
    double Gap = 1.0;        // GAP: station interval of the element polylines, m
    int Decimals = 3;        // FP_rod: decimals of the station labels (see DisplayDecimals)
    double TextHeight = 5.0; // TH_rod: height of the station labels and the IP names
};
// From the texts of the keys: a GAP that is not a number above 0 (empty, 0, negative, "abc")
// is the default 1, since the point listing walks the alignment in steps of it, and one above 0
// but below MinDrawingGap is MinDrawingGap; FP_rod follows DisplayDecimals.
TPlanSettings ParsePlanSettings(const QString& gap, const QString& decimals, const QString& textHeight);

// What a drawing can show: an element seen whole across a screen of a few thousand pixels needs
// no more points than that, and a whole road no more than a redraw and a DXF take in a moment.
constexpr double MaxPointsPerElement = 4000.0;
constexpr double MaxDrawnPoints = 200000.0;

// The step of an element's points (m): gap, widened so that the element (length m) has at most
// MaxPointsPerElement steps and the elements drawn together (totalLength m) at most
// MaxDrawnPoints. The curves keep their shape: a chord of a step s on radius R is s^2 / 8R off
// the arc, a few millimetres at most at the screen's resolution.
double DrawingStep(double gap, double length, double totalLength);

// The steps of the plan's elements for TRoad::GetVtxH, each by DrawingStep.
std::vector<double> PlanDrawingSteps(const roadcore::TRoad& road, double gap);

// The layer and colour of an element kind (Line and LineCS: straights; Circle and CircleCS:
// arcs; every other kind a transition).
QString LayerOfKind(roadcore::THKind kind);
int ColorOfKind(roadcore::THKind kind);

// One element's polyline: its vertices (x easting, y northing, z 0, bulge 0) and kind.
struct TPlanRun {
    roadcore::THKind SegKind = roadcore::THKind::None;
    std::vector<roadcore::TPolyVertex> Vertices;
};
// Cuts the listing's points, as they come, into runs: a new run starts where the element index
// changes, and only runs of more than one vertex are kept. The listing gives every element
// boundary twice, so each element becomes a polyline of its own from boundary to boundary. Each
// run is handed to `done` when it is complete (done may take its vertices): a drawing needs no
// list of all the points.
class TPlanRunCutter {
public:
    explicit TPlanRunCutter(std::function<void(TPlanRun&)> done) : Done(std::move(done)) {}
    void Add(const roadcore::TStaPnt& p);
    void Finish(); // after the last point

private:
    std::function<void(TPlanRun&)> Done;
    TPlanRun Run; // its vertex store is kept from run to run
    int PrevIndex = -1;
    roadcore::THKind PrevKind = roadcore::THKind::None;
};

// The polygon rows of an IP grid (columns name, N, E), each the three texts: from row 1 while
// the three cells are filled (two-blank rule); with throughEP only through the row named "EP"
// (any case), since the rows after EP are no part of the alignment.
std::vector<QStringList> IPPolygonRows(const platform::TAdvStringGrid& grid, bool throughEP = true);

// The rows of the IP table whose plan the road holds, kept on the IP grid (an apply that is
// refused leaves its table in the grid for the user, not in the plan): set by the IP apply that
// is laid and by the file reads; nothing kept (std::nullopt) draws the grid's own rows.
void KeepLaidIPRows(platform::TAdvStringGrid& ipGrid, const std::optional<std::vector<QStringList>>& rows);
std::optional<std::vector<QStringList>> LaidIPRows(const platform::TAdvStringGrid& ipGrid);

} // namespace plandrawing
