#include "plugins/text/SVTextImporter.h"

#include "framework/core/LException.h"
#include "plugins/common/SVFileAccess.h"
#include "plugins/text/CAutoResizeBuffer.h"
#include "plugins/text/SVCodePageFit.h"
#include "plugins/text/SVColumnGuess.h"
#include "plugins/text/SVDelimTextStream.h"
#include "plugins/text/SVEncodingCheck.h"
#include "plugins/text/SVTextCheck.h"
#include "plugins/text/SVUTF8Validator.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kTextFormatNumber = 4;
// The most bytes of an 8-bit field kept while reading, whatever the encoding turns out to be: a
// UTF-8 character of one UTF-16 unit takes at most three, so the complete characters among them
// always reach the cell's limit. The field is cut to what a cell holds when it is added.
constexpr UInt32 kMaxEightBitFieldBytes = 3 * (SVTextImporter::kMaxFieldChars + 1);
// U+FFFD in UTF-8: what a NUL byte of UTF-8 text shows as, like every other byte that is no UTF-8.
constexpr UInt8 kReplacementCharacter[] = {0xEF, 0xBF, 0xBD};

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "TEXT", 4);
    std::memcpy(describe.secondName, "TEXT", 4);
    describe.formatNumber = kTextFormatNumber;
    describe.capabilities = 0x5E;
    describe.flags = kXDescribeCheckFile;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].matchFlags = kXMatchAny;
    return describe;
}

// The file's first block (as much of it as there is); its length.
size_t ReadFirstBlock(LStream& source, UInt8 (&block)[SVTextCheck::kBlockSize])
{
    const SInt32 length = source.ReadData(block, SInt32(sizeof block));
    return size_t(std::max<SInt32>(length, 0));
}

} // namespace

const XDescribe gImpDescribe = MakeDescribe();

SVImporter* NewImporter()
{
    return new SVTextImporter;
}

SInt16 SVTextImporter::CheckFile()
{
    try {
        std::unique_ptr<LStream> source = SVGetFileAccess().OpenForReading(gParamBlock->file);
        UInt8 block[SVTextCheck::kBlockSize];
        return SInt16(SVTextCheck::CheckContent(block, ReadFirstBlock(*source, block), *source));
    } catch (const LException&) {
        return noErr; // a file that cannot be read is the run's to report
    }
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
    // A file that is not text is refused, saying what it seems to be, before any sheet is made;
    // what needs neither delimiters nor encoding to tell, before the user is asked for them.
    std::unique_ptr<LStream> source = SVGetFileAccess().OpenForReading(gParamBlock->file);
    UInt8 block[SVTextCheck::kBlockSize];
    const size_t blockLength = ReadFirstBlock(*source, block);
    ThrowIfOSErr_(SVTextCheck::CheckContent(block, blockLength, *source));

    // The host proposes the encoding and the column delimiter from what the file is.
    SVFCallbackData data {};
    SVDelimiters& delimiters = data.record.delimiters;
    delimiters.direction = kSVDelimitersImport;
    const SVEncodingCheck::Verdict verdict = SVEncodingCheck::Examine(*source);
    delimiters.fileText = verdict.fileText;
    delimiters.fileStrayBytes = verdict.strayBytes;
    delimiters.filePage = verdict.page;
    delimiters.fileColumns = SVColumnGuess::Columns(block, blockLength, SInt64(blockLength) >= source->GetLength());
    SVCallSlot(kSVSlotTextDelimiters, data);
    SVThrowIfCallbackError(data);
    const UInt32 encoding = EncodingToRead(
        delimiters.fileText, delimiters.encoding, (delimiters.flags & kSVDelimitersEncodingChosen) != 0);
    Str31 column = {1, '\t'};
    Str31 row = {1, '\r'};
    GetTextDelimiters(data, column, row);
    source->SetMarker(0, streamFrom_Start);
    SVDelimTextStream stream(*source, column, row, encoding);
    const SVTextCheck::Reading reading = stream.IsTwoByte() ? SVTextCheck::Reading::kUTF16
        : stream.IsUTF8()                                  ? SVTextCheck::Reading::kUTF8
                                                           : SVTextCheck::Reading::kCodePage;
    ThrowIfOSErr_(SVTextCheck::Check(block, blockLength, reading, column, row));

    SVFCallbackData sheet {};
    AddSheet(sheet);
    SVThrowIfCallbackError(sheet);

    const bool truncated = ReadCells(stream, source->GetLength());
    MarkPhaseDone();
    if (truncated)
        Throw_(kErrSheetTruncated);
}

UInt32 SVTextImporter::EncodingToRead(UInt8 fileText, UInt32 answer, bool userChose)
{
    // A file that is UTF-8 throughout is read as UTF-8 whatever code page is kept for others:
    // code-page text beyond ASCII is almost never UTF-8 by chance. Any other file, or one the user
    // chose an encoding for, is read in the host's answer: a code page, or UTF-8 with each stray
    // byte a U+FFFD.
    return fileText == kSVFileTextUTF8 && !userChose ? SVDelimTextStream::kUTF8Encoding : answer;
}

bool SVTextImporter::ReadCells(SVDelimTextStream& stream, SInt64 fileLength)
{
    const UInt32 unitSize = stream.IsTwoByte() ? 2 : 1;
    const UInt32 fieldLimit = unitSize == 2 ? 2 * kMaxFieldChars : kMaxEightBitFieldBytes;
    const UInt32 cellLimit = unitSize * kMaxFieldChars; // bytes, for UTF-16 and code pages
    CAutoResizeBuffer buffer;
    SVFCellText text {};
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
        if (text.textLength > cellLimit) { // 8-bit text only: UTF-16 stops at the limit
            const UInt8* bytes = static_cast<const UInt8*>(buffer.Data());
            text.textLength = UInt32(stream.IsUTF8()
                    ? SVUTF8Validator::FittingLength(bytes, text.textLength, kMaxFieldChars)
                    : SVCodePageFit::FittingLength(stream.GetEncoding(), bytes, text.textLength, kMaxFieldChars));
            truncated = truncated || text.textLength < buffer.Count();
        }
        text.textEncoding = stream.GetEncoding();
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
            const UInt32 room = column > kMaxColumn ? 0 : fieldLimit - buffer.Count();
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
        if (column > kMaxColumn || buffer.Count() >= fieldLimit) {
            truncated = true;
            continue;
        }
        if (unitSize == 2)
            buffer.AppendUnit(unit);
        else if (unit == 0 && stream.IsUTF8())
            buffer.AppendBytes(kReplacementCharacter, sizeof kReplacementCharacter);
        else
            buffer.AppendByte(UInt8(unit));
    }
    if (!buffer.IsEmpty())
        addCell();
    return truncated;
}
