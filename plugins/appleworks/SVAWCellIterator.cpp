/*
 * Walks the column table, its column lists and their chunks as one resumable nested loop, and
 * turns each stored cell into the host's text and number record. A null mColumnList or mChunk
 * means that level has to move on, so Next continues after the last row it returned.
 * GetCurrentCellData clears the output, then GetDataByType decodes the value and sends numbers
 * through FormatNumber. The texts handed out point into the chunk, into constant tables or into
 * mFormatted, which is reused for the next number.
 */
#include "plugins/appleworks/SVAWCellIterator.h"

#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWCells.h"
#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/appleworks/document/CWStyles.h"

using namespace CWOffsets;

namespace {

// Indexed by the stored cell type; GetDataByType reads types from 9 on as blank.
constexpr UInt8 kValueKinds[9] = {kSVValueShortInteger, kSVValueInteger, kSVValueNumber, kSVValueText,
    kSVValueBlank, kSVValueBoolean, kSVValueError, kSVValueBlank, kSVValueBlank};

constexpr UniChar kTrue[] = {'T', 'R', 'U', 'E'};
constexpr UniChar kFalse[] = {'F', 'A', 'L', 'S', 'E'};

struct ErrorName {
    UInt16 length;
    UniChar units[9];
};
// The position is the stored error number, so 3 gives #VALUE!. Lengths count UniChars and are
// doubled to bytes on use.
constexpr ErrorName kErrorNames[13] = {
    {7, {'#', 'E', 'R', 'R', 'O', 'R', '!'}}, {5, {'#', 'N', '/', 'A', '!'}},
    {7, {'#', 'D', 'I', 'V', '/', '0', '!'}}, {7, {'#', 'V', 'A', 'L', 'U', 'E', '!'}},
    {5, {'#', 'N', 'U', 'M', '!'}}, {5, {'#', 'R', 'E', 'F', '!'}}, {5, {'#', 'A', 'R', 'G', '!'}},
    {6, {'#', 'U', 'S', 'E', 'R', '!'}}, {6, {'#', 'D', 'A', 'T', 'E', '!'}}, {6, {'#', 'T', 'I', 'M', 'E', '!'}},
    {6, {'#', 'N', 'A', 'M', 'E', '!'}}, {6, {'#', 'F', 'U', 'N', 'C', '!'}},
    {8, {'#', 'S', 'C', 'R', 'I', 'P', 'T', '!'}},
};
constexpr size_t kFormulaResult = 4;

} // namespace

SVAWCellIterator::SVAWCellIterator(const CWDocument& document, Handle info)
    : mDocument(document), mColumnTable(document.SlotBlock(info, kSSColumnTable))
{
    // Without a column table there is nothing to measure, and Next returns false at once.
    if (mColumnTable)
        mHighestColumn = CWCells::HighestColumn(mColumnTable);
}

bool SVAWCellIterator::Next(UInt32& row, UInt32& column, SVFCellText& text, UInt16& style, UInt8& type)
{
    if (!mColumnTable)
        return false;
    for (;;) {
        if (!mColumnList) {
            mChunk = nullptr;
            // The highest column is included, and columns with an empty slot are skipped. After
            // the last one mColumn stays there, so further calls return false again.
            while (mColumn < SInt32(mHighestColumn)) {
                ++mColumn;
                mColumnList = mDocument.SlotBlock(mColumnTable, CWCells::ColumnSlot(UInt32(mColumn)));
                if (mColumnList)
                    break;
            }
            if (!mColumnList)
                return false;
            // One before the first chunk, because the loop below increments before it reads.
            mChunkNumber = SInt32(CWCells::FirstChunk(mColumnList)) - 1;
            mRow = -1;
        }
        if (!mChunk) {
            const SInt32 first = CWCells::FirstChunk(mColumnList);
            const SInt32 last = CWCells::LastChunk(mColumnList);
            while (mChunkNumber < last) {
                ++mChunkNumber;
                // Chunk numbers count from the top of the sheet, slots from the column's first
                // chunk: with first 3, chunk 5 is in slot 2.
                mChunk = mDocument.SlotBlock(mColumnList, CWCells::ChunkSlot(UInt32(mChunkNumber - first)));
                if (mChunk)
                    break;
            }
            // The column is used up; clearing the list makes the next pass look for another
            // column.
            if (!mChunk) {
                mColumnList = nullptr;
                continue;
            }
            mRow = -1;
        }
        // Starts after the row returned last. An offset of 0 marks a row without a cell.
        while (mRow < SInt32(CWCells::kRowsPerChunk) - 1) {
            ++mRow;
            if (CWCells::CellOffset(mChunk, UInt32(mRow)) != 0) {
                column = UInt32(mColumn);
                row = UInt32(mChunkNumber) * CWCells::kRowsPerChunk + UInt32(mRow);
                GetCurrentCellData(text, style, type);
                return true;
            }
        }
        // mChunkNumber is kept, so the next pass takes the chunk after this one.
        mChunk = nullptr;
    }
}

void SVAWCellIterator::GetCurrentCellData(SVFCellText& text, UInt16& style, UInt8& type)
{
    const CWCells::Cell cell = CWCells::CellAt(mChunk, CWCells::CellOffset(mChunk, UInt32(mRow)));
    // Checked before decoding, since GetDataByType gets no length and reads what the type and the
    // text's own length byte call for.
    if (!CWCells::DataFits(cell.type, cell.data, cell.dataLength))
        CWBytes::Damaged();
    style = cell.style;
    type = cell.type;
    // Types without content of their own set no text later, so a blank cell must not keep the
    // previous cell's.
    text.text = nullptr;
    text.textLength = 0;
    text.textEncoding = kSVFirstUnicodeEncoding;
    if (SVFCellAltData* number = text.altData) {
        number->formatFlags = kSVFormatGeneral;
        number->formatText = nullptr;
        number->formatLength = 0;
        number->formatEncoding = kSVFirstUnicodeEncoding;
        number->kind = kSVValueBlank;
        number->decimals = 2;
    }
    if (cell.type == CWCells::kFormula) {
        // A formula gives its stored result: byte 0 is the result's type, and the 16-bit number at
        // byte 1 leads to its data. With 10 there, the result starts at byte 14.
        const size_t result = size_t(GetBigU16(cell.data + 1)) + kFormulaResult;
        GetDataByType(text, style, cell.data[0], cell.data + result);
    } else {
        GetDataByType(text, style, cell.type, cell.data);
    }
}

void SVAWCellIterator::GetDataByType(SVFCellText& text, UInt16 style, UInt8 type, const UInt8* data)
{
    SVFCellAltData* number = text.altData;
    if (number)
        number->kind = type < 9 ? kValueKinds[type] : kSVValueBlank;
    switch (type) {
    case CWCells::kShortInteger: {
        const SInt16 value = SInt16(GetBigU16(data));
        if (number)
            number->value.shortInteger = value;
        FormatNumber(text, style, value);
        break;
    }
    case CWCells::kLongInteger: {
        const SInt32 value = SInt32(GetBigU32(data));
        if (number)
            number->value.integer = value;
        FormatNumber(text, style, value);
        break;
    }
    case CWCells::kExtended: {
        const double value = CWCells::ExtendedToDouble(data);
        if (number)
            number->value.number = value;
        FormatNumber(text, style, value);
        break;
    }
    case CWCells::kText:
        // A length byte precedes the characters, which stay in the chunk and are not copied.
        text.text = const_cast<UInt8*>(data + 1);
        text.textLength = data[0];
        text.textEncoding = kFontEncoding;
        break;
    case CWCells::kBoolean:
        text.text = const_cast<UniChar*>(data[0] ? kTrue : kFalse);
        // Lengths are in bytes: 8 for TRUE, 10 for FALSE.
        text.textLength = data[0] ? sizeof kTrue : sizeof kFalse;
        if (number)
            number->value.boolean = data[0] ? 1 : 0;
        break;
    case CWCells::kError: {
        // Numbers the table does not know read as the general error.
        const UInt8 error = data[0] < 13 ? data[0] : 0;
        text.text = const_cast<UniChar*>(kErrorNames[error].units);
        text.textLength = 2u * kErrorNames[error].length;
        if (number)
            number->value.error = error;
        break;
    }
    default:
        break;
    }
}

AWNumberFormat& SVAWCellIterator::FormatFor(const UInt8* cellFormat)
{
    const UInt8 index = cellFormat[CWStyles::kCellNumberFormat];
    const UInt8 decimals = cellFormat[CWStyles::kCellDecimals];
    const bool thousands = cellFormat[CWStyles::kCellThousands] != 0;
    const bool parentheses = cellFormat[CWStyles::kCellParentheses] != 0;
    // Each combination gets its own key: index 3 with 2 decimals and thousands but no parentheses
    // gives 0x30202.
    const UInt32 key = UInt32(index) << 16 | UInt32(decimals) << 8 | (thousands ? 2 : 0) | (parentheses ? 1 : 0);
    // The lookup inserts a null entry on first use, filled below. The format then lives as long as
    // the iterator, so the returned reference outlasts later insertions.
    std::unique_ptr<AWNumberFormat>& format = mFormats[key];
    if (!format)
        format = std::make_unique<AWNumberFormat>(index, decimals, thousands, parentheses);
    return *format;
}

void SVAWCellIterator::FormatNumber(SVFCellText& text, UInt16 style, double value)
{
    UInt8 cellFormat[CWOffsets::kCellFormatSize] = {};
    cellFormat[CWStyles::kCellDecimals] = 2;
    CWStyles::GetCellFormat(mDocument, style, cellFormat);

    AWNumberFormat& format = FormatFor(cellFormat);
    UInt8 color = kSVFormatNoColor;
    SVFormatInfo info;
    const bool shown = format.FormatNumber(value, color, info, mFormatted);
    if (SVFCellAltData* number = text.altData) {
        number->formatFlags = info.flags;
        number->decimals = info.decimals;
        UInt32 patternBytes = 0;
        const UniChar* pattern = format.Pattern(patternBytes);
        // The pattern's length comes in bytes, hence the halving. The pointer is taken only after
        // the copy, as assign may move the buffer.
        mPattern.assign(pattern, pattern + patternBytes / 2);
        number->formatText = patternBytes ? mPattern.data() : nullptr;
        number->formatLength = patternBytes;
        number->formatEncoding = kSVFirstUnicodeEncoding;
    }
    // A number that gives no characters keeps the null text set earlier, while its record still
    // holds the value.
    if (shown && mFormatted.Length() > 0) {
        text.text = const_cast<UniChar*>(mFormatted.Chars());
        text.textLength = 2u * mFormatted.Length();
    }
}
