// The application's single owner of the plug-ins: lists the importer and
// exporter bundles of the application's folder once, and loads one bundle
// for the span of one operation.
#pragma once

#include "framework/core/TArray.h"
#include "pluginhost/SVPluginData.h"
#include "pluginhost/SVPluginList.h"

// String list of the plug-in folder names, items kSVImportersFolderItem and kSVExportersFolderItem.
constexpr SInt16 kSVPluginFoldersStrings = 1500;
constexpr SInt16 kSVExportersFolderItem = 3;
constexpr SInt16 kSVImportersFolderItem = 4;
// String list of format names, item = format id.
constexpr SInt16 kSVFormatNamesStrings = 1502;

class SVPluginHost {
public:
    SVPluginHost() = default;
    ~SVPluginHost() = default;
    SVPluginHost(const SVPluginHost&) = delete;
    SVPluginHost& operator=(const SVPluginHost&) = delete;

    /// Lists the importers and exporters beside the application and the export formats.
    void Initialize(FSSpec& inApplication);
    /// The export formats in exporter order, for the Save As format popup.
    TArray<SVPluginNameAndFormat>& GetExportTypesList() { return mExportTypes; }
    SVPluginList& GetImporterList() { return mImporters; }
    SVPluginList& GetExporterList() { return mExporters; }

    /// Fills the list with the bundles of one plug-in folder whose flags' low byte is inWanted.
    void LookForPlugins(SVPluginList& ioList, FSSpec& inApplication, UInt32 inWanted);
    /// Format id, file specification and flags of one bundle; flags 0 when it is none of ours.
    static void GetPluginInfo(SVPluginData& outData, const FSSpec* inBundle);
    /// Loads the bundle, makes its resource map current and finds `main`; false on any failure.
    static bool LoadPlugin(SVPluginData& ioData);
    /// Undoes LoadPlugin; nothing when the data is not loaded.
    static void UnloadPlugin(SVPluginData& ioData);
    /// Loads the bundle and asks `main` for its description; true when it answered 0.
    static bool GetPluginDescription(SVPluginData& ioData, XBlock& outBlock, XDescribe& outDescribe, bool inUnload);
    /// One run: load (kErrPluginNotLoaded when that fails), describe, phases 0 to 2
    /// until the first error, goodbye after a successful describe, unload. The
    /// first error of describe or the phases, else goodbye's result.
    static SInt32 RunPlugin(SVPluginData& ioData, SVParamBlock& ioParams);

private:
    SVPluginList mImporters;
    SVPluginList mExporters;
    TArray<SVPluginNameAndFormat> mExportTypes;
};
