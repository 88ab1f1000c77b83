// A stream of bytes with a marker and a length. Subclasses move the bytes
// (PutBytes, GetBytes); this class adds block, typed and string I/O.
// Typed values are written big-endian, as on the Mac, so stream data reads
// the same on every machine. Reading past the end delivers what is there and
// reports readErr; ReadBlock and the typed reads throw it as an LException.
#pragma once

#include "framework/core/LException.h"
#include "toolbox/MacTypes.h"

enum EStreamFrom {
    streamFrom_Start = 1,
    streamFrom_End = 2,
    streamFrom_Marker = 3
};

class LStream {
public:
    LStream() = default;
    virtual ~LStream() = default;

    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;

    // Marker and length
    // From the start: offset; from the end: length - offset; from the marker:
    // marker + offset; then kept within 0 to the length.
    virtual void SetMarker(SInt32 offset, EStreamFrom fromWhere);
    virtual SInt32 GetMarker() const;
    // A length below the marker pulls the marker back to it.
    virtual void SetLength(SInt32 length);
    virtual SInt32 GetLength() const;
    bool AtEnd() const { return GetMarker() >= GetLength(); }

    // Moving bytes: ioByteCount comes back as the number of bytes moved.
    // The base moves nothing and returns writErr / readErr.
    virtual ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount);
    virtual ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount);

    // All bytes or an LException with the error.
    void WriteBlock(const void* buffer, SInt32 byteCount);
    void ReadBlock(void* buffer, SInt32 byteCount);
    // As many bytes as possible; the count moved, errors not reported.
    SInt32 WriteData(const void* buffer, SInt32 byteCount);
    SInt32 ReadData(void* buffer, SInt32 byteCount);

    // Pascal string: length byte, then the characters. Returns the bytes written.
    SInt32 WritePString(ConstStringPtr string);
    // Into a Str255; returns the bytes read.
    SInt32 ReadPString(StringPtr string);
    // C string: a 32-bit length, then the characters without terminator.
    SInt32 WriteCString(const char* string);
    // Reads at most bufferSize - 1 characters and a terminator; the rest of a
    // longer stored string is skipped. Returns the bytes read.
    SInt32 ReadCString(char* buffer, SInt32 bufferSize);
    // Handle: a 32-bit size, then the bytes. A null handle is written as size 0.
    SInt32 WriteHandle(Handle handle);
    // A new handle the caller owns; a size the stream cannot hold throws readErr.
    SInt32 ReadHandle(Handle& handle);

    // Typed values, big-endian
    LStream& operator<<(bool value);
    LStream& operator<<(char value) { return *this << UInt8(value); }
    LStream& operator<<(SInt8 value) { return *this << UInt8(value); }
    LStream& operator<<(UInt8 value);
    LStream& operator<<(SInt16 value) { return *this << UInt16(value); }
    LStream& operator<<(UInt16 value);
    LStream& operator<<(SInt32 value) { return *this << UInt32(value); }
    LStream& operator<<(UInt32 value);
    LStream& operator<<(SInt64 value) { return *this << UInt64(value); }
    LStream& operator<<(UInt64 value);
    LStream& operator<<(float value);
    LStream& operator<<(double value);
    LStream& operator<<(ConstStringPtr string);
    LStream& operator<<(Handle handle);
    // Other pointers would silently be written as a bool; use the string or block calls.
    template <class T>
    LStream& operator<<(const T* pointer) = delete;

    LStream& operator>>(bool& value);
    LStream& operator>>(char& value);
    LStream& operator>>(SInt8& value);
    LStream& operator>>(UInt8& value);
    LStream& operator>>(SInt16& value);
    LStream& operator>>(UInt16& value);
    LStream& operator>>(SInt32& value);
    LStream& operator>>(UInt32& value);
    LStream& operator>>(SInt64& value);
    LStream& operator>>(UInt64& value);
    LStream& operator>>(float& value);
    LStream& operator>>(double& value);
    LStream& operator>>(StringPtr string);
    LStream& operator>>(Handle& handle);

protected:
    SInt32 mMarker = 0;
    SInt32 mLength = 0;

private:
    // Big-endian integers of 1 to 8 bytes.
    void WriteUnsigned(UInt64 value, int byteCount);
    UInt64 ReadUnsigned(int byteCount);
};
