// Tabs: the blocks most AppleWorks records are made of. A 12-byte header
// {count, free-slot marker, spare, element size, extra header bytes, value},
// then the extra header bytes, then the elements. A tab read from a file is
// trusted only as far as its bytes go: element positions are checked against
// the block, and room to insert is measured from the block's real size.
#pragma once

#include "toolbox/MacTypes.h"

namespace CWTab {

constexpr UInt16 kHeaderSize = 12;

UInt16 Count(Handle tab);
UInt16 ElementSize(Handle tab);
UInt16 Extra(Handle tab);

// A cleared tab of totalSize bytes: count 0, one spare element, the rest of
// the bytes after the header as extra header. Null when memory is short or the
// size cannot hold the header and one element.
Handle NewTab(UInt16 elementSize, UInt32 totalSize, UInt16 value);

// Resizes the block to exactly count elements (count, spare 0, marker 0xFFFF).
// True for a null tab; false when the element size is 0, the count does not
// fit the header or the block cannot be resized (the tab is then unchanged).
bool SetTabSize(Handle tab, UInt32 count);

// The offset of element index, checked to lie inside the block (damage otherwise);
// no check against the count.
size_t ElementOffset(Handle tab, UInt32 index);

// The offset of element index, checked against the count too (damage otherwise).
size_t CountedElementOffset(Handle tab, UInt32 index);

// Inserts a copy of the element at index (past the count: appended); ioIndex
// receives the position used. Grows by four elements, or one when memory is
// short. False for a null tab, a full count or when the block cannot grow.
bool InsertTab(Handle tab, const void* element, UInt16& ioIndex);

} // namespace CWTab
