/*
 * Makes the arrays SVHashIndex::Grow swaps in: zeroed tags leave every slot free, and a failed
 * allocation becomes memFullErr.
 */
#include "model/SVHashIndex.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <new>

void SVHashIndex::Allocate(size_t inSize, std::vector<UInt8>& outTags, std::unique_ptr<ArrayIndexT[]>& outIndexes)
{
    try {
        outTags.assign(inSize, 0);
        outIndexes.reset(new ArrayIndexT[inSize]);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}
