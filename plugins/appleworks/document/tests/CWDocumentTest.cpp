// The document model and the file layout: tabs, documents written and read
// back in both versions, the layout's edge cases, and damaged files.
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWFileIO.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/appleworks/document/tests/CWAppleWorksFile.h"
#include "plugins/appleworks/document/tests/CWTestDocuments.h"

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/StHandleBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace cwtest;
using namespace CWOffsets;

namespace {

// Record sizes and slot offsets depend on the version, so the tests of the file layout loop over
// both, and SCOPED_TRACE names the one that failed.
const CWVersion kVersions[] = {CWVersion::kAppleWorks6, CWVersion::kAppleWorks5};

std::string VersionName(CWVersion version)
{
    return version == CWVersion::kAppleWorks6 ? "AppleWorks 6" : "AppleWorks 5";
}

// Builds the document in memory and stores it through the library's own writer. The damage tests
// change the bytes of this file, so they depend on the pieces that SampleCells and MakeDocument
// put into it.
std::vector<UInt8> SampleFile(CWVersion version)
{
    auto document = MakeDocument(version, SampleCells());
    return Write(*document);
}

// The record of the cell at (row, column) in a read document, or empty.
std::vector<UInt8> CellBytes(const CWDocument& document, UInt32 row, UInt32 column)
{
    // Walks down the slots: sheet, column table, column list, chunk, cell. Rows and columns count
    // from 0 here, so (0, 0) is A1.
    Handle sheet = document.MainSpreadsheet();
    Handle table = document.SlotBlock(sheet, kSSColumnTable);
    Handle list = document.SlotBlock(table, CWCells::ColumnSlot(column));
    if (!list)
        return {};
    // The list stores its chunks from FirstChunk on, so the slot is relative to that number: with
    // a first chunk of 2, chunk 3 lies in slot 1.
    const UInt32 chunk = row / CWCells::kRowsPerChunk;
    Handle cells = document.SlotBlock(list, CWCells::ChunkSlot(chunk - CWCells::FirstChunk(list)));
    // An offset of 0 stands for a row without a cell, and a missing chunk is treated the same way.
    const UInt16 offset = cells ? CWCells::CellOffset(cells, row % CWCells::kRowsPerChunk) : 0;
    if (offset == 0)
        return {};
    const CWCells::Cell cell = CWCells::CellAt(cells, offset);
    // The six bytes before the data belong to the record as well: a 16-bit length, the type, one
    // byte, and a 16-bit style. The length leaves out its own two bytes, so a 2-byte integer has
    // length 6 and a record of 8 bytes.
    return std::vector<UInt8>(cell.data - 6, cell.data + cell.dataLength);
}

// The continuation offset: the field whose value is the position right after it.
size_t ContinuationField(const std::vector<UInt8>& file)
{
    // The search goes byte by byte because the field need not be aligned, and the first match
    // wins. A field at 300 would hold 304. A result of 0 can only mean that nothing was found, as
    // the search starts at 20.
    for (size_t i = 20; i + 4 <= file.size(); ++i) {
        if (GetBigU32(file.data() + i) == i + 4)
            return i;
    }
    return 0;
}

// Puts five filler bytes between the continuation field and the position it gives, then moves that
// position past them. A field at 300 then holds 309.
void SkipFiveBytes(std::vector<UInt8>& file)
{
    const size_t field = ContinuationField(file);
    // The bytes behind the gap move up by five, but the absolute offsets stored in the extension
    // table stay as they were. The header test expects such a file to be read all the same.
    file.insert(file.begin() + std::ptrdiff_t(field + 4), 5, 0xEE);
    PutBigU32(file.data() + field, UInt32(field + 4 + 5));
}

} // namespace

TEST(CWTab, InsertsGrowsAndTrims)
{
    // The 20 bytes are a 12-byte header, 4 extra header bytes and room for one 4-byte element.
    StHandleBlock tab(CWTab::NewTab(4, 12 + 4 + 4, 1));
    ASSERT_TRUE(tab.IsValid());
    EXPECT_EQ(CWTab::Extra(tab), 4);
    const UInt8 a[4] = {1, 1, 1, 1}, b[4] = {2, 2, 2, 2}, c[4] = {3, 3, 3, 3};
    // An index of 0xFFFF asks for the element to be appended. InsertTab writes the position it
    // used back into the variable, so it has to be set again before the next append.
    UInt16 index = 0xFFFF;
    ASSERT_TRUE(CWTab::InsertTab(tab, a, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(GetHandleSize(tab), 20) << "the new tab's one spare slot takes the first element";
    EXPECT_EQ(CWBytes::U16(tab, 2), 0xFFFF);
    index = 0xFFFF;
    ASSERT_TRUE(CWTab::InsertTab(tab, b, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetHandleSize(tab), 12 + 4 + 4 * 5) << "grows by four elements";
    // Five slots less the two elements now in use leave three spare ones.
    EXPECT_EQ(CWBytes::U16(tab, 4), 3);
    EXPECT_EQ(CWBytes::U16(tab, 2), 1) << "the marker keeps the count before the insertion";
    // Inserting at 0 moves the two older elements up, so the order becomes c, a, b and the first
    // bytes read 3, 1, 2.
    index = 0;
    ASSERT_TRUE(CWTab::InsertTab(tab, c, index));
    EXPECT_EQ(CWTab::Count(tab), 3);
    EXPECT_EQ(CWBytes::U8(tab, CWTab::ElementOffset(tab, 0)), 3);
    EXPECT_EQ(CWBytes::U8(tab, CWTab::ElementOffset(tab, 1)), 1);
    EXPECT_EQ(CWBytes::U8(tab, CWTab::ElementOffset(tab, 2)), 2);

    // Setting the size to the count gives back the spare slots: three elements need 12 + 4 + 12 =
    // 28 bytes, the spare count drops to 0 and the marker returns to 0xFFFF.
    ASSERT_TRUE(CWTab::SetTabSize(tab, CWTab::Count(tab)));
    EXPECT_EQ(GetHandleSize(tab), 12 + 4 + 12);
    EXPECT_EQ(CWBytes::U16(tab, 4), 0);
    EXPECT_EQ(CWBytes::U16(tab, 2), 0xFFFF);
    ASSERT_TRUE(CWTab::SetTabSize(tab, 0));
    EXPECT_EQ(GetHandleSize(tab), 16) << "an empty tab keeps its headers";
    // A null tab counts as resized without doing anything, but nothing can be inserted into it.
    EXPECT_TRUE(CWTab::SetTabSize(nullptr, 3));
    EXPECT_FALSE(CWTab::InsertTab(nullptr, a, index));
}

TEST(CWTab, ElementsOutsideTheBlockAreDamage)
{
    // One element of four bytes, so the block is 16 bytes long and index 1 is already outside.
    StHandleBlock tab(MakeTab(4, 0, {1, 2, 3, 4}));
    EXPECT_NO_THROW(CWTab::ElementOffset(tab, 0));
    EXPECT_THROW(CWTab::ElementOffset(tab, 1), LException);
    // A count that claims more than the block holds: inserting measures the block itself.
    CWBytes::Put16(tab, 0, 3);
    // Element 2 would lie at 12 + 2 * 4 = 20, beyond the 16 bytes, although the false count of 3
    // allows it.
    EXPECT_THROW(CWTab::CountedElementOffset(tab, 2), LException);
    UInt16 index = 0xFFFF;
    const UInt8 e[4] = {9, 9, 9, 9};
    // The new element goes to position 3, after the three the count claims. The block therefore
    // has to grow from 16 to at least 28 bytes before anything is written at offset 24.
    ASSERT_TRUE(CWTab::InsertTab(tab, e, index));
    EXPECT_EQ(index, 3);
    EXPECT_GE(GetHandleSize(tab), 12 + 4 * 4);
}

TEST(CWDocument, BlocksBelongToTheDocument)
{
    CWDocument document(CWVersion::kAppleWorks6);
    Handle record = CWBytes::NewCleared(16);
    // Once adopted, a block is known by its number. Slots in records hold such numbers rather than
    // handles, with 0 for an empty slot.
    const UInt32 number = document.Adopt(record);
    document.SetSlot(record, 4, MakeBlock({1, 2}));
    EXPECT_NE(CWBytes::U32(record, 4), 0u);
    EXPECT_EQ(Bytes(document.SlotBlock(record, 4)), (std::vector<UInt8>{1, 2}));
    // A slot outside its record is damage, and the block is still released with the document.
    EXPECT_THROW(document.SetSlot(record, 14, MakeBlock({3})), LException);
    // A value the table never gave is no block.
    CWBytes::Put32(record, 8, 0x7FFFFFFF);
    EXPECT_EQ(document.SlotBlock(record, 8), nullptr);
    // TakeSlot hands the block to the caller and clears the slot, so StHandleBlock has to release
    // it here.
    StHandleBlock taken(document.TakeSlot(record, 4));
    EXPECT_TRUE(taken.IsValid());
    EXPECT_EQ(CWBytes::U32(record, 4), 0u);
    // After this the record handle must not be used again; its number answers with null.
    document.Dispose(number);
    EXPECT_EQ(document.Block(number), nullptr);
    // Data sets are numbered from 1. Index 0 names none, and index 1 is past the end of a document
    // that has none yet.
    EXPECT_EQ(document.GetDSetByIndex(0), nullptr);
    EXPECT_EQ(document.GetDSetByIndex(1), nullptr);
}

TEST(CWFileLayout, WrittenDocumentsReadBackEqual)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(VersionName(version));
        // The first file comes from a document built in memory, the second from one that was read.
        // Their block numbers may differ, so only the sizes are compared.
        const std::vector<UInt8> first = SampleFile(version);
        CWDocument read(version);
        ASSERT_EQ(Read(first, read), 0);
        const std::vector<UInt8> second = Write(read);
        EXPECT_EQ(second.size(), first.size()) << "only the slots' block numbers may differ";
        // From here on both documents got their block numbers from the reader, so the two files
        // have to agree byte for byte.
        CWDocument again(version);
        ASSERT_EQ(Read(second, again), 0);
        EXPECT_EQ(Write(again), second);

        const CWLayout& layout = read.Layout();
        // The AppleWorks 6 sample has one data set more, the one whose presentation list is
        // damaged in a later test.
        EXPECT_EQ(read.DataSetCount(), layout.IsSix() ? 8u : 7u);
        Handle sheet = read.MainSpreadsheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(CWBytes::U8(sheet, layout.ssWidths + 1), 50);
        EXPECT_EQ(CWBytes::U32(sheet, layout.ssDrawDataSet), 2u);
        // Every sample cell comes back with its record.
        for (const TestCell& cell : SampleCells()) {
            SCOPED_TRACE(testing::Message() << "row " << cell.row);
            EXPECT_EQ(CellBytes(read, cell.row, cell.column), cell.record);
        }
        // Row 7 has no cell in column 0, which must give an empty answer instead of a neighbour's
        // record.
        EXPECT_TRUE(CellBytes(read, 7, 0).empty());
        EXPECT_EQ(Bytes(read.SlotBlock(read.MoreDocInfo(), kTitle)), PString("Budget"));
        EXPECT_EQ(CWBytes::U8(read.MoreDocInfo(), kTail), 0x28);
        EXPECT_EQ(CWBytes::U32(read.Window(), kWindowColumns), 4u);
        // Byte 40 lies in the record itself, while the next value lies in a block behind a slot,
        // so both ways of storing are compared.
        EXPECT_EQ(CWBytes::U8(read.DocInfo(), 40), 0x5A);
        EXPECT_EQ(Bytes(read.SlotBlock(read.DocInfo(), layout.docInfoLateSlot)), (std::vector<UInt8>{2, 2, 2}));
        EXPECT_EQ(Bytes(read.SlotBlock(read.MoreDocInfo(), kHiddenInfo)), (std::vector<UInt8>{0x48}));
        // The document preferences and the sheet's pair are checked in version 6 alone. The pair
        // is a block with slots of its own, so its content is two steps away from the sheet.
        if (layout.IsSix()) {
            EXPECT_EQ(CWBytes::U8(read.DocumentPrefs(), 1000), 0x77);
            Handle pair = read.SlotBlock(sheet, kSSPair);
            EXPECT_EQ(Bytes(read.SlotBlock(pair, 0)), (std::vector<UInt8>{9, 9}));
        }

        // The draw layer in memory form: three objects with their blocks.
        Handle draw = read.GetDSetByIndex(2);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(CWTab::Count(draw), 3);
        // In memory the objects have one fixed size and reach their blocks through slots, so
        // object n starts at kDrawHead + n * drawObjectSize. In the file an object's own block can
        // lie between two objects.
        EXPECT_EQ(CWBytes::SizeOf(draw), kDrawHead + 3u * layout.drawObjectSize);
        const size_t picture = kDrawHead;
        EXPECT_EQ(CWBytes::U8(draw, picture + kObjectDataKind), 7);
        EXPECT_EQ(Bytes(read.SlotBlock(draw, picture + kObjectSecond)), (std::vector<UInt8>{7, 7, 7}));
        if (layout.IsSix()) {
            EXPECT_EQ(Bytes(read.SlotBlock(draw, picture + kObjectOwnBlock)), (std::vector<UInt8>{4, 6}));
        }
        // This is the third object. Its data block is a table of entries 208 bytes apart; the
        // first entry's slot is empty and the second one's is filled, so a reader that mixed up
        // the entries would be noticed.
        Handle nine = read.SlotBlock(draw, kDrawHead + 2 * layout.drawObjectSize + kObjectData);
        EXPECT_EQ(read.SlotBlock(nine, layout.kind9EntrySlot), nullptr);
        EXPECT_EQ(Bytes(read.SlotBlock(nine, layout.kind9EntrySlot + 208)), (std::vector<UInt8>{6, 6, 6}));

        // The style sheet with its font map; the tag list's nested block.
        Handle styles = read.StyleSheet();
        ASSERT_NE(styles, nullptr);
        Handle fonts = read.SlotBlock(styles, kFontMap);
        EXPECT_EQ(CWTab::Count(fonts), 2);
        Handle tags = read.SlotBlock(read.MoreDocInfo(), kTagList);
        // The first entry follows the 12-byte tab header and has its slot at offset 6.
        Handle tagBlock = read.SlotBlock(tags, 12 + 6);
        EXPECT_EQ(Bytes(read.SlotBlock(tagBlock, 0)), (std::vector<UInt8>{'t'}));
        Handle entries = read.SlotBlock(styles, layout.entryTable);
        // The slot at 52 leads through two further levels of blocks, while the one right after it,
        // at 56, is empty and has to stay so.
        Handle entry = read.SlotBlock(entries, 52);
        EXPECT_EQ(Bytes(read.SlotBlock(read.SlotBlock(entry, 2), 42)), (std::vector<UInt8>{4, 2}));
        EXPECT_EQ(read.SlotBlock(entries, 56), nullptr);
    }
}

// Files as AppleWorks writes them, built byte by byte: CWMoreDocInfo's tail is 28 bytes there, 32 in
// what this writer stores (as libmwaw reads it); both lead to the same print record, blocks and cells.
TEST(CWFileLayout, ReadsTheFilesAppleWorksWrites)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(VersionName(version));
        CWDocument read(version);
        ASSERT_EQ(Read(AppleWorksFile(version), read), 0);
        const CWLayout& layout = read.Layout();
        EXPECT_EQ(Bytes(read.SlotBlock(read.MoreDocInfo(), kTitle)), PString("Fruit 1999"));
        EXPECT_EQ(Bytes(read.SlotBlock(read.MoreDocInfo(), kAuthor)), PString("Ann"));
        const std::vector<UInt8> print = Bytes(read.SlotBlock(read.DocInfo(), layout.docInfoLateSlot));
        ASSERT_EQ(print.size(), 120u) << "the print record follows the 28 bytes";
        // A reader that took 32 bytes for the tail would start the print record four bytes late
        // and miss this first word.
        EXPECT_EQ(GetBigU16(print.data()), 3);
        EXPECT_EQ(CWTab::Count(read.SlotBlock(read.MoreDocInfo(), kPalette)), 8);
        EXPECT_EQ(read.DataSetCount(), 1u);
        ASSERT_NE(read.MainSpreadsheet(), nullptr);
        // The length of 10 covers the type, one byte, the style (1) and the string with its length
        // byte: 1 + 1 + 2 + 6.
        EXPECT_EQ(CellBytes(read, 0, 0), (std::vector<UInt8>{0, 10, CWCells::kText, 0, 0, 1, 5, 'F', 'r', 'u', 'i', 't'}));
        EXPECT_EQ(CellBytes(read, 1, 1), (std::vector<UInt8>{0, 6, CWCells::kShortInteger, 0, 0, 0, 0, 42}));
        const std::vector<UInt8> date = CellBytes(read, 3, 1);
        // Six bytes of cell header and a 10-byte extended number.
        ASSERT_EQ(date.size(), 16u);
        // From the start of 1904 to the start of 2000 there are 96 * 365 + 24 leap days = 35064
        // days, so the last day of 1999 is 35063.
        EXPECT_EQ(CWCells::ExtendedToDouble(date.data() + 6), kAppleWorksFileDate);
        // 100000 does not fit 16 bits, so the record has six header bytes and four of data.
        EXPECT_EQ(CellBytes(read, 1, 2).size(), 10u) << "a 32-bit integer";
        ASSERT_NE(read.StyleSheet(), nullptr);
        EXPECT_EQ(CWTab::Count(read.StyleSheet()), 3);
        EXPECT_EQ(CWTab::Count(read.SlotBlock(read.StyleSheet(), kFontMap)), 2);
    }
}

TEST(CWFileLayout, ChunksAndExtensionTableAsWritten)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(VersionName(version));
        const std::vector<UInt8> file = SampleFile(version);
        const bool six = version == CWVersion::kAppleWorks6;
        // The table's own entry also spells this tag, but it lies inside the table, so the first
        // match is the chunk itself.
        const size_t table = Find(file, "ETBL");
        ASSERT_NE(table, std::string::npos);
        const UInt32 length = GetBigU32(file.data() + table + 4);
        // Each entry takes 8 bytes and the closing part 16: twelve entries give 96 + 16 = 112, and
        // ten give 80 + 16 = 96.
        EXPECT_EQ(length, six ? 112u : 96u);
        EXPECT_EQ(table + 8 + length, file.size()) << "the magic ID ends the file";
        const char* order[] = {"DSUM", "HDNI", "STYL", "MCRO", "oBlN", "BBAR", "MARK", "WMBT", "SNAP", "TNAM", "FNTM",
            "ETBL"};
        size_t entry = table + 8;
        for (const char* tag : order) {
            // The AppleWorks 5 table has no entries for these two tags. The entry position must
            // not move on for them, or all later comparisons would be 8 bytes off.
            if (!six && (std::strcmp(tag, "SNAP") == 0 || std::strcmp(tag, "TNAM") == 0))
                continue;
            EXPECT_EQ(std::memcmp(file.data() + entry, tag, 4), 0) << tag;
            // An entry is a tag and an absolute position in the file, where the chunk with the
            // same tag has to start.
            const UInt32 at = GetBigU32(file.data() + entry + 4);
            EXPECT_EQ(std::memcmp(file.data() + at, tag, 4), 0) << tag;
            entry += 8;
        }
        // The section length of the spreadsheet counts its own four bytes.
        EXPECT_EQ(file[0], six ? 6 : 5);
        EXPECT_EQ(GetBigU32(file.data() + 4), 'BOBO');
    }
}

// libmwaw takes a format's font field for a font number (it meets the formats before the style sheet's
// font map, whose position the field gives) and names font numbers from an 'FNTM' chunk of the
// extension table: after its tag, a tab of 72-byte elements {u16 number, u16 number, 4 bytes of 0,
// length byte and name}. The chunk names each position of the font map; the reader passes over it.
TEST(CWFileLayout, FontNamesChunkNamesEachPositionOfTheFontMap)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(VersionName(version));
        const std::vector<UInt8> file = SampleFile(version);
        // The extension table's entry for the chunk, the last before its own.
        const size_t table = Find(file, "ETBL");
        ASSERT_NE(table, std::string::npos);
        // Counted from the end: 16 closing bytes, then the two last entries of 8 bytes each, FNTM
        // and ETBL.
        const size_t entry = file.size() - 16 - 16;
        ASSERT_EQ(std::memcmp(file.data() + entry, "FNTM", 4), 0);
        const size_t chunk = GetBigU32(file.data() + entry + 4);
        ASSERT_EQ(std::memcmp(file.data() + chunk, "FNTM", 4), 0);
        const UInt8* tab = file.data() + chunk + 8;
        EXPECT_EQ(GetBigU32(file.data() + chunk + 4), 12u + 2 * 72) << "the header and two elements";
        EXPECT_EQ(GetBigU16(tab), 2) << "count";
        EXPECT_EQ(GetBigU16(tab + 6), 72) << "element size";
        EXPECT_EQ(GetBigU16(tab + 8), 0) << "no extra header";
        // PString fills the names up to 64 bytes, which together with the two numbers and the four
        // zero bytes makes an element of 72.
        const std::vector<std::vector<UInt8>> names = {PString("Geneva", 64), PString("Times", 64)};
        for (UInt16 i = 0; i < 2; ++i) {
            const UInt8* element = tab + 12 + 72 * i;
            EXPECT_EQ(GetBigU16(element), i);
            EXPECT_EQ(GetBigU16(element + 2), i);
            EXPECT_EQ(GetBigU32(element + 4), 0u);
            EXPECT_EQ(std::vector<UInt8>(element + 8, element + 72), names[i]);
        }
        EXPECT_EQ(chunk + 8 + 12 + 2 * 72, table) << "the extension table follows";
        CWDocument read(version);
        ASSERT_EQ(Read(file, read), 0);
        // The size would grow if the reader kept the chunk it met and the writer then added a new
        // one beside it.
        EXPECT_EQ(Write(read).size(), file.size()) << "one chunk, written again from the font map";
    }
}

TEST(CWFileLayout, StyleSheetlessDocumentWritesAnEmptyChunk)
{
    auto document = MakeDocument(CWVersion::kAppleWorks6, {});
    // Disposing of the slot also clears it, so the writer meets a document without a style sheet.
    document->DisposeSlot(document->MoreDocInfo(), kStyleSheet);
    const std::vector<UInt8> file = Write(*document);
    const size_t styl = Find(file, "STYL");
    ASSERT_NE(styl, std::string::npos);
    // The chunk is still written, with 8 bytes of content whose second long is 0. Reading it must
    // give no style sheet at all, not an empty one.
    EXPECT_EQ(GetBigU32(file.data() + styl + 4), 8u);
    EXPECT_EQ(GetBigU32(file.data() + styl + 12), 0u);
    CWDocument read(CWVersion::kAppleWorks6);
    ASSERT_EQ(Read(file, read), 0);
    EXPECT_EQ(read.StyleSheet(), nullptr);
}

TEST(CWFileLayout, HeaderAndTrailerChecks)
{
    struct Case {
        const char* what;
        CWVersion version;
        std::function<void(std::vector<UInt8>&)> change;
        SInt32 expected;
    };
    // A wrong version, creator or closing part means the file is not an AppleWorks document of
    // that version, while a bad continuation means a damaged one; the two have different error
    // codes. Position 20 lies before the end of the continuation field, so it would lead
    // backwards. 0x7FFFFFF0 is still positive as a signed number, so it tests the file's end and
    // not the sign.
    const Case cases[] = {
        {"AppleWorks 6 ignores the last four bytes", CWVersion::kAppleWorks6,
            [](std::vector<UInt8>& f) { f[f.size() - 1] = 0; }, 0},
        {"AppleWorks 5 checks the last four bytes", CWVersion::kAppleWorks5,
            [](std::vector<UInt8>& f) { f[f.size() - 1] = 0; }, kCWErrNotAppleWorks},
        {"no magic ID at the end", CWVersion::kAppleWorks6,
            [](std::vector<UInt8>& f) { f[f.size() - 9] = 0; }, kCWErrNotAppleWorks},
        {"another creator", CWVersion::kAppleWorks6, [](std::vector<UInt8>& f) { f[4] = 'X'; }, kCWErrNotAppleWorks},
        {"another version", CWVersion::kAppleWorks6, [](std::vector<UInt8>& f) { f[0] = 5; }, kCWErrNotAppleWorks},
        {"a sub-version never fails", CWVersion::kAppleWorks6, [](std::vector<UInt8>& f) { f[1] = 0x42; }, 0},
        {"extra bytes before the continuation are skipped", CWVersion::kAppleWorks6, SkipFiveBytes, 0},
        {"a continuation backwards", CWVersion::kAppleWorks6,
            [](std::vector<UInt8>& f) { PutBigU32(f.data() + ContinuationField(f), 20); }, kErrNotReadable},
        {"a continuation past the end", CWVersion::kAppleWorks6,
            [](std::vector<UInt8>& f) { PutBigU32(f.data() + ContinuationField(f), 0x7FFFFFF0); }, kErrNotReadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UInt8> file = SampleFile(c.version);
        if (c.change)
            c.change(file);
        CWDocument document(c.version);
        EXPECT_EQ(Read(file, document), c.expected);
    }
}

TEST(CWFileLayout, HeaderFlagFollowsTheSubVersion)
{
    // Sub-versions 2 and 4 give 0, while 7, 9 and 0xFF give 1. The cases leave open what 5 and 6
    // give.
    for (const auto& [subVersion, flag] : {std::pair<UInt8, UInt8>{2, 0}, {4, 0}, {0xFF, 1}, {7, 1}, {9, 1}}) {
        std::vector<UInt8> file = SampleFile(CWVersion::kAppleWorks6);
        file[1] = subVersion;
        LHandleStream stream(MakeBlock(file));
        // The flag belongs to the reader and not to the document, so the test drives CWFileIO
        // itself.
        CWFileIO reader(stream, CWVersion::kAppleWorks6);
        CWDocument document(CWVersion::kAppleWorks6);
        reader.ReadDoc(document);
        EXPECT_EQ(reader.HeaderFlag(), flag) << int(subVersion);
    }
}

TEST(CWFileLayout, CheckDocumentAnswersTheKind)
{
    const std::vector<UInt8> file = SampleFile(CWVersion::kAppleWorks5);
    LHandleStream stream(MakeBlock(file));
    EXPECT_EQ(CWFileIO(stream, CWVersion::kAppleWorks5).CheckDocument(true), kCWSpreadsheetKind);
    // The second check gets a stream of its own, so it starts at the beginning of the file. With
    // the wrong version CheckDocument throws instead of answering a kind.
    LHandleStream again(MakeBlock(file));
    EXPECT_THROW(CWFileIO(again, CWVersion::kAppleWorks6).CheckDocument(true), LException);
}

namespace {

// Where the pieces of a written sample file lie.
size_t DataSet(const std::vector<UInt8>& file, size_t n)
{
    // The count starts at 0, so DataSet(file, 1) is the data set that GetDSetByIndex(2) returns
    // after reading.
    return Find(file, "DSET", n);
}

size_t RecordByte(const std::vector<UInt8>& file, size_t dataSet, size_t offset)
{
    // The record starts after the 4-byte tag and the 4-byte length.
    return DataSet(file, dataSet) + 8 + offset;
}

void Set16(std::vector<UInt8>& file, size_t at, UInt16 value)
{
    PutBigU16(file.data() + at, value);
}

void Set32(std::vector<UInt8>& file, size_t at, UInt32 value)
{
    PutBigU32(file.data() + at, value);
}

// The chunk of column 0 and the offset of a row's cell in it.
size_t Chunk(const std::vector<UInt8>& file)
{
    return Find(file, "CHNK");
}

size_t CellAt(const std::vector<UInt8>& file, UInt32 row)
{
    const size_t chunk = Chunk(file);
    // The offsets are 16-bit numbers from byte 12 of the chunk on and count from the chunk's tag.
    // Row 3 has its offset at 12 + 2 * 3 = 18.
    return chunk + GetBigU16(file.data() + chunk + 12 + 2 * row);
}

} // namespace

TEST(CWFileLayout, DamagedFilesAreRefused)
{
    struct Case {
        const char* fault;
        // The layout is passed along because some positions depend on it, such as the tag list's
        // count, which is found by going back over one entry of tagEntrySize bytes.
        std::function<void(std::vector<UInt8>&, const CWLayout&)> damage;
    };
    // Each case spoils one count, length, kind or offset and leaves the rest of the file as it
    // was, so the refusal can be traced to that value. 0x7FFFFFF0 is a huge positive length and
    // 0xFFFFFFF0 is -16 when taken as signed, so both ends of a length check are tried. In a cell,
    // byte 6 is the first byte of data: the length of a text, or the result type of a formula,
    // whose own length follows at 7.
    const Case cases[] = {
        {"a block longer than the file",
            [](auto& f, auto&) { Set32(f, Find(f, "\x06" "Budget") - 4, 0x7FFFFFF0); }},
        {"a window count beyond the file", [](auto& f, auto&) { Set16(f, 20, 0x7FFF); }},
        {"LOM data beyond the file",
            [](auto& f, auto&) { Set32(f, ContinuationField(f) + 4, 0x7FFFFFF0); }},
        {"negative LOM data", [](auto& f, auto&) { Set32(f, ContinuationField(f) + 4, 0xFFFFFFF0); }},
        {"column table's highest column beyond its slots",
            [](auto& f, auto&) { Set16(f, Find(f, "TBL!") + 4, 0xFFFF); }},
        {"column list ending before it starts",
            [](auto& f, auto&) { Set16(f, Find(f, "COLM") + 4, 5); }},
        {"column list with more chunks than slots",
            [](auto& f, auto&) { Set16(f, Find(f, "COLM") + 6, 0x1000); }},
        {"cell offset past the chunk", [](auto& f, auto&) { Set16(f, Chunk(f) + 12, 0xFFF0); }},
        {"cell offset into the chunk's header", [](auto& f, auto&) { Set16(f, Chunk(f) + 12, 20); }},
        {"cell length past the chunk", [](auto& f, auto&) { Set16(f, CellAt(f, 0), 0x7FFF); }},
        {"cell length below its header", [](auto& f, auto&) { Set16(f, CellAt(f, 0), 2); }},
        {"text longer than its cell", [](auto& f, auto&) { f[CellAt(f, 1) + 6] = 200; }},
        {"formula result past its cell", [](auto& f, auto&) { Set16(f, CellAt(f, 3) + 7, 0x00F0); }},
        {"formula whose result is a formula", [](auto& f, auto&) { f[CellAt(f, 3) + 6] = 4; }},
        {"spreadsheet record too short",
            [](auto& f, auto&) { f[RecordByte(f, 3, kDataSetKind)] = kCWSpreadsheetKind; }},
        {"draw layer without its entry table",
            [](auto& f, auto&) { Set32(f, DataSet(f, 1) + 8 + GetBigU32(f.data() + DataSet(f, 1) + 4), 0); }},
        {"draw layer with more objects than bytes", [](auto& f, auto&) { Set16(f, RecordByte(f, 1, 0), 0x7FFF); }},
        {"word processing with more paragraphs than its block",
            [](auto& f, auto&) { Set16(f, RecordByte(f, 2, 30), 0x0100); }},
        {"word processing with more items than its block",
            [](auto& f, auto&) { Set16(f, RecordByte(f, 2, 24), 0x0100); }},
        {"tag list with more entries than its block",
            [](auto& f, auto& layout) { Set16(f, Find(f, "TAG!") - 1 - layout.tagEntrySize - 12, 0x0FFF); }},
        {"style entry table with more entries than slots",
            [](auto& f, auto&) { Set16(f, Find(f, "ENT!") - 12, 0x0FFF); }},
        {"a chunk longer than the file",
            [](auto& f, auto&) { Set32(f, Find(f, "MCRO") + 4, 0x7FFFFFF0); }},
        {"an unknown chunk longer than the file", [](auto& f, auto&) {
             // The position is kept because the tag can no longer be found once it is overwritten.
             // The new tag sends the reader down the path for chunks it does not know, where the
             // length has to be checked too.
             const size_t at = Find(f, "MCRO");
             std::memcpy(f.data() + at, "XXXX", 4);
             Set32(f, at + 4, 0xFFFFFFF0);
         }},
        {"extension table shorter than the magic ID", [](auto& f, auto&) { Set32(f, Find(f, "ETBL") + 4, 8); }},
    };
    for (CWVersion version : kVersions) {
        const std::vector<UInt8> sample = SampleFile(version);
        for (const Case& c : cases) {
            SCOPED_TRACE(VersionName(version) + ": " + c.fault);
            // Every case starts from a new copy, so damage does not add up.
            std::vector<UInt8> file = sample;
            c.damage(file, CWLayoutFor(version));
            CWDocument document(version);
            EXPECT_EQ(Read(file, document), kErrNotReadable);
        }
    }
}

TEST(CWFileLayout, DamageOfOneVersion)
{
    struct Case {
        const char* fault;
        CWVersion version;
        std::function<void(std::vector<UInt8>&)> damage;
    };
    // These faults sit in parts tested with AppleWorks 6 positions. The byte runs searched for
    // below have to occur in the sample, so a change to MakeDocument that touches those blocks
    // needs a change here too.
    const Case cases[] = {
        {"preferences size below its own field", CWVersion::kAppleWorks6,
            [](auto& f) { Set16(f, 20 + 76 + 4 + 2 + 242, 1); }},
        {"a virtual object of an unknown kind", CWVersion::kAppleWorks6,
            [](auto& f) { f[RecordByte(f, 1, kDrawHead + 46 + 4 + 2)] = 18; }}, // the second object, after the first one's block
        {"presentation list longer than the file", CWVersion::kAppleWorks6,
            [](auto& f) { Set32(f, DataSet(f, 7) + 8 + GetBigU32(f.data() + DataSet(f, 7) + 4), 0x10000000); }},
        {"kind-9 table with more entries than bytes", CWVersion::kAppleWorks6,
            [](auto& f) {
                const UInt8 length[] = {0, 0, 0x06, 0x90, 0, 3};
                auto at = std::search(f.begin(), f.end(), std::begin(length), std::end(length));
                // The count of 3 after the 4-byte length becomes 256. At 208 bytes an entry that
                // is 53248 bytes, far more than the 0x690 = 1680 the block has.
                Set16(f, size_t(at - f.begin()) + 4, 0x0100);
            }},
        {"table entries beyond their block", CWVersion::kAppleWorks6,
            [](auto& f) {
                // The TBInfo's slot-66 table: 12 + 16 bytes with one entry.
                const UInt8 table[] = {0, 0, 0, 28, 0, 1, 0xFF, 0xFF, 0, 0, 0, 16};
                auto at = std::search(f.begin(), f.end(), std::begin(table), std::end(table));
                // The count goes from 1 to 9. Nine entries of 16 bytes need 12 + 144 = 156 bytes,
                // but the block has 28.
                Set16(f, size_t(at - f.begin()) + 4, 9);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<UInt8> file = SampleFile(c.version);
        c.damage(file);
        CWDocument document(c.version);
        EXPECT_EQ(Read(file, document), kErrNotReadable);
    }
}

TEST(CWFileLayout, EveryCutFileIsRefused)
{
    for (CWVersion version : kVersions) {
        SCOPED_TRACE(VersionName(version));
        const std::vector<UInt8> file = SampleFile(version);
        // Every seventh length is tried, from an empty file up to just short of the whole one,
        // which keeps the number of reads down.
        for (size_t length = 0; length < file.size(); length += 7) {
            const std::vector<UInt8> cut(file.begin(), file.begin() + std::ptrdiff_t(length));
            CWDocument document(version);
            const SInt32 result = Read(cut, document);
            // Either error will do, since the cut may be met by a failed read or by a check of a
            // length. Success or a wrong-format answer is a failure.
            EXPECT_TRUE(result == kErrNotReadable || result == readErr) << length << ": " << result;
        }
    }
}

TEST(CWFileLayout, FlippedBytesNeverCrash)
{
    // Any result will do; the sanitizers watch every access.
    UInt32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        // The lowest bits of such a generator repeat after a short cycle, so the bottom eight are
        // dropped. The multiplication may overflow, as unsigned arithmetic wraps.
        return seed >> 8;
    };
    for (CWVersion version : kVersions) {
        const std::vector<UInt8> sample = SampleFile(version);
        for (int round = 0; round < 300; ++round) {
            std::vector<UInt8> file = sample;
            // Up to four single bits are flipped. The last 16 bytes are left out because a spoilt
            // closing part could get the file refused before its damaged contents are read.
            for (int flips = 0; flips < 4; ++flips)
                file[next() % (file.size() - 16)] ^= UInt8(1 << (next() % 8));
            CWDocument document(version);
            Read(file, document);
        }
    }
}

TEST(CWCells, CellDataHoldsWhatItsTypeReads)
{
    // Each type at the least length that holds it and one byte less.
    const UInt8 text[] = {3, 'a', 'b', 'c'};
    // Ten zero bytes serve all the types without an inner length; only the number of bytes given
    // to DataFits matters for them.
    const UInt8 number[10] = {};
    // The text result starts at byte 7 and takes three bytes, so the least length is 10; with 9
    // the result's last letter is cut off.
    const UInt8 formula[] = {CWCells::kText, 0, 3, 0, 0, 0, 0, 2, 'o', 'k'}; // 3 bytes of formula, then its text result
    struct Case {
        UInt8 type;
        const UInt8* data;
        size_t least;
    };
    const Case cases[] = {
        {CWCells::kShortInteger, number, 2}, {CWCells::kLongInteger, number, 4}, {CWCells::kExtended, number, 10},
        {CWCells::kText, text, 4}, {CWCells::kBoolean, number, 1}, {CWCells::kError, number, 1},
        {CWCells::kFormula, formula, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_TRUE(CWCells::DataFits(c.type, c.data, c.least));
        EXPECT_FALSE(CWCells::DataFits(c.type, c.data, c.least - 1));
    }
    // A formula whose result is another formula is damage.
    const UInt8 nested[] = {CWCells::kFormula, 0, 0, 0, 0, 0, 0, CWCells::kFormula, 0, 0};
    EXPECT_FALSE(CWCells::DataFits(CWCells::kFormula, nested, sizeof nested));
}
