/*
 * Holds at most one handle; null means nothing is owned.
 */
#include "framework/core/StHandleBlock.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

StHandleBlock::StHandleBlock(Size size, bool throwFail)
    : mHandle(NewHandle(size))
{
    if (throwFail)
        ThrowIfMemFail_(mHandle);
}

StHandleBlock::StHandleBlock(Handle handle)
    : mHandle(handle)
{
}

StHandleBlock::~StHandleBlock()
{
    if (mHandle)
        DisposeHandle(mHandle);
}

void StHandleBlock::Adopt(Handle handle)
{
    // Without this test, adopting the handle already held would dispose of it and keep it.
    if (handle == mHandle)
        return;
    if (mHandle)
        DisposeHandle(mHandle);
    mHandle = handle;
}

Handle StHandleBlock::Release()
{
    Handle handle = mHandle;
    // Cleared so the destructor leaves the caller's handle alone.
    mHandle = nullptr;
    return handle;
}
