/*
 * Receives the calls a plug-in makes while it reads or writes a document and passes each record to
 * the current document or sheet, which are kept in static members. InstallCallbacks hands the host
 * one table for import and one for export. A run begins when SetCurrentDocument gets a document;
 * each AddSheet then ends the sheet before it and makes its own current for the rows, cells and
 * pictures that follow. FinalizeImport ends the last sheet and clears the state, so only one run
 * can be under way at a time.
 */
#include "pluginhost/SVCallbacks.h"

#include "model/SVSheet.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/imaging/GraphicsImporter.h"

SVRunDocument* SVCallbacks::sCurrentDocument = nullptr;
SVSheet* SVCallbacks::sCurrentSheet = nullptr;
SInt32 SVCallbacks::sCurrCellCount = 0;
SInt32 SVCallbacks::sMaxCellCount = -1;
size_t SVCallbacks::sRunPictureBudget = TCallBack::kMaxImportPictureBytes;

SVRunDocument& SVCallbacks::RequireDocument()
{
    if (!sCurrentDocument)
        Throw_(err_NilPointer);
    return *sCurrentDocument;
}

// Asks for the document as well as the sheet, so a callback that has called this may use
// sCurrentDocument without a check of its own, as AddCell does.
SVSheet& SVCallbacks::RequireSheet()
{
    if (!sCurrentDocument || !sCurrentSheet)
        Throw_(err_NilPointer);
    return *sCurrentSheet;
}

// Null ends a run. The current sheet is only forgotten here, not ended: a caller that still has to
// end it must fetch the pointer first, as FinalizeImport does.
void SVCallbacks::SetCurrentDocument(SVRunDocument* inDocument)
{
    sCurrentDocument = inDocument;
    sCurrentSheet = nullptr;
    TCallBack::ResetFontWarning();
    // The pictures of a run share a budget, whether through the picture service or the graphics
    // importer the readers call themselves.
    if (inDocument)
        StartPictureBudget(sRunPictureBudget);
    else
        EndPictureBudget();
    sCurrCellCount = 0;
    sMaxCellCount = -1;
}

void SVCallbacks::FinalizeImport()
{
    // Fetched first because the next call clears it. The state is already reset when the sheet is
    // ended, so a failure there leaves no stale pointers behind.
    SVSheet* sheet = sCurrentSheet;
    SetCurrentDocument(nullptr);
    if (sheet)
        sheet->EndAcquisition();
}

void SVCallbacks::AddSheet(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        SVRunDocument& document = RequireDocument();
        // The finished sheet is no longer current even when the new one cannot be made.
        if (SVSheet* previous = sCurrentSheet) {
            // Cleared before the sheet is ended, so that a failure there cannot lead to
            // FinalizeImport ending it a second time.
            sCurrentSheet = nullptr;
            previous->EndAcquisition();
        }
        SVSheet* sheet = document.AddSheet(data.record.sheet);
        // Current before acquisition begins, so that FinalizeImport or the next AddSheet ends this
        // sheet even if the beginning fails.
        sCurrentSheet = sheet;
        sheet->BeginAcquisition();
    });
}

void SVCallbacks::AddRow(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { RequireSheet().AddRow(data.record.row); });
}

void SVCallbacks::AddColumn(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { RequireSheet().AddColumn(data.record.column); });
}

void SVCallbacks::AddCell(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        RequireSheet().AddCell(data.record.cell);
        sCurrentDocument->SetProgress(data.record.cell.percent);
    });
}

void SVCallbacks::AddMergedCellsArea(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { RequireSheet().AddMergedCellsArea(data.record.mergedArea); });
}

void SVCallbacks::AddNamedArea(SVFCallbackData* ioData)
{
    // Needs only a document, so named areas are accepted before the first sheet too; the same goes
    // for file information.
    Guarded(ioData, [](SVFCallbackData& data) { RequireDocument().AddNamedArea(data.record.namedArea); });
}

void SVCallbacks::AddFileInfo(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { RequireDocument().AddFileInfo(data.record.fileInfo); });
}

void SVCallbacks::AddPictureData(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        // Checked by hand instead of through RequireSheet, which would throw before the handles
        // could be freed.
        if (!sCurrentDocument || !sCurrentSheet) {
            // The handles were handed over with the call: refused, they must still be freed.
            SVPictureList::DisposeRecordHandles(data.record.picture);
            Throw_(err_NilPointer);
        }
        sCurrentSheet->AddPictureData(data.record.picture);
    });
}

void SVCallbacks::ConvertObjectAnchor(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { RequireSheet().ConvertObjectAnchor(data.record.anchor.anchor); });
}

void SVCallbacks::PluginAliveInfo(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData&) {
        // Without a document the call does nothing, where the other callbacks throw.
        if (sCurrentDocument)
            sCurrentDocument->SetProgress(kSVProgressAlive);
    });
}

void SVCallbacks::GetTextDelimiters(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        SVRunDocument& document = RequireDocument();
        // A false result is taken as the user cancelling and thrown as such, so progress is
        // started again only when there are delimiters to go on with.
        if (!document.GetTextDelimiters(data.record.delimiters))
            Throw_(userCanceledErr);
        document.ResetProgressStartTime();
        document.ShowProgress();
    });
}

void SVCallbacks::InstallCallbacks(XCallBackProc inService)
{
    SVHostCallbacks callbacks;
    callbacks.service = inService;
    // The slot constants index both tables, so a callback placed in the wrong slot would be called
    // with another kind of record. Delimiters, alive and anchor calls use the same function in
    // both.
    SVCallbackProc* imports = callbacks.importSet;
    imports[kSVSlotSheet] = AddSheet;
    imports[kSVSlotRow] = AddRow;
    imports[kSVSlotColumn] = AddColumn;
    imports[kSVSlotCell] = AddCell;
    imports[kSVSlotMergedArea] = AddMergedCellsArea;
    imports[kSVSlotNamedArea] = AddNamedArea;
    imports[kSVSlotTextDelimiters] = GetTextDelimiters;
    imports[kSVSlotFileInfo] = AddFileInfo;
    imports[kSVSlotPictureData] = AddPictureData;
    imports[kSVSlotAlive] = PluginAliveInfo;
    imports[kSVSlotConvertAnchor] = ConvertObjectAnchor;
    SVCallbackProc* exports = callbacks.exportSet;
    exports[kSVSlotSheet] = GetNextSheet;
    exports[kSVSlotRow] = GetNextRow;
    exports[kSVSlotColumn] = GetNextColumn;
    exports[kSVSlotCell] = GetNextCell;
    exports[kSVSlotMergedArea] = GetNextMergedCellsArea;
    exports[kSVSlotNamedArea] = GetNextNamedArea;
    exports[kSVSlotTextDelimiters] = GetTextDelimiters;
    exports[kSVSlotFileInfo] = GetFileInfo;
    exports[kSVSlotPictureData] = GetNextPictureData;
    exports[kSVSlotDocumentInfo] = GetDocumentInfo;
    exports[kSVSlotAlive] = PluginAliveInfo;
    exports[kSVSlotConvertAnchor] = ConvertObjectAnchor;
    callbacks.useCurrentSheet = UseCurrentSheet;
    SVPluginHost::SetHostCallbacks(callbacks);
}
