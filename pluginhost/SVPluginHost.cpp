/*
 * Finds the plug-in bundles, loads their code and drives their entry point through describe, run
 * and goodbye. Listing reads only a bundle's package information and format id; code is loaded
 * later, into the SVPluginData an operation holds. That struct carries the loaded state from
 * LoadPlugin through CallEntry to UnloadPlugin, so the same copy has to make the whole trip.
 * Failures to load come back as false or an error code, and whatever a plug-in throws becomes the
 * result in its block.
 */
#include "pluginhost/SVPluginHost.h"

#include "framework/core/LException.h"
#include "pluginhost/TCallBack.h"
#include "toolbox/BigEndian.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/morefiles/MoreFilesExtras.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <vector>

namespace {

// The folder listing's batch size, and a bound on how many entries one folder may offer.
constexpr SInt16 kListingBatch = 20;
// Tested only between batches, so the list can pass it slightly: 32,760 entries still allow one
// more batch, which makes 32,780.
constexpr size_t kMaxListedEntries = 32767;

// A CF reference released when the scope ends.
class StCFRelease {
public:
    // Takes over a reference the caller already owns, without retaining it. The object must not be
    // null, so callers test it first.
    explicit StCFRelease(CFTypeRef inObject) : mObject(inObject) {}
    ~StCFRelease() { CFRelease(mObject); }
    StCFRelease(const StCFRelease&) = delete;
    StCFRelease& operator=(const StCFRelease&) = delete;

private:
    CFTypeRef mObject;
};

// A URL for the file an FSSpec names; null when there is none.
CFURLRef CreateURLForSpec(const FSSpec& inSpec, OSErr& outErr)
{
    FSRef ref;
    outErr = FSpMakeFSRef(&inSpec, &ref);
    if (outErr != noErr)
        return nullptr;
    // This can be null while outErr is noErr, so a caller that needs the reason must check both.
    return CFURLCreateFromFSRef(kCFAllocatorDefault, &ref);
}

} // namespace

void SVPluginHost::Initialize(FSSpec& inApplication)
{
    LookForPlugins(mImporters, inApplication, kSVPluginValidImporter);
    LookForPlugins(mExporters, inApplication, kSVPluginValidExporter);
    TArrayIterator<SVPluginData> iterator(mExporters);
    SVPluginData exporter;
    // The exporter list is sorted by bundle name, so the formats are added in that order. They are
    // appended, so a second call would add them again.
    while (iterator.Next(exporter)) {
        SVPluginNameAndFormat format {};
        GetIndString(format.menuName, kSVFormatNamesStrings, exporter.formatId);
        GetIndString(format.extension, kSVFormatExtensionsStrings, exporter.formatId);
        GetIndString(format.otherExtensions, kSVFormatOtherExtensionsStrings, exporter.formatId);
        format.formatId = exporter.formatId;
        mExportTypes.AddItem(format);
    }
}

void SVPluginHost::LookForPlugins(SVPluginList& ioList, FSSpec& inApplication, UInt32 inWanted)
{
    Str255 folderName;
    if (inWanted & kSVPluginImporter)
        GetIndString(folderName, kSVPluginFoldersStrings, kSVImportersFolderItem);
    else if (inWanted & kSVPluginExporter)
        GetIndString(folderName, kSVPluginFoldersStrings, kSVExportersFolderItem);
    else
        return;
    // Without its name the folder would be the application's own.
    if (folderName[0] == 0)
        return;

    std::vector<FSSpec> entries;
    // GetDirItems advances the index, so each batch starts where the last one stopped.
    SInt16 index = 1;
    SInt16 found = 0;
    OSErr err = noErr;
    do {
        const size_t used = entries.size();
        // Room for a whole batch is made before the call and cut back to what was found
        // afterwards. The address of the first new entry is taken after this, since growing may
        // move the storage.
        entries.resize(used + kListingBatch);
        found = 0;
        // Asks for folders and not files, because a bundle is a folder.
        err = GetDirItems(inApplication.vRefNum, inApplication.parID, folderName, false, true, &entries[used],
            kListingBatch, &found, &index);
        entries.resize(used + (err == noErr ? size_t(found) : 0));
    } while (err == noErr && found == kListingBatch && entries.size() < kMaxListedEntries);

    for (const FSSpec& entry : entries) {
        SVPluginData data;
        GetPluginInfo(data, &entry);
        // The low byte must match exactly: an exporter in the importers' folder has 0x44, not
        // 0x42, and a bundle of our creator with another package type has just 0x40. Both are left
        // out.
        if ((data.flags & 0xFF) == inWanted)
            ioList.AddItem(data);
    }
}

void SVPluginHost::GetPluginInfo(SVPluginData& outData, const FSSpec* inBundle)
{
    // Cleared first, so each early return below means either not ours (flags 0) or ours without a
    // format id (formatId 0).
    outData.formatId = 0;
    outData.flags = 0;
    if (!inBundle)
        return;
    OSErr err;
    CFURLRef url = CreateURLForSpec(*inBundle, err);
    if (!url)
        return;
    StCFRelease releaseURL(url);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    if (!bundle)
        return;
    StCFRelease releaseBundle(bundle);

    OSType packageType, creator;
    CFBundleGetPackageInfo(bundle, &packageType, &creator);
    if (creator != kGrixCreator)
        return;
    if (packageType == kSVImporterPackage) {
        outData.fileSpec = *inBundle;
        outData.flags |= kSVPluginImporter;
    } else if (packageType == kSVExporterPackage) {
        outData.fileSpec = *inBundle;
        outData.flags |= kSVPluginExporter;
    }
    outData.flags |= kSVPluginOwn;

    const SInt16 previous = CurResFile();
    const CFBundleRefNum map = CFBundleOpenBundleResourceMap(bundle);
    if (map == -1)
        return;
    // Get1IndResource searches only the current resource file, so the bundle's map must be current
    // before the lookup.
    UseResFile(map);
    if (Handle formatId = Get1IndResource(kSVFormatIdType, 1)) {
        // Resource data is big-endian, as on the Mac.
        if (GetHandleSize(formatId) >= 2)
            outData.formatId = SInt16(GetBigU16(reinterpret_cast<const UInt8*>(*formatId)));
        ReleaseResource(formatId);
    }
    CFBundleCloseBundleResourceMap(bundle, map);
    UseResFile(previous);
}

bool SVPluginHost::LoadPlugin(SVPluginData& ioData)
{
    // Lets RunPlugin and CheckFile take data that FindTranslator left loaded without loading it
    // twice. This path does not make the resource map current again.
    if (ioData.flags & kSVPluginLoaded)
        return true;
    ioData.flags &= ~kSVPluginLoaded;
    ioData.bundle = nullptr;
    ioData.entry = nullptr;
    ioData.resourceMap = -1;
    const SInt16 previous = CurResFile();

    CFURLRef url = nullptr;
    CFBundleRef bundle = nullptr;
    bool executableLoaded = false;
    CFBundleRefNum map = -1;
    try {
        OSErr err;
        url = CreateURLForSpec(ioData.fileSpec, err);
        ThrowIfOSErr_(err);
        ThrowIfNil_(url);
        bundle = CFBundleCreate(kCFAllocatorDefault, url);
        ThrowIfNil_(bundle);
        if (!CFBundleLoadExecutable(bundle))
            Throw_(-1);
        // Noted step by step, so the handler knows whether there is code to unload.
        executableLoaded = true;
        map = CFBundleOpenBundleResourceMap(bundle);
        if (map != -1)
            UseResFile(map);
        auto entry = reinterpret_cast<XPluginMainProc>(CFBundleGetFunctionPointerForName(bundle, CFSTR("main")));
        if (!entry)
            Throw_(err_NilPointer);

        // The caller's data is filled in only once every step has succeeded. On success the
        // bundle's map stays the current resource file, and the bundle reference is held until
        // UnloadPlugin.
        ioData.flags |= kSVPluginLoaded;
        ioData.bundle = bundle;
        ioData.entry = entry;
        ioData.resourceMap = map;
        CFRelease(url);
        return true;
    } catch (...) {
        ioData.flags &= ~kSVPluginLoaded;
        if (map != -1)
            CFBundleCloseBundleResourceMap(bundle, map);
        if (executableLoaded)
            CFBundleUnloadExecutable(bundle);
        CFRelease(bundle);
        CFRelease(url);
        UseResFile(previous);
        return false;
    }
}

void SVPluginHost::UnloadPlugin(SVPluginData& ioData)
{
    // Makes a second call on the same data harmless. Another copy of loaded data keeps its own
    // flag and pointers, so just one copy may be unloaded.
    if (!(ioData.flags & kSVPluginLoaded))
        return;
    ioData.flags &= ~kSVPluginLoaded;
    ioData.entry = nullptr;
    // The map and the code are both let go through the bundle, so its reference is released last.
    if (ioData.resourceMap != -1) {
        CFBundleCloseBundleResourceMap(ioData.bundle, ioData.resourceMap);
        ioData.resourceMap = -1;
    }
    if (ioData.bundle) {
        CFBundleUnloadExecutable(ioData.bundle);
        CFRelease(ioData.bundle);
        ioData.bundle = nullptr;
    }
}

void SVPluginHost::CallEntry(const SVPluginData& inData, XBlock& ioBlock)
{
    // Caught while the plug-in's code is still loaded: the exception may be of a type it defines.
    try {
        // The entry is called unchecked, so the data must be loaded.
        inData.entry(&ioBlock);
    } catch (const LException& e) {
        ioBlock.result = e.GetErrorCode();
    } catch (...) {
        ioBlock.result = memFullErr;
    }
}

bool SVPluginHost::GetPluginDescription(SVPluginData& ioData, XBlock& outBlock, XDescribe& outDescribe, bool inUnload)
{
    if (!LoadPlugin(ioData))
        return false;
    // Zeroed so that fields the plug-in leaves alone read as 0; a result it never sets therefore
    // counts as success.
    std::memset(&outBlock, 0, sizeof outBlock);
    std::memset(&outDescribe, 0, sizeof outDescribe);
    outBlock.selector = kXSelectorDescribe;
    outBlock.version = kXInterfaceVersion;
    outBlock.describe = &outDescribe;
    CallEntry(ioData, outBlock);
    // With inUnload false the plug-in stays loaded even when it refuses to describe itself, and
    // the caller must unload it. The result can be read after unloading because the block is the
    // host's memory.
    if (inUnload)
        UnloadPlugin(ioData);
    return outBlock.result == noErr;
}

const std::string& SVPluginHost::RunMessage()
{
    return TCallBack::RunMessage();
}

SInt32 SVPluginHost::RunPlugin(SVPluginData& ioData, SVParamBlock& ioParams)
{
    // Done before loading, so a plug-in that fails to load does not leave the previous run's
    // message standing.
    TCallBack::ClearRunMessage();
    if (!LoadPlugin(ioData))
        return kErrPluginNotLoaded;
    XBlock block {};
    XDescribe description {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &description;
    CallEntry(ioData, block);
    SInt32 result = block.result;
    if (result == noErr) {
        block.paramBlock = &ioParams;
        block.selector = kXSelectorRun;
        block.version = kXInterfaceVersion;
        // The first error skips the remaining phases: if init fails, neither run nor close is
        // called, but goodbye still is.
        for (SInt32 phase : {kSVPhaseInit, kSVPhaseRun, kSVPhaseClose}) {
            ioParams.phase = phase;
            CallEntry(ioData, block);
            if (block.result != noErr)
                break;
        }
        // Kept apart because goodbye writes to the same field: -108 from a phase and 0 from
        // goodbye return -108, while 0 and then -50 return -50.
        const SInt32 phasesResult = block.result;
        // Goodbye always follows a successful describe, so the plug-in can let go of what it holds.
        block.selector = kXSelectorGoodbye;
        block.version = kXInterfaceVersion;
        CallEntry(ioData, block);
        result = phasesResult != noErr ? phasesResult : block.result;
    }
    // Unloads even a plug-in the caller had loaded. Output handles in ioParams are left for the
    // caller to dispose of.
    UnloadPlugin(ioData);
    return result;
}
