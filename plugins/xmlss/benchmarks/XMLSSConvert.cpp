// Imports one file through the application's plug-in host into a document
// and, when asked, exports it with the XML spreadsheet exporter: the whole
// path a user waits for, to be timed as a process.
//   xmlss-convert APP_FOLDER INPUT [OUTPUT]
// Prints the import result, the sheets and cells, and the export result.
#include "app/SVApp.h"
#include "app/SVDocument.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr UInt16 kXMLSpreadsheetFormat = 8;

// Works only for a file or folder that exists, since FSPathMakeRef finds no reference for a
// missing one. SpecFor is for output names.
bool SpecOf(const std::filesystem::path& path, FSSpec& spec)
{
    FSRef ref {};
    return FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) == noErr
        && FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) == noErr;
}

// The spec of a file that need not exist yet.
bool SpecFor(const std::filesystem::path& path, FSSpec& spec)
{
    FSSpec folder {};
    FSRef ref {};
    FSCatalogInfo info {};
    // Made absolute first, because a bare name such as "out.xml" has no parent of its own.
    const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
    if (!SpecOf(parent, folder) || FSPathMakeRef(reinterpret_cast<const UInt8*>(parent.c_str()), &ref, nullptr) != noErr
        || FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        return false;
    const std::string name = path.filename().string();
    // A Pascal string: the length byte first, then at most 255 bytes of the name.
    Str255 pascal;
    pascal[0] = UInt8(std::min<size_t>(name.size(), 255));
    std::memcpy(pascal + 1, name.data(), pascal[0]);
    // The folder's spec gives the volume and its catalog node ID gives the directory. For a
    // missing file FSMakeFSSpec returns fnfErr but still fills in a usable spec, so that counts as
    // success.
    const OSErr err = FSMakeFSSpec(folder.vRefNum, long(info.nodeID), pascal, &spec);
    return err == noErr || err == fnfErr;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means the run could not be set up or a file could not be named, and 1 that the
    // import failed.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s APP_FOLDER INPUT [OUTPUT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path app = argv[1];
    FSRef resourcesRef {};
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    SInt16 resources = -1;
    const std::string rsrc = (app / "Resources" / "Grix.rsrc").string();
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(rsrc.c_str()), &resourcesRef, nullptr) != noErr
        || FSOpenResourceFile(&resourcesRef, dataFork.length, dataFork.unicode, fsRdPerm, &resources) != noErr) {
        std::fprintf(stderr, "no application resources in %s\n", app.c_str());
        return 2;
    }
    // Makes the application's file the current resource file before the application and host
    // objects are built.
    UseResFile(resources);

    SVApp application;
    SVCallbacks::InstallCallbacks(nullptr);
    SVPluginHost host;
    FSSpec appSpec {};
    SpecFor(app / "grix", appSpec);
    host.Initialize(appSpec);

    FSSpec input {};
    if (!SpecOf(argv[2], input)) {
        std::fprintf(stderr, "cannot find %s\n", argv[2]);
        return 2;
    }
    SVDocument document(&host);
    SInt32 imported = 0;
    try {
        imported = document.ImportDocument(&input);
    } catch (const LException& e) {
        imported = e.GetErrorCode();
    }
    long cells = 0;
    // Sheets are numbered from 1.
    for (SInt32 i = 1; i <= document.GetSheetCount(); ++i)
        cells += long(document.GetSheet(i)->GetCellList().GetCount());
    std::printf("import %d sheets %d cells %ld\n", int(imported), int(document.GetSheetCount()), cells);

    if (argc > 3) {
        FSSpec output {};
        if (!SpecFor(argv[3], output)) {
            std::fprintf(stderr, "cannot name %s\n", argv[3]);
            return 2;
        }
        // Every sheet is set to export whole, the cursors go back to the start and the document is
        // made current, all before the export begins.
        for (SInt32 i = 1; i <= document.GetSheetCount(); ++i)
            document.GetSheet(i)->SetExportArea(kSVWholeSheet);
        document.ResetExportCursors();
        SVCallbacks::SetCurrentDocument(&document);
        const SInt32 exported = host.ExportToFileByType(output, kXMLSpreadsheetFormat, true);
        SVCallbacks::FinalizeExport();
        std::printf("export %d\n", int(exported));
    }
    CloseResFile(resources);
    // The exit status reflects the import alone. The export's result is only in the printed line.
    return imported == noErr ? 0 : 1;
}
