// An exporter that runs long, for the tests of the progress window of copies
// and exports: format 4 (the clipboard's), it says it is alive every
// millisecond for 20 seconds, then writes "slow" into the text handle (or
// nothing into a file). The first callback that answers an error (the user
// cancelled) ends the run with that error.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kRunSeconds = 20;

XDescribe MakeDescription()
{
    XDescribe description{};
    std::memcpy(description.name, "SlowExporter", 12);
    description.formatNumber = 4;
    description.fileTypeCount = 1;
    for (XFileTypeEntry& entry : description.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    description.fileTypes[0].fileType = 'TEXT';
    return description;
}

const XDescribe gDescribe = MakeDescription();

SInt32 RunPhase(SVParamBlock* ioParams)
{
    if (!ioParams)
        return paramErr;
    if (ioParams->phase != kSVPhaseRun)
        return noErr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kRunSeconds);
    while (std::chrono::steady_clock::now() < end) {
        SVFCallbackData report{};
        ioParams->callbacks[kSVSlotAlive](&report);
        if (report.error != noErr)
            return report.error;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!(ioParams->flags & kSVRunFile))
        return PtrToHand("slow", &ioParams->textOutput, 4);
    return noErr;
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase);
}
