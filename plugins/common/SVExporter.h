// The base of every exporter object, driven through the phases of a run by
// the exporter `main` (SVExporterMain), and the wrappers through which an
// exporter pulls sheets, rows, columns and cells from the host.
#pragma once

#include "plugins/common/SVPluginGuard.h"

class SVExporter {
public:
    SVExporter() = default;
    virtual ~SVExporter() = default;
    SVExporter(const SVExporter&) = delete;
    SVExporter& operator=(const SVExporter&) = delete;

    // Phase 3: ReadPreferencesFile, WritePreferencesFile, Preferences.
    virtual void ExporterPref();
    // Phases 0, 1 and 2; a failure in 0 or 1 closes with the phase word at 5.
    virtual void ExporterTask();

    // Each handler ends by writing -1 into the phase word.
    virtual void HandleInitAll();
    virtual void HandleExport();
    virtual void HandleCloseAll();

    virtual void ReadPreferencesFile() {}
    virtual void WritePreferencesFile() {}
    virtual void Preferences() {}
    // Exporters accept no file to read: kErrNotReadable.
    virtual SInt16 CheckFile();

    // What SVPluginMain calls.
    void Task() { ExporterTask(); }
    void Pref() { ExporterPref(); }

    // Host callbacks: true when an item came back. The caller tests the
    // record's error afterwards.
    static bool GetNextSheet(SVFCallbackData& ioData);
    static bool UseCurrentSheet(SVFCallbackData& ioData);
    static bool GetNextRow(SVFCallbackData& ioData);
    static bool GetNextColumn(SVFCallbackData& ioData);
    static bool GetNextCell(SVFCallbackData& ioData);
    static bool GetNextMergedCellsArea(SVFCallbackData& ioData);
    static bool GetNextNamedArea(SVFCallbackData& ioData);
    static bool GetNextPictureData(SVFCallbackData& ioData);
    static void GetFileInfo(SVFCallbackData& ioData);
    static void GetDocumentInfo(SVFCallbackData& ioData);

    // The sheets the run asks for: the current one, or every sheet after
    // GetDocumentInfo. Calls onSheet(sheet, name) for each; name is null for
    // the current sheet and unless wantNames. Callback errors are thrown.
    // Returns the number of sheets.
    template <class OnSheet>
    static UInt32 ForEachSheet(bool wantNames, OnSheet&& onSheet);

    // The host's delimiter record (just filled by GetTextDelimiters) as two
    // Pascal strings; kinds it does not name leave the caller's defaults.
    static void GetTextDelimiters(const SVFCallbackData& data, Str31 ioColumn, Str31 ioRow, UInt16& outColumnKind);

protected:
    static void MarkPhaseDone();
};

template <class OnSheet>
UInt32 SVExporter::ForEachSheet(bool wantNames, OnSheet&& onSheet)
{
    if (gParamBlock->flags & kSVRunCurrentSheet) {
        SVFCallbackData sheet {};
        const bool got = UseCurrentSheet(sheet);
        SVThrowIfCallbackError(sheet);
        if (!got)
            return 0;
        onSheet(sheet.record.sheet, static_cast<const SVSheetName*>(nullptr));
        return 1;
    }
    SVFCallbackData info {};
    GetDocumentInfo(info);
    SVThrowIfCallbackError(info);
    UInt32 count = 0;
    for (;; ++count) {
        SVFCallbackData sheet {};
        SVSheetName name {};
        if (wantNames)
            sheet.record.sheet.name = &name;
        const bool got = GetNextSheet(sheet);
        SVThrowIfCallbackError(sheet);
        if (!got)
            break;
        onSheet(sheet.record.sheet, wantNames ? &name : static_cast<const SVSheetName*>(nullptr));
    }
    return count;
}

// Supplied by each exporter plug-in.
SVExporter* NewExporter();
extern const XDescribe gExpDescribe;

// The live exporter object, owned by SVExporterMain.
extern SVExporter* gExporter;

// The exporter `main`: describe, goodbye, and the run phases.
void SVExporterMain(XBlock* ioBlock) noexcept;
