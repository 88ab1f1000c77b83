// The compound-file reader on files built here: stream placement, the FAT's
// extension chain, names, sub-storages, and damaged structures.
#include "plugins/excel/compound/TPPSFile.h"
#include "plugins/excel/tests/support/ExTestStreams.h"
#include "framework/core/LException.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <functional>

using namespace extest;

namespace {

// The product i * 7 repeats every 256 bytes, which alone would make all 512-byte sectors alike.
// Adding i >> 9 shifts each sector by one, so sectors read in the wrong order are noticed: with
// seed 1, byte 0 is 1 and byte 512 is 2.
Bytes Filler(size_t size, UInt8 seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = UInt8(seed + i * 7 + (i >> 9));
    return bytes;
}

std::vector<UInt8> StreamBytes(const TPPSFile& file, const char* name)
{
    const PPS_BLOCK* entry = file.Search(file.Root(), name);
    // A missing entry gives one marker byte instead of nothing, so it can't pass for a stream that
    // is present but empty.
    if (!entry)
        return {0xEE};
    const LargeBlock::FillBytes bytes = file.ReadStream(*entry);
    return {bytes.begin(), bytes.end()};
}

// Only opening is tried, so the codes come from what the constructor checks. Damage that shows up
// when a single stream is read gives noErr here.
SInt32 OpenError(const Bytes& bytes)
{
    try {
        TPPSFile file(StreamOf(bytes));
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

} // namespace

TEST(TPPSFile, ReadsStreamsFromTheMiniStreamAndFromSectors)
{
    // Below 4096 bytes a stream lives in the mini stream, from 4096 on in sectors.
    const std::vector<StreamSpec> streams = {
        {"Small", Filler(4095, 1)}, {"Big", Filler(4096, 2)}, {"Empty", {}}, {"Odd", Filler(9000, 3)}};
    CompoundLayout layout;
    const Bytes bytes = CompoundFile(streams, &layout);
    TPPSFile file(StreamOf(bytes));
    // Each stream must come back at its exact length, not rounded up to sectors. The 9000 bytes of
    // "Odd" fill 17 sectors of 512 bytes and 296 bytes of an eighteenth.
    for (const StreamSpec& stream : streams) {
        SCOPED_TRACE(stream.name);
        EXPECT_EQ(StreamBytes(file, stream.name.c_str()), stream.bytes);
    }
    EXPECT_TRUE(file.Find(file.Root(), "Big"));
    EXPECT_FALSE(file.Find(file.Root(), "Missing"));
}

TEST(TPPSFile, FollowsTheFATExtensionChainBeyond109Sectors)
{
    CompoundLayout layout;
    CompoundOptions options;
    options.extraFATSectors = 240; // more than 109 + 127: two extension sectors
    // 70000 bytes take 137 sectors, more than the 128 entries one FAT sector holds, so the
    // stream's own chain crosses FAT sectors too.
    const Bytes bytes = CompoundFile({{"Workbook", Filler(70000, 5)}}, &layout, options);
    // Checks the builder first: with fewer than two extension sectors the link from one to the
    // next would go untested.
    ASSERT_EQ(layout.difatSectors.size(), 2u);
    TPPSFile file(StreamOf(bytes));
    EXPECT_EQ(StreamBytes(file, "Workbook"), Filler(70000, 5));
}

TEST(TPPSFile, NamesWithControlCharactersAndStreamsInStorages)
{
    CompoundOptions options;
    options.storage = {{"Inner", Filler(100, 9)}, {"Workbook", Filler(50, 8)}};
    // The octal escape ends at the S, which is no octal digit, so the name starts with character 5
    // followed by the full word.
    const Bytes bytes = CompoundFile({{"\5SummaryInformation", Filler(200, 4)}, {"Workbook", Filler(60, 7)}},
        nullptr, options);
    TPPSFile file(StreamOf(bytes));
    // Character 5 comes back as the letter f, and searches have to use that spelling.
    EXPECT_EQ(StreamBytes(file, "fSummaryInformation"), Filler(200, 4));
    // "Inner" lies in the storage "Sub", so a search from the root also goes down into storages.
    EXPECT_EQ(StreamBytes(file, "Inner"), Filler(100, 9));
    // The top storage's stream wins over an embedded one of the same name.
    EXPECT_EQ(StreamBytes(file, "Workbook"), Filler(60, 7));
    // Index 0 is the root entry itself, which is why a missing child is reported as -1 and not as
    // 0.
    EXPECT_EQ(file.Root(), 0);
    EXPECT_EQ(file.Root(file.Root(), "Workbook"), -1); // a stream has no children
    EXPECT_GT(file.Root(file.Root(), "Sub"), 0);
    // Entry numbers run on through the storages: "Sub" is 3 and its two streams are 4 and 5, one
    // level further in.
    EXPECT_EQ(file.Verbose(file.Root(), 0),
        "DIR  00 Root Entry\n    FILE 01   200 fSummaryInformation\n    FILE 02    60 Workbook\n"
        "    DIR  03 Sub\n        FILE 04   100 Inner\n        FILE 05    50 Workbook\n");
}

TEST(TPPSFile, DamagedFilesGiveTheirCodes)
{
    CompoundLayout layout;
    CompoundOptions bigFAT;
    bigFAT.extraFATSectors = 300;
    // One stream lies in sectors and one in the mini stream, so the file has both kinds of chain
    // for the cases to damage.
    const Bytes good = CompoundFile({{"Workbook", Filler(5000, 1)}, {"Small", Filler(300, 2)}}, &layout);
    CompoundLayout bigLayout;
    const Bytes big = CompoundFile({{"Workbook", Filler(5000, 1)}}, &bigLayout, bigFAT);
    const size_t directory = SectorOffset(layout.directorySector);
    const size_t fat = SectorOffset(layout.fatSectors[0]);

    struct Case {
        const char* fault;
        // A function, not finished bytes, so each case makes its own damaged copy inside the loop
        // and the good file stays as it was.
        std::function<Bytes()> make;
        SInt32 code;
    };
    // The low offsets patch header fields: 44 is the number of FAT sectors, 48 the first directory
    // sector, 60 the first mini table sector and 76 the first FAT sector's place. The FAT has four
    // bytes per sector, so the entry of sector n lies at fat + 4 * n.
    const Case cases[] = {
        {"shorter than a signature", [&] { return Bytes(good.begin(), good.begin() + 7); }, eofErr},
        {"no signature", [&] { Bytes b = good; b[0] = 0; return b; }, kPPSNotCompoundFile},
        {"shorter than a header", [&] { return Bytes(good.begin(), good.begin() + 300); }, kPPSNotCompoundFile},
        {"more FAT sectors than the file holds", [&] { Bytes b = good; PutLE32(b, 44, 100000); return b; },
            kPPSChainDamaged},
        {"FAT sector past the end", [&] { Bytes b = good; PutLE32(b, 76, 5000); return b; }, kPPSChainDamaged},
        {"extension chain loops", [&] {
             Bytes b = big;
             // The last four bytes of an extension sector hold the next one's number; here the
             // sector names itself.
             PutLE32(b, SectorOffset(bigLayout.difatSectors[0]) + 508, bigLayout.difatSectors[0]);
             return b;
         }, kPPSChainDamaged},
        {"empty directory chain", [&] { Bytes b = good; PutLE32(b, 48, 0xFFFFFFFE); return b; }, kPPSDirectoryEmpty},
        {"directory chain meets a free sector",
            [&] { Bytes b = good; PutLE32(b, fat + 4 * layout.directorySector, 0xFFFFFFFF); return b; },
            kPPSDirectoryDamaged},
        {"directory chain loops",
            [&] { Bytes b = good; PutLE32(b, fat + 4 * layout.directorySector, layout.directorySector); return b; },
            kPPSDirectoryDamaged},
        {"directory chain leaves the file", [&] { Bytes b = good; PutLE32(b, 48, 4000); return b; },
            kPPSDirectoryDamaged},
        {"no root entry", [&] { Bytes b = good; b[directory + 66] = 1; return b; }, kPPSNoRoot},
        {"mini table chain leaves the file",
            [&] { Bytes b = good; PutLE32(b, 60, 70000); return b; }, kPPSMiniChainDamaged},
        {"mini stream chain loops", [&] {
             Bytes b = good;
             // Offset 116 of the root entry holds the first sector of the mini stream. Making that
             // sector its own successor fails at opening, so the mini stream's chain is followed
             // then and not at the first small read.
             PutLE32(b, fat + 4 * GetLE32At(b, directory + 116), GetLE32At(b, directory + 116));
             return b;
         }, kPPSChainDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(OpenError(c.make()), c.code);
    }
    // The undamaged large file opens, so the loop case above fails through its patched link and
    // not through the size of its FAT.
    EXPECT_EQ(OpenError(big), noErr);
}

TEST(TPPSFile, DamagedStreamChainsFailOnlyThatStream)
{
    CompoundLayout layout;
    Bytes bytes = CompoundFile({{"Workbook", Filler(5000, 1)}, {"Small", Filler(300, 2)}}, &layout);
    const size_t fat = SectorOffset(layout.fatSectors[0]);
    // The big stream's first sector points to itself; the small one's mini sector past the mini stream.
    PutLE32(bytes, fat + 4 * layout.streamStart[0], layout.streamStart[0]);
    const size_t miniTable = SectorOffset(layout.miniTableSector);
    // The 300 bytes of "Small" need five mini sectors of 64 bytes, so 500 lies far outside the
    // mini stream.
    PutLE32(bytes, miniTable + 4 * layout.streamStart[1], 500);
    // Opening must succeed here: stream chains are followed only when that stream is read, which
    // leaves the other streams usable.
    TPPSFile file(StreamOf(bytes));
    const PPS_BLOCK* workbook = file.Search(file.Root(), "Workbook");
    const PPS_BLOCK* small = file.Search(file.Root(), "Small");
    ASSERT_TRUE(workbook && small);
    struct Case {
        const PPS_BLOCK* entry;
        SInt32 code;
    };
    for (const Case& c : {Case {workbook, kPPSChainDamaged}, Case {small, kPPSMiniChainDamaged}}) {
        // Starts as noErr for each entry, so a read that wrongly succeeds fails the comparison
        // below.
        SInt32 code = noErr;
        try {
            file.ReadStream(*c.entry);
        } catch (const LException& e) {
            code = e.GetErrorCode();
        }
        EXPECT_EQ(code, c.code);
    }
}

TEST(TPPSFile, ToleratesLoopsInTheDirectoryTreeAndOverlongNames)
{
    Bytes bytes = CompoundFile({{"A", Filler(10, 1)}, {"Workbook", Filler(20, 2)}});
    TPPSFile plain(StreamOf(bytes));
    // Confirms the order of entries before the same file is built again, as the patches below rely
    // on "A" being entry 1 and "Workbook" entry 2, at 128 bytes each.
    ASSERT_EQ(plain.GetEntryCount(), 4u); // root, A, Workbook, unused
    CompoundLayout layout;
    bytes = CompoundFile({{"A", Filler(10, 1)}, {"Workbook", Filler(20, 2)}}, &layout);
    const size_t directory = SectorOffset(layout.directorySector);
    // Workbook's right sibling leads back to A, A's left to the root: a loop.
    PutLE32(bytes, directory + 2 * 128 + 72, 1);
    PutLE32(bytes, directory + 1 * 128 + 68, 0);
    // A name length far beyond its field.
    PutLE16(bytes, directory + 1 * 128 + 64, 0xFFFF);
    TPPSFile file(StreamOf(bytes));
    // Both streams must still be found by name, so neither the loop nor the length of 0xFFFF may
    // spoil the match.
    EXPECT_EQ(StreamBytes(file, "Workbook"), Filler(20, 2));
    EXPECT_EQ(StreamBytes(file, "A"), Filler(10, 1));
    // A name that isn't there forces the search through the whole tree, where it would circle for
    // ever without a guard against entries already seen.
    EXPECT_FALSE(file.Find(file.Root(), "Missing"));
    EXPECT_FALSE(file.Verbose(0, 0).empty());
}
