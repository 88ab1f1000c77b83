// The 'ShDf' resources: one preset-shape definition per shape type (id =
// type), big-endian: u16 width, u16 height, i16 top, left, bottom and right
// text insets, u16 value, u16 sub-shape count, then per sub-shape u32 colour
// modifier (red, green, blue factors and tint), i16 inside x, y, u16 flags,
// u16 point count and the points as (i16 x, i16 y).
#pragma once

#include "plugins/excel/drawing/shapes/EsShapeDef.h"

inline constexpr ResType kShapeDefType = 'ShDf';
inline constexpr UInt16 kFallbackShapeType = 0xFFF;

class EsShapeResource {
public:
    // A definition block made from a resource's bytes; null when the bytes
    // are too short for the counts they give, or a sub-shape has fewer points
    // than its kind needs. Throws 'nilP' when memory is short.
    static Handle Parse(const UInt8* bytes, size_t size);

    // The definition of a shape type from the resource chain. A type without
    // a usable resource gets resource 0 and becomes kFallbackShapeType; null
    // when that is missing or damaged too.
    static Handle Load(UInt16& type);
    // Resource 0, the fallback definition (a rectangle); null when missing or damaged.
    static Handle LoadFallback();

    // The least points a sub-shape of these flags needs to be drawn: the box
    // of rectangles and ovals, the box and corner or angles of rounded
    // rectangles and arcs, 3 for a curve, 2 (a first segment) for the rest.
    static UInt16 LeastPoints(UInt16 flags);
    // The most: a curve has 3 or 4.
    static UInt16 MostPoints(UInt16 flags);
};
