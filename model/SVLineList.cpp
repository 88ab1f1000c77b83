/*
 * Finds which row or column lies at a pixel position, and the pixel edges of a given row or
 * column, at a zoom. Both walk the numbers from 1 with SVLineIterator and add up extents scaled
 * one by one, so a hit and a placement agree on where a line starts and ends. The row and column
 * classes supply the tolerance, limit and defaults.
 */
#include "model/SVLineList.h"

#include "model/SVColumnList.h"
#include "model/SVLineIterator.h"
#include "model/SVRowList.h"

#include <algorithm>
#include <cmath>

SInt32 SVScaleSize(SInt32 inSize, double inZoom)
{
    const double product = inZoom * inSize;
    const double rounded = product > 0 ? product + 0.5 : product - 0.5;
    // A huge size or zoom (or a zoom that is no number) stays within 32 bits.
    if (!(rounded > double(INT32_MIN)))
        return std::isnan(rounded) ? 0 : INT32_MIN;
    if (rounded >= double(INT32_MAX))
        return INT32_MAX;
    return SInt32(rounded);
}

namespace {

constexpr SInt32 kRowTolerance = 2;
constexpr SInt32 kColumnTolerance = 5;

// Sums of many rows or columns are kept in 64 bits; the edges handed out stay within 32.
SInt32 ClampEdge(SInt64 inEdge)
{
    return SInt32(std::clamp<SInt64>(inEdge, INT32_MIN, INT32_MAX));
}

} // namespace

template <class Traits>
SInt16 SVLineList<Traits>::HitTest(SInt32 inPosition, double inZoom, SVLineGeometry& outInfo, bool inEdges,
    SInt32 inTolerance, UInt16 inLimit) const
{
    outInfo = {0, 0, 0, 0};
    SInt32 tolerance = inTolerance;
    // Below full size the reach shrinks with the lines but stays at least one pixel: a tolerance
    // of 2 at zoom 0.2 is 0.4, rounds to 0 and is raised to 1.
    if (inEdges && inZoom < 1.0) {
        tolerance = SVScaleSize(inTolerance, inZoom);
        if (tolerance == 0)
            tolerance = 1;
    }
    SVLineIterator<Traits> walk(this, inLimit);
    SInt64 sum = 0;
    bool edgeHit = false;
    while (walk.Step()) {
        SInt32 extent;
        walk.CurrentExtent(extent);
        const SInt64 scaled = SVScaleSize(extent, inZoom);
        const SInt64 end = sum + scaled;
        if (inEdges && end - tolerance <= inPosition && inPosition <= end + tolerance) {
            // A later edge within reach wins: of rows hidden after a visible one, the last is found.
            outInfo = {ClampEdge(sum), ClampEdge(end), walk.GetCurrentNumber(), walk.GetCurrentIndex()};
            edgeHit = true;
        } else if (sum <= inPosition && inPosition < end) {
            // An edge found earlier beats the inside of this line: with 15-pixel rows and a
            // tolerance of 2, position 16 is the bottom edge of row 1, not the inside of row 2.
            if (edgeHit)
                return kSVHitEdge;
            // A hidden line has no extent, so sum equals end and this case cannot pick it.
            outInfo = {ClampEdge(sum), ClampEdge(end), walk.GetCurrentNumber(), walk.GetCurrentIndex()};
            return kSVHitInside;
        }
        sum = end;
        if (sum - tolerance > inPosition)
            break; // nothing further down can be hit
    }
    // Reached with a hit when the position is just short of the edge, such as 14 for an edge at
    // 15: no later line contains it, so the walk broke off.
    if (edgeHit)
        return kSVHitEdge;
    outInfo = {0, 0, 0, 0};
    return kSVHitNothing;
}

template <class Traits>
void SVLineList<Traits>::Placement(UInt16 inNumber, double inZoom, SInt32& outStart, SInt32& outEnd,
    UInt16 inLimit) const
{
    outStart = 0;
    outEnd = 0;
    // Answered before the limit check and without a walk, measured back from the top of the 32-bit
    // range.
    if (inNumber == 0xFFFF) {
        outEnd = 0x7FFFFFFF;
        outStart = 0x7FFFFFFF - Traits::Extent(mDefaultData);
        return;
    }
    if (inNumber == 0 || inNumber > inLimit)
        return;
    SVLineIterator<Traits> walk(this, inLimit);
    SInt64 sum = 0;
    while (walk.Step()) {
        SInt32 extent;
        walk.CurrentExtent(extent);
        const SInt64 scaled = SVScaleSize(extent, inZoom);
        if (walk.GetCurrentNumber() == inNumber) {
            outStart = ClampEdge(sum);
            outEnd = ClampEdge(sum + scaled);
            return;
        }
        sum += scaled;
    }
}

// The bodies of HitTest and Placement are in this file only, so both lists are instantiated here
// for other files to link.
template class SVLineList<SVRowTraits>;
template class SVLineList<SVColumnTraits>;

SVRowList::SVRowList()
    : SVLineList({{0, 0, 0}, kSVDefaultRowHeight, 0, 0, {0, kSVCellPastEnd}})
{
}

SInt16 SVRowList::FetchRowHitBy(SInt32 inPosition, double& inZoom, SVRowGeometryInfo& outInfo, bool inEdges) const
{
    SVLineGeometry info;
    const SInt16 result = HitTest(inPosition, inZoom, info, inEdges, kRowTolerance, kSVMaxRowNumber);
    outInfo = {info.start, info.end, info.number, info.index};
    return result;
}

void SVRowList::CalculateRowPlacement(unsigned short inRow, double& inZoom, SInt32& outTop, SInt32& outBottom) const
{
    Placement(inRow, inZoom, outTop, outBottom, kSVMaxRowNumber);
}

SVColumnList::SVColumnList()
    : SVLineList({{0, 0, 0}, kSVDefaultColumnWidth, 0, 0, kSVDefaultColumnChars})
{
}

SInt16 SVColumnList::FetchColumnHitBy(SInt32 inPosition, double& inZoom, SVColumnGeometryInfo& outInfo,
    bool inEdges) const
{
    SVLineGeometry info;
    const SInt16 result = HitTest(inPosition, inZoom, info, inEdges, kColumnTolerance, kSVLastColumn);
    outInfo = {info.start, info.end, info.number, info.index};
    return result;
}

void SVColumnList::CalculateColumnPlacement(unsigned short inColumn, double& inZoom, SInt32& outLeft,
    SInt32& outRight) const
{
    Placement(inColumn, inZoom, outLeft, outRight, kSVLastColumn);
}
