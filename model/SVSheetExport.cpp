// The export walks of SVSheet and the texts they hand out.
#include "model/SVSheetExport.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>

SVExportBuffers::SVExportBuffers() = default;

SVExportBuffers::~SVExportBuffers()
{
    Release();
}

CUnicodeToEnc& SVExportBuffers::FromUnicode(UInt32 inEncoding)
{
    if (!mFromUnicode || mFromUnicodeEncoding != inEncoding) {
        mFromUnicode.reset();
        mFromUnicode = std::make_unique<CUnicodeToEnc>(inEncoding);
        mFromUnicodeEncoding = inEncoding;
    }
    return *mFromUnicode;
}

CEncToUnicode& SVExportBuffers::ToUnicode(UInt32 inEncoding)
{
    if (!mToUnicode || mToUnicodeEncoding != inEncoding) {
        mToUnicode.reset();
        mToUnicode = std::make_unique<CEncToUnicode>(inEncoding);
        mToUnicodeEncoding = inEncoding;
    }
    return *mToUnicode;
}

void SVExportBuffers::Release()
{
    mRuns.reset();
    for (Handle& text : mTexts) {
        if (text)
            DisposeHandle(text);
        text = nullptr;
    }
}

void SVExportBuffers::SetText(Kind inKind, Handle inText)
{
    if (mTexts[inKind])
        DisposeHandle(mTexts[inKind]);
    mTexts[inKind] = inText;
    if (inText)
        HLockHi(inText);
}

GridCell SVRelativeCell(const GridCell& inCell, const GridCell& inOrigin)
{
    return {UInt16(inCell.row - inOrigin.row + 1), UInt16(inCell.column - inOrigin.column + 1)};
}

namespace {

// Hands out one stored text (bytes in storage) in the form the exporter wants: the stored
// bytes, or a conversion between UTF-16 and the run's Mac encoding kept in the buffers. A text
// that does not convert is handed out as null and 0.
void DeliverText(const void* inStored, UInt32 inBytes, bool inUnicodeStorage, UInt32 inWanted,
    TextEncoding inMacEncoding, SVExportBuffers& ioBuffers, SVExportBuffers::Kind inKind, void*& outText,
    UInt32& outLength)
{
    outText = const_cast<void*>(inStored);
    outLength = inBytes;
    const bool convert = inUnicodeStorage ? inWanted < kSVFirstUnicodeEncoding : inWanted >= kSVFirstUnicodeEncoding;
    if (!convert || inBytes == 0 || !inStored)
        return;
    Handle converted = nullptr;
    try {
        const char* bytes = static_cast<const char*>(inStored);
        converted = inUnicodeStorage ? ioBuffers.FromUnicode(inMacEncoding).Convert(bytes, inBytes)
                                     : ioBuffers.ToUnicode(inMacEncoding).Convert(bytes, inBytes);
    } catch (const LException& e) {
        if (e.GetErrorCode() == memFullErr || e.GetErrorCode() == 'nilP')
            throw;
    }
    ioBuffers.SetText(inKind, converted);
    const Size size = converted ? GetHandleSize(converted) : 0;
    outText = size > 0 ? *converted : nullptr;
    outLength = UInt32(size);
}

} // namespace

void SVSheet::BeginExport()
{
    mExportCursors = SVExportCursors{};
    mExportBuffers.Release();
    mPictureExportBuffers.Release();
}

void SVSheet::EndExport()
{
    mExportBuffers.Release();
    mPictureExportBuffers.Release();
}

bool SVSheet::GetNextRow(SVFRowData& ioRow)
{
    const SInt32 count = SInt32(mRows.GetCount());
    while (mExportCursors.row < count) {
        const SVRowData& row = mRows[++mExportCursors.row];
        if (row.row < mExportArea.topLeft.row)
            continue;
        if (row.row > mExportArea.bottomRight.row) {
            --mExportCursors.row; // the walk stays ended
            return false;
        }
        ioRow.height = UInt32(row.height);
        ioRow.row = UInt16(row.row - mExportArea.topLeft.row + 1);
        ioRow.flags = row.flags;
        GetCellContentData(ioRow.content, row.content);
        return true;
    }
    return false;
}

bool SVSheet::GetNextColumn(SVFColumnData& ioColumn)
{
    const SInt32 count = SInt32(mColumns.GetCount());
    while (mExportCursors.column < count) {
        const SVColumnData& column = mColumns[++mExportCursors.column];
        if (column.column < mExportArea.topLeft.column)
            continue;
        if (column.column > mExportArea.bottomRight.column) {
            --mExportCursors.column;
            return false;
        }
        ioColumn.width = UInt32(column.width);
        ioColumn.column = UInt16(column.column - mExportArea.topLeft.column + 1);
        ioColumn.widthChars = column.widthChars;
        ioColumn.flags = column.flags;
        GetCellContentData(ioColumn.content, column.content);
        return true;
    }
    return false;
}

bool SVSheet::GetNextCell(SVFCellData& ioCell)
{
    const SInt32 count = SInt32(mCells.GetCount());
    // Every cell before the area's top-left would be skipped: start the walk there.
    if (mExportCursors.cell == 0)
        mExportCursors.cell = SInt32(mCells.LowerBound(mExportArea.topLeft)) - 1;
    while (mExportCursors.cell < count) {
        const SVCellData& cell = mCells[++mExportCursors.cell];
        if (cell.location > mExportArea.bottomRight) {
            --mExportCursors.cell;
            return false;
        }
        if (cell.location < mExportArea.topLeft || cell.location.column < mExportArea.topLeft.column
            || cell.location.column > mExportArea.bottomRight.column)
            continue;
        ioCell.location = SVRelativeCell(cell.location, mExportArea.topLeft);
        ioCell.flags = cell.flags;
        GetCellContentData(ioCell.content, cell.content);
        return true;
    }
    return false;
}

bool SVSheet::GetNextMergedCellsArea(SVFMergedArea& outArea)
{
    const SInt32 count = SInt32(mMergedCells.GetCount());
    while (mExportCursors.mergedArea < count) {
        const SVCellArea& area = mMergedCells[++mExportCursors.mergedArea];
        if (area.bottomRight < mExportArea.topLeft)
            continue;
        if (area.topLeft > mExportArea.bottomRight) {
            --mExportCursors.mergedArea;
            return false;
        }
        if (!DoAreasOverlap(area, mExportArea))
            continue;
        // Clipped to the export area: a corner outside it would name row or column 0 or wrap.
        const SVCellArea clipped = {
            {std::max(area.topLeft.row, mExportArea.topLeft.row),
                std::max(area.topLeft.column, mExportArea.topLeft.column)},
            {std::min(area.bottomRight.row, mExportArea.bottomRight.row),
                std::min(area.bottomRight.column, mExportArea.bottomRight.column)}};
        outArea.topLeft = SVRelativeCell(clipped.topLeft, mExportArea.topLeft);
        outArea.bottomRight = SVRelativeCell(clipped.bottomRight, mExportArea.topLeft);
        return true;
    }
    return false;
}

bool SVSheet::GetNextPictureData(SVFPictureData& ioPicture)
{
    if (mExportCursors.picture >= SInt32(mPictures.GetCount()))
        return false;
    const SInt32 index = ++mExportCursors.picture;
    mPictureExportBuffers.Release();
    SVPictureData entry{};
    PicHandle picture = mPictures.GetPicture(index, kSVPictureZoom100, entry);
    SVPoint32 position{};
    SVDimension16 size{};
    mPictures.GetPositionAndSize(index, position, size);
    // The picture goes out as drawn, placed by an absolute anchor in sheet pixels.
    ioPicture.data.picture = picture;
    ioPicture.kind = kSVPictureQuickDraw;
    if (SVAnchorRecord* anchor = ioPicture.anchor) {
        anchor->anchor.flags = kSVAnchorAbsolute;
        anchor->anchor.place.pixels = {position.h, position.v, position.h + size.width, position.v + size.height};
        anchor->objectKind = 1;
    }
    if (SVFTextBoxData* box = ioPicture.textBox) {
        box->horizontalAlign = entry.horizontalAlign;
        box->verticalAlign = entry.verticalAlign;
        box->orientation = entry.orientation;
        box->textRect = entry.textRect;
        SVFCellText text{};
        text.textEncoding = box->textEncoding;
        SVFCellContentData content = {nullptr, &text};
        FillContentData(content, {entry.styleRunsIndex, 0, entry.textIndex}, mPictureExportBuffers);
        box->text = text.text;
        box->textLength = text.textLength;
        box->runs = text.runs;
        box->runCount = text.runCount;
    }
    return true;
}

void SVSheet::GetCellContentData(SVFCellContentData& ioContent, const SVCellContentData& inStored)
{
    FillContentData(ioContent, inStored, mExportBuffers);
}

void SVSheet::FillContentData(SVFCellContentData& ioContent, const SVCellContentData& inStored,
    SVExportBuffers& ioBuffers)
{
    ioBuffers.Release();
    if (ioContent.style)
        mCellStyles.GetSVFCellStyle(this, inStored.cellStyleIndex, *ioContent.style);
    SVFCellText* text = ioContent.text;
    if (!text)
        return;

    unsigned long runCount = 0;
    SVFFormatRun* runs = mStyleRuns.GetSVFFormatRuns(this, inStored.styleRunsIndex, runCount);
    ioBuffers.SetRuns(runs);
    text->runs = runs;
    text->runCount = UInt32(runCount);
    const TextEncoding macEncoding = runCount > 0 ? SVUtils::FontToEncoding(runs[0].style.font) : 0;

    const bool unicode = mTexts.IsUnicode();
    const UInt32 unitSize = unicode ? 2 : 1;
    unsigned long length = 0;
    const void* stored = unicode ? static_cast<const void*>(mTexts.GetUniTextPtr(inStored.textIndex, length))
                                 : mTexts.GetTextPtr(inStored.textIndex, length);
    DeliverText(stored, UInt32(length * unitSize), unicode, text->textEncoding, macEncoding, ioBuffers,
        SVExportBuffers::kText,
        text->text, text->textLength);
    stored = unicode ? static_cast<const void*>(mTexts.GetUniFormulaPtr(inStored.textIndex, length))
                     : mTexts.GetFormulaPtr(inStored.textIndex, length);
    DeliverText(stored, UInt32(length * unitSize), unicode, text->formulaEncoding, macEncoding,
        ioBuffers, SVExportBuffers::kFormula, text->formula, text->formulaLength);

    SVFCellAltData* value = text->altData;
    if (!value)
        return;
    const UInt8* block = unicode ? mTexts.GetNumberAndUniFormat(inStored.textIndex, length)
                                 : mTexts.GetNumberAndFormat(inStored.textIndex, length);
    if (!block) {
        value->formatFlags = 1;
        value->formatText = nullptr;
        value->formatLength = 0;
        value->formatEncoding = kSVFirstUnicodeEncoding;
        value->value = SVCellValue{};
        value->value.number = 0.0;
        value->kind = 0;
        value->decimals = 0;
        return;
    }
    std::memcpy(&value->formatFlags, block, 4);
    std::memcpy(value->value.bytes, block + 4, 8);
    value->kind = block[12];
    value->decimals = block[13];
    DeliverText(block + kSVNumberBlockSize, UInt32(length * unitSize), unicode, value->formatEncoding, macEncoding,
        ioBuffers, SVExportBuffers::kFormat, value->formatText, value->formatLength);
}
