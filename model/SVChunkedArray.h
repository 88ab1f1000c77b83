// An array that only grows, kept in chunks that never move: appending never
// copies what is stored, memory grows one chunk at a time, and an item is
// found by its position in two steps. A chunk is a huge page's worth; from the
// second one on the array is large, and its chunks ask for huge pages.
#pragma once

#include "framework/core/LException.h"
#include "toolbox/memory/LargeBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

template <class T, unsigned kShift = unsigned(std::countr_zero(LargeBlock::kHugePage / sizeof(T)))>
class SVChunkedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::has_single_bit(sizeof(T)));

public:
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](size_t inPosition) { return mChunks[inPosition >> kShift][inPosition & kMask]; }
    const T& operator[](size_t inPosition) const { return mChunks[inPosition >> kShift][inPosition & kMask]; }
    T& back() { return (*this)[mSize - 1]; }
    const T& back() const { return (*this)[mSize - 1]; }

    /// Makes sure the next inCount appends cannot fail. Throws memFullErr (what is stored stays).
    void Reserve(size_t inCount = 1)
    {
        while (inCount > 0 && ((mSize + inCount - 1) >> kShift) >= mChunks.size()) {
            try {
                mChunks.reserve(mChunks.size() + 1);
            } catch (const std::bad_alloc&) {
                Throw_(memFullErr);
            }
            // Left unwritten: a chunk's pages are touched only as items are appended.
            T* chunk = static_cast<T*>(LargeBlock::Allocate(kChunk * sizeof(T), !mChunks.empty()));
            if (!chunk)
                Throw_(memFullErr);
            mChunks.emplace_back(chunk);
        }
    }
    /// Appends after a Reserve (nothing can fail then).
    void AppendReserved(const T& inItem)
    {
        (*this)[mSize] = inItem;
        ++mSize;
    }
    void push_back(const T& inItem)
    {
        Reserve();
        AppendReserved(inItem);
    }
    void clear()
    {
        mChunks.clear();
        mSize = 0;
    }
    void swap(SVChunkedArray& ioOther)
    {
        mChunks.swap(ioOther.mChunks);
        std::swap(mSize, ioOther.mSize);
    }
    /// The bytes of the chunks, used or not.
    size_t CapacityBytes() const { return mChunks.size() * kChunk * sizeof(T); }

private:
    static constexpr size_t kChunk = size_t(1) << kShift;
    static constexpr size_t kMask = kChunk - 1;

    std::vector<std::unique_ptr<T[], LargeBlock::Free>> mChunks;
    size_t mSize = 0;
};
