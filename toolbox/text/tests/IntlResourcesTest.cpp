/*
 * Checks the layout of international resources 0 and 1 byte by byte, and that date and time
 * formatting obeys the resource it is given. The layout tests copy the handle's contents into a
 * vector and read big-endian numbers and Pascal strings at fixed offsets, so they don't depend on
 * the host's byte order or struct packing. The formatting test edits a private copy of resource 0,
 * because GetIntlResource hands out one shared handle.
 */
#include "toolbox/text/DateTime.h"
#include "toolbox/text/IntlResources.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the block out, so the checks no longer depend on the handle's master pointer, which may
// change when memory moves.
std::vector<UInt8> Bytes(Handle h)
{
    const UInt8* p = reinterpret_cast<const UInt8*>(*h);
    return std::vector<UInt8>(p, p + GetHandleSize(h));
}

// Puts the high byte first whatever the host's order: bytes A8 9F give 0xA89F.
UInt16 BE16(const std::vector<UInt8>& b, size_t at)
{
    return UInt16(b[at] << 8 | b[at + 1]);
}

UInt32 BE32(const std::vector<UInt8>& b, size_t at)
{
    return UInt32(BE16(b, at)) << 16 | BE16(b, at + 2);
}

// The byte at the offset is the length, and the text follows it.
std::string PString(const std::vector<UInt8>& b, size_t at)
{
    return std::string(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
}

TEST(IntlResources, Itl0HoldsUSSettingsAtMacOffsets)
{
    Handle h = GetIntlResource(0);
    ASSERT_NE(h, nullptr);
    const std::vector<UInt8> b = Bytes(h);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(b[0], '.');
    EXPECT_EQ(b[1], ',');
    EXPECT_EQ(b[3], '$');
    EXPECT_EQ(b[7], mdy);
    EXPECT_EQ(b[8], 0);
    EXPECT_EQ(b[9], '/');
    EXPECT_EQ(b[10], timeCycle12);
    EXPECT_EQ(b[11], minLeadingZ | secLeadingZ);
    // The suffix includes its leading space, which is why a formatted time reads "7:05 PM".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[12]), 3), " AM");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[16]), 3), " PM");
    EXPECT_EQ(b[20], ':');
    EXPECT_EQ(BE16(b, 30), 0x0001);
    EXPECT_EQ(GetIntlResource(0), h) << "one system resource, not a copy per call";
}

TEST(IntlResources, Itl1HoldsNamesAndTheExtendedTables)
{
    Handle h = GetIntlResource(1);
    ASSERT_NE(h, nullptr);
    const std::vector<UInt8> b = Bytes(h);
    ASSERT_GE(b.size(), kItl1ExtTables);
    // Names sit in 16-byte slots: seven days fill 0 to 111, so the months start at 112 and
    // September, index 8, is at 240.
    EXPECT_EQ(PString(b, 0), "Sunday");
    EXPECT_EQ(PString(b, 6 * 16), "Saturday");
    EXPECT_EQ(PString(b, 112), "January");
    EXPECT_EQ(PString(b, 112 + 8 * 16), "September");
    EXPECT_EQ(b[305], 0xFF);
    EXPECT_EQ(b[307], 3);
    EXPECT_EQ(BE16(b, 330), 0xA89F);

    // Each offset field is followed 4 bytes later by the table's length. The table itself is a
    // 16-bit count and then Pascal strings without padding.
    struct Table { size_t offsetField; std::vector<std::string> names; } const tables[] = {
        {354, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {362, {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    };
    for (const Table& t : tables) {
        const UInt32 offset = BE32(b, t.offsetField);
        const UInt32 length = BE32(b, t.offsetField + 4);
        // Checked before the table is read; the cast keeps the sum from wrapping at 32 bits.
        ASSERT_LE(size_t(offset) + length, b.size());
        ASSERT_EQ(BE16(b, offset), t.names.size());
        size_t at = offset + 2;
        for (const std::string& name : t.names) {
            EXPECT_EQ(PString(b, at), name);
            // Steps over the length byte and the characters, 4 bytes for "Sun". The seven days
            // thus end at 2 + 7 * 4 = 30, which must equal the stored length.
            at += 1 + b[at];
        }
        EXPECT_EQ(at, size_t(offset) + length);
    }
}

TEST(IntlResources, OtherNumbersHaveNone)
{
    EXPECT_EQ(GetIntlResource(2), nullptr);
    EXPECT_EQ(GetIntlResource(-1), nullptr);
}

TEST(IntlResources, DateStringFollowsTheHandleGiven)
{
    // A day-month-year itl0 with leading zeros and the century.
    Handle itl0 = GetIntlResource(0);
    // HandToHand replaces itl0 with a handle to a copy. Without it the edits below would change
    // the shared resource for every later user in the process.
    ASSERT_EQ(HandToHand(&itl0), noErr);
    (*itl0)[7] = char(dmy);
    (*itl0)[8] = char(century | mntLdingZ | dayLdingZ);
    (*itl0)[9] = '.';
    (*itl0)[10] = char(timeCycle24);
    (*itl0)[11] = char(hrLeadingZ | minLeadingZ | secLeadingZ);
    const LongDateTime seconds = 0 + 9 * 3600 + 5 * 60; // 1904-01-01 09:05
    Str255 text;
    LongDateString(&seconds, shortDate, text, itl0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "01.01.1904");
    LongTimeString(&seconds, false, text, itl0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "09:05");

    // A resource too short for its fields yields an empty text, never a read past it.
    SetHandleSize(itl0, 8);
    // Eight bytes keep offsets 0 to 7 only, so the date flags at 8 and the separator at 9 are
    // gone.
    LongDateString(&seconds, shortDate, text, itl0);
    EXPECT_EQ(text[0], 0);
    DisposeHandle(itl0);
}

} // namespace
