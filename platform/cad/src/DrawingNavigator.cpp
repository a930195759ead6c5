/*
 * A Qt widget that shows one CAD image through a TViewTransform. The middle button pans, the wheel
 * zooms, and a left-button drag zooms to a rectangle while FRectZooming is set. Painting fills
 * white, draws the image, calls OnPaint, and finally draws the dashed zoom outline. FFitted
 * records whether the view still matches the drawing's extents: FitToSize sets it, every pan, zoom
 * or explicit transform clears it, and a resize refits only while it is set. Mouse events reach
 * the On callbacks after the widget's own handling.
 */
#include "platform/cad/DrawingNavigator.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/cad/CadPainter.h"
#include "platform/cad/DxfReader.h"

namespace platform::cad {

TSGDrawingNavigator::TSGDrawingNavigator(QWidget* parent) : QWidget(parent) {
    // Mouse tracking delivers moves with no button held, so OnMouseMove also sees hovering.
    setMouseTracking(true);
    // paintEvent fills the whole widget itself, so Qt needn't clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

TSGDrawingNavigator::~TSGDrawingNavigator() = default;

// On a failed read the view still gets a fresh empty image, so no earlier drawing stays on screen.
// The result tells the caller whether the file was read.
bool TSGDrawingNavigator::LoadFromFile(const std::string& path) {
    std::unique_ptr<TsgCADImage> image = ReadDxfFile(path);
    const bool read = image != nullptr;
    SetPicture(read ? std::move(image) : std::make_unique<TsgCADImage>());
    return read;
}

void TSGDrawingNavigator::SetPicture(std::unique_ptr<TsgCADImage> picture) {
    FPicture = std::move(picture);
    if (FPicture) {
        FPicture->GetExtents();
        // An image without extents gets scale 1, with drawing origin (0, 0) at the view's centre.
        // Any other image is fitted, which also sets FFitted.
        if (FPicture->Extents().Empty)
            FTransform.Set(1.0, 0.0, 0.0, width() / 2.0, height() / 2.0);
        else
            FitToSize();
    }
    update();
}

void TSGDrawingNavigator::SetTransform(const TViewTransform& transform) {
    FTransform = transform;
    // An explicit transform is no longer the fitted one, so a resize won't replace it.
    FFitted = false;
    update();
}

TFPoint TSGDrawingNavigator::GetDrawingCoords(int px, int py) const {
    TFPoint p;
    FTransform.ToDrawing(px, py, p.X, p.Y);
    return p;
}

void TSGDrawingNavigator::FitToSize() {
    if (!FPicture) return;
    FTransform.Fit(FPicture->Extents(), width(), height(), FitMarginPixels);
    FFitted = true;
    update();
}

void TSGDrawingNavigator::MovePictureRect(int dx, int dy) {
    FTransform.MoveBy(dx, dy);
    FFitted = false;
    update();
}

void TSGDrawingNavigator::AlterScale(double factor, bool absolute, QPoint center) {
    // In absolute mode, factor is the target scale and is turned into a relative one; for example,
    // going from scale 2 to 5 scales by 2.5 about center.
    if (absolute)
        FTransform.ScaleAbout(factor / FTransform.Scale(), center.x(), center.y());
    else
        FTransform.ScaleAbout(factor, center.x(), center.y());
    FFitted = false;
    update();
}

void TSGDrawingNavigator::SetAutoFocus(bool on) {
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void TSGDrawingNavigator::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (FPicture) TCadPainter(painter, FTransform).Paint(*FPicture, event->rect());
    // OnPaint draws over the drawing but under the zoom outline.
    if (OnPaint) OnPaint(painter);
    if (FZoomingRect) {
        // Pen width 0 is Qt's cosmetic one-pixel pen.
        painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Normalizing keeps the width and height positive when the drag goes up or left.
        painter.drawRect(QRect(FDragStart, FDragNow).normalized());
    }
}

void TSGDrawingNavigator::Press(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // FDragNow holds the last pointer position, and each move pans by the difference from it.
    if (event->button() == Qt::MiddleButton) {
        FPanning = true;
        FDragNow = p;
    } else if (event->button() == Qt::LeftButton && FRectZooming) {
        FZoomingRect = true;
        FDragStart = FDragNow = p;
    }
    // The callback receives every press, including those the widget used itself.
    if (OnMouseDown) OnMouseDown(event->button(), event->buttons(), event->modifiers(), p.x(), p.y());
}

void TSGDrawingNavigator::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

void TSGDrawingNavigator::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (FPanning && (event->buttons() & Qt::MiddleButton)) {
        // For example, a pointer moving from (100, 50) to (110, 45) pans the view by (10, -5).
        MovePictureRect(p.x() - FDragNow.x(), p.y() - FDragNow.y());
        FDragNow = p;
    } else if (FZoomingRect && (event->buttons() & Qt::LeftButton)) {
        FDragNow = p;
        update();
    }
    if (OnMouseMove) OnMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TSGDrawingNavigator::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) FPanning = false;
    if (event->button() == Qt::LeftButton && FZoomingRect) {
        FZoomingRect = false;
        const QRect r = QRect(FDragStart, event->position().toPoint()).normalized();
        // A drag smaller than MinZoomRectPixels in either direction counts as a click, and only
        // the outline is cleared.
        if (r.width() >= MinZoomRectPixels && r.height() >= MinZoomRectPixels) {
            TFRect box;
            // The two pixel corners become drawing points. The box is built with Add, so the y
            // flip between screen and drawing doesn't matter.
            const TFPoint a = GetDrawingCoords(r.left(), r.top()),
                          b = GetDrawingCoords(r.right(), r.bottom());
            box.Add(a.X, a.Y);
            box.Add(b.X, b.Y);
            // Margin 0 makes the dragged area fill the view. FFitted stays false because this is
            // not the whole drawing.
            FTransform.Fit(box, width(), height(), 0);
            FFitted = false;
        }
        update();
    }
}

// Qt reports the second press of a double click only here. The double click is reported first
// and then the press, in the order Windows raises them.
void TSGDrawingNavigator::mouseDoubleClickEvent(QMouseEvent* event) {
    // Press runs as well, so a double click still starts a pan or a zoom rectangle.
    if (OnDblClick) OnDblClick();
    Press(event);
}

void TSGDrawingNavigator::wheelEvent(QWheelEvent* event) {
    // angleDelta is in eighths of a degree, 120 per standard notch, so finer wheels give fractions
    // and negative values zoom out. For example, two notches scale by WheelZoomFactor squared.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0.0) {
        const QPointF p = event->position();
        // Scaling about the pointer keeps the drawing point under it fixed.
        FTransform.ScaleAbout(std::pow(WheelZoomFactor, notches), p.x(), p.y());
        FFitted = false;
        update();
    }
    // The event is accepted even when nothing was zoomed, so the wheel doesn't pass to the parent.
    event->accept();
}

void TSGDrawingNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A drawing fitted to the view stays fitted when the view grows or shrinks; one the user
    // zoomed or moved keeps its scale.
    if (FFitted) FitToSize();
    // OnResize runs after any refit, so it sees the new transform.
    if (OnResize) OnResize();
}

} // namespace platform::cad
