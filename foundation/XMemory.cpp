/*
 * Builds pointer-style allocation on relocatable handles, next to thin wrappers for handles and
 * offscreen worlds. The X functions for blocks adjust the size and pass through the low-level
 * ones, which allocate by handle but give out only the locked data's address. Resizing and freeing
 * recover the handle from that address, so a caller must pass back exactly the pointer it was
 * given.
 */
#include "foundation/XMemory.h"

#include "toolbox/resources/Resources.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPort.h"

#include <cstring>

namespace {

constexpr UInt32 kMinBlockSize = 4;

UInt32 AtLeastMinimum(unsigned long size)
{
    // A request beyond 32 bits is clamped to a size the Memory Manager refuses.
    if (size > 0xFFFFFFFFul)
        return 0xFFFFFFFFu;
    // Requests of 0 to 3 bytes become 4, so even an empty request gets a block with an address of
    // its own.
    return size < kMinBlockSize ? kMinBlockSize : UInt32(size);
}

Ptr LockedData(Handle h)
{
    HNoPurge(h);
    // HLockHi can move the block, so the handle is dereferenced only afterwards. Moving it high
    // first keeps the locked block from splitting the free space of the heap.
    HLockHi(h);
    return *h;
}

} // namespace

void* force_allocation(UInt32 size)
{
    Handle h = NewHandle(Size(size));
    // Compacting only joins free space that already exists, so it is tried only when the total
    // free memory exceeds the request. The second allocation then needs a single free block that
    // is large enough.
    if (!h && Size(size) < FreeMem()) {
        CompactMem(kMaxBlockSize);
        if (MaxBlock() > Size(size))
            h = NewHandle(Size(size));
    }
    return h ? LockedData(h) : nullptr;
}

void* low_malloc(UInt32 size)
{
    return force_allocation(size);
}

void* low_realloc(void* block, UInt32 size)
{
    if (!block)
        return low_malloc(size);
    Handle h = RecoverHandle(static_cast<Ptr>(block));
    if (!h)
        return nullptr;
    // Unlocked so that the block may move in order to grow. The old address can therefore be stale
    // afterwards, and callers must go on with the returned pointer.
    HUnlock(h);
    SetHandleSize(h, Size(size));
    if (MemError() != noErr || GetHandleSize(h) != Size(size)) {
        DisposeHandle(h);
        return nullptr;
    }
    return LockedData(h);
}

void low_free(void* block)
{
    if (!block)
        return;
    if (Handle h = RecoverHandle(static_cast<Ptr>(block)))
        DisposeHandle(h);
}

void* XAlloc(unsigned long size, SInt16, const char*)
{
    return low_malloc(AtLeastMinimum(size));
}

void* XRealloc(void* block, unsigned long size, SInt16, const char*)
{
    return low_realloc(block, AtLeastMinimum(size));
}

void XFree(void*& block, SInt16, const char*)
{
    if (block)
        low_free(block);
    block = nullptr;
}

Handle XNewHandle(Size size, SInt16, const char*)
{
    return NewHandle(size);
}

Handle XCreateHandle(const void* data, Size size, SInt16, const char*)
{
    // Null data with size 0 passes and gives an empty handle.
    if (!data && size > 0)
        return nullptr;
    Handle h = NewHandle(size);
    if (!h)
        return nullptr;
    if (size > 0) {
        HLock(h);
        std::memcpy(*h, data, size_t(size));
        HUnlock(h);
    }
    return h;
}

Handle XDetachedHandle(Handle handle, SInt16, const char*)
{
    if (handle)
        DetachResource(handle);
    return handle;
}

Handle XDisposeHandle(Handle& handle, SInt16, const char*)
{
    // The returned handle is already disposed of; it tells only whether there was one.
    Handle old = handle;
    if (handle)
        DisposeHandle(handle);
    handle = nullptr;
    return old;
}

void disposeIf(Handle& handle)
{
    if (handle)
        XDisposeHandle(handle);
}

OSErr XNewGWorld(GWorldPtr& world, SInt16 pixelDepth, const Rect& bounds, CTabHandle colorTable, GDHandle device,
                 UInt32 flags, SInt16, const char*)
{
    OSErr err = NewGWorld(&world, pixelDepth, &bounds, colorTable, device, flags);
    // The retry may take the pixels from temporary memory, outside the application's own heap.
    if (err != noErr)
        err = NewGWorld(&world, pixelDepth, &bounds, colorTable, device, flags | useTempMem);
    return err;
}

void XDisposeGWorld(GWorldPtr world, SInt16, const char*)
{
    DisposeGWorld(world);
}

void disposeIf(GWorldPtr& world)
{
    if (world)
        XDisposeGWorld(world);
    world = nullptr;
}
