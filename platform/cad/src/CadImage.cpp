#include "platform/cad/CadImage.h"

#include <algorithm>
#include <cmath>

namespace platform::cad {
namespace {

const std::string LayerZero = "0";

// Width of a text in units of its height (the capital height), never less than it is painted:
// the capitals take about 0.7 of a font's em, so digits and points (0.6 em at most) take 0.9 of
// the height, capitals and the wide small letters (a full em at most) 1.4, other Latin glyphs
// 1.0, and Hangul and other wide glyphs a full em (1.4). Only the extents use it, so that a fit
// holds the whole of every text (a station label at a plan's end); painting measures the real font.
double EstimatedTextWidth(const std::string& text, double height) {
    double units = 0.0;
    for (unsigned char c : text) {
        if (c >= 0xC0)
            units += 1.4; // lead byte of a multi-byte character
        else if (c >= 0x80)
            continue;
        else if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '+' || c == '-' || c == ' ')
            units += 0.9;
        else if ((c >= 'A' && c <= 'Z') || c == 'm' || c == 'w' || c == '@' || c == '%')
            units += 1.4;
        else
            units += 1.0;
    }
    return units * height;
}

// Of the height: how far a painted text reaches below its baseline (descenders) and above it
// (accents and brackets over the capitals).
constexpr double TextDescent = 0.35;
constexpr double TextAscent = 1.2;

} // namespace

void TFRect::Add(double x, double y) {
    if (Empty) {
        Left = Right = x;
        Bottom = Top = y;
        Empty = false;
        return;
    }
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Bottom = std::min(Bottom, y);
    Top = std::max(Top, y);
}

void TFRect::Add(const TFRect& other) {
    if (other.Empty) return;
    Add(other.Left, other.Bottom);
    Add(other.Right, other.Top);
}

TColor TsgDXFEntity::DisplayColor() const {
    if (Color) return *Color;
    return Layer ? Layer->Color : clBlack;
}

const std::string& TsgDXFEntity::LayerName() const {
    return Layer ? Layer->Name : LayerZero;
}

TFRect TsgDXFLine::Box() const {
    TFRect r;
    r.Add(Point.X, Point.Y);
    r.Add(Point1.X, Point1.Y);
    return r;
}

TFRect TsgDXFText::Box() const {
    const double w = EstimatedTextWidth(Text, Height);
    double dx = 0.0, dy = 0.0;
    if (HJustification == 1 || HJustification == 4)
        dx = -w / 2;
    else if (HJustification == 2)
        dx = -w;
    if (VJustification == 1)
        dy = 0.2 * Height;
    else if (VJustification == 2 || HJustification == 4)
        dy = -Height / 2;
    else if (VJustification == 3)
        dy = -Height;
    const double a = Rotation * 3.141592653589793 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const TFPoint& p = AnchorPoint();
    TFRect r;
    for (double lx : {dx, dx + w})
        for (double ly : {dy - TextDescent * Height, dy + TextAscent * Height})
            r.Add(p.X + lx * c - ly * s, p.Y + lx * s + ly * c);
    return r;
}

bool BulgeToArc(double x1, double y1, double x2, double y2, double bulge, TBulgeArc& arc) {
    // A straight segment (the most common) is told before the chord's square root.
    if (bulge == 0.0 || !std::isfinite(bulge)) return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const double chord = std::hypot(dx, dy);
    if (chord == 0.0) return false;
    // Radius and centre from chord c and bulge b = tan(theta/4): r = c(1 + b^2) / (4|b|); the
    // centre lies c(1 - b^2) / (4b) from the chord's middle along its left normal.
    const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    arc.CX = (x1 + x2) / 2 - dy / chord * offset;
    arc.CY = (y1 + y2) / 2 + dx / chord * offset;
    arc.Radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    arc.StartAngle = std::atan2(y1 - arc.CY, x1 - arc.CX);
    arc.Sweep = 4.0 * std::atan(bulge);
    return true;
}

TFRect TsgDXFPolyline::Box() const {
    TFRect r;
    for (std::size_t i = 0; i < Vertices.size(); ++i) {
        const TFPoint& p = Vertices[i].Point;
        r.Add(p.X, p.Y);
        if (i + 1 >= Vertices.size()) break;
        const TFPoint& q = Vertices[i + 1].Point;
        TBulgeArc arc;
        if (!BulgeToArc(p.X, p.Y, q.X, q.Y, Vertices[i].Bulge, arc)) continue;
        // The arc's extreme points: the quadrant points its sweep passes.
        const double pi2 = 3.141592653589793 / 2;
        const double a0 = std::min(arc.StartAngle, arc.StartAngle + arc.Sweep);
        const double a1 = std::max(arc.StartAngle, arc.StartAngle + arc.Sweep);
        for (double k = std::ceil(a0 / pi2); k * pi2 <= a1; k += 1.0)
            r.Add(arc.CX + arc.Radius * std::cos(k * pi2), arc.CY + arc.Radius * std::sin(k * pi2));
    }
    return r;
}

TsgCADImage::TsgCADImage() {
    AddLayer(LayerZero, clBlack);
    AddStyle("STANDARD", "txt");
}

TsgDXFLayer* TsgCADImage::FindLayer(std::string_view name) const {
    for (const auto& layer : FLayers)
        if (layer->Name == name) return layer.get();
    return nullptr;
}

TsgDXFLayer* TsgCADImage::AddLayer(const std::string& name, TColor color) {
    FLayers.push_back(std::make_unique<TsgDXFLayer>(TsgDXFLayer{name, color}));
    return FLayers.back().get();
}

TsgDXFStyle* TsgCADImage::Style(int index) const {
    return index >= 0 && index < StyleCount() ? FStyles[static_cast<std::size_t>(index)].get() : nullptr;
}

TsgDXFStyle* TsgCADImage::FindStyle(std::string_view name) const {
    for (const auto& style : FStyles)
        if (style->Name == name) return style.get();
    return nullptr;
}

int TsgCADImage::AddStyle(const std::string& name, const std::string& fontName) {
    FStyles.push_back(std::make_unique<TsgDXFStyle>(TsgDXFStyle{name, fontName}));
    return StyleCount() - 1;
}

TsgDXFEntity* TsgCADImage::AddEntity(std::unique_ptr<TsgDXFEntity> entity) {
    FEntities.push_back(std::move(entity));
    TsgDXFEntity* added = FEntities.back().get();
    if (OnEntityCreated) OnEntityCreated(added);
    return added;
}

void TsgCADImage::RemoveEntity(int index) {
    FEntities.erase(FEntities.begin() + index);
}

void TsgCADImage::RemoveEntities(const std::function<bool(const TsgDXFEntity&)>& predicate) {
    std::erase_if(FEntities, [&](const std::unique_ptr<TsgDXFEntity>& e) { return predicate(*e); });
}

void TsgCADImage::Loads(TsgDXFEntity* entity) const {
    entity->CachedBox = entity->Box();
}

void TsgCADImage::GetExtents() {
    FExtents = TFRect();
    for (const auto& entity : FEntities) {
        entity->CachedBox = entity->Box();
        FExtents.Add(entity->CachedBox);
    }
}

} // namespace platform::cad
