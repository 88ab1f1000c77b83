// The application's single owner of the plug-ins: lists the importer and
// exporter bundles of the application's folder once, and loads one bundle
// for the span of one operation.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"
#include "pluginhost/SVPluginList.h"

#include <string>

// String list of the plug-in folder names, items kSVImportersFolderItem and kSVExportersFolderItem.
constexpr SInt16 kSVPluginFoldersStrings = 1500;
constexpr SInt16 kSVExportersFolderItem = 3;
constexpr SInt16 kSVImportersFolderItem = 4;
// String lists of format names, of their files' name extensions and of the other extensions their
// files carry, item = format id.
constexpr SInt16 kSVFormatNamesStrings = 1502;
constexpr SInt16 kSVFormatExtensionsStrings = 1506;
constexpr SInt16 kSVFormatOtherExtensionsStrings = 1508;
// Delimited text: the format of the importer that takes any text, so its taking a file says
// nothing of what the file is.
constexpr SInt16 kSVTextFormatId = 4;

// The host's entries a run's parameter block carries, installed once by the
// callbacks module; slots it leaves null stay null in the block.
struct SVHostCallbacks {
    XCallBackProc service = nullptr;
    SVCallbackProc importSet[kSVCallbackSlots] = {}; // kSVSlotDocumentInfo stays null
    SVCallbackProc exportSet[kSVCallbackSlots] = {}; // kSVSlotSheet: GetNextSheet
    SVCallbackProc useCurrentSheet = nullptr;        // kSVSlotSheet when only the current sheet goes
};

class SVPluginHost {
public:
    SVPluginHost() = default;
    ~SVPluginHost() = default;
    SVPluginHost(const SVPluginHost&) = delete;
    SVPluginHost& operator=(const SVPluginHost&) = delete;

    /// Lists the importers and exporters beside the application and the export formats.
    void Initialize(FSSpec& inApplication);
    /// The export formats in exporter order with their names' extensions, for the Save As format popup.
    TArray<SVPluginNameAndFormat>& GetExportTypesList() { return mExportTypes; }
    SVPluginList& GetImporterList() { return mImporters; }
    SVPluginList& GetExporterList() { return mExporters; }

    /// Fills the list with the bundles of one plug-in folder whose flags' low byte is inWanted.
    void LookForPlugins(SVPluginList& ioList, FSSpec& inApplication, UInt32 inWanted);
    /// Format id, FSSpec and flags of one bundle; flags 0 when it is none of ours.
    static void GetPluginInfo(SVPluginData& outData, const FSSpec* inBundle);
    /// Loads the bundle, makes its resource map current and finds `main`; false on any failure.
    static bool LoadPlugin(SVPluginData& ioData);
    /// Undoes LoadPlugin; nothing when the data is not loaded.
    static void UnloadPlugin(SVPluginData& ioData);
    /// Loads the bundle and asks `main` for its description; true when it answered 0.
    static bool GetPluginDescription(SVPluginData& ioData, XBlock& outBlock, XDescribe& outDescribe, bool inUnload);
    // Runs
    /// Imports the file with the first importer that accepts it: when none does, what the last
    /// check-file refusal said the file is (kErrOtherAppleWorksDocument to kErrBinaryFile), else
    /// kErrNoImporter; kErrPluginNotLoaded when it cannot be loaded, else the run's result.
    SInt32 Import(const FSSpec& inFile);
    /// noErr when an importer takes the file, else what Import would answer, found without a run.
    /// outFormatId (when given) gets the taking importer's format id, 0 when none takes it.
    SInt32 CheckImport(const FSSpec& inFile, SInt16* outFormatId = nullptr);
    /// The bundle of the importer the last Import chose; its name is empty when none took the file.
    const FSSpec& GetLastImporter() const { return mLastImporter; }
    /// What an export may do with a folder of the name of one it makes beside the file.
    enum class ExistingFolder { kKeep, kReplace };
    /// Exports into the file with the exporter of the format; 0 without doing anything when there is
    /// none. Kept, an existing folder stops the export (kErrExportFolderExists, the folder named in
    /// RunMessage).
    SInt32 ExportToFileByType(const FSSpec& inFile, UInt16 inFormatId, bool inAllSheets,
        ExistingFolder inFolder = ExistingFolder::kKeep);
    /// The same into two new handles (null on failure); with no exporter of the format
    /// 0, the references left as they were. inDesktopText asks for the desktop's text (UTF-8, no
    /// style) instead of Mac text and its 'styl'.
    SInt32 ExportToHandleByType(Handle& outText, Handle& outStyl, UInt16 inFormatId, bool inAllSheets,
        bool inDesktopText = false);
    /// The first importer in name order whose entries, signatures and check-file
    /// phase accept the file; it stays loaded unless inUnload.
    bool FindTranslator(const FSSpec& inFile, SVPluginData& outImporter, bool inUnload);
    /// The first exporter in list order with the format id.
    bool FindExporterByType(SVPluginData& outExporter, UInt16 inFormatId);
    /// Whether a described (and loaded) importer takes the file: its entries, signatures and
    /// check-file phase. The plug-in stays loaded.
    static bool Takes(SVPluginData& ioImporter, XBlock& ioBlock, const XDescribe& inDescribe, const FSSpec& inFile,
        const FInfo& inInfo);
    /// The Finder information importers are chosen by ('????' when the file has none).
    static FInfo FinderInfoForChoice(const FSSpec& inFile);
    /// Whether an importer's choice looks at a file's contents (a signature or the check-file
    /// phase), unlike one that takes whatever its entries match.
    static bool LooksAtContents(const XDescribe& inDescribe);
    /// Runs the check-file phase; true when it answered 0.
    static bool CheckFile(
        SVPluginData& ioData, const FSSpec& inFile, XBlock& outBlock, SVParamBlock& outParams, bool inUnload);
    /// An export run into the file (inFile, when inToFile) or into two handles
    /// handed back on success (both null on failure); inExtraFlags join the run's flags
    /// (kSVRunReplaceFolder, kSVRunDesktopText).
    static SInt32 Export(const FSSpec* inFile, Handle& outText, Handle& outStyl, SVPluginData& ioData, bool inToFile,
        bool inAllSheets, UInt32 inExtraFlags = 0);
    /// Phase 0, flags, outputs, the service entry and the callback set of an import or export.
    static void PrepareSVParamBlock(
        SVParamBlock& ioParams, const FSSpec* inFile, bool inImport, bool inToFile, bool inAllSheets);
    static void SetHostCallbacks(const SVHostCallbacks& inCallbacks) { sHostCallbacks = inCallbacks; }

    /// One run: load (kErrPluginNotLoaded when that fails), describe, phases 0 to 2
    /// until the first error, goodbye after a successful describe, unload. The
    /// first error of describe or the phases, else goodbye's result.
    static SInt32 RunPlugin(SVPluginData& ioData, SVParamBlock& ioParams);
    /// The last run's sentence for the user (UTF-8), e.g. which cells an export could not
    /// write whole; empty when it gave none.
    static const std::string& RunMessage();

private:
    // Calls a plug-in's entry. Nothing may unwind out of a plug-in: what does becomes the call's
    // error (an LException's code, else -108), so the caller goes on as after any refusal.
    static void CallEntry(const SVPluginData& inData, XBlock& ioBlock);
    // Whether the importer's entries, signatures and check-file phase take the file.
    static bool AcceptsByEntries(const XDescribe& inDescribe, const FInfo& inInfo, ConstStr255Param inName,
        const char* inNameWithoutSuffix);
    static bool AcceptsBySignatures(const XDescribe& inDescribe, const FSSpec& inFile);

    static SVHostCallbacks sHostCallbacks;

    SVPluginList mImporters;
    SVPluginList mExporters;
    TArray<SVPluginNameAndFormat> mExportTypes;
    FSSpec mLastImporter {};
    SInt32 mRefusal = kErrNoImporter; // why the last FindTranslator found none
};
