/*
 * Turns key presses into scrolling of a table. HandleKeyPress sends navigation keys to
 * DoNavigationKey, which scrolls at once, and printable characters to DoTypeSelection, which
 * collects them in an LNavTableTypingTimeout. Each character restarts the delay; when it runs out,
 * SpendTime hands the collected text to DoStringSelection, which scrolls to a matching cell.
 */
#include "framework/ui/LNavigableTable.h"

#include "framework/ui/LTableView.h"
#include "toolbox/events/Events.h"

#include <algorithm>

namespace {

constexpr UInt8 kHomeKey = 1, kEndKey = 4, kPageUpKey = 11, kPageDownKey = 12, kFirstArrow = 28, kLastArrow = 31;

} // namespace

LNavTableTypingTimeout::LNavTableTypingTimeout(LNavigableTable* inTable, UInt32 inDelayTicks)
    : mTable(inTable)
    , mDelay(inDelayTicks)
{
}

void LNavTableTypingTimeout::AddChar(UInt8 inChar)
{
    // Key repeat can type without end: the text keeps its first characters.
    if (mTyped[0] < kMaxTyped)
        mTyped[++mTyped[0]] = inChar;
    // Arming again moves the deadline back, so the text waits for a pause in the typing.
    Enable();
}

void LNavTableTypingTimeout::Enable()
{
    // A deadline of 0 means disarmed, so a sum that wraps around to 0 is moved to 1.
    mDeadline = TickCount() + mDelay;
    if (mDeadline == 0)
        mDeadline = 1;
    StartRepeating();
}

void LNavTableTypingTimeout::Disable()
{
    mDeadline = 0;
    StopRepeating();
    mTyped[0] = 0;
}

void LNavTableTypingTimeout::SpendTime(const EventRecord&)
{
    if (mDeadline == 0 || TickCount() < mDeadline)
        return;
    Str255 typed;
    // Disable empties mTyped, so the text is copied first, length byte included. Disarming before
    // the call means that characters added during it start a new text and are not wiped
    // afterwards.
    std::copy(mTyped, mTyped + mTyped[0] + 1, typed);
    Disable();
    mTable->DoStringSelection(typed + 1, typed[0]);
}

LNavigableTable::LNavigableTable(LTableView* inTable, LCommander* inSuper)
    : LCommander(inSuper)
    , mTable(inTable)
{
}

LNavigableTable::~LNavigableTable() = default;

Boolean LNavigableTable::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    mTable->FocusDraw();
    // Tested before the check for control characters below, since these codes are under 32 as
    // well.
    if (key == kHomeKey || key == kEndKey || key == kPageUpKey || key == kPageDownKey
        || (key >= kFirstArrow && key <= kLastArrow)) {
        DoNavigationKey(inKeyEvent);
        return true;
    }
    if (key < 32 || key == 127 || (inKeyEvent.modifiers & cmdKey))
        return LCommander::HandleKeyPress(inKeyEvent);
    DoTypeSelection(inKeyEvent);
    return true;
}

void LNavigableTable::DoNavigationKey(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    TableIndexT rows = 0, cols = 0;
    mTable->GetTableSize(rows, cols);
    // At least 1, because the page size is divided by it.
    const SInt32 unit = std::max<SInt32>(mTable->GetScrollUnit().v, 1);
    const SInt32 frameHeight = mTable->GetFrameSize().height;
    // A page is a whole number of scroll units, at least one, and stays short of the full frame:
    // with unit 16, a height of 100 gives 99 / 16 = 6 units, or 96 pixels, and a height of 96
    // gives 80.
    const SInt32 page = unit * std::max<SInt32>(1, (frameHeight - 1) / unit);
    switch (key) {
    case kHomeKey:
        if (rows > 0)
            mTable->ScrollCellIntoFrame(STableCell{1, 1});
        break;
    case kEndKey:
        if (rows > 0)
            mTable->ScrollCellIntoFrame(STableCell{rows, 1});
        break;
    case kPageUpKey: {
        const SInt32 above = mTable->GetScrollPosition().v;
        if (above > 0)
            mTable->ScrollPinnedImageBy(0, -std::min(above, page), true);
        break;
    }
    case kPageDownKey: {
        // What remains below the frame limits the step: an image 500 high, scrolled to 380 in a
        // frame of 100, has 20 left and moves by 20.
        const SInt32 below = mTable->GetImageSize().height - (mTable->GetScrollPosition().v + frameHeight);
        if (below > 0)
            mTable->ScrollPinnedImageBy(0, std::min(below, page), true);
        break;
    }
    default: break; // arrows are taken and do nothing
    }
}

void LNavigableTable::DoTypeSelection(const EventRecord& inKeyEvent)
{
    // Made at the first typed character and reused after that.
    if (!mTimeout)
        mTimeout = std::make_unique<LNavTableTypingTimeout>(this, kTypingDelayTicks);
    mTimeout->AddChar(UInt8(inKeyEvent.message & charCodeMask));
}

void LNavigableTable::DoStringSelection(const UInt8* inText, UInt32 inLength)
{
    STableCell cell;
    // Without a match the last row is the target; a table without storage or rows does not scroll.
    if (!mTable->FindCellData(cell, inText, inLength)) {
        TableIndexT rows = 0, cols = 0;
        if (LTableStorage* storage = mTable->GetTableStorage())
            storage->GetStorageSize(rows, cols);
        if (rows == 0)
            return;
        cell = STableCell{rows, 1};
    }
    mTable->ScrollCellIntoFrame(cell);
}

Boolean LNavigableTable::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    case cmd_SelectAll: mTable->SelectAllCells(); return true;
    // Answers with the table's enabled state and changes nothing.
    case msg_TabSelect: return mTable->IsEnabled();
    default: return LCommander::ObeyCommand(inCommand, ioParam);
    }
}

void LNavigableTable::FindCommandStatus(
    CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark, Str255 outName)
{
    if (inCommand == cmd_SelectAll)
        outEnabled = true;
    else
        LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}
