// A minimal plug-in for the host's tests: describes itself as
// GRIX_TEST_PLUGIN_NAME and answers every phase with GRIX_TEST_PLUGIN_RUN_RESULT.
#include "pluginhost/protocol/XPluginEntry.h"

#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <new>

#ifndef GRIX_TEST_PLUGIN_RUN_RESULT
#define GRIX_TEST_PLUGIN_RUN_RESULT 0
#endif

namespace {

XDescribe MakeDescription()
{
    XDescribe description {};
    std::strncpy(description.name, GRIX_TEST_PLUGIN_NAME, sizeof description.name - 1);
    std::strncpy(description.secondName, "Test", sizeof description.secondName - 1);
    description.formatNumber = 99;
    description.fileTypeCount = 1;
    description.fileTypes[0].matchFlags = kXMatchAny;
    for (XFileTypeEntry& entry : description.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    return description;
}

const XDescribe gDescribe = MakeDescription();

SInt32 RunPhase(const SVParamBlock* params)
{
    if (!params)
        return paramErr;
    return GRIX_TEST_PLUGIN_RUN_RESULT;
}

} // namespace

void XPluginMain(XBlock* ioBlock)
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
                std::memcpy(ioBlock->describe, &gDescribe, sizeof gDescribe);
            ioBlock->result = noErr;
        } else if (ioBlock->selector == kXSelectorGoodbye) {
            ioBlock->result = noErr;
        } else if (ioBlock->selector >= kXSelectorRun) {
            ioBlock->result = RunPhase(ioBlock->paramBlock);
        }
    } catch (...) {
        ioBlock->result = memFullErr;
    }
}
