// The `main` of the raw test plug-ins: describe, goodbye and run dispatched the
// way the host expects, with nothing unwinding into the host.
#pragma once

#include "protocol/XPluginEntry.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>

inline void DispatchTestPlugin(XBlock* ioBlock, const XDescribe& describe, SInt32 (*runPhase)(SVParamBlock*),
                               void (*goodbye)(SVParamBlock*) = nullptr)
{
    if (!ioBlock)
        return;
    try {
        if (ioBlock->selector == kXSelectorDescribe) {
            if (ioBlock->version != kXInterfaceVersion) {
                ioBlock->result = kErrWrongInterface;
                return;
            }
            if (ioBlock->describe)
                std::memcpy(ioBlock->describe, &describe, sizeof describe);
            ioBlock->result = noErr;
        } else if (ioBlock->selector == kXSelectorGoodbye) {
            if (goodbye)
                goodbye(ioBlock->paramBlock);
            ioBlock->result = noErr;
        } else if (ioBlock->selector >= kXSelectorRun) {
            ioBlock->result = runPhase(ioBlock->paramBlock);
        }
    } catch (...) {
        ioBlock->result = memFullErr;
    }
}
