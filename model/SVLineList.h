// What the row and column lists share: records sorted by number, each number
// at most once looked up by binary search, a per-sheet default record for
// every number without one, and the geometry walks of the views.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVCellData.h"
#include "model/SVSortedSearch.h"

// The row or column record behind the shared code: its number and its extent (height or width).
struct SVRowTraits {
    typedef SVRowData Data;
    static UInt16 Number(const SVRowData& inData) { return inData.row; }
    static void SetNumber(SVRowData& ioData, UInt16 inNumber) { ioData.row = inNumber; }
    static SInt32 Extent(const SVRowData& inData) { return inData.height; }
};

struct SVColumnTraits {
    typedef SVColumnData Data;
    static UInt16 Number(const SVColumnData& inData) { return inData.column; }
    static void SetNumber(SVColumnData& ioData, UInt16 inNumber) { ioData.column = inNumber; }
    static SInt32 Extent(const SVColumnData& inData) { return inData.width; }
};

// The edges of a row or column at a zoom.
struct SVLineGeometry {
    SInt32 start;
    SInt32 end;
    UInt16 number;
    SInt32 index;
};

template <class Traits>
class SVLineList : public TArray<typename Traits::Data> {
public:
    typedef typename Traits::Data Data;

    explicit SVLineList(const Data& inDefault) : mDefaultData(inDefault) {}

    /// Inserts in number order, before any record with the same number; returns the index.
    ArrayIndexT AddItem(const Data& inData)
    {
        return TArray<Data>::InsertItemsAt(1, LowerBound(Traits::Number(inData)), inData);
    }
    /// Exact search; false and the neighbour in the given direction (0 for none) when not stored.
    bool FindIndex(UInt16 inNumber, SInt32& outIndex, bool inNearestBelow) const
    {
        const ArrayIndexT first = LowerBound(inNumber);
        const ArrayIndexT count = ArrayIndexT(this->GetCount());
        if (first <= count && Traits::Number((*this)[first]) == inNumber) {
            outIndex = first;
            return true;
        }
        if (inNearestBelow)
            outIndex = first - 1;
        else
            outIndex = first <= count ? first : 0;
        return false;
    }
    /// The stored record, or the default record for 0 or an index past the end.
    const Data& GetData(ArrayIndexT inIndex) const
    {
        return this->ValidIndex(inIndex) ? (*this)[inIndex] : mDefaultData;
    }
    const Data& GetDefaultData() const { return mDefaultData; }
    /// 0 when stored and hidden now; the stored extent; the default extent when not stored.
    SInt32 ExtentOf(ArrayIndexT inIndex) const
    {
        if (!this->ValidIndex(inIndex))
            return Traits::Extent(mDefaultData);
        const Data& data = (*this)[inIndex];
        return (data.flags & kSVHiddenNow) ? 0 : Traits::Extent(data);
    }

protected:
    // First index whose number is not below inNumber (count + 1 when none).
    ArrayIndexT LowerBound(UInt16 inNumber) const
    {
        return SVFirstIndexNotBefore(*this, [&](const Data& data) { return Traits::Number(data) < inNumber; });
    }
    SInt16 HitTest(SInt32 inPosition, double inZoom, SVLineGeometry& outInfo, bool inEdges, SInt32 inTolerance,
        UInt16 inLimit) const;
    void Placement(UInt16 inNumber, double inZoom, SInt32& outStart, SInt32& outEnd, UInt16 inLimit) const;

    Data mDefaultData;
};
