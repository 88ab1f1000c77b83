// The blocks of a spreadsheet data set: the two blocks of the pair at 40, the
// column table with its column lists and cell chunks, and the tables of
// styles, heights and names.
#include "plugins/appleworks/document/CWFileIO.h"

#include "framework/core/LStream.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWDocument.h"

#include <span>

using namespace CWOffsets;

namespace {

// The slots stored after the column table, in file order.
std::span<const UInt16> LateSlots(const CWLayout& layout)
{
    // The order is that of the file and must not be sorted: each block goes to the slot whose turn
    // it is. The AppleWorks 6 list has one slot more than the other. Both arrays are static, so
    // the span returned stays valid.
    static constexpr UInt16 kSix[] = {60, 52, 56, 320, 324, 374, 432, 414, 418};
    static constexpr UInt16 kFive[] = {64, 56, 60, 324, 328, 368, 406, 410};
    if (layout.IsSix())
        return kSix;
    return kFive;
}

constexpr size_t kPairSize = 8; // the two slots of AppleWorks 6's object at 40

} // namespace

void CWFileIO::ReadSSDSet(CWDocument& document, Handle record)
{
    // The slots below lie at fixed offsets, the highest at 432, so a record that is too short is
    // refused before any of them is used.
    if (CWBytes::SizeOf(record) < mLayout.ssMinimumSize)
        CWBytes::Damaged();
    if (mLayout.IsSix()) {
        // The object is made whatever the record's bytes at 40 say.
        Handle pair = CWBytes::NewCleared(kPairSize);
        // The pair exists only in memory. The file holds just its two blocks, one after the other,
        // with nothing for the pair itself.
        document.SetSlot(record, kSSPair, pair);
        ReadSlot(document, pair, 0);
        ReadSlot(document, pair, 4);
    } else {
        // In this layout the two slots are in the record itself, with no block between.
        ReadSlot(document, record, 40);
        ReadSlot(document, record, 44);
    }
    UInt32 sectionLength;
    UInt16 ignored;
    // Both numbers are read only to get past them; the column table shows by its own slots how
    // much follows.
    mStream >> sectionLength >> ignored;
    ReadColumnTable(document, record);
    for (UInt16 slot : LateSlots(mLayout))
        ReadSlot(document, record, slot);
}

// Reads the column table, then for each column in use its list, followed at once by the cell
// chunks of that list. A slot of 0 in the table or in a list means that the file has no block for
// it.
void CWFileIO::ReadColumnTable(CWDocument& document, Handle record)
{
    ReadSlot(document, record, kSSColumnTable);
    Handle table = document.SlotBlock(record, kSSColumnTable);
    if (!table)
        return;
    const UInt32 highest = CWCells::HighestColumn(table);
    for (UInt32 column = 0; column <= highest; ++column) {
        const size_t slot = CWCells::ColumnSlot(column);
        if (CWBytes::U32(table, slot) == 0)
            continue;
        ReadSlot(document, table, slot);
        Handle list = document.SlotBlock(table, slot);
        if (!list)
            continue;
        // The list is checked before its first and last chunk numbers are used to find slots.
        CWCells::CheckColumnList(list);
        const UInt16 first = CWCells::FirstChunk(list);
        const UInt16 last = CWCells::LastChunk(list);
        // The counter is wider than the 16-bit numbers it runs between. A 16-bit one would wrap
        // round after 65535 and never pass a last chunk of that number.
        for (UInt32 chunk = first; chunk <= last; ++chunk) {
            // Slots are counted from the list's first chunk: if it holds chunks 5 to 7, chunk 6 is
            // in slot 1.
            const size_t chunkSlot = CWCells::ChunkSlot(chunk - first);
            if (CWBytes::U32(list, chunkSlot) == 0)
                continue;
            ReadSlot(document, list, chunkSlot);
            if (Handle cells = document.SlotBlock(list, chunkSlot))
                CWCells::CheckChunk(cells);
        }
    }
}

void CWFileIO::WriteSSDSet(const CWDocument& document, Handle record)
{
    if (mLayout.IsSix()) {
        Handle pair = document.SlotBlock(record, kSSPair);
        // A missing pair is written as two empty blocks, since the reader always reads two.
        WriteBlock(pair ? document.SlotBlock(pair, 0) : nullptr);
        WriteBlock(pair ? document.SlotBlock(pair, 4) : nullptr);
    } else {
        WriteSlot(document, record, 40);
        WriteSlot(document, record, 44);
    }
    // The section's length is known once it is written.
    const SInt32 lengthAt = mStream.GetMarker();
    mStream << UInt32(0) << UInt16(1);
    WriteColumnTable(document, record);
    const SInt32 end = mStream.GetMarker();
    mStream.SetMarker(lengthAt, streamFrom_Start);
    // This length counts its own four bytes and the number after it, unlike that of the style
    // sheet. Without a column table it is 4 + 2 + 4 = 10.
    mStream << UInt32(end - lengthAt);
    // The marker returns to the end so that the late slots follow the section.
    mStream.SetMarker(end, streamFrom_Start);
    for (UInt16 slot : LateSlots(mLayout))
        WriteSlot(document, record, slot);
}

void CWFileIO::WriteColumnTable(const CWDocument& document, Handle record)
{
    Handle table = document.SlotBlock(record, kSSColumnTable);
    WriteBlock(table);
    if (!table)
        return;
    const UInt32 highest = CWCells::HighestColumn(table);
    for (UInt32 column = 0; column <= highest; ++column) {
        Handle list = document.SlotBlock(table, CWCells::ColumnSlot(column));
        // Nothing is written for a column without a list, as the reader passes over its empty
        // slot.
        if (!list)
            continue;
        WriteBlock(list);
        const UInt16 first = CWCells::FirstChunk(list);
        const UInt16 last = CWCells::LastChunk(list);
        for (UInt32 chunk = first; chunk <= last; ++chunk) {
            if (Handle cells = document.SlotBlock(list, CWCells::ChunkSlot(chunk - first)))
                WriteBlock(cells);
        }
    }
}
