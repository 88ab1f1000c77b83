// The stored rows of a sheet, by row number, with the sheet's default row.
#pragma once

#include "model/SVLineList.h"

class SVRowList : public SVLineList<SVRowTraits> {
public:
    SVRowList();

    /// The default record's height, kept per sheet.
    void SetDefaultRowHeight(SInt32 inHeight) { mDefaultData.height = inHeight; }
    /// The default record's flags: the records made for rows that come without one take them too.
    void SetDefaultRowFlags(UInt16 inFlags) { mDefaultData.flags = inFlags; }
    const SVRowData& GetDefaultRowData() const { return mDefaultData; }

    /// True and the index when stored; else false and the last row before (inNearestBelow)
    /// or the first row after it, 0 when there is none.
    bool FindRowIndex(unsigned short inRow, SInt32& outIndex, bool inNearestBelow) const
    {
        return FindIndex(inRow, outIndex, inNearestBelow);
    }
    /// kSVHitNothing, kSVHitInside, or kSVHitEdge (near a bottom edge, only when asked for).
    SInt16 FetchRowHitBy(SInt32 inPosition, double& inZoom, SVRowGeometryInfo& outInfo, bool inEdges) const;
    /// Top and bottom of a row at a zoom; row 0xFFFF runs to the end, row 0 gives 0 and 0.
    void CalculateRowPlacement(unsigned short inRow, double& inZoom, SInt32& outTop, SInt32& outBottom) const;
};
