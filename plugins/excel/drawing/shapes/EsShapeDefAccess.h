// The adjusters' view of a definition: sub-shapes numbered from 1 (P, P2,
// P3, ...), their points from 0, every access checked against what the block
// holds. An access outside it goes to a scratch point and marks the
// definition as overrun, so a definition too short for its adjuster is
// noticed (and replaced) instead of written past its end.
#pragma once

#include "plugins/excel/drawing/shapes/EsShapeDef.h"

#include <vector>

// What an adjuster touched: the highest sub-shape and, per sub-shape, the
// highest point (-1 for none). Filled only when a recorder is attached.
struct EsShapeDefTouches {
    int highestShape = 0;
    std::vector<int> highestPoint; // index 0 = sub-shape 1
};

class EsShapeDefAccess {
public:
    // A block too small for its header is taken as an empty definition,
    // and counts as overrun.
    EsShapeDefAccess(EsShapeDef* def, size_t size);

    EsShapeDef& Def() { return *mDef; }
    double W() const { return mDef->width; }
    double H() const { return mDef->height; }
    void SetSize(double width, double height);
    void SetTextInsets(double left, double top, double right, double bottom);

    // Sub-shapes the block holds (the header's count, or fewer when damaged).
    int Count() const { return int(mShapes.size()); }
    // Sub-shape n (from 1), or null (and overrun) when there is none.
    EsOneShape* Shape(int n);
    // Point k (from 0) of sub-shape n (from 1): P(2, 0) is sub-shape 2's first point.
    tagDPOINT& P(int n, int k);
    // The inside point of sub-shape n.
    tagDPOINT& I(int n);
    // Keeps only the first n sub-shapes.
    void Truncate(int n);

    bool Overran() const { return mOverran; }
    // Whether every coordinate, inside point and inset is a finite number.
    bool AllFinite() const;

    void Record(EsShapeDefTouches* touches) { mTouches = touches; }

private:
    void Touch(int n, int k);

    EsShapeDef mScratchDef = {};
    EsShapeDef* mDef;
    std::vector<EsOneShape*> mShapes;
    EsShapeDefTouches* mTouches = nullptr;
    tagDPOINT mScratch = {};
    bool mOverran = false;
};
