// Walks every row or column number from 1 up to a limit, stored or not, in
// step with the next stored record so that no search is needed on the way.
#pragma once

#include "model/SVLineList.h"
#include "model/SVPositionValues.h"

template <class Traits>
class SVLineIterator {
public:
    typedef SVLineList<Traits> List;
    typedef typename Traits::Data Data;

    struct Placement {
        SInt32 index; // 0 when not stored
        UInt16 number;
    };
    struct State {
        Placement current;
        Placement next;
    };

    SVLineIterator(const List* inList, UInt16 inLimit) : mList(inList), mLimit(inLimit) { Reset(); }
    virtual ~SVLineIterator() = default;

    /// Before number 1; the next stored record is the first one.
    void Reset()
    {
        mCurrent = {0, 0};
        mNext = {0, 0xFFFF};
        AdvanceNextFrom(1);
    }
    /// On a number as if stepped there from the start, found by search instead of walked to.
    void MoveTo(UInt16 inNumber)
    {
        if (inNumber == 0) {
            Reset();
            return;
        }
        SInt32 index = 0;
        const bool stored = mList->FindIndex(inNumber, index, false);
        mCurrent = {stored ? index : 0, inNumber};
        // Past the number's own record; duplicates of it are stepped over as a walk steps over them.
        AdvanceNextFrom(stored ? index + 1 : (index != 0 ? index : ArrayIndexT(mList->GetCount()) + 1));
    }
    /// Steps to the following number; true while it is within the limit. After 0xFFFF the number wraps to 0.
    bool Step()
    {
        if (mNext.index != 0 && mNext.number == UInt16(mCurrent.number + 1)) {
            mCurrent = mNext;
            AdvanceNextFrom(mNext.index + 1);
        } else {
            mCurrent = {0, UInt16(mCurrent.number + 1)};
        }
        return mCurrent.number <= mLimit;
    }
    /// The current extent (0 when hidden now, the default when not stored); true within the limit.
    bool CurrentExtent(SInt32& outExtent) const
    {
        outExtent = mList->ExtentAt(mCurrent.index, mCurrent.number);
        return mCurrent.number <= mLimit;
    }
    /// Fills the value with the stored record or the default (or tail) one carrying the number.
    template <class Value>
    bool CurrentValue(Value& outValue) const
    {
        if (mCurrent.index != 0) {
            outValue.SetData(mList->GetData(mCurrent.index));
        } else {
            outValue.SetData(mList->GetUnstoredData(mCurrent.number));
            outValue.DataNotSet();
            outValue.SetNumber(mCurrent.number);
        }
        return mCurrent.number <= mLimit;
    }
    /// Sum of the extents from the current number to inLast inclusive (up to the limit); position kept.
    SInt32 GetExtentFromCurrentTo(UInt16 inLast)
    {
        if (inLast < mCurrent.number)
            return 0;
        const State saved = {mCurrent, mNext};
        SInt32 sum = 0;
        SInt32 extent = 0;
        if (mCurrent.number >= 1 && CurrentExtent(extent))
            sum += extent;
        while (mCurrent.number < inLast && mCurrent.number < mLimit) {
            Step();
            CurrentExtent(extent);
            sum += extent;
        }
        mCurrent = saved.current;
        mNext = saved.next;
        return sum;
    }
    /// The current record's cell-style index with its flags; the default's (flags untouched) when not stored.
    SInt32 PeekCurrentCellStyleIndex(UInt16& ioFlags) const
    {
        if (mCurrent.index == 0)
            return mList->GetDefaultData().content.cellStyleIndex;
        const Data& data = mList->GetData(mCurrent.index);
        ioFlags = data.flags;
        return data.content.cellStyleIndex;
    }
    /// The cell-style index of the number just before the current one when stored, else the default's.
    SInt32 PeekPreviousCellStyleIndex() const
    {
        const SInt32 fallback = mList->GetDefaultData().content.cellStyleIndex;
        if (mCurrent.number <= 1)
            return fallback;
        ArrayIndexT candidate;
        if (mCurrent.index != 0)
            candidate = mCurrent.index - 1;
        else if (mNext.index != 0)
            candidate = mNext.index - 1;
        else
            candidate = ArrayIndexT(mList->GetCount());
        if (!mList->ValidIndex(candidate) || Traits::Number((*mList)[candidate]) != mCurrent.number - 1)
            return fallback;
        return (*mList)[candidate].content.cellStyleIndex;
    }
    /// The cell-style index of the number just after the current one when stored, else the default's.
    SInt32 PeekNextCellStyleIndex() const
    {
        if (mNext.index != 0 && mNext.number == mCurrent.number + 1)
            return (*mList)[mNext.index].content.cellStyleIndex;
        return mList->GetDefaultData().content.cellStyleIndex;
    }

    UInt16 GetCurrentNumber() const { return mCurrent.number; }
    SInt32 GetCurrentIndex() const { return mCurrent.index; }
    UInt16 GetLimit() const { return mLimit; }
    void GetState(State& outState) const { outState = {mCurrent, mNext}; }
    void PutState(const State& inState)
    {
        mCurrent = inState.current;
        mNext = inState.next;
    }

private:
    // The next stored record is the first from inIndex on that lies past the current number
    // (duplicate numbers are stepped over, so the walk never stalls on them).
    void AdvanceNextFrom(ArrayIndexT inIndex)
    {
        const ArrayIndexT count = ArrayIndexT(mList->GetCount());
        while (inIndex <= count && Traits::Number((*mList)[inIndex]) <= mCurrent.number)
            ++inIndex;
        if (inIndex <= count)
            mNext = {inIndex, Traits::Number((*mList)[inIndex])};
        else
            mNext = {0, 0xFFFF};
    }

    const List* mList;
    Placement mCurrent;
    Placement mNext;
    UInt16 mLimit;
};
