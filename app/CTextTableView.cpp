/*
 * Draws and selects text cells in a table, and turns clicks into broadcast messages. A click first
 * makes the table the target, then goes through ClickSelect to ClickCell, which picks the
 * single-click or double-click message. Cell text lives in a row-by-row vector that the storage
 * keeps in step with its row and column counts; drawing copies it through one shared buffer, whose
 * size limits what is shown. The two-column variant installs its geometry, selector and storage
 * before it adds columns, and its clicks select whole rows.
 */
#include "app/CTextTableView.h"

#include "framework/core/LStream.h"
#include "framework/ui/LTableMultiGeometry.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UInt32 kDefaultMaxLength = 255;
constexpr UInt16 kTwoColumnRowHeight = 18;
constexpr RGBColor kDisabledText = {0x9999, 0x9999, 0x9999};

} // namespace

void CRowSelector::SelectRow(TableIndexT inRow)
{
    TableIndexT rows = 0, cols = 0;
    mTableView->GetTableSize(rows, cols);
    UnselectAllCells();
    // Rows count from 1; a row outside the table leaves nothing selected, as the old selection is
    // already gone.
    if (inRow < 1 || inRow > rows)
        return;
    for (TableIndexT col = 1; col <= cols; ++col)
        SelectCell(STableCell{inRow, col});
}

void CTextCellStorage::SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize)
{
    if (inCell.IsNull() || inCell.row > mRows || inCell.col > mCols)
        return;
    // mCells holds mRows * mCols strings, so with 2 columns row 3, column 2 is index 2 * 2 + 1 =
    // 5.
    std::string& cell = mCells[size_t(inCell.row - 1) * mCols + (inCell.col - 1)];
    cell.assign(inData ? static_cast<const char*>(inData) : "", inData ? inDataSize : 0);
}

void CTextCellStorage::GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const
{
    if (inCell.IsNull() || inCell.row > mRows || inCell.col > mCols) {
        ioDataSize = 0;
        return;
    }
    const std::string& cell = mCells[size_t(inCell.row - 1) * mCols + (inCell.col - 1)];
    if (outData)
        std::memcpy(outData, cell.data(), std::min<size_t>(ioDataSize, cell.size()));
    // Reports the full length, not the bytes copied: a 4-byte buffer for "Hello" gets "Hell" and a
    // size of 5. Callers must cap it themselves, as DrawCell does.
    ioDataSize = UInt32(cell.size());
}

Boolean CTextCellStorage::FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const
{
    const std::string_view wanted(static_cast<const char*>(inData), inData ? inDataSize : 0);
    const auto found = std::find(mCells.begin(), mCells.end(), wanted);
    if (found == mCells.end() || mCols == 0)
        return false;
    const size_t at = size_t(found - mCells.begin());
    // The index turned back into a cell: with 2 columns, 5 gives row 5 / 2 + 1 = 3 and column 5 %
    // 2 + 1 = 2.
    outCell = STableCell{TableIndexT(at / mCols + 1), TableIndexT(at % mCols + 1)};
    return true;
}

void CTextCellStorage::InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize)
{
    inAfterRow = std::min(inAfterRow, mRows);
    const std::string cell(inData ? static_cast<const char*>(inData) : "", inData ? inDataSize : 0);
    mCells.insert(mCells.begin() + ptrdiff_t(size_t(inAfterRow) * mCols), size_t(inCount) * mCols, cell);
    mRows += inCount;
}

void CTextCellStorage::InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize)
{
    inAfterCol = std::min(inAfterCol, mCols);
    const std::string cell(inData ? static_cast<const char*>(inData) : "", inData ? inDataSize : 0);
    // Works from the last row up, so that an insertion does not shift the rows still to do and the
    // old mCols stays right for their indexes. With 2 rows of 2 and one column added after the
    // first, it inserts at 3, then at 1. Without rows only mCols grows.
    for (TableIndexT row = mRows; row >= 1; --row)
        mCells.insert(mCells.begin() + ptrdiff_t(size_t(row - 1) * mCols + inAfterCol), inCount, cell);
    mCols += inCount;
}

void CTextCellStorage::RemoveRows(UInt32 inCount, TableIndexT inFromRow)
{
    if (inFromRow < 1 || inFromRow > mRows)
        return;
    // Removal stops at the last row: 10 rows from row 4 of 5 become 2.
    inCount = std::min<UInt32>(inCount, mRows - inFromRow + 1);
    const auto first = mCells.begin() + ptrdiff_t(size_t(inFromRow - 1) * mCols);
    mCells.erase(first, first + ptrdiff_t(size_t(inCount) * mCols));
    mRows -= inCount;
}

void CTextCellStorage::RemoveCols(UInt32 inCount, TableIndexT inFromCol)
{
    if (inFromCol < 1 || inFromCol > mCols)
        return;
    inCount = std::min<UInt32>(inCount, mCols - inFromCol + 1);
    // Bottom up for the same reason as in InsertCols: the offsets of the rows above stay valid.
    for (TableIndexT row = mRows; row >= 1; --row) {
        const auto first = mCells.begin() + ptrdiff_t(size_t(row - 1) * mCols + (inFromCol - 1));
        mCells.erase(first, first + ptrdiff_t(inCount));
    }
    mCols -= inCount;
}

void CTextCellStorage::GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const
{
    outRows = mRows;
    outCols = mCols;
}

CTextTableView::CTextTableView(LStream* inStream)
    : LTableView(inStream)
    , LNavigableTable(this, LCommander::GetDefaultCommander())
{
    SInt32 doubleClick = 0, singleClick = 0;
    UInt32 maxLength = 0;
    ResIDT traits = 0;
    *inStream >> doubleClick >> maxLength >> traits >> singleClick;
    // The stream has the double-click message first, the call takes the single-click one first.
    InitTextTable(MessageT(singleClick), MessageT(doubleClick), maxLength, traits);
}

void CTextTableView::InitTextTable(MessageT inSingleClick, MessageT inDoubleClick, UInt32 inMaxLength, ResIDT inTraitsID)
{
    mSingleClickMessage = inSingleClick;
    mDoubleClickMessage = inDoubleClick;
    // The buffer's size is the maximum text length; DrawCell shows no more bytes than this.
    mBuffer.assign(inMaxLength == 0 ? kDefaultMaxLength : inMaxLength, 0);
    mTraitsID = inTraitsID;
    if (LCommander* super = GetSuperCommander())
        super->SetLatentSub(this);
    SetTextTraitsFromID();
    SetCustomHilite(true);
}

void CTextTableView::SetTextTraitsFromID()
{
    UTextTraits::LoadTextTraits(mTraitsID, mTraits);
}

void CTextTableView::SetTextTraits(const TextTraitsRecord* inTraits)
{
    if (inTraits)
        mTraits = *inTraits;
}

UInt16 CTextTableView::TextRowHeight(UInt16 inMinimum) const
{
    FontInfo info{};
    FetchFontInfo(UTextTraits::FontNumberOf(mTraits), mTraits.size, mTraits.style, &info);
    // For example ascent 12, descent 3 and leading 1 give 12 + 3 + 1 + 2 = 18; a minimum of 20
    // would win over that.
    return std::max<UInt16>(inMinimum, UInt16(std::clamp(info.ascent + info.descent + info.leading + 2, 0, 0x7FFF)));
}

SInt16 CTextTableView::TextBaseline(const Rect& inCell) const
{
    FontInfo info{};
    FetchFontInfo(UTextTraits::FontNumberOf(mTraits), mTraits.size, mTraits.style, &info);
    // A cell from 100 to 118 with ascent 12 and descent 3 has 3 pixels to spare: 100 + 3 / 2 + 12
    // = 113.
    return SInt16(inCell.top + (inCell.bottom - inCell.top - info.ascent - info.descent) / 2 + info.ascent);
}

SInt32 CTextTableView::GetValue() const
{
    const STableCell first = GetFirstSelectedCell();
    return first.IsNull() ? -1 : SInt32(first.row) - 1;
}

void CTextTableView::SetValue(SInt32 inValue)
{
    UnselectAllCells();
    SelectCell(STableCell{TableIndexT(inValue + 1), 1});
}

void CTextTableView::SingleClicked()
{
    if (mSingleClickMessage != 0)
        BroadcastMessage(mSingleClickMessage, this);
}

void CTextTableView::DoubleClicked()
{
    if (mDoubleClickMessage != 0)
        BroadcastMessage(mDoubleClickMessage, this);
}

void CTextTableView::Click(SMouseDownEvent& ioMouseDown)
{
    // When the present target refuses to give up its place, the click is dropped and the selection
    // stays.
    if (LCommander::SwitchTarget(this))
        LTableView::Click(ioMouseDown);
}

void CTextTableView::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    SPoint32 imagePoint;
    LocalToImagePoint(inMouseDown.whereLocal, imagePoint);
    STableCell cell;
    if (GetCellHitBy(imagePoint, cell) && ClickSelect(cell, inMouseDown))
        ClickCell(cell, inMouseDown);
}

bool CTextTableView::ClickSelect(const STableCell& inCell, const SMouseDownEvent& inMouseDown)
{
    const EventModifiers modifiers = inMouseDown.macEvent.modifiers;
    // Shift wins when both keys are down.
    ClickSelectCell(inCell, (modifiers & shiftKey) ? ESelectionChange::Extend
            : (modifiers & cmdKey)                 ? ESelectionChange::Toggle
                                                   : ESelectionChange::Replace);
    return true;
}

void CTextTableView::ClickCell(const STableCell&, const SMouseDownEvent&)
{
    // A double-click therefore sends both messages: the single one for its first click, the double
    // one for its second.
    if (GetClickCount() > 1)
        DoubleClicked();
    else
        SingleClicked();
}

Boolean CTextTableView::FocusDraw(LPane* inSubPane)
{
    const Boolean focused = LTableView::FocusDraw(inSubPane);
    PenNormal();
    UTextTraits::SetPortTextTraits(mTraits);
    // Comes after the traits, so that their colour does not replace the grey.
    if (!IsEnabled())
        RGBForeColor(&kDisabledText);
    return focused;
}

void CTextTableView::DrawCell(const STableCell& inCell, const Rect& inLocalRect)
{
    UInt32 length = UInt32(mBuffer.size());
    GetCellData(inCell, mBuffer.data(), length);
    length = std::min<UInt32>(length, UInt32(mBuffer.size()));
    MoveTo(SInt16(inLocalRect.left + 3), TextBaseline(inLocalRect));
    DrawText(mBuffer.data(), 0, SInt16(std::min<UInt32>(length, 0x7FFF)));
}

void CTextTableView::HideSelf()
{
    if (IsTarget())
        LCommander::SwitchTarget(GetSuperCommander());
}

CTwoColumnView::CTwoColumnView(LStream* inStream)
    : CTextTableView(inStream)
{
    const UInt16 columnWidth = UInt16(std::max<SInt16>(SInt16(GetFrameSize().width / 2), 1));
    // Geometry, selector and storage must be in place before the rows and columns change below,
    // since the new columns' cells go into the storage.
    SetTableGeometry(new LTableMultiGeometry(this, columnWidth, kTwoColumnRowHeight));
    SetTableSelector(new CRowSelector(this));
    SetTableStorage(new CTextCellStorage(this));
    RemoveAllRows(false);
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    if (cols > 0)
        RemoveCols(cols, 1, false);
    InsertCols(2, 0);
}

void CTwoColumnView::AddRow(const void* inFirst, UInt32 inFirstLength, const void* inSecond, UInt32 inSecondLength)
{
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    InsertRows(1, rows);
    SetCellData(STableCell{rows + 1, 1}, inFirst, inFirstLength);
    SetCellData(STableCell{rows + 1, 2}, inSecond, inSecondLength);
}

void CTwoColumnView::SelectRow(TableIndexT inRow)
{
    // Does nothing when another kind of selector has been installed.
    if (auto* selector = dynamic_cast<CRowSelector*>(GetTableSelector()))
        selector->SelectRow(inRow);
}

bool CTwoColumnView::ClickSelect(const STableCell& inCell, const SMouseDownEvent&)
{
    // Shift and Command are ignored here, so a click leaves one row selected.
    SelectRow(inCell.row);
    return true;
}

void CTwoColumnView::DrawCell(const STableCell& inCell, const Rect& inLocalRect)
{
    StColorPenState saved;
    Rect erase = inLocalRect;
    // The top and left pixel lines of the cell are left unerased.
    erase.top += 1;
    erase.left += 1;
    EraseRect(&erase);
    CTextTableView::DrawCell(inCell, inLocalRect);
}
