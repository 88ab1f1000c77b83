/*
 * Checks and reads the blocks that hold a spreadsheet's cells, and converts between 10-byte
 * extended numbers and doubles. CheckColumnList and CheckChunk validate a whole block; CheckChunk
 * follows each row's offset through CellAt to a record and lets DataFits judge its data by type. A
 * Cell points into its chunk's memory, so it must not outlive the block or a move of it.
 */
#include "plugins/appleworks/document/CWCells.h"

#include "plugins/appleworks/document/CWBytes.h"

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>

namespace CWCells {

namespace {

constexpr size_t kTableHighestColumn = 4;
constexpr size_t kListFirst = 4;
constexpr size_t kListLast = 6;
constexpr size_t kCellHeader = 6; // length, type, flags, style
constexpr size_t kFormulaResult = 4; // the result follows at the formula length + 4

} // namespace

UInt32 HighestColumn(Handle table)
{
    const UInt32 highest = CWBytes::U16(table, kTableHighestColumn);
    // The highest column is an index, not a count, so its own slot must fit too.
    CWBytes::At(table, ColumnSlot(highest), 4);
    return highest;
}

void CheckColumnList(Handle list)
{
    if (CWBytes::U32(list, 0) != kColumnTag)
        CWBytes::Damaged();
    const UInt16 first = FirstChunk(list);
    const UInt16 last = LastChunk(list);
    // Must come before the subtraction below, which would go negative and wrap to a huge slot
    // number.
    if (last < first)
        CWBytes::Damaged();
    CWBytes::At(list, ChunkSlot(UInt32(last - first)), 4);
}

UInt16 FirstChunk(Handle list)
{
    return CWBytes::U16(list, kListFirst);
}

UInt16 LastChunk(Handle list)
{
    return CWBytes::U16(list, kListLast);
}

UInt16 CellOffset(Handle chunk, UInt32 row)
{
    return CWBytes::U16(chunk, 12 + 2 * size_t(row));
}

bool DataFits(UInt8 type, const UInt8* data, size_t length)
{
    switch (type) {
    case kShortInteger:
        return length >= 2;
    case kLongInteger:
        return length >= 4;
    case kExtended:
        return length >= 10;
    case kText:
        // The first byte counts the characters after it: 5 characters need 6 bytes, and empty text
        // needs 1.
        return length >= 1 && size_t(data[0]) + 1 <= length;
    case kFormula: {
        if (length < 3)
            return false;
        // A formula length of 10 puts the result at 14. Checking result against length first keeps
        // length - result from wrapping.
        const size_t result = size_t(GetBigU16(data + 1)) + kFormulaResult;
        // A formula's result is a value, never another formula.
        return result <= length && data[0] != kFormula && DataFits(data[0], data + result, length - result);
    }
    case kBoolean:
    case kError:
        return length >= 1;
    default:
        // Other types pass with data of any length.
        return true;
    }
}

Cell CellAt(Handle chunk, UInt16 offset)
{
    if (offset < kChunkHeader)
        CWBytes::Damaged();
    const UInt16 length = CWBytes::U16(chunk, offset);
    // The stored length leaves out its own two bytes, so 4 is a record with no data and 9 gives 5
    // data bytes.
    if (length < kCellHeader - 2)
        CWBytes::Damaged();
    const UInt8* record = CWBytes::At(chunk, offset, size_t(length) + 2);
    Cell cell;
    cell.type = record[2];
    cell.flags = record[3];
    cell.style = GetBigU16(record + 4);
    cell.data = record + kCellHeader;
    cell.dataLength = size_t(length) + 2 - kCellHeader;
    return cell;
}

void CheckChunk(Handle chunk)
{
    if (CWBytes::SizeOf(chunk) < kChunkHeader || CWBytes::U32(chunk, 0) != kChunkTag)
        CWBytes::Damaged();
    for (UInt32 row = 0; row < kRowsPerChunk; ++row) {
        const UInt16 offset = CellOffset(chunk, row);
        // Offset 0 marks a row without a cell.
        if (offset == 0)
            continue;
        const Cell cell = CellAt(chunk, offset);
        if (!DataFits(cell.type, cell.data, cell.dataLength))
            CWBytes::Damaged();
    }
}

double ExtendedToDouble(const UInt8* bytes)
{
    const UInt16 signAndExponent = GetBigU16(bytes);
    const UInt64 significand = UInt64(GetBigU32(bytes + 2)) << 32 | GetBigU32(bytes + 6);
    const bool negative = signAndExponent & 0x8000;
    const int exponent = signAndExponent & 0x7FFF;
    double value;
    if (exponent == 0x7FFF)
        value = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::quiet_NaN();
    else if (significand == 0)
        value = 0.0;
    else
        value = std::ldexp(double(significand), exponent - 16383 - 63);
    return negative ? -value : value;
}

void DoubleToExtended(double value, UInt8* bytes)
{
    const UInt64 bits = std::bit_cast<UInt64>(value);
    const UInt16 sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    UInt64 fraction = bits & 0xFFFFFFFFFFFFFull;
    UInt16 outExponent;
    UInt64 significand;
    if (exponent == 0x7FF) {
        outExponent = 0x7FFF;
        // A NaN keeps its sign but not its payload.
        significand = fraction ? 0xC000000000000000ull : 0x8000000000000000ull;
    } else if (exponent == 0) {
        if (fraction == 0) {
            outExponent = 0;
            significand = 0;
        } else {
            // Subnormal: normalise the fraction so that its top bit is the integer bit.
            const int shift = std::countl_zero(fraction);
            significand = fraction << shift;
            // The smallest subnormal, fraction 1, shifts by 63 and gets 15309, which is 2^-1074
            // after the bias of 16383.
            outExponent = UInt16(15372 - shift);
        }
    } else {
        outExponent = UInt16(exponent - 1023 + 16383);
        // Doubles imply the integer bit, extended stores it; the 52 fraction bits move up to sit
        // just below it.
        significand = 0x8000000000000000ull | (fraction << 11);
    }
    PutBigU16(bytes, UInt16(sign | outExponent));
    PutBigU32(bytes + 2, UInt32(significand >> 32));
    PutBigU32(bytes + 6, UInt32(significand));
}

} // namespace CWCells
