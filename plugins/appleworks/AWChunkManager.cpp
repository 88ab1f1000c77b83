/*
 * Files each cell as a record reached in three steps: the column table gives the column's list,
 * the list gives the chunk for the row, and a slot in the chunk gives the record's offset.
 * AddCellData is the way in; GetChunkForCell finds or makes the list, InsertChunkInList widens it
 * and fills its slot, and the record goes to the start of the chunk's free room. Lists and chunks
 * can move in memory when they grow, so pointers into them are taken only after growing.
 */
#include "plugins/appleworks/AWChunkManager.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWDocument.h"

#include <cstring>

using namespace CWOffsets;

namespace {

constexpr size_t kCount = 4;
constexpr size_t kSize = 6;
constexpr size_t kFree = 8;
constexpr size_t kFreeAtEnd = 10;
constexpr size_t kFirstFree = CWCells::kChunkStep - CWCells::kChunkHeader;

// MemError is read straight after the resize, before another Memory Manager call can change it.
// Throwing here leaves the caller's size fields still describing the old block.
void Grow(Handle h, size_t size)
{
    SetHandleSize(h, Size(size));
    if (OSErr err = MemError(); err != noErr)
        Throw_(err);
}

} // namespace

AWChunkManager::AWChunkManager(CWDocument& document, Handle info)
    : mDocument(document), mInfo(info), mColumnTable(info ? document.SlotBlock(info, kSSColumnTable) : nullptr)
{
    // Demanding slots for columns 0 to kMaxColumn here lets GetChunkForCell index the table
    // without a check of its own. A null info leaves mColumnTable null as well.
    if (!mInfo || !mColumnTable || CWBytes::SizeOf(mColumnTable) < CWCells::ColumnSlot(kMaxColumn + 1))
        Throw_(err_NilPointer);
}

Handle AWChunkManager::CreateNewChunk()
{
    Handle chunk = CWBytes::NewCleared(CWCells::kChunkStep);
    CWBytes::Put32(chunk, 0, CWCells::kChunkTag);
    CWBytes::Put16(chunk, kSize, UInt16(CWCells::kChunkStep));
    CWBytes::Put16(chunk, kFree, UInt16(kFirstFree));
    CWBytes::Put16(chunk, kFreeAtEnd, UInt16(kFirstFree));
    return chunk;
}

Handle AWChunkManager::InsertChunkInList(Handle list, UInt32 columnSlot, UInt32 chunk)
{
    (void)columnSlot;
    const UInt32 first = CWCells::FirstChunk(list);
    const UInt32 last = CWCells::LastChunk(list);
    if (chunk < first) {
        // Room for the earlier chunks in front: the slots move up.
        const size_t added = first - chunk;
        // The list is 8 bytes of header and 4 bytes a slot. With chunks 2 to 3 present and chunk 0
        // wanted, added is 2 and used is 16: the list grows to 24 bytes, the 8 bytes of slots move
        // up by 8, and the front 8 are cleared.
        const size_t used = CWCells::ChunkSlot(last - first + 1);
        Grow(list, used + 4 * added);
        UInt8* slots = CWBytes::At(list, CWCells::ChunkSlot(0), used - 8 + 4 * added);
        std::memmove(slots + 4 * added, slots, used - 8);
        std::memset(slots, 0, 4 * added);
        CWBytes::Put16(list, 4, UInt16(chunk));
    } else if (chunk > last) {
        // Chunks skipped between the old last and the new one get cleared slots, which must read
        // as having no block until a cell needs them.
        const size_t used = CWCells::ChunkSlot(last - first + 1);
        const size_t wanted = CWCells::ChunkSlot(chunk - first + 1);
        Grow(list, wanted);
        std::memset(CWBytes::At(list, used, wanted - used), 0, wanted - used);
        CWBytes::Put16(list, 6, UInt16(chunk));
    }
    // The first chunk is read again because the branch above may have lowered it.
    const size_t slot = CWCells::ChunkSlot(chunk - CWCells::FirstChunk(list));
    if (Handle existing = mDocument.SlotBlock(list, slot))
        return existing;
    Handle made = CreateNewChunk();
    mDocument.SetSlot(list, slot, made);
    return made;
}

Handle AWChunkManager::GetChunkForCell(UInt32 row, UInt32 column, UInt32& slot)
{
    // With 64 rows a chunk, row 130 falls in chunk 2, slot 2.
    slot = row % CWCells::kRowsPerChunk;
    const UInt32 chunk = row / CWCells::kRowsPerChunk;
    const size_t columnSlot = CWCells::ColumnSlot(column);
    Handle list = mDocument.SlotBlock(mColumnTable, columnSlot);
    if (!list) {
        // Room for the header and one cleared slot. First and last both name this chunk, so
        // InsertChunkInList resizes nothing and just fills the slot.
        list = CWBytes::NewCleared(12);
        mDocument.SetSlot(mColumnTable, columnSlot, list);
        CWBytes::Put32(list, 0, CWCells::kColumnTag);
        CWBytes::Put16(list, 4, UInt16(chunk));
        CWBytes::Put16(list, 6, UInt16(chunk));
    }
    Handle cells = InsertChunkInList(list, UInt32(columnSlot), chunk);
    if (CWBytes::U16(mColumnTable, 4) < column)
        CWBytes::Put16(mColumnTable, 4, UInt16(column));
    if (CWBytes::U16(mColumnTable, 6) < row)
        CWBytes::Put16(mColumnTable, 6, UInt16(row));
    return cells;
}

void AWChunkManager::AddCellData(const AWCellData& cell, UInt32 row, UInt32 column)
{
    if (column > kMaxColumn || row > kMaxRow)
        return;
    UInt32 slot;
    Handle chunk = GetChunkForCell(row, column, slot);

    UInt8 data[10 + 256];
    size_t dataSize = 0;
    UInt8 type = cell.type;
    switch (type) {
    case CWCells::kShortInteger:
        PutBigU16(data, UInt16(cell.value.shortInteger));
        dataSize = 2;
        break;
    case CWCells::kLongInteger:
        PutBigU32(data, UInt32(cell.value.integer));
        dataSize = 4;
        break;
    case CWCells::kExtended:
        CWCells::DoubleToExtended(cell.value.number, data);
        dataSize = 10;
        break;
    case CWCells::kText: {
        if (!cell.value.text.bytes || cell.value.text.length == 0) {
            type = CWCells::kEmpty;
            break;
        }
        const UInt32 length = cell.value.text.length > 255 ? 255 : cell.value.text.length;
        data[0] = UInt8(length);
        std::memcpy(data + 1, cell.value.text.bytes, length);
        dataSize = length + 1;
        // Padding keeps records at even lengths: "ab" takes 3 bytes with its length byte and is
        // padded to 4. The length byte still says 2.
        if (dataSize % 2)
            data[dataSize++] = 0;
        break;
    }
    case CWCells::kBoolean:
    case CWCells::kError:
        data[0] = cell.value.byte;
        data[1] = 0;
        dataSize = 2;
        break;
    default:
        type = CWCells::kEmpty;
        break;
    }

    const size_t recordSize = dataSize + 6;
    // Size and both free counts rise by the same step, so the offset worked out below is unchanged
    // by growing.
    while (CWBytes::U16(chunk, kFreeAtEnd) < recordSize) {
        const size_t size = CWBytes::U16(chunk, kSize);
        Grow(chunk, size + CWCells::kChunkStep);
        std::memset(CWBytes::At(chunk, size, CWCells::kChunkStep), 0, CWCells::kChunkStep);
        CWBytes::Put16(chunk, kSize, UInt16(size + CWCells::kChunkStep));
        CWBytes::Put16(chunk, kFree, UInt16(CWBytes::U16(chunk, kFree) + CWCells::kChunkStep));
        CWBytes::Put16(chunk, kFreeAtEnd, UInt16(CWBytes::U16(chunk, kFreeAtEnd) + CWCells::kChunkStep));
    }
    const UInt16 offset = UInt16(CWBytes::U16(chunk, kSize) - CWBytes::U16(chunk, kFreeAtEnd));
    CWBytes::Put16(chunk, kFree, UInt16(CWBytes::U16(chunk, kFree) - recordSize));
    CWBytes::Put16(chunk, kFreeAtEnd, UInt16(CWBytes::U16(chunk, kFreeAtEnd) - recordSize));
    // Adding a cell again points its slot at the newer record; the earlier one keeps its room and
    // its place in the count.
    CWBytes::Put16(chunk, 12 + 2 * size_t(slot), offset);
    UInt8* record = CWBytes::At(chunk, offset, recordSize);
    // The stored length leaves out its own two bytes: a short integer's record takes 8 bytes and
    // says 6.
    PutBigU16(record, UInt16(recordSize - 2));
    record[2] = type;
    record[3] = 0;
    PutBigU16(record + 4, UInt16(cell.style));
    std::memcpy(record + 6, data, dataSize);
    CWBytes::Put16(chunk, kCount, UInt16(CWBytes::U16(chunk, kCount) + 1));
}
