// An importer that runs long, for the tests of the progress window: it takes
// files that start with "GRIX-SLOW " and the run's length in seconds (1 to
// 20; 20 when the number is missing), delivers a sheet with one cell, then
// says it is alive every millisecond for that long; with "steady" after the
// number it delivers a cell every millisecond instead, each at 50 percent (a
// bar that stands still). The first callback that answers an error (the user
// cancelled) ends the run with that error.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include "toolbox/files/Files.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr char kMarker[] = "GRIX-SLOW ";
constexpr size_t kMarkerLength = sizeof kMarker - 1;
constexpr int kLongestSeconds = 20;

XDescribe MakeDescription()
{
    XDescribe description{};
    std::memcpy(description.name, "SlowImporter", 12);
    description.formatNumber = 97;
    description.fileTypeCount = 1;
    for (XFileTypeEntry& entry : description.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    description.fileTypes[0].matchFlags = kXMatchAny;
    description.signatureCount = 1;
    description.signature1.length = SInt32(kMarkerLength);
    std::memcpy(description.signature1.bytes, kMarker, kMarkerLength);
    return description;
}

const XDescribe gDescribe = MakeDescription();

int RunSeconds(const FSSpec& inFile, bool& outSteady)
{
    char bytes[32] = {};
    SInt16 refNum = 0;
    if (FSpOpenDF(&inFile, fsRdPerm, &refNum) != noErr)
        return kLongestSeconds;
    long count = sizeof bytes - 1;
    FSRead(refNum, &count, bytes);
    FSClose(refNum);
    int seconds = 0;
    size_t i = kMarkerLength;
    for (; i < size_t(count) && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        seconds = seconds * 10 + (bytes[i] - '0');
    outSteady = std::strncmp(bytes + i, " steady", 7) == 0;
    return seconds >= 1 && seconds <= kLongestSeconds ? seconds : kLongestSeconds;
}

SInt32 Call(SVParamBlock* ioParams, int inSlot, SVFCallbackData& ioData)
{
    ioParams->callbacks[inSlot](&ioData);
    return ioData.error;
}

SInt32 RunPhase(SVParamBlock* ioParams)
{
    if (!ioParams)
        return paramErr;
    if (ioParams->phase != kSVPhaseRun)
        return noErr;
    SVFCallbackData sheet{};
    if (SInt32 err = Call(ioParams, kSVSlotSheet, sheet); err != noErr)
        return err;
    char word[] = "slow";
    SVFCellText text{};
    text.text = word;
    text.textLength = UInt32(std::strlen(word));
    SVFCallbackData cell{};
    cell.record.cell.location = {1, 1};
    cell.record.cell.content.text = &text;
    cell.record.cell.percent = -1;
    if (SInt32 err = Call(ioParams, kSVSlotCell, cell); err != noErr)
        return err;
    bool steady = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RunSeconds(ioParams->file, steady));
    for (UInt16 row = 2; std::chrono::steady_clock::now() < end; row = UInt16(row % 60000 + 2)) {
        SVFCallbackData report{};
        if (steady) {
            report.record.cell.location = {row, 1};
            report.record.cell.content.text = &text;
            report.record.cell.percent = 50;
        }
        if (SInt32 err = Call(ioParams, steady ? kSVSlotCell : kSVSlotAlive, report); err != noErr)
            return err;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return noErr;
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase);
}
