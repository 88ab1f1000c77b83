// A shape definition in memory: the size of its own coordinate space, its
// text insets and its sub-shapes, each with an inside point, flags and
// points, in one block that the adjusters, the scaler and the primitives
// update in place.
//
// Block layout (every double 8-byte aligned, which a packed 4-byte header
// would not give): the 56-byte EsShapeDef, then the sub-shapes back to back,
// each a 24-byte EsOneShape followed by its points (16 bytes each).
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "toolbox/MacTypes.h"

#include <cstddef>
#include <span>
#include <vector>

// How a sub-shape changes the fill colour: each channel times its factor / 255
// when tint is 0, else c (1 - tint / 255) + tint (a lighter colour).
struct tagRGBQUAD {
    UInt8 red;
    UInt8 green;
    UInt8 blue;
    UInt8 tint;
};

// Sub-shape flags.
enum : UInt16 {
    kEsFilled = 0x0001,
    kEsFramed = 0x0002,
    kEsBeginsClosed = 0x0010, // first piece of a closed outline
    kEsEndsClosed = 0x0020,   // last piece of a closed outline
    kEsContinues = 0x0040,    // goes on from the previous sub-shape's last point
    kEsContinued = 0x0080,    // the next sub-shape goes on from this one
    kEsKindMask = 0x3F00,
    kEsBezier = 0x0100,
    kEsPolygon = 0x0200,
    kEsRectangle = 0x0400,
    kEsRoundRect = 0x0800,
    kEsOval = 0x1000,
    kEsArc = 0x2000,
    kEsOpenLine = 0x4000,     // takes part in placing the arrowheads
    kEsInsideAway = 0x8000,   // the stroke's inside flag is 0 instead of 1
};

struct EsOneShape {
    tagDPOINT inside;
    tagRGBQUAD modifier;
    UInt16 flags;
    UInt16 count; // points that follow

    static constexpr size_t SizeFor(size_t count) { return sizeof(EsOneShape) + count * sizeof(tagDPOINT); }

    UInt16 Kind() const { return flags & kEsKindMask; }
    tagDPOINT* Points() { return reinterpret_cast<tagDPOINT*>(this + 1); }
    const tagDPOINT* Points() const { return reinterpret_cast<const tagDPOINT*>(this + 1); }
    size_t Size() const { return SizeFor(count); }
    // The sub-shape right after this one's points.
    EsOneShape* Next() { return reinterpret_cast<EsOneShape*>(reinterpret_cast<char*>(this) + Size()); }
};
static_assert(sizeof(EsOneShape) == 24 && alignof(EsOneShape) == 8);

struct EsShapeDef {
    double width;  // W: the definition's own coordinate space
    double height; // H
    double textLeft; // L, T, R, B: insets of the text rectangle
    double textTop;
    double textRight;
    double textBottom;
    UInt16 value; // carried from the resource; nothing reads it
    UInt16 count; // sub-shapes
    UInt32 reserved;

    EsOneShape* First() { return reinterpret_cast<EsOneShape*>(this + 1); }
    const EsOneShape* First() const { return reinterpret_cast<const EsOneShape*>(this + 1); }
};
static_assert(sizeof(EsShapeDef) == 56 && alignof(EsShapeDef) == 8);

// Bytes a definition with sub-shapes of these point counts occupies.
size_t EsShapeDefBytes(std::span<const UInt16> pointCounts);

// The sub-shapes a block of `size` bytes really holds, in order. False when
// the header, a sub-shape's header or its points run past the block, or when
// the block holds fewer sub-shapes than its count says; `shapes` then holds
// those that fit.
bool EsIndexShapeDef(EsShapeDef* def, size_t size, std::vector<EsOneShape*>& shapes);

// The k-th sub-shape counted from 0 (the first for k <= 0), or null when the
// block of `size` bytes has no such sub-shape.
EsOneShape* GetShapeByIndex(EsShapeDef* def, size_t size, short k);

// A zero-filled definition handle with sub-shapes of these point counts
// (headers set: count and each sub-shape's count); null when memory is short.
Handle EsNewShapeDef(std::span<const UInt16> pointCounts);
