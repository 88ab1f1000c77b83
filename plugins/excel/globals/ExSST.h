// The shared string table (SST, 0x00FC, with its CONTINUE records): indexed
// once when the globals are read, each string decoded only when a cell asks.
#pragma once

#include "plugins/excel/records/ExContinueReader.h"
#include "plugins/excel/records/ExLargeList.h"

class ExSST {
public:
    // Notes where each string starts. The counts of the record are hints:
    // the index holds the strings the records hold.
    ExSST(const ExRecordStream& stream, const ExRecord& record);

    // The string of the 0-based index into text and runs (cleared first;
    // runs may be null). False for an index past the strings found, or a
    // string whose characters the records cut short.
    bool ReadStringByIndex(UInt32 index, std::vector<UniChar>& text, std::vector<ExFormatRun>* runs);

    // Asks for a string to be brought into the cache before it is read: its
    // place in the index first, then (inCharacters), once that place has
    // come, the string itself. Cells refer to strings at random, and each
    // read waits on both. Inlined always, as ExContinueReader::Prefetch.
    [[gnu::always_inline]] void Prefetch(UInt32 index, bool inCharacters) const
    {
        if (index >= mIndex.size())
            return;
        if (inCharacters)
            mReader.Prefetch(mIndex[index]);
        else
            __builtin_prefetch(&mIndex[index]);
    }

    size_t GetCount() const { return mIndex.size(); }
    UInt32 GetTotalCount() const { return mTotal; }
    UInt32 GetUniqueCount() const { return mUnique; }
    // The first record after the table.
    UInt32 GetEnd() const { return mReader.GetEnd(); }

private:
    ExContinueReader mReader;
    ExLargeList<ExContinueReader::Position> mIndex;
    UInt32 mTotal = 0;
    UInt32 mUnique = 0;
};
