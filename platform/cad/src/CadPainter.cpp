/*
 * Paints a drawing entity by entity on a QPainter through a view transform. Paint turns the pixel
 * area into a drawing-unit box and skips entities whose cached box misses it; an entity whose box
 * was never cached stays empty and is always painted. The pen colour and each font family's
 * cap-height ratio are cached across entities, so repeated colours and families cost no further
 * pen or font work.
 */
#include "platform/cad/CadPainter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPolygonF>

namespace platform::cad {
namespace {

// Texts taller than this many pixels are not drawn: the glyph rasteriser's cost grows with the
// size, and such a text is far larger than any window.
constexpr double MaxTextPixels = 20000.0;

// SHX font files ("txt") have no system font; they are shown in the default sans-serif face.
QString FamilyOf(const TsgDXFStyle* style) {
    // A missing style or empty font name falls back to the same face as SHX fonts.
    if (!style || style->FontName.empty()) return QStringLiteral("Sans Serif");
    const QString font = QString::fromStdString(style->FontName);
    if (font.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 ||
        font.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive))
        return QStringLiteral("Sans Serif");
    // Keeps the text before the first dot, so a family name without an extension passes unchanged.
    return font.section(QLatin1Char('.'), 0, 0); // "tahoma.ttf" -> "tahoma"
}

} // namespace

TCadPainter::TCadPainter(QPainter& painter, const TViewTransform& transform)
    : FPainter(painter), FTransform(transform) {}

void TCadPainter::UsePen(TColor color) {
    // Skips setPen when the wanted colour is already on the painter; FPenSet tells a cached colour
    // from the initial 0.
    if (FPenSet && color == FPenColor) return;
    QPen pen(ColorToQColor(color));
    pen.setWidth(0); // cosmetic: one pixel at any scale
    FPainter.setPen(pen);
    FPenColor = color;
    FPenSet = true;
}

void TCadPainter::Paint(const TsgCADImage& image, const QRect& area) {
    double x0, y0, x1, y1;
    // The area grows by one pixel left and top and two right and bottom (QRect's right and bottom
    // are the last pixel inside). Because of the y flip, the bottom pixel gives the lowest drawing
    // y. An area of 100 x 50 at the origin thus spans pixels -1..101 and -1..51.
    FTransform.ToDrawing(area.left() - 1, area.bottom() + 2, x0, y0);
    FTransform.ToDrawing(area.right() + 2, area.top() - 1, x1, y1);
    FPainter.save();
    FPainter.setBrush(Qt::NoBrush);
    // The previous Paint's restore undid its pen, so the cached colour no longer holds.
    FPenSet = false;
    for (int i = 0; i < image.Count(); ++i) {
        const TsgDXFEntity* e = image.Entity(i);
        const TFRect& b = e->CachedBox;
        if (!b.Empty && (b.Right < x0 || b.Left > x1 || b.Top < y0 || b.Bottom > y1)) continue;
        switch (e->Kind()) {
        case TEntityKind::Line:
            PaintLine(static_cast<const TsgDXFLine&>(*e));
            break;
        case TEntityKind::Polyline:
            PaintPolyline(static_cast<const TsgDXFPolyline&>(*e));
            break;
        case TEntityKind::Text:
            PaintText(static_cast<const TsgDXFText&>(*e));
            break;
        }
    }
    FPainter.restore();
}

void TCadPainter::PaintLine(const TsgDXFLine& line) {
    UsePen(line.DisplayColor());
    FPainter.drawLine(FTransform.ToPixel(line.Point.X, line.Point.Y),
                      FTransform.ToPixel(line.Point1.X, line.Point1.Y));
}

void TCadPainter::PaintPolyline(const TsgDXFPolyline& polyline) {
    const auto& v = polyline.Vertices;
    if (v.empty()) return;
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(v.size()));
    // A closed polyline adds the segment back to the first vertex. A single open vertex gives no
    // segments and is drawn as a point.
    const std::size_t segments = polyline.Closed ? v.size() : v.size() - 1;
    points << FTransform.ToPixel(v[0].Point.X, v[0].Point.Y);
    for (std::size_t i = 0; i < segments; ++i) {
        const TFPoint& p = v[i].Point;
        const TFPoint& q = v[i + 1 < v.size() ? i + 1 : 0].Point; // the closing segment ends at the first
        TBulgeArc arc;
        if (v[i].Bulge != 0.0 && BulgeToArc(p.X, p.Y, q.X, q.Y, v[i].Bulge, arc)) {
            // Chords of about 4 pixels, from 2 to 128. For example, with radius 10, a scale of 2
            // and a sweep of pi/2 the arc is 31.4 pixels long, so it gets 8 chords. The loop adds
            // the 7 inner points, and q closes the arc exactly on the vertex.
            const double lengthPixels = std::fabs(arc.Sweep) * arc.Radius * FTransform.Scale();
            const int n = static_cast<int>(std::clamp(std::ceil(lengthPixels / ArcStepPixels), 2.0,
                                                      static_cast<double>(MaxArcSegments)));
            for (int k = 1; k < n; ++k) {
                const double a = arc.StartAngle + arc.Sweep * k / n;
                points << FTransform.ToPixel(arc.CX + arc.Radius * std::cos(a),
                                             arc.CY + arc.Radius * std::sin(a));
            }
        }
        points << FTransform.ToPixel(q.X, q.Y);
    }
    UsePen(polyline.DisplayColor());
    if (points.size() == 1)
        FPainter.drawPoint(points[0]);
    else
        FPainter.drawPolyline(points);
}

QFont TCadPainter::FontFor(const TsgDXFText& text, double pixelHeight) {
    const QString family = FamilyOf(text.Style);
    auto it = FCapRatio.find(family);
    if (it == FCapRatio.end()) {
        // Measures the cap height once per family at 100 pixels; a font that reports none uses
        // 0.7.
        QFont probe(family);
        probe.setPixelSize(100);
        const double cap = QFontMetricsF(probe).capHeight();
        it = FCapRatio.insert(family, cap > 0.0 ? cap / 100.0 : 0.7);
    }
    QFont font(family);
    // DXF text height is the height of the capitals.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight / it.value()))));
    return font;
}

void TCadPainter::PaintText(const TsgDXFText& text) {
    const double pixelHeight = text.Height * FTransform.Scale();
    // The negated test also rejects a height that is NaN.
    if (!(pixelHeight >= 1.0) || pixelHeight > MaxTextPixels || text.Text.empty()) return;
    const QFont font = FontFor(text, pixelHeight);
    const QString value = QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size()));
    const QFontMetricsF metrics(font);
    double dx = 0.0, dy = 0.0; // from the anchor to the left end of the baseline, pixels (y down)
    const int h = text.HJustification, v = text.VJustification;
    if (h == 1 || h == 2 || h == 4) {
        const double w = metrics.horizontalAdvance(value);
        dx = h == 2 ? -w : -w / 2;
    }
    // Offsets in y-down pixels from the anchor to the baseline. Bottom raises the baseline by the
    // descent, and middle (or justification 4) lowers it by half the cap height. Top lowers it by
    // the full cap height.
    if (v == 1)
        dy = -metrics.descent();
    else if (v == 2 || h == 4)
        dy = pixelHeight / 2;
    else if (v == 3)
        dy = pixelHeight;
    const TFPoint& anchor = text.AnchorPoint();
    // The pen is set before save, so restore returns to it and the pen cache stays true;
    // translate, rotate and font do not reach the next entity.
    UsePen(text.DisplayColor());
    FPainter.save();
    FPainter.setFont(font);
    FPainter.translate(FTransform.ToPixel(anchor.X, anchor.Y));
    if (text.Rotation != 0.0) FPainter.rotate(-text.Rotation); // counter-clockwise in the drawing
    FPainter.drawText(QPointF(dx, dy), value);
    FPainter.restore();
}

} // namespace platform::cad
