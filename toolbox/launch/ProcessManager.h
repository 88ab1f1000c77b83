// The Process Manager, as far as it can see on Linux: the running processes
// that speak Apple events are this program alone. Its signature (creator
// code) and name are what the program declares at start-up.
#pragma once

#include "toolbox/files/Files.h"

#include <string>

struct ProcessSerialNumber {
    UInt32 highLongOfPSN;
    UInt32 lowLongOfPSN;
};

constexpr UInt32 kNoProcess = 0;

struct ProcessInfoRec {
    UInt32 processInfoLength;
    StringPtr processName; // Str31 room; may be null
    ProcessSerialNumber processNumber;
    OSType processType;
    OSType processSignature;
    FSSpec* processAppSpec; // may be null
};

/// {0, kCurrentProcess}.
OSErr GetCurrentProcess(ProcessSerialNumber* PSN);
/// The process after PSN ({0, kNoProcess} starts the walk); procNotFound at the end.
OSErr GetNextProcess(ProcessSerialNumber* PSN);
/// Type 'APPL', the declared signature and name, the program's file; procNotFound for others.
OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info);

namespace grix::launch {

/// What this program is to other programs: its creator code and name (Mac Roman, at most 31).
void SetProcessIdentity(OSType inSignature, const std::string& inName);

} // namespace grix::launch
