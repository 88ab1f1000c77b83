// A minimal plug-in for the host's tests: describes itself as
// GRIX_TEST_PLUGIN_NAME with one file-type entry and at most one signature
// (the GRIX_TEST_ENTRY_... and GRIX_TEST_SIGNATURE... settings), answers phase
// GRIX_TEST_PLUGIN_FAIL_PHASE (if any) with GRIX_TEST_PLUGIN_FAIL_RESULT and
// every other with 0, and notes each phase (bit 1 << phase) and goodbye (bit
// 0x100) in the service-result field. In phase 1 of a run to memory it leaves
// two output handles, as an exporter does. In phase GRIX_TEST_PLUGIN_THROWS (if
// any) it throws out of the entry after the phase's work.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#ifndef GRIX_TEST_ENTRY_COUNT
#define GRIX_TEST_ENTRY_COUNT 1
#endif
#ifndef GRIX_TEST_ENTRY_FLAGS
#define GRIX_TEST_ENTRY_FLAGS kXMatchAny
#define GRIX_TEST_ENTRY_TYPE '????'
#define GRIX_TEST_ENTRY_CREATOR '????'
#define GRIX_TEST_ENTRY_PATTERN ""
#define GRIX_TEST_ENTRY_SUFFIX ""
#endif
#ifndef GRIX_TEST_CHECK_FILE
#define GRIX_TEST_CHECK_FILE 0
#endif
#ifndef GRIX_TEST_PLUGIN_FAIL_PHASE
#define GRIX_TEST_PLUGIN_FAIL_PHASE -1
#define GRIX_TEST_PLUGIN_FAIL_RESULT 0
#endif

namespace {

// Fills a zeroed text field; a text as long as the field leaves no terminator, as the field allows.
template <size_t N>
void SetField(char (&field)[N], const char* text)
{
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

XDescribe MakeDescription()
{
    XDescribe description {};
    SetField(description.name, GRIX_TEST_PLUGIN_NAME);
    SetField(description.secondName, "Test");
    description.formatNumber = 99;
    description.flags = GRIX_TEST_CHECK_FILE ? kXDescribeCheckFile : 0;
    description.fileTypeCount = GRIX_TEST_ENTRY_COUNT;
    for (XFileTypeEntry& entry : description.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    XFileTypeEntry& entry = description.fileTypes[0];
    entry.matchFlags = GRIX_TEST_ENTRY_FLAGS;
    entry.fileType = GRIX_TEST_ENTRY_TYPE;
    entry.creator = GRIX_TEST_ENTRY_CREATOR;
    SetField(entry.namePattern, GRIX_TEST_ENTRY_PATTERN);
    SetField(entry.nameSuffix, GRIX_TEST_ENTRY_SUFFIX);
#ifdef GRIX_TEST_SIGNATURE
    description.signatureCount = 1;
    description.signature1.length = sizeof GRIX_TEST_SIGNATURE - 1;
    description.signature1.offset = GRIX_TEST_SIGNATURE_OFFSET;
    std::memcpy(description.signature1.bytes, GRIX_TEST_SIGNATURE, sizeof GRIX_TEST_SIGNATURE - 1);
#endif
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
    if (phase == kSVPhaseRun && (params->flags & kSVRunHandles)) {
        params->textOutput = NewHandle(5);
        params->stylOutput = NewHandle(2);
        if (params->textOutput)
            std::memcpy(*params->textOutput, "hello", 5);
    }
    return phase == GRIX_TEST_PLUGIN_FAIL_PHASE ? GRIX_TEST_PLUGIN_FAIL_RESULT : noErr;
}

// Tests see that the host said goodbye through the service result it reads back.
void NoteGoodbye(SVParamBlock* params)
{
    if (params)
        params->serviceResult |= kGoodbyeSeen;
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
#ifdef GRIX_TEST_PLUGIN_THROWS
    // The phase's work (phase 1 leaves its output), then an exception out of the entry, as no
    // plug-in may.
    if (ioBlock && ioBlock->selector >= kXSelectorRun && ioBlock->paramBlock
        && ioBlock->paramBlock->phase == GRIX_TEST_PLUGIN_THROWS) {
        RunPhase(ioBlock->paramBlock);
        throw std::runtime_error("out of the plug-in");
    }
#endif
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase, NoteGoodbye);
}
