// An importer that misbehaves on purpose, for the tests of the conversion
// driver and the corpus runner. It takes only files that start with
// "GRIX-TEST " and does what the next word says: "cells" delivers a sheet of
// three cells from B2, "sheets" two such sheets, "refuse" answers that the file is damaged, "nilP" fails
// with that four-character code, as an exception inside a plug-in ends its run, "crash" writes
// to a wild address, "hang" never returns (blocked: the runner's limit is on the
// clock, and a spin would only burn a processor), "grow" allocates without end,
// "overflow" reads past a block (a report under AddressSanitizer) and "leak"
// keeps a block it never frees.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr char kMarker[] = "GRIX-TEST ";
constexpr size_t kMarkerLength = sizeof kMarker - 1;

XDescribe MakeDescription()
{
    XDescribe description {};
    std::memcpy(description.name, "TestMarker", 10);
    description.formatNumber = 98;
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
void* volatile gLeaked = nullptr;

// The word after the marker.
std::string_view Action(const FSSpec& inFile, char (&ioBuffer)[64])
{
    SInt16 refNum = 0;
    if (FSpOpenDF(&inFile, fsRdPerm, &refNum) != noErr)
        return {};
    long count = sizeof ioBuffer;
    FSRead(refNum, &count, ioBuffer);
    FSClose(refNum);
    std::string_view text(ioBuffer, size_t(count));
    if (text.size() <= kMarkerLength)
        return {};
    text.remove_prefix(kMarkerLength);
    return text.substr(0, text.find_first_of(" \r\n"));
}

SInt32 Call(SVParamBlock* ioParams, int inSlot, SVFCallbackData& ioData)
{
    ioParams->callbacks[inSlot](&ioData);
    return ioData.error;
}

SInt32 DeliverCells(SVParamBlock* ioParams)
{
    // Sheet names come as UTF-16 whatever encoding the record names.
    static const UniChar kName[] = {'C', 'a', 'f', 0x00E9, ' ', 0x65E5};
    Handle name = NewHandle(sizeof kName);
    if (!name)
        return memFullErr;
    std::memcpy(*name, kName, sizeof kName);
    SVSheetName sheetName {name, kTextEncodingMacRoman};
    SVFCallbackData sheet {};
    sheet.record.sheet.name = &sheetName;
    const SInt32 added = Call(ioParams, kSVSlotSheet, sheet);
    DisposeHandle(name);
    if (added != noErr)
        return added;
    const struct {
        UInt16 row, column;
        const char* text;
    } kCells[] = {{2, 2, "one"}, {2, 3, "two"}, {3, 2, "three"}}; // away from A1, as used ranges may be
    for (const auto& cell : kCells) {
        SVFCellText text {};
        text.text = const_cast<char*>(cell.text);
        text.textLength = UInt32(std::strlen(cell.text));
        SVFCallbackData data {};
        data.record.cell.location = {cell.row, cell.column};
        data.record.cell.content.text = &text;
        if (SInt32 err = Call(ioParams, kSVSlotCell, data); err != noErr)
            return err;
    }
    return noErr;
}

SInt32 Misbehave(std::string_view inAction)
{
    if (inAction == "refuse")
        return kErrNotReadable;
    if (inAction == "nilP")
        return 'nilP';
    if (inAction == "crash") {
        // A wild address, not null: a null store is undefined behaviour the sanitizer reports as such.
        volatile int* volatile wild = reinterpret_cast<int*>(16);
        *wild = 1;
    } else if (inAction == "hang") {
        for (;;)
            ::pause();
    } else if (inAction == "grow") {
        // One byte touched per page is enough to make the resident size grow.
        constexpr size_t kBlock = 4 << 20;
        static std::vector<volatile char*> blocks;
        for (;;) {
            auto* block = static_cast<volatile char*>(std::malloc(kBlock));
            if (!block)
                return memFullErr;
            for (size_t at = 0; at < kBlock; at += 4096)
                block[at] = 1;
            blocks.push_back(block);
        }
    } else if (inAction == "overflow") {
        char* block = static_cast<char*>(std::calloc(8, 1));
        volatile char past = block[8];
        (void)past;
        std::free(block);
    } else if (inAction == "leak") {
        gLeaked = std::malloc(100);
        gLeaked = nullptr;
    }
    return noErr;
}

SInt32 RunPhase(SVParamBlock* ioParams)
{
    if (!ioParams)
        return paramErr;
    if (ioParams->phase != kSVPhaseRun)
        return noErr;
    char buffer[64];
    const std::string_view action = Action(ioParams->file, buffer);
    if (action == "cells")
        return DeliverCells(ioParams);
    if (action == "sheets") {
        const SInt32 first = DeliverCells(ioParams);
        return first != noErr ? first : DeliverCells(ioParams);
    }
    return Misbehave(action);
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase);
}
