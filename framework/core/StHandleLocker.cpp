/*
 * Saves the state before locking, so a handle that was already locked stays locked; null is
 * skipped.
 */
#include "framework/core/StHandleLocker.h"

#include "toolbox/memory/MacMemory.h"

StHandleLocker::StHandleLocker(Handle handle)
    : mHandle(handle)
    , mSavedState(0)
{
    if (mHandle) {
        mSavedState = HGetState(mHandle);
        HLock(mHandle);
    }
}

StHandleLocker::~StHandleLocker()
{
    if (mHandle)
        HSetState(mHandle, mSavedState);
}
