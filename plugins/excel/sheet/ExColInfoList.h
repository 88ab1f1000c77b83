// A sheet's column widths: the default width (DEFCOLWIDTH, 0x0055) and for
// each of the 256 columns the COLINFO entry (0x007D) with its width, format and
// hidden flag that covers it (the last one read where entries overlap).
#pragma once

#include "plugins/excel/records/ExRecordHeader.h"

#include <vector>

struct ExColInfo {
    UInt16 firstColumn; // 0-based
    UInt16 lastColumn;  // inclusive; may lie past the sheet's 256 columns
    UInt16 width;       // 1/256 of a character
    UInt16 xf;          // bits 0-11; 15 is the default format
    UInt16 options;     // bit 0 hidden

    static constexpr UInt16 kHidden = 0x0001;
};

class ExColInfoList {
public:
    // DEFCOLWIDTH in characters: every column without an entry takes that width.
    void ReadDefColWidth(const ExRecord& record);
    // One COLINFO record; its columns below 256 take it.
    void ReadColInfo(const ExRecord& record);

    // The default width in 1/256 of a character.
    UInt16 GetDefaultColumnWidth() const { return UInt16(mDefaultWidth * 256u); }
    // The entry covering the column, or null.
    const ExColInfo* GetEntry(UInt8 column) const
    {
        return mEntryOfColumn[column] ? &mEntries[mEntryOfColumn[column] - 1] : nullptr;
    }
    bool IsEmpty() const { return mEntries.empty(); }

private:
    UInt16 mDefaultWidth = 10;
    std::vector<ExColInfo> mEntries; // file order
    UInt32 mEntryOfColumn[256] = {};  // 1-based item of mEntries, 0 none
};
