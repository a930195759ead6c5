#pragma once
// Paints a drawing window's decorations and overlay entities on any QPainter: the grid of the
// plan and profile windows, the grid of the cross-section window, the scale bar and the overlay
// list (point symbols, lines, texts and the kinds that are only painted).
//
// Pixel conventions: drawing points become whole window pixels through the view transform
// (rounded, clamped); window pixels become drawing points after truncation toward zero. Pixel y
// grows downwards.

#include <memory>
#include <vector>

#include <QPainter>

#include "TmpEntity.h"
#include "platform/cad/ViewTransform.h"
#include "roadcore/AngleArc.h"

// Conversions shared by the window and the painter.
void DrawingToScreen(const platform::cad::TViewTransform& t, double x, double y, double& px, double& py);
void ScreenToDrawing(const platform::cad::TViewTransform& t, double px, double py, double& x, double& y);
// Pixels covered horizontally by a drawing length; drawing length covered vertically by pixels.
double DrawingLenToPixels(const platform::cad::TViewTransform& t, double length);
double PixelsToDrawingLen(const platform::cad::TViewTransform& t, double pixels);

// A round spacing from a drawing length d (a whole number): rounded down to a multiple of the
// largest of 100000, 10000, 1000, 100, 10 that d exceeds, else d itself (347 gives 300, 7 gives 7).
double RoundInterval(double d);
// The drawing length of `pixels` pixels, truncated to a whole number and rounded by RoundInterval.
double AutoInterval(const platform::cad::TViewTransform& t, int pixels);

// Angle helpers for arrows and ellipses (radians): the road library's (AngleArc.h) in the
// drawing's axes.
// Angle of the vector (x2 - x1, y2 - y1) in [0, 2*pi), counter-clockwise from +x; 0 for a zero
// vector. It is the azimuth (clockwise from +y) with the axes swapped.
inline double DirectionAngle(double x1, double y1, double x2, double y2) {
    return roadcore::CalcAzimuth(y1, x1, y2, x2);
}
// Azimuth (clockwise from north) to the mathematical angle (counter-clockwise from east), in [0, 2*pi).
inline double AzmToMathAngle(double azimuth) {
    return roadcore::AzimuthToMath(azimuth);
}
// Angle at vertex (x2, y2, z2) between the points 1 and 3; 0 when a leg has length 0.
inline double VertexAngle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                            double y3, double z3) {
    return roadcore::VecAngle3D(x1, y1, z1, x2, y2, z2, x3, y3, z3);
}

// The window's switches and values that the decorations use.
struct TOverlaySettings {
    bool GridView = false;
    double GridInterval = 0.0;
    double MinGridPixels = 10.0;
    bool ScaleBarView = false;
    double ScaleLength = 20.0;
    double MinScaleBarPixels = 10.0;
    bool GridView2XS = false;
    double XSGridStepX = 0.0, XSGridStepY = 0.0;
    double XSDivX = 0.0, XSDivY = 0.0;
    int XSDecimalsX = 0, XSDecimalsY = 0;
};

class TOverlayPainter {
public:
    // Pixel base of the automatic grid and scale-bar intervals.
    static constexpr int GridAutoPixels = 100;
    static constexpr int ScaleBarAutoPixels = 35;
    // Upper bound of the lines one grid direction paints (the pixel minimum keeps real grids far
    // below it); it stops the loop where q + step no longer changes q.
    static constexpr int MaxGridLines = 100000;

    // The painter's pen colour at construction is taken as the canvas's font colour.
    TOverlayPainter(QPainter& painter, const platform::cad::TViewTransform& transform, int width, int height);

    // Decorations, then every entity in list order.
    void Paint(const TOverlaySettings& settings, const std::vector<std::unique_ptr<TTmpEntity>>& entities);

    void DrawGrid(double interval, double minGridPixels);
    void DrawXSGrid(const TOverlaySettings& settings);
    void DrawScaleBar(double scaleLength, double minScaleBarPixels);
    void DrawPointSymbol(platform::cad::TColor color, int code, int size, double x, double y);
    void DrawTmpEntity(const TTmpEntity& entity);
    void DrawTmpLine(const TTmpEntity& entity);
    void DrawTmpText(const TTmpEntity& entity);
    void DrawTmpText2(const TTmpEntity& entity);

private:
    QPoint Pixel(double x, double y) const;
    // Text with its top left corner at (x, y).
    void TextOut(int x, int y, const QString& text);
    // Grid lines and labels between the window's corners with the given steps; labels by format.
    void GridLines(double stepX, double stepY, const QString& formatX, double divX, const QString& formatY,
                   double divY);
    void DrawBitmap(const TTmpEntity& e);
    void DrawArrow(const TTmpEntity& e, bool filled);
    void DrawEllipse(const TTmpEntity& e);

    QPainter& FPainter;
    const platform::cad::TViewTransform& FTransform;
    int FWidth, FHeight;
    QColor FFontColor; // the canvas's text colour: the painter's pen when painting starts
};
