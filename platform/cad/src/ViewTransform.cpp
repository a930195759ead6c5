/*
 * Maps drawing coordinates to widget pixels with one uniform scale and an offset, with y flipped
 * so drawing y grows upward. A change is refused, leaving the transform as it was and returning
 * false, when the scale would leave [MinScale, MaxScale] or an offset would not be finite.
 */
#include "platform/cad/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::cad {

int PixelToInt(double value) {
    // A non-finite value goes to -PixelLimit, and a finite one is clamped to ±PixelLimit before
    // the int conversion.
    if (!std::isfinite(value)) return static_cast<int>(-PixelLimit);
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(std::clamp(value, -PixelLimit, PixelLimit)));
}

int PixelTruncToInt(double value) {
    if (!std::isfinite(value)) return static_cast<int>(-PixelLimit);
    // trunc cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(std::trunc(std::clamp(value, -PixelLimit, PixelLimit)));
}

QPoint TViewTransform::GetPoint(double x, double y) const {
    const QPointF p = ToPixel(x, y);
    return {PixelToInt(p.x()), PixelToInt(p.y())};
}

bool TViewTransform::Set(double scale, double x, double y, double px, double py) {
    if (!std::isfinite(scale) || scale < MinScale || scale > MaxScale) return false;
    // Pins drawing (x, y) to pixel (px, py). For example, scale 2, point (10, 5) and pixel (100,
    // 100) give ox 80 and oy 110.
    const double ox = px - x * scale, oy = py + y * scale;
    if (!std::isfinite(ox) || !std::isfinite(oy)) return false;
    FScale = scale;
    FOffsetX = ox;
    FOffsetY = oy;
    return true;
}

bool TViewTransform::MoveBy(double dx, double dy) {
    const double ox = FOffsetX + dx, oy = FOffsetY + dy;
    if (!std::isfinite(ox) || !std::isfinite(oy)) return false;
    FOffsetX = ox;
    FOffsetY = oy;
    return true;
}

bool TViewTransform::ScaleAbout(double factor, double px, double py) {
    if (!std::isfinite(factor) || factor <= 0.0) return false;
    double x, y;
    // The drawing point under the pixel is found at the old scale, then pinned to the same pixel
    // at the new one.
    ToDrawing(px, py, x, y);
    return Set(FScale * factor, x, y, px, py);
}

bool TViewTransform::Fit(const TFRect& box, int width, int height, int margin) {
    if (box.Empty) return false;
    const double w = std::max(1, width - 2 * margin), h = std::max(1, height - 2 * margin);
    double scale = FScale;
    // A single point keeps the current scale and is only centred. Otherwise the smaller ratio
    // wins; for example, a 400×100 box with 400×200 pixels of room gives sx 1, sy 2 and scale 1.
    if (box.Width() > 0.0 || box.Height() > 0.0) {
        const double sx = box.Width() > 0.0 ? w / box.Width() : MaxScale;
        const double sy = box.Height() > 0.0 ? h / box.Height() : MaxScale;
        scale = std::clamp(std::min(sx, sy), MinScale, MaxScale);
    }
    // The box's centre goes to the view's centre.
    return Set(scale, (box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2, width / 2.0, height / 2.0);
}

} // namespace platform::cad
