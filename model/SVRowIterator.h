// Every row from 1 up to a limit, stored or not.
#pragma once

#include "model/SVLineIterator.h"
#include "model/SVRowList.h"

struct SVRowIteratorState {
    SVRowPlacement current;
    SVRowPlacement nextStored;
};

class SVRowIterator : public SVLineIterator<SVRowTraits> {
public:
    SVRowIterator(const SVRowList* inList, unsigned short inLimit) : SVLineIterator(inList, inLimit) {}

    /// Fills the row; true while the current row is within the limit.
    bool Current(SVRow& outRow) const { return CurrentValue(outRow); }
    /// Steps to the next row and gives its height.
    bool NextHeight(long& outHeight)
    {
        Step();
        return CurrentHeight(outHeight);
    }
    /// 0 when hidden now, the stored height, or the sheet's default height; true within the limit.
    bool CurrentHeight(long& outHeight) const
    {
        SInt32 extent;
        const bool within = CurrentExtent(extent);
        outHeight = extent;
        return within;
    }
    long GetHeightFromCurrentTo(unsigned short inRow) { return GetExtentFromCurrentTo(inRow); }
    SInt32 PeekUpperCellStyleIndex() const { return PeekPreviousCellStyleIndex(); }
    SInt32 PeekLowerCellStyleIndex() const { return PeekNextCellStyleIndex(); }
    void GetCurrentState(SVRowIteratorState& outState) const
    {
        State state;
        GetState(state);
        outState = {{state.current.index, state.current.number}, {state.next.index, state.next.number}};
    }
    void SetState(const SVRowIteratorState& inState)
    {
        PutState({{inState.current.index, inState.current.row}, {inState.nextStored.index, inState.nextStored.row}});
    }
};
