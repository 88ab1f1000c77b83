// A minimal plug-in for the host's tests: describes itself as
// GRIX_TEST_PLUGIN_NAME, answers phase GRIX_TEST_PLUGIN_FAIL_PHASE (if any)
// with GRIX_TEST_PLUGIN_FAIL_RESULT and every other with 0, and notes each
// phase (bit 1 << phase) and goodbye (bit 0x100) in the service-result field.
#include "pluginhost/protocol/XPluginEntry.h"

#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <new>

#ifndef GRIX_TEST_PLUGIN_FAIL_PHASE
#define GRIX_TEST_PLUGIN_FAIL_PHASE -1
#define GRIX_TEST_PLUGIN_FAIL_RESULT 0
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

constexpr SInt32 kGoodbyeSeen = 0x100;

SInt32 RunPhase(SVParamBlock* params)
{
    if (!params)
        return paramErr;
    const SInt16 phase = SInt16(params->phase);
    if (phase >= 0 && phase < 8)
        params->serviceResult |= 1 << phase;
    return phase == GRIX_TEST_PLUGIN_FAIL_PHASE ? GRIX_TEST_PLUGIN_FAIL_RESULT : noErr;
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
            if (ioBlock->paramBlock)
                ioBlock->paramBlock->serviceResult |= kGoodbyeSeen;
            ioBlock->result = noErr;
        } else if (ioBlock->selector >= kXSelectorRun) {
            ioBlock->result = RunPhase(ioBlock->paramBlock);
        }
    } catch (...) {
        ioBlock->result = memFullErr;
    }
}
