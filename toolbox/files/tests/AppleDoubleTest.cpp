/*
 * Exercises AppleDouble companions, the "._name" files that hold a file's type, creator, flags and
 * resource fork beside its data. The fixture's tests go through the Toolbox file calls on a
 * scratch folder, then look at the raw bytes on disk or load the companion with the AppleDouble
 * class to see what was really written. The last two tests use only that class, in memory. Byte
 * positions used throughout follow from one layout: a 26-byte header, 12 bytes for each entry's
 * descriptor, then the entries' data.
 */
#include "toolbox/files/AppleDouble.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/tests/FileTestSupport.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <random>

using namespace filetest;

namespace {

// Appends v with its high byte first, the byte order of every number in a companion: 3810 goes out
// as 0, 0, 0x0E, 0xE2.
void Put32(std::vector<UInt8>& out, UInt32 v)
{
    // The shift is signed so that the loop can end: after the last byte it becomes -8, where an
    // unsigned one would wrap round and go on.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(UInt8(v >> shift));
}

void Put16(std::vector<UInt8>& out, UInt16 v)
{
    out.push_back(UInt8(v >> 8));
    out.push_back(UInt8(v));
}

// A companion laid out as Mac systems write it: a Finder info entry padded
// with an extended-attributes area, then the resource fork.
std::vector<UInt8> MacWrittenCompanion(const std::vector<UInt8>& resourceFork)
{
    const UInt32 finderLength = 3810;
    std::vector<UInt8> out;
    Put32(out, 0x00051607);
    Put32(out, 0x00020000);
    out.insert(out.end(), 16, 0);
    // The entry count sits at bytes 24 and 25, after the magic, the version and 16 filler bytes.
    // The damage tests below rely on these positions.
    Put16(out, 2);
    Put32(out, 9);
    // Offsets count from the start of the file: 26 header bytes and two descriptors of 12 put the
    // Finder entry at 50, and the fork at 50 + 3810 = 3860.
    Put32(out, 50);
    Put32(out, finderLength);
    Put32(out, 2);
    Put32(out, 50 + finderLength);
    Put32(out, UInt32(resourceFork.size()));
    std::vector<UInt8> finder(finderLength, 0);
    const char* typeCreator = "XLS8XCEL";
    std::copy(typeCreator, typeCreator + 8, finder.begin());
    finder[8] = 0x01; // fdFlags 0x0100
    const char* attributes = "ATTR";
    // The Finder information proper takes the first 32 bytes of the entry, so this mark lies in
    // the area behind it, which a change of type must leave alone.
    std::copy(attributes, attributes + 4, finder.begin() + 34);
    out.insert(out.end(), finder.begin(), finder.end());
    out.insert(out.end(), resourceFork.begin(), resourceFork.end());
    return out;
}

// Each test gets its own fixture object and with it its own scratch folder, so the names used in
// one test cannot meet those of another.
class AppleDoubleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with an empty
        // path or an id of 0.
        ASSERT_FALSE(mScratch.Path().empty());
        mDirID = DirIDOf(mScratch.Path());
        ASSERT_NE(mDirID, 0);
    }
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec;
        // The result is not checked, because some tests ask for the spec of a file they have yet
        // to create.
        FSMakeFSSpec(0, mDirID, PStr(name), &spec);
        return spec;
    }
    grixtest::ScratchDir mScratch;
    long mDirID = 0;
};

TEST_F(AppleDoubleFiles, FileWithoutCompanionReadsAsUnknownWithEmptyResourceFork)
{
    WriteBytes(mScratch.Path() / "plain.xls", {1, 2, 3});
    FSSpec spec = Spec("plain.xls");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, kUnknownType);
    EXPECT_EQ(info.fdCreator, kUnknownType);
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenRF(&spec, fsRdPerm, &refNum), noErr);
    // Starts at a value no fork can have, so a call that leaves it unset cannot pass for an empty
    // fork.
    long length = -1;
    EXPECT_EQ(GetEOF(refNum, &length), noErr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(FSClose(refNum), noErr);
    // Neither asking for the Finder information nor opening the fork for reading may leave a
    // companion behind.
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._plain.xls"));
}

TEST_F(AppleDoubleFiles, CompanionAsMacSystemsWriteItGivesTypeCreatorAndResourceFork)
{
    const std::vector<UInt8> fork = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E, 9, 8, 7};
    WriteBytes(mScratch.Path() / "Budget", {'d', 'a', 't', 'a'});
    WriteBytes(mScratch.Path() / "._Budget", MacWrittenCompanion(fork));
    FSSpec spec = Spec("Budget");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('XLS8'));
    EXPECT_EQ(info.fdCreator, OSType('XCEL'));
    EXPECT_EQ(info.fdFlags, 0x0100);

    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenRF(&spec, fsRdPerm, &refNum), noErr);
    // Asks for 5 bytes more than the fork's 19, so the read must report the end of the fork and
    // set count to the 19 it did deliver. A fork running on past its length would show here.
    std::vector<UInt8> read(fork.size() + 5);
    long count = long(read.size());
    EXPECT_EQ(FSRead(refNum, &count, read.data()), eofErr);
    ASSERT_EQ(count, long(fork.size()));
    read.resize(size_t(count));
    EXPECT_EQ(read, fork);
    FSClose(refNum);

    // Changing the type keeps the extended attributes and the fork.
    info.fdType = 'TEXT';
    ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
    AppleDouble companion;
    ASSERT_EQ(companion.Load((mScratch.Path() / "Budget").string()), noErr);
    ASSERT_NE(companion.Find(AppleDouble::kFinderInfo), nullptr);
    const std::vector<UInt8>& finder = *companion.Find(AppleDouble::kFinderInfo);
    ASSERT_EQ(finder.size(), 3810u);
    EXPECT_EQ(std::string(finder.begin(), finder.begin() + 8), "TEXTXCEL");
    EXPECT_EQ(std::string(finder.begin() + 34, finder.begin() + 38), "ATTR");
    ASSERT_NE(companion.Find(AppleDouble::kResourceFork), nullptr);
    EXPECT_EQ(*companion.Find(AppleDouble::kResourceFork), fork);
}

TEST_F(AppleDoubleFiles, OnlyAResourceForkMakesACompanionWithTheDocumentedLayout)
{
    // Finder information alone makes none: the file reads as any Linux file does.
    FSSpec spec = Spec("new.txt");
    ASSERT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    info.fdType = 'TEXT';
    info.fdCreator = 'GRIX';
    ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._new.txt"));
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, kUnknownType);
    EXPECT_EQ(info.fdCreator, kUnknownType);

    // A resource fork with something in it does.
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenRF(&spec, fsRdWrPerm, &refNum), noErr);
    long count = 3;
    ASSERT_EQ(FSWrite(refNum, &count, "abc"), noErr);
    ASSERT_EQ(FSClose(refNum), noErr);
    const std::vector<UInt8> raw = ReadBytes(mScratch.Path() / "._new.txt");
    // Header, one descriptor and three bytes of fork make 41: the type and creator set before the
    // fork existed left no entry.
    ASSERT_EQ(raw.size(), 26u + 12u + 3u);
    EXPECT_EQ(std::vector<UInt8>(raw.begin(), raw.begin() + 8), (std::vector<UInt8>{0, 5, 0x16, 7, 0, 2, 0, 0}));
    EXPECT_EQ(raw[24], 0);
    EXPECT_EQ(raw[25], 1); // one entry
    // The descriptor reads as id 2 (resource fork), offset 38 (26 + 12) and length 3.
    EXPECT_EQ(std::vector<UInt8>(raw.begin() + 26, raw.begin() + 38),
              (std::vector<UInt8>{0, 0, 0, 2, 0, 0, 0, 38, 0, 0, 0, 3}));
    EXPECT_EQ(std::string(raw.begin() + 38, raw.end()), "abc");

    // Once there, it keeps the Finder information too.
    info.fdType = 'TEXT';
    info.fdCreator = 'GRIX';
    ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
    // Cleared first, so that the values compared below come from the companion and not from the
    // assignments above.
    info = {};
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('TEXT'));
    EXPECT_EQ(info.fdCreator, OSType('GRIX'));
    AppleDouble companion;
    ASSERT_EQ(companion.Load((mScratch.Path() / "new.txt").string()), noErr);
    ASSERT_NE(companion.Find(AppleDouble::kResourceFork), nullptr);
    EXPECT_EQ(*companion.Find(AppleDouble::kResourceFork), (std::vector<UInt8>{'a', 'b', 'c'}));

    // An empty fork written to a file without a companion makes none either.
    FSSpec bare = Spec("bare.txt");
    ASSERT_EQ(FSpCreate(&bare, kUnknownType, kUnknownType, 0), noErr);
    ASSERT_EQ(FSpOpenRF(&bare, fsRdWrPerm, &refNum), noErr);
    ASSERT_EQ(SetEOF(refNum, 0), noErr);
    ASSERT_EQ(FSClose(refNum), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._bare.txt"));
}

TEST_F(AppleDoubleFiles, DamagedCompanionReadsAsNoneAndIsNeverOverwritten)
{
    struct Case { const char* fault; std::vector<UInt8> bytes; };
    std::vector<UInt8> pastEnd = MacWrittenCompanion({1, 2, 3});
    // Byte 49 is the low byte of the second descriptor's length: 3 becomes 255, so the fork would
    // end at 3860 + 255 = 4115 in a file of 3863 bytes.
    pastEnd[26 + 12 + 11] = 0xFF; // resource fork length beyond the file
    std::vector<UInt8> tooManyEntries = MacWrittenCompanion({});
    // The high byte of the count turns 2 into 0x7F02, or 32514 entries, whose descriptors alone
    // would need 390168 bytes.
    tooManyEntries[24] = 0x7F;
    std::vector<UInt8> overlapping = MacWrittenCompanion({1, 2, 3});
    for (size_t descriptor : {26u, 38u}) { // both entries cover the whole file
        // With offset 0 and the file's size as length, each entry fits when looked at alone. Only
        // their sum, 2 x 3863 bytes, gives the overlap away.
        overlapping[descriptor + 4] = overlapping[descriptor + 5] = overlapping[descriptor + 6] = overlapping[descriptor + 7] = 0;
        const UInt32 size = UInt32(overlapping.size());
        overlapping[descriptor + 8] = UInt8(size >> 24);
        overlapping[descriptor + 9] = UInt8(size >> 16);
        overlapping[descriptor + 10] = UInt8(size >> 8);
        overlapping[descriptor + 11] = UInt8(size);
    }
    const Case cases[] = {
        {"cut inside the header", {0, 5, 0x16, 7, 0, 2}},
        {"wrong magic", std::vector<UInt8>(60, 0)},
        {"entry past the end", pastEnd},
        {"more entries than bytes", tooManyEntries},
        {"entries overlapping past the file's size", overlapping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        WriteBytes(mScratch.Path() / "f", {});
        WriteBytes(mScratch.Path() / "._f", c.bytes);
        FSSpec spec = Spec("f");
        FInfo info;
        ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
        EXPECT_EQ(info.fdType, kUnknownType);
        info.fdType = 'TEXT';
        EXPECT_EQ(FSpSetFInfo(&spec, &info), noErr); // as for a file without one: nothing written
        SInt16 refNum = 0;
        // A damaged companion is told apart from an absent one here: opening the fork fails, where
        // a file without a companion gives an empty fork.
        EXPECT_EQ(FSpOpenRF(&spec, fsRdPerm, &refNum), ioErr);
        EXPECT_EQ(ReadBytes(mScratch.Path() / "._f"), c.bytes);
    }
}

TEST(AppleDouble, SerializePutsTheResourceForkLast)
{
    AppleDouble companion;
    // Set in the opposite order to the one expected, so the order of insertion alone cannot
    // satisfy the checks.
    companion.Set(AppleDouble::kResourceFork, {7, 7});
    companion.Set(AppleDouble::kFinderInfo, std::vector<UInt8>(32, 1));
    const std::vector<UInt8> bytes = companion.Serialize();
    AppleDouble parsed;
    ASSERT_TRUE(parsed.Parse(bytes.data(), bytes.size()));
    // Byte 29 is the low byte of the first descriptor's id, which starts at 26.
    EXPECT_EQ(bytes[29], 9); // first descriptor: Finder info
    EXPECT_EQ(bytes.back(), 7);
    EXPECT_EQ(*parsed.Find(AppleDouble::kResourceFork), (std::vector<UInt8>{7, 7}));
}

TEST(AppleDouble, RandomDamageIsRefusedOrStaysInBounds)
{
    const std::vector<UInt8> good = MacWrittenCompanion({1, 2, 3, 4});
    // The fixed seed repeats the same damage in every run, so a failing round can be reproduced.
    std::mt19937 random(1607);
    for (int round = 0; round < 500; ++round) {
        std::vector<UInt8> bytes = good;
        // Damage the header and descriptors, where the offsets and lengths live.
        for (int i = 0; i < 3; ++i)
            bytes[random() % 50] = UInt8(random());
        // Every fifth round also cuts the buffer to a length below its own, possibly to nothing,
        // so the header or descriptors may be incomplete as well.
        if (round % 5 == 0)
            bytes.resize(random() % bytes.size());
        AppleDouble companion;
        // Refusal is a valid outcome. Damage may also miss what matters, as in the filler bytes,
        // so success is not an error either.
        if (!companion.Parse(bytes.data(), bytes.size()))
            continue;
        for (UInt32 id : {AppleDouble::kFinderInfo, AppleDouble::kResourceFork}) {
            if (const auto* entry = companion.Find(id)) {
                // An entry longer than the whole input could not have come from within it.
                ASSERT_LE(entry->size(), bytes.size());
            }
        }
    }
}

} // namespace
