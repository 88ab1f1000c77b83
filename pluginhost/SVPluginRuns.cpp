// Choosing the importer of a file and running import and export.
#include "pluginhost/SVPluginHost.h"

#include "foundation/Matche.h"
#include "foundation/SVUtils.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <utility>

SVHostCallbacks SVPluginHost::sHostCallbacks;

namespace {

// A NUL-terminated copy of a fixed text field that a plug-in may have filled to the brim.
template <size_t N>
void CopyField(char (&outText)[N + 1], const char (&inField)[N])
{
    std::memcpy(outText, inField, N);
    outText[N] = 0;
}

// The output handles a run leaves in its parameter block are the host's: disposed of when the
// scope ends unless handed over.
class StRunOutput {
public:
    explicit StRunOutput(SVParamBlock& inParams) : mParams(inParams) {}
    ~StRunOutput()
    {
        if (mParams.textOutput)
            DisposeHandle(mParams.textOutput);
        if (mParams.stylOutput)
            DisposeHandle(mParams.stylOutput);
    }
    StRunOutput(const StRunOutput&) = delete;
    StRunOutput& operator=(const StRunOutput&) = delete;

    // The caller gets the handles of a complete run (and disposes of them), null otherwise.
    void HandOver(bool inComplete, Handle& outText, Handle& outStyl)
    {
        outText = inComplete ? std::exchange(mParams.textOutput, nullptr) : nullptr;
        outStyl = inComplete ? std::exchange(mParams.stylOutput, nullptr) : nullptr;
    }

private:
    SVParamBlock& mParams;
};

bool NameEndsWith(ConstStr255Param inName, const char* inSuffix)
{
    const size_t suffixLength = std::strlen(inSuffix);
    if (suffixLength > inName[0])
        return false;
    const UInt8* tail = inName + 1 + inName[0] - suffixLength;
    return CompareText(tail, inSuffix, SInt16(suffixLength), SInt16(suffixLength), nullptr) == 0;
}

// A refusal that says what the file is, not just that it is not the importer's.
bool NamesTheFile(SInt32 inResult)
{
    return inResult >= kErrOtherAppleWorksDocument && inResult <= kErrBinaryFile;
}

} // namespace

void SVPluginHost::PrepareSVParamBlock(
    SVParamBlock& ioParams, const FSSpec* inFile, bool inImport, bool inToFile, bool inAllSheets)
{
    ioParams.phase = kSVPhaseInit;
    ioParams.flags = 0;
    ioParams.textOutput = nullptr;
    ioParams.stylOutput = nullptr;
    ioParams.callBack = sHostCallbacks.service;
    const SVCallbackProc* set = inImport ? sHostCallbacks.importSet : sHostCallbacks.exportSet;
    std::copy(set, set + kSVCallbackSlots, ioParams.callbacks);
    if (inImport)
        ioParams.callbacks[kSVSlotDocumentInfo] = nullptr;
    else if (!inAllSheets)
        ioParams.callbacks[kSVSlotSheet] = sHostCallbacks.useCurrentSheet;
    if (inToFile) {
        ioParams.flags |= kSVRunFile;
        if (inFile)
            ioParams.file = *inFile;
    } else {
        ioParams.flags |= kSVRunHandles;
    }
    ioParams.flags |= inAllSheets ? kSVRunAllSheets : kSVRunCurrentSheet;
    ioParams.reserved = 0;
}

bool SVPluginHost::AcceptsByEntries(
    const XDescribe& inDescribe, const FInfo& inInfo, ConstStr255Param inName, const char* inNameWithoutSuffix)
{
    // A description promises at most four entries; more would read past them.
    const SInt16 count = std::clamp<SInt16>(inDescribe.fileTypeCount, 0, kXMaxFileTypes);
    for (SInt16 i = 0; i < count; ++i) {
        const XFileTypeEntry& entry = inDescribe.fileTypes[i];
        const UInt32 flags = entry.matchFlags;
        if (flags == 0)
            continue;
        if (flags == kXMatchAny)
            return true;
        if ((flags & kXMatchType) && inInfo.fdType != entry.fileType)
            continue;
        if ((flags & kXMatchCreator) && inInfo.fdCreator != entry.creator)
            continue;
        if (flags & kXMatchPattern) {
            char pattern[sizeof entry.namePattern + 1];
            CopyField(pattern, entry.namePattern);
            if (matche(pattern, inNameWithoutSuffix) != kMatchValid)
                continue;
        }
        if (flags & kXMatchSuffix) {
            char suffix[sizeof entry.nameSuffix + 1];
            CopyField(suffix, entry.nameSuffix);
            if (!NameEndsWith(inName, suffix))
                continue;
        }
        return true;
    }
    return false;
}

bool SVPluginHost::AcceptsBySignatures(const XDescribe& inDescribe, const FSSpec& inFile)
{
    struct Signature {
        SInt32 length;
        SInt32 offset;
        const UInt8* bytes;
        SInt32 room;
    };
    const Signature signatures[kXMaxSignatures] = {
        {inDescribe.signature1.length, inDescribe.signature1.offset, inDescribe.signature1.bytes,
            SInt32(sizeof inDescribe.signature1.bytes)},
        {inDescribe.signature2.length, inDescribe.signature2.offset, inDescribe.signature2.bytes,
            SInt32(sizeof inDescribe.signature2.bytes)},
    };
    const SInt16 count = std::clamp<SInt16>(inDescribe.signatureCount, 0, kXMaxSignatures);
    if (std::none_of(signatures, signatures + count, [](const Signature& s) { return s.length > 0; }))
        return true;

    SInt16 refNum = 0;
    if (FSpOpenDF(&inFile, fsRdPerm, &refNum) != noErr)
        return false;
    bool matched = false;
    for (SInt16 i = 0; i < count && !matched; ++i) {
        const Signature& signature = signatures[i];
        if (signature.length <= 0)
            continue;
        // A length past the field's room or a negative offset cannot match.
        if (signature.length > signature.room || signature.offset < 0)
            continue;
        UInt8 bytes[sizeof inDescribe.signature1.bytes];
        long count = signature.length;
        if (SetFPos(refNum, fsFromStart, signature.offset) != noErr || FSRead(refNum, &count, bytes) != noErr)
            break; // the remaining signatures count as no match
        matched = count == signature.length && std::memcmp(bytes, signature.bytes, size_t(count)) == 0;
    }
    FSClose(refNum);
    return matched;
}

FInfo SVPluginHost::FinderInfoForChoice(const FSSpec& inFile)
{
    FInfo info {};
    if (FSpGetFInfo(&inFile, &info) != noErr) {
        info.fdType = '????';
        info.fdCreator = '????';
    }
    return info;
}

bool SVPluginHost::Takes(
    SVPluginData& ioImporter, XBlock& ioBlock, const XDescribe& inDescribe, const FSSpec& inFile, const FInfo& inInfo)
{
    Str255 shortName;
    std::memcpy(shortName, inFile.name, size_t(inFile.name[0]) + 1);
    SVUtils::PStrCutSuffix(shortName);
    char nameWithoutSuffix[256];
    std::memcpy(nameWithoutSuffix, shortName + 1, shortName[0]);
    nameWithoutSuffix[shortName[0]] = 0;
    if (!AcceptsByEntries(inDescribe, inInfo, inFile.name, nameWithoutSuffix) || !AcceptsBySignatures(inDescribe, inFile))
        return false;
    if (!(inDescribe.flags & kXDescribeCheckFile))
        return true;
    SVParamBlock params {};
    return CheckFile(ioImporter, inFile, ioBlock, params, false);
}

bool SVPluginHost::LooksAtContents(const XDescribe& inDescribe)
{
    const SInt16 signatures = std::clamp<SInt16>(inDescribe.signatureCount, 0, kXMaxSignatures);
    return (inDescribe.flags & kXDescribeCheckFile) || (signatures > 0 && inDescribe.signature1.length > 0)
        || (signatures > 1 && inDescribe.signature2.length > 0);
}

bool SVPluginHost::FindTranslator(const FSSpec& inFile, SVPluginData& outImporter, bool inUnload)
{
    mRefusal = kErrNoImporter;
    if (mImporters.GetCount() == 0)
        return false;
    const FInfo info = FinderInfoForChoice(inFile);
    bool chosen = false;
    try {
        for (ArrayIndexT index = 1; index <= ArrayIndexT(mImporters.GetCount()) && !chosen; ++index) {
            outImporter = mImporters[index];
            XBlock block;
            XDescribe description;
            if (GetPluginDescription(outImporter, block, description, false)) {
                block.result = noErr;
                chosen = Takes(outImporter, block, description, inFile, info);
                if (!chosen && NamesTheFile(block.result))
                    mRefusal = block.result; // the check-file phase said what the file is
            }
            if (!chosen)
                UnloadPlugin(outImporter);
        }
    } catch (...) {
        chosen = false;
    }
    if (!chosen || inUnload)
        UnloadPlugin(outImporter);
    return chosen;
}

bool SVPluginHost::FindExporterByType(SVPluginData& outExporter, UInt16 inFormatId)
{
    for (ArrayIndexT index = 1; index <= ArrayIndexT(mExporters.GetCount()); ++index) {
        if (UInt16(mExporters[index].formatId) == inFormatId) {
            outExporter = mExporters[index];
            return true;
        }
    }
    return false;
}

bool SVPluginHost::CheckFile(
    SVPluginData& ioData, const FSSpec& inFile, XBlock& outBlock, SVParamBlock& outParams, bool inUnload)
{
    if (!LoadPlugin(ioData))
        return false;
    outBlock = XBlock {};
    PrepareSVParamBlock(outParams, &inFile, true, true, true);
    outBlock.selector = kXSelectorRun;
    outBlock.version = kXInterfaceVersion;
    outBlock.paramBlock = &outParams;
    outParams.phase = kSVPhaseCheckFile;
    CallEntry(ioData, outBlock);
    if (inUnload)
        UnloadPlugin(ioData);
    return outBlock.result == noErr;
}

SInt32 SVPluginHost::Import(const FSSpec& inFile)
{
    SVPluginData importer;
    mLastImporter = FSSpec {};
    if (!FindTranslator(inFile, importer, false))
        return mRefusal;
    mLastImporter = importer.fileSpec;
    SVParamBlock params {};
    PrepareSVParamBlock(params, &inFile, true, true, true);
    return RunPlugin(importer, params);
}

SInt32 SVPluginHost::CheckImport(const FSSpec& inFile, SInt16* outFormatId)
{
    SVPluginData importer;
    const bool taken = FindTranslator(inFile, importer, true);
    if (outFormatId)
        *outFormatId = taken ? importer.formatId : 0;
    return taken ? noErr : mRefusal;
}

SInt32 SVPluginHost::Export(const FSSpec* inFile, Handle& outText, Handle& outStyl, SVPluginData& ioData,
    bool inToFile, bool inAllSheets, UInt32 inExtraFlags)
{
    SVParamBlock params {};
    PrepareSVParamBlock(params, inFile, false, inToFile, inAllSheets);
    params.flags |= inExtraFlags;
    StRunOutput output(params);
    const SInt32 result = RunPlugin(ioData, params);
    // A shortened export's output is complete; a failed run's partial output goes with `output`.
    if (!inToFile)
        output.HandOver(result == noErr || result == kErrExportShortened, outText, outStyl);
    return result;
}

SInt32 SVPluginHost::ExportToFileByType(
    const FSSpec& inFile, UInt16 inFormatId, bool inAllSheets, ExistingFolder inFolder)
{
    SVPluginData exporter;
    if (!FindExporterByType(exporter, inFormatId))
        return noErr;
    Handle text = nullptr;
    Handle styl = nullptr;
    return Export(&inFile, text, styl, exporter, true, inAllSheets,
        inFolder == ExistingFolder::kReplace ? kSVRunReplaceFolder : 0);
}

SInt32 SVPluginHost::ExportToHandleByType(
    Handle& outText, Handle& outStyl, UInt16 inFormatId, bool inAllSheets, bool inDesktopText)
{
    SVPluginData exporter;
    if (!FindExporterByType(exporter, inFormatId))
        return noErr;
    return Export(nullptr, outText, outStyl, exporter, false, inAllSheets, inDesktopText ? kSVRunDesktopText : 0);
}
