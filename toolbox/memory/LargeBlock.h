// Blocks for large arrays that are filled once and kept, such as a big sheet's cells.
// On this kind of system the first write to each fresh 4 KiB page is a fault that costs far
// more than filling the page; a block asked to be backed by huge pages takes one fault per
// 2 MiB instead. A huge page is resident as a whole once touched, so only storage already
// known to grow large should ask for one.
#pragma once

#include <cstddef>
#include <memory>

namespace LargeBlock {

constexpr size_t kHugePage = size_t(2) << 20;

struct Free {
    void operator()(void* inBlock) const;
};

// inBytes rounded up to whole huge pages, aligned to one, its pages left unwritten; with
// inHuge the kernel is asked to back it with huge pages (a hint: where it cannot, the block
// is ordinary memory). Null when out of memory.
void* Allocate(size_t inBytes, bool inHuge);

} // namespace LargeBlock
