// Blocks for large arrays that are filled once and kept, such as a big sheet's cells.
// On this kind of system the first write to each fresh 4 KiB page is a fault that costs far
// more than filling the page; a block asked to be backed by huge pages takes one fault per
// 2 MiB instead. A huge page is resident as a whole once touched, so only storage already
// known to grow large should ask for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace LargeBlock {

constexpr size_t kHugePage = size_t(2) << 20;

struct Free {
    void operator()(void* inBlock) const;
};

// inBytes rounded up to whole huge pages, aligned to one, its pages left unwritten; with
// inHuge the kernel is asked to back it with huge pages (a hint: where it cannot, the block
// is ordinary memory). Null when out of memory.
void* Allocate(size_t inBytes, bool inHuge);

// For a buffer that is filled right after it is sized (a file read into memory): resizing
// leaves the items unwritten instead of zeroing them, and a buffer of kLargeFrom bytes or
// more (a huge page unless asked otherwise) is a huge-page block, so the fill is the first
// and only write. A smaller kLargeFrom suits lists sized once that are often somewhat below
// a huge page: one fault and the rest of the huge page instead of a fault every 4 KiB.
template <class T, size_t kLargeFrom = kHugePage>
struct FillAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = FillAllocator<U, kLargeFrom>;
    };

    FillAllocator() = default;
    template <class U>
    FillAllocator(const FillAllocator<U, kLargeFrom>&) noexcept {}

    static bool IsLarge(size_t inCount) { return inCount >= (kLargeFrom + sizeof(T) - 1) / sizeof(T); }

    T* allocate(size_t inCount)
    {
        if (!IsLarge(inCount))
            return static_cast<T*>(::operator new(inCount * sizeof(T)));
        if (inCount > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = Allocate(inCount * sizeof(T), true);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* inItems, size_t inCount) noexcept
    {
        if (IsLarge(inCount))
            Free()(inItems);
        else
            ::operator delete(inItems);
    }

    // Value-initialising construction (resize(n)) becomes default-initialising.
    template <class U, class... Args>
    void construct(U* inAt, Args&&... inArgs)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(inAt)) U;
        else
            ::new (static_cast<void*>(inAt)) U(std::forward<Args>(inArgs)...);
    }

    template <class U>
    bool operator==(const FillAllocator<U, kLargeFrom>&) const noexcept { return true; }
};

// Bytes that are written right after the buffer is sized.
using FillBytes = std::vector<std::uint8_t, FillAllocator<std::uint8_t>>;

} // namespace LargeBlock
