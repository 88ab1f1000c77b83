/*
 * Walks an LArray in both directions and keeps its place while items come and go. It stores the
 * current, next and previous indexes separately, because the next and previous ones must survive
 * the removal of the current item. The array calls ItemsInserted and ItemsRemoved after each such
 * change.
 */
#include "framework/core/LArrayIterator.h"

LArrayIterator::LArrayIterator(const LArray& inArray, ArrayIndexT inPosition)
    : mArray(inArray)
{
    mArray.AttachIterator(this);
    ResetTo(inPosition);
}

LArrayIterator::~LArrayIterator()
{
    mArray.DetachIterator(this);
}

// With 3 items, 0 stands before the first item and 4 after the last.
void LArrayIterator::ResetTo(ArrayIndexT inPosition)
{
    const ArrayIndexT pastEnd = ArrayIndexT(mArray.GetCount()) + 1;
    if (inPosition < 0)
        inPosition = 0;
    if (inPosition > pastEnd)
        inPosition = pastEnd;
    mCurrIndex = mArray.ValidIndex(inPosition) ? inPosition : LArray::index_Bad;
    mNextIndex = inPosition + 1;
    mPrevIndex = inPosition - 1;
}

Boolean LArrayIterator::Current(void* outItem) const
{
    return mArray.FetchItemAt(mCurrIndex, outItem);
}

Boolean LArrayIterator::Next(void* outItem)
{
    return Step(mNextIndex, outItem);
}

Boolean LArrayIterator::Previous(void* outItem)
{
    return Step(mPrevIndex, outItem);
}

Boolean LArrayIterator::Step(ArrayIndexT inIndex, void* outItem)
{
    // A failed step changes nothing, so Next can succeed later if an item is appended.
    if (!mArray.FetchItemAt(inIndex, outItem))
        return false;
    mCurrIndex = inIndex;
    mNextIndex = inIndex + 1;
    mPrevIndex = inIndex - 1;
    return true;
}

void LArrayIterator::ItemsInserted(UInt32 inCount, ArrayIndexT inAtIndex)
{
    // New items right after the current one are still to come going forward.
    if (mCurrIndex >= inAtIndex && mCurrIndex != LArray::index_Bad)
        mCurrIndex += ArrayIndexT(inCount);
    if (mNextIndex > inAtIndex)
        mNextIndex += ArrayIndexT(inCount);
    if (mPrevIndex >= inAtIndex)
        mPrevIndex += ArrayIndexT(inCount);
}

// With the current index at 3, removing 2 items at 3 leaves no current item, next at 3 and
// previous at 2.
void LArrayIterator::ItemsRemoved(UInt32 inCount, ArrayIndexT inAtIndex)
{
    const ArrayIndexT end = inAtIndex + ArrayIndexT(inCount);
    auto adjust = [&](ArrayIndexT index, ArrayIndexT whenRemoved) {
        if (index >= end)
            return index - ArrayIndexT(inCount);
        if (index >= inAtIndex)
            return whenRemoved;
        return index;
    };
    mCurrIndex = adjust(mCurrIndex, LArray::index_Bad);
    mNextIndex = adjust(mNextIndex, inAtIndex);
    mPrevIndex = adjust(mPrevIndex, inAtIndex - 1);
}
