/*
 * Builds typed, string and handle I/O on two virtual calls, PutBytes and GetBytes. Numbers pass
 * through WriteUnsigned and ReadUnsigned to WriteBlock and ReadBlock, which turn a returned error
 * into an exception. Strings and handles are stored with their length first. The stream holds no
 * type marks, so values must be read in the order and with the types they were written. When a
 * read throws midway, the marker is not moved back.
 */
#include "framework/core/LStream.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <bit>
#include <cstring>

void LStream::SetMarker(SInt32 offset, EStreamFrom fromWhere)
{
    // Worked out in 64 bits so that marker plus offset cannot overflow before the clamp. With
    // marker 40, offset -50 from the marker gives -10, which becomes 0.
    SInt64 marker;
    switch (fromWhere) {
    case streamFrom_Start:
        marker = offset;
        break;
    case streamFrom_End:
        marker = SInt64(GetLength()) - offset;
        break;
    case streamFrom_Marker:
        marker = SInt64(GetMarker()) + offset;
        break;
    default:
        Throw_(paramErr);
    }
    mMarker = SInt32(std::clamp<SInt64>(marker, 0, GetLength()));
}

SInt32 LStream::GetMarker() const
{
    return mMarker;
}

void LStream::SetLength(SInt32 length)
{
    mLength = std::max<SInt32>(length, 0);
    if (mMarker > mLength)
        mMarker = mLength;
}

SInt32 LStream::GetLength() const
{
    return mLength;
}

ExceptionCode LStream::PutBytes(const void*, SInt32& ioByteCount)
{
    ioByteCount = 0;
    return writErr;
}

ExceptionCode LStream::GetBytes(void*, SInt32& ioByteCount)
{
    ioByteCount = 0;
    return readErr;
}

void LStream::WriteBlock(const void* buffer, SInt32 byteCount)
{
    // A subclass must return an error for a short write, since the count it hands back is not
    // looked at here.
    ThrowIfOSStatus_(PutBytes(buffer, byteCount));
}

void LStream::ReadBlock(void* buffer, SInt32 byteCount)
{
    ThrowIfOSStatus_(GetBytes(buffer, byteCount));
}

SInt32 LStream::WriteData(const void* buffer, SInt32 byteCount)
{
    // byteCount is this method's own copy, which PutBytes changes to the number moved.
    PutBytes(buffer, byteCount);
    return byteCount;
}

SInt32 LStream::ReadData(void* buffer, SInt32 byteCount)
{
    GetBytes(buffer, byteCount);
    return byteCount;
}

SInt32 LStream::WritePString(ConstStringPtr string)
{
    const SInt32 byteCount = SInt32(string[0]) + 1;
    WriteBlock(string, byteCount);
    return byteCount;
}

SInt32 LStream::ReadPString(StringPtr string)
{
    // Read into a local first, so the caller's string is unchanged if the stream ends early.
    Str255 read;
    ReadBlock(read, 1);
    ReadBlock(read + 1, read[0]);
    std::memcpy(string, read, size_t(read[0]) + 1);
    return SInt32(read[0]) + 1;
}

SInt32 LStream::WriteCString(const char* string)
{
    const size_t length = string ? std::strlen(string) : 0;
    // Leaves room for the 4 length bytes in the SInt32 result.
    if (length > size_t(0x7FFFFFFF - 4))
        Throw_(writErr);
    *this << SInt32(length);
    WriteBlock(string, SInt32(length));
    return SInt32(length) + 4;
}

SInt32 LStream::ReadCString(char* buffer, SInt32 bufferSize)
{
    if (bufferSize <= 0)
        Throw_(paramErr);
    SInt32 length;
    *this >> length;
    if (length < 0 || length > GetLength() - GetMarker())
        Throw_(readErr);
    // With 10 characters stored and a bufferSize of 8, 7 are kept, 3 are skipped and 14 is
    // returned; the marker lands after the whole string.
    const SInt32 kept = std::min(length, bufferSize - 1);
    ReadBlock(buffer, kept);
    buffer[kept] = 0;
    SetMarker(length - kept, streamFrom_Marker);
    return length + 4;
}

SInt32 LStream::WriteHandle(Handle handle)
{
    const Size size = handle ? GetHandleSize(handle) : 0;
    *this << SInt32(size);
    if (size > 0)
        WriteBlock(*handle, SInt32(size));
    return SInt32(size) + 4;
}

SInt32 LStream::ReadHandle(Handle& handle)
{
    SInt32 size;
    *this >> size;
    // The stored size decides an allocation: it must fit in what is left.
    if (size < 0 || size > GetLength() - GetMarker())
        Throw_(readErr);
    Handle result = NewHandle(size);
    ThrowIfMemFail_(result);
    try {
        ReadBlock(*result, size);
    } catch (...) {
        // The caller has not received the new handle yet, so it must be freed here.
        DisposeHandle(result);
        throw;
    }
    // Set only after a full read; a handle already in the variable is overwritten, not disposed
    // of.
    handle = result;
    return size + 4;
}

void LStream::WriteUnsigned(UInt64 value, int byteCount)
{
    // byteCount must be at most 8. The low byte goes last: 0x1234 in 2 bytes puts 0x34 in
    // bytes[1], then 0x12 in bytes[0].
    UInt8 bytes[8];
    for (int i = byteCount - 1; i >= 0; --i) {
        bytes[i] = UInt8(value);
        value >>= 8;
    }
    WriteBlock(bytes, byteCount);
}

UInt64 LStream::ReadUnsigned(int byteCount)
{
    UInt8 bytes[8];
    ReadBlock(bytes, byteCount);
    UInt64 value = 0;
    // Bytes 0x12 and 0x34 give 0x12 first, then 0x12 shifted up by 8 bits and joined with 0x34:
    // 0x1234.
    for (int i = 0; i < byteCount; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

LStream& LStream::operator<<(bool value)
{
    return *this << UInt8(value ? 1 : 0);
}

LStream& LStream::operator<<(UInt8 value)
{
    WriteUnsigned(value, 1);
    return *this;
}

LStream& LStream::operator<<(UInt16 value)
{
    WriteUnsigned(value, 2);
    return *this;
}

LStream& LStream::operator<<(UInt32 value)
{
    WriteUnsigned(value, 4);
    return *this;
}

LStream& LStream::operator<<(UInt64 value)
{
    WriteUnsigned(value, 8);
    return *this;
}

LStream& LStream::operator<<(float value)
{
    // The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and goes out as 3F 80
    // 00 00.
    return *this << std::bit_cast<UInt32>(value);
}

LStream& LStream::operator<<(double value)
{
    return *this << std::bit_cast<UInt64>(value);
}

LStream& LStream::operator<<(ConstStringPtr string)
{
    WritePString(string);
    return *this;
}

LStream& LStream::operator<<(Handle handle)
{
    WriteHandle(handle);
    return *this;
}

LStream& LStream::operator>>(bool& value)
{
    // Any nonzero byte reads as true, though true is written as 1.
    value = ReadUnsigned(1) != 0;
    return *this;
}

LStream& LStream::operator>>(char& value)
{
    value = char(ReadUnsigned(1));
    return *this;
}

LStream& LStream::operator>>(SInt8& value)
{
    value = SInt8(ReadUnsigned(1));
    return *this;
}

LStream& LStream::operator>>(UInt8& value)
{
    value = UInt8(ReadUnsigned(1));
    return *this;
}

LStream& LStream::operator>>(SInt16& value)
{
    // The cast brings the sign back: -2 is written as 0xFFFE and returns as -2.
    value = SInt16(ReadUnsigned(2));
    return *this;
}

LStream& LStream::operator>>(UInt16& value)
{
    value = UInt16(ReadUnsigned(2));
    return *this;
}

LStream& LStream::operator>>(SInt32& value)
{
    value = SInt32(ReadUnsigned(4));
    return *this;
}

LStream& LStream::operator>>(UInt32& value)
{
    value = UInt32(ReadUnsigned(4));
    return *this;
}

LStream& LStream::operator>>(SInt64& value)
{
    value = SInt64(ReadUnsigned(8));
    return *this;
}

LStream& LStream::operator>>(UInt64& value)
{
    value = ReadUnsigned(8);
    return *this;
}

LStream& LStream::operator>>(float& value)
{
    value = std::bit_cast<float>(UInt32(ReadUnsigned(4)));
    return *this;
}

LStream& LStream::operator>>(double& value)
{
    value = std::bit_cast<double>(ReadUnsigned(8));
    return *this;
}

LStream& LStream::operator>>(StringPtr string)
{
    ReadPString(string);
    return *this;
}

LStream& LStream::operator>>(Handle& handle)
{
    ReadHandle(handle);
    return *this;
}
