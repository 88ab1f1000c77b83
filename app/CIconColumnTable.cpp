#include "app/CIconColumnTable.h"

#include "framework/core/LStream.h"
#include "framework/ui/LTableArrayStorage.h"
#include "framework/ui/LTableMonoGeometry.h"
#include "framework/ui/LTableSingleSelector.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Icons.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr CommandT kTabSelect = 201;

bool IsNavigationKey(UInt8 inKey)
{
    return inKey == kHomeCharCode || inKey == kEndCharCode || inKey == kPageUpCharCode || inKey == kPageDownCharCode
        || (inKey >= kLeftArrowCharCode && inKey <= kDownArrowCharCode);
}

} // namespace

CIconColumnTable::CIconColumnTable(LStream* inStream)
    : LTableView(inStream)
    , LCommander(LCommander::GetDefaultCommander())
{
    SInt32 message = 0;
    UInt16 rowHeight = 0;
    *inStream >> message >> rowHeight >> mTraitsID;
    mSelectionMessage = MessageT(message);
    if (LCommander* super = GetSuperCommander())
        super->SetLatentSub(this);
    SetTableGeometry(new LTableMonoGeometry(this, UInt16(std::max<SInt16>(GetFrameSize().width, 1)),
        std::max<UInt16>(rowHeight, 1)));
    SetTableSelector(new LTableSingleSelector(this));
    SetTableStorage(new LTableArrayStorage(this, UInt32(sizeof(SIconTableRec))));
    // One column and no rows, whatever the layout says; the new storage starts empty too.
    RemoveAllRows(false);
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    RemoveCols(cols, 1, false);
    InsertCols(1, 0, nullptr, 0, false);
    SetCustomHilite(true);
}

void CIconColumnTable::AddRow(const SIconTableRec& inRecord)
{
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    SIconTableRec record = inRecord;
    record.name[0] = std::min<UInt8>(record.name[0], 15);
    InsertRows(1, rows, &record, UInt32(sizeof record));
}

void CIconColumnTable::SelectPanelID(TableIndexT inRow)
{
    ScrollRowIntoFrame(STableCell{inRow, 1});
    SelectCell(STableCell{inRow, 1});
}

SInt32 CIconColumnTable::GetCurrentPanelID() const
{
    const STableCell first = GetFirstSelectedCell();
    return first.IsNull() ? 0 : SInt32(first.row);
}

void CIconColumnTable::SelectionChanged()
{
    if (mSelectionMessage == 0)
        return;
    SInt32 row = GetCurrentPanelID();
    BroadcastMessage(mSelectionMessage, &row);
}

void CIconColumnTable::Click(SMouseDownEvent& ioMouseDown)
{
    // The table's click selects only a row that was hit: below the last row nothing changes.
    if (LCommander::SwitchTarget(this))
        LTableView::Click(ioMouseDown);
}

Boolean CIconColumnTable::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    if (!IsNavigationKey(key))
        return LCommander::HandleKeyPress(inKeyEvent);
    FocusDraw();
    DoNavigationKey(inKeyEvent);
    return true;
}

void CIconColumnTable::DoNavigationKey(const EventRecord& inKeyEvent)
{
    const SInt32 imageHeight = GetImageSize().height;
    const SInt32 rowHeight = std::max<SInt32>(GetRowHeight(1), 1);
    const SInt32 page = rowHeight * (GetFrameSize().height / rowHeight);
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    const TableIndexT current = TableIndexT(GetCurrentPanelID());
    switch (UInt8(inKeyEvent.message & charCodeMask)) {
    case kHomeCharCode:
        ScrollBy(-imageHeight);
        break;
    case kEndCharCode:
        ScrollBy(imageHeight);
        break;
    case kPageUpCharCode:
        ScrollBy(-page);
        break;
    case kPageDownCharCode:
        ScrollBy(page);
        break;
    case kUpArrowCharCode:
    case kLeftArrowCharCode:
        if (current == 0)
            SelectRowAndShow(1);
        else if (current > 1)
            SelectRowAndShow(current - 1);
        break;
    case kDownArrowCharCode:
    case kRightArrowCharCode:
        if (current == 0)
            SelectRowAndShow(1);
        else if (current < rows)
            SelectRowAndShow(current + 1);
        break;
    default:
        break;
    }
}

void CIconColumnTable::SelectRowAndShow(TableIndexT inRow)
{
    if (!IsValidRow(inRow))
        return;
    SelectCell(STableCell{inRow, 1});
    ScrollRowIntoFrame(STableCell{inRow, 1});
}

void CIconColumnTable::ScrollRowIntoFrame(const STableCell& inCell)
{
    if (!IsValidCell(inCell))
        return;
    SInt32 left = 0, top = 0, right = 0, bottom = 0;
    GetImageCellBounds(inCell, left, top, right, bottom);
    const SInt32 frameTop = GetScrollPosition().v;
    const SInt32 frameBottom = frameTop + GetFrameSize().height;
    if (top >= frameTop && bottom <= frameBottom)
        return;
    if (bottom > frameBottom)
        ScrollBy(bottom - frameBottom);
    else if (top < frameTop)
        ScrollBy(top - frameTop);
}

void CIconColumnTable::ScrollBy(SInt32 inDelta)
{
    // The list is small: drawing it whole is cheaper than keeping moved pixels and the
    // selection's pending redraw in step.
    if (ScrollPinnedImageBy(0, inDelta, false))
        Refresh();
}

Boolean CIconColumnTable::ObeyCommand(CommandT inCommand, void* ioParam)
{
    if (inCommand == kTabSelect)
        return IsEnabled();
    return LCommander::ObeyCommand(inCommand, ioParam);
}

void CIconColumnTable::DrawSelf()
{
    Rect frame;
    if (!IsVisible() || !CalcLocalFrameRect(frame))
        return;
    StColorPenState::Normalize();
    EraseRect(&frame);
    LTableView::DrawSelf();
}

void CIconColumnTable::DrawCell(const STableCell& inCell, const Rect& inLocalRect)
{
    DrawCellSelf(inCell, inLocalRect, CellIsSelected(inCell));
}

void CIconColumnTable::DrawCellSelf(const STableCell& inCell, const Rect& inLocalRect, Boolean inSelected)
{
    SIconTableRec record{};
    UInt32 size = sizeof record;
    GetCellData(inCell, &record, size);
    if (size != sizeof record)
        return;
    StColorPenState penState;
    StTextState textState;
    StColorPenState::Normalize();
    EraseRect(&inLocalRect);

    const SInt16 width = SInt16(inLocalRect.right - inLocalRect.left);
    const SInt16 height = SInt16(inLocalRect.bottom - inLocalRect.top);
    Rect icon;
    icon.left = SInt16(inLocalRect.left + (width - kIconSize) / 2);
    icon.top = SInt16(inLocalRect.top + (height - 48) / 4);
    icon.right = SInt16(icon.left + kIconSize);
    icon.bottom = SInt16(icon.top + kIconSize);
    PlotIconID(&icon, kAlignNone, inSelected ? kTransformSelected : kTransformNone, record.iconID);

    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(mTraitsID, traits);
    UTextTraits::SetPortTextTraits(traits);
    Str255 name;
    std::memcpy(name, record.name, size_t(std::min<UInt8>(record.name[0], 15)) + 1);
    SInt16 measured = StringWidth(name);
    if (measured > width) {
        TextFace(SInt16(traits.style | condense));
        measured = StringWidth(name);
    }
    TruncString(width, name, smTruncMiddle);
    measured = StringWidth(name);
    Rect label;
    label.left = SInt16(inLocalRect.left + (width - measured - 4) / 2);
    label.right = SInt16(label.left + measured + 4);
    label.top = SInt16(icon.bottom + 2);
    label.bottom = SInt16(icon.bottom + 16);
    FontInfo info;
    GetFontInfo(&info);
    MoveTo(SInt16(label.left + 2), SInt16(label.top + (label.bottom - label.top + info.ascent - info.descent) / 2));
    DrawString(name);
    if (inSelected) {
        StColorPenState::Normalize();
        LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
        InvertRect(&label);
    }
}
