// Big-endian fields of AppleWorks records held in handles. Every access is
// checked against the handle's size: a field outside its record means the
// file is damaged, and throws kErrNotReadable.
#pragma once

#include "protocol/XPluginProtocol.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"

#include <cstddef>

namespace CWBytes {

// Damage: a field, count or index that the bytes present cannot back.
[[noreturn]] void Damaged();

inline size_t SizeOf(Handle h)
{
    return h ? size_t(GetHandleSize(h)) : 0;
}

// The address of length bytes at offset, after checking that they lie inside h.
inline UInt8* At(Handle h, size_t offset, size_t length)
{
    if (!h || offset > SizeOf(h) || length > SizeOf(h) - offset)
        Damaged();
    return reinterpret_cast<UInt8*>(*h) + offset;
}

inline bool Holds(Handle h, size_t offset, size_t length)
{
    return h && offset <= SizeOf(h) && length <= SizeOf(h) - offset;
}

inline UInt8 U8(Handle h, size_t offset) { return *At(h, offset, 1); }
inline UInt16 U16(Handle h, size_t offset) { return GetBigU16(At(h, offset, 2)); }
inline UInt32 U32(Handle h, size_t offset) { return GetBigU32(At(h, offset, 4)); }
inline SInt8 S8(Handle h, size_t offset) { return SInt8(U8(h, offset)); }
inline SInt16 S16(Handle h, size_t offset) { return SInt16(U16(h, offset)); }
inline SInt32 S32(Handle h, size_t offset) { return SInt32(U32(h, offset)); }

inline void Put8(Handle h, size_t offset, UInt8 value) { *At(h, offset, 1) = value; }
inline void Put16(Handle h, size_t offset, UInt16 value) { PutBigU16(At(h, offset, 2), value); }
inline void Put32(Handle h, size_t offset, UInt32 value) { PutBigU32(At(h, offset, 4), value); }

// A new handle of the size, cleared; 'nilP' when memory is short.
Handle NewCleared(size_t size);

} // namespace CWBytes
