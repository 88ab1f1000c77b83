// What a walk over a sheet reports for one row, column or cell: the stored
// record, or the default record with the position's number or location.
#pragma once

#include "model/SVLineList.h"

template <class Traits>
class SVLineValue {
public:
    typedef typename Traits::Data Data;

    virtual ~SVLineValue() = default;

    void SetData(const Data& inData)
    {
        mData = inData;
        mDataSet = true;
    }
    void DataNotSet() { mDataSet = false; }
    void SetNumber(UInt16 inNumber) { Traits::SetNumber(mData, inNumber); }
    bool IsDataSet() const { return mDataSet; }
    UInt16 GetNumber() const { return Traits::Number(mData); }
    SInt32 GetStyleRunsIndex() const { return mData.content.styleRunsIndex; }
    SInt32 GetCellStyleIndex() const { return mData.content.cellStyleIndex; }
    SInt32 GetCellDataIndex() const { return mData.content.textIndex; }
    /// Copies the flags only when a stored record is held, so column, row and cell flags fold in that order.
    void GetCellFlags(UInt16& ioFlags) const
    {
        if (mDataSet)
            ioFlags = mData.flags;
    }
    const Data& GetData() const { return mData; }

protected:
    explicit SVLineValue(const Data& inData) : mData(inData) {}

    Data mData;
    bool mDataSet = false;
};

class SVRow : public SVLineValue<SVRowTraits> {
public:
    SVRow() : SVLineValue({{0, 0, 0}, kSVDefaultRowHeight, 0, 0, {0, kSVCellPastEnd}}) {}
    SInt32 GetHeight() const { return mData.height; }
};

class SVColumn : public SVLineValue<SVColumnTraits> {
public:
    SVColumn() : SVLineValue({{0, 0, 0}, kSVDefaultColumnWidth, 0, 0, kSVDefaultColumnChars}) {}
    SInt32 GetWidth() const { return mData.width; }
};

class SVCell {
public:
    virtual ~SVCell() = default;

    void SetData(const SVCellData& inData)
    {
        mData = inData;
        mDataSet = true;
    }
    void DataNotSet() { mDataSet = false; }
    void SetLocation(const GridCell& inCell) { mData.location = inCell; }
    bool IsDataSet() const { return mDataSet; }
    void GetLocation(GridCell& outCell) const { outCell = mData.location; }
    SInt32 GetStyleRunsIndex() const { return mData.content.styleRunsIndex; }
    SInt32 GetCellStyleIndex() const { return mData.content.cellStyleIndex; }
    SInt32 GetCellDataIndex() const { return mData.content.textIndex; }
    void GetCellFlags(UInt16& ioFlags) const
    {
        if (mDataSet)
            ioFlags = mData.flags;
    }
    const SVCellData& GetData() const { return mData; }

private:
    SVCellData mData = {{0, 0, 0}, {0, 0}, 0};
    bool mDataSet = false;
};
