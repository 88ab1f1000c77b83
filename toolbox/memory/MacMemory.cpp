/*
 * Implements handles and pointers on top of the C heap. A BlockHeader sits just before each
 * block's data, and a handle is the address of a MasterRecord whose first field points at that
 * data, so a block can move while its handle stays the same. The link runs both ways: code that
 * replaces a handle's block must update record->ptr and keep header->master. Results are left in
 * tMemError, which later calls overwrite. Copying and appending are composed from the public
 * handle calls.
 */
#include "toolbox/memory/MacMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <unistd.h>

namespace {

thread_local OSErr tMemError = noErr;

constexpr UInt32 kMasterMagic = 0x4D535452; // 'MSTR'
constexpr UInt64 kBlockMagic = 0x47524958424C4B31ull;

// What the handle points at. The master pointer comes first, so a Handle and
// the record's address are the same.
struct MasterRecord {
    Ptr ptr;
    UInt32 magic;
    UInt8 flags;
};

// Lies just before every block's data: the block knows its owner and its size.
struct alignas(16) BlockHeader {
    UInt64 magic;
    MasterRecord* master; // null for a nonrelocatable block
    Size size;
    // Bytes the allocation can hold; this stays put when size shrinks, which lets the block grow
    // back in place.
    Size capacity;
};

OSErr SetError(OSErr err)
{
    tMemError = err;
    return err;
}

BlockHeader* HeaderOf(Ptr data)
{
    return reinterpret_cast<BlockHeader*>(data) - 1;
}

Ptr DataOf(BlockHeader* header)
{
    // alignas(16) makes the header's size a multiple of 16, so the data lies on a 16-byte boundary
    // whenever the header does.
    return reinterpret_cast<Ptr>(header + 1);
}

OSErr CheckSize(Size size)
{
    if (size < 0)
        return memSCErr;
    if (size > kMaxBlockSize)
        return memFullErr;
    return noErr;
}

BlockHeader* AllocateBlock(Size size, bool clear)
{
    const size_t bytes = sizeof(BlockHeader) + size_t(size);
    void* raw = clear ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!raw)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->magic = kBlockMagic;
    header->master = nullptr;
    header->size = size;
    header->capacity = size;
    return header;
}

void FreeBlock(BlockHeader* header)
{
    header->magic = 0;
    std::free(header);
}

// The record behind a handle, or null when h is no live handle of ours.
MasterRecord* RecordOf(Handle h)
{
    if (!h)
        return nullptr;
    auto* record = reinterpret_cast<MasterRecord*>(h);
    return record->magic == kMasterMagic ? record : nullptr;
}

// Starts the error report for many handle calls: it sets noErr or nilHandleErr, so a caller that
// returns early afterwards leaves that result behind.
MasterRecord* CheckedRecord(Handle h)
{
    MasterRecord* record = RecordOf(h);
    SetError(record ? noErr : nilHandleErr);
    return record;
}

bool IsOurBlock(Ptr p)
{
    return p && HeaderOf(p)->magic == kBlockMagic;
}

// Grows or shrinks a block; a locked block may not move.
OSErr ResizeBlock(BlockHeader*& header, Size newSize, bool mayMove)
{
    if (OSErr err = CheckSize(newSize); err != noErr)
        return err;
    // Within capacity only the recorded size changes: a block made with 64 bytes can drop to 16
    // and return to 64 without moving, even when locked.
    if (newSize <= header->capacity) {
        header->size = newSize;
        return noErr;
    }
    if (!mayMove)
        return memLockedErr;
    // realloc carries the header along with the data, so magic and master survive a move; on
    // failure the old block and the caller's header pointer are still valid.
    void* grown = std::realloc(header, sizeof(BlockHeader) + size_t(newSize));
    if (!grown)
        return memFullErr;
    header = static_cast<BlockHeader*>(grown);
    header->size = newSize;
    header->capacity = newSize;
    return noErr;
}

Handle MakeHandle(Size byteCount, bool clear)
{
    if (OSErr err = CheckSize(byteCount); err != noErr) {
        SetError(err);
        return nullptr;
    }
    auto* record = new (std::nothrow) MasterRecord{nullptr, kMasterMagic, 0};
    if (!record) {
        SetError(memFullErr);
        return nullptr;
    }
    BlockHeader* header = AllocateBlock(byteCount, clear);
    if (!header) {
        delete record;
        SetError(memFullErr);
        return nullptr;
    }
    // A non-null master is what marks the block as relocatable; RecoverHandle and DisposePtr go by
    // this field.
    header->master = record;
    record->ptr = DataOf(header);
    SetError(noErr);
    return &record->ptr;
}

Ptr MakePtr(Size byteCount, bool clear)
{
    if (OSErr err = CheckSize(byteCount); err != noErr) {
        SetError(err);
        return nullptr;
    }
    BlockHeader* header = AllocateBlock(byteCount, clear);
    if (!header) {
        SetError(memFullErr);
        return nullptr;
    }
    SetError(noErr);
    return DataOf(header);
}

void SetFlag(Handle h, UInt8 mask, bool on)
{
    if (MasterRecord* record = CheckedRecord(h))
        record->flags = on ? UInt8(record->flags | mask) : UInt8(record->flags & ~mask);
}

} // namespace

OSErr MemError()
{
    return tMemError;
}

Handle NewHandle(Size byteCount)
{
    return MakeHandle(byteCount, false);
}

Handle NewHandleClear(Size byteCount)
{
    return MakeHandle(byteCount, true);
}

Handle NewEmptyHandle()
{
    auto* record = new (std::nothrow) MasterRecord{nullptr, kMasterMagic, 0};
    if (!record) {
        SetError(memFullErr);
        return nullptr;
    }
    SetError(noErr);
    return &record->ptr;
}

void DisposeHandle(Handle h)
{
    MasterRecord* record = CheckedRecord(h);
    if (!record)
        return;
    if (record->ptr)
        FreeBlock(HeaderOf(record->ptr));
    record->ptr = nullptr;
    record->magic = 0;
    delete record;
}

Size GetHandleSize(Handle h)
{
    MasterRecord* record = CheckedRecord(h);
    if (!record || !record->ptr)
        return 0;
    return HeaderOf(record->ptr)->size;
}

void SetHandleSize(Handle h, Size newSize)
{
    MasterRecord* record = CheckedRecord(h);
    if (!record)
        return;
    // An empty handle has no header to resize, so it gets a new block, and ReallocateHandle sets
    // the error itself.
    if (!record->ptr) {
        ReallocateHandle(h, newSize);
        return;
    }
    BlockHeader* header = HeaderOf(record->ptr);
    const bool mayMove = !(record->flags & kHandleLockedMask);
    if (OSErr err = ResizeBlock(header, newSize, mayMove); err != noErr) {
        SetError(err);
        return;
    }
    // The block may have moved; without this store the handle would still point at the old data.
    record->ptr = DataOf(header);
    SetError(noErr);
}

void EmptyHandle(Handle h)
{
    MasterRecord* record = CheckedRecord(h);
    if (!record || !record->ptr)
        return;
    if (record->flags & kHandleLockedMask) {
        SetError(memLockedErr);
        return;
    }
    FreeBlock(HeaderOf(record->ptr));
    record->ptr = nullptr;
}

void ReallocateHandle(Handle h, Size byteCount)
{
    MasterRecord* record = CheckedRecord(h);
    if (!record)
        return;
    // The lock protects a block, so a locked handle that is empty may still be given one.
    if (record->ptr && (record->flags & kHandleLockedMask)) {
        SetError(memLockedErr);
        return;
    }
    if (OSErr err = CheckSize(byteCount); err != noErr) {
        SetError(err);
        return;
    }
    // The new block is obtained before the old one goes, so a failed allocation leaves the handle
    // as it was. The old contents are not copied.
    BlockHeader* header = AllocateBlock(byteCount, false);
    if (!header) {
        SetError(memFullErr);
        return;
    }
    if (record->ptr)
        FreeBlock(HeaderOf(record->ptr));
    header->master = record;
    record->ptr = DataOf(header);
    SetError(noErr);
}

void HLock(Handle h) { SetFlag(h, kHandleLockedMask, true); }
void HUnlock(Handle h) { SetFlag(h, kHandleLockedMask, false); }
void HLockHi(Handle h) { SetFlag(h, kHandleLockedMask, true); }
void HPurge(Handle h) { SetFlag(h, kHandlePurgeableMask, true); }
void HNoPurge(Handle h) { SetFlag(h, kHandlePurgeableMask, false); }
void HSetRBit(Handle h) { SetFlag(h, kHandleIsResourceMask, true); }
void HClrRBit(Handle h) { SetFlag(h, kHandleIsResourceMask, false); }

void MoveHHi(Handle h)
{
    CheckedRecord(h); // nothing moves here; only the error is reported
}

SInt8 HGetState(Handle h)
{
    MasterRecord* record = CheckedRecord(h);
    return record ? SInt8(record->flags) : SInt8(0);
}

void HSetState(Handle h, SInt8 flags)
{
    if (MasterRecord* record = CheckedRecord(h))
        record->flags = UInt8(flags) & (kHandleLockedMask | kHandlePurgeableMask | kHandleIsResourceMask);
}

OSErr HandToHand(Handle* theHndl)
{
    if (!theHndl || !RecordOf(*theHndl))
        return SetError(nilHandleErr);
    Handle source = *theHndl;
    // An empty handle gives size 0, and its copy gets a zero-size block rather than a null master
    // pointer. The copy starts with no flags set, whatever the source had.
    const Size size = GetHandleSize(source);
    Handle copy = NewHandle(size);
    if (!copy)
        return MemError();
    if (size > 0)
        std::memcpy(*copy, *source, size_t(size));
    *theHndl = copy;
    return SetError(noErr);
}

OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size)
{
    if (!dstHndl || (size > 0 && !srcPtr))
        return SetError(paramErr);
    Handle copy = NewHandle(size);
    if (!copy)
        return MemError();
    if (size > 0)
        std::memcpy(*copy, srcPtr, size_t(size));
    *dstHndl = copy;
    return SetError(noErr);
}

OSErr PtrToXHand(const void* srcPtr, Handle dstHndl, long size)
{
    if (!RecordOf(dstHndl))
        return SetError(nilHandleErr);
    if (size > 0 && !srcPtr)
        return SetError(paramErr);
    SetHandleSize(dstHndl, size);
    // SetHandleSize returns nothing, so MemError is the only sign of failure; copying after one
    // could write past the block.
    if (MemError() != noErr)
        return MemError();
    if (size > 0)
        std::memmove(*dstHndl, srcPtr, size_t(size));
    return noErr;
}

OSErr PtrAndHand(const void* ptr1, Handle hand2, long size)
{
    if (!RecordOf(hand2))
        return SetError(nilHandleErr);
    if (size < 0 || (size > 0 && !ptr1))
        return SetError(paramErr);
    const Size oldSize = GetHandleSize(hand2);
    // Comparing against the remaining room avoids forming a sum past the limit: with oldSize 5 the
    // largest append is 0x7FFFFFFA bytes.
    if (size > kMaxBlockSize - oldSize)
        return SetError(memFullErr);
    SetHandleSize(hand2, oldSize + size);
    if (MemError() != noErr)
        return MemError();
    if (size > 0)
        std::memmove(*hand2 + oldSize, ptr1, size_t(size));
    return noErr;
}

OSErr HandAndHand(Handle hand1, Handle hand2)
{
    if (!RecordOf(hand1) || !RecordOf(hand2))
        return SetError(nilHandleErr);
    // Both sizes are read before the resize, because growing hand2 also changes hand1's size when
    // they are the same handle.
    const Size size = GetHandleSize(hand1);
    const Size oldSize = GetHandleSize(hand2);
    if (size > kMaxBlockSize - oldSize)
        return SetError(memFullErr);
    SetHandleSize(hand2, oldSize + size);
    if (MemError() != noErr)
        return MemError();
    if (size > 0)
        std::memmove(*hand2 + oldSize, *hand1, size_t(size)); // hand1 may be hand2
    return noErr;
}

// Settles the target range first, returns its offset if ptr2 is null, and otherwise replaces the
// range. The result of a replacement is the offset just past the new bytes. A pattern that is not
// found gives -1 but leaves noErr in MemError, so -1 alone does not mean an error was reported.
long Munger(Handle h, long offset, const void* ptr1, long len1, const void* ptr2, long len2)
{
    if (!CheckedRecord(h))
        return -1;
    const Size size = GetHandleSize(h);
    if (offset < 0 || offset > size) {
        SetError(paramErr);
        return -1;
    }
    // With a pattern, find it first; without one, len1 bytes at offset are the target.
    if (ptr1) {
        if (len1 <= 0 || len1 > size - offset)
            return -1;
        const char* base = *h;
        long found = -1;
        for (long at = offset; at + len1 <= size; ++at) {
            if (std::memcmp(base + at, ptr1, size_t(len1)) == 0) {
                found = at;
                break;
            }
        }
        if (found < 0)
            return -1;
        offset = found;
    } else if (len1 < 0 || len1 > size - offset) {
        len1 = size - offset;
    }
    if (!ptr2) { // find only
        SetError(noErr);
        return offset;
    }
    if (len2 < 0)
        len2 = 0;
    // Replacing "two" at 8 in the 11 bytes "one two two" with "three" gives 11 - 3 + 5 = 13.
    const Size newSize = size - len1 + len2;
    // Growth comes before the bytes move, since the tail needs the room; a failure here leaves the
    // contents untouched.
    if (len2 > len1) {
        SetHandleSize(h, newSize);
        if (MemError() != noErr)
            return -1;
    }
    // Fetched again because the resize may have moved the block.
    char* base = *h;
    std::memmove(base + offset + len2, base + offset + len1, size_t(size - offset - len1));
    if (len2 > 0)
        std::memmove(base + offset, ptr2, size_t(len2));
    // Shrinking waits until the tail has been moved down, so its bytes are still within the
    // recorded size; it fits the capacity and so works on locked handles too.
    if (len2 < len1)
        SetHandleSize(h, newSize);
    SetError(noErr);
    return offset + len2;
}

Handle RecoverHandle(Ptr p)
{
    if (!IsOurBlock(p) || !HeaderOf(p)->master) {
        SetError(memAdrErr);
        return nullptr;
    }
    SetError(noErr);
    return &HeaderOf(p)->master->ptr;
}

bool IsHandleValid(Handle h)
{
    MasterRecord* record = RecordOf(h);
    // An empty handle is valid; otherwise the block must also name this record as its owner.
    return record && (!record->ptr || (IsOurBlock(record->ptr) && HeaderOf(record->ptr)->master == record));
}

Ptr NewPtr(Size byteCount)
{
    return MakePtr(byteCount, false);
}

Ptr NewPtrClear(Size byteCount)
{
    return MakePtr(byteCount, true);
}

void DisposePtr(Ptr p)
{
    if (!p) {
        SetError(noErr);
        return;
    }
    // A block with a master belongs to a handle and must go through DisposeHandle, or its record
    // would keep a dangling pointer.
    if (!IsOurBlock(p) || HeaderOf(p)->master) {
        SetError(memAdrErr);
        return;
    }
    FreeBlock(HeaderOf(p));
    SetError(noErr);
}

Size GetPtrSize(Ptr p)
{
    if (!IsOurBlock(p)) {
        SetError(memAdrErr);
        return 0;
    }
    SetError(noErr);
    return HeaderOf(p)->size;
}

void SetPtrSize(Ptr p, Size newSize)
{
    if (!IsOurBlock(p) || HeaderOf(p)->master) {
        SetError(memAdrErr);
        return;
    }
    BlockHeader* header = HeaderOf(p);
    OSErr err = ResizeBlock(header, newSize, false);
    // Pointers are resized with mayMove false, so outgrowing the capacity comes back as
    // memLockedErr; no lock is involved, so it is reported as lack of room.
    SetError(err == memLockedErr ? memFullErr : err);
}

bool IsPointerValid(Ptr p)
{
    return IsOurBlock(p) && !HeaderOf(p)->master;
}

long FreeMem()
{
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell; the block limit is then reported instead.
    if (pages <= 0 || pageSize <= 0)
        return kMaxBlockSize;
    const unsigned long bytes = (unsigned long)pages * (unsigned long)pageSize;
    return bytes > (unsigned long)kMaxBlockSize ? long(kMaxBlockSize) : long(bytes);
}

long MaxMem(Size* grow)
{
    if (grow)
        *grow = 0;
    return FreeMem();
}

Size CompactMem(Size cbNeeded)
{
    (void)cbNeeded;
    return FreeMem();
}

void PurgeMem(Size)
{
    SetError(noErr);
}

long MaxBlock()
{
    return FreeMem();
}

void MaxApplZone() {}
void MoreMasters() {}

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount)
{
    // A zero or negative count does nothing; it must not reach the cast, which would turn -1 into
    // a huge length.
    if (byteCount > 0)
        std::memmove(destPtr, srcPtr, size_t(byteCount));
}

void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount)
{
    BlockMove(srcPtr, destPtr, byteCount);
}

void BlockZero(void* destPtr, Size byteCount)
{
    if (byteCount > 0)
        std::memset(destPtr, 0, size_t(byteCount));
}
