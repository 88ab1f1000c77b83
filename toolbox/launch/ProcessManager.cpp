#include "toolbox/launch/ProcessManager.h"

#include "toolbox/events/AppleEvents.h"
#include "toolbox/launch/Processes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

struct Identity {
    OSType signature = '????';
    std::string name;
};

Identity& TheIdentity()
{
    static Identity identity;
    return identity;
}

bool IsCurrent(const ProcessSerialNumber& inPSN)
{
    return inPSN.highLongOfPSN == 0 && inPSN.lowLongOfPSN == kCurrentProcess;
}

} // namespace

OSErr GetCurrentProcess(ProcessSerialNumber* PSN)
{
    if (!PSN)
        return paramErr;
    *PSN = ProcessSerialNumber{0, kCurrentProcess};
    return noErr;
}

OSErr GetNextProcess(ProcessSerialNumber* PSN)
{
    if (!PSN)
        return paramErr;
    if (PSN->highLongOfPSN == 0 && PSN->lowLongOfPSN == kNoProcess)
        return GetCurrentProcess(PSN);
    *PSN = ProcessSerialNumber{0, kNoProcess};
    return procNotFound;
}

OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info)
{
    if (!PSN || !info)
        return paramErr;
    if (!IsCurrent(*PSN))
        return procNotFound;
    const Identity& identity = TheIdentity();
    info->processNumber = *PSN;
    info->processType = 'APPL';
    info->processSignature = identity.signature;
    if (info->processName) {
        const size_t length = std::min<size_t>(identity.name.size(), 31);
        info->processName[0] = UInt8(length);
        std::memcpy(info->processName + 1, identity.name.data(), length);
    }
    if (info->processAppSpec) {
        std::error_code error;
        const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
        FSRef ref;
        if (error || FSPathMakeRef(reinterpret_cast<const UInt8*>(program.c_str()), &ref, nullptr) != noErr)
            return fnfErr;
        if (OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, info->processAppSpec, nullptr);
            err != noErr)
            return err;
    }
    return noErr;
}

namespace grix::launch {

void SetProcessIdentity(OSType inSignature, const std::string& inName)
{
    TheIdentity() = Identity{inSignature, inName};
}

} // namespace grix::launch
