/*
 * Holds at most one block; null means nothing is owned.
 */
#include "framework/core/StPointerBlock.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

StPointerBlock::StPointerBlock(Size size, bool throwFail, bool clearMem)
    : mPtr(clearMem ? NewPtrClear(size) : NewPtr(size))
{
    if (throwFail)
        ThrowIfMemFail_(mPtr);
}

StPointerBlock::StPointerBlock(Ptr block)
    : mPtr(block)
{
}

StPointerBlock::~StPointerBlock()
{
    if (mPtr)
        DisposePtr(mPtr);
}

void StPointerBlock::Adopt(Ptr block)
{
    // Without this test, adopting the block already held would dispose of it and keep it.
    if (block == mPtr)
        return;
    if (mPtr)
        DisposePtr(mPtr);
    mPtr = block;
}

Ptr StPointerBlock::Release()
{
    Ptr block = mPtr;
    // Cleared so the destructor leaves the caller's block alone.
    mPtr = nullptr;
    return block;
}
