/*
 * Builds AppleWorks documents in memory as trees of handles, and writes, reads and searches their
 * file bytes. MakeDocument is the root: it fills the info blocks, then appends the data sets in a
 * fixed order, since records refer to each other by 1-based data set number. The smaller builders
 * lay out big-endian bytes in vectors, turn them into handles and hang these into slots of a
 * parent block with SetSlot. Offsets and sizes that differ between the two versions come from the
 * document's CWLayout, or from a branch on IsSix.
 */
#include "plugins/appleworks/document/tests/CWTestDocuments.h"

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWFileIO.h"
#include "plugins/appleworks/document/CWStyles.h"
#include "plugins/appleworks/document/CWTab.h"
#include "plugins/common/SVHandleOutput.h"
#include "toolbox/BigEndian.h"

#include <algorithm>
#include <cstring>
#include <map>

using namespace CWOffsets;

namespace cwtest {

// Grows the vector with zero bytes when the value would not fit, so passing bytes.size() as the
// offset appends it. Pairs and the font map rely on this.
void Put16(std::vector<UInt8>& bytes, size_t offset, UInt16 value)
{
    if (bytes.size() < offset + 2)
        bytes.resize(offset + 2);
    PutBigU16(bytes.data() + offset, value);
}

void Put32(std::vector<UInt8>& bytes, size_t offset, UInt32 value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    PutBigU32(bytes.data() + offset, value);
}

// An empty vector gives a handle of size 0; the copy is skipped then, as data() may be null. The
// caller receives the new handle.
Handle MakeBlock(const std::vector<UInt8>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Copies the block, so the result outlives the handle. A null handle gives an empty vector, the
// same as a block of size 0.
std::vector<UInt8> Bytes(Handle h)
{
    if (!h)
        return {};
    return std::vector<UInt8>(reinterpret_cast<UInt8*>(*h), reinterpret_cast<UInt8*>(*h) + GetHandleSize(h));
}

// A length byte, the text, then zeros up to fieldSize; a longer text widens the field. "Total"
// without a field size gives 6 bytes, "Geneva" with 64 gives the length 6, six letters and 57
// zeros. The text must not exceed 255 characters, because the length is one byte.
std::vector<UInt8> PString(const std::string& text, size_t fieldSize)
{
    std::vector<UInt8> bytes(std::max(fieldSize, text.size() + 1));
    bytes[0] = UInt8(text.size());
    std::memcpy(bytes.data() + 1, text.data(), text.size());
    return bytes;
}

// Lays out the header, the extra bytes and then the elements, so element 0 starts at kHeaderSize +
// extra. Eight bytes of elements of size 4 give a count of 2; an element size of 0 gives a count
// of 0. extraBytes may be shorter than extra, the rest staying zero, but never longer, since it is
// copied into space already sized.
Handle MakeTab(UInt16 elementSize, UInt16 extra, const std::vector<UInt8>& elements, const std::vector<UInt8>& extraBytes)
{
    std::vector<UInt8> bytes(CWTab::kHeaderSize + extra);
    Put16(bytes, 0, UInt16(elementSize ? elements.size() / elementSize : 0));
    Put16(bytes, 2, 0xFFFF);
    Put16(bytes, 6, elementSize);
    Put16(bytes, 8, extra);
    Put16(bytes, 10, 1);
    std::copy(extraBytes.begin(), extraBytes.end(), bytes.begin() + CWTab::kHeaderSize);
    bytes.insert(bytes.end(), elements.begin(), elements.end());
    return MakeBlock(bytes);
}

std::vector<UInt8> CellRecord(UInt8 type, UInt16 style, const std::vector<UInt8>& data)
{
    std::vector<UInt8> record(6);
    // The length leaves out its own two bytes: type, flags and style make 4, then the data. The
    // cell "Hello" has 6 data bytes, so it stores 10 in a record of 12 bytes.
    Put16(record, 0, UInt16(4 + data.size()));
    record[2] = type;
    Put16(record, 4, style);
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

std::vector<TestCell> SampleCells()
{
    std::vector<UInt8> extended(10);
    CWCells::DoubleToExtended(2.5, extended.data());
    std::vector<UInt8> formula = {CWCells::kLongInteger, 0, 2, 0xAA, 0xBB, 0, 0, 0, 0, 42};
    // Read as big-endian signed integers, the first cell's data is -2 and the last one's 65536. No
    // cell lies in column 1, so the column table keeps an empty slot between two used ones, and
    // row 130 sets the highest row.
    return {
        {0, 0, CellRecord(CWCells::kShortInteger, 0, {0xFF, 0xFE})},
        {1, 0, CellRecord(CWCells::kText, 1, {5, 'H', 'e', 'l', 'l', 'o'})},
        {2, 0, CellRecord(CWCells::kExtended, 0, extended)},
        {3, 0, CellRecord(CWCells::kFormula, 0, formula)},
        {4, 0, CellRecord(CWCells::kBoolean, 0, {1, 0})},
        {5, 0, CellRecord(CWCells::kError, 0, {2, 0})},
        {6, 0, CellRecord(CWCells::kEmpty, 1, {})},
        {130, 2, CellRecord(CWCells::kLongInteger, 0, {0, 1, 0, 0})},
    };
}

namespace {

// The column table and its lists and chunks, from the cells.
Handle MakeColumnTable(CWDocument& document, const std::vector<TestCell>& cells)
{
    // Ordered maps, so that begin and rbegin below give the lowest and highest chunk of a column.
    // Cells within a chunk keep the order in which they were passed.
    std::map<UInt32, std::map<UInt32, std::vector<const TestCell*>>> columns; // column, chunk, cells
    UInt32 highestColumn = 0, highestRow = 0;
    for (const TestCell& cell : cells) {
        columns[cell.column][cell.row / CWCells::kRowsPerChunk].push_back(&cell);
        highestColumn = std::max(highestColumn, cell.column);
        highestRow = std::max(highestRow, cell.row);
    }
    // The slot offset one past the last column is the size of the whole table. It has room for 256
    // columns even with few cells or none, and for more if a cell lies further right.
    Handle table = CWBytes::NewCleared(CWCells::ColumnSlot(std::max<UInt32>(256, highestColumn + 1)));
    CWBytes::Put32(table, 0, 'TBL!');
    CWBytes::Put16(table, 4, UInt16(highestColumn));
    CWBytes::Put16(table, 6, UInt16(highestRow));
    for (const auto& [column, chunks] : columns) {
        const UInt32 first = chunks.begin()->first;
        const UInt32 last = chunks.rbegin()->first;
        // The list has a slot for every chunk from first to last, not only the used ones. If a
        // column had cells in chunks 1 and 3 only, it would get three slots, the middle one left
        // null.
        Handle list = CWBytes::NewCleared(CWCells::ChunkSlot(last - first + 1));
        CWBytes::Put32(list, 0, CWCells::kColumnTag);
        CWBytes::Put16(list, 4, UInt16(first));
        CWBytes::Put16(list, 6, UInt16(last));
        for (const auto& [number, chunkCells] : chunks) {
            std::vector<UInt8> chunk(CWCells::kChunkHeader);
            Put32(chunk, 0, CWCells::kChunkTag);
            Put16(chunk, 4, UInt16(chunkCells.size()));
            for (const TestCell* cell : chunkCells) {
                // Must come before the insert: the chunk's current size is the offset at which the
                // record will start. The first record gets kChunkHeader, and rows without a cell
                // keep offset 0.
                Put16(chunk, 12 + 2 * (cell->row % CWCells::kRowsPerChunk), UInt16(chunk.size()));
                chunk.insert(chunk.end(), cell->record.begin(), cell->record.end());
            }
            // The used size is taken before padding, because the free bytes are the difference. A
            // chunk shorter than kChunkStep is filled with zeros up to it; a longer one keeps its
            // size and has 0 bytes free. These fields are 16 bits wide, which limits the size of a
            // chunk.
            const size_t used = chunk.size();
            chunk.resize(std::max<size_t>(CWCells::kChunkStep, used));
            Put16(chunk, 6, UInt16(chunk.size()));
            Put16(chunk, 8, UInt16(chunk.size() - used));
            Put16(chunk, 10, UInt16(chunk.size() - used));
            // Slots count from the column's first chunk, not from chunk 0, so a reader needs the
            // first number stored at offset 4 to find a row.
            document.SetSlot(list, CWCells::ChunkSlot(number - first), MakeBlock(chunk));
        }
        document.SetSlot(table, CWCells::ColumnSlot(column), list);
    }
    return table;
}

// Joins the pairs into 4-byte elements for MakeTab: {5, 30} becomes 0, 5, 0, 30.
std::vector<UInt8> Pairs(std::initializer_list<std::pair<UInt16, UInt16>> pairs)
{
    std::vector<UInt8> bytes;
    for (const auto& [a, b] : pairs) {
        Put16(bytes, bytes.size(), a);
        Put16(bytes, bytes.size(), b);
    }
    return bytes;
}

Handle MakeSpreadsheet(CWDocument& document, const std::vector<TestCell>& cells)
{
    const CWLayout& layout = document.Layout();
    Handle record = CWBytes::NewCleared(layout.ssMinimumSize);
    CWBytes::Put16(record, 6, 4);
    // Declares everything after the tab header as extra bytes. The count stays 0, so the record
    // reads as a tab without elements that ends at ssMinimumSize.
    CWBytes::Put16(record, 8, UInt16(layout.ssMinimumSize - CWTab::kHeaderSize));
    CWBytes::Put8(record, kDataSetKind, kCWSpreadsheetKind);
    // Just large enough for the sample cell at row 130, column 2, counted from 0.
    CWBytes::Put16(record, kSSRows, 131);
    CWBytes::Put16(record, kSSColumns, 3);
    CWBytes::Put16(record, layout.ssDefaultStyle, 0);
    CWBytes::Put16(record, layout.ssColumnWidth, 64);
    CWBytes::Put16(record, layout.ssRowHeight, 16);
    for (size_t i = 0; i < 256; ++i)
        CWBytes::Put8(record, layout.ssWidths + i, 32);
    CWBytes::Put8(record, layout.ssWidths + 1, 50);
    // The draw layer must be the second data set that MakeDocument appends; changing the order
    // there breaks this reference.
    CWBytes::Put32(record, layout.ssDrawDataSet, 2);
    document.SetSlot(record, kSSColumnTable, MakeColumnTable(document, cells));
    document.SetSlot(record, layout.ssColumnStyles, MakeTab(4, 0, Pairs({{1, 1}})));
    // Each pair is a row and its value: rows 2 and 5 take style 1, and in the next tab row 5 gets
    // height 30 and row 7 height 0.
    document.SetSlot(record, layout.ssRowStyles, MakeTab(4, 0, Pairs({{2, 1}, {5, 1}})));
    document.SetSlot(record, layout.ssRowHeights, MakeTab(4, 0, Pairs({{5, 30}, {7, 0}})));
    std::vector<UInt8> name(layout.namedRangeSize);
    name[0] = 9;
    Put32(name, 2, 1);
    std::vector<UInt8> text = PString("Total");
    std::copy(text.begin(), text.end(), name.begin() + 6);
    Put16(name, 70, 1);
    Put16(name, 72, 0);
    // The range runs from (1, 0) to (4, 2) in both versions. AppleWorks 6 has a third 16-bit
    // field, 0xFFFF, after each corner, which moves the second corner from offset 74 to 76.
    if (layout.IsSix()) {
        Put16(name, 74, 0xFFFF);
        Put16(name, 76, 4);
        Put16(name, 78, 2);
        Put16(name, 80, 0xFFFF);
    } else {
        Put16(name, 74, 4);
        Put16(name, 76, 2);
    }
    document.SetSlot(record, layout.ssNamedRanges, MakeTab(layout.namedRangeSize, 4, name));
    document.SetSlot(record, layout.ssFurther1, MakeBlock({1, 2, 3}));
    if (layout.IsSix()) {
        // A block that only holds slots, so its content lies one level deeper than the other
        // blocks of the record.
        Handle pair = CWBytes::NewCleared(8);
        document.SetSlot(pair, 0, MakeBlock({9, 9}));
        document.SetSlot(record, kSSPair, pair);
    } else {
        document.SetSlot(record, 44, MakeBlock({8}));
    }
    return record;
}

Handle MakeDrawLayer(CWDocument& document)
{
    const CWLayout& layout = document.Layout();
    const UInt16 objects = 3;
    Handle record = CWBytes::NewCleared(kDrawHead + size_t(layout.drawObjectSize) * objects);
    CWBytes::Put16(record, 0, objects);
    CWBytes::Put16(record, 6, layout.drawObjectSize);
    // The extra size makes the tab's elements begin at kDrawHead, where the loop-free code below
    // places the three objects one drawObjectSize apart.
    CWBytes::Put16(record, 8, kDrawHead - CWTab::kHeaderSize);
    CWBytes::Put8(record, kDataSetKind, kCWDrawKind);
    // A picture 40 x 20 at (10, 5), one object of kind 7 and one of kind 9.
    size_t object = kDrawHead;
    CWBytes::Put8(record, object, 8);
    // Coordinates are stored times 256: top 10 becomes 2560, bottom 10 + 20 = 30 becomes 7680, and
    // right 5 + 40 = 45 becomes 11520.
    CWBytes::Put32(record, object + kObjectTop, 10 * 256);
    CWBytes::Put32(record, object + kObjectLeft, 5 * 256);
    CWBytes::Put32(record, object + kObjectBottom, 30 * 256);
    CWBytes::Put32(record, object + kObjectRight, 45 * 256);
    // A QuickDraw picture of just its header: the size 10, then the frame's top 0, left 0, bottom
    // 20 and right 40, which agrees with the object's height and width.
    document.SetSlot(record, object + kObjectData, MakeBlock({0, 10, 0, 0, 0, 0, 0, 20, 0, 40}));
    document.SetSlot(record, object + kObjectSecond, MakeBlock({7, 7, 7}));
    if (layout.IsSix())
        document.SetSlot(record, object + kObjectOwnBlock, MakeBlock({4, 6}));
    object += layout.drawObjectSize;
    CWBytes::Put8(record, object, 7);
    document.SetSlot(record, object + kObjectData, MakeBlock({1}));
    object += layout.drawObjectSize;
    CWBytes::Put8(record, object, 9);
    // Three entries of 208 bytes follow the head. Only the middle one gets a block, so entries 0
    // and 2 keep null slots.
    std::vector<UInt8> table(layout.kind9EntrySlot + 3 * 208);
    Put16(table, 0, 3);
    Handle nine = MakeBlock(table);
    document.SetSlot(nine, layout.kind9TableSlot, MakeBlock({5, 5}));
    document.SetSlot(nine, layout.kind9EntrySlot + 208, MakeBlock({6, 6, 6}));
    document.SetSlot(record, object + kObjectData, nine);

    std::vector<UInt8> entries(2 * kDrawEntrySize);
    entries[40] = 1;
    Handle table34 = MakeTab(kDrawEntrySize, 0, entries);
    // The tab has no extra bytes, so its elements start at byte 12, and these two slots are bytes
    // 32 and 36 counted from there.
    document.SetSlot(table34, 12 + 32, MakeTab(2, 0, {0, 1}));
    document.SetSlot(table34, 12 + 36, MakeTab(2, 0, {0, 2, 0, 3}));
    document.SetSlot(record, kDrawEntryTable, table34);
    return record;
}

Handle MakeWordProcessing(CWDocument& document)
{
    const CWLayout& layout = document.Layout();
    // A 78-byte head, of which 12 are the tab header and 66 extra, and one element of 30 bytes.
    // The slot set at 78 is therefore the first field of that element.
    Handle record = CWBytes::NewCleared(78 + 30);
    CWBytes::Put16(record, 0, 1);
    CWBytes::Put16(record, 6, 30);
    CWBytes::Put16(record, 8, 78 - 12);
    CWBytes::Put8(record, kDataSetKind, kCWWordProcessingKind);
    CWBytes::Put16(record, 24, 1);
    CWBytes::Put16(record, 28, 1);
    CWBytes::Put16(record, 30, 2);
    document.SetSlot(record, 36, MakeBlock({1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<UInt8> run(layout.styleInfoSize);
    // The run names style 1 and is otherwise zero, so font, size and style bits have to come from
    // the style sheet.
    Put16(run, CWStyles::kRunStyleNumber, 1);
    document.SetSlot(record, 40, MakeBlock(run));
    std::vector<UInt8> paragraphs(2 * layout.wpEntrySize);
    Put16(paragraphs, 4, 3);
    Put16(paragraphs, layout.wpEntrySize + 4, 1);
    Handle entries44 = MakeBlock(paragraphs);
    // These entries are a bare block without a tab header, so offset 6 lies in the first entry.
    // The second entry has no block of its own.
    document.SetSlot(entries44, 6, MakeBlock({3, 3}));
    document.SetSlot(record, 44, entries44);
    Handle entries32 = MakeBlock(std::vector<UInt8>(10));
    document.SetSlot(entries32, 6, MakeBlock({4}));
    document.SetSlot(record, 32, entries32);
    document.SetSlot(record, 50, MakeTab(2, 0, {0, 9}));
    document.SetSlot(record, 78, MakeBlock({7, 8}));
    return record;
}

// Everything but the kind byte is zero, so all slots are null until the caller sets them. The size
// must reach past kDataSetKind.
Handle MakePlain(SInt8 kind, size_t size)
{
    Handle record = CWBytes::NewCleared(size);
    CWBytes::Put8(record, kDataSetKind, UInt8(kind));
    return record;
}

// The two versions share only the kind: AppleWorks 5 has 42 bytes ending in slots at 34 and 38,
// AppleWorks 6 has 70 bytes with slots at 30, 46 and 66.
Handle MakeKind6(CWDocument& document)
{
    if (!document.Layout().IsSix()) {
        Handle record = MakePlain(kCWKind6, 42);
        document.SetSlot(record, 34, MakeBlock({3}));
        document.SetSlot(record, 38, MakeBlock({4, 4}));
        return record;
    }
    Handle record = MakePlain(kCWKind6, 70);
    document.SetSlot(record, 30, MakeTab(2, 0, {0, 1}));
    document.SetSlot(record, 46, MakeBlock({2}));
    Handle entries = MakeTab(16, 0, std::vector<UInt8>(16));
    // The single 16-byte element starts at 12, so the slots at 12 and 24 are its first and last
    // four bytes.
    document.SetSlot(entries, 12, MakeTab(2, 0, {0, 5}));
    document.SetSlot(entries, 24, MakeBlock({6}));
    document.SetSlot(record, 66, entries);
    return record;
}

Handle MakePresentation(CWDocument& document)
{
    Handle record = MakePlain(kCWPresentationKind, 32);
    Handle slides = CWBytes::NewCleared(16);
    CWBytes::Put32(slides, 0, 11);
    CWBytes::Put32(slides, 4, 12);
    // Only the field at 8 is a slot for a block; 11, 12 and 14 are plain numbers stored in the
    // fields around it.
    document.SetSlot(slides, 8, MakeBlock({13}));
    CWBytes::Put32(slides, 12, 14);
    document.SetSlot(record, 16, slides);
    Handle folders = CWBytes::NewCleared(12);
    CWBytes::Put32(folders, 0, 21);
    document.SetSlot(record, 28, folders);
    return record;
}

// One element of a format table, with a mask of the properties it gives and a mask of those it
// inherits. Wide masks take 32 bits each and end at byte 14, narrow ones 16 bits each and end at
// byte 10. The offsets in values count from the start of the format, so they must lie beyond the
// masks and within size.
std::vector<UInt8> Format(size_t size, UInt32 given, UInt32 inherited, bool wide,
    std::initializer_list<std::pair<size_t, UInt8>> values)
{
    std::vector<UInt8> format(size);
    Put16(format, 0, 0xFFFF);
    Put32(format, 2, 1);
    if (wide) {
        Put32(format, 6, given);
        Put32(format, 10, inherited);
    } else {
        Put16(format, 6, UInt16(given));
        Put16(format, 8, UInt16(inherited));
    }
    for (const auto& [offset, value] : values)
        format[offset] = value;
    return format;
}

Handle MakeStyleSheet(CWDocument& document)
{
    const CWLayout& layout = document.Layout();
    // Style 0: the plain style; style 1: based on style 0, bold 12 pt, right-aligned.
    std::vector<UInt8> styles(2 * size_t(layout.styleSize));
    for (size_t s = 0; s < 2; ++s) {
        const size_t at = s * layout.styleSize;
        Put16(styles, at + 0, 0xFFFF);
        Put32(styles, at + 2, 1);
        Put16(styles, at + 6, 0xFFFF);
        Put16(styles, at + 8, UInt16(s));
        styles[at + 11] = 1;
        // Style 1 names style 0 as its parent; 0xFFFF stands for no parent. Resolving style 1 thus
        // ends after one step.
        Put16(styles, at + 14, s == 1 ? 0 : 0xFFFF);
        Put16(styles, at + 16, 0xFFFF);
        // The fields at 18 and 20 follow the style's number, as the character and cell tables
        // below hold one format for each style. The graphics table holds a single one.
        Put16(styles, at + 18, UInt16(s));
        Put16(styles, at + 20, UInt16(s));
        Put16(styles, at + 22, 0);
        Put16(styles, at + 24, 0);
        Put16(styles, at + 26, layout.IsSix() ? 0 : 0xFFFF);
        if (layout.IsSix())
            Put16(styles, at + 28, 0xFFFF);
    }
    Handle sheet = MakeTab(layout.styleSize, layout.styleSheetExtra, styles);
    document.SetSlot(sheet, kStyleHash, MakeTab(6, 4, {0, 0, 0, 1, 0, 0}));

    const bool six = layout.IsSix();
    const UInt32 allChar = six ? 0x00FFFFFF : 0x0001FFFF;
    std::vector<UInt8> chars = Format(layout.charFormatSize, allChar, 0, true, {{15, 0}, {18, 9}, {19, 0}});
    // 0x17 is what the child gives; the inherited mask is all the other bits, so the two never
    // overlap. With 0x0001FFFF as the full set, 0x1FFE8 is inherited.
    std::vector<UInt8> bold = Format(layout.charFormatSize, 0x17, allChar & ~0x17u, true,
        {{15, 1}, {17, 1}, {18, 12}});
    chars.insert(chars.end(), bold.begin(), bold.end());
    std::vector<UInt8> cells = Format(20, 0x1FFF, 0, false, {{11, 2}});
    // Gives only bit 0x4, the alignment 3 at byte 12, and inherits the rest: 0x4 | 0x1FFB =
    // 0x1FFF. Byte 11 stays 0 here, yet style 1 resolves to 2 decimals from style 0.
    std::vector<UInt8> right = Format(20, 0x4, 0x1FFB, false, {{12, 3}});
    cells.insert(cells.end(), right.begin(), right.end());
    std::vector<UInt8> graphics = Format(28, 0x1FF, 0, false, {{10, 1}, {13, 1}});
    // In the order of the FormatTableSlot numbers, matched by formatSizes. The last two are empty
    // tabs, and formatTableCount decides how many of the five are used.
    const std::vector<UInt8> formatTables[] = {chars, cells, graphics, {}, {}};
    const UInt16 formatSizes[] = {layout.charFormatSize, 20, 28, 10, 10};
    for (UInt16 i = 0; i < layout.formatTableCount; ++i) {
        Handle table = MakeTab(formatSizes[i], 10, formatTables[i]);
        document.SetSlot(table, kFormatHash, MakeTab(6, 4, {}));
        document.SetSlot(sheet, layout.FormatTableSlot(i), table);
    }
    document.SetSlot(sheet, layout.styleNumberMap, MakeTab(2, 4, {0, 0, 0, 1}));
    document.SetSlot(sheet, layout.styleNames, MakeTab(2, 0, {0, 0}));
    document.SetSlot(sheet, layout.keptTab1, MakeTab(2, 0, {}));
    document.SetSlot(sheet, layout.keptTab2, MakeTab(2, 0, {}));
    document.SetSlot(sheet, kKeptTab26, MakeTab(2, 0, {1, 1}));

    std::vector<UInt8> marker(40);
    std::memcpy(marker.data(), "ENT!", 4);
    // The 40 extra bytes begin with the marker, so the elements start at 12 + 40 = 52. Of the two
    // 4-byte elements, the first receives a block below and the second stays null.
    Handle entries = MakeTab(4, 40, std::vector<UInt8>(8), marker);
    Handle entry = CWBytes::NewCleared(10);
    Handle inner = CWBytes::NewCleared(46);
    document.SetSlot(inner, 42, MakeBlock({4, 2}));
    document.SetSlot(entry, 2, inner);
    document.SetSlot(entry, 6, MakeBlock({6}));
    document.SetSlot(entries, 52, entry);
    document.SetSlot(sheet, layout.entryTable, entries);

    std::vector<UInt8> fonts;
    for (const auto& [number, name] : {std::pair<UInt16, std::string>{3, "Geneva"}, {20, "Times"}}) {
        // Each pass appends 2 + 2 + 64 = 68 bytes, which MakeTab divides by kFontMapEntrySize to
        // get the count. The font numbers 3 and 20 differ from the entries' places 0 and 1.
        const size_t at = fonts.size();
        Put16(fonts, at, number);
        Put16(fonts, at + 2, 2);
        std::vector<UInt8> text = PString(name, 64);
        fonts.insert(fonts.end(), text.begin(), text.end());
    }
    document.SetSlot(sheet, kFontMap, MakeTab(kFontMapEntrySize, 4, fonts));
    return sheet;
}

} // namespace

std::unique_ptr<CWDocument> MakeDocument(CWVersion version, const std::vector<TestCell>& cells)
{
    auto document = std::make_unique<CWDocument>(version);
    const CWLayout& layout = document->Layout();
    Handle info = document->DocInfo();
    CWBytes::Put16(info, 0, 1);
    // Data set numbers start at 1, so this names the spreadsheet, which must be appended first.
    CWBytes::Put32(info, layout.docInfoMainDataSet, 1);
    CWBytes::Put8(info, layout.docInfoKind, kCWSpreadsheetKind);
    CWBytes::Put8(info, 40, 0x5A);
    if (layout.docInfoHasInnerBlock)
        document->SetSlot(info, kDocInfoInnerSlot, MakeBlock({1, 1}));
    document->SetSlot(info, layout.docInfoLateSlot, MakeBlock({2, 2, 2}));
    // Null in a version without document preferences, which are then left out.
    if (Handle prefs = document->DocumentPrefs()) {
        CWBytes::Put16(prefs, 0, kDocumentPrefsSize);
        CWBytes::Put8(prefs, 1000, 0x77);
    }
    Handle more = document->MoreDocInfo();
    document->SetSlot(more, kTitle, MakeBlock(PString("Budget")));
    document->SetSlot(more, kAuthor, MakeBlock(PString("Ann")));
    document->SetSlot(more, kFurtherBlock, MakeBlock({4}));
    document->SetSlot(more, kBlock54, MakeBlock({5, 4}));
    document->SetSlot(more, kBlock70, MakeBlock({7, 0}));
    document->SetSlot(more, kHiddenInfo, MakeBlock({0x48}));
    // Entry 0 stays all zero, which is black. Entry 1 starts at byte 16 and has all three colour
    // components full; entry 2 at byte 32 has only the first.
    std::vector<UInt8> palette(3 * 16);
    Put16(palette, 16, 0xFFFF); // white
    Put16(palette, 18, 0xFFFF);
    Put16(palette, 20, 0xFFFF);
    Put16(palette, 32, 0xFFFF); // red
    document->SetSlot(more, kPalette, MakeTab(16, 4, palette));
    CWBytes::Put8(more, kTail, 0x28);
    CWBytes::Put32(document->Window(), kWindowColumns, 4);

    std::vector<UInt8> tags(2 * size_t(layout.tagEntrySize));
    tags[layout.tagEntrySize] = 1;
    std::memcpy(tags.data() + layout.tagEntrySize + 1, "TAG!", 4);
    Handle tagList = MakeTab(layout.tagEntrySize, 0, tags);
    Handle tagBlock = CWBytes::NewCleared(8);
    document->SetSlot(tagBlock, 0, MakeBlock({'t'}));
    // Byte 6 of entry 0, as the tab has no extra bytes. Entry 0 thus carries the block and entry 1
    // the "TAG!" bytes.
    document->SetSlot(tagList, 12 + 6, tagBlock);
    document->SetSlot(more, kTagList, tagList);

    // The order gives the data sets their numbers: the spreadsheet is 1 and the draw layer 2, as
    // the document info and the spreadsheet record state. New data sets belong at the end.
    document->AppendDataSet(MakeSpreadsheet(*document, cells));
    document->AppendDataSet(MakeDrawLayer(*document));
    document->AppendDataSet(MakeWordProcessing(*document));
    document->AppendDataSet(MakePlain(layout.IsSix() ? 7 : kCWPresentationKind, 20));
    document->AppendDataSet(MakeKind6(*document));
    document->AppendDataSet(MakePlain(kCWDatabaseKind, 16));
    Handle paint = MakePlain(kCWPaintKind, 44);
    document->SetSlot(paint, 40, MakeBlock({4, 0}));
    document->AppendDataSet(paint);
    // AppleWorks 6 documents therefore have eight data sets, AppleWorks 5 documents seven.
    if (layout.IsSix())
        document->AppendDataSet(MakePresentation(*document));
    document->SetSlot(more, kStyleSheet, MakeStyleSheet(*document));
    return document;
}

std::vector<UInt8> Write(CWDocument& document)
{
    SVHandleOutput stream;
    CWFileIO(stream, document.Version()).WriteDoc(document);
    // Detaching hands the block to this function, which copies the bytes out before disposing of
    // it.
    Handle written = stream.DetachDataHandle();
    std::vector<UInt8> bytes = Bytes(written);
    DisposeHandle(written);
    return bytes;
}

SInt32 Read(const std::vector<UInt8>& file, CWDocument& document)
{
    // Only an LException becomes an error code; any other exception passes through to the test.
    try {
        LHandleStream stream(MakeBlock(file));
        CWFileIO(stream, document.Version()).ReadDoc(document);
        return 0;
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
}

size_t Find(const std::vector<UInt8>& file, const char* tag, size_t nth)
{
    for (size_t i = 0; i + 4 <= file.size(); ++i) {
        // The count goes down only at a match, because && stops before nth-- otherwise. With nth =
        // 1 the first match lowers it to 0 and the second is returned. The loop condition adds 4
        // to i instead of subtracting from the size, so a file shorter than four bytes gives npos.
        if (std::memcmp(file.data() + i, tag, 4) == 0 && nth-- == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace cwtest
