/*
 * Hands out 2 MiB-aligned memory from the C heap, which is why Free can release it with plain
 * free.
 */
#include "toolbox/memory/LargeBlock.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace LargeBlock {

void Free::operator()(void* inBlock) const
{
    std::free(inBlock);
}

void* Allocate(size_t inBytes, bool inHuge)
{
    // The upper limit keeps the rounding below from wrapping around.
    if (inBytes == 0 || inBytes > SIZE_MAX - kHugePage)
        return nullptr;
    const size_t bytes = (inBytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, bytes);
#ifdef MADV_HUGEPAGE
    if (block && inHuge)
        (void)madvise(block, bytes, MADV_HUGEPAGE); // only a hint: ordinary pages otherwise
#else
    (void)inHuge;
#endif
    return block;
}

} // namespace LargeBlock
