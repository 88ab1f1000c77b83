// Owns a nonrelocatable block for the scope and disposes of it at the end, unless released.
#pragma once

#include "toolbox/MacTypes.h"

class StPointerBlock {
public:
    // A new block of the size, zeroed when clearMem is set; when that fails,
    // throws the Memory Manager's error when throwFail is set, else holds null.
    explicit StPointerBlock(Size size, bool throwFail = true, bool clearMem = false);
    // Takes over an existing block (null allowed).
    explicit StPointerBlock(Ptr block = nullptr);
    ~StPointerBlock();

    StPointerBlock(const StPointerBlock&) = delete;
    StPointerBlock& operator=(const StPointerBlock&) = delete;

    Ptr Get() const { return mPtr; }
    operator Ptr() const { return mPtr; }
    bool IsValid() const { return mPtr != nullptr; }

    // Disposes of the block held and takes over this one.
    void Adopt(Ptr block);
    // Gives up ownership: the caller gets the block and disposes of it.
    Ptr Release();

private:
    Ptr mPtr;
};
