// The export walks of SVSheet and the texts they hand out.
#include "model/SVSheetExport.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

void SVExportBuffers::Release()
{
    std::vector<SVFFormatRun>().swap(mRuns);
    for (std::vector<UInt8>& text : mTexts)
        std::vector<UInt8>().swap(text);
    for (KeptRuns& kept : mKept)
        kept = KeptRuns{};
}

bool SVExportBuffers::UseKeptRuns(SInt32 inIndex, TextEncoding& outEncoding)
{
    const KeptRuns& kept = mKept[size_t(inIndex) % kKeptRuns];
    if (!kept.kept || kept.index != inIndex)
        return false;
    // Mostly as many runs as the last cell had: copied over them without the vector's general assign.
    if (mRuns.size() == kept.runs.size()) {
        if (!mRuns.empty())
            std::memcpy(mRuns.data(), kept.runs.data(), mRuns.size() * sizeof(SVFFormatRun));
    } else {
        try {
            mRuns.assign(kept.runs.begin(), kept.runs.end());
        } catch (const std::bad_alloc&) {
            Throw_(memFullErr);
        }
    }
    outEncoding = kept.encoding;
    return true;
}

void SVExportBuffers::KeepRuns(SInt32 inIndex, TextEncoding inEncoding)
{
    KeptRuns& kept = mKept[size_t(inIndex) % kKeptRuns];
    try {
        kept.runs.assign(mRuns.begin(), mRuns.end());
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    kept.kept = true;
    kept.index = inIndex;
    kept.encoding = inEncoding;
}

GridCell SVRelativeCell(const GridCell& inCell, const GridCell& inOrigin)
{
    return {UInt16(inCell.row - inOrigin.row + 1), UInt16(inCell.column - inOrigin.column + 1)};
}

// Hands out one stored part (units of the entry's width) in the form the exporter wants: the
// stored units, or a conversion between UTF-16 and the run's Mac encoding kept in the buffer.
// A part that does not convert is handed out as null and 0.
void SVSheet::DeliverText(const UInt8* inStored, UInt32 inUnits, bool inWide, UInt32 inWanted,
    TextEncoding inMacEncoding, std::vector<UInt8>& ioBuffer, void*& outText, UInt32& outLength)
{
    const bool unicode = mTexts.IsUnicode();
    const bool wantUnicode = inWanted >= kSVFirstUnicodeEncoding;
    outText = const_cast<UInt8*>(inStored);
    outLength = inWide ? inUnits * 2 : inUnits;
    if (!inStored || inUnits == 0 || (!unicode && !wantUnicode) || (inWide && wantUnicode))
        return;
    if (unicode && wantUnicode) {
        // Compact storage: the exporter gets the units widened. The buffer only grows, so
        // it is not cleared for each item; the length handed out says how much is this text.
        const size_t length = size_t(inUnits) * 2;
        if (ioBuffer.size() < length) {
            try {
                ioBuffer.resize(length);
            } catch (const std::bad_alloc&) {
                Throw_(memFullErr);
            }
        }
        // The target held in a local: stores through it cannot move the vector, so the loop vectorises.
        UInt8* const units = ioBuffer.data();
        for (UInt32 i = 0; i < inUnits; ++i) {
            const UniChar unit = inStored[i];
            std::memcpy(units + 2 * size_t(i), &unit, 2);
        }
        outText = units;
        outLength = UInt32(length);
        return;
    }
    ioBuffer.clear();
    bool converted = true;
    try {
        SVTextConverters& converters = mTexts.GetConverters();
        const char* bytes = reinterpret_cast<const char*>(inStored);
        if (!unicode)
            converters.ToUnicode(inMacEncoding).ConvertAppend(bytes, inUnits, ioBuffer);
        else if (inWide)
            converted = converters.FromUnicode(inMacEncoding).ConvertAppend(bytes, size_t(inUnits) * 2, ioBuffer);
        else
            converted = converters.FromUnicode(inMacEncoding).ConvertNarrowAppend(inStored, inUnits, ioBuffer);
    } catch (const LException& e) {
        if (e.GetErrorCode() == memFullErr || e.GetErrorCode() == 'nilP')
            throw;
        converted = false;
    }
    if (!converted || ioBuffer.empty()) {
        outText = nullptr;
        outLength = 0;
        return;
    }
    outText = ioBuffer.data();
    outLength = UInt32(ioBuffer.size());
}

void SVSheet::BeginExport()
{
    mExportCursors = SVExportCursors{};
    for (SVExportBuffers& buffers : mExportBuffers)
        buffers.Release();
}

void SVSheet::EndExport()
{
    for (SVExportBuffers& buffers : mExportBuffers)
        buffers.Release();
}

// Rows without a record from the tail's first on share the tail's record (rows hidden to the end
// of the sheet): they go out in number order among the stored ones, up to the last row a sheet shows.
bool SVSheet::GetNextRow(SVFRowData& ioRow)
{
    const SInt32 count = SInt32(mRows.GetCount());
    while (mExportCursors.row < count && mRows[mExportCursors.row + 1].row < mExportArea.topLeft.row)
        ++mExportCursors.row;
    const UInt32 recordNumber = mExportCursors.row < count ? mRows[mExportCursors.row + 1].row : 0x10000;
    UInt32 tailNumber = 0x10000;
    if (const UInt32 tailFirst = mRows.GetTailFirst(); tailFirst != 0) {
        tailNumber = std::max({tailFirst, UInt32(mExportArea.topLeft.row), mExportCursors.rowNumber + 1});
        if (tailNumber > kSVMaxRowNumber || tailNumber == recordNumber)
            tailNumber = 0x10000;
    }
    const UInt32 number = std::min(recordNumber, tailNumber);
    if (number > mExportArea.bottomRight.row)
        return false; // the walk stays ended
    const SVRowData* row = &mRows.GetTailData();
    if (number == recordNumber)
        row = &mRows[++mExportCursors.row];
    mExportCursors.rowNumber = number;
    ioRow.height = UInt32(row->height);
    ioRow.row = UInt16(number - mExportArea.topLeft.row + 1);
    ioRow.flags = row->flags;
    SVStoredValue value;
    FillContentData(
        ioRow.content, row->content, EntryValue(row->content.textIndex, value), mExportBuffers[kSVExportRow]);
    return true;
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
        SVStoredValue value;
        FillContentData(ioColumn.content, column.content, EntryValue(column.content.textIndex, value),
            mExportBuffers[kSVExportColumn]);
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
        const ArrayIndexT index = ++mExportCursors.cell;
        // The whole record at once: its place and its look come from one read of the row directory.
        const SVCellData cell = mCells[index];
        const GridCell location = cell.location;
        if (location > mExportArea.bottomRight) {
            --mExportCursors.cell;
            return false;
        }
        if (location < mExportArea.topLeft || location.column < mExportArea.topLeft.column
            || location.column > mExportArea.bottomRight.column)
            continue;
        ioCell.location = SVRelativeCell(cell.location, mExportArea.topLeft);
        ioCell.flags = cell.flags;
        // The value is looked up only for an exporter that asks for it.
        SVStoredValue value;
        const bool wantsValue = ioCell.content.text && ioCell.content.text->altData;
        FillContentData(ioCell.content, cell.content, wantsValue && mCells.GetValue(index, value) ? &value : nullptr,
            mExportBuffers[kSVExportCell]);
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
        // The far edges in 64 bits: a placement near the 32-bit limit must not wrap to a negative edge.
        anchor->anchor.place.pixels = {position.h, position.v,
            SInt32(std::min<SInt64>(SInt64(position.h) + size.width, INT32_MAX)),
            SInt32(std::min<SInt64>(SInt64(position.v) + size.height, INT32_MAX))};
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
        SVStoredValue value;
        FillContentData(content, {entry.styleRunsIndex, 0, entry.textIndex}, EntryValue(entry.textIndex, value),
            mExportBuffers[kSVExportPicture]);
        box->text = text.text;
        box->textLength = text.textLength;
        box->runs = text.runs;
        box->runCount = text.runCount;
    }
    return true;
}

void SVSheet::FillContentData(SVFCellContentData& ioContent, const SVCellContentData& inStored,
    const SVStoredValue* inValue, SVExportBuffers& ioBuffers)
{
    if (ioContent.style)
        mCellStyles.GetSVFCellStyle(this, inStored.cellStyleIndex, *ioContent.style);
    SVFCellText* text = ioContent.text;
    if (!text)
        return;

    // The sheet's styles stay as they are while it is exported (the kept runs go with the export).
    std::vector<SVFFormatRun>& runs = ioBuffers.Runs();
    TextEncoding macEncoding = 0;
    if (!ioBuffers.UseKeptRuns(inStored.styleRunsIndex, macEncoding)) {
        mStyleRuns.GetSVFFormatRuns(this, inStored.styleRunsIndex, runs);
        macEncoding = runs.empty() ? 0 : SVUtils::FontToEncoding(runs[0].style.font);
        ioBuffers.KeepRuns(inStored.styleRunsIndex, macEncoding);
    }
    text->runs = runs.data();
    text->runCount = UInt32(runs.size());

    SVTextEntry entry{};
    mTexts.GetEntry(inStored.textIndex, entry);
    DeliverText(entry.text, entry.textLength, entry.wide, text->textEncoding, macEncoding,
        ioBuffers.Text(SVExportBuffers::kText), text->text, text->textLength);
    DeliverText(entry.formula, entry.formulaLength, entry.wide, text->formulaEncoding, macEncoding,
        ioBuffers.Text(SVExportBuffers::kFormula), text->formula, text->formulaLength);

    SVFCellAltData* value = text->altData;
    if (!value)
        return;
    value->valueText = nullptr;
    value->valueTextLength = 0;
    if (!inValue) {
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
    if (inValue->valueTextIndex != 0) {
        SVTextEntry own{};
        mTexts.GetEntry(inValue->valueTextIndex, own);
        DeliverText(own.text, own.textLength, own.wide, text->textEncoding, macEncoding,
            ioBuffers.Text(SVExportBuffers::kValueText), value->valueText, value->valueTextLength);
    }
    value->formatFlags = inValue->formatFlags;
    value->value = inValue->value;
    value->kind = inValue->kind;
    value->decimals = inValue->decimals;
    SVTextEntry format{};
    mTexts.GetEntry(inValue->formatIndex, format);
    DeliverText(format.text, format.textLength, format.wide, value->formatEncoding, macEncoding,
        ioBuffers.Text(SVExportBuffers::kFormat), value->formatText, value->formatLength);
}
