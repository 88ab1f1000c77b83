// The base of every importer object, driven through the phases of a run by
// the importer `main` (SVImporterMain), and the wrappers through which an
// importer calls the host.
#pragma once

#include "plugins/common/SVPluginGuard.h"

struct XFont;

class SVImporter {
public:
    SVImporter() = default;
    virtual ~SVImporter() = default;
    SVImporter(const SVImporter&) = delete;
    SVImporter& operator=(const SVImporter&) = delete;

    // Phase 3: ReadPreferencesFile, WritePreferencesFile, Preferences.
    virtual void ImporterPref();
    // Phases 0, 1 and 2; a failure in 0 or 1 closes with the phase word at 5.
    virtual void ImporterTask();

    // Each handler ends by writing -1 into the phase word.
    virtual void HandleInitAll();
    virtual void HandleImport();
    virtual void HandleCloseAll();

    virtual void ReadPreferencesFile() {}
    virtual void WritePreferencesFile() {}
    virtual void Preferences() {}
    // Phase 4: 0 accepts the file; the base answers kErrNotReadable.
    virtual SInt16 CheckFile();

    // What SVPluginMain calls.
    void Task() { ImporterTask(); }
    void Pref() { ImporterPref(); }

    // Host callbacks. The caller clears the record, calls, and tests its error.
    static void AddSheet(SVFCallbackData& ioData);
    static void AddRow(SVFCallbackData& ioData);
    static void AddColumn(SVFCallbackData& ioData);
    static void AddCell(SVFCallbackData& ioData);
    static void AddMergedCellsArea(SVFCallbackData& ioData);
    static void AddNamedArea(SVFCallbackData& ioData);
    static void AddFileInfo(SVFCallbackData& ioData);
    static void AddPictureData(SVFCallbackData& ioData);
    static void IAmAlive(SVFCallbackData& ioData);
    static void ConvertObjectAnchor(SVFCallbackData& ioData);

    // The host's delimiter record (just filled by GetTextDelimiters) as two
    // Pascal strings; kinds it does not name leave the caller's defaults.
    // True when the column delimiter is the space kind.
    static bool GetTextDelimiters(const SVFCallbackData& data, Str31 ioColumn, Str31 ioRow);

protected:
    static void MarkPhaseDone();
};

// Supplied by each importer plug-in.
SVImporter* NewImporter();
extern const XDescribe gImpDescribe;

// The live importer object, owned by SVImporterMain.
extern SVImporter* gImporter;

// The importer `main`: describe, goodbye, and the run phases.
void SVImporterMain(XBlock* ioBlock) noexcept;

// The generic service entry. Both clear the parameter block's service result
// before the call and store the request's result there afterwards, and return
// what the entry returns (0 without an entry).
SInt32 CallBackPicture(SVParamBlock* params, const void* bytes, SInt32 length, Rect* frame, SInt16 kind,
                       SInt16 ignored, SInt16 compressed, PicHandle* outPicture);
SInt32 CallBackFont(SVParamBlock* params, XFont* font);
// A sentence for the user about the run (UTF-8, NUL-terminated): what an export had to leave out.
SInt32 CallBackSetError(SVParamBlock* params, const char* message);
