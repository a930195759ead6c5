/*
 * Paints the overlay over a drawing window through a QPainter and a view transform: labelled grid
 * lines, the cross-section grid, the scale bar and the temporary entities (point symbols, lines,
 * texts, bitmaps, circles, arcs, ellipses, polylines, solids, arrows). Paint draws these in that
 * order, so later ones lie over earlier ones. The free functions convert between drawing
 * coordinates and pixels, and the auto intervals are built from them. Each drawing step saves the
 * painter's state before changing pen or brush and restores it afterwards, either itself or in
 * DrawTmpEntity around it.
 */
#include "OverlayPainter.h"

#include "DisplayDecimals.h"

#include <cmath>
#include <limits>

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>

#include "platform/vcl/SysUtils.h"

using platform::cad::ColorToQColor;
using platform::cad::PixelTruncToInt;
using platform::cad::TColor;
using platform::cad::TViewTransform;

namespace {

using roadcore::Pi;
// The triangle symbols have a half base r and a height of r times this, which makes them
// equilateral.
constexpr double Tan60 = 1.7320508075688772;
constexpr double Sin60 = 0.8660254037844386;
constexpr double Cos60 = 0.5;

// Label formats by number of decimals: "0", "0.0" ... "0.000000000".
QString DecimalsFormat(int decimals) {
    decimals = DisplayDecimals(decimals); // an edited file may hold any count
    // For example, 3 gives "0.000", and 0 or a negative count gives "0".
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

// Adds 0.5 before PixelTruncToInt, so for non-negative values 2.4 gives 2 and 2.5 gives 3.
int RoundHalfUp(double v) {
    return PixelTruncToInt(v + 0.5);
}

} // namespace

// Goes through the transform's integer point, so px and py always come out as whole pixels.
void DrawingToScreen(const TViewTransform& t, double x, double y, double& px, double& py) {
    const QPoint p = t.GetPoint(x, y);
    px = p.x();
    py = p.y();
}

// The pixel position is truncated to whole pixels before the inverse transform.
void ScreenToDrawing(const TViewTransform& t, double px, double py, double& x, double& y) {
    t.ToDrawing(PixelTruncToInt(px), PixelTruncToInt(py), x, y);
}

// Measured along the screen x axis: the pixel distance between the images of (length, 0) and (0,
// 0).
double DrawingLenToPixels(const TViewTransform& t, double length) {
    return std::abs(t.GetPoint(length, 0.0).x() - t.GetPoint(0.0, 0.0).x());
}

// Measured along the screen y axis, from pixel row 0 down to row pixels (truncated), as an
// unsigned drawing length.
double PixelsToDrawingLen(const TViewTransform& t, double pixels) {
    double x, y0, y1;
    t.ToDrawing(0, 0, x, y0);
    t.ToDrawing(0, PixelTruncToInt(pixels), x, y1);
    return std::fabs(y1 - y0);
}

// Rounds down to a multiple of the largest unit from 10 to 100000 that d exceeds: 3456 gives 3000,
// 57 gives 50, while 10 and 8.7 stay as they are.
double RoundInterval(double d) {
    for (double unit : {100000.0, 10000.0, 1000.0, 100.0, 10.0})
        if (d > unit) return std::floor(d / unit) * unit;
    return d;
}

// For example, if 100 pixels span 347.2 drawing units, the truncation gives 347 and the rounding
// gives 300.
double AutoInterval(const TViewTransform& t, int pixels) {
    return RoundInterval(std::trunc(PixelsToDrawingLen(t, pixels)));
}

// FFontColor keeps the colour of the pen the painter arrived with; labels and the scale bar text
// are drawn in it.
TOverlayPainter::TOverlayPainter(QPainter& painter, const TViewTransform& transform, int width, int height)
    : FPainter(painter), FTransform(transform), FWidth(width), FHeight(height),
      FFontColor(painter.pen().color()) {}

QPoint TOverlayPainter::Pixel(double x, double y) const {
    return FTransform.GetPoint(x, y);
}

// drawText takes the baseline, so the ascent is added to make y the top of the text.
void TOverlayPainter::TextOut(int x, int y, const QString& text) {
    FPainter.drawText(x, y + FPainter.fontMetrics().ascent(), text);
}

void TOverlayPainter::Paint(const TOverlaySettings& s,
                            const std::vector<std::unique_ptr<TTmpEntity>>& entities) {
    // The cross-section grid comes next, and it draws only when this plan grid is off.
    if (s.GridView) DrawGrid(s.GridInterval, s.MinGridPixels);
    DrawXSGrid(s);
    if (s.ScaleBarView) DrawScaleBar(s.ScaleLength, s.MinScaleBarPixels);
    for (const auto& e : entities)
        DrawTmpEntity(*e);
}

void TOverlayPainter::GridLines(double stepX, double stepY, const QString& formatX, double divX,
                                const QString& formatY, double divY) {
    // A step that is zero, negative, NaN or infinite would give no end to the lines, so nothing is
    // drawn.
    if (!std::isfinite(stepX) || !std::isfinite(stepY) || stepX <= 0.0 || stepY <= 0.0) return;
    double x0, y0, x1, y1;
    ScreenToDrawing(FTransform, 0, 0, x0, y0);
    ScreenToDrawing(FTransform, FWidth, FHeight, x1, y1);
    // The top-left and bottom-right corners in drawing units bound the lines; trunc may start them
    // a step before the edge: with a step of 100 and x0 = 250, xs = 200.
    const double xs = stepX * std::trunc(x0 / stepX), ys = stepY * std::trunc(y1 / stepY);
    double xe = stepX * std::trunc(x1 / stepX), ye = stepY * std::trunc(y0 / stepY);
    // The end is pushed past the view when truncation left it short: x1 = 980 gives xe = 900, then
    // 1000.
    if (xe < x1) xe += stepX;
    if (ye < y0) ye += stepY;

    // Lines in the dotted button-face pen; labels in the canvas's font colour (the pen the
    // painter came with), as text output on a Windows canvas does not use the pen.
    struct TLabel {
        int X, Y;
        QString Text;
        bool AlongTop;
    };
    std::vector<TLabel> labels;
    FPainter.save();
    FPainter.setPen(QPen(ColorToQColor(platform::cad::clBtnFace), 0, Qt::DotLine));
    // MaxGridLines caps each direction even if the bounds are huge.
    for (int k = 0; k < MaxGridLines; ++k) {
        const double q = xs + k * stepX;
        // The tenth-of-a-step slack keeps the last line despite rounding in the sum; the negated
        // test also stops on NaN.
        if (!(q < xe + 0.1 * stepX)) break;
        const QPoint a = Pixel(q, y1), b = Pixel(q, y0);
        FPainter.drawLine(a, b);
        // Labels are collected first and drawn after all the lines, so no line crosses a label;
        // the value shown is the coordinate divided by divX.
        labels.push_back({a.x(), 2, FormatFloat(formatX, q / divX), true});
    }
    for (int k = 0; k < MaxGridLines; ++k) {
        const double q = ys + k * stepY;
        if (!(q < ye + 0.1 * stepY)) break;
        const QPoint a = Pixel(x0, q), b = Pixel(x1, q);
        FPainter.drawLine(a, b);
        labels.push_back({2, a.y(), FormatFloat(formatY, q / divY), false});
    }
    // Every line keeps its label unless it would run into the last label drawn on the same edge
    // (lines 10 pixels apart would otherwise print six-digit coordinates over each other).
    const QFontMetrics metrics(FPainter.font());
    // A space's width is the least gap kept between two labels along the top edge.
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // These start values let the first label on each edge pass the overlap test.
    int topRight = std::numeric_limits<int>::min();
    int leftY = std::numeric_limits<int>::max();
    FPainter.setPen(FFontColor);
    // A label that the view's edge would cut is left out: a cut number reads as another number.
    for (const TLabel& label : labels) {
        if (label.AlongTop) {
            const int width = metrics.horizontalAdvance(label.Text);
            // A top label is dropped when it starts within a space of the previous kept label's
            // right end.
            if (label.X < topRight + gap || label.X < 0 || label.X + width > FWidth) continue;
            topRight = label.X + width;
        } else {
            if (label.Y < 2 + metrics.height()) continue; // the top edge's row of labels is there
            if (label.Y + metrics.height() > FHeight) continue;
            // A left-edge label is dropped when it is less than an ascent away from the previous
            // kept one.
            if (leftY != std::numeric_limits<int>::max() && std::abs(leftY - label.Y) < metrics.ascent())
                continue;
            leftY = label.Y;
        }
        TextOut(label.X, label.Y, label.Text);
    }
    FPainter.restore();
}

void TOverlayPainter::DrawGrid(double interval, double minGridPixels) {
    // An interval below 1 (0 from an empty setting included) is replaced by the length that
    // GridAutoPixels pixels cover, rounded by RoundInterval.
    const double p = interval >= 1.0 ? interval : AutoInterval(FTransform, GridAutoPixels);
    // A grid whose lines would be closer than minGridPixels is not drawn at all.
    if (DrawingLenToPixels(FTransform, p) < minGridPixels) return;
    const QString f = QStringLiteral("0");
    // Plan grid labels are whole numbers, shown undivided.
    GridLines(p, p, f, 1.0, f, 1.0);
}

void TOverlayPainter::DrawXSGrid(const TOverlaySettings& s) {
    // The cross-section grid is drawn only while the plan grid is off and both steps are at least
    // 1; the negated comparison also rejects NaN.
    if (!s.GridView2XS || s.GridView || !(s.XSGridStepX >= 1.0) || !(s.XSGridStepY >= 1.0)) return;
    // The plan grid's pixel minimum holds here too: without it zooming out makes the lines dense
    // without bound.
    if (DrawingLenToPixels(FTransform, s.XSGridStepX) < s.MinGridPixels ||
        DrawingLenToPixels(FTransform, s.XSGridStepY) < s.MinGridPixels)
        return;
    // A divisor of 0 (an empty setting) shows the values undivided.
    const double divX = s.XSDivX != 0.0 && std::isfinite(s.XSDivX) ? s.XSDivX : 1.0;
    const double divY = s.XSDivY != 0.0 && std::isfinite(s.XSDivY) ? s.XSDivY : 1.0;
    // Each axis gets its own decimal count, which DecimalsFormat holds to the shared display
    // range.
    GridLines(s.XSGridStepX, s.XSGridStepY, DecimalsFormat(s.XSDecimalsX), divX,
              DecimalsFormat(s.XSDecimalsY), divY);
}

void TOverlayPainter::DrawScaleBar(double scaleLength, double minScaleBarPixels) {
    // A length of 0 or below takes the length that ScaleBarAutoPixels pixels cover.
    const double length = scaleLength > 0.0 ? scaleLength : AutoInterval(FTransform, ScaleBarAutoPixels);
    const double w = DrawingLenToPixels(FTransform, length);
    // The bar has three segments of w pixels, so limiting w to half the window keeps it within one
    // and a half window widths.
    if (w < minScaleBarPixels || w > FWidth / 2) return;
    const int wi = static_cast<int>(w);
    FPainter.save();
    FPainter.setPen(FFontColor);
    // The length label sits 12 pixels above the bar, whose top is 50 pixels above the bottom edge.
    TextOut(50, FHeight - 62, FloatToStr(length) + QStringLiteral("M"));
    FPainter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    const int top = FHeight - 50, bottom = FHeight - 45;
    // Three 5-pixel-high segments from x = 50: filled, outlined, filled.
    for (int i = 0; i < 3; ++i) {
        const QRect box(50 + i * wi, top, wi, bottom - top);
        if (i == 1) {
            FPainter.setBrush(Qt::NoBrush);
            // Shrinking by one pixel makes the outlined box cover the same pixels as the filled
            // boxes next to it.
            FPainter.drawRect(box.adjusted(0, 0, -1, -1));
        } else {
            FPainter.fillRect(box, Qt::black);
        }
    }
    FPainter.restore();
}

// The code picks the shape and any code not listed draws a single dot; size 10 gives r = 5 and h =
// trunc(8.66 + 0.5) = 9, so with cy = 100 the upward apex sits at 96 and the base at 105.
void TOverlayPainter::DrawPointSymbol(TColor color, int code, int size, double x, double y) {
    const QColor c = ColorToQColor(color);
    FPainter.save();
    FPainter.setPen(QPen(c, 0, Qt::SolidLine));
    FPainter.setBrush(Qt::NoBrush);
    const QPoint center = Pixel(x, y);
    const int cx = center.x(), cy = center.y();
    const int r = size / 2;
    const int h = PixelTruncToInt(Tan60 * r + 0.5);
    const QPoint upApex(cx, RoundHalfUp(cy - h / 2.0)), upRight(cx + r, RoundHalfUp(cy + h / 2.0)),
        upLeft(cx - r, RoundHalfUp(cy + h / 2.0));
    const QPoint downApex(cx, RoundHalfUp(cy + h / 2.0)), downRight(cx + r, RoundHalfUp(cy - h / 2.0)),
        downLeft(cx - r, RoundHalfUp(cy - h / 2.0));
    const QPolygon up({upApex, upRight, upLeft}), down({downApex, downRight, downLeft});
    const auto outline = [&](const QPolygon& p) { FPainter.drawPolygon(p); };
    const auto filled = [&](const QPolygon& p) {
        FPainter.setBrush(c);
        FPainter.drawPolygon(p);
        FPainter.setBrush(Qt::NoBrush);
    };
    const auto circle = [&](int radius, bool fill) {
        if (fill) FPainter.setBrush(c);
        FPainter.drawEllipse(QPointF(cx, cy), radius, radius);
        FPainter.setBrush(Qt::NoBrush);
    };
    const auto dot = [&] { FPainter.drawPoint(cx, cy); };
    const QRect square(cx - r, cy - r, 2 * r, 2 * r);
    switch (code) {
    case 0:
    case 13:
        outline(up);
        break;
    case 1:
        outline(up);
        // Fills the part between the base and a line running from two thirds of the way down the
        // right edge to a third of the way up the left edge.
        filled(QPolygon({QPoint(RoundHalfUp(upApex.x() + 2.0 * r / 3), RoundHalfUp(upApex.y() + 2.0 * h / 3)),
                         upRight, upLeft,
                         QPoint(RoundHalfUp(upLeft.x() + r / 3.0), RoundHalfUp(upLeft.y() - h / 3.0))}));
        break;
    case 2:
        outline(up);
        // Fills a small triangle at the apex, a third of the height deep, shifted one pixel.
        filled(QPolygon(
            {upApex, QPoint(RoundHalfUp(upApex.x() + r / 3.0 + 1), RoundHalfUp(upApex.y() + h / 3.0 + 1)),
             QPoint(RoundHalfUp(upApex.x() - r / 3.0 + 1), RoundHalfUp(upApex.y() + h / 3.0 + 1))}));
        break;
    case 3:
        circle(r, false);
        // The triangle's corners lie on the circle at 120° steps, one at the top.
        outline(
            QPolygon({QPoint(RoundHalfUp(cx + r * Sin60), RoundHalfUp(cy + r * Cos60)),
                      QPoint(RoundHalfUp(cx - r * Sin60), RoundHalfUp(cy + r * Cos60)), QPoint(cx, cy - r)}));
        break;
    case 4:
    case 12:
        outline(down);
        break;
    case 5:
        circle(r, false);
        circle(static_cast<int>(r / 2.0 + 1), false);
        dot();
        break;
    case 6:
        circle(r, false);
        dot();
        break;
    case 7: {
        // A diamond, plus short lines from each corner of the bounding square halfway in toward
        // the centre.
        outline(QPolygon({QPoint(cx, cy - r), QPoint(cx + r, cy), QPoint(cx, cy + r), QPoint(cx - r, cy)}));
        const int half = r / 2;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                FPainter.drawLine(cx + sx * r, cy + sy * r, cx + sx * half, cy + sy * half);
        dot();
        break;
    }
    case 8:
        FPainter.drawRect(square);
        dot();
        break;
    case 9:
        FPainter.drawLine(cx, cy - r, cx, cy + r);
        FPainter.drawLine(cx - r, cy, cx + r, cy);
        break;
    case 10:
        circle(r, false);
        break;
    case 11:
        FPainter.drawRect(square);
        break;
    case 14:
        circle(r, true);
        break;
    case 15:
        // One pixel wider and higher, so the fill covers the same pixels as the outline of code
        // 11.
        FPainter.fillRect(QRect(cx - r, cy - r, 2 * r + 1, 2 * r + 1), c);
        break;
    case 16:
        filled(down);
        break;
    case 17:
        filled(up);
        break;
    default:
        dot();
        break;
    }
    FPainter.restore();
}

void TOverlayPainter::DrawTmpLine(const TTmpEntity& e) {
    FPainter.save();
    FPainter.setPen(QPen(ColorToQColor(e.Color), 0, Qt::SolidLine));
    FPainter.drawLine(Pixel(e.X[0], e.Y[0]), Pixel(e.X[1], e.Y[1]));
    FPainter.restore();
}

void TOverlayPainter::DrawTmpText(const TTmpEntity& e) {
    FPainter.save();
    FPainter.setPen(ColorToQColor(e.Color));
    const QPoint p = Pixel(e.X[0], e.Y[0]);
    TextOut(p.x(), p.y(), e.TextValue);
    FPainter.restore();
}

void TOverlayPainter::DrawTmpText2(const TTmpEntity& e) {
    FPainter.save();
    FPainter.setPen(ColorToQColor(e.Color));
    const QPoint p = Pixel(e.X[0], e.Y[0]);
    // X[1] and Y[1] are pixel offsets added after the transform, not drawing units.
    TextOut(p.x() + PixelTruncToInt(e.X[1]), p.y() + PixelTruncToInt(e.Y[1]), e.TextValue);
    FPainter.restore();
}

void TOverlayPainter::DrawBitmap(const TTmpEntity& e) {
    // TextValue is the image file; a file that cannot be loaded draws nothing.
    const QImage image(e.TextValue);
    if (image.isNull()) return;
    const QPoint a = Pixel(e.X[0], e.Y[0]);
    // A second point of (0, 0) draws the image at its own size; otherwise it is stretched between
    // the two points, in either corner order.
    if (e.X[1] == 0.0 && e.Y[1] == 0.0)
        FPainter.drawImage(a, image);
    else
        FPainter.drawImage(QRect(a, Pixel(e.X[1], e.Y[1])).normalized(), image);
}

void TOverlayPainter::DrawArrow(const TTmpEntity& e, bool filled) {
    const QPoint a = Pixel(e.X[0], e.Y[0]), b = Pixel(e.X[1], e.Y[1]);
    // The head's width and length are in pixels, because they are applied after the transform.
    const double width = e.X[2], length = e.Y[2];
    FPainter.drawLine(a, b);
    // Direction in pixels (y down), so the head is built in the window's own axes.
    const double angle = DirectionAngle(a.x(), -a.y(), b.x(), -b.y());
    const double ux = std::cos(angle), uy = -std::sin(angle); // unit vector a->b in pixels
    // The base is length pixels back from the tip, and the two barbs lie half a width to each side
    // of it.
    const QPointF base(b.x() - ux * length, b.y() - uy * length);
    const QPointF left(base.x() - uy * width / 2, base.y() + ux * width / 2);
    const QPointF right(base.x() + uy * width / 2, base.y() - ux * width / 2);
    if (filled) {
        // A filled head takes the pen colour that DrawTmpEntity set from the entity.
        FPainter.setBrush(FPainter.pen().color());
        FPainter.drawPolygon(QPolygonF({QPointF(b), left, right}));
    } else {
        FPainter.drawLine(QPointF(b), left);
        FPainter.drawLine(QPointF(b), right);
    }
}

void TOverlayPainter::DrawEllipse(const TTmpEntity& e) {
    // Points 0 and 1 are the ends of one axis, so their midpoint is the centre; a is half that
    // axis and b is the distance from point 2 to the centre.
    const double mx = (e.X[0] + e.X[1]) / 2, my = (e.Y[0] + e.Y[1]) / 2;
    const double a = std::hypot(e.X[1] - mx, e.Y[1] - my), b = std::hypot(e.X[2] - mx, e.Y[2] - my);
    const double rotation = DirectionAngle(mx, my, e.X[1], e.Y[1]);
    QPolygon chain;
    // 37 points in 10° steps, with 360° repeating 0° so the chain closes; each point is rotated by
    // the direction from the centre to point 1.
    for (int deg = 0; deg <= 360; deg += 10) {
        const double t = deg * Pi / 180.0;
        const double lx = a * std::cos(t), ly = b * std::sin(t);
        chain << Pixel(mx + lx * std::cos(rotation) - ly * std::sin(rotation),
                       my + lx * std::sin(rotation) + ly * std::cos(rotation));
    }
    FPainter.drawPolyline(chain);
}

void TOverlayPainter::DrawTmpEntity(const TTmpEntity& e) {
    const auto has = [&](int n) {
        // An entity is drawn only when VertexCount and both coordinate arrays reach the count its
        // kind needs; otherwise it is skipped without a message.
        return e.VertexCount >= n && e.X.size() >= std::size_t(n) && e.Y.size() >= std::size_t(n);
    };
    const QString& k = e.Kind;
    if (k == QLatin1String("PT")) {
        // TextValue is the symbol code, and text that is not a number gives 0, an outlined upward
        // triangle.
        if (has(1)) DrawPointSymbol(e.Color, e.TextValue.toInt(), e.Size, e.X[0], e.Y[0]);
    } else if (k == QLatin1String("LINE")) {
        if (has(2)) DrawTmpLine(e);
    } else if (k == QLatin1String("TEXT")) {
        if (has(1)) DrawTmpText(e);
    } else if (k == QLatin1String("TEXT2")) {
        if (has(2)) DrawTmpText2(e);
    } else {
        // The remaining kinds share a pen in the entity's colour with no brush, restored after.
        FPainter.save();
        FPainter.setPen(QPen(ColorToQColor(e.Color), 0, Qt::SolidLine));
        FPainter.setBrush(Qt::NoBrush);
        if (k == QLatin1String("BMP") && has(2))
            DrawBitmap(e);
        else if (k == QLatin1String("CIRCLE") && has(2)) {
            const double r = DrawingLenToPixels(FTransform, e.X[1]);
            FPainter.drawEllipse(QPointF(Pixel(e.X[0], e.Y[0])), r, r);
        } else if (k == QLatin1String("ARC") && has(3)) {
            const int r = static_cast<int>(DrawingLenToPixels(FTransform, e.X[1]));
            const QPoint c = Pixel(e.X[0], e.Y[0]);
            // X[2] and Y[2] are the start and end angles in degrees; the sweep is brought into 0
            // to 360: start 350 and end 10 give -340, then 20.
            double sweep = std::fmod(e.Y[2] - e.X[2], 360.0);
            if (sweep < 0.0) sweep += 360.0;
            // Qt angles are sixteenths of a degree, counter-clockwise, as the drawing's.
            FPainter.drawArc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r),
                             static_cast<int>(std::lround(e.X[2] * 16)),
                             static_cast<int>(std::lround(sweep * 16)));
        } else if (k == QLatin1String("ELLIPSE") && has(3))
            DrawEllipse(e);
        else if (k == QLatin1String("POLYLINE") && has(2)) {
            QPolygon line;
            for (int i = 0; i < e.VertexCount; ++i)
                line << Pixel(e.X[std::size_t(i)], e.Y[std::size_t(i)]);
            FPainter.drawPolyline(line);
        } else if (k == QLatin1String("SOLID") && has(4)) {
            FPainter.drawPolygon(QPolygon({Pixel(e.X[0], e.Y[0]), Pixel(e.X[1], e.Y[1]),
                                           Pixel(e.X[2], e.Y[2]), Pixel(e.X[3], e.Y[3])}));
        } else if ((k == QLatin1String("ARRORW") || k == QLatin1String("ARRORWF")) && has(3)) {
            DrawArrow(e, k == QLatin1String("ARRORWF"));
        }
        FPainter.restore();
    }
}
