/*
 * Packs files into FSRef descriptors and sends Apple events to a process picked by its signature.
 * An FSSpec is resolved to an FSRef first, so both descriptor makers end in one form, and the
 * Finder sender only fills in a signature before handing over to the general one. Nothing is kept
 * between calls.
 */
#include "foundation/CMUtils.h"

#include "foundation/StAEDesc.h"
#include "toolbox/launch/ProcessManager.h"
#include "toolbox/launch/Processes.h"

namespace {

bool IsRunning(OSType inCreator)
{
    ProcessSerialNumber process{0, kNoProcess};
    // kNoProcess makes the walk start at the first process; an error from GetNextProcess, such as
    // at the end of the list, ends it.
    while (GetNextProcess(&process) == noErr) {
        ProcessInfoRec info{};
        info.processInfoLength = sizeof info;
        if (GetProcessInformation(&process, &info) == noErr && info.processSignature == inCreator)
            return true;
    }
    return false;
}

} // namespace

OSErr CMUtils::FSSpecCreateAliasDesc(const FSSpec& inSpec, AEDesc* outDesc)
{
    FSRef ref;
    if (OSErr err = FSpMakeFSRef(&inSpec, &ref); err != noErr)
        return err;
    return FSRefCreateAliasDesc(ref, outDesc);
}

OSErr CMUtils::FSRefCreateAliasDesc(const FSRef& inRef, AEDesc* outDesc)
{
    return AECreateDesc(typeFSRef, &inRef, sizeof inRef, outDesc);
}

OSErr CMUtils::SendAppleEventToRunningApplication(OSType inCreator, AEEventClass inClass, AEEventID inID,
    const AEDesc& inDirectObject)
{
    if (!IsRunning(inCreator))
        return procNotFound;
    StAEDesc target, event, reply;
    OSErr err = AECreateDesc(typeApplSignature, &inCreator, sizeof inCreator, target);
    if (err == noErr)
        err = AECreateAppleEvent(inClass, inID, target, kAutoGenerateReturnID, kAnyTransactionID, event);
    if (err == noErr)
        err = AEPutParamDesc(event, keyDirectObject, &inDirectObject);
    // With kAENoReply the result tells only whether the event was sent, not how the receiver
    // handled it.
    if (err == noErr)
        err = AESend(event, reply, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
    return err;
}

OSErr CMUtils::SendAppleEventToFinder(AEEventClass inClass, AEEventID inID, const AEDesc& inDirectObject)
{
    return SendAppleEventToRunningApplication('MACS', inClass, inID, inDirectObject);
}

void CMUtils::FSSpecUpdateFinderObject(const FSSpec*)
{
    // Linux file managers watch their folders themselves: there is nothing to tell them.
}
