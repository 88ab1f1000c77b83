// The blocks that follow the records of draw layers, word processing,
// presentations and tables, and the draw layer's two forms.
#include "plugins/appleworks/document/CWFileIO.h"

#include "framework/core/LStream.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/appleworks/document/CWTab.h"

#include <cstring>

using namespace CWOffsets;

namespace {

// These are values of an object's first byte. They decide which blocks follow for that object in a
// draw layer's data set.
constexpr UInt8 kPictureObject = 8;
constexpr UInt8 kKind9Object = 9;
constexpr UInt8 kMovieObject = 14;
constexpr UInt8 kOLEObject = 15;
constexpr UInt8 kVirtualObject = 18;
// These go into the object at kObjectDataKind and tell what form the block at kObjectData has.
constexpr UInt8 kDataKindJPEG = 6;
constexpr UInt8 kDataKindPICT = 7;
constexpr UInt8 kDataKindPNG = 8;
constexpr UInt16 kKind9EntrySize = 208;
// An item has 8 bytes, a four-byte slot and, for slides only, 4 bytes more: 16 against 12.
constexpr UInt16 kSlideSize = 16;
constexpr UInt16 kFolderSize = 12;

// An index equal to the object count gives the end of the last object, which
// ConvertGRHandleForWriting uses as the size of the layer.
size_t ObjectOffset(const CWLayout& layout, UInt32 index)
{
    return kDrawHead + size_t(layout.drawObjectSize) * index;
}

// Sets the header of a draw layer in memory form: objects of the memory size
// right after the 84-byte head, no spare room.
void NormalizeDrawHeader(const CWLayout& layout, Handle record)
{
    // The object count at 0 stays as it is; only the numbers at 4, 6 and 8 are set. The last one
    // gives the head's size without the kTabHeader bytes.
    CWBytes::Put16(record, 4, 0);
    CWBytes::Put16(record, 6, layout.drawObjectSize);
    CWBytes::Put16(record, 8, kDrawHead - kTabHeader);
}

// The slots of a word-processing record that are read and written alike, in the file's order:
// visit(holder, offset) reads or writes one. A list's own slots come after the slot holding it.
template <class Visit>
void ForEachWPSlot(const CWDocument& document, const CWLayout& layout, Handle record, Visit&& visit)
{
    // The order is that of the file, not of the offsets: the slot at 32 comes after the list at 44
    // and the slots of that list.
    visit(record, 36);
    visit(record, 40);
    visit(record, 44);
    const UInt16 paragraphs = CWBytes::U16(record, 30);
    if (Handle entries = document.SlotBlock(record, 44); entries && paragraphs > 0) {
        for (UInt32 i = 0; i < paragraphs; ++i) {
            const size_t entry = size_t(layout.wpEntrySize) * i;
            // Only an entry whose number at 4 is 3 has a block, in its slot at 6. For the others
            // the file stores nothing, not even an empty block.
            if (CWBytes::S16(entries, entry + 4) == 3)
                visit(entries, entry + 6);
        }
    }
    visit(record, 32);
    // The items are 10 bytes each with the slot at 6, so item 2 has its slot at 26. Here every
    // item is visited, without a test.
    const UInt16 items = CWBytes::U16(record, 24);
    if (Handle entries = document.SlotBlock(record, 32); entries && items > 0) {
        for (UInt32 i = 0; i < items; ++i)
            visit(entries, 10 * size_t(i) + 6);
    }
    visit(record, 50);
}

// The same for a table record: its own slots, then those of its entries.
template <class Visit>
void ForEachTBSlot(const CWDocument& document, Handle record, Visit&& visit)
{
    // The slot at 66 comes last since the blocks of its entries follow it directly.
    for (size_t slot : {30, 38, 42, 46, 66})
        visit(record, slot);
    Handle entries = document.SlotBlock(record, 66);
    if (!entries)
        return;
    const UInt16 count = CWBytes::U16(entries, 0);
    for (UInt32 i = 0; i < count; ++i) {
        // An entry has four slots and is 16 bytes long: the slots of entry 0 lie at 12, 16, 20 and
        // 24, those of entry 1 at 28 to 40.
        for (size_t slot = 12; slot <= 24; slot += 4)
            visit(entries, slot + 16 * size_t(i));
    }
}

} // namespace

// ---------------------------------------------------------------- draw layers

Handle CWFileIO::ConvertGRHandleAfterReading(CWDocument& document, Handle fileForm)
{
    // Makes a new record from the file's form and returns it to the caller. The file form is only
    // read and stays the caller's to dispose of.
    const UInt16 count = CWBytes::U16(fileForm, 0);
    const size_t memorySize = kDrawHead + size_t(count) * mLayout.drawObjectSize;
    if (!mLayout.IsSix()) {
        // The two forms are the same.
        if (CWBytes::SizeOf(fileForm) < memorySize)
            CWBytes::Damaged();
        Handle copy = nullptr;
        // Copies just the head and the counted objects; bytes of the file form after them are left
        // out.
        if (PtrToHand(*fileForm, &copy, long(memorySize)) != noErr)
            Throw_(err_NilPointer);
        NormalizeDrawHeader(mLayout, copy);
        return copy;
    }
    // Each object is 46 bytes and a block of at least its 4-byte length.
    if (CWBytes::SizeOf(fileForm) < kDrawHead
        || (CWBytes::SizeOf(fileForm) - kDrawHead) / (kDrawFileObjectSize + 4) < count)
        CWBytes::Damaged();
    // Two objects need at least 84 + 2 x 50 = 184 bytes in the file form, which the test above has
    // made sure of. The holder frees the new record if a later step throws.
    StHandleBlock memory(CWBytes::NewCleared(memorySize));
    std::memcpy(*memory.Get(), *fileForm, kDrawHead);
    // The two forms are walked at different paces: objects in memory have a fixed size, while in
    // the file each is as long as its block makes it. One with a 10-byte block takes 46 + 4 + 10 =
    // 60 bytes there.
    size_t in = kDrawHead;
    for (UInt32 i = 0; i < count; ++i) {
        const size_t object = ObjectOffset(mLayout, i);
        std::memcpy(CWBytes::At(memory, object, kDrawFileObjectSize), CWBytes::At(fileForm, in, kDrawFileObjectSize),
            kDrawFileObjectSize);
        in += kDrawFileObjectSize;
        const UInt32 length = CWBytes::U32(fileForm, in);
        in += 4;
        // A length of 0 leaves this null, so the object's slot is set to hold no block.
        Handle block = nullptr;
        if (length > 0) {
            const UInt8* bytes = CWBytes::At(fileForm, in, length);
            if (PtrToHand(bytes, &block, long(length)) != noErr)
                Throw_(err_NilPointer);
            in += length;
        }
        document.SetSlot(memory, object + kObjectOwnBlock, block);
    }
    // The head was copied from the file form and its numbers may not fit the objects as they now
    // lie in memory.
    NormalizeDrawHeader(mLayout, memory);
    return memory.Release();
}

// Builds the file form in a new handle for the caller and leaves the memory form unchanged. The
// head is copied as it stands. For AppleWorks 6 each object is cut to its file size and followed
// by the length and bytes of its own block; for the other layout the objects are copied in one
// piece.
Handle CWFileIO::ConvertGRHandleForWriting(const CWDocument& document, Handle memoryForm)
{
    const UInt16 count = CWBytes::U16(memoryForm, 0);
    Handle fileForm = nullptr;
    if (PtrToHand(CWBytes::At(memoryForm, 0, kDrawHead), &fileForm, kDrawHead) != noErr)
        Throw_(err_NilPointer);
    // Frees the handle if one of the steps below throws. PtrAndHand and HandAndHand enlarge the
    // same handle, so the owner stays valid as it grows.
    StHandleBlock owner(fileForm);
    if (!mLayout.IsSix()) {
        // The size comes from the count and not from the handle, so room after the last object is
        // not written.
        const size_t size = ObjectOffset(mLayout, count);
        ThrowIfOSErr_(PtrAndHand(CWBytes::At(memoryForm, kDrawHead, size - kDrawHead), fileForm, long(size - kDrawHead)));
        return owner.Release();
    }
    for (UInt32 i = 0; i < count; ++i) {
        const size_t object = ObjectOffset(mLayout, i);
        ThrowIfOSErr_(PtrAndHand(CWBytes::At(memoryForm, object, kDrawFileObjectSize), fileForm, kDrawFileObjectSize));
        Handle block = document.SlotBlock(memoryForm, object + kObjectOwnBlock);
        UInt8 length[4];
        const Size size = block ? GetHandleSize(block) : 0;
        // The length is added as plain bytes, with no stream to put them in order, so they are
        // laid out big-endian here. An object without a block gets a length of 0.
        PutBigU32(length, UInt32(size));
        ThrowIfOSErr_(PtrAndHand(length, fileForm, 4));
        if (size > 0)
            ThrowIfOSErr_(HandAndHand(block, fileForm));
    }
    return owner.Release();
}

void CWFileIO::ReadGRDSet(CWDocument& document, Handle record)
{
    // The table and the blocks of its entries come first, then the blocks of each object in the
    // order of the objects. WriteGRDSet follows the same order.
    ReadSlot(document, record, kDrawEntryTable);
    Handle entries = document.SlotBlock(record, kDrawEntryTable);
    // A draw layer always has this table.
    if (!entries)
        CWBytes::Damaged();
    const UInt16 entryCount = CWTab::Count(entries);
    for (UInt32 i = 0; i < entryCount; ++i) {
        const size_t entry = kTabHeader + size_t(kDrawEntrySize) * i;
        // An entry has its two blocks, at 32 and 36, only if the byte at 40 is not 0.
        if (CWBytes::S8(entries, entry + 40) != 0) {
            ReadSlot(document, entries, entry + 32);
            ReadSlot(document, entries, entry + 36);
        }
    }
    const UInt16 count = CWBytes::U16(record, 0);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t object = ObjectOffset(mLayout, i);
        const UInt8 kind = CWBytes::U8(record, object);
        switch (kind) {
        case 7:
            ReadSlot(document, record, object + kObjectData);
            break;
        case kPictureObject:
            ReadSlot(document, record, object + kObjectData);
            // The kind is set here whatever the file's byte was, since the block of a picture
            // object is taken as PICT.
            CWBytes::Put8(record, object + kObjectDataKind, kDataKindPICT);
            // The file stores a second block even for a flagged picture, so it has to be skipped.
            // The slot is set to 0 so that its old bytes are not taken for a block.
            if (CWBytes::U16(record, object + kObjectFlags) & kPictureNotKept) {
                SkipBlock();
                CWBytes::Put32(record, object + kObjectSecond, 0);
            } else {
                ReadSlot(document, record, object + kObjectSecond);
            }
            break;
        case kKind9Object: {
            ReadSlot(document, record, object + kObjectData);
            Handle table = document.SlotBlock(record, object + kObjectData);
            // This leaves the switch only; for AppleWorks 6 the block after the object is still
            // skipped below.
            if (!table)
                break;
            ReadSlot(document, table, mLayout.kind9TableSlot);
            const UInt16 tableCount = CWBytes::U16(table, 0);
            for (UInt32 k = 0; k < tableCount; ++k) {
                const size_t slot = mLayout.kind9EntrySlot + size_t(kKind9EntrySize) * k;
                // The slot's bytes as they came from the file tell whether a block follows, so
                // they are tested before ReadSlot replaces them. The entries are 208 bytes apart:
                // entry 2 has its slot 416 bytes after that of entry 0.
                if (CWBytes::U32(table, slot) != 0)
                    ReadSlot(document, table, slot);
            }
            break;
        }
        case kMovieObject:
            ReadSlot(document, record, object + kObjectData);
            ReadSlot(document, record, object + kObjectSecond);
            break;
        case kOLEObject:
            ReadSlot(document, record, object + kObjectData);
            // The second block of an OLE object is passed over and not kept, but it must be
            // consumed to reach the next object.
            SkipBlock();
            break;
        case kVirtualObject:
            if (mLayout.IsSix())
                ReadVirtualObject(document, record, object);
            break;
        default:
            break;
        }
        // AppleWorks 6 stores one more block after every object, whatever its kind. WriteGRDSet
        // puts an empty one there.
        if (mLayout.IsSix())
            SkipBlock();
    }
}

// Reads the data of a virtual object, whose tag decides the form: 'PGOB' has four more bytes and
// no data, 'QTIM' four bytes, a file type and a block. Any other tag counts as damage, since there
// would be no telling where the next object starts.
void CWFileIO::ReadVirtualObject(CWDocument& document, Handle record, size_t object)
{
    OSType tag;
    mStream >> tag;
    // Slot and kind are cleared first, so each early return below leaves an object without data.
    CWBytes::Put32(record, object + kObjectData, 0);
    CWBytes::Put8(record, object + kObjectDataKind, 0);
    if (tag == 'PGOB') {
        Skip(4);
        return;
    }
    if (tag != 'QTIM')
        CWBytes::Damaged();
    Skip(4);
    OSType fileType;
    mStream >> fileType;
    // The block is read before its type is judged, which leaves the marker after it in either
    // case. Data of another type are freed with the holder.
    StHandleBlock data(ReadBlock());
    // No graphics importer here: JPEG and PNG data are kept for the host's picture service.
    UInt8 kind = 0;
    if (fileType == 'JPEG')
        kind = kDataKindJPEG;
    else if (fileType == 'PNGf')
        kind = kDataKindPNG;
    if (!data.IsValid() || kind == 0)
        return;
    // Release passes the block on to the document. The kind is set only together with data, so the
    // two always agree.
    document.SetSlot(record, object + kObjectData, data.Release());
    CWBytes::Put8(record, object + kObjectDataKind, kind);
}

// Writes the blocks in the order ReadGRDSet expects them. Most slots go out even when empty, as an
// empty block; where the reader tests a slot or flag first, the writer has to make the same
// choice.
void CWFileIO::WriteGRDSet(const CWDocument& document, Handle record)
{
    Handle entries = document.SlotBlock(record, kDrawEntryTable);
    WriteBlock(entries);
    if (entries) {
        const UInt16 entryCount = CWTab::Count(entries);
        for (UInt32 i = 0; i < entryCount; ++i) {
            const size_t entry = kTabHeader + size_t(kDrawEntrySize) * i;
            if (CWBytes::S8(entries, entry + 40) != 0) {
                WriteSlot(document, entries, entry + 32);
                WriteSlot(document, entries, entry + 36);
            }
        }
    }
    const UInt16 count = CWBytes::U16(record, 0);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t object = ObjectOffset(mLayout, i);
        switch (CWBytes::U8(record, object)) {
        case 7:
            WriteSlot(document, record, object + kObjectData);
            break;
        case kPictureObject:
            WriteSlot(document, record, object + kObjectData);
            // A flagged picture still gets an empty second block, which the reader skips.
            if (CWBytes::U16(record, object + kObjectFlags) & kPictureNotKept)
                WriteBlock(nullptr);
            else
                WriteSlot(document, record, object + kObjectSecond);
            break;
        case kKind9Object: {
            WriteSlot(document, record, object + kObjectData);
            Handle table = document.SlotBlock(record, object + kObjectData);
            if (!table)
                break;
            WriteSlot(document, table, mLayout.kind9TableSlot);
            const UInt16 tableCount = CWBytes::U16(table, 0);
            for (UInt32 k = 0; k < tableCount; ++k) {
                const size_t slot = mLayout.kind9EntrySlot + size_t(kKind9EntrySize) * k;
                // An empty slot writes nothing here, because the reader takes a block only where
                // the slot is not 0. An empty block would be read as the next entry's.
                if (Handle block = document.SlotBlock(table, slot))
                    WriteBlock(block);
            }
            break;
        }
        default: // movies, OLE and virtual objects are not written (templates hold none)
            break;
        }
        if (mLayout.IsSix())
            WriteBlock(nullptr);
    }
}

// ---------------------------------------------------------------- word processing

void CWFileIO::ReadWPDSet(CWDocument& document, Handle record)
{
    // The shared slots come first, then those in the record's own entries from 78 on.
    ForEachWPSlot(document, mLayout, record, [&](Handle holder, size_t offset) { ReadSlot(document, holder, offset); });
    const UInt16 count = CWBytes::U16(record, 0);
    for (UInt32 i = 0; i < count; ++i) {
        // The entries are 30 bytes apart, so the first three slots lie at 78, 108 and 138. A slot
        // of 0 has no block in the file, and reading one would take the block of the next slot.
        const size_t slot = 78 + 30 * size_t(i);
        if (CWBytes::U32(record, slot) != 0)
            ReadSlot(document, record, slot);
    }
}

void CWFileIO::WriteWPDSet(const CWDocument& document, Handle record)
{
    ForEachWPSlot(document, mLayout, record, [&](Handle holder, size_t offset) { WriteSlot(document, holder, offset); });
    const UInt16 count = CWBytes::U16(record, 0);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t slot = 78 + 30 * size_t(i);
        // Writes a block only for a filled slot, to match the test for 0 in ReadWPDSet.
        if (Handle block = document.SlotBlock(record, slot))
            WriteBlock(block);
    }
}

// ---------------------------------------------------------------- presentations

void CWFileIO::ReadPRDSet(CWDocument& document, Handle record)
{
    // The first three lists hold slides and the fourth folders. Their slots in the record are at
    // 16, 20, 24 and 28.
    for (UInt16 list = 0; list < 4; ++list) {
        const bool folders = list == 3;
        const size_t itemSize = folders ? kFolderSize : kSlideSize;
        UInt32 count;
        mStream >> count;
        // Every item takes at least 12 bytes of the file.
        if (count > UInt32(mStream.GetLength() - mStream.GetMarker()) / 12)
            CWBytes::Damaged();
        // The test of the count keeps a damaged number from asking for a huge block: the list can
        // take at most 16/12 of the bytes left in the file.
        Handle items = CWBytes::NewCleared(count * itemSize);
        // The list is given to the document before it is filled, so it has an owner if one of the
        // reads below throws.
        document.SetSlot(record, 16 + 4 * size_t(list), items);
        for (UInt32 i = 0; i < count; ++i) {
            const size_t item = i * itemSize;
            ReadBytes(items, item, 8);
            // In the file the item's block stands between its first 8 bytes and a slide's last 4;
            // in memory only the slot is there.
            ReadSlot(document, items, item + 8);
            if (!folders)
                ReadBytes(items, item + 12, 4);
        }
    }
}

void CWFileIO::WritePRDSet(const CWDocument& document, Handle record)
{
    for (UInt16 list = 0; list < 4; ++list) {
        const bool folders = list == 3;
        const size_t itemSize = folders ? kFolderSize : kSlideSize;
        Handle items = document.SlotBlock(record, 16 + 4 * size_t(list));
        // No count is kept in memory, so it comes from the size of the list: 48 bytes of slides
        // are three items.
        const UInt32 count = UInt32(CWBytes::SizeOf(items) / itemSize);
        mStream << count;
        for (UInt32 i = 0; i < count; ++i) {
            const size_t item = i * itemSize;
            WriteBytes(items, item, 8);
            WriteSlot(document, items, item + 8);
            if (!folders)
                WriteBytes(items, item + 12, 4);
        }
    }
}

// ---------------------------------------------------------------- tables

void CWFileIO::ReadTBDSet(CWDocument& document, Handle record)
{
    // The count of the entries is read from the block at 66, which the walk has filled by then.
    ForEachTBSlot(document, record, [&](Handle holder, size_t offset) { ReadSlot(document, holder, offset); });
}

void CWFileIO::WriteTBDSet(const CWDocument& document, Handle record)
{
    ForEachTBSlot(document, record, [&](Handle holder, size_t offset) { WriteSlot(document, holder, offset); });
}
