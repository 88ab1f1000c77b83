// Orders the items of an LArray. Compare works on whole items; CompareToKey
// compares an item with a search key of the caller's choosing.
#pragma once

#include "toolbox/MacTypes.h"

class LComparator {
public:
    LComparator() = default;
    virtual ~LComparator();
    LComparator(const LComparator&) = delete;
    LComparator& operator=(const LComparator&) = delete;

    /// Byte-wise order over the common length, then the shorter item first.
    virtual SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const;
    virtual Boolean IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const;

    /// Order of an item against a key; the base class has no key and ranks every item above it.
    virtual SInt32 CompareToKey(const void* inItem, UInt32 inSize, const void* inKey) const;
    virtual Boolean IsEqualToKey(const void* inItem, UInt32 inSize, const void* inKey) const;

    /// A new comparator of the same kind, owned by the caller.
    virtual LComparator* Clone();

    /// The shared instance, made on first use; deleting it clears the pointer.
    static LComparator* GetComparator();

protected:
    static LComparator* sComparator;
};

// Items are SInt32 values; a key is a pointer to an SInt32.
class LLongComparator : public LComparator {
public:
    ~LLongComparator() override;

    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    SInt32 CompareToKey(const void* inItem, UInt32 inSize, const void* inKey) const override;
    LComparator* Clone() override;

    static LLongComparator* GetComparator();

protected:
    static LLongComparator* sLongComparator;
};
