#include "toolbox/imaging/tests/LargestAllocation.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// The whole family of unaligned operators is replaced, so that every block is freed by the one
// that made it (a sanitizer's own operators would otherwise meet ours).
namespace {

bool sWatching = false;
size_t sLargest = 0;

void* Allocate(size_t size) noexcept
{
    if (sWatching)
        sLargest = std::max(sLargest, size);
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace imagetest {

size_t LargestAllocationDuring(const std::function<void()>& body)
{
    sLargest = 0;
    sWatching = true;
    body();
    sWatching = false;
    return sLargest;
}

} // namespace imagetest
