// A shape's property table: entries kept by id, the data blocks the drawing
// layer reads, and tables whose counts and lengths run past their bytes.
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"

#include <gtest/gtest.h>

using namespace estest;

namespace {

// Set in an id word, this bit makes the entry's value the byte length of a data block. The blocks
// follow the last entry, in the order of their entries.
constexpr UInt16 kComplex = 0x8000;

// The constructor is given only an offset, so the buffer must stand while it runs. The buffer ends
// with this call, and the tests query the table afterwards, so the table may not depend on it
// later.
std::unique_ptr<EsShapeProperties> Read(const Bytes& bytes)
{
    StEsBuffer buffer(bytes.data(), bytes.size());
    return std::make_unique<EsShapeProperties>(0);
}

// Ids come in the order the table holds them, unsorted here, so that the callers' comparisons also
// check the order.
std::vector<UInt16> Ids(const EsShapeProperties& table)
{
    std::vector<UInt16> ids;
    for (const _FOPTE& entry : table.GetPropertyList())
        ids.push_back(entry.Id());
    return ids;
}

} // namespace

TEST(EsShapeProperties, KeepsEntriesInIdOrder)
{
    // Entries go in out of order. 0x4000 marks a blip id and is no part of the id, so the entry is
    // found as plain 260. The angle is 16.16 fixed point: 90 << 16 reads back as 90.0 degrees.
    const auto table = Read(Properties({{459, 12700}, {4, 90 << 16}, {385, 0xFF}, {0x4000 | 260, 3}}));
    EXPECT_EQ(Ids(*table), (std::vector<UInt16> {4, 260, 385, 459}));
    _FOPTE entry;
    ASSERT_TRUE(table->FindProperty(260, entry));
    EXPECT_TRUE(entry.IsBlipID());
    EXPECT_EQ(entry.op, 3u);
    EXPECT_FALSE(table->FindProperty(448, entry));
    EXPECT_DOUBLE_EQ(table->GetRotationAngleDeg(), 90.0);
}

TEST(EsShapeProperties, GivesTheGeometryRectangle)
{
    tagDRECT rect;
    Read(Properties({{320, 0}, {321, 0}, {322, 43200}, {323, 21600}}))->GetGeoRect(rect);
    EXPECT_EQ(rect.right, 43200);
    // With no entries for the right and bottom edges, both fall back to 21600. The table above
    // uses 43200 to tell a stored value from that default.
    Read(Properties({{320, 100}, {321, 200}}))->GetGeoRect(rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 200);
    EXPECT_EQ(rect.right, 21600);
    EXPECT_EQ(rect.bottom, 21600);
}

TEST(EsShapeProperties, ReadsTheDataBlocksInTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<std::pair<UInt16, UInt32>> entries;
        Bytes complex;
        std::vector<UInt16> vertices; // count, then coordinates
        // Count first, as with the vertices; an empty list means the getter must return null.
        std::vector<UInt16> segments;
        std::string text;
    };
    // Three words lead each array: the count, the count again and the element size. Two vertices
    // of 4 bytes make 6 + 8 = 14 bytes, two of 8 bytes make 22, and three segments of 2 bytes make
    // 12.
    const Bytes vertices16 = LE().U16(2).U16(2).U16(4).U16(1).U16(2).U16(3).U16(4).Get();
    const Bytes vertices32 = LE().U16(2).U16(2).U16(8).U32(10).U32(UInt32(-20)).U32(70000).U32(30).Get();
    const Bytes segments = LE().U16(3).U16(3).U16(2).U16(0x4000).U16(0x0001).U16(0x8000).Get();
    const Bytes text = LE().Utf16(u"Hi").Get();
    // A vertex length of 8 leaves out the 6 header bytes, yet the block still takes 14; stepping
    // only 8 would misplace the segments and text after it. In the halving case 70000 needs two
    // halvings to fit a signed 16-bit value, giving 17500, and the other coordinates shrink with
    // it: 10 to 2, -20 to -5, 30 to 7. A count of 50 over 8 bytes of coordinates is cut to the 2
    // vertices present.
    const Case cases[] = {
        {"array lengths with the header", {{kComplex | 325, 14}, {kComplex | 326, 12}, {kComplex | 192, 4}},
            Join({vertices16, segments, text}), {2, 1, 2, 3, 4}, {3, 0x4000, 0x0001, 0x8000}, "Hi"},
        {"a vertex length without the header", {{kComplex | 325, 8}, {kComplex | 326, 12}, {kComplex | 192, 4}},
            Join({vertices16, segments, text}), {2, 1, 2, 3, 4}, {3, 0x4000, 0x0001, 0x8000}, "Hi"},
        {"32-bit vertices kept as 16-bit ones", {{kComplex | 325, 22}, {kComplex | 192, 4}},
            Join({LE().U16(2).U16(2).U16(8).U32(10).U32(UInt32(-20)).U32(300).U32(30).Get(), text}),
            {2, 10, UInt16(-20), 300, 30}, {}, "Hi"},
        {"32-bit vertices beyond 16 bits halved alike until they fit", {{kComplex | 325, 22}, {kComplex | 192, 4}},
            Join({vertices32, text}), {2, 2, UInt16(-5), 17500, 7}, {}, "Hi"},
        {"a block of another id is stepped over", {{kComplex | 261, 3}, {kComplex | 192, 4}},
            Join({Bytes {1, 2, 3}, text}), {}, {}, "Hi"},
        {"a text longer than the record", {{kComplex | 192, 40}}, text, {}, {}, ""},
        {"a vertex count beyond its bytes", {{kComplex | 325, 14}},
            LE().U16(50).U16(50).U16(4).U16(1).U16(2).U16(3).U16(4).Get(), {2, 1, 2, 3, 4}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = Read(Properties(c.entries, c.complex));
        if (c.vertices.empty()) {
            EXPECT_EQ(table->GetVertices(), nullptr);
        } else {
            ASSERT_NE(table->GetVertices(), nullptr);
            const UInt16* block = table->GetVertices();
            EXPECT_EQ(block[0], c.vertices[0]);
            // The element size is 4 even where the source had 8-byte vertices, since the kept
            // block is always 16-bit.
            EXPECT_EQ(block[2], 4);
            EXPECT_EQ(std::vector<UInt16>(block + 3, block + 3 + 2 * block[0]),
                std::vector<UInt16>(c.vertices.begin() + 1, c.vertices.end()));
        }
        if (c.segments.empty()) {
            EXPECT_EQ(table->GetSegments(), nullptr);
        } else {
            ASSERT_NE(table->GetSegments(), nullptr);
            const UInt16* block = table->GetSegments();
            EXPECT_EQ(std::vector<UInt16>(block + 3, block + 3 + block[0]),
                std::vector<UInt16>(c.segments.begin() + 1, c.segments.end()));
        }
        const std::string got = table->GetText()
            ? std::string(reinterpret_cast<const char*>(table->GetText()), table->GetTextLength())
            : std::string();
        // The text stays UTF-16 with the low byte first and its length counts bytes. The explicit
        // 4 keeps the zero bytes in the expected string.
        EXPECT_EQ(got, c.text.empty() ? std::string() : std::string("H\0i\0", 4));
    }
}

TEST(EsShapeProperties, TablesLongerThanTheirRecordKeepWhatTheyHold)
{
    // Each entry takes 6 bytes, so 15 bytes after the 8-byte header hold two entries and 3 bytes
    // of the third. The length field at offset 4 is set to match, leaving only the entry count too
    // high; the partial entry is dropped.
    Bytes table = Properties({{4, 1}, {385, 2}, {459, 3}});
    // The record says 3 entries but holds two and a half.
    table.resize(8 + 15);
    extest::PutLE32(table, 4, 15);
    const auto read = Read(table);
    EXPECT_EQ(Ids(*read), (std::vector<UInt16> {4, 385}));
    EXPECT_EQ(read->GetVertices(), nullptr);
}

TEST(EsShapeProperties, MergesEntriesOverItsOwn)
{
    EsShapeProperties table;
    EXPECT_TRUE(table.GetTextProperties()->empty());
    const EsPropertyList first {{459, 100}, {385, 5}};
    table.MergeProperties(&first);
    // A later value replaces an earlier one, so 385 goes from 5 to 7. The complex entry is left
    // out, as a list of entries carries no data block for it. Merging null changes nothing.
    const EsPropertyList second {{385, 7}, {kComplex | 192, 99}, {4, 1}};
    table.MergeProperties(&second);
    table.MergeProperties(nullptr);
    EXPECT_EQ(Ids(table), (std::vector<UInt16> {4, 385, 459}));
    _FOPTE entry;
    ASSERT_TRUE(table.FindProperty(385, entry));
    EXPECT_EQ(entry.op, 7u);
}
