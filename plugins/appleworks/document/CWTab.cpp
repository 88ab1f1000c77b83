/*
 * Keeps arrays of fixed-size elements in resizable memory blocks that carry their own header.
 * Positions are computed from the header's element size and extra byte count, and are handed out
 * as offsets because resizing may move the block. NewTab sets up the header, while SetTabSize and
 * InsertTab resize first and update the count only once the room exists.
 */
#include "plugins/appleworks/document/CWTab.h"

#include "plugins/appleworks/document/CWBytes.h"

#include <cstring>

namespace CWTab {

namespace {

constexpr size_t kCountField = 0;
constexpr size_t kMarkerField = 2;
constexpr size_t kSpareField = 4;
constexpr size_t kSizeField = 6;
constexpr size_t kExtraField = 8;
constexpr size_t kValueField = 10;

bool Resize(Handle tab, size_t size)
{
    SetHandleSize(tab, Size(size));
    return MemError() == noErr;
}

// Elements the block has room for after its headers.
size_t Capacity(Handle tab)
{
    const size_t size = CWBytes::SizeOf(tab);
    const size_t used = size_t(kHeaderSize) + Extra(tab);
    const UInt16 elementSize = ElementSize(tab);
    // A block shorter than its own headers has no room; without this test the subtraction below
    // would wrap around.
    if (elementSize == 0 || size < used)
        return 0;
    return (size - used) / elementSize;
}

} // namespace

UInt16 Count(Handle tab)
{
    return CWBytes::U16(tab, kCountField);
}

UInt16 ElementSize(Handle tab)
{
    return CWBytes::U16(tab, kSizeField);
}

UInt16 Extra(Handle tab)
{
    return CWBytes::U16(tab, kExtraField);
}

Handle NewTab(UInt16 elementSize, UInt32 totalSize, UInt16 value)
{
    // The first test keeps the subtraction in the second from wrapping; the second keeps the extra
    // byte count within its 16-bit field. 32 bytes with 16-byte elements leave 32 - 12 - 16 = 4
    // extra bytes.
    if (totalSize < UInt32(kHeaderSize) + elementSize || totalSize - kHeaderSize - elementSize > 0xFFFF)
        return nullptr;
    Handle tab = NewHandleClear(Size(totalSize));
    if (!tab)
        return nullptr;
    CWBytes::Put16(tab, kSpareField, 1);
    CWBytes::Put16(tab, kSizeField, elementSize);
    CWBytes::Put16(tab, kExtraField, UInt16(totalSize - kHeaderSize - elementSize));
    CWBytes::Put16(tab, kValueField, value);
    return tab;
}

bool SetTabSize(Handle tab, UInt32 count)
{
    if (!tab)
        return true;
    const UInt16 elementSize = ElementSize(tab);
    if (elementSize == 0 || count > 0xFFFF)
        return false;
    // Shrinking cuts elements off the end. Elements gained by growing are not filled in here.
    const size_t size = size_t(kHeaderSize) + Extra(tab) + size_t(count) * elementSize;
    if (!Resize(tab, size))
        return false;
    CWBytes::Put16(tab, kCountField, UInt16(count));
    CWBytes::Put16(tab, kMarkerField, 0xFFFF);
    CWBytes::Put16(tab, kSpareField, 0);
    return true;
}

size_t ElementOffset(Handle tab, UInt32 index)
{
    const size_t elementSize = ElementSize(tab);
    const size_t offset = size_t(kHeaderSize) + Extra(tab) + size_t(index) * elementSize;
    // Called only for its bounds check; the pointer is not used.
    CWBytes::At(tab, offset, elementSize);
    return offset;
}

size_t CountedElementOffset(Handle tab, UInt32 index)
{
    if (index >= Count(tab))
        CWBytes::Damaged();
    return ElementOffset(tab, index);
}

bool InsertTab(Handle tab, const void* element, UInt16& ioIndex)
{
    if (!tab)
        return false;
    const UInt16 count = Count(tab);
    if (count == 0xFFFF)
        return false;
    if (ioIndex > count)
        ioIndex = count;
    const size_t elementSize = ElementSize(tab);
    const size_t first = size_t(kHeaderSize) + Extra(tab);
    size_t capacity = Capacity(tab);
    if (elementSize > 0 && capacity <= count) {
        // The block may be longer than its elements (a damaged spare count): measure, then grow.
        const size_t base = first + size_t(count) * elementSize;
        // Capacity showed less than one free element past the count, so both sizes enlarge the
        // block. With 6-byte elements, 4 extra bytes and count 4, base is 16 + 24 = 40 and the
        // block grows to 64 bytes.
        if (Resize(tab, base + 4 * elementSize))
            capacity = size_t(count) + 4;
        else if (Resize(tab, base + elementSize))
            capacity = size_t(count) + 1;
        else
            return false;
    }
    // The new element takes one of the free places: capacity 8 and count 4 leave 3 spare.
    const UInt16 spare = UInt16(capacity > count ? capacity - count - 1 : 0);
    CWBytes::Put16(tab, kSpareField, spare);
    CWBytes::Put16(tab, kMarkerField, spare == 0 ? 0xFFFF : count);
    CWBytes::Put16(tab, kCountField, UInt16(count + 1));
    if (elementSize > 0) {
        // The pointer is taken after any resize, which may have moved the block. For the same
        // reason the caller's element must not lie inside this tab.
        UInt8* base = CWBytes::At(tab, first, (size_t(count) + 1) * elementSize);
        // The ranges overlap, hence memmove. Inserting at 2 of 5 shifts elements 2 to 4 up to 3 to
        // 5; appending moves nothing.
        std::memmove(base + (size_t(ioIndex) + 1) * elementSize, base + size_t(ioIndex) * elementSize,
            size_t(count - ioIndex) * elementSize);
        // A null element inserts a zeroed one.
        if (element)
            std::memcpy(base + size_t(ioIndex) * elementSize, element, elementSize);
        else
            std::memset(base + size_t(ioIndex) * elementSize, 0, elementSize);
    }
    return true;
}

} // namespace CWTab
