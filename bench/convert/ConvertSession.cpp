/*
 * Drives the plug-in host and one document at a time to import and export files. Construction
 * opens the application's resource file and makes it current, installs the callbacks and then
 * starts the host with a spec inside the application folder; it throws when the resources or the
 * folder cannot be reached. An import then fills the document and an export reads it. Both turn an
 * LException or a failed allocation into a result code.
 */
#include "bench/convert/ConvertSession.h"

#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/bundles/CFURL.h"
#include "toolbox/resources/Resources.h"

#include <charconv>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

namespace fs = std::filesystem;

std::string Text(ConstStr255Param inPascal)
{
    // The first byte is the length and the text follows unterminated: 4, g, r, i, x gives grix.
    return std::string(reinterpret_cast<const char*>(inPascal + 1), inPascal[0]);
}

SInt16 OpenResourceFile(const fs::path& inPath)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, nullptr) != noErr)
        return -1;
    HFSUniStr255 dataFork;
    // The resources are read from the file's data fork, so that is the fork opened as a resource
    // file, read only.
    FSGetDataForkName(&dataFork);
    SInt16 refNum = -1;
    if (FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum) != noErr)
        return -1;
    return refNum;
}

// The application's own FSSpec: the host looks for its plug-in folders beside it.
FSSpec ApplicationSpec(const fs::path& inFolder)
{
    FSRef ref;
    FSCatalogInfo info {};
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(inFolder.c_str()), &ref, nullptr) != noErr
        || FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        throw std::runtime_error("cannot reach the application folder " + inFolder.string());
    static const UInt8 kName[] = {4, 'g', 'r', 'i', 'x'};
    FSSpec spec {};
    const OSErr err = FSMakeFSSpec(kGrixVolumeRefNum, long(info.nodeID), kName, &spec);
    // No file of that name has to exist: with fnfErr the spec is still filled in with the folder
    // and the name.
    if (err != noErr && err != fnfErr)
        throw std::runtime_error("cannot name the application in " + inFolder.string());
    return spec;
}

} // namespace

ConvertSession::ConvertSession(const fs::path& inAppFolder)
{
    const fs::path resources = inAppFolder / "Resources" / "Grix.rsrc";
    mAppResources = OpenResourceFile(resources);
    if (mAppResources == -1)
        throw std::runtime_error("no application resources at " + resources.string());
    UseResFile(mAppResources);
    FSSpec application = ApplicationSpec(inAppFolder);
    SVCallbacks::InstallCallbacks(&TCallBack::CallBack);
    mHost.Initialize(application);
}

ConvertSession::~ConvertSession()
{
    // The callbacks have to let go of the document before it is destroyed, or they would be left
    // with a dead one.
    SVCallbacks::SetCurrentDocument(nullptr);
    mDocument.reset();
    for (CFBundleRef bundle : mKeptLoaded)
        CFRelease(bundle);
    if (mAppResources != -1)
        CloseResFile(mAppResources);
}

SVDocument& ConvertSession::NewDocument()
{
    // Destroying the old document first means the two never exist together; the assignment alone
    // would build the new one before dropping the old. References returned earlier end here.
    mDocument.reset();
    mDocument = std::make_unique<SVDocument>(&mHost);
    return *mDocument;
}

void ConvertSession::KeepImportersLoaded()
{
    SVPluginList& importers = mHost.GetImporterList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(importers.GetCount()); ++i) {
        const SVPluginData importer = importers[i];
        FSRef ref;
        if (FSpMakeFSRef(&importer.fileSpec, &ref) != noErr)
            continue;
        CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorDefault, &ref);
        if (!url)
            continue;
        // Each Create call gives a reference to release. The bundle's is held until the destructor
        // when its code loads, which keeps that code in memory between imports.
        CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
        CFRelease(url);
        if (!bundle)
            continue;
        // One that does not load is left to the host, which reports it as it does without this.
        if (CFBundleLoadExecutable(bundle))
            mKeptLoaded.push_back(bundle);
        else
            CFRelease(bundle);
    }
}

std::string ConvertSession::BundleName(const FSSpec& inBundle)
{
    std::string name = Text(inBundle.name);
    // Cut only at the end of the name: Text.bundle has the suffix at 4, and 4 + 7 is its length of
    // 11, so Text is left.
    if (const size_t suffix = name.rfind(".bundle"); suffix != std::string::npos && suffix + 7 == name.size())
        name.resize(suffix);
    return name;
}

std::string ConvertSession::ChooseImporter(const FSSpec& inFile)
{
    SVPluginData importer;
    if (!mHost.FindTranslator(inFile, importer, true))
        return {};
    return BundleName(importer.fileSpec);
}

SInt32 ConvertSession::Import(const FSSpec& inFile)
{
    // A document that is already there is imported into as it stands, so call NewDocument first
    // for an empty one.
    if (!mDocument)
        NewDocument();
    try {
        return mDocument->ImportDocument(&inFile);
    } catch (const LException& e) {
        return e.GetErrorCode();
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
}

SInt16 ConvertSession::FindExportFormat(const std::string& inFormat)
{
    SInt16 number = 0;
    const char* end = inFormat.data() + inFormat.size();
    // The whole text has to be a number; 4x is looked up as a name. A number too large for SInt16
    // leaves 0 here and gives the same 0 as no match.
    const bool numeric = std::from_chars(inFormat.data(), end, number).ptr == end && !inFormat.empty();
    TArray<SVPluginNameAndFormat>& formats = mHost.GetExportTypesList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(formats.GetCount()); ++i) {
        const SVPluginNameAndFormat format = formats[i];
        // Case is ignored, and a menu name wins over a bundle name, as the bundles are tried only
        // after this loop.
        if (numeric ? format.formatId == number : strcasecmp(Text(format.menuName).c_str(), inFormat.c_str()) == 0)
            return format.formatId;
    }
    SVPluginList& exporters = mHost.GetExporterList();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(exporters.GetCount()); ++i) {
        const SVPluginData exporter = exporters[i];
        if (!numeric && strcasecmp(BundleName(exporter.fileSpec).c_str(), inFormat.c_str()) == 0)
            return exporter.formatId;
    }
    return 0;
}

std::string ConvertSession::ExporterName(SInt16 inFormat)
{
    SVPluginData exporter;
    return mHost.FindExporterByType(exporter, UInt16(inFormat)) ? BundleName(exporter.fileSpec) : std::string();
}

SInt32 ConvertSession::Export(const FSSpec& inFile, SInt16 inFormat, bool inAllSheets)
{
    if (!mDocument)
        return paramErr;
    SVDocument& document = *mDocument;
    SVCallbacks::SetCurrentDocument(&document);
    if (inAllSheets) {
        for (SInt32 index = 1; index <= document.GetSheetCount(); ++index)
            document.GetSheet(index)->SetExportArea(kSVWholeSheet);
        document.ResetExportCursors();
    } else if (SVSheet* shown = document.GetCurrentSheet()) {
        shown->SetExportArea(kSVWholeSheet);
    }
    SInt32 result = noErr;
    try {
        result = mHost.ExportToFileByType(inFile, UInt16(inFormat), inAllSheets);
    } catch (const LException& e) {
        result = e.GetErrorCode();
    } catch (const std::bad_alloc&) {
        result = memFullErr;
    }
    // Reached after a failure too, since the exceptions caught above have become codes.
    SVCallbacks::FinalizeExport();
    return result;
}

OSErr ConvertSession::SpecOfFile(const std::string& inPath, FSSpec& outSpec)
{
    FSRef ref;
    Boolean isFolder = false;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, &isFolder); err != noErr)
        return err;
    if (isFolder)
        return notAFileErr;
    // Zero asks for no catalog information, only the spec.
    return FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &outSpec, nullptr);
}
