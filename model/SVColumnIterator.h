// Every column from 1 up to a limit, stored or not.
#pragma once

#include "model/SVLineIterator.h"
#include "model/SVColumnList.h"

struct SVColumnIteratorState {
    SVColumnPlacement current;
    SVColumnPlacement nextStored;
};

class SVColumnIterator : public SVLineIterator<SVColumnTraits> {
public:
    SVColumnIterator(const SVColumnList* inList, unsigned short inLimit) : SVLineIterator(inList, inLimit) {}

    /// Fills the column; true while the current column is within the limit.
    bool Current(SVColumn& outColumn) const { return CurrentValue(outColumn); }
    /// Steps to the next column and gives its width.
    bool NextWidth(long& outWidth)
    {
        Step();
        return CurrentWidth(outWidth);
    }
    /// 0 when hidden now, the stored width, or the sheet's default width; true within the limit.
    bool CurrentWidth(long& outWidth) const
    {
        SInt32 extent;
        const bool within = CurrentExtent(extent);
        outWidth = extent;
        return within;
    }
    long GetWidthFromCurrentTo(unsigned short inColumn) { return GetExtentFromCurrentTo(inColumn); }
    SInt32 PeekLeftCellStyleIndex() const { return PeekPreviousCellStyleIndex(); }
    SInt32 PeekRightCellStyleIndex() const { return PeekNextCellStyleIndex(); }
    void GetCurrentState(SVColumnIteratorState& outState) const
    {
        State state;
        GetState(state);
        outState = {{state.current.index, state.current.number}, {state.next.index, state.next.number}};
    }
    void SetState(const SVColumnIteratorState& inState)
    {
        PutState({{inState.current.index, inState.current.column}, {inState.nextStored.index, inState.nextStored.column}});
    }
};
