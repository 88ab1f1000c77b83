/*
 * Checks LHandleStream, which keeps typed values in a growing Handle, and the plain LStream
 * beneath it. HandleOf builds input, Bytes copies a stream's contents out for comparison, and
 * CodeOf turns a thrown LException into a code. Reading and writing share one marker, so round
 * trips move it back to the start before reading. GetBytes and PutBytes report trouble through
 * their result and count, while the block calls and operators throw.
 */
#include "framework/core/LHandleStream.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Returns a copy, so later writes to the stream do not change it. The handle still belongs to the
// stream and is not disposed; a stream without one gives an empty vector.
std::vector<UInt8> Bytes(const LHandleStream& stream)
{
    Handle h = stream.GetDataHandle();
    if (!h)
        return {};
    const UInt8* data = reinterpret_cast<const UInt8*>(*h);
    return std::vector<UInt8>(data, data + GetHandleSize(h));
}

// The caller owns the new handle; most tests pass it straight to a stream, which takes it over.
// EXPECT is used because ASSERT cannot return from a function that has a result.
Handle HandleOf(std::vector<UInt8> bytes)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(bytes.data(), &h, long(bytes.size())), noErr);
    return h;
}

// A plain function pointer cannot capture, so the stream is passed along; taking LStream& lets the
// base class and the handle stream share this helper.
ExceptionCode CodeOf(void (*body)(LStream&), LStream& stream)
{
    try {
        body(stream);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

TEST(LHandleStream, WritesTypedValuesBigEndian)
{
    LHandleStream stream;
    // The sizes add up to 1 + 2 + 4 + 1 + 1 = 9 with no padding, and -2 is stored as FF FE, high
    // byte first.
    stream << UInt8(0x01) << SInt16(-2) << UInt32(0x0A0B0C0D) << true << 'z';
    const std::vector<UInt8> expected = {0x01, 0xFF, 0xFE, 0x0A, 0x0B, 0x0C, 0x0D, 0x01, 'z'};
    EXPECT_EQ(Bytes(stream), expected);
    EXPECT_EQ(stream.GetMarker(), 9);
    EXPECT_EQ(stream.GetLength(), 9);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(LHandleStream, ReadsBackWhatItWrote)
{
    LHandleStream stream;
    // The escape ends before G because G is not a hex digit; the array is the length byte 4 and
    // then the letters.
    const unsigned char pascal[] = "\x04Grid";
    stream << SInt8(-3) << UInt16(0xBEEF) << SInt32(-70000) << SInt64(-5) << UInt64(0x0102030405060708ull)
           << 1.5f << -2.25 << false << pascal;
    stream.WriteCString("cells");

    stream.SetMarker(0, streamFrom_Start);
    SInt8 s8;
    UInt16 u16;
    SInt32 s32;
    SInt64 s64;
    UInt64 u64;
    float f;
    double d;
    // Starts as true so that reading the stored false is a visible change.
    bool b = true;
    Str255 readPascal;
    char cString[16];
    stream >> s8 >> u16 >> s32 >> s64 >> u64 >> f >> d >> b >> readPascal;
    stream.ReadCString(cString, sizeof(cString));
    EXPECT_EQ(s8, -3);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(s32, -70000);
    EXPECT_EQ(s64, -5);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_FALSE(b);
    // Five bytes are the length byte and the four letters; the rest of the Str255 was not
    // initialised.
    EXPECT_EQ(std::memcmp(readPascal, pascal, 5), 0);
    EXPECT_STREQ(cString, "cells");
    EXPECT_TRUE(stream.AtEnd());
}

TEST(LHandleStream, MarkerStaysWithinTheData)
{
    struct Case {
        SInt32 offset;
        EStreamFrom from;
        SInt32 expected;
    };
    // Rows start at marker 1 in 4 bytes. An offset from the end is subtracted, so 1 gives 3 and -3
    // gives 7, which is held to 4. The last two rows would overflow a 32-bit sum (1 + 0x7FFFFFFF)
    // or difference and must still end at 4.
    const Case cases[] = {
        {2, streamFrom_Start, 2},
        {-5, streamFrom_Start, 0},
        {9, streamFrom_Start, 4},
        {1, streamFrom_End, 3},
        {10, streamFrom_End, 0},
        {-3, streamFrom_End, 4},
        {1, streamFrom_Marker, 2},
        {7, streamFrom_Marker, 4},
        {-2, streamFrom_Marker, 0},
        {0x7FFFFFFF, streamFrom_Marker, 4},
        {-0x7FFFFFFF - 1, streamFrom_End, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.from);
        LHandleStream stream(HandleOf({1, 2, 3, 4}));
        // Moves off 0 first, so that a marker-relative offset differs from one counted from the
        // start.
        stream.SetMarker(1, streamFrom_Start);
        stream.SetMarker(c.offset, c.from);
        EXPECT_EQ(stream.GetMarker(), c.expected);
    }
}

TEST(LHandleStream, ReadingPastTheEnd)
{
    LHandleStream stream(HandleOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    stream.SetMarker(8, streamFrom_Start);
    UInt8 buffer[4] = {};
    // Two bytes remain after marker 8. The call fails, yet it delivers them, sets the count to 2
    // and leaves the marker at the end, which is why the marker is set again before the next
    // reads.
    SInt32 count = 4;
    EXPECT_EQ(stream.GetBytes(buffer, count), readErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buffer[1], 10);
    EXPECT_EQ(stream.GetMarker(), 10);

    stream.SetMarker(8, streamFrom_Start);
    // ReadData reports a short read only through the number it returns.
    EXPECT_EQ(stream.ReadData(buffer, 4), 2);

    stream.SetMarker(8, streamFrom_Start);
    // ReadBlock is all or nothing for its caller: 2 bytes out of 4 is an exception.
    EXPECT_EQ(CodeOf([](LStream& s) {
        UInt8 b[4];
        s.ReadBlock(b, 4);
    }, stream), readErr);

    // A typed read that runs out leaves its variable alone.
    stream.SetMarker(9, streamFrom_Start);
    // One byte is left where four are needed; 77 would reveal a partial store.
    UInt32 value = 77;
    EXPECT_THROW(stream >> value, LException);
    EXPECT_EQ(value, 77u);

    LHandleStream empty;
    count = 1;
    EXPECT_EQ(empty.GetBytes(buffer, count), readErr);
    EXPECT_EQ(count, 0);
}

TEST(LHandleStream, RejectsDamagedStoredStrings)
{
    struct Case {
        const char* fault;
        std::vector<UInt8> bytes;
        void (*read)(LStream&);
    };
    // A Pascal string stores a one-byte length, C strings and handles a four-byte one. The damaged
    // lengths promise more than follows, such as 5 with two letters behind it, or read as -1 from
    // FF FF FF FF. The 0x7FFFFFFF handle size has to give readErr, not a memory error from trying
    // to allocate it.
    const Case cases[] = {
        {"Pascal string cut short", {5, 'a', 'b'}, [](LStream& s) {
             Str255 t;
             t[0] = 0;
             s.ReadPString(t);
         }},
        {"C string length past the end", {0, 0, 0, 9, 'a'}, [](LStream& s) {
             char t[16];
             s.ReadCString(t, sizeof(t));
         }},
        {"negative C string length", {0xFF, 0xFF, 0xFF, 0xFF}, [](LStream& s) {
             char t[16];
             s.ReadCString(t, sizeof(t));
         }},
        {"handle size past the end", {0x7F, 0xFF, 0xFF, 0xFF, 1, 2}, [](LStream& s) {
             Handle h = nullptr;
             s.ReadHandle(h);
         }},
        {"handle size cut short", {0, 0}, [](LStream& s) {
             Handle h = nullptr;
             s >> h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        LHandleStream stream(HandleOf(c.bytes));
        EXPECT_EQ(CodeOf(c.read, stream), readErr);
    }

    // A failed Pascal read keeps the caller's string.
    LHandleStream stream(HandleOf({5, 'a', 'b'}));
    Str255 kept = {1, 'k'};
    EXPECT_THROW(stream.ReadPString(kept), LException);
    EXPECT_EQ(kept[0], 1);
    EXPECT_EQ(kept[1], 'k');
}

TEST(LHandleStream, CStringsAndHandlesRoundTrip)
{
    LHandleStream stream;
    stream.WriteCString("a long name");
    Handle source = HandleOf({9, 8, 7});
    stream << source;
    // A null handle is written as size 0, so it reads back below as an empty handle and not as
    // null.
    stream << Handle(nullptr);
    DisposeHandle(source);

    stream.SetMarker(0, streamFrom_Start);
    char shortBuffer[5];
    // The result counts stream bytes consumed, 4 for the length and 11 letters, not what fitted.
    // The buffer gets four letters and the terminator.
    EXPECT_EQ(stream.ReadCString(shortBuffer, sizeof(shortBuffer)), 15);
    EXPECT_STREQ(shortBuffer, "a lo"); // the rest is skipped
    Handle copy = nullptr;
    // Reading makes a new handle that the caller has to dispose.
    stream >> copy;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetHandleSize(copy), 3);
    EXPECT_EQ((*copy)[2], 7);
    DisposeHandle(copy);
    Handle empty = nullptr;
    stream >> empty;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(LHandleStream, GrowsOverwritesAndShrinks)
{
    LHandleStream stream(HandleOf({1, 2, 3, 4}));
    stream.SetMarker(2, streamFrom_Start);
    // Four bytes written at marker 2 replace the last two and add two more, so the length grows
    // from 4 to 6.
    stream << UInt32(0xAABBCCDD);
    EXPECT_EQ(Bytes(stream), (std::vector<UInt8>{1, 2, 0xAA, 0xBB, 0xCC, 0xDD}));
    // The marker drops from 6 to the new end, so the next write continues at 3 and brings the
    // length to 5.
    stream.SetLength(3);
    EXPECT_EQ(stream.GetMarker(), 3);
    EXPECT_EQ(Bytes(stream), (std::vector<UInt8>{1, 2, 0xAA}));
    EXPECT_EQ(stream.WriteData("xy", 2), 2);
    EXPECT_EQ(stream.GetLength(), 5);

    // A write the stream cannot grow for moves nothing and says why.
    SInt32 count = 0x7FFFFFFF;
    // The source is a single character, so the failure has to come before any copying. Marker 5
    // plus this count is also beyond a signed 32-bit length.
    EXPECT_EQ(stream.PutBytes("z", count), memFullErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream.GetLength(), 5);
    EXPECT_EQ(CodeOf([](LStream& s) { s.WriteBlock("z", 0x7FFFFFFF); }, stream), memFullErr);
}

TEST(LHandleStream, DetachesAndTakesOverHandles)
{
    LHandleStream stream;
    stream << UInt16(0x1234);
    // Ownership moves to the test and the stream falls back to empty, with length and marker at 0.
    Handle detached = stream.DetachDataHandle();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(GetHandleSize(detached), 2);
    EXPECT_EQ(stream.GetDataHandle(), nullptr);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetMarker(), 0);

    stream << UInt8(5); // a new handle is made
    EXPECT_EQ(Bytes(stream), std::vector<UInt8>{5});

    // The stream owns the handle again, so the test must not dispose it.
    stream.SetDataHandle(detached); // the old one is disposed
    EXPECT_EQ(stream.GetLength(), 2);
    EXPECT_EQ(stream.GetMarker(), 0);
    UInt16 value = 0;
    stream >> value;
    EXPECT_EQ(value, 0x1234);

    // A null handle is accepted and acts like an empty stream; the first write makes the storage.
    LHandleStream none(nullptr);
    EXPECT_EQ(none.GetLength(), 0);
    none << UInt8(1);
    EXPECT_EQ(none.GetLength(), 1);
}

TEST(LStream, BaseMovesNoBytes)
{
    LStream stream;
    SInt32 count = 4;
    EXPECT_EQ(stream.PutBytes("abcd", count), writErr);
    EXPECT_EQ(count, 0);
    count = 4;
    char buffer[4];
    EXPECT_EQ(stream.GetBytes(buffer, count), readErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream.WriteData("ab", 2), 0);
    // The typed operator turns the writErr result of PutBytes into an exception.
    EXPECT_EQ(CodeOf([](LStream& s) { s << UInt8(1); }, stream), writErr);
    // The base class keeps length and marker as plain numbers with no storage behind them: 4 back
    // from 10 is 6.
    stream.SetLength(10);
    stream.SetMarker(4, streamFrom_End);
    EXPECT_EQ(stream.GetMarker(), 6);
}

} // namespace
