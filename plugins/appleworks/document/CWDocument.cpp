/*
 * Keeps the blocks of a document in one table and turns the numbers stored in records into
 * handles. Handles enter through Adopt, directly or by way of SetSlot and AppendDataSet, and leave
 * through Dispose or TakeSlot, which blank the table entry without removing it, so the numbers of
 * later blocks keep their meaning. The data-set list holds such numbers too, so a data set is
 * found in two steps, from index to number and from number to handle. The four fixed records stay
 * outside the table and are released on their own.
 */
#include "plugins/appleworks/document/CWDocument.h"

#include "framework/core/LException.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWTab.h"

using namespace CWOffsets;

CWDocument::CWDocument(CWVersion version) : mLayout(CWLayoutFor(version))
{
    try {
        mDocInfo = CWBytes::NewCleared(mLayout.docInfoSize);
        mMoreDocInfo = CWBytes::NewCleared(kMoreDocInfoSize);
        if (mLayout.hasDocumentPrefs)
            mDocumentPrefs = CWBytes::NewCleared(kDocumentPrefsSize);
        mWindow = CWBytes::NewCleared(mLayout.windowSize);
    } catch (...) {
        // The destructor does not run when a constructor throws, so what was allocated so far is
        // released here; members not reached yet are still null.
        DisposeHandle(mDocInfo);
        DisposeHandle(mMoreDocInfo);
        DisposeHandle(mDocumentPrefs);
        DisposeHandle(mWindow);
        throw;
    }
}

CWDocument::~CWDocument()
{
    for (Handle block : mBlocks)
        DisposeHandle(block);
    DisposeHandle(mDocInfo);
    DisposeHandle(mMoreDocInfo);
    DisposeHandle(mDocumentPrefs);
    DisposeHandle(mWindow);
}

// The number is the table's size after the push, so the first block gets 1 and 0 stays free to
// mean no block. Ownership passes even on failure: if the table cannot grow, the block is disposed
// before the exception goes on.
UInt32 CWDocument::Adopt(Handle block)
{
    if (!block)
        return 0;
    try {
        mBlocks.push_back(block);
    } catch (...) {
        DisposeHandle(block);
        throw;
    }
    return UInt32(mBlocks.size());
}

Handle CWDocument::Block(UInt32 number) const
{
    if (number == 0 || number > mBlocks.size())
        return nullptr;
    return mBlocks[number - 1];
}

Handle CWDocument::SlotBlock(Handle record, size_t offset) const
{
    return Block(CWBytes::U32(record, offset));
}

void CWDocument::SetSlot(Handle record, size_t offset, Handle block)
{
    // Adopted first: a slot outside its record throws with the block already owned.
    const UInt32 number = Adopt(block);
    CWBytes::Put32(record, offset, number);
}

void CWDocument::Dispose(UInt32 number)
{
    if (number == 0 || number > mBlocks.size())
        return;
    DisposeHandle(mBlocks[number - 1]);
    mBlocks[number - 1] = nullptr;
}

void CWDocument::DisposeSlot(Handle record, size_t offset)
{
    Dispose(CWBytes::U32(record, offset));
    CWBytes::Put32(record, offset, 0);
}

Handle CWDocument::TakeSlot(Handle record, size_t offset)
{
    const UInt32 number = CWBytes::U32(record, offset);
    Handle block = Block(number);
    // Emptying the entry keeps the destructor from disposing a block the caller now owns.
    if (block)
        mBlocks[number - 1] = nullptr;
    CWBytes::Put32(record, offset, 0);
    return block;
}

Handle CWDocument::GetDSetByIndex(SInt32 index) const
{
    if (index < 1 || UInt32(index) > mDataSets.size())
        return nullptr;
    return Block(mDataSets[size_t(index) - 1]);
}

void CWDocument::AppendDataSet(Handle dataSet)
{
    const UInt32 number = Adopt(dataSet);
    // A null data set is listed as number 0, so it still takes up an index and those after it keep
    // theirs.
    mDataSets.push_back(number);
}

SInt8 CWDocument::KindOf(Handle dataSet)
{
    return CWBytes::S8(dataSet, kDataSetKind);
}

Handle CWDocument::MainSpreadsheet() const
{
    Handle main = GetDSetByIndex(CWBytes::S32(mDocInfo, mLayout.docInfoMainDataSet));
    if (!main || KindOf(main) != kCWSpreadsheetKind)
        return nullptr;
    return main;
}

Handle CWDocument::StyleSheet() const
{
    return SlotBlock(mMoreDocInfo, kStyleSheet);
}
