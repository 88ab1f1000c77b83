// Printing a sheet, or its selection, through printout 1100: the cell pane
// in place holder 1 within the margins of the print preferences, the sheet's
// name above it and the page number below it when the margins have room.
#include "app/SVDocument.h"

#include "app/CAlert.h"
#include "app/CPreferences.h"
#include "app/SVApp.h"
#include "app/SVWindow.h"
#include "framework/core/LException.h"
#include "framework/ui/LCaption.h"
#include "framework/ui/LPlaceHolder.h"
#include "framework/ui/LPrintout.h"
#include "framework/ui/UPrinting.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Navigation.h"
#include "views/SVCellView.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr ResIDT kPrintoutLayout = 1100;
constexpr PaneIDT kCellPanePlace = 1, kSheetNameCaption = 'sNam', kPageNumberCaption = 'pNum';
// Why a print made no page: no room within the margins, or a range that begins past the last of
// one page or more.
constexpr SInt16 kNothingPrintedNotes = 1100, kNoRoomOnThePaper = 1, kPastTheOnlyPage = 2, kPastTheLastPage = 3;

void SetCaptionText(LCaption& ioCaption, const std::string& inMacRoman)
{
    Str255 text;
    text[0] = UInt8(std::min<size_t>(inMacRoman.size(), 255));
    std::memcpy(text + 1, inMacRoman.data(), text[0]);
    ioCaption.SetDescriptor(text);
}

// A caption shown in a margin when asked for and the margin is tall enough: as wide as the
// printable area, at inTop; hidden otherwise.
void PlaceCaption(LCaption* ioCaption, bool inWanted, SInt16 inMargin, SInt16 inLeft, SInt16 inWidth,
    SInt32 inTopBeforeMargin, bool inAbove)
{
    if (!ioCaption)
        return;
    const SInt16 height = ioCaption->GetFrameSize().height;
    if (!inWanted || inMargin < height) {
        ioCaption->Hide();
        return;
    }
    ioCaption->ResizeFrameTo(inWidth, height, false);
    // Centred in its margin, the half rounded toward zero.
    const SInt32 top = inAbove ? (inMargin - height) / 2 : inTopBeforeMargin + (inMargin - height) / 2;
    ioCaption->PlaceInSuperImageAt(inLeft, top, false);
    ioCaption->Show();
}

// Says that a print made no page, and which pages there are.
void SayNothingPrinted(UInt32 inPageCount, UInt32 inFirstPage)
{
    Str255 item;
    GetIndString(item, kNothingPrintedNotes,
        inPageCount == 0 ? kNoRoomOnThePaper : inPageCount == 1 ? kPastTheOnlyPage : kPastTheLastPage);
    std::string text = grix::text::MacRomanToUTF8(item + 1, item[0]);
    for (const auto& [mark, value] : {std::pair{"^1", inFirstPage}, std::pair{"^2", inPageCount}})
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, 2, std::to_string(value));
    CAlert::NoteAlert(text);
}

} // namespace

SVCellView* SVDocument::GetPrintCellView() const
{
    if (mSelectionPane)
        return mSelectionPane;
    const SVSheet* sheet = GetCurrentSheet();
    if (!sheet)
        return nullptr;
    // The window's grid binds the sheet it shows; its main pane prints it.
    return sheet->GetMainCellView();
}

void SVDocument::DoPrint()
{
    SVApp* application = SVApp::GetApp();
    if (!application || LCommander::GetTopCommander() != application)
        return;
    const SVPrintData& prefs = *application->GetPrintPrefsPtr();
    SVSheet* sheet = GetCurrentSheet();
    SVCellView* pane = GetPrintCellView();
    if (!sheet || !pane)
        Throw_(err_NilPointer);
    pane->SetPrintGrid((prefs.flags & kSVPrintGrid) != 0);

    std::unique_ptr<LPrintout> printout;
    try {
        printout.reset(LPrintout::CreatePrintout(kPrintoutLayout));
    } catch (const LException&) {
        Throw_(err_AssertFailed);
    }
    printout->SetPrintSpec(mSelectionPrintSpec ? *mSelectionPrintSpec : GetPrintSpec());
    auto* place = dynamic_cast<LPlaceHolder*>(printout->FindPaneByID(kCellPanePlace));
    if (!place)
        Throw_(err_AssertFailed);

    // Margins wider than the paper leave no printable area (and no pages), never a negative one.
    const SDimension16 page = printout->GetFrameSize();
    const SInt16 width = SInt16(std::max(0, page.width - prefs.left - prefs.right));
    const SInt16 height = SInt16(std::max(0, page.height - prefs.top - prefs.bottom));
    place->ResizeFrameTo(width, height, false);
    place->PlaceInSuperImageAt(prefs.left, prefs.top, false);

    if (auto* name = dynamic_cast<LCaption*>(printout->FindPaneByID(kSheetNameCaption))) {
        SetCaptionText(*name, grix::text::UTF8ToMacRoman(GetSheetDisplayName(sheet)));
        PlaceCaption(name, (prefs.flags & kSVPrintSheetName) != 0, prefs.top, prefs.left, width, 0, true);
    }
    PlaceCaption(dynamic_cast<LCaption*>(printout->FindPaneByID(kPageNumberCaption)),
        (prefs.flags & kSVPrintPageNumber) != 0, prefs.bottom, prefs.left, width, SInt32(prefs.top) + height, false);

    place->InstallOccupant(pane);
    printout->DoPrintJob();
    // A range the dialog kept from another sheet may begin past this one's last page: no file,
    // no job, and the user is told rather than left with nothing.
    UInt32 pages = 0, first = 1, last = 0;
    const bool none = printout->PrintedNoPage(pages);
    printout->GetPrintSpec()->GetPrintRange(first, last);
    // Deleting the printout gives the cell pane back to its window, which the alert lets redraw.
    printout.reset();
    if (none)
        SayNothingPrinted(pages, std::max<UInt32>(first, 1));
}

void SVDocument::HandlePrint()
{
    const grix::ui::StSaveFolder beside(FileFolder());
    LDocument::HandlePrint();
}

void SVDocument::HandlePrintSelection()
{
    SVDocument temporary(GetSuperCommander(), nullptr);
    StPrintSession session(GetPrintSpec());
    if (const grix::ui::StSaveFolder beside(FileFolder()); !UPrinting::AskPrintJob(GetPrintSpec()))
        return;
    temporary.mSelectionPrintSpec = &GetPrintSpec();
    temporary.mFileSpec = mFileSpec; // a sheet without a name is called by its document's
    DoPrintSelection(&temporary);
}

void SVDocument::DoPrintSelection(SVDocument* inTemporary)
{
    if (!inTemporary)
        Throw_(err_NilPointer);
    // The sheet's name comes along (the copy is made from it), so the header shows it.
    SVSheetName name{};
    SVFSheetData sheetData{};
    sheetData.name = &name;
    SVSheet* current = GetCurrentSheetForExport(sheetData);
    if (!current)
        Throw_(err_NilPointer);
    SVSheet* copy = inTemporary->AddSheet(sheetData);
    inTemporary->SelectSheet(1);

    // Rows, columns and cells of the selection only: merged areas and pictures stay behind.
    current->SetExportAreaToSelection();
    current->BeginExport();
    copy->BeginAcquisition();
    try {
        SVFCellStyle style{};
        SVFRowData row{};
        row.content.style = &style;
        while (current->GetNextRow(row))
            copy->AddRow(row);
        SVFColumnData column{};
        column.content.style = &style;
        while (current->GetNextColumn(column))
            copy->AddColumn(column);
        SVFCellAltData value{};
        SVFCellText text{};
        const UInt32 encoding = SVGlobal::sATSUIAvailable ? kSVFirstUnicodeEncoding : 0;
        text.textEncoding = encoding;
        text.formulaEncoding = encoding;
        text.altData = &value;
        SVFCellData cell{};
        cell.content = {&style, &text};
        while (current->GetNextCell(cell))
            copy->AddCell(cell);
    } catch (...) {
        copy->EndAcquisition();
        current->EndExport();
        throw;
    }
    copy->EndAcquisition();
    current->EndExport();

    // A cell pane of its own at 100 %, as the temporary document's main one.
    SPaneInfo info;
    SViewInfo image;
    SVCellView pane(info, image);
    pane.SetSheet(copy);
    pane.SetImageSize(SInt32(copy->GetTotalWidth()), SInt32(copy->GetTotalHeight()), false);
    inTemporary->mSelectionPane = &pane;
    try {
        inTemporary->DoPrint();
    } catch (...) {
        inTemporary->mSelectionPane = nullptr;
        throw;
    }
    inTemporary->mSelectionPane = nullptr;
}
