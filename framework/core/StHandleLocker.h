// Locks a handle for the scope and then restores the lock state it had.
#pragma once

#include "toolbox/MacTypes.h"

class StHandleLocker {
public:
    explicit StHandleLocker(Handle handle);
    ~StHandleLocker();

    StHandleLocker(const StHandleLocker&) = delete;
    StHandleLocker& operator=(const StHandleLocker&) = delete;

private:
    Handle mHandle;
    SInt8 mSavedState;
};
