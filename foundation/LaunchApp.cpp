/*
 * Reaches another application by its creator code. Both FindApplication and LaunchApplication look
 * among the running processes first and turn to the registry of known applications only when none
 * matches. For a running process LaunchApplication sends the event that CreateODoc builds;
 * otherwise it turns the documents into paths for OpenDocumentsWith. outNotRunning is set to 1 at
 * the start and cleared only after the steps for a running process have succeeded, so it also
 * stays 1 on failure.
 */
#include "foundation/LaunchApp.h"

#include "foundation/StAEDesc.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/launch/ProcessManager.h"
#include "toolbox/launch/Processes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kPlatformFailure = -1;

// The running process with the creator, and its name.
bool FindRunningProcess(OSType inCreator, ProcessSerialNumber& outProcess, Str255 outName)
{
    // kNoProcess makes GetNextProcess begin with the first process. Each call replaces the serial
    // number by the next one, and the error after the last process ends the loop.
    ProcessSerialNumber process{0, kNoProcess};
    while (GetNextProcess(&process) == noErr) {
        Str255 name{};
        ProcessInfoRec info{};
        // The record's length and name buffer must be set before the call, because
        // GetProcessInformation writes the name through processName.
        info.processInfoLength = sizeof info;
        info.processName = name;
        if (GetProcessInformation(&process, &info) == noErr && info.processSignature == inCreator) {
            outProcess = process;
            // Copies the length byte and the characters, so a name of 3 characters takes 4 bytes.
            if (outName)
                std::memcpy(outName, name, size_t(name[0]) + 1);
            return true;
        }
    }
    return false;
}

void SetName(Str255 outName, const std::string& inName)
{
    if (!outName)
        return;
    // The length of a Pascal string is a single byte, so a longer name is cut to 255 bytes.
    const size_t length = std::min<size_t>(inName.size(), 255);
    outName[0] = UInt8(length);
    std::memcpy(outName + 1, inName.data(), length);
}

OSErr ProcessTarget(const ProcessSerialNumber& inProcess, AEAddressDesc* outTarget)
{
    if (!outTarget)
        return noErr;
    // The old descriptor is released before it is replaced, so a caller must pass in an
    // initialized one, if only an empty one.
    AEDisposeDesc(outTarget);
    return AECreateDesc(typeProcessSerialNumber, &inProcess, sizeof inProcess, outTarget);
}

// The documents of a list as paths; false when one is no file.
bool DocumentPaths(const AEDescList& inDocuments, std::vector<std::string>& outPaths)
{
    long count = 0;
    if (AECountItems(&inDocuments, &count) != noErr)
        return false;
    // Items of an Apple event list count from 1. When one cannot be turned into a path, outPaths
    // keeps those gathered before it; LaunchApplication then starts nothing.
    for (long index = 1; index <= count; ++index) {
        FSRef ref;
        AEKeyword keyword = 0;
        DescType type = 0;
        Size size = 0;
        UInt8 path[4096];
        if (AEGetNthPtr(&inDocuments, index, typeFSRef, &keyword, &type, &ref, sizeof ref, &size) != noErr
            || FSRefMakePath(&ref, path, sizeof path) != noErr)
            return false;
        outPaths.emplace_back(reinterpret_cast<const char*>(path));
    }
    return true;
}

} // namespace

SInt32 FindApplication(OSType inCreator, AEAddressDesc* outTarget, Boolean& outNotRunning, Str255 outName)
{
    outNotRunning = 1;
    ProcessSerialNumber process{};
    if (FindRunningProcess(inCreator, process, outName)) {
        if (ProcessTarget(process, outTarget) != noErr)
            return kPlatformFailure;
        outNotRunning = 0;
        return 0;
    }
    grix::launch::KnownApplication known;
    if (!grix::launch::LookUpApplication(inCreator, known))
        return procNotFound;
    SetName(outName, known.name);
    return 0;
}

SInt32 CreateODoc(AppleEvent* outEvent, const AEDescList& inDocuments, const ProcessSerialNumber& inProcess)
{
    StAEDesc target;
    if (AECreateDesc(typeProcessSerialNumber, &inProcess, sizeof inProcess, target) != noErr
        || AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, target, kAutoGenerateReturnID, kAnyTransactionID,
               outEvent)
            != noErr)
        return kPlatformFailure;
    if (AEPutParamDesc(outEvent, keyDirectObject, &inDocuments) != noErr) {
        // The event already exists at this point, so it is disposed of here and a caller has
        // nothing to release after a failure.
        AEDisposeDesc(outEvent);
        return kPlatformFailure;
    }
    return 0;
}

SInt32 LaunchApplication(OSType inCreator, AEAddressDesc* outTarget, Boolean& outNotRunning,
    const AEDescList* inDocuments)
{
    outNotRunning = 1;
    ProcessSerialNumber process{};
    if (FindRunningProcess(inCreator, process, nullptr)) {
        if (ProcessTarget(process, outTarget) != noErr)
            return kPlatformFailure;
        if (inDocuments) {
            StAEDesc event, reply;
            // With kAENoReply the call does not wait for an answer: noErr means that the event was
            // sent, not that the documents were opened.
            if (CreateODoc(event, *inDocuments, process) != 0
                || AESend(event, reply, kAENoReply | kAEAlwaysInteract, kAENormalPriority, kAEDefaultTimeout,
                       nullptr, nullptr)
                    != noErr)
                return kPlatformFailure;
        }
        outNotRunning = 0;
        return 0;
    }
    grix::launch::KnownApplication known;
    if (!grix::launch::LookUpApplication(inCreator, known))
        return procNotFound;
    if (outTarget) {
        AEDisposeDesc(outTarget);
        // There is no process to address yet, so the target holds the creator code instead of a
        // serial number.
        if (AECreateDesc(typeApplSignature, &inCreator, sizeof inCreator, outTarget) != noErr)
            return kPlatformFailure;
    }
    // A program of the registry runs per task: without documents there is nothing to start.
    if (inDocuments) {
        std::vector<std::string> paths;
        if (!DocumentPaths(*inDocuments, paths)
            || grix::launch::OpenDocumentsWith(inCreator, paths) != noErr)
            return kPlatformFailure;
    }
    return 0;
}
