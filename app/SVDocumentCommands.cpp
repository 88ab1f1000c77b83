// The document's commands: the sheets, the jump marks, find, hiding rows and
// columns, selection moves from the keyboard, file information, close all.
#include "app/SVDocument.h"

#include "app/CAlert.h"
#include "app/CTextTableView.h"
#include "app/SVJumpmarkMenus.h"
#include "app/SVWindow.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/StDialogHandler.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/TextUtils.h"
#include "toolbox/text/UTF8Text.h"
#include "views/SVColumnView.h"
#include "views/SVFind.h"

#include <algorithm>
#include <string>

namespace {

// Carries out menu and keyboard commands on the shown sheet and tells the menus which of them are
// available. ObeyCommand passes a command to a method here, to the sheet or to the copy and save
// methods, while FindCommandStatus judges availability from the same state: the current sheet
// index, the cursor of the named areas and the sheet's selection. Jump marks, selection moves and
// search hits end alike: a selection is set on the sheet, then shown. The search position lives in
// SVFind, outside the document, so DoFind and FindAgain settle it before DoFindNext reads it.
// Sheets, jump marks, rows and columns are numbered from 1.
constexpr PaneIDT kJumpmarkPopup = 'JmpM', kFileNamePane = 'fNam', kInfoTablePane = 'tab2';
constexpr ResIDT kFileInfoDialog = 2006;
constexpr SInt16 kStringsList = 1501, kUnknownFormatItem = 8, kBytesItem = 9, kFirstInfoLabel = 10;
// The notes of a search with no hit to go to (the find text found nowhere, or only at the hit
// shown), and of a hit in a hidden row, column, or both.
constexpr SInt16 kFindNotes = 2000, kNotFoundNote = 1, kNoOtherMatchNote = 2, kHiddenRowNote = 3,
                 kHiddenColumnNote = 4, kHiddenRowAndColumnNote = 5;
// The rows and columns a sheet holds.
constexpr UInt16 kLastRow = 65534, kLastColumn = 256;
// A selection of whole rows or whole columns runs to this number.
constexpr UInt16 kToTheEnd = 0xFFFF;

// Pulls both numbers into the sheet: row 0 becomes 1, and the 0xFFFF that ends a whole-row or
// whole-column selection becomes column 256 or row 65534.
GridCell ClampCell(GridCell inCell)
{
    return {std::clamp<UInt16>(inCell.row, 1, kLastRow), std::clamp<UInt16>(inCell.column, 1, kLastColumn)};
}

// Whether the sheet's selection holds the cell.
bool Selects(const SVSheet& inSheet, GridCell inCell)
{
    // Whole rows and columns end at 0xFFFF, so the plain bounds test covers them without a special
    // case. An area left at zeros holds no cell numbered from 1.
    SVCellArea area{};
    inSheet.GetSelection(area);
    return inCell.row >= area.topLeft.row && inCell.row <= area.bottomRight.row && inCell.column >= area.topLeft.column
        && inCell.column <= area.bottomRight.column;
}

// The note on a hit the sheet does not show (its row or its column hidden, or of no size); 0 when
// it shows.
SInt16 HiddenHitNote(const SVSheet& inSheet, GridCell inCell)
{
    // Only equality of the two edges matters, so a fixed zoom will do. Edges left at their initial
    // 0 also count as hidden.
    double zoom = 1.0;
    SInt32 top = 0, bottom = 0, left = 0, right = 0;
    inSheet.GetRowList().CalculateRowPlacement(inCell.row, zoom, top, bottom);
    inSheet.GetColumnList().CalculateColumnPlacement(inCell.column, zoom, left, right);
    const bool rowHidden = top == bottom, columnHidden = left == right;
    return rowHidden && columnHidden ? kHiddenRowAndColumnNote
        : rowHidden                  ? kHiddenRowNote
        : columnHidden               ? kHiddenColumnNote
                                     : 0;
}

// The find text as the user typed it.
std::string FindTextUTF8(Handle inText, bool inUnicode)
{
    // The handle's size is in bytes, and the Unicode reader wants characters: 10 bytes are 5
    // UniChars. The handle must not be null, as nothing here tests it.
    const size_t size = size_t(GetHandleSize(inText));
    return inUnicode ? grix::text::ToUTF8(reinterpret_cast<const UniChar*>(*inText), size / sizeof(UniChar))
                     : grix::text::MacRomanToUTF8(reinterpret_cast<const UInt8*>(*inText), size);
}

// Takes the handle's bytes as they are, with no change of encoding. A null handle gives an empty
// string, which leaves that value blank in the information table.
std::string Bytes(Handle inText)
{
    if (!inText)
        return {};
    return std::string(*inText, size_t(GetHandleSize(inText)));
}

// Byte 0 of a Pascal string holds its length and the text starts at byte 1. The result is a copy,
// so the caller can reuse its buffer at once.
std::string Counted(ConstStr255Param inText)
{
    return std::string(reinterpret_cast<const char*>(inText + 1), inText[0]);
}

} // namespace

// A new command that starts a run, switches sheets or changes what is hidden belongs in this list
// too.
void SVDocument::RefuseCommandsDuringRuns()
{
    // A run walks the sheets, their rows and columns and the named areas: nothing may start another
    // run, change the shown sheet or hide rows and columns under it, nor close the document.
    for (CommandT command : {cmd_CopySheet, cmd_CopyWorkbook, cmd_SaveSelection, cmd_CloseAll, cmd_SheetPopup,
             cmd_GoToSheet, cmd_FirstSheet, cmd_PreviousSheet, cmd_NextSheet, cmd_LastSheet, cmd_FirstJumpmark,
             cmd_PreviousJumpmark, cmd_NextJumpmark, cmd_LastJumpmark, cmd_JumpmarkPopup, cmd_Find, cmd_FindAgain,
             cmd_HideColumns, cmd_HideRows, cmd_HideHiddenColumns, cmd_HideHiddenRows, cmd_ShowHiddenColumns,
             cmd_ShowHiddenRows})
        LCommander::RefuseDuringRun(command);
}

// Stricter than the test for Copy: a selected picture can be copied, but it gives no cells to save
// or hide.
bool SVDocument::CellsSelected() const
{
    const SVSheet* sheet = GetCurrentSheet();
    return sheet && !sheet->IsPictureSelected() && sheet->IsAnythingSelected();
}

// Returns true for a command handled here even when there was nothing to do, so it is not passed
// on; the rest go to LSingleDoc. What ioParam points to depends on the command: an SInt32 for the
// two pop-ups, a Boolean for the selection moves. Null is allowed for both.
Boolean SVDocument::ObeyCommand(CommandT inCommand, void* ioParam)
{
    ResIDT menu = 0;
    SInt16 item = 0;
    if (LCommander::IsSyntheticCommand(inCommand, menu, item) && menu == kJumpmarkSubmenuID) {
        // The submenu's jump marks start at item kFirstJumpmarkItem, so that item gives index 1
        // and the next one 2. An index with no jump mark is ignored, but the command still counts
        // as handled.
        SVAreaReference area{};
        if (mNamedAreas.GetJumpmarkByIndex(item - (kFirstJumpmarkItem - 1), area))
            ShowArea(area);
        return true;
    }
    SVSheet* sheet = GetCurrentSheet();
    const SInt32 count = GetSheetCount();
    SVAreaReference area{};
    switch (inCommand) {
    case cmd_Copy:
        if (sheet && sheet->IsPictureSelected())
            sheet->CopySelectedPicture();
        else
            CopyToClipboard(false, true);
        return true;
    case cmd_SelectAll:
        if (sheet)
            sheet->SelectAll();
        return true;
    case cmd_CopySheet: CopyToClipboard(false, false); return true;
    case cmd_CopyWorkbook: CopyToClipboard(true, false); return true;
    case cmd_SaveSelection: {
        // Only a place for the answer: the export works from the document's own mExportFile, so
        // the spec is dropped here.
        FSSpec file{};
        AskSaveSelectionAs(file, true);
        return true;
    }
    case cmd_Find: DoFind(); return true;
    case cmd_PrintSelection: HandlePrintSelection(); return true;
    case cmd_FindAgain: FindAgain(); return true;
    case cmd_GoToSheet:
    case cmd_SheetPopup: {
        // The pop-up's item 1 and Go to Sheet ask for a number; the other items name a sheet (the
        // separator gives the first).
        if (inCommand == cmd_GoToSheet && count < 2)
            return true;
        // From item 2 on, the sheet is the item less 2: item 3 gives sheet 1 and item 5 sheet 3,
        // while item 2 gives 0 and is raised to 1. The upper bound is at least 1 because
        // std::clamp needs its bounds in order, even with no sheets. When the question is not
        // answered, target is set back, since the dialog was handed it to write to.
        SInt32 target = mCurrentSheetIndex;
        const SInt32 chosen = inCommand == cmd_GoToSheet ? 1 : ioParam ? *static_cast<SInt32*>(ioParam) : 0;
        if (chosen >= 2)
            target = std::clamp<SInt32>(chosen - 2, 1, std::max<SInt32>(count, 1));
        else if (chosen == 1 && AskForSheetNum(target))
            target = std::clamp<SInt32>(target, 1, std::max<SInt32>(count, 1));
        else
            target = mCurrentSheetIndex;
        ChangeSheet(target);
        return true;
    }
    // The four moves test the index again, so one that arrives while its menu item is disabled
    // does nothing at the first or last sheet.
    case cmd_FirstSheet:
        if (mCurrentSheetIndex >= 2)
            ChangeSheet(1);
        return true;
    case cmd_PreviousSheet:
        if (mCurrentSheetIndex >= 2)
            ChangeSheet(mCurrentSheetIndex - 1);
        return true;
    case cmd_NextSheet:
        if (mCurrentSheetIndex < count)
            ChangeSheet(mCurrentSheetIndex + 1);
        return true;
    case cmd_LastSheet:
        if (mCurrentSheetIndex < count)
            ChangeSheet(count);
        return true;
    case cmd_FirstJumpmark:
        if (mNamedAreas.GetFirstJumpmark(area))
            ShowArea(area);
        return true;
    case cmd_PreviousJumpmark:
        if (mNamedAreas.GetPreviousJumpmark(area))
            ShowArea(area);
        return true;
    case cmd_NextJumpmark:
        if (mNamedAreas.GetNextJumpmark(area))
            ShowArea(area);
        return true;
    case cmd_LastJumpmark:
        if (mNamedAreas.GetLastJumpmark(area))
            ShowArea(area);
        return true;
    case cmd_JumpmarkPopup:
        if (ioParam && mNamedAreas.GetJumpmarkByIndex(*static_cast<SInt32*>(ioParam), area))
            ShowArea(area);
        return true;
    case cmd_HideColumns: HideSelectedColumns(); return true;
    case cmd_HideRows: HideSelectedRows(); return true;
    case cmd_HideHiddenColumns: HideHiddenColumns(); return true;
    case cmd_HideHiddenRows: HideHiddenRows(); return true;
    case cmd_ShowHiddenColumns: ShowHiddenColumns(); return true;
    case cmd_ShowHiddenRows: ShowHiddenRows(); return true;
    case cmd_SelectLeft:
    case cmd_SelectRight:
    case cmd_SelectUp:
    // The parameter says whether to extend the selection; null means a plain move.
    case cmd_SelectDown: SelectNeighbourCell(inCommand, static_cast<const Boolean*>(ioParam)); return true;
    case cmd_FileInfo: ShowFileInfo(); return true;
    default: return LSingleDoc::ObeyCommand(inCommand, ioParam);
    }
}

// Mirrors the cases of ObeyCommand: a command added there needs its condition here, or LSingleDoc
// decides whether it is enabled.
void SVDocument::FindCommandStatus(
    CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark, Str255 outName)
{
    ResIDT menu = 0;
    SInt16 item = 0;
    if (LCommander::IsSyntheticCommand(inCommand, menu, item) && menu == kJumpmarkSubmenuID) {
        outEnabled = true;
        outUsesMark = true;
        // Uses the same item-to-index step as ObeyCommand, so the check mark stands at the jump
        // mark the cursor is on.
        outMark = item - (kFirstJumpmarkItem - 1) == mNamedAreas.GetCursor() ? checkMark : noMark;
        return;
    }
    const SVSheet* sheet = GetCurrentSheet();
    const SInt32 count = GetSheetCount();
    const SInt32 jumpmarks = SInt32(mNamedAreas.GetCount());
    const SInt32 cursor = mNamedAreas.GetCursor();
    // Without an installed exporter, Save As, Save Selection and hiding the selected rows or
    // columns stay disabled.
    const bool exporters = mHost && mHost->GetExportTypesList().GetCount() > 0;
    // Stays at zeros when there is no sheet. The hide cases read it only after CellsSelected,
    // which requires one.
    SVCellArea selection{};
    if (sheet)
        sheet->GetSelection(selection);
    switch (inCommand) {
    case cmd_SaveAs: outEnabled = exporters; break;
    // Copy is not among the commands refused during runs, so it is turned off here while a run has
    // a current document.
    case cmd_Copy: outEnabled = sheet && sheet->IsAnythingSelected() && !SVCallbacks::GetCurrentDocument(); break;
    case cmd_SelectAll:
    case cmd_CopySheet:
    case cmd_CopyWorkbook:
    case cmd_Find:
    case cmd_FileInfo: outEnabled = true; break;
    case cmd_SaveSelection: outEnabled = exporters && CellsSelected(); break;
    case cmd_FindAgain: outEnabled = SVFind::sTxnFind && SVFind::HasFindString(); break;
    case cmd_GoToSheet: outEnabled = count > 1; break;
    case cmd_FirstSheet:
    case cmd_PreviousSheet: outEnabled = mCurrentSheetIndex > 1; break;
    case cmd_NextSheet:
    case cmd_LastSheet: outEnabled = mCurrentSheetIndex < count; break;
    case cmd_FirstJumpmark:
    // With three jump marks, a cursor at 1 disables First and Previous, and a cursor at 3 disables
    // Next and Last.
    case cmd_PreviousJumpmark: outEnabled = jumpmarks > 0 && cursor > 1; break;
    case cmd_NextJumpmark:
    case cmd_LastJumpmark: outEnabled = jumpmarks > 0 && cursor < jumpmarks; break;
    case cmd_JumpmarkPopup: outEnabled = jumpmarks > 0; break;
    case cmd_HideColumns:
        // A selection from column 1 to the end consists of whole rows, and hiding its columns
        // would leave none to see. With row 5 selected whole, Hide Columns is disabled but Hide
        // Rows is not. The rows case below is the same test turned round.
        outEnabled = exporters && CellsSelected()
            && !(selection.topLeft.column == 1 && selection.bottomRight.column == kToTheEnd);
        break;
    case cmd_HideRows:
        outEnabled = exporters && CellsSelected()
            && !(selection.topLeft.row == 1 && selection.bottomRight.row == kToTheEnd);
        break;
    case cmd_HideHiddenColumns:
    case cmd_HideHiddenRows:
    case cmd_ShowHiddenColumns:
    case cmd_ShowHiddenRows:
    case cmd_PrintSelection: outEnabled = sheet != nullptr; break;
    default: LSingleDoc::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}

void SVDocument::ShowArea(const SVAreaReference& inArea)
{
    // The switch comes first because GetCurrentSheet must then return the sheet the area lies on;
    // otherwise the selection would land on the sheet shown before.
    ChangeSheet(inArea.sheetIndex);
    SVSheet* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    sheet->SetSelectionWithAutoExtension(inArea.area, true);
    sheet->ShowSelectionArea();
    if (SVWindow* window = GetSVWindow()) {
        // A document without a window skips this step, but a window without the pop-up is a broken
        // layout and throws.
        auto* popup = dynamic_cast<LBevelButton*>(window->FindPaneByID(kJumpmarkPopup));
        if (!popup)
            Throw_(err_AssertFailed);
        // The pop-up's items are the jump mark numbers themselves, with no offset as in the
        // submenu, so the cursor serves directly as the item.
        popup->SetCurrentMenuItem(mNamedAreas.GetCursor());
    }
}

// A plain Left or Up starts from the top left cell, a plain Right or Down from the bottom right
// one, and the selection shrinks to the cell reached. From rows 3 to 5, columns 3 to 5, Left gives
// row 3, column 2, and Right gives row 5, column 6. When extending, the top left stays and only
// the bottom right moves, so Left and Up make the area smaller.
void SVDocument::SelectNeighbourCell(CommandT inCommand, const Boolean* inExtend)
{
    SVSheet* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    const bool extend = inExtend && *inExtend;
    SVCellArea area{};
    sheet->GetSelection(area);
    if (area.topLeft.row == 0 || area.topLeft.column == 0)
        area = {{1, 1}, {1, 1}}; // nothing selected: the moves start from the first cell
    // Whole rows and columns run to 0xFFFF: the moves work within the cells the sheet holds.
    GridCell& topLeft = area.topLeft;
    GridCell& bottomRight = area.bottomRight;
    // With row 5 selected whole, the right edge drops from 0xFFFF to 256. Without this, a plain
    // Right would select a single cell at column 0xFFFF, outside the sheet.
    topLeft = ClampCell(topLeft);
    bottomRight = ClampCell(bottomRight);
    switch (inCommand) {
    case cmd_SelectLeft:
        if (extend) {
            // The area keeps at least one column: the moving edge stops at the fixed one and does
            // not cross it.
            if (bottomRight.column > topLeft.column)
                --bottomRight.column;
        } else {
            if (topLeft.column > 1)
                --topLeft.column;
            bottomRight = topLeft;
        }
        break;
    case cmd_SelectRight:
        // At the last column the edge stays put, but a plain move still shrinks the selection to
        // its bottom right cell.
        if (bottomRight.column < kLastColumn)
            ++bottomRight.column;
        if (!extend)
            topLeft = bottomRight;
        break;
    case cmd_SelectUp:
        if (extend) {
            if (bottomRight.row > topLeft.row)
                --bottomRight.row;
        } else {
            if (topLeft.row > 1)
                --topLeft.row;
            bottomRight = topLeft;
        }
        break;
    case cmd_SelectDown:
        if (bottomRight.row < kLastRow)
            ++bottomRight.row;
        if (!extend)
            topLeft = bottomRight;
        break;
    default: return;
    }
    sheet->SetSelectionWithAutoExtension(area, true);
    sheet->ShowSelectionArea();
}

void SVDocument::DoFind()
{
    SVFind::InitializeFind(nullptr);
    if (SVFind::AskForFind(this) != msg_OK)
        return;
    // Cell 0 stands before the first cell, so a new search includes the whole shown sheet from its
    // start. Leaving the dialog without OK keeps the old position.
    SVFind::SetStartPosition(mCurrentSheetIndex, 0);
    DoFindNext();
}

// Finds the next hit after the position stored in SVFind, selects it and stores its place for the
// following call. When nothing is found, the position, the selection and the shown sheet stay as
// they were.
void SVDocument::DoFindNext()
{
    SVFind::InitializeFind(nullptr);
    const bool unicode = SVGlobal::sATSUIAvailable;
    Handle text = unicode ? SVFind::GetUniFindHandle() : SVFind::Get8BitFindHandle();
    const SInt32 count = GetSheetCount();
    if (!text || count < 1 || !GetCurrentSheet())
        return;
    long startSheet = 0, startCell = 0;
    SVFind::GetStartPosition(startSheet, startCell);
    // The stored sheet number may not exist in this workbook. The search then starts at the top of
    // the shown sheet.
    if (startSheet < 1 || startSheet > count) {
        startSheet = mCurrentSheetIndex;
        startCell = 0;
    }

    // The sheets compare lower-cased texts.
    Handle copy = text;
    // HandToHand puts a new handle in copy, so SVFind's text keeps its capitals for the notes
    // below. StHandleBlock owns the duplicate and frees it on each way out, exceptions included.
    ThrowIfOSErr_(HandToHand(&copy));
    const StHandleBlock lowered(copy);
    const Size size = GetHandleSize(lowered);
    // Locked because the lower-casing works through a bare pointer into the block, which must not
    // move meanwhile.
    HLock(lowered);
    // One call counts UniChars, the other bytes in a short. The cap at 32767 keeps a longer size
    // from turning negative in that conversion.
    if (unicode)
        SVUtils::ConvertToLowerCase(reinterpret_cast<UniChar*>(*lowered), UInt32(size / Size(sizeof(UniChar))));
    else
        LowercaseText(*lowered, short(std::min<Size>(size, 0x7FFF)), SVFind::GetScript());
    HUnlock(lowered);

    // The sheets are searched where they are: only the sheet of a hit is shown. After the last
    // sheet the search goes on from the first, and back in the start sheet up to the hit it
    // started from.
    SInt32 sheetIndex = SInt32(startSheet);
    // The stored cell is the last hit, so the search begins one past it: 7 gives 8, and 0 gives 1.
    SInt32 from = SInt32(std::max(startCell, 0L)) + 1;
    // With three sheets and a start at sheet 2, cell 7, the visits are sheet 2 from 8, sheet 3,
    // sheet 1, then sheet 2 again from 1: four in all. A start at cell 0 covers its sheet whole
    // the first time and needs no extra visit.
    const SInt32 visits = startCell > 0 ? count + 1 : count;
    bool backAtTheStart = false;
    for (SInt32 visit = 0; visit < visits; ++visit) {
        SVSheet* sheet = GetSheet(sheetIndex);
        SInt32 index = from;
        GridCell found{};
        // index goes in as the place to start from and comes back as the place of the hit.
        if (sheet && sheet->DoFind(lowered, SVFind::GetScript(), index, found, 0, 0)) {
            // Round again to the hit the search started from: no other, while it is still the one
            // selected (the position is the application's, so it may come from another workbook).
            if (visit == count && index >= startCell && Selects(*sheet, found)) {
                // Can be reached only in the extra visit. If the user has since selected something
                // else, the same hit is shown again instead of being reported as the only one.
                backAtTheStart = true;
                break;
            }
            if (sheetIndex != mCurrentSheetIndex)
                ChangeSheet(sheetIndex);
            SVSheet* shown = GetCurrentSheet();
            if (shown) {
                shown->SetSelectionWithAutoExtension(SVCellArea{found, found}, true);
                shown->ShowSelectionArea();
            }
            // Must hold the hit's own index: a hit at 12 makes the next search start from 13.
            SVFind::SetStartPosition(sheetIndex, index);
            // A hit the sheet does not show is selected all the same (Find Again goes on from it),
            // and said; what the user hid stays hidden.
            if (const SInt16 note = shown ? HiddenHitNote(*shown, found) : 0) {
                const std::string cell = SVColumnView::ColumnLabel(found.column) + std::to_string(found.row);
                CAlert::NoteAlert(CAlert::ListText(kFindNotes, note, FindTextUTF8(text, unicode), cell));
            }
            return;
        }
        // The remainder wraps the number round: of three sheets, 1 leads to 2 and 3 leads back to
        // 1. Sheets after the first visit are read from their first cell.
        sheetIndex = sheetIndex % count + 1;
        from = 1;
    }
    CAlert::NamingAlert(kNoteAlert, kFindNotes, backAtTheStart ? kNoOtherMatchNote : kNotFoundNote,
        FindTextUTF8(text, unicode));
}

// Goes on after the last hit while its sheet is the one shown. On another sheet the old cell index
// means nothing, so the search starts there from the top.
void SVDocument::FindAgain()
{
    SVFind::InitializeFind(nullptr);
    long sheetIndex = 0, cell = 0;
    SVFind::GetStartPosition(sheetIndex, cell);
    if (sheetIndex != mCurrentSheetIndex)
        SVFind::SetStartPosition(mCurrentSheetIndex, 0);
    DoFindNext();
}

void SVDocument::ShowHiddenColumns()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->ShowHiddenColumns();
}

void SVDocument::ShowHiddenRows()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->ShowHiddenRows();
}

void SVDocument::HideHiddenColumns()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->HideHiddenColumns();
}

void SVDocument::HideHiddenRows()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->HideHiddenRows();
}

// The sheet hides what its own selection covers. The test against hiding the full width is made in
// FindCommandStatus, not here, so a direct caller must make it itself.
void SVDocument::HideSelectedColumns()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->HideSelectedColumns();
}

void SVDocument::HideSelectedRows()
{
    if (SVSheet* sheet = GetCurrentSheet())
        sheet->HideSelectedRows();
}

void SVDocument::ShowFileInfo()
{
    StDialogHandler handler(kFileInfoDialog, this);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return;
    FillFileInfo(*dialog);
    dialog->Show();
    // DoDialog returns after each round of events, so other messages keep the dialog open until OK
    // or Cancel.
    MessageT answer = msg_Nothing;
    while (answer != msg_OK && answer != msg_Cancel)
        answer = handler.DoDialog();
}

// Fills whichever of the two panes the dialog has. The order of values must match the labels in
// the string list, since they are paired by row number alone.
void SVDocument::FillFileInfo(LWindow& inDialog) const
{
    if (auto* name = dynamic_cast<LStaticText*>(inDialog.FindPaneByID(kFileNamePane))) {
        // The UTF-8 name is preferred; when there is none, the spec's Pascal name is shown
        // instead.
        const std::string text = FileNameUTF8(mFileSpec);
        if (!text.empty())
            name->GetControlImp().SetUnicodeTitle(text);
        else
            name->SetDescriptor(mFileSpec.name);
    }
    auto* table = dynamic_cast<CTwoColumnView*>(inDialog.FindPaneByID(kInfoTablePane));
    if (!table)
        return;
    Str255 text{};
    std::string values[7];
    if (mFileInfo.formatId > 0)
        GetIndString(text, kSVFormatNamesStrings, mFileInfo.formatId);
    // An empty text covers two cases: a file with no format number, and a number whose name is
    // missing from the list.
    if (text[0] == 0)
        GetIndString(text, kStringsList, kUnknownFormatItem);
    values[0] = Counted(text);
    values[1] = Bytes(mFileInfo.title);
    values[2] = Bytes(mFileInfo.subject);
    values[3] = Bytes(mFileInfo.author);
    GetIndString(text, kStringsList, kBytesItem);
    // No space is added between the number and the unit, so one has to come from the string
    // itself. text is reused from here on, which works because each value is copied out before the
    // next call overwrites it.
    values[4] = std::to_string(mDataForkLength) + Counted(text);
    DateString(mCreationDate, longDate, text, nullptr);
    values[5] = Counted(text);
    DateString(mModificationDate, longDate, text, nullptr);
    values[6] = Counted(text);
    for (SInt16 row = 0; row < 7; ++row) {
        // Row 0 takes its label from item 10 and row 6 from item 16. An eighth row needs a label
        // at item 17, a larger array and a higher loop bound.
        GetIndString(text, kStringsList, SInt16(kFirstInfoLabel + row));
        table->AddRow(text + 1, text[0], values[row].data(), UInt32(values[row].size()));
    }
}

void SVDocument::CloseAllDocuments()
{
    // Closing one may close others or refuse: each is asked only while it is still open.
    const std::vector<LDocument*> documents = LDocument::GetDocumentList();
    for (LDocument* document : documents) {
        // The list is fetched anew for each document. A pointer from the copied list may belong to
        // a document already destroyed, so it is only compared until it is found here. If closing
        // the first of three also closes the second, the second is skipped and the third still
        // asked. A refusal does not stop the loop.
        const auto& open = LDocument::GetDocumentList();
        if (std::find(open.begin(), open.end(), document) != open.end())
            document->AttemptClose(true);
    }
}

// Does nothing unless the current menu bar holds the submenu, so it can be called when there is no
// bar.
void SVDocument::BuildJumpmarkSubmenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar && bar->FetchMenu(kJumpmarkSubmenuID))
        BuildJumpmarkSubmenuMenu(mNamedAreas, true);
}
