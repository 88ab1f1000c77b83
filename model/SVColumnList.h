// The stored columns of a sheet, by column number, with the sheet's default column.
#pragma once

#include "model/SVLineList.h"

constexpr UInt16 kSVLastColumn = 256;

class SVColumnList : public SVLineList<SVColumnTraits> {
public:
    SVColumnList();

    /// The default record's width and width in characters, kept per sheet.
    void SetDefaultColumnWidth(SInt32 inWidth, SInt16 inChars)
    {
        mDefaultData.width = inWidth;
        mDefaultData.widthChars = inChars;
    }
    const SVColumnData& GetDefaultColumnData() const { return mDefaultData; }

    bool FindColumnIndex(unsigned short inColumn, SInt32& outIndex, bool inNearestBelow) const
    {
        return FindIndex(inColumn, outIndex, inNearestBelow);
    }
    /// kSVHitNothing, kSVHitInside, or kSVHitEdge (near a right edge, only when asked for).
    SInt16 FetchColumnHitBy(SInt32 inPosition, double& inZoom, SVColumnGeometryInfo& outInfo, bool inEdges) const;
    /// Left and right of a column at a zoom; 0xFFFF runs to the end, 0 and columns past 256 give 0 and 0.
    void CalculateColumnPlacement(unsigned short inColumn, double& inZoom, SInt32& outLeft, SInt32& outRight) const;
};
