// Stretches a shape definition from its own size to another, per axis.
#pragma once

#include "plugins/excel/drawing/shapes/EsShapeDef.h"

class EsScaler {
public:
    // Factors target / source per axis; 1 for an axis whose source is 0.
    EsScaler(tagDPOINT source, tagDPOINT target);
    virtual ~EsScaler() = default;

    double XFactor() const { return mX; }
    double YFactor() const { return mY; }

    // The whole definition in the block of `size` bytes: W and H, the text
    // insets, then every sub-shape the block holds.
    void ScaleShapeLinear(EsShapeDef* def, size_t size) const;
    // The inside point and, by kind, the points: all of them for curves,
    // polygons, rectangles, rounded rectangles and ovals; all but the last
    // (start and sweep) for arcs; none for any other kind.
    void ScaleOneShapeLinear(EsOneShape* shape) const;
    void ScalePointsLinear(tagDPOINT* points, unsigned long count) const;

private:
    double mX;
    double mY;
};
