// What the last cell stored in each column was handed for its looks (cell
// style, one style run, number format) and the indexes they were stored
// under. Importers deliver row after row, so the previous call's item is
// usually another column's: the lists' own "same as last time" checks miss
// and every cell hashed and searched its looks again, although it mostly
// equals the cell above it. Equal bytes give the same index because the
// lists only grow and map equal items to one index.
#pragma once

#include "framework/core/LArray.h"
#include "model/SVColumnList.h"
#include "protocol/SVCellRecords.h"

#include <cstddef>
#include <cstring>
#include <memory>

class SVColumnLookMemo {
public:
    // Number formats longer than this are not remembered (they take the long way).
    static constexpr UInt32 kMaxFormatBytes = 64;

    /// The index the column's last cell got for these inputs, or false.
    bool FindStyle(UInt16 inColumn, const SVFCellStyle& inStyle, ArrayIndexT& outIndex) const
    {
        const Column* column = Find(inColumn);
        if (!column || column->styleIndex == 0 || !SameBytes<sizeof(SVFCellStyle)>(&column->style, &inStyle))
            return false;
        outIndex = column->styleIndex;
        return true;
    }
    bool FindRun(UInt16 inColumn, const SVFFormatRun& inRun, SInt32& outIndex) const
    {
        const Column* column = Find(inColumn);
        if (!column || column->runIndex == 0 || !SameBytes<sizeof(SVFFormatRun)>(&column->run, &inRun))
            return false;
        outIndex = column->runIndex;
        return true;
    }
    // For a value with a format (text and length not 0).
    bool FindFormat(UInt16 inColumn, const SVFCellAltData& inValue, ArrayIndexT& outIndex) const
    {
        const Column* column = Find(inColumn);
        if (!column || column->formatLength != inValue.formatLength || column->formatEncoding != inValue.formatEncoding
            || std::memcmp(column->format, inValue.formatText, inValue.formatLength) != 0)
            return false;
        outIndex = column->formatIndex;
        return true;
    }

    /// Remembers what the column's cell was given. Never fails: without memory nothing is kept.
    void KeepStyle(UInt16 inColumn, const SVFCellStyle& inStyle, ArrayIndexT inIndex);
    void KeepRun(UInt16 inColumn, const SVFFormatRun& inRun, SInt32 inIndex);
    void KeepFormat(UInt16 inColumn, const SVFCellAltData& inValue, ArrayIndexT inIndex);

    /// Forgets everything and gives back the memory (the end of an import).
    void Clear() { mColumns.reset(); }

private:
    struct Column {
        SVFCellStyle style;
        SVFFormatRun run;
        UInt32 formatEncoding;
        UInt32 formatLength; // 0: nothing kept
        ArrayIndexT styleIndex; // 0: nothing kept
        SInt32 runIndex;        // 0: nothing kept
        ArrayIndexT formatIndex;
        UInt8 format[kMaxFormatBytes];
    };

    const Column* Find(UInt16 inColumn) const
    {
        return mColumns && inColumn != 0 && inColumn <= kSVLastColumn ? &mColumns[inColumn - 1] : nullptr;
    }
    Column* ForKeeping(UInt16 inColumn);

    // Whole words compared without a call, the last word overlapping the one before: these run
    // for every cell.
    template <size_t kBytes>
    static bool SameBytes(const void* inA, const void* inB)
    {
        static_assert(kBytes >= 8);
        const auto* a = static_cast<const unsigned char*>(inA);
        const auto* b = static_cast<const unsigned char*>(inB);
        UInt64 differ = 0;
        for (size_t at = 0;; at += 8) {
            if (at + 8 > kBytes)
                at = kBytes - 8;
            UInt64 x, y;
            std::memcpy(&x, a + at, 8);
            std::memcpy(&y, b + at, 8);
            differ |= x ^ y;
            if (at + 8 == kBytes)
                break;
        }
        return differ == 0;
    }

    // Columns 1 to kSVLastColumn, allocated by the first cell kept (about 40 KiB).
    std::unique_ptr<Column[]> mColumns;
};
