// An exporter that runs long, for the tests of the progress window of copies
// and exports: format 4 (the clipboard's), it says it is alive every
// millisecond for 20 seconds (into a file whose name begins with a number of
// seconds from 1 to 20 and a space, that long), then writes "slow" into the
// text handle or into the file, which it replaces only then. The first
// callback that answers an error (the user cancelled) ends the run with that
// error and leaves the file as it was.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include "toolbox/files/Files.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kLongestSeconds = 20;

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

int RunSeconds(const SVParamBlock& inParams)
{
    if (!(inParams.flags & kSVRunFile))
        return kLongestSeconds;
    const unsigned char* name = inParams.file.name;
    int seconds = 0, at = 1;
    for (; at <= name[0] && name[at] >= '0' && name[at] <= '9'; ++at)
        seconds = seconds * 10 + (name[at] - '0');
    const bool numbered = at > 1 && at <= name[0] && name[at] == ' ';
    return numbered && seconds >= 1 && seconds <= kLongestSeconds ? seconds : kLongestSeconds;
}

// The file's replacement, discarded unless committed.
class Replacement {
public:
    ~Replacement()
    {
        if (mRefNum)
            FSClose(mRefNum);
    }
    OSErr Open(const FSSpec& inTarget) { return FSpOpenReplacement(&inTarget, &mRefNum); }
    OSErr WriteAndCommit(const char* inBytes)
    {
        long count = long(std::strlen(inBytes));
        OSErr err = FSWrite(mRefNum, &count, inBytes);
        if (err == noErr)
            err = FSCommitReplacement(mRefNum);
        else
            FSClose(mRefNum);
        mRefNum = 0;
        return err;
    }

private:
    SInt16 mRefNum = 0;
};

SInt32 RunPhase(SVParamBlock* ioParams)
{
    if (!ioParams)
        return paramErr;
    if (ioParams->phase != kSVPhaseRun)
        return noErr;
    const bool toFile = ioParams->flags & kSVRunFile;
    Replacement file;
    if (toFile) {
        if (OSErr err = file.Open(ioParams->file); err != noErr)
            return err;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RunSeconds(*ioParams));
    while (std::chrono::steady_clock::now() < end) {
        SVFCallbackData report{};
        ioParams->callbacks[kSVSlotAlive](&report);
        if (report.error != noErr)
            return report.error;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (toFile)
        return file.WriteAndCommit("slow");
    return PtrToHand("slow", &ioParams->textOutput, 4);
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase);
}
