#pragma once
// The mapping between drawing coordinates and window pixels of a drawing view.
//
// Conventions: drawing x to the right and y up; pixel x to the right and y down, (0, 0) the top
// left corner of the view's client area. The mapping is a uniform scale with a y flip:
//   px = x * Scale + OffsetX,   py = OffsetY - y * Scale,
// Scale in pixels per drawing unit, always finite and within [MinScale, MaxScale].

#include <QPoint>
#include <QPointF>

#include "platform/cad/CadImage.h"

namespace platform::cad {

// Integer pixels are clamped to +-PixelLimit before conversion, so that a point far outside the
// window still gives a defined value and the difference of two pixels cannot overflow an int.
constexpr double PixelLimit = 1.0e9;
// A value that is not finite becomes -PixelLimit (off the window) rather than an undefined int.
int PixelToInt(double value);      // rounded to the nearest integer
int PixelTruncToInt(double value); // truncated toward zero

class TViewTransform {
public:
    static constexpr double MinScale = 1.0e-9; // pixels per drawing unit
    static constexpr double MaxScale = 1.0e9;

    double Scale() const { return FScale; }
    double OffsetX() const { return FOffsetX; }
    double OffsetY() const { return FOffsetY; }

    // Exact pixel of a drawing point, and the drawing point of an exact pixel.
    QPointF ToPixel(double x, double y) const { return {x * FScale + FOffsetX, FOffsetY - y * FScale}; }
    void ToDrawing(double px, double py, double& x, double& y) const {
        x = (px - FOffsetX) / FScale;
        y = (FOffsetY - py) / FScale;
    }
    // The whole pixel of a drawing point (rounded, clamped).
    QPoint GetPoint(double x, double y) const;

    // Places the drawing point (x, y) at pixel (px, py) with the given scale; false (nothing
    // changed) when a value is not finite or the scale is out of range.
    bool Set(double scale, double x, double y, double px, double py);
    // Moves the picture by (dx, dy) pixels.
    bool MoveBy(double dx, double dy);
    // Multiplies the scale by factor, keeping the drawing point under pixel (px, py) there.
    // False (nothing changed) for a factor that is not finite or not above 0, or a scale that
    // would leave the range.
    bool ScaleAbout(double factor, double px, double py);
    // Shows the box as large as fits into a view of width x height pixels, less margin pixels on
    // every side, centred. A box of no width and height keeps the scale and centres its point.
    // False for an empty box.
    bool Fit(const TFRect& box, int width, int height, int margin);

private:
    double FScale = 1.0;
    double FOffsetX = 0.0;
    double FOffsetY = 0.0;
};

} // namespace platform::cad
