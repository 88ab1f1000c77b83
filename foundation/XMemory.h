// Memory wrappers of the portable units. They never throw: failure is a null
// result, which callers usually pass through FailedNIL. Blocks from XAlloc are
// the locked data of relocatable handles, so they can be resized and freed
// from their address alone. The line and file arguments name the call site
// for diagnostics; the wrappers accept them and do not use them.
#pragma once

#include "foundation/TBase.h"
#include "toolbox/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <concepts>

/// New locked, unpurgeable block of the size; compacts and retries once on failure; null when out of memory.
void* force_allocation(UInt32 size);
/// force_allocation of the size.
void* low_malloc(UInt32 size);
/// Resizes a block from low_malloc (null: low_malloc); on failure the block is freed and null returned.
void* low_realloc(void* block, UInt32 size);
/// Frees a block from low_malloc; null or an address that starts no block is ignored.
void low_free(void* block);

/// low_malloc of at least 4 bytes; null when out of memory.
void* XAlloc(unsigned long size, SInt16 line = 0, const char* file = nullptr);
/// low_realloc of at least 4 bytes (XAlloc for a null block); null, with the block freed, on failure.
void* XRealloc(void* block, unsigned long size, SInt16 line = 0, const char* file = nullptr);
/// Frees a block from XAlloc when the pointer is not null; the pointer becomes null.
void XFree(void*& block, SInt16 line = 0, const char* file = nullptr);
template <class T>
void XFree(T*& block, SInt16 line = 0, const char* file = nullptr)
{
    void* untyped = const_cast<void*>(static_cast<const void*>(block));
    XFree(untyped, line, file);
    block = nullptr;
}

/// New relocatable handle of the size; null when out of memory.
Handle XNewHandle(Size size, SInt16 line = 0, const char* file = nullptr);
/// New handle holding a copy of size bytes at data; null when out of memory (or data is null with a size).
Handle XCreateHandle(const void* data, Size size, SInt16 line = 0, const char* file = nullptr);
/// Detaches a resource handle from its file so it outlives the file and belongs to the caller; returns it.
Handle XDetachedHandle(Handle handle, SInt16 line = 0, const char* file = nullptr);
/// Disposes of the handle when it is not null and clears the variable; returns the old value.
Handle XDisposeHandle(Handle& handle, SInt16 line = 0, const char* file = nullptr);

/// XDisposeHandle of a non-null handle; the variable becomes null.
void disposeIf(Handle& handle);

/// NewGWorld; when that fails, once more with useTempMem added. The error of the last attempt, noErr on success.
OSErr XNewGWorld(GWorldPtr& world, SInt16 pixelDepth, const Rect& bounds, CTabHandle colorTable, GDHandle device,
                 UInt32 flags, SInt16 line = 0, const char* file = nullptr);
/// DisposeGWorld.
void XDisposeGWorld(GWorldPtr world, SInt16 line = 0, const char* file = nullptr);
/// XDisposeGWorld of a non-null world; the variable becomes null.
void disposeIf(GWorldPtr& world);

/// Deletes a root-class object through its virtual destructor when not null; the pointer becomes null.
template <class T>
    requires std::derived_from<T, CBase> || std::derived_from<T, TBase>
void deleteIf(T*& object)
{
    delete object;
    object = nullptr;
}
