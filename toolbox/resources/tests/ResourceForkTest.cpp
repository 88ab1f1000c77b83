/*
 * Checks that resource forks survive a round trip between bytes and records, and that damaged or
 * oversized input is refused. Most tests start from the bytes of SampleFork, which go through
 * ResourceFork::Parse into a ResourceForkImage and, in some tests, back through Serialize. The
 * damage tests patch those bytes at offsets that LayoutOf reads from the intact fork, while one
 * test builds a hostile map by hand. Everything happens in memory, without files or the Resource
 * Manager's state.
 */
#include "toolbox/resources/ResourceFork.h"

#include "toolbox/BigEndian.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// A null name means the resource has no name, which differs from an empty one: hasName is false
// only for null. The record gets a data block of its own, with length covering all of it.
ResourceRecord Record(ResType type, ResID id, const std::string& data, const char* name = nullptr, UInt8 attrs = 0)
{
    ResourceRecord record;
    record.type = type;
    record.id = id;
    record.hasName = name != nullptr;
    record.name = name ? name : "";
    record.attributes = attrs;
    record.bytes = std::make_shared<std::vector<UInt8>>(data.begin(), data.end());
    record.length = data.size();
    return record;
}

// The two 'STR ' records are kept apart by the 'PICT' on purpose: writing groups them, so a parsed
// image has the order 128, 129, then the picture. The set also covers a named and an unnamed
// resource and one without data.
std::vector<UInt8> SampleFork()
{
    ResourceForkImage image;
    image.records = {Record('STR ', 128, "\x05Hello", "greeting", resPurgeable),
                     Record('PICT', 1, std::string(300, 'p')),
                     Record('STR ', 129, "", nullptr, resProtected)};
    std::vector<UInt8> out;
    EXPECT_EQ(ResourceFork::Serialize(image, out), noErr);
    return out;
}

TEST(ResourceFork, SerializedForkParsesBackIdenticallyAndReserializesToTheSameBytes)
{
    const std::vector<UInt8> bytes = SampleFork();
    ResourceForkImage image;
    ASSERT_EQ(ResourceFork::Parse(std::make_shared<std::vector<UInt8>>(bytes), image), noErr);
    ASSERT_EQ(image.records.size(), 3u);
    // Written grouped by type in order of first appearance.
    EXPECT_EQ(image.records[0].type, ResType('STR '));
    EXPECT_EQ(image.records[1].type, ResType('STR '));
    EXPECT_EQ(image.records[1].id, 129);
    EXPECT_FALSE(image.records[1].hasName);
    EXPECT_EQ(image.records[1].attributes, resProtected);
    EXPECT_EQ(image.records[0].name, "greeting");
    EXPECT_EQ(image.records[2].length, 300u);
    std::vector<UInt8> again;
    ASSERT_EQ(ResourceFork::Serialize(image, again), noErr);
    EXPECT_EQ(again, bytes);
}

TEST(ResourceFork, EmptyForkHasNoTypes)
{
    const std::vector<UInt8> bytes = ResourceFork::EmptyFork();
    // The data area starts at byte 256 and is empty; the map is a 28-byte header plus the 2-byte
    // type count, which makes 30.
    EXPECT_EQ(bytes.size(), 256u + 30u);
    ResourceForkImage image;
    ASSERT_EQ(ResourceFork::Parse(std::make_shared<std::vector<UInt8>>(bytes), image), noErr);
    EXPECT_TRUE(image.records.empty());
}

// Offsets of the sample fork's fields, read from its own header.
struct Layout {
    size_t mapOffset, typeList, nameList, firstRef;
};

// The type list and name list offsets in the map count from the start of the map, but a reference
// list offset counts from the start of the type list. The 2 skips the type count, and the 6
// reaches the last field of the first 8-byte type entry.
Layout LayoutOf(const std::vector<UInt8>& b)
{
    Layout layout;
    layout.mapOffset = GetBigU32(&b[4]);
    layout.typeList = layout.mapOffset + GetBigU16(&b[layout.mapOffset + 24]);
    layout.nameList = layout.mapOffset + GetBigU16(&b[layout.mapOffset + 26]);
    layout.firstRef = layout.typeList + GetBigU16(&b[layout.typeList + 2 + 6]);
    return layout;
}

TEST(ResourceFork, DamagedForksAreRefused)
{
    struct Case { const char* fault; std::function<void(std::vector<UInt8>&, const Layout&)> damage; };
    // Each case breaks one field or cuts the fork short. Counts are stored minus one, so 0x4000
    // claims 16385 types, or 131080 bytes of entries. The last case leaves 40 bytes of map, while
    // the header, the count and two type entries need 28 + 2 + 16 = 46.
    const Case cases[] = {
        {"shorter than a header", [](auto& b, auto&) { b.resize(10); }},
        {"data area past the end", [](auto& b, auto&) { PutBigU32(&b[8], 0x7FFFFFFF); }},
        {"map past the end", [](auto& b, auto&) { PutBigU32(&b[4], UInt32(b.size())); }},
        {"map too short for its header", [](auto& b, auto&) { PutBigU32(&b[12], 20); }},
        {"type list offset past the map", [](auto& b, const Layout& l) { PutBigU16(&b[l.mapOffset + 24], 0xFFF0); }},
        {"more types than the map holds", [](auto& b, const Layout& l) { PutBigU16(&b[l.typeList], 0x4000); }},
        {"reference list past the map", [](auto& b, const Layout& l) { PutBigU16(&b[l.typeList + 2 + 6], 0xFF00); }},
        {"more references than the map holds", [](auto& b, const Layout& l) { PutBigU16(&b[l.typeList + 2 + 4], 0x7FFF); }},
        {"name past the map", [](auto& b, const Layout& l) { PutBigU16(&b[l.firstRef + 2], 0x7FF0); }},
        {"name length past the map", [](auto& b, const Layout& l) { b[l.nameList] = 0xFF; }},
        {"data offset past the data area", [](auto& b, const Layout& l) { PutBigU24(&b[l.firstRef + 5], 0xFFFFF0); }},
        {"data length past the data area", [](auto& b, auto&) { PutBigU32(&b[256], 0x01000000); }},
        {"cut off inside the map", [](auto& b, const Layout& l) { b.resize(l.mapOffset + 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<UInt8> bytes = SampleFork();
        // Taken before the damage, since afterwards the offsets could no longer be trusted to
        // index the vector.
        const Layout layout = LayoutOf(bytes);
        c.damage(bytes, layout);
        ResourceForkImage image;
        EXPECT_EQ(ResourceFork::Parse(std::make_shared<std::vector<UInt8>>(bytes), image), mapReadErr);
    }
}

TEST(ResourceFork, TypesSharingOneReferenceListCannotMultiplyRecords)
{
    // 1000 types all pointing at one list of 1000 references: a million records from 20 KB.
    const size_t types = 1000, refs = 1000;
    // The sizes are 2 + 8000 = 8002 bytes of type list and 28 + 8002 + 12000 = 20030 bytes of map,
    // which still fits the 16-bit name list offset set below.
    const size_t typeListSize = 2 + types * 8;
    const size_t mapLength = 28 + typeListSize + refs * 12;
    std::vector<UInt8> bytes(256 + 4 + mapLength, 0);
    const size_t mapOffset = 256 + 4;
    // The header is written twice, at the start of the fork and again at the start of the map.
    for (size_t at : {size_t(0), mapOffset}) {
        PutBigU32(&bytes[at], 256);
        PutBigU32(&bytes[at + 4], UInt32(mapOffset));
        // The data area is a single zero length word, so every reference, with its data offset
        // left at 0, names a valid empty resource.
        PutBigU32(&bytes[at + 8], 4);
        PutBigU32(&bytes[at + 12], UInt32(mapLength));
    }
    UInt8* map = &bytes[mapOffset];
    PutBigU16(map + 24, 28);
    PutBigU16(map + 26, UInt16(mapLength));
    UInt8* typeList = map + 28;
    PutBigU16(typeList, UInt16(types - 1));
    for (size_t t = 0; t < types; ++t) {
        PutBigU32(typeList + 2 + t * 8, UInt32(0x41410000 + t));
        PutBigU16(typeList + 2 + t * 8 + 4, UInt16(refs - 1));
        // Every type gets the same list offset, 8002. Each offset is in range on its own, so
        // bounds checks alone would let the million records through.
        PutBigU16(typeList + 2 + t * 8 + 6, UInt16(typeListSize));
    }
    for (size_t r = 0; r < refs; ++r)
        PutBigU16(typeList + typeListSize + r * 12 + 2, 0xFFFF);
    ResourceForkImage image;
    EXPECT_EQ(ResourceFork::Parse(std::make_shared<std::vector<UInt8>>(bytes), image), mapReadErr);
}

TEST(ResourceFork, SharedDataIsNotCopiedPerReference)
{
    // Many references to one large block must not multiply memory on reading.
    ResourceForkImage image;
    auto shared = std::make_shared<std::vector<UInt8>>(SampleFork());
    ASSERT_EQ(ResourceFork::Parse(shared, image), noErr);
    // Parsed records hold the whole fork's buffer and pick out their part by offset and length.
    for (const ResourceRecord& record : image.records)
        EXPECT_EQ(record.bytes.get(), shared.get());
}

TEST(ResourceFork, RecordsTooLargeForTheFormatAreRefused)
{
    ResourceForkImage image;
    ResourceRecord big = Record('DATA', 1, "");
    // One byte more than the data area may hold, in a single resource. The output has to stay
    // empty, so that a caller cannot write half a fork.
    big.bytes = std::make_shared<std::vector<UInt8>>(ResourceFork::kMaxDataArea + 1);
    big.length = big.bytes->size();
    image.records.push_back(big);
    std::vector<UInt8> out;
    EXPECT_EQ(ResourceFork::Serialize(image, out), addResFailed);
    EXPECT_TRUE(out.empty());
}

TEST(ResourceFork, RandomDamageIsRefusedOrStaysInBounds)
{
    const std::vector<UInt8> good = SampleFork();
    // The fixed seed repeats the same damage on every run, so a reported round number can be
    // reproduced.
    std::mt19937 random(20261213);
    for (int round = 0; round < 600; ++round) {
        std::vector<UInt8> bytes = good;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] = UInt8(random());
        // Every seventh round, starting with round 0, also cuts the fork to a random shorter
        // length, possibly to nothing.
        if (round % 7 == 0)
            bytes.resize(random() % bytes.size());
        ResourceForkImage image;
        auto shared = std::make_shared<std::vector<UInt8>>(bytes);
        // Either result is acceptable here, because a changed byte may lie in resource data or
        // leave the fork valid. Only accepted forks are checked further.
        if (ResourceFork::Parse(shared, image) != noErr)
            continue;
        for (const ResourceRecord& record : image.records) {
            ASSERT_LE(record.offset + record.length, shared->size()) << "round " << round;
            ASSERT_LE(record.name.size(), 255u);
        }
        std::vector<UInt8> again;
        // The result is ignored: damaged but accepted records may exceed what can be written, and
        // the call only has to cope with them.
        ResourceFork::Serialize(image, again);
    }
}

} // namespace
