/*
 * Shows font substitutions as a one-column table whose cells draw both names of an entry
 * themselves. The table is given no storage: a row number is the index of an entry in mMatches, so
 * adding, removing or reloading entries also has to bring the number of rows into line. SetStorage
 * loads a copy, the match methods edit it, and GetArray lends the list out or hands it over.
 * Clicks select through SelectRow, and drawing fetches its entries through GetMatch.
 */
#include "app/CFontMatchListView.h"

#include "framework/core/LString.h"
#include "framework/ui/LTableMonoGeometry.h"
#include "framework/ui/LTableSingleSelector.h"
#include "framework/ui/StColorPenState.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

namespace {

constexpr UInt8 kMaxNameLength = 63;

// Holds the count byte to 63, so a larger count in an entry cannot make drawing or comparing read
// further than that.
UInt8 NameLength(const UInt8* inName)
{
    return std::min(inName[0], kMaxNameLength);
}

} // namespace

CFontMatchListView::CFontMatchListView(LStream* inStream)
    : CTextTableView(inStream)
{
    SetTableStorage(nullptr);
    // Geometry and selector have to be in place before SetStorage inserts the column and rows.
    FinishCreateSelf();
    SetStorage(nullptr);
}

CFontMatchListView::~CFontMatchListView()
{
    // A list released through GetArray is not affected, because mMatches was given a new one then.
    delete mMatches;
}

void CFontMatchListView::FinishCreateSelf()
{
    const UInt16 width = UInt16(std::max<SInt16>(GetFrameSize().width, 1));
    const UInt16 height = TextRowHeight(kRowHeight);
    // This runs again whenever the text traits change, so a geometry or selector that already fits
    // is kept.
    if (!dynamic_cast<LTableMonoGeometry*>(GetTableGeometry()) || GetColWidth(1) != width
        || GetRowHeight(1) != height)
        SetTableGeometry(new LTableMonoGeometry(this, width, height));
    if (!dynamic_cast<LTableSingleSelector*>(GetTableSelector()))
        SetTableSelector(new LTableSingleSelector(this));
}

void CFontMatchListView::SetStorage(const SVFontMatchList* inList)
{
    // The old list is deleted before the copying starts, so inList must not be the list that
    // GetArray(false) answered.
    delete mMatches;
    mMatches = NewFontMatchList();
    if (inList) {
        for (ArrayIndexT i = 1; i <= ArrayIndexT(inList->GetCount()); ++i)
            mMatches->AddItem((*inList)[i]);
    }
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    if (cols == 0)
        InsertCols(1, 0, nullptr, 0, false);
    RemoveAllRows(false);
    SyncRows();
}

// Rows are added or dropped at the end only: with 5 rows and 3 entries, 2 rows go, starting at row
// 4. Nothing here tells which entry changed, so AddMatch and RemoveMatch handle their own row
// instead.
void CFontMatchListView::SyncRows()
{
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    const TableIndexT wanted = mMatches ? TableIndexT(mMatches->GetCount()) : 0;
    if (rows < wanted)
        InsertRows(wanted - rows, rows, nullptr, 0, false);
    else if (rows > wanted)
        RemoveRows(rows - wanted, wanted + 1, false);
    Refresh();
}

TableIndexT CFontMatchListView::AddMatch(const MtchDefs& inEntry)
{
    const TableIndexT row = TableIndexT(mMatches->AddItem(inEntry));
    // The new row comes in where the entry went, so the selection keeps its entry.
    InsertRows(1, row - 1, nullptr, 0, false);
    Refresh();
    return row;
}

bool CFontMatchListView::GetMatch(TableIndexT inRow, MtchDefs& outEntry) const
{
    return mMatches->FetchItemAt(ArrayIndexT(inRow), outEntry);
}

// The entry is taken out and added again so that it lands in its sorted place. The number of
// entries stays the same, so no row is inserted or removed, and the selection is not moved along:
// the caller has the new row from the result.
TableIndexT CFontMatchListView::ReplaceMatch(TableIndexT inRow, const MtchDefs& inEntry)
{
    if (!IsValidRow(inRow))
        return 0;
    mMatches->RemoveItemsAt(1, ArrayIndexT(inRow));
    const TableIndexT row = TableIndexT(mMatches->AddItem(inEntry));
    Refresh();
    return row;
}

void CFontMatchListView::RemoveMatch(TableIndexT inRow)
{
    if (!IsValidRow(inRow))
        return;
    mMatches->RemoveItemsAt(1, ArrayIndexT(inRow));
    RemoveRows(1, inRow, false);
    Refresh();
}

TableIndexT CFontMatchListView::FindMatch(ConstStr255Param inName) const
{
    Str255 key;
    // A longer name is looked up by its first 63 characters.
    key[0] = std::min(inName[0], kMaxNameLength);
    std::copy_n(inName + 1, key[0], key + 1);
    const ArrayIndexT index = mMatches->FetchIndexOfKey(key);
    return index == LArray::index_Bad ? 0 : TableIndexT(index);
}

SVFontMatchList* CFontMatchListView::GetArray(bool inRelease)
{
    SVFontMatchList* matches = mMatches;
    // The view is not left without a list: an empty one replaces the released one, and SyncRows
    // removes the rows that belonged to it.
    if (inRelease) {
        mMatches = NewFontMatchList();
        SyncRows();
    }
    return matches;
}

TableIndexT CFontMatchListView::GetSelectedRow() const
{
    const STableCell first = GetFirstSelectedCell();
    return first.IsNull() ? 0 : first.row;
}

void CFontMatchListView::SelectRow(TableIndexT inRow)
{
    if (GetTableSelector() && IsValidRow(inRow))
        SelectCell(STableCell{inRow, 1});
}

bool CFontMatchListView::ClickSelect(const STableCell& inCell, const SMouseDownEvent&)
{
    SelectRow(inCell.row);
    return true;
}

// Only scrolls; the selection stays where it is.
void CFontMatchListView::DoStringSelection(const UInt8* inText, UInt32 inLength)
{
    const UInt32 count = mMatches->GetCount();
    if (count == 0)
        return;
    TableIndexT found = TableIndexT(count);
    for (ArrayIndexT i = 1; i <= ArrayIndexT(count); ++i) {
        const UInt8* name = (*mMatches)[i].fromName;
        const UInt8 length = NameLength(name);
        // The length test has to come first: it rules out names shorter than the typed text and,
        // since NameLength stops at 63, ensures that inLength fits the byte it is narrowed to.
        if (length >= inLength && LString::CompareIgnoringCase(name + 1, inText, UInt8(inLength), UInt8(inLength)) == 0) {
            found = TableIndexT(i);
            break;
        }
    }
    ScrollCellIntoFrame(STableCell{found, 1});
}

void CFontMatchListView::SetTextTraits(const TextTraitsRecord* inTraits)
{
    CTextTableView::SetTextTraits(inTraits);
    // The row height is measured from the font, so this must follow the change of traits.
    FinishCreateSelf();
    Refresh();
}

void CFontMatchListView::DrawSelf()
{
    Rect frame;
    if (!CalcLocalFrameRect(frame))
        return;
    {
        StColorPenState saved;
        StColorPenState::Normalize();
        EraseRect(&frame);
    }
    CTextTableView::DrawSelf();
    // The border and the dividing line come after the rows, because each cell erases its
    // background.
    StColorPenState saved;
    StColorPenState::Normalize();
    const RGBColor line = {0xAAAA, 0xAAAA, 0xAAAA};
    RGBForeColor(&line);
    FrameRect(&frame);
    // One pixel left of the middle DrawCell uses. In a frame from 0 to 200 the line is at 99; a
    // cell of that width erases from 1 up to 99 and from 100 up to 200, so the line survives.
    const SInt16 middle = SInt16(frame.left + (frame.right - frame.left) / 2 - 1);
    MoveTo(middle, frame.top);
    LineTo(middle, SInt16(frame.bottom - 1));
}

void CFontMatchListView::DrawCell(const STableCell& inCell, const Rect& inLocalRect)
{
    MtchDefs entry;
    if (!GetMatch(inCell.row, entry))
        return;
    const SInt16 middle = SInt16(inLocalRect.left + (inLocalRect.right - inLocalRect.left) / 2);
    {
        StColorPenState saved;
        StColorPenState::Normalize();
        const Rect left = {inLocalRect.top, SInt16(inLocalRect.left + 1), inLocalRect.bottom, SInt16(middle - 1)};
        const Rect right = {inLocalRect.top, middle, inLocalRect.bottom, inLocalRect.right};
        EraseRect(&left);
        EraseRect(&right);
    }
    const SInt16 baseline = TextBaseline(inLocalRect);
    MoveTo(SInt16(middle + 3), baseline);
    DrawText(entry.toName + 1, 0, NameLength(entry.toName));
    // The name to replace stays within the left half.
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    const Rect leftHalf = {inLocalRect.top, inLocalRect.left, inLocalRect.bottom, SInt16(middle - 1)};
    RgnHandle halfClip = NewRgn();
    RectRgn(halfClip, &leftHalf);
    // Intersecting with the clip already in force keeps the name inside it as well as inside the
    // left half.
    SectRgn(savedClip, halfClip, halfClip);
    SetClip(halfClip);
    MoveTo(SInt16(inLocalRect.left + 3), baseline);
    DrawText(entry.fromName + 1, 0, NameLength(entry.fromName));
    SetClip(savedClip);
    DisposeRgn(halfClip);
    DisposeRgn(savedClip);
    if (CellIsSelected(inCell)) {
        StColorPenState saved;
        StColorPenState::Normalize();
        if (IsActive()) {
            // With this bit cleared, the next InvertRect applies the highlight colour instead of a
            // plain inversion. An inactive list shows just an outline.
            LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
            InvertRect(&inLocalRect);
        } else {
            FrameRect(&inLocalRect);
        }
    }
}
