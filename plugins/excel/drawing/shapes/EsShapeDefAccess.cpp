/*
 * Gives adjusters numbered access to a definition's sub-shapes and points, using an index of the
 * block made at construction. Accesses by number are recorded first, if a recorder is attached,
 * then checked; a failed check sets the overrun mark, which is never cleared. The caller therefore
 * runs the adjuster to its end and asks Overran afterwards.
 */
#include "plugins/excel/drawing/shapes/EsShapeDefAccess.h"

#include <cmath>

EsShapeDefAccess::EsShapeDefAccess(EsShapeDef* def, size_t size)
    : mDef(def)
{
    if (!def || size < sizeof(EsShapeDef)) {
        // The scratch header is all zero, so W and H read 0 and the setters still have something
        // to write to.
        mDef = &mScratchDef;
        mOverran = true;
        return;
    }
    // A damaged block is not an overrun yet: the sub-shapes that fit are kept, and the mark is set
    // only when a missing one is asked for.
    EsIndexShapeDef(def, size, mShapes);
}

void EsShapeDefAccess::SetSize(double width, double height)
{
    mDef->width = width;
    mDef->height = height;
}

void EsShapeDefAccess::SetTextInsets(double left, double top, double right, double bottom)
{
    mDef->textLeft = left;
    mDef->textTop = top;
    mDef->textRight = right;
    mDef->textBottom = bottom;
}

void EsShapeDefAccess::Touch(int n, int k)
{
    if (!mTouches || n < 1)
        return;
    if (n > mTouches->highestShape)
        mTouches->highestShape = n;
    // New entries start at -1, so sub-shapes skipped over read as having no point touched.
    if (size_t(n) > mTouches->highestPoint.size())
        mTouches->highestPoint.resize(n, -1);
    int& highest = mTouches->highestPoint[n - 1];
    if (k > highest)
        highest = k;
}

EsOneShape* EsShapeDefAccess::Shape(int n)
{
    Touch(n, -1);
    if (n < 1 || n > Count()) {
        mOverran = true;
        return nullptr;
    }
    return mShapes[n - 1];
}

tagDPOINT& EsShapeDefAccess::P(int n, int k)
{
    Touch(n, k);
    if (n < 1 || n > Count() || k < 0 || k >= mShapes[n - 1]->count) {
        mOverran = true;
        // Cleared on each miss, so a read gives 0 and not what an earlier stray write left there.
        mScratch = {};
        return mScratch;
    }
    return mShapes[n - 1]->Points()[k];
}

tagDPOINT& EsShapeDefAccess::I(int n)
{
    Touch(n, -1);
    if (n < 1 || n > Count()) {
        mOverran = true;
        mScratch = {};
        return mScratch;
    }
    return mShapes[n - 1]->inside;
}

void EsShapeDefAccess::Truncate(int n)
{
    if (n >= 0 && n < Count()) {
        // The index and the header's count must shrink together; the block keeps its size and the
        // dropped bytes stay in it.
        mShapes.resize(n);
        mDef->count = UInt16(n);
    }
}

bool EsShapeDefAccess::AllFinite() const
{
    const double header[] = {mDef->width, mDef->height, mDef->textLeft, mDef->textTop, mDef->textRight,
        mDef->textBottom};
    for (double v : header)
        if (!std::isfinite(v))
            return false;
    // Covers indexed sub-shapes only, so those removed by Truncate are not tested.
    for (const EsOneShape* shape : mShapes) {
        if (!std::isfinite(shape->inside.x) || !std::isfinite(shape->inside.y))
            return false;
        const tagDPOINT* points = shape->Points();
        for (UInt16 k = 0; k < shape->count; ++k)
            if (!std::isfinite(points[k].x) || !std::isfinite(points[k].y))
                return false;
    }
    return true;
}
