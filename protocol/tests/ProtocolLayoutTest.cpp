// The records are a binary interface between separately built modules: their
// field order must hold even where native pointers move the offsets.
#include "protocol/XPluginProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Comparing neighbours is enough, since a rising chain of offsets is in order throughout. The
// comparison is strict, so two fields at one offset fail as well. EXPECT_LT lets the loop go on,
// so one run reports each misplaced pair.
void ExpectAscending(const char* record, const std::vector<size_t>& offsets)
{
    // Puts the record's name into each failure, whose own message gives only a zero-based index
    // into the list.
    SCOPED_TRACE(record);
    for (size_t i = 1; i < offsets.size(); ++i)
        EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i << " out of order";
}

#define OFF(type, field) offsetof(type, field)

// Only order is checked here, not exact offsets, because pointer width and padding may move them.
// The lists are written by hand in interface order: a field added to a record is checked once it
// is listed here at its place.
TEST(ProtocolLayout, NativeRecordsKeepFieldOrder)
{
    ExpectAscending("XBlock", {OFF(XBlock, selector), OFF(XBlock, version), OFF(XBlock, describe),
                                  OFF(XBlock, paramBlock), OFF(XBlock, reserved), OFF(XBlock, result)});
    // With 8-byte pointers, three 4-byte integers end at 12 and callBack starts at 16. The 12
    // callbacks then fill 24 to 119, and textOutput follows at 120.
    ExpectAscending("SVParamBlock",
        {OFF(SVParamBlock, phase), OFF(SVParamBlock, flags), OFF(SVParamBlock, serviceResult),
            OFF(SVParamBlock, callBack), OFF(SVParamBlock, callbacks), OFF(SVParamBlock, textOutput),
            OFF(SVParamBlock, stylOutput), OFF(SVParamBlock, file), OFF(SVParamBlock, reserved)});
    ExpectAscending("SVFCellText",
        {OFF(SVFCellText, text), OFF(SVFCellText, textLength), OFF(SVFCellText, textEncoding),
            OFF(SVFCellText, runs), OFF(SVFCellText, runCount), OFF(SVFCellText, altData),
            OFF(SVFCellText, formula), OFF(SVFCellText, formulaLength), OFF(SVFCellText, formulaEncoding)});
    ExpectAscending("SVFCellAltData",
        {OFF(SVFCellAltData, formatFlags), OFF(SVFCellAltData, formatText), OFF(SVFCellAltData, formatLength),
            OFF(SVFCellAltData, formatEncoding), OFF(SVFCellAltData, value), OFF(SVFCellAltData, kind),
            OFF(SVFCellAltData, decimals)});
    ExpectAscending("SVFSheetData",
        {OFF(SVFSheetData, content), OFF(SVFSheetData, columnWidth), OFF(SVFSheetData, rowHeight),
            OFF(SVFSheetData, columnChars), OFF(SVFSheetData, flags), OFF(SVFSheetData, name)});
    ExpectAscending("SVFColumnData", {OFF(SVFColumnData, content), OFF(SVFColumnData, width),
                                         OFF(SVFColumnData, column), OFF(SVFColumnData, widthChars),
                                         OFF(SVFColumnData, flags)});
    ExpectAscending("SVFCellData", {OFF(SVFCellData, content), OFF(SVFCellData, location),
                                       OFF(SVFCellData, flags), OFF(SVFCellData, percent)});
    ExpectAscending("SVFPictureData", {OFF(SVFPictureData, data), OFF(SVFPictureData, anchor),
                                          OFF(SVFPictureData, textBox), OFF(SVFPictureData, preview),
                                          OFF(SVFPictureData, kind)});
    ExpectAscending("SVFTextBoxData",
        {OFF(SVFTextBoxData, horizontalAlign), OFF(SVFTextBoxData, verticalAlign),
            OFF(SVFTextBoxData, orientation), OFF(SVFTextBoxData, textRect), OFF(SVFTextBoxData, text),
            OFF(SVFTextBoxData, textLength), OFF(SVFTextBoxData, textEncoding), OFF(SVFTextBoxData, runs),
            OFF(SVFTextBoxData, runCount)});
    ExpectAscending("SVDelimiters",
        {OFF(SVDelimiters, columnKind), OFF(SVDelimiters, rowKind), OFF(SVDelimiters, direction),
            OFF(SVDelimiters, flags), OFF(SVDelimiters, customColumn), OFF(SVDelimiters, customRow),
            OFF(SVDelimiters, encoding)});
    // The 2-byte selector is followed by padding up to the first pointer-wide argument: with
    // 8-byte arguments args starts at 8 and result at 72.
    ExpectAscending("XCallBackBlock",
        {OFF(XCallBackBlock, selector), OFF(XCallBackBlock, args), OFF(XCallBackBlock, result)});
    ExpectAscending("SVFCallbackData",
        {OFF(SVFCallbackData, record), OFF(SVFCallbackData, error), OFF(SVFCallbackData, more)});
}

// Both sides index the table by these numbers, so renumbering a slot in one module would make it
// call another function.
TEST(ProtocolLayout, CallbackSlotsFollowTheServiceEntry)
{
    SVParamBlock block {};
    // The char casts make the difference count bytes: slot 11 less slot 0 is 11 pointers, or 88
    // bytes where a pointer takes 8.
    EXPECT_EQ(reinterpret_cast<char*>(&block.callbacks[kSVSlotConvertAnchor])
            - reinterpret_cast<char*>(&block.callbacks[kSVSlotSheet]),
        ptrdiff_t(11 * sizeof(SVCallbackProc)));
    EXPECT_EQ(kSVCallbackSlots, 12);
}

TEST(ProtocolLayout, AnchorFormsShareTheirBytes)
{
    // ConvertObjectAnchor rewrites a cell-relative anchor in place as pixels.
    SVAnchorRecord record {};
    // Four different values, so that reading another edge's bytes cannot pass for the left one.
    record.anchor.place.pixels = {10, 20, 30, 40};
    record.objectKind = kSVObjectKindNone;
    UInt8 bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    SInt32 left;
    // Offset 2 is not aligned for a 4-byte integer, so the value is copied out instead of read
    // through a cast pointer.
    std::memcpy(&left, bytes + 2, 4);
    EXPECT_EQ(left, 10);
    SInt16 kind;
    std::memcpy(&kind, bytes + 18, 2);
    // Written as a number, so that a change to kSVObjectKindNone fails here too.
    EXPECT_EQ(kind, 255);
}

// Under a 2-byte packing the record's alignment would drop to 2, while a pointer's stays at 8 on a
// 64-bit build.
TEST(ProtocolLayout, CallbackDataKeepsThePointersAlignment)
{
    // Its records hold pointers: a packing pragma left open around it would misalign them.
    EXPECT_EQ(alignof(SVFCallbackData), alignof(void*));
}

} // namespace
