#include "plugins/text/SVTextImporter.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "plugins/common/SVFileAccess.h"
#include "plugins/text/CAutoResizeBuffer.h"
#include "plugins/text/SVDelimTextStream.h"
#include "plugins/text/SVTextCheck.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kTextFormatNumber = 4;

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "TEXT", 4);
    std::memcpy(describe.secondName, "TEXT", 4);
    describe.formatNumber = kTextFormatNumber;
    describe.capabilities = 0x5E;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].matchFlags = kXMatchAny;
    return describe;
}

} // namespace

const XDescribe gImpDescribe = MakeDescribe();

SVImporter* NewImporter()
{
    return new SVTextImporter;
}

void SVTextImporter::HandleInitAll()
{
    try {
        SVFCallbackData data {};
        data.record.fileInfo.formatId = kTextFormatNumber;
        AddFileInfo(data);
    } catch (...) {
        // The format number is only a label; the import goes on without it.
    }
    MarkPhaseDone();
}

void SVTextImporter::HandleImport()
{
    SVFCallbackData data {};
    data.record.delimiters.direction = kSVDelimitersImport;
    SVCallSlot(kSVSlotTextDelimiters, data);
    SVThrowIfCallbackError(data);
    UInt32 encoding = data.record.delimiters.encoding;
    Str31 column = {1, '\t'};
    Str31 row = {1, '\r'};
    GetTextDelimiters(data, column, row);

    std::unique_ptr<LStream> source = SVGetFileAccess().OpenForReading(gParamBlock->file);
    {
        // A file that is not text is refused, saying what it seems to be, before any sheet is made.
        UInt8 block[SVTextCheck::kBlockSize];
        const SInt32 length = source->ReadData(block, SInt32(sizeof block));
        ThrowIfOSErr_(SVTextCheck::Check(block, size_t(std::max<SInt32>(length, 0)),
                                         SVUtils::IsTwoByteUnicode(encoding), column, row));
        source->SetMarker(0, streamFrom_Start);
    }

    SVFCallbackData sheet {};
    AddSheet(sheet);
    SVThrowIfCallbackError(sheet);

    SVDelimTextStream stream(*source, column, row, encoding);
    const bool truncated = ReadCells(stream, source->GetLength(), encoding);
    MarkPhaseDone();
    if (truncated)
        Throw_(kErrSheetTruncated);
}

bool SVTextImporter::ReadCells(SVDelimTextStream& stream, SInt64 fileLength, UInt32 encoding)
{
    const UInt32 unitSize = stream.IsTwoByte() ? 2 : 1;
    CAutoResizeBuffer buffer;
    SVFCellText text {};
    text.formulaEncoding = encoding;
    UInt32 row = 1;
    UInt32 column = 1;
    bool truncated = false;
    // The share of the file read, worked out again only once it reaches the next percent.
    SInt16 percent = 100;
    SInt64 nextPercentAt = 0;
    auto progress = [&] {
        if (const SInt64 offset = stream.GetOffset(); fileLength > 0 && offset >= nextPercentAt) {
            percent = SInt16(100 * offset / fileLength);
            nextPercentAt = ((percent + 1) * fileLength + 99) / 100;
        }
        return percent;
    };

    auto addCell = [&] {
        text.text = const_cast<void*>(buffer.Data());
        text.textLength = buffer.Count();
        text.textEncoding = encoding;
        SVFCallbackData cell {};
        cell.record.cell.content.text = &text;
        cell.record.cell.location = GridCell {UInt16(row), UInt16(column)};
        cell.record.cell.percent = progress();
        AddCell(cell);
        buffer.Reset();
        SVThrowIfCallbackError(cell);
    };

    // The ordinary characters of a field come a run at a time; delimiters, line breaks and quotes
    // one by one.
    UInt16 unit;
    for (;;) {
        const UInt8* run = nullptr;
        if (const size_t length = stream.NextRun(run); length > 0) {
            if (row > kMaxRow) {
                truncated = true;
                break;
            }
            const UInt32 room = column > kMaxColumn ? 0 : kMaxFieldChars - buffer.Count();
            const UInt32 kept = UInt32(std::min<size_t>(length, room));
            buffer.AppendBytes(run, kept);
            truncated = truncated || kept < length;
            // What follows a run is a delimiter, a quote or the end of the buffer: no second run.
        }
        if (!stream.NextChar(unit))
            break;
        const SVDelimTextStream::EFound found = stream.GetFound();
        if (found != SVDelimTextStream::found_Character) {
            if (!buffer.IsEmpty())
                addCell();
            ++column;
            if (found == SVDelimTextStream::found_RowDelimiter) {
                column = 1;
                ++row;
            }
            continue;
        }
        // Past the last row nothing more can be kept; past the last column or
        // the longest text, the rest of the field is skipped.
        if (row > kMaxRow) {
            truncated = true;
            break;
        }
        if (column > kMaxColumn || buffer.Count() >= kMaxFieldChars * unitSize) {
            truncated = true;
            continue;
        }
        if (unitSize == 2)
            buffer.AppendUnit(unit);
        else
            buffer.AppendByte(UInt8(unit));
    }
    if (!buffer.IsEmpty())
        addCell();
    return truncated;
}
