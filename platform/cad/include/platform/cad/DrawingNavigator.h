#pragma once
// The drawing view: a widget that shows a CAD drawing and lets the user move about it.
//   - wheel: zoom about the cursor (WheelZoomFactor per notch);
//   - middle-button drag: pan;
//   - left-button drag with rectangle zooming on: zoom to the dragged rectangle (a rectangle
//     smaller than MinZoomRectPixels either way is a click, not a zoom);
//   - double click: no view change of its own; it is reported to OnDblClick.
// Mouse and paint events are reported to hooks; the paint hook runs after the drawing is painted,
// with the same QPainter, so overlays paint over it. The view keeps its transform when resized
// (the picture stays anchored at the top left corner).

#include <functional>
#include <memory>
#include <string>

#include <QPoint>
#include <QWidget>

#include "platform/cad/CadImage.h"
#include "platform/cad/ViewTransform.h"

namespace platform::cad {

class TSGDrawingNavigator : public QWidget {
    Q_OBJECT
public:
    static constexpr double WheelZoomFactor = 1.25;
    static constexpr int MinZoomRectPixels = 5;
    static constexpr int FitMarginPixels = 10;

    explicit TSGDrawingNavigator(QWidget* parent = nullptr);
    ~TSGDrawingNavigator() override;

    // Loads a DXF drawing and fits it into the view. A file that cannot be read leaves an empty
    // drawing (layer "0" only); the answer says whether the file was read.
    bool LoadFromFile(const std::string& path);
    // The drawing shown; null before anything was loaded.
    TsgCADImage* Picture() const { return FPicture.get(); }
    void SetPicture(std::unique_ptr<TsgCADImage> picture);

    const TViewTransform& Transform() const { return FTransform; }
    void SetTransform(const TViewTransform& transform);

    // Drawing point under a pixel (no snapping exists in this view).
    TFPoint GetDrawingCoords(int px, int py) const;
    TFPoint GetDrawingInternalCoordsWithoutSnap(int px, int py) const { return GetDrawingCoords(px, py); }
    // The whole pixel of a drawing point (rounded, clamped to +-PixelLimit).
    QPoint GetPoint(double x, double y) const { return FTransform.GetPoint(x, y); }

    // Fits the drawing's extents (as last computed) into the view; nothing for an empty drawing.
    // The view stays fitted through its resizes until the picture is moved or scaled.
    void FitToSize();
    bool Fitted() const { return FFitted; }
    // Moves the picture by (dx, dy) pixels.
    void MovePictureRect(int dx, int dy);
    // Scales by factor about the pixel center (relative) or to factor pixels per drawing unit
    // (absolute). A factor that is not finite or not above 0 changes nothing.
    void AlterScale(double factor, bool absolute, QPoint center);
    // The centre of the client area, in pixels.
    QPoint Center() const { return {width() / 2, height() / 2}; }

    void SetRectZooming(bool on) { FRectZooming = on; }
    void SetAutoFocus(bool on);

    // Hooks (pixel positions are client coordinates).
    std::function<void(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                       int x, int y)>
        OnMouseDown;
    std::function<void()> OnDblClick;
    std::function<void(QPainter& painter)> OnPaint;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Press(QMouseEvent* event);

    std::unique_ptr<TsgCADImage> FPicture;
    TViewTransform FTransform;
    bool FRectZooming = false;
    bool FPanning = false;
    bool FZoomingRect = false;
    bool FFitted = false;
    QPoint FDragStart, FDragNow;
};

} // namespace platform::cad
