// Grix's data side as the application starts it, without windows: the
// application's resources current, the application object with its
// preferences, the plug-in host with the bundles of the application folder,
// the host callbacks, and a document.
#pragma once

#include "app/SVAppCore.h"
#include "app/SVDocument.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/bundles/CFBundle.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class ConvertSession {
public:
    /// Opens Resources/Grix.rsrc of the folder and lists its Importers and Exporters;
    /// std::runtime_error when the folder holds no application resources.
    explicit ConvertSession(const std::filesystem::path& inAppFolder);
    ~ConvertSession();
    ConvertSession(const ConvertSession&) = delete;
    ConvertSession& operator=(const ConvertSession&) = delete;

    SVAppCore& GetApp() { return mApp; }
    SVPluginHost& GetHost() { return mHost; }
    /// The document of the last NewDocument.
    SVDocument& GetDocument() { return *mDocument; }
    /// Replaces the document by a new, empty one.
    SVDocument& NewDocument();

    /// Loads every importer once more and keeps it loaded until the session ends, so that
    /// the host's load and unload around each run leave it in place.
    void KeepImportersLoaded();

    /// The bundle name of the importer the host chooses for the file, empty when none takes it.
    std::string ChooseImporter(const FSSpec& inFile);
    /// Imports the file into the document (a new one when there is none): noErr,
    /// kErrSheetTruncated, or the run's code.
    SInt32 Import(const FSSpec& inFile);
    /// The bundle name of the importer the last import chose, empty when none took the file.
    std::string LastImporter() const { return BundleName(mHost.GetLastImporter()); }
    /// The format number of an export format given as a number or a name (a format
    /// name of the list or an exporter's bundle name, either case); 0 when none matches.
    SInt16 FindExportFormat(const std::string& inFormat);
    /// The bundle name of the exporter of the format.
    std::string ExporterName(SInt16 inFormat);
    /// Exports all sheets or the shown one into the file, as the document's export does;
    /// paramErr without a document.
    SInt32 Export(const FSSpec& inFile, SInt16 inFormat, bool inAllSheets);

    /// The FSSpec of an existing file; the File Manager's error otherwise.
    static OSErr SpecOfFile(const std::string& inPath, FSSpec& outSpec);
    /// The name of a bundle without ".bundle".
    static std::string BundleName(const FSSpec& inBundle);

private:
    SInt16 mAppResources = -1;
    SVAppCore mApp;
    SVPluginHost mHost;
    std::unique_ptr<SVDocument> mDocument;
    std::vector<CFBundleRef> mKeptLoaded;
};
