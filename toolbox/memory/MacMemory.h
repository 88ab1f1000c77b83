// Memory Manager: relocatable handles and nonrelocatable pointers.
// A Handle points at a master pointer; blocks never move while locked, and
// every block knows its master pointer, so RecoverHandle works. One allocator
// serves the whole process: a handle made in a plug-in can be disposed by the host.
#pragma once

#include "toolbox/MacTypes.h"

constexpr OSErr memROZErr = -99;
constexpr OSErr memFullErr = -108;
constexpr OSErr nilHandleErr = -109;
constexpr OSErr memAdrErr = -110;
constexpr OSErr memWZErr = -111;
constexpr OSErr memPurErr = -112;
constexpr OSErr memSCErr = -116;
constexpr OSErr memLockedErr = -117;

// HGetState / HSetState bits.
constexpr SInt8 kHandleIsResourceBit = 5;
constexpr SInt8 kHandlePurgeableBit = 6;
constexpr SInt8 kHandleLockedBit = 7;
constexpr UInt8 kHandleIsResourceMask = 0x20;
constexpr UInt8 kHandlePurgeableMask = 0x40;
constexpr UInt8 kHandleLockedMask = 0x80;

// Largest single block, as on a 32-bit Mac; larger requests fail with memFullErr.
constexpr Size kMaxBlockSize = 0x7FFFFFFF;

/// Result of the last Memory Manager call on this thread.
OSErr MemError();

// Handles
/// New relocatable block of the size; null and memFullErr (memSCErr when negative) on failure.
Handle NewHandle(Size byteCount);
/// NewHandle with the block zeroed.
Handle NewHandleClear(Size byteCount);
/// New handle whose master pointer is null (an empty, zero-size handle).
Handle NewEmptyHandle();
/// Frees the block and the master pointer; null sets nilHandleErr.
void DisposeHandle(Handle h);
/// Size of the block; 0 and nilHandleErr for null, 0 for an empty handle.
Size GetHandleSize(Handle h);
/// Resizes keeping contents; a locked block that must grow past its allocation fails with memLockedErr.
void SetHandleSize(Handle h, Size newSize);
/// Frees the block but keeps the master pointer (now null).
void EmptyHandle(Handle h);
/// Gives an emptied handle a new block of the size.
void ReallocateHandle(Handle h, Size byteCount);
void HLock(Handle h);
void HUnlock(Handle h);
void HLockHi(Handle h);
void MoveHHi(Handle h);
void HPurge(Handle h);
void HNoPurge(Handle h);
void HSetRBit(Handle h);
void HClrRBit(Handle h);
/// Lock, purge and resource bits of the handle.
SInt8 HGetState(Handle h);
void HSetState(Handle h, SInt8 flags);
/// Replaces *theHndl with a new handle holding a copy; returns the error.
OSErr HandToHand(Handle* theHndl);
/// New handle holding a copy of size bytes at srcPtr.
OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size);
/// Copies size bytes at srcPtr into an existing handle, resizing it.
OSErr PtrToXHand(const void* srcPtr, Handle dstHndl, long size);
/// Appends size bytes at ptr1 to hand2.
OSErr PtrAndHand(const void* ptr1, Handle hand2, long size);
/// Appends the contents of hand1 to hand2.
OSErr HandAndHand(Handle hand1, Handle hand2);
/// Replaces bytes of a handle: Munger as far as Grix needs (find, replace, insert, delete).
long Munger(Handle h, long offset, const void* ptr1, long len1, const void* ptr2, long len2);
/// The handle whose block starts at p; null and memAdrErr when p is no handle's block.
Handle RecoverHandle(Ptr p);
/// True when h is a live handle made by this allocator.
bool IsHandleValid(Handle h);

// Pointers
/// New nonrelocatable block; null and memFullErr on failure.
Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);
/// Resizes in place when it fits the allocation; memFullErr otherwise (pointers never move).
void SetPtrSize(Ptr p, Size newSize);
bool IsPointerValid(Ptr p);

// Heap
/// Free memory available to the heap (capped to a 32-bit long as callers expect).
long FreeMem();
long MaxMem(Size* grow);
Size CompactMem(Size cbNeeded);
void PurgeMem(Size cbNeeded);
long MaxBlock();
void MaxApplZone();
void MoreMasters();

// Copying (overlapping ranges are fine)
void BlockMove(const void* srcPtr, void* destPtr, Size byteCount);
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount);
void BlockZero(void* destPtr, Size byteCount);
