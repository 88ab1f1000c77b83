// The export set: an exporter reads the running document sheet by sheet
// through these, and the sheet's export walks hand out its items. What they
// hand out stays the host's and valid until the next call of the same kind.
#include "pluginhost/SVCallbacks.h"

#include "model/SVSheet.h"

#include <algorithm>

namespace {

// Makes the sheet current and starts its export; the previous one's export ends first.
void ExportSheet(SVSheet*& ioCurrent, SVSheet* inSheet, SVFCallbackData& ioData)
{
    if (SVSheet* previous = ioCurrent) {
        // Cleared before EndExport, so a failure there leaves no current sheet and no later call
        // ends the same export twice.
        ioCurrent = nullptr;
        previous->EndExport();
    }
    ioData.more = inSheet ? 1 : 0;
    if (inSheet) {
        // Made current before BeginExport, so if that throws, the next sheet call or
        // FinalizeExport still ends this export.
        ioCurrent = inSheet;
        inSheet->BeginExport();
    }
}

} // namespace

void SVCallbacks::GetNextSheet(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        // Guarded reports a throw through the error field alone, so without this a plug-in would
        // see its old more value beside the error. The other walks do the same.
        data.more = 0;
        SVRunDocument& document = RequireDocument();
        // The document picks the next sheet before ExportSheet ends the previous one, so a failed
        // pick leaves the previous sheet current. A null pick ends the walk with no current sheet.
        ExportSheet(sCurrentSheet, document.GetNextSheet(data.record.sheet), data);
    });
}

// PrepareSVParamBlock puts this in the sheet slot when only the current sheet goes, so an exporter
// runs the same loop either way.
void SVCallbacks::UseCurrentSheet(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        SVRunDocument& document = RequireDocument();
        ExportSheet(sCurrentSheet, document.GetCurrentSheetForExport(data.record.sheet), data);
    });
}

void SVCallbacks::GetNextRow(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        data.more = RequireSheet().GetNextRow(data.record.row) ? 1 : 0;
    });
}

void SVCallbacks::GetNextColumn(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        data.more = RequireSheet().GetNextColumn(data.record.column) ? 1 : 0;
    });
}

void SVCallbacks::GetNextCell(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        SVSheet& sheet = RequireSheet();
        data.more = sheet.GetNextCell(data.record.cell) ? 1 : 0;
        // Progress counts the cells delivered before this call and carries on across sheets: with
        // a total of 200, the call for the 51st cell reports 50 / 200 as 25.
        if (sMaxCellCount <= 0)
            sCurrentDocument->SetProgress(kSVProgressUnknown);
        else
            sCurrentDocument->SetProgress(SInt32(100.0 * double(sCurrCellCount) / double(sMaxCellCount)));
        // Only delivered cells count, so the end answers never push progress past 100 %.
        if (data.more)
            ++sCurrCellCount;
    });
}

void SVCallbacks::GetNextMergedCellsArea(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        data.more = RequireSheet().GetNextMergedCellsArea(data.record.mergedArea) ? 1 : 0;
    });
}

void SVCallbacks::GetNextNamedArea(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        data.more = RequireDocument().GetNextNamedArea(data.record.exportNamedArea) ? 1 : 0;
    });
}

void SVCallbacks::GetFileInfo(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) { data.record.fileInfo = RequireDocument().GetFileInfo(); });
}

void SVCallbacks::GetNextPictureData(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        data.more = 0;
        data.more = RequireSheet().GetNextPictureData(data.record.picture) ? 1 : 0;
    });
}

void SVCallbacks::GetDocumentInfo(SVFCallbackData* ioData)
{
    Guarded(ioData, [](SVFCallbackData& data) {
        // Reset before anything can throw, so GetNextCell reports unknown progress until a total
        // is in place.
        sMaxCellCount = -1;
        sCurrCellCount = 0;
        SVRunDocument& document = RequireDocument();
        data.record.documentInfo.sheets = nullptr;
        document.GetDocumentInfo(data.record.documentInfo);
        if (const SVFSheetInfo* sheets = data.record.documentInfo.sheets) {
            // Summed in 64 bits and then capped: two sheets of 2,000,000,000 cells give
            // 4,000,000,000, kept as 2,147,483,647 where a 32-bit sum would overflow.
            SInt64 total = 0;
            for (SInt32 index = 0; index < document.GetSheetCount(); ++index)
                total += sheets[index].cellCount;
            sMaxCellCount = SInt32(std::min<SInt64>(total, 0x7FFFFFFF));
        }
    });
}

void SVCallbacks::FinalizeExport()
{
    // Copied first because SetCurrentDocument clears the current sheet. EndExport comes last, when
    // the run state is already clear.
    SVSheet* sheet = sCurrentSheet;
    SetCurrentDocument(nullptr);
    if (sheet)
        sheet->EndExport();
}
