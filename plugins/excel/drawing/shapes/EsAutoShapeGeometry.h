// The geometry half of an autoshape: the definition a drawing shape is drawn
// from (its preset definition bent by its adjuster, its own custom geometry,
// or the fallback rectangle) fitted to its frame, the placement of the drawn
// sub-shapes on the page (rotation, flips, the frame's origin), and the
// searches along the drawn outline that place arrowheads and start strokes.
// The drawn sub-shapes are the primitives' current ones, after curves, ovals
// and arcs have become point lists; these functions only need their points.
#pragma once

#include "plugins/excel/drawing/shapes/EsShapeDef.h"

#include "framework/core/StHandleBlock.h"

#include <span>

class EsShapeProperties;
struct FixedRect;

// Where an arrowhead sits on an open line: its tip (the line's first or last
// point), the point of the line at the head's distance from the tip, and the
// segment that point lies on.
struct EsLineEnd {
    tagDPOINT tip = {0, 0};
    tagDPOINT base = {0, 0};
    UInt16 shape = 0; // the segment: sub-shape (from 1) and point (from 1) at its end away from the tip
    UInt16 point = 0;
    SInt32 index = 0; // the sub-shape (from 1) the tip lies on; 0 without an open line
    bool found = false; // the line reaches the distance
};

class EsAutoShapeGeometry {
public:
    // The definition of a shape type fitted to a frame of `size`: from the
    // vertex and segment properties when the shape has them (its type then
    // becomes 0), WordArt types (136 to 175) none, any other the 'ShDf'
    // resource of the type, bent by the type's adjuster. A
    // type without a usable resource, or whose definition its adjuster cannot
    // work on, gets the fallback rectangle and becomes kFallbackShapeType.
    // Throws an LException when memory is short.
    EsAutoShapeGeometry(UInt16 type, const EsShapeProperties* properties, const tagDPOINT& size);

    static bool IsWordArt(UInt16 type) { return type >= 136 && type <= 175; }

    EsShapeDef* Definition() const;
    size_t DefinitionSize() const;
    bool HasDefinition() const { return mDefinition.IsValid(); }
    // The type drawn: kFallbackShapeType when the fallback definition is used.
    UInt16 Type() const { return mType; }
    // The definition's text insets as 16.16 values; all 0 without a definition.
    void GetDefaultTextMargins(FixedRect& margins) const;

    // Rotation (degrees, clockwise, about the definition's centre), then the
    // flips, then the shift to the frame's top-left, applied to the drawn
    // sub-shapes' inside points and points.
    struct Placement {
        double angle = 0;
        UInt32 shapeFlags = 0;
        double left = 0;
        double top = 0;
    };
    void Place(std::span<EsOneShape* const> drawn, const Placement& placement);

    // The start (or end) of the first (or last) run of open-line sub-shapes
    // (flag kEsOpenLine), and the first point of the line at a straight
    // distance of at least d from it, walking from that end.
    static EsLineEnd FindLineStart(std::span<const EsOneShape* const> drawn, double d);
    static EsLineEnd FindLineEnd(std::span<const EsOneShape* const> drawn, double d);
    // The point before the closing point of the closed outline that ends at or
    // after sub-shape `number` (from 1); null when there is none.
    static const tagDPOINT* FindClosingPoints(std::span<const EsOneShape* const> drawn, size_t number);

    // Shape flags read.
    static constexpr UInt32 kFlipHorizontally = 0x40;
    static constexpr UInt32 kFlipVertically = 0x80;

private:
    void MakeComplexDefinition(const EsShapeProperties* properties);
    void AdjustShape(const EsShapeProperties* properties, const tagDPOINT& size);

    StHandleBlock mDefinition;
    UInt16 mType;
};
