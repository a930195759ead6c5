#pragma once
// The CAD drawing: an entity database of the DXF kinds the program draws (lines, single-line
// texts, open polylines with bulges), with its layer and text-style tables and its extents.
// Coordinates are drawing units, y up. Texts and names are UTF-8 here; the DXF reader and writer
// convert at the file boundary.
//
// Layers: layer "0" always exists. Names compare case-sensitively, as the drawing operations ask.
// An entity refers to its layer and style by pointer; layers and styles live as long as the
// drawing (they are never removed one by one, only with the whole drawing).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/CadColor.h"

namespace platform::cad {

struct TFPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// An axis-aligned box in drawing units; empty until a point is added.
struct TFRect {
    double Left = 0.0, Bottom = 0.0, Right = 0.0, Top = 0.0;
    bool Empty = true;
    void Add(double x, double y);
    void Add(const TFRect& other);
    double Width() const { return Empty ? 0.0 : Right - Left; }
    double Height() const { return Empty ? 0.0 : Top - Bottom; }
};

struct TsgDXFLayer {
    std::string Name;
    TColor Color = clBlack;
};

// A text style; the program finds styles by their font name.
struct TsgDXFStyle {
    std::string Name;
    std::string FontName; // primary font file / font family
};

enum class TEntityKind { Line, Text, Polyline };

class TsgDXFEntity {
public:
    virtual ~TsgDXFEntity() = default;
    virtual TEntityKind Kind() const = 0;
    // Box of the entity in drawing units (texts: an estimate from height and length).
    virtual TFRect Box() const = 0;

    TsgDXFLayer* Layer = nullptr;
    // The entity's own colour; empty: the entity shows in its layer's colour.
    std::optional<TColor> Color;
    int LineWeight = 0;

    // The colour the entity shows in.
    TColor DisplayColor() const;
    const std::string& LayerName() const;

    // Cached box, filled by TsgCADImage::Loads.
    TFRect CachedBox;
};

class TsgDXFLine final : public TsgDXFEntity {
public:
    TEntityKind Kind() const override { return TEntityKind::Line; }
    TFRect Box() const override;
    TFPoint Point, Point1; // start, end
};

// DXF justification: horizontal 0 left, 1 centre, 2 right (3 aligned, 4 middle, 5 fit are read
// and written as they are, placed like left, centre-middle and left); vertical 0 baseline,
// 1 bottom, 2 middle, 3 top. With both codes 0 the text stands on Point (the insertion point);
// otherwise it is placed by Point1 (the alignment point).
class TsgDXFText final : public TsgDXFEntity {
public:
    TEntityKind Kind() const override { return TEntityKind::Text; }
    TFRect Box() const override;
    bool UsesAlignmentPoint() const { return HJustification != 0 || VJustification != 0; }
    const TFPoint& AnchorPoint() const { return UsesAlignmentPoint() ? Point1 : Point; }

    std::string Text;
    TFPoint Point, Point1;
    double Height = 1.0;
    double Rotation = 0.0; // degrees, counter-clockwise
    int HJustification = 0;
    int VJustification = 0;
    TsgDXFStyle* Style = nullptr;
};

struct TsgDXFVertex {
    TFPoint Point;
    double Bulge = 0.0; // tan(included angle / 4) of the arc to the next vertex; + counter-clockwise
};

class TsgDXFPolyline final : public TsgDXFEntity {
public:
    TEntityKind Kind() const override { return TEntityKind::Polyline; }
    TFRect Box() const override;
    std::vector<TsgDXFVertex> Vertices;
    bool Closed = false;
};

class TsgCADImage {
public:
    // A new drawing holds layer "0" (black) and the text style "STANDARD" (font "txt").
    TsgCADImage();

    // Layers
    const std::vector<std::unique_ptr<TsgDXFLayer>>& Layers() const { return FLayers; }
    TsgDXFLayer* FindLayer(std::string_view name) const; // exact, case-sensitive; null when none
    // Adds a layer (the caller has checked that none of the name exists).
    TsgDXFLayer* AddLayer(const std::string& name, TColor color);

    // Text styles, in table order
    int StyleCount() const { return static_cast<int>(FStyles.size()); }
    TsgDXFStyle* Style(int index) const;
    TsgDXFStyle* FindStyle(std::string_view name) const;
    int AddStyle(const std::string& name, const std::string& fontName); // index of the new style

    // Entities, in drawing order
    int Count() const { return static_cast<int>(FEntities.size()); }
    TsgDXFEntity* Entity(int index) const { return FEntities[static_cast<std::size_t>(index)].get(); }
    // Appends an entity and raises OnEntityCreated when assigned.
    TsgDXFEntity* AddEntity(std::unique_ptr<TsgDXFEntity> entity);
    // Removes and frees the entity at index.
    void RemoveEntity(int index);
    // Removes and frees every entity the predicate holds for, keeping the others in order, in one
    // pass (removing one by one moves the rest of the list each time).
    void RemoveEntities(const std::function<bool(const TsgDXFEntity&)>& predicate);
    // Prepares an entity for display (caches its box).
    void Loads(TsgDXFEntity* entity) const;

    // Recomputes the extents from the entities; empty for a drawing without entities.
    void GetExtents();
    const TFRect& Extents() const { return FExtents; }

    // Raised for each entity appended with AddEntity.
    std::function<void(TsgDXFEntity*)> OnEntityCreated;

private:
    std::vector<std::unique_ptr<TsgDXFLayer>> FLayers;
    std::vector<std::unique_ptr<TsgDXFStyle>> FStyles;
    std::vector<std::unique_ptr<TsgDXFEntity>> FEntities;
    TFRect FExtents;
};

// Arc of a bulge between two points: centre and radius, with the start and sweep angles in
// radians (counter-clockwise positive). False for a bulge of 0 or coincident points.
struct TBulgeArc {
    double CX = 0.0, CY = 0.0, Radius = 0.0, StartAngle = 0.0, Sweep = 0.0;
};
bool BulgeToArc(double x1, double y1, double x2, double y2, double bulge, TBulgeArc& arc);

} // namespace platform::cad
