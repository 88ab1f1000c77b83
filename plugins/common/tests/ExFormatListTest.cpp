/*
 * Checks how a list of number formats is filled from FORMAT records in memory and how it looks
 * codes up by ID. The tests build little-endian records byte by byte, pass them to ReadRecords,
 * then look at the run length, the count and the text a value renders to. IDs without a record
 * fall back to a built-in code or to General, through one default format that lookups share. A
 * last test covers the ordering of formats by ID.
 */
#include "plugins/common/ExFormIndxComp.h"
#include "plugins/common/ExFormatList.h"
#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formattest;

namespace {

void PutLE16(std::vector<UInt8>& bytes, UInt16 value)
{
    bytes.push_back(UInt8(value));
    bytes.push_back(UInt8(value >> 8));
}

// A FORMAT record: id, length, format ID, character count, flags, code.
void AddFormatRecord(std::vector<UInt8>& bytes, UInt16 formatID, const std::string& code, bool wide)
{
    PutLE16(bytes, kFormatRecord);
    // The length leaves out the four bytes of id and length: 5 is format ID, count and flags, so
    // "0.0" gives 8 narrow and 11 wide.
    PutLE16(bytes, UInt16(5 + code.size() * (wide ? 2 : 1)));
    PutLE16(bytes, formatID);
    PutLE16(bytes, UInt16(code.size()));
    bytes.push_back(wide ? 1 : 0);
    for (char c : code) {
        bytes.push_back(UInt8(c));
        if (wide)
            bytes.push_back(0);
    }
}

// The text is copied out before the handle, which the caller owns, is disposed of.
std::string Rendered(ExFormatList& list, UInt16 formatID, double value)
{
    UInt8 color = 0;
    SVFormatInfo info;
    const UniChar* code = nullptr;
    UInt32 codeBytes = 0;
    Handle h = list.FormatNumber(value, formatID, color, info, code, codeBytes);
    const std::string text = HandleText(h);
    if (h)
        DisposeHandle(h);
    return text;
}

class ExFormatListTest : public ::testing::Test {
protected:
    // The separators are static members of ExFormat, so a change made by another test would
    // otherwise show up here.
    void SetUp() override { ExFormat::ResetLocalSettings(); }
};

TEST_F(ExFormatListTest, WithoutRecordsBuiltInCodesAndGeneral)
{
    ExFormatList list;
    EXPECT_EQ(Rendered(list, 7, -1234.5), "($1,234.50)");
    EXPECT_EQ(Rendered(list, 164, 2.5), "2.5");
    EXPECT_EQ(Rendered(list, 23, 2.5), "2.5");
    EXPECT_EQ(Rendered(list, 59, 2.5), "2.5");
    EXPECT_EQ(Rendered(list, 14, 36526), "1/1/00");
    EXPECT_EQ(Rendered(list, 58, 36526.75), "1/1/00"); // East Asian IDs up to 58 are built in
}

TEST_F(ExFormatListTest, RecordsReplaceBuiltInCodes)
{
    std::vector<UInt8> bytes;
    AddFormatRecord(bytes, 7, "#,##0.00\\ \"EUR\"", false);
    AddFormatRecord(bytes, 170, "0.0", true);
    // The IDs come as 7, 170, 165, so the lookups below must work without ascending records.
    AddFormatRecord(bytes, 165, "0.0", false);
    const size_t runEnd = bytes.size();
    // The run length must stop before this record's header.
    PutLE16(bytes, 0x00E0); // an XF record ends the run
    PutLE16(bytes, 0);

    ExFormatList list;
    size_t runLength = 0;
    ASSERT_EQ(list.ReadRecords(bytes.data(), bytes.size(), runLength), noErr);
    EXPECT_EQ(runLength, runEnd);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(Rendered(list, 7, 1234.5), "1,234.50 EUR");
    EXPECT_EQ(Rendered(list, 170, 2.25), "2.3");
    EXPECT_EQ(Rendered(list, 165, 2.25), "2.3");

    UInt32 wideBytes = 0;
    UInt32 narrowBytes = 0;
    const UniChar* wide = list.FindFormatByID(170)->GetFormatStringPtr(wideBytes);
    const UniChar* narrow = list.FindFormatByID(165)->GetFormatStringPtr(narrowBytes);
    // Equal sizes are asserted first because the comparison below reads wideBytes from both
    // buffers.
    ASSERT_EQ(wideBytes, narrowBytes);
    EXPECT_EQ(std::memcmp(wide, narrow, wideBytes), 0);
}

TEST_F(ExFormatListTest, SharedDefaultFormatFollowsTheLastMiss)
{
    ExFormatList list;
    ExFormat* first = list.FindFormatByID(3);
    // This must be checked before the next lookup, which changes the same object's index to 0.
    EXPECT_EQ(first->GetIndex(), 3);
    ExFormat* second = list.FindFormatByID(200);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(Rendered(list, 4, 1234.5), "1,234.50");
}

TEST_F(ExFormatListTest, RejectsDamagedRecords)
{
    // In order: 64 bytes announced with 2 present, 16 characters counted where a length of 6
    // leaves room for one, and a length of 2 that holds only the format ID.
    struct Case { const char* fault; std::vector<UInt8> bytes; } const cases[] = {
        {"length past the end", {0x1E, 0x04, 0x40, 0x00, 0xA4, 0x00}},
        {"code longer than its record", {0x1E, 0x04, 0x06, 0x00, 0xA4, 0x00, 0x10, 0x00, 0x00, '0'}},
        {"record too short for its fields", {0x1E, 0x04, 0x02, 0x00, 0xA4, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ExFormatList list;
        // Starting at 99 shows that a failed read sets the length to 0 itself.
        size_t runLength = 99;
        EXPECT_EQ(list.ReadRecords(c.bytes.data(), c.bytes.size(), runLength), kFormatListNotReadable);
        EXPECT_EQ(runLength, 0u);
        EXPECT_EQ(list.GetCount(), 0u);
    }
    // Formats read before the damage stay.
    std::vector<UInt8> bytes;
    AddFormatRecord(bytes, 170, "0.0", false);
    bytes.insert(bytes.end(), {0x1E, 0x04, 0x40, 0x00});
    ExFormatList list;
    size_t runLength = 0;
    EXPECT_EQ(list.ReadRecords(bytes.data(), bytes.size(), runLength), kFormatListNotReadable);
    EXPECT_EQ(list.GetCount(), 1u);
}

} // namespace

namespace {

TEST(ExFormIndxComp, OrdersFormatsByID)
{
    auto seven = MakeFormat("0", 7);
    auto ninety = MakeFormat("0", 90);
    ExFormat* a = seven.get();
    ExFormat* b = ninety.get();
    ExFormIndxComp comparator;
    // The list's items are pointers, so the comparator gets the address of each pointer and its
    // size.
    EXPECT_LT(comparator.Compare(&a, &b, sizeof a, sizeof b), 0);
    EXPECT_GT(comparator.Compare(&b, &a, sizeof b, sizeof a), 0);
    const UInt16 key = 90;
    EXPECT_EQ(comparator.CompareToKey(&b, sizeof b, &key), 0);
    EXPECT_TRUE(comparator.IsEqualToKey(&b, sizeof b, &key));
    // Clone hands over ownership, and the copy must order 7 before the key 90 as the original
    // would.
    std::unique_ptr<LComparator> clone(comparator.Clone());
    EXPECT_LT(clone->CompareToKey(&a, sizeof a, &key), 0);
}

} // namespace
