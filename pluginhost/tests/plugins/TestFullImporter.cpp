// A test importer that takes every file and, in phase 1, sends one record of
// every kind through the import callbacks: file information, named areas,
// two sheets with rows, columns, cells (plain, styled, with runs), a merged
// area, an anchor conversion, pictures with their anchors and the alive
// call. A callback's error ends the phase with it. Built with
// GRIX_TEST_CELL_FIRST it sends a cell before any sheet instead, with
// GRIX_TEST_SEND_NOTHING no record at all.
#include "pluginhost/tests/plugins/TestPluginEntry.h"

#include "toolbox/memory/MacMemory.h"

#include <cstring>

namespace {

XDescribe MakeDescription()
{
    XDescribe description {};
    std::memcpy(description.name, "TestFullImporter", 16);
    description.fileTypeCount = 1;
    for (XFileTypeEntry& entry : description.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    description.fileTypes[0].matchFlags = kXMatchAny;
    return description;
}

const XDescribe gDescribe = MakeDescription();

// Calls one slot with the record; a non-zero error stops the phase.
class Sender {
public:
    explicit Sender(SVParamBlock& inParams) : mParams(inParams) {}

    template <class Fill>
    SInt32 Send(int inSlot, Fill&& inFill)
    {
        if (mError != noErr)
            return mError;
        SVFCallbackData data {};
        inFill(data.record);
        SVCallbackProc proc = mParams.callbacks[inSlot];
        if (!proc)
            return mError = paramErr;
        proc(&data);
        mLast = data.record;
        return mError = data.error;
    }
    SInt32 Error() const { return mError; }
    const SVFCallbackRecord& Last() const { return mLast; }

private:
    SVParamBlock& mParams;
    SVFCallbackRecord mLast {};
    SInt32 mError = noErr;
};

Handle TextHandle(const char* inText)
{
    Handle text = nullptr;
    PtrToHand(inText, &text, long(std::strlen(inText)));
    return text;
}

SInt32 SendSheet(Sender& ioSender, const char* inName, UInt16 inColumnWidth)
{
    SVSheetName name {TextHandle(inName), 0};
    const SInt32 err = ioSender.Send(kSVSlotSheet, [&](SVFCallbackRecord& record) {
        record.sheet.columnWidth = inColumnWidth;
        record.sheet.name = &name;
    });
    DisposeHandle(name.name); // the host keeps a copy
    return err;
}

SInt32 SendCell(Sender& ioSender, UInt16 inRow, UInt16 inColumn, const char* inText, SVFCellStyle* inStyle,
    SVFFormatRun* inRuns, UInt32 inRunCount)
{
    SVFCellText text {};
    text.text = const_cast<char*>(inText);
    text.textLength = UInt32(std::strlen(inText));
    text.runs = inRuns;
    text.runCount = inRunCount;
    return ioSender.Send(kSVSlotCell, [&](SVFCallbackRecord& record) {
        record.cell.content.text = &text;
        record.cell.content.style = inStyle;
        record.cell.location = {inRow, inColumn};
        record.cell.percent = 50;
    });
}

SInt32 SendNamedArea(Sender& ioSender, SInt32 inSheet, GridCell inTopLeft, GridCell inBottomRight, const char* inName)
{
    return ioSender.Send(kSVSlotNamedArea, [&](SVFCallbackRecord& record) {
        record.namedArea = {inSheet, inTopLeft, inBottomRight, UInt32(std::strlen(inName)), inName};
    });
}

SVObjectAnchor CellAnchor(UInt16 inFirstColumn, UInt16 inFirstColumnOffset, UInt16 inFirstRow,
    UInt16 inFirstRowOffset, UInt16 inLastColumn, UInt16 inLastColumnOffset, UInt16 inLastRow, UInt16 inLastRowOffset)
{
    SVObjectAnchor anchor {};
    anchor.place.cells = {inFirstColumn, inFirstColumnOffset, inFirstRow, inFirstRowOffset, inLastColumn,
        inLastColumnOffset, inLastRow, inLastRowOffset};
    return anchor;
}

SInt32 SendPicture(Sender& ioSender, UInt16 inKind, Handle inData, const SVObjectAnchor& inAnchor, SInt16 inObjectKind,
    SVFTextBoxData* inTextBox)
{
    SVAnchorRecord anchor {inAnchor, inObjectKind};
    return ioSender.Send(kSVSlotPictureData, [&](SVFCallbackRecord& record) {
        record.picture.kind = inKind;
        if (inKind == kSVPictureQuickDraw)
            record.picture.data.picture = reinterpret_cast<PicHandle>(inData);
        else
            record.picture.data.data = inData;
        record.picture.anchor = &anchor;
        record.picture.textBox = inTextBox;
    });
}

SInt32 SendWorkbook(SVParamBlock& ioParams)
{
    Sender sender(ioParams);
#if defined(GRIX_TEST_CELL_FIRST)
    return SendCell(sender, 1, 1, "early", nullptr, nullptr, 0);
#elif defined(GRIX_TEST_SEND_NOTHING)
    return noErr;
#endif
    Handle title = TextHandle("Quarterly");
    Handle author = TextHandle("Ann");
    sender.Send(kSVSlotFileInfo, [&](SVFCallbackRecord& record) {
        record.fileInfo.title = title;
        record.fileInfo.author = author;
        record.fileInfo.formatId = 3;
    });
    DisposeHandle(title);
    DisposeHandle(author);
    SendNamedArea(sender, 2, {1, 1}, {1, 1}, "Later");
    SendNamedArea(sender, 1, {5, 1}, {5, 2}, "Alpha");
    SendNamedArea(sender, 1, {1, 1}, {2, 2}, "Zeta");

    SendSheet(sender, "First", 0);
    sender.Send(kSVSlotColumn, [](SVFCallbackRecord& record) {
        record.column.column = 3;
        record.column.width = 100;
    });
    sender.Send(kSVSlotRow, [](SVFCallbackRecord& record) {
        record.row.row = 2;
        record.row.height = 20;
    });
    SVFCellStyle style {};
    style.fillFlags = kSVStyleHasPattern;
    std::memset(&style.fillPattern, 0xFF, sizeof style.fillPattern);
    style.patternFore = {0xFFFF, 0, 0};
    SVFFormatRun runs[2] {};
    runs[0].start = 0;
    runs[0].style.size = 100;
    runs[1].start = 2;
    runs[1].style.size = 100;
    runs[1].style.face = kSVFaceBold;
    SendCell(sender, 1, 1, "Hello", nullptr, nullptr, 0);
    SendCell(sender, 2, 2, "Bold", &style, runs, 2);
    SendCell(sender, 3, 1, "Merged", nullptr, nullptr, 0);
    sender.Send(kSVSlotMergedArea, [](SVFCallbackRecord& record) { record.mergedArea = {{3, 1}, {3, 2}}; });

    // Column 2 at half its width to the start of column 3, rows 1 (at half) to 2.
    sender.Send(kSVSlotConvertAnchor,
        [](SVFCallbackRecord& record) { record.anchor.anchor = CellAnchor(2, 512, 1, 128, 3, 0, 2, 0); });
    const SVObjectAnchor converted = sender.Last().anchor.anchor;
    Handle picture = NewHandle(12);
    SendPicture(sender, kSVPictureQuickDraw, picture, converted, 8, nullptr);
    char boxText[] = "Box";
    SVFTextBoxData textBox {};
    textBox.horizontalAlign = 2;
    textBox.verticalAlign = 1;
    textBox.textRect = {1, 2, 30, 40};
    textBox.text = boxText;
    textBox.textLength = 3;
    SendPicture(sender, kSVPictureDrawing, NewHandle(4), CellAnchor(1, 0, 4, 0, 2, 0, 5, 0), 6, &textBox);
    SendPicture(sender, kSVPictureChart, NewHandle(4), CellAnchor(1, 0, 1, 0, 1, 0, 1, 0), 5, nullptr);
    sender.Send(kSVSlotAlive, [](SVFCallbackRecord&) {});

    SendSheet(sender, "Second", 80);
    SendCell(sender, 4, 3, "x", nullptr, nullptr, 0);
    return sender.Error();
}

SInt32 RunPhase(SVParamBlock* params)
{
    if (!params)
        return paramErr;
    return SInt16(params->phase) == kSVPhaseRun ? SendWorkbook(*params) : noErr;
}

} // namespace

void XPluginMain(XBlock* ioBlock)
{
    DispatchTestPlugin(ioBlock, gDescribe, RunPhase);
}
