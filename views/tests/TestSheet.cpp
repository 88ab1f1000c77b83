/*
 * Builds small spreadsheet models for tests by filling import records and handing them to an
 * SVSheet, with free helpers that edit the packed fields of a cell style. The constructor opens
 * acquisition, the add methods feed cells, rows, columns and merged areas into the sheet, and Done
 * closes acquisition and hands the sheet out, so additions belong before Done. The cell methods
 * that carry text all end in AddCell, while Styled passes its record to the sheet directly.
 */
#include "views/tests/TestSheet.h"

#include "toolbox/text/TextEncoding.h"

SVFCellStyle PlainStyle()
{
    SVFCellStyle style{};
    style.alignment = kSVVAlignBottom;
    return style;
}

// Each style byte packs two sides: left or top in the high nibble, right or bottom in the low one.
// The mask keeps the opposite side, so setting 'l' to 3 on 0x21 gives 0x01 | 0x30 = 0x31. inLine
// has to fit in four bits. A character other than 'l', 'r' or 't' sets the bottom.
void SetBorder(SVFCellStyle& ioStyle, char inSide, UInt8 inLine, RGBColor inColor)
{
    switch (inSide) {
    case 'l':
        ioStyle.leftRightLines = UInt8((ioStyle.leftRightLines & 0x0F) | inLine << 4);
        ioStyle.leftBorder = inColor;
        break;
    case 'r':
        ioStyle.leftRightLines = UInt8((ioStyle.leftRightLines & 0xF0) | inLine);
        ioStyle.rightBorder = inColor;
        break;
    case 't':
        ioStyle.topBottomLines = UInt8((ioStyle.topBottomLines & 0x0F) | inLine << 4);
        ioStyle.topBorder = inColor;
        break;
    default:
        ioStyle.topBottomLines = UInt8((ioStyle.topBottomLines & 0xF0) | inLine);
        ioStyle.bottomBorder = inColor;
        break;
    }
}

void SetFill(SVFCellStyle& ioStyle, RGBColor inColor)
{
    ioStyle.fillFlags |= kSVStyleHasPattern;
    // With each pattern bit set, the fill shows as solid patternFore; the white background colour
    // has no pixels to show in.
    for (UInt8& row : ioStyle.fillPattern.pat)
        row = 0xFF;
    ioStyle.patternFore = inColor;
    ioStyle.patternBack = {0xFFFF, 0xFFFF, 0xFFFF};
}

void SetAlignment(SVFCellStyle& ioStyle, UInt8 inHorizontal, UInt8 inVertical)
{
    // Replaces the low six bits and keeps the top two, so other data held there survives a change
    // of alignment.
    ioStyle.alignment = UInt8((ioStyle.alignment & 0xC0) | inHorizontal << kSVHorizontalShift | inVertical);
}

TestSheet::TestSheet(UInt16 inColumnWidth, UInt16 inRowHeight, UInt16 inFlags)
{
    SVFSheetData data{};
    data.columnWidth = inColumnWidth;
    data.rowHeight = inRowHeight;
    data.flags = inFlags;
    // The sheet is given the address of mPictures, which is declared before mSheet and so is
    // destroyed after it.
    mSheet = std::make_unique<SVSheet>(data, &mPictures);
    mSheet->BeginAcquisition();
}

void TestSheet::AddText(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle,
    SVFCellAltData* inValue, UInt32 inFace, RGBColor inColor, SInt16 inSize, SInt16 inFont, SInt16 inFlags)
{
    // A single run from 0 gives the whole text one style.
    SVFFormatRun run{};
    run.start = 0;
    run.style.font = inFont;
    run.style.size = inSize;
    run.style.face = inFace;
    run.style.color = inColor;
    run.style.flags = inFlags;
    AddCell(inRow, inColumn, inText, inStyle, inValue, &run, 1);
}

void TestSheet::AddCell(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle,
    SVFCellAltData* inValue, SVFFormatRun* inRuns, UInt32 inRunCount)
{
    SVFCellText text{};
    text.text = const_cast<char16_t*>(inText.data());
    // The length is in bytes, not characters: three UTF-16 units give 6.
    text.textLength = UInt32(inText.size() * 2);
    text.textEncoding = kTextEncodingUnicodeDefault;
    text.runs = inRuns;
    text.runCount = inRunCount;
    text.altData = inValue;
    SVFCellData cell{};
    // The records point at the caller's style and at locals of this call, so these pointers must
    // not be used once the locals are gone. A null inStyle is passed on as null.
    cell.content = {const_cast<SVFCellStyle*>(inStyle), &text};
    cell.location = {inRow, inColumn};
    mSheet->AddCell(cell);
}

void TestSheet::Runs(UInt16 inRow, UInt16 inColumn, const std::u16string& inText,
    const std::vector<std::pair<UInt32, SInt16>>& inRuns, const SVFCellStyle* inStyle)
{
    std::vector<SVFFormatRun> runs;
    for (const auto& [start, size] : inRuns) {
        SVFFormatRun& run = runs.emplace_back();
        run.start = start;
        run.style.font = kFontHelvetica;
        run.style.size = size;
    }
    // The pointer is taken only after the loop, because emplace_back may move the runs as the
    // vector grows. An empty list gives a run count of 0.
    AddCell(inRow, inColumn, inText, inStyle, nullptr, runs.data(), UInt32(runs.size()));
}

void TestSheet::Text(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, const SVFCellStyle* inStyle,
    UInt32 inFace, RGBColor inColor, SInt16 inSize)
{
    AddText(inRow, inColumn, inText, inStyle, nullptr, inFace, inColor, inSize);
}

void TestSheet::FontText(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, SInt16 inFont, bool inSymbol)
{
    AddText(inRow, inColumn, inText, nullptr, nullptr, 0, {0, 0, 0}, 100, inFont, inSymbol ? kSVTextSymbolFont : 0);
}

void TestSheet::Value(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, UInt8 inKind,
    const SVFCellStyle* inStyle)
{
    SVFCellAltData value{};
    value.formatFlags = kSVFormatGeneral;
    value.kind = inKind;
    // The number is 1 whatever inKind says; callers that need a particular number use Number.
    value.value.number = 1;
    AddText(inRow, inColumn, inText, inStyle, &value, 0, {0, 0, 0}, 100);
}

// The text and the value are stored independently: inText is not formatted from inValue, so a test
// can make them differ.
void TestSheet::Number(UInt16 inRow, UInt16 inColumn, const std::u16string& inText, double inValue,
    UInt32 inFormatFlags, const SVFCellStyle* inStyle, UInt32 inFace, SInt16 inSize)
{
    SVFCellAltData value{};
    value.formatFlags = inFormatFlags;
    value.kind = kSVValueNumber;
    value.value.number = inValue;
    AddText(inRow, inColumn, inText, inStyle, &value, inFace, {0, 0, 0}, inSize);
}

void TestSheet::Styled(UInt16 inRow, UInt16 inColumn, const SVFCellStyle& inStyle)
{
    SVFCellData cell{};
    cell.content = {const_cast<SVFCellStyle*>(&inStyle), nullptr};
    cell.location = {inRow, inColumn};
    mSheet->AddCell(cell);
}

void TestSheet::Row(UInt16 inRow, UInt32 inHeight, UInt16 inFlags, const SVFCellStyle* inStyle)
{
    SVFRowData row{};
    row.content = {const_cast<SVFCellStyle*>(inStyle), nullptr};
    row.row = inRow;
    row.height = inHeight;
    row.flags = inFlags;
    mSheet->AddRow(row);
}

void TestSheet::Column(UInt16 inColumn, UInt32 inWidth, UInt16 inFlags, const SVFCellStyle* inStyle)
{
    SVFColumnData column{};
    column.content = {const_cast<SVFCellStyle*>(inStyle), nullptr};
    column.column = inColumn;
    column.width = inWidth;
    column.flags = inFlags;
    mSheet->AddColumn(column);
}

void TestSheet::Merge(UInt16 inTop, UInt16 inLeft, UInt16 inBottom, UInt16 inRight)
{
    // Corners are given as row then column, top left first.
    mSheet->AddMergedCellsArea(SVFMergedArea{{inTop, inLeft}, {inBottom, inRight}});
}

// The reference points into this object, so the TestSheet must outlive its use.
SVSheet& TestSheet::Done()
{
    mSheet->EndAcquisition();
    return *mSheet;
}
