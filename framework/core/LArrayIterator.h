// Walks an LArray forward or backward. Items removed or inserted during the
// walk are accounted for: after the current item is removed, Next gives the
// item that followed it and Previous the one before it.
#pragma once

#include "framework/core/LArray.h"

class LArrayIterator {
public:
    static constexpr ArrayIndexT from_Start = 0;
    static constexpr ArrayIndexT from_End = LArray::index_Last;

    explicit LArrayIterator(const LArray& inArray, ArrayIndexT inPosition = from_Start);
    virtual ~LArrayIterator();
    LArrayIterator(const LArrayIterator&) = delete;
    LArrayIterator& operator=(const LArrayIterator&) = delete;

    /// Places the iterator so that Next gives the item after inPosition and Previous the one before
    /// it (from_Start: before the first item, from_End: after the last).
    void ResetTo(ArrayIndexT inPosition);
    /// Copies the current item; false when there is none (not started, or removed).
    Boolean Current(void* outItem) const;
    Boolean Next(void* outItem);
    Boolean Previous(void* outItem);
    /// The item last returned, index_Bad when none.
    ArrayIndexT GetCurrentIndex() const { return mCurrIndex; }
    const LArray& GetArray() const { return mArray; }

private:
    friend class LArray;

    void ItemsInserted(UInt32 inCount, ArrayIndexT inAtIndex);
    void ItemsRemoved(UInt32 inCount, ArrayIndexT inAtIndex);
    Boolean Step(ArrayIndexT inIndex, void* outItem);

    const LArray& mArray;
    ArrayIndexT mCurrIndex = 0;
    ArrayIndexT mNextIndex = 1;
    ArrayIndexT mPrevIndex = 0;
    LArrayIterator* mNextIterator = nullptr;
};
