// The definition of a shape drawn from its own geometry: the
// vertex and segment lists of its properties 325 and 326 turned into
// polygon and curve sub-shapes.
#pragma once

#include "plugins/excel/drawing/shapes/EsShapeDef.h"

class EsCustomGeometry {
public:
    // The lists as the property table keeps them, in host order: the
    // vertices a u16 count, two u16, then (i16 x, i16 y) pairs; the segments
    // a u16 count, two u16, then u16 words. Counts are taken only as far as
    // the bytes reach. A definition handle, or null when the segments open no
    // path (or none of two points). Throws 'nilP' when memory is short.
    static Handle Make(const UInt8* vertices, size_t vertexBytes, const UInt8* segments, size_t segmentBytes);
};
