// An array that only grows, kept in chunks: memory grows one chunk at a time,
// and an item is found by its position in two steps. A chunk is a huge page's
// worth. The first chunk starts in ordinary pages so small arrays stay small;
// once it fills past kMoveFrom bytes it is copied once into a huge-page block,
// so the rest of it costs one fault instead of one per 4 KiB page; later
// chunks ask for huge pages from the start. Items therefore may move while
// the array grows: hold positions, never pointers or references, across an
// append.
#pragma once

#include "framework/core/LException.h"
#include "toolbox/memory/LargeBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

template <class T, unsigned kShift = unsigned(std::countr_zero(LargeBlock::kHugePage / sizeof(T)))>
class SVChunkedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::has_single_bit(sizeof(T)));

public:
    // Bytes of the first chunk in use from which it moves to huge pages.
    static constexpr size_t kMoveFrom = size_t(256) << 10;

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
        if (!mFirstSettled && mChunks.size() == 1 && mSize + inCount > kMoveFromCount)
            MoveFirstChunkToHugePages();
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
        mFirstSettled = false;
    }
    void swap(SVChunkedArray& ioOther)
    {
        mChunks.swap(ioOther.mChunks);
        std::swap(mSize, ioOther.mSize);
        std::swap(mFirstSettled, ioOther.mFirstSettled);
    }
    /// The bytes of the chunks, used or not.
    size_t CapacityBytes() const { return mChunks.size() * kChunk * sizeof(T); }

private:
    static constexpr size_t kChunk = size_t(1) << kShift;
    static constexpr size_t kMask = kChunk - 1;
    static constexpr size_t kMoveFromCount = kMoveFrom / sizeof(T) < kChunk ? kMoveFrom / sizeof(T) : kChunk;

    // Only a gain, never a failure: without a huge block the chunk stays where it is.
    void MoveFirstChunkToHugePages()
    {
        mFirstSettled = true;
        T* chunk = static_cast<T*>(LargeBlock::Allocate(kChunk * sizeof(T), true));
        if (!chunk)
            return;
        std::memcpy(chunk, mChunks.front().get(), mSize * sizeof(T));
        mChunks.front().reset(chunk);
    }

    std::vector<std::unique_ptr<T[], LargeBlock::Free>> mChunks;
    size_t mSize = 0;
    bool mFirstSettled = false; // the first chunk is in huge pages, or stays where it is
};
