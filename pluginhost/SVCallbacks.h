// The model callbacks a run's parameter block hands to a plug-in, and the
// run state that ties them to one document: which document the run fills or
// reads, which of its sheets is current, how many cells an export delivered.
// Every callback reports through the record's error field; nothing unwinds
// into the plug-in.
#pragma once

#include "framework/core/LException.h"
#include "pluginhost/SVRunDocument.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <cstddef>
#include <new>

class SVSheet;

class SVCallbacks {
public:
    // Import set
    static void AddSheet(SVFCallbackData* ioData);
    static void AddRow(SVFCallbackData* ioData);
    static void AddColumn(SVFCallbackData* ioData);
    static void AddCell(SVFCallbackData* ioData);
    static void AddMergedCellsArea(SVFCallbackData* ioData);
    static void AddNamedArea(SVFCallbackData* ioData);
    static void AddFileInfo(SVFCallbackData* ioData);
    static void AddPictureData(SVFCallbackData* ioData);

    // Export set
    static void GetNextSheet(SVFCallbackData* ioData);
    static void UseCurrentSheet(SVFCallbackData* ioData);
    static void GetNextRow(SVFCallbackData* ioData);
    static void GetNextColumn(SVFCallbackData* ioData);
    static void GetNextCell(SVFCallbackData* ioData);
    static void GetNextMergedCellsArea(SVFCallbackData* ioData);
    static void GetNextNamedArea(SVFCallbackData* ioData);
    static void GetFileInfo(SVFCallbackData* ioData);
    static void GetNextPictureData(SVFCallbackData* ioData);
    static void GetDocumentInfo(SVFCallbackData* ioData);

    // Both sets
    static void GetTextDelimiters(SVFCallbackData* ioData);
    static void PluginAliveInfo(SVFCallbackData* ioData);
    static void ConvertObjectAnchor(SVFCallbackData* ioData);

    // Run state
    /// The document the next run fills or reads (null: none); clears the current
    /// sheet and the cell counters, and starts the run's picture budget (ends it
    /// for none).
    static void SetCurrentDocument(SVRunDocument* inDocument);
    /// The bytes the pictures of each later run may take in all; TCallBack::kMaxImportPictureBytes
    /// unless a test sets less.
    static void SetRunPictureBudget(size_t inBytes) { sRunPictureBudget = inBytes; }
    /// Ends the current sheet's acquisition, if any, and clears the run state.
    static void FinalizeImport();
    /// Ends the current sheet's export, if any, and clears the run state.
    static void FinalizeExport();
    static SVRunDocument* GetCurrentDocument() { return sCurrentDocument; }
    static SVSheet* GetCurrentSheet() { return sCurrentSheet; }

    /// Installs both callback sets and the service entry for every later run.
    static void InstallCallbacks(XCallBackProc inService);

    /// Runs a callback's body: clears the record's error, then turns a failure into
    /// it (-108 for memory and unknown failures, else the failure's code).
    template <class Body>
    static void Guarded(SVFCallbackData* ioData, Body&& inBody) noexcept
    {
        if (!ioData)
            return;
        ioData->error = noErr;
        try {
            inBody(*ioData);
        } catch (const LException& e) {
            ioData->error = e.GetErrorCode();
        } catch (const std::bad_alloc&) {
            ioData->error = memFullErr;
        } catch (...) {
            ioData->error = memFullErr;
        }
    }

private:
    // The running document and its current sheet; 'nilP' when there is none.
    static SVRunDocument& RequireDocument();
    static SVSheet& RequireSheet();

    static SVRunDocument* sCurrentDocument;
    static SVSheet* sCurrentSheet;
    static SInt32 sCurrCellCount;
    static SInt32 sMaxCellCount;
    static size_t sRunPictureBudget;
};
