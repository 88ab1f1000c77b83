// Owns a handle for the scope and disposes of it at the end, unless released.
#pragma once

#include "toolbox/MacTypes.h"

class StHandleBlock {
public:
    // A new block of the size; when that fails, throws the Memory Manager's
    // error when throwFail is set, else holds null.
    explicit StHandleBlock(Size size, bool throwFail = true);
    // Takes over an existing handle (null allowed).
    explicit StHandleBlock(Handle handle = nullptr);
    ~StHandleBlock();

    StHandleBlock(const StHandleBlock&) = delete;
    StHandleBlock& operator=(const StHandleBlock&) = delete;

    Handle Get() const { return mHandle; }
    operator Handle() const { return mHandle; }
    bool IsValid() const { return mHandle != nullptr; }

    // Disposes of the handle held and takes over this one.
    void Adopt(Handle handle);
    // Gives up ownership: the caller gets the handle and disposes of it.
    Handle Release();

private:
    Handle mHandle;
};
