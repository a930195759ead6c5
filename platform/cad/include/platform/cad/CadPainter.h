#pragma once
// Paints a CAD drawing on any QPainter (a view, an image, a printer) through a view transform.
// Entities outside the painted area are skipped by their cached box; bulge arcs are drawn as
// chords of about ArcStepPixels; texts whose height is below one pixel are not drawn.

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRect>

#include "platform/cad/CadImage.h"
#include "platform/cad/ViewTransform.h"

namespace platform::cad {

class TCadPainter {
public:
    static constexpr double ArcStepPixels = 4.0;
    static constexpr int MaxArcSegments = 128;

    TCadPainter(QPainter& painter, const TViewTransform& transform);

    // Paints every entity of the drawing that meets the area (pixels), in drawing order.
    void Paint(const TsgCADImage& image, const QRect& area);

    void PaintLine(const TsgDXFLine& line);
    void PaintPolyline(const TsgDXFPolyline& polyline);
    void PaintText(const TsgDXFText& text);

private:
    void UsePen(TColor color);
    QFont FontFor(const TsgDXFText& text, double pixelHeight);

    QPainter& FPainter;
    const TViewTransform& FTransform;
    TColor FPenColor = 0;
    bool FPenSet = false;
    QHash<QString, double> FCapRatio; // cap height per pixel size, per font family
};

} // namespace platform::cad
