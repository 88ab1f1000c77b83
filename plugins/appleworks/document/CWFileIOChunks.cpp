// After the data sets: the tag information, the tagged chunks (the style
// sheet among them), the extension table and the magic ID.
#include "plugins/appleworks/document/CWFileIO.h"

#include "framework/core/LStream.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/appleworks/document/CWTab.h"

using namespace CWOffsets;

namespace {

// ReadExtendedInfo takes this value, found where a chunk tag is due, as the end of the chunks.
constexpr UInt32 kMagicStart = 0xFFFEFDFC;
constexpr size_t kEntrySlots = 52; // the style sheet's entry table: slot i at 52 + 4 x i
// Both are four-byte slots inside one entry block of the style sheet: 2 holds the inner block, 6
// the one stored after it. kInnerSlot is a slot in the inner block itself.
constexpr size_t kEntryInner = 2;
constexpr size_t kEntryOwn = 6;
constexpr size_t kInnerSlot = 42;

// The tag information's slots in the file's order, read and written alike: visit(holder, offset)
// reads or writes one. Each in-use tag's block comes after its slot, and the block's own after it.
template <class Visit>
void ForEachTagSlot(const CWDocument& document, const CWLayout& layout, Visit&& visit)
{
    // Each visit comes before the SlotBlock call for the same slot, because in reading it is the
    // visit that fills the slot. Looked up earlier, the list would not be there yet and its tags
    // would be passed over.
    Handle more = document.MoreDocInfo();
    visit(more, kTagList);
    Handle list = document.SlotBlock(more, kTagList);
    if (!list)
        return;
    const UInt16 count = CWBytes::U16(list, 0);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t entry = kTabHeader + size_t(layout.tagEntrySize) * i;
        // A first byte other than 0 marks a tag that is not in use; it has no blocks in the file.
        // Reader and writer share this test, so they skip the same entries.
        if (CWBytes::U8(list, entry) != 0)
            continue;
        visit(list, entry + 6);
        // The slot at 0 in the tag's block is visited only if that block exists, so an empty tag
        // block is followed directly by the next tag's block.
        if (Handle block = document.SlotBlock(list, entry + 6))
            visit(block, 0);
    }
}

} // namespace

// ---------------------------------------------------------------- tag information

void CWFileIO::ReadTagInformation(CWDocument& document)
{
    // The walk sees the document as const while the lambda changes it, so each step already finds
    // the blocks that the step before has read.
    ForEachTagSlot(document, mLayout, [&](Handle holder, size_t offset) { ReadSlot(document, holder, offset); });
}

void CWFileIO::WriteTagInformation(const CWDocument& document)
{
    ForEachTagSlot(document, mLayout, [&](Handle holder, size_t offset) { WriteSlot(document, holder, offset); });
}

// ---------------------------------------------------------------- chunks

bool CWFileIO::ReadExtendedInfo(CWDocument& document)
{
    // Reads one chunk per call. True means that another tag may follow, false that the chunks are
    // over and the marker stands on the magic ID.
    Handle more = document.MoreDocInfo();
    OSType tag;
    mStream >> tag;
    UInt32 length;
    switch (tag) {
    case kMagicStart:
        // The four bytes just read belong to the magic ID, so they are given back for whoever
        // reads it whole.
        mStream.SetMarker(-4, streamFrom_Marker);
        return false;
    case 'HDNI':
        // This chunk has no length: the block follows the tag at once, just as WriteChunks stores
        // it.
        ReadSlot(document, more, kHiddenInfo);
        return true;
    case 'STYL':
        // Two numbers are read into the same variable only to get past them: the chunk's length
        // and a second one, which WriteStyleSheet leaves 0. The end of the chunk is found by
        // reading its blocks.
        mStream >> length >> length;
        ReadStyleSheet(document);
        return true;
    case 'WMBT':
        // The length is passed over and the block after it is read. The form WriteChunks stores, 4
        // and then 0, is thus read as an empty block.
        mStream >> length;
        ReadSlot(document, more, kPassword);
        return true;
    case 'ETBL':
        mStream >> length;
        // The length counts the magic ID that follows the table.
        if (length < 16)
            CWBytes::Damaged();
        // The test before keeps this unsigned subtraction from wrapping round. With nine entries
        // of 8 bytes the length is 88, so 72 bytes are skipped and the marker stops at the magic
        // ID.
        Skip(length - 16);
        return false;
    case 'MCRO':
    case 'oBlN':
    case 'BBAR':
    case 'MARK': {
        // The content of these four chunks is not kept. Their slots are emptied, so the document
        // holds no block for them, and WriteChunks later stores fixed forms in their place.
        mStream >> length;
        Skip(length);
        const size_t slot = tag == 'MCRO' ? kMacros : tag == 'oBlN' ? kUserButtons : tag == 'BBAR' ? kButtonBar : kLinks;
        document.DisposeSlot(more, slot);
        return true;
    }
    default: // 'DSUM' (read at the start), 'SNAP', 'TNAM' and chunks of later versions
        // A tag not handled above is taken to have its length right after it, which lets the
        // reader step over chunks it does not know.
        mStream >> length;
        Skip(length);
        return true;
    }
}

// Writes a chunk whose body is the inner tag and two numbers, 8 bytes in all, and then zeros up to
// length. With 30, 22 zeros follow. The length must be at least 8, since those first 8 bytes are
// written in any case.
void CWFileIO::WriteFixedChunk(OSType tag, OSType inner, UInt16 first, UInt16 second, UInt32 length)
{
    // The marker is taken before the tag goes out, so the extension table points at the tag and
    // not at the body. The other chunk writers do the same.
    mExtensions.push_back({tag, UInt32(mStream.GetMarker())});
    mStream << tag << length << inner << first << second;
    for (UInt32 i = 8; i < length; ++i)
        mStream << UInt8(0);
}

void CWFileIO::WriteFontNames(const CWDocument& document)
{
    // libmwaw reads the formats before the style sheet's font map, whose position the formats give, and
    // takes that position for a font number; this chunk, a form of ClarisWorks it knows, names each one.
    // Readers that find the font map skip it.
    Handle sheet = document.StyleSheet();
    // Without a font map there is neither a chunk nor an entry in the extension table.
    Handle map = sheet ? document.SlotBlock(sheet, kFontMap) : nullptr;
    if (!map)
        return;
    // The numbers and the zeros take 2 + 2 + 4 = 8 bytes, which leaves 64 for the name. The loop
    // writes kFontMapEntrySize - 4 bytes of name, so the two constants must agree or the chunk's
    // length is wrong.
    constexpr UInt16 kElementSize = 72; // two numbers, four bytes of 0, the name field
    const UInt16 count = CWTab::Count(map);
    mExtensions.push_back({'FNTM', UInt32(mStream.GetMarker())});
    // The length covers the header of six two-byte numbers and the elements: three fonts take 12 +
    // 3 x 72 = 228 bytes.
    mStream << OSType('FNTM') << UInt32(CWTab::kHeaderSize + UInt32(count) * kElementSize);
    mStream << count << UInt16(0xFFFF) << UInt16(0) << kElementSize << UInt16(0) << UInt16(0);
    for (UInt16 i = 0; i < count; ++i) {
        // The index in the map serves as both numbers. The name starts 4 bytes into the map's
        // entry.
        mStream << i << i << UInt32(0);
        WriteBytes(map, CWTab::CountedElementOffset(map, i) + 4, kFontMapEntrySize - 4);
    }
}

void CWFileIO::WriteDocumentSummaryInfo(const CWDocument& document)
{
    Handle more = document.MoreDocInfo();
    mExtensions.push_back({'DSUM', UInt32(mStream.GetMarker())});
    // The length stands before the blocks, so it is added up first. Each block counts its own
    // 4-byte length too: blocks of 10 and 20 bytes add 14 + 24 = 38.
    UInt32 length = 0;
    for (UInt16 slot : kSummary)
        length += 4 + UInt32(CWBytes::SizeOf(document.SlotBlock(more, slot)));
    mStream << OSType('DSUM') << length;
    for (UInt16 slot : kSummary)
        WriteSlot(document, more, slot);
}

void CWFileIO::WriteChunks(const CWDocument& document)
{
    // Each chunk adds its tag and offset to this list as it is written, and the table at the end
    // is made from it. Entries left from an earlier write would point to wrong places.
    mExtensions.clear();
    WriteDocumentSummaryInfo(document);
    mExtensions.push_back({'HDNI', UInt32(mStream.GetMarker())});
    mStream << OSType('HDNI');
    WriteSlot(document, document.MoreDocInfo(), kHiddenInfo);
    WriteStyleSheet(document);
    WriteFixedChunk('MCRO', 'MCRO', 0, 0);
    WriteFixedChunk('oBlN', 'oBlN', 0, 0);
    WriteFixedChunk('BBAR', 'BBAR', 1, 0xFFFF);
    // The links list has a 30-byte header, with no link after it.
    WriteFixedChunk('MARK', 'MRKS', 3, 0xFFFF, 30);
    mExtensions.push_back({'WMBT', UInt32(mStream.GetMarker())});
    mStream << OSType('WMBT') << UInt32(4) << UInt32(0); // no password
    if (mLayout.IsSix()) {
        mExtensions.push_back({'SNAP', UInt32(mStream.GetMarker())});
        // The length counts only what follows it, here 1 + 4 = 5 bytes.
        mStream << OSType('SNAP') << UInt32(5) << UInt8(0) << UInt32(0);
        mExtensions.push_back({'TNAM', UInt32(mStream.GetMarker())});
        mStream << OSType('TNAM') << UInt32(1) << UInt8(0); // an empty name
    }
    // This has to come before the extension table, or the table would lack the chunk's entry.
    WriteFontNames(document);
    // The table lists itself as well, so its entry is added before the size is taken. The 16 bytes
    // added to the length are those ReadExtendedInfo leaves unread.
    mExtensions.push_back({'ETBL', UInt32(mStream.GetMarker())});
    mStream << OSType('ETBL') << UInt32(mExtensions.size() * 8 + 16);
    for (const ExtensionEntry& entry : mExtensions)
        mStream << entry.tag << entry.offset;
    WriteMagicID();
}

// ---------------------------------------------------------------- style sheet

void CWFileIO::ReadStyleSheet(CWDocument& document)
{
    // Nothing in the file tells one block of the style sheet from another; only their order does.
    // Each read here must match a write in WriteStyleSheet, or all the blocks after it land in the
    // wrong slots.
    Handle more = document.MoreDocInfo();
    ReadSlot(document, more, kStyleSheet);
    Handle sheet = document.SlotBlock(more, kStyleSheet);
    if (!sheet)
        return;
    ReadSlot(document, sheet, kStyleHash);
    // Each format table is followed at once by its own hash block. An empty table has none, so the
    // hash is read only after a table was found.
    for (UInt16 i = 0; i < mLayout.formatTableCount; ++i) {
        const UInt16 slot = mLayout.FormatTableSlot(i);
        ReadSlot(document, sheet, slot);
        if (Handle formats = document.SlotBlock(sheet, slot))
            ReadSlot(document, formats, kFormatHash);
    }
    ReadSlot(document, sheet, mLayout.styleNumberMap);
    ReadSlot(document, sheet, mLayout.styleNames);
    ReadSlot(document, sheet, mLayout.keptTab2);
    ReadSlot(document, sheet, mLayout.entryTable);
    if (Handle entries = document.SlotBlock(sheet, mLayout.entryTable)) {
        // The count stands at the start of the entry table. Slot 3, for example, lies at 52 + 4 x
        // 3 = 64.
        const UInt16 count = CWBytes::U16(entries, 0);
        for (UInt32 i = 0; i < count; ++i) {
            const size_t slot = kEntrySlots + 4 * size_t(i);
            ReadSlot(document, entries, slot);
            Handle entry = document.SlotBlock(entries, slot);
            // An empty entry stores nothing more, so the next block in the file is already the
            // next entry.
            if (!entry)
                continue;
            ReadSlot(document, entry, kEntryInner);
            if (Handle inner = document.SlotBlock(entry, kEntryInner))
                ReadSlot(document, inner, kInnerSlot);
            else
                SkipBlock(); // the writer stores an empty block in its place
            ReadSlot(document, entry, kEntryOwn);
        }
    }
    ReadSlot(document, sheet, mLayout.keptTab1);
    ReadSlot(document, sheet, kKeptTab26);
    ReadSlot(document, sheet, kFontMap);
}

void CWFileIO::WriteStyleSheet(const CWDocument& document)
{
    mExtensions.push_back({'STYL', UInt32(mStream.GetMarker())});
    mStream << OSType('STYL');
    // Remembers where the length goes, as it is known only after the blocks are written. The
    // second number stays 0.
    const SInt32 lengthAt = mStream.GetMarker();
    mStream << UInt32(0) << UInt32(0);
    Handle sheet = document.SlotBlock(document.MoreDocInfo(), kStyleSheet);
    // A missing sheet still goes out as an empty block, because ReadStyleSheet reads one before it
    // decides whether more follows.
    WriteBlock(sheet);
    if (sheet) {
        WriteSlot(document, sheet, kStyleHash);
        for (UInt16 i = 0; i < mLayout.formatTableCount; ++i) {
            const UInt16 slot = mLayout.FormatTableSlot(i);
            Handle formats = document.SlotBlock(sheet, slot);
            WriteBlock(formats);
            if (formats)
                WriteSlot(document, formats, kFormatHash);
        }
        WriteSlot(document, sheet, mLayout.styleNumberMap);
        WriteSlot(document, sheet, mLayout.styleNames);
        WriteSlot(document, sheet, mLayout.keptTab2);
        Handle entries = document.SlotBlock(sheet, mLayout.entryTable);
        WriteBlock(entries);
        if (entries) {
            const UInt16 count = CWBytes::U16(entries, 0);
            for (UInt32 i = 0; i < count; ++i) {
                Handle entry = document.SlotBlock(entries, kEntrySlots + 4 * size_t(i));
                WriteBlock(entry);
                if (!entry)
                    continue;
                // A missing inner block is written as two empty blocks, one for itself and one for
                // the block it would hold. The reader's SkipBlock call relies on the second.
                Handle inner = document.SlotBlock(entry, kEntryInner);
                WriteBlock(inner);
                WriteBlock(inner ? document.SlotBlock(inner, kInnerSlot) : nullptr);
                WriteSlot(document, entry, kEntryOwn);
            }
        }
        WriteSlot(document, sheet, mLayout.keptTab1);
        WriteSlot(document, sheet, kKeptTab26);
        WriteSlot(document, sheet, kFontMap);
    }
    const SInt32 end = mStream.GetMarker();
    mStream.SetMarker(lengthAt, streamFrom_Start);
    // The length leaves out its own four bytes but counts the 0 after it: with lengthAt 100 and
    // end 500 it is 396.
    mStream << UInt32(end - lengthAt - 4);
    // The marker returns to the end, or the next chunk would overwrite the style sheet.
    mStream.SetMarker(end, streamFrom_Start);
}
