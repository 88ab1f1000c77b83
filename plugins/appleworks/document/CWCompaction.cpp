// Trimming a document before it is written: every tab the writer stores is
// cut to its count, the counted word-processing blocks to their used size.
#include "plugins/appleworks/document/CWDocument.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"

using namespace CWOffsets;

namespace {

// A null tab is left alone, so callers can pass an absent part without testing for it. The handle
// itself stays the same when its size changes, so the numbers in slots and in the block table need
// no update. A refused resize ends the whole compaction with an exception.
void Trim(Handle tab)
{
    if (tab && !CWTab::SetTabSize(tab, CWTab::Count(tab)))
        Throw_(err_NilPointer);
}

// A slot holding 0 or a number outside the block table gives null here, which Trim ignores.
void TrimSlot(const CWDocument& document, Handle record, size_t offset)
{
    Trim(document.SlotBlock(record, offset));
}

// Cuts a block of counted entries to count x size bytes when it is longer.
void Cut(const CWDocument& document, Handle record, size_t slot, size_t countOffset, size_t entrySize)
{
    Handle block = document.SlotBlock(record, slot);
    if (!block)
        return;
    // With a count of 3 and entries of 10 bytes, used is 30: a block of 50 bytes shrinks to 30,
    // while one of 20 bytes stays as it is, since this step never grows a block.
    const size_t used = size_t(CWBytes::U16(record, countOffset)) * entrySize;
    if (CWBytes::SizeOf(block) > used) {
        SetHandleSize(block, Size(used));
        // SetHandleSize returns nothing, so its outcome has to be fetched from MemError before
        // another Memory Manager call replaces it.
        if (OSErr err = MemError(); err != noErr)
            Throw_(err);
    }
}

void TrimDraw(const CWDocument& document, Handle record)
{
    Trim(record);
    Handle entries = document.SlotBlock(record, kDrawEntryTable);
    Trim(entries);
    if (!entries)
        return;
    const UInt16 count = CWTab::Count(entries);
    for (UInt32 i = 0; i < count; ++i) {
        const size_t entry = kTabHeader + size_t(kDrawEntrySize) * i;
        // The fields at 32 and 36 are treated as block slots only when byte 40 is nonzero; in
        // other entries they are not looked up as block numbers.
        if (CWBytes::U8(entries, entry + 40) != 0) {
            TrimSlot(document, entries, entry + 32);
            TrimSlot(document, entries, entry + 36);
        }
    }
}

void TrimWordProcessing(const CWDocument& document, Handle record)
{
    const CWLayout& layout = document.Layout();
    // These four blocks have their entry counts in the record, at 24, 26, 28 and 30, and not in
    // the block itself, so they need Cut where the other parts use Trim. Two of the entry sizes
    // depend on the version's layout.
    Cut(document, record, 32, 24, 10);
    Cut(document, record, 36, 26, 8);
    Cut(document, record, 40, 28, layout.styleInfoSize);
    Cut(document, record, 44, 30, layout.wpEntrySize);
    TrimSlot(document, record, 50);
}

void TrimSpreadsheet(const CWDocument& document, Handle record)
{
    const CWLayout& layout = document.Layout();
    Trim(record);
    if (!layout.IsSix())
        TrimSlot(document, record, 44);
    TrimSlot(document, record, layout.ssColumnStyles);
    TrimSlot(document, record, layout.ssRowStyles);
    TrimSlot(document, record, layout.ssRowHeights);
    TrimSlot(document, record, layout.ssNamedRanges);
}

void TrimTable(const CWDocument& document, Handle record)
{
    for (size_t slot : {30, 38, 42, 46, 66})
        TrimSlot(document, record, slot);
    Handle entries = document.SlotBlock(record, 66);
    if (!entries)
        return;
    const UInt16 count = CWTab::Count(entries);
    for (UInt32 i = 0; i < count; ++i) {
        // An entry is 16 bytes made of four block slots, so the slots of entry 2 are at kTabHeader
        // + 32, 36, 40 and 44.
        for (size_t slot = 0; slot < 16; slot += 4)
            TrimSlot(document, entries, kTabHeader + 16 * size_t(i) + slot);
    }
}

} // namespace

// Works in place and has to run before the document is written, because CWFileIO stores a block at
// the full size of its handle. Empty data-set entries are passed over.
void CWDocument::CutUnusedSpace()
{
    for (SInt32 i = 1; i <= SInt32(DataSetCount()); ++i) {
        Handle dataSet = GetDSetByIndex(i);
        if (!dataSet)
            continue;
        switch (KindOf(dataSet)) {
        case kCWDrawKind:
            TrimDraw(*this, dataSet);
            break;
        case kCWWordProcessingKind:
            TrimWordProcessing(*this, dataSet);
            break;
        case kCWSpreadsheetKind:
            TrimSpreadsheet(*this, dataSet);
            break;
        case kCWKind6:
            // In the other version this kind has plain blocks at 34 and 38 (see ReadKindBlocks),
            // so the table slots must not be applied to it.
            if (mLayout.IsSix())
                TrimTable(*this, dataSet);
            break;
        default:
            break;
        }
    }
    CutUnusedSpaceInStylesheet(*this, StyleSheet());
}

void CWDocument::CutUnusedSpaceInStylesheet(CWDocument& document, Handle styleSheet)
{
    if (!styleSheet)
        return;
    const CWLayout& layout = document.Layout();
    Trim(styleSheet);
    TrimSlot(document, styleSheet, kStyleHash);
    TrimSlot(document, styleSheet, kFontMap);
    TrimSlot(document, styleSheet, kKeptTab26);
    for (UInt16 i = 0; i < layout.formatTableCount; ++i) {
        Handle formats = document.SlotBlock(styleSheet, layout.FormatTableSlot(i));
        Trim(formats);
        // Trim accepts null, but TrimSlot reads the hash slot out of the record it is given, so an
        // absent format table has to stop here.
        if (formats)
            TrimSlot(document, formats, kFormatHash);
    }
    for (UInt16 slot : {layout.styleNumberMap, layout.styleNames, layout.keptTab1, layout.keptTab2, layout.entryTable})
        TrimSlot(document, styleSheet, slot);
}
