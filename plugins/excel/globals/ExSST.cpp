/*
 * Indexes the start of each shared string in one pass, then decodes single strings on request by
 * seeking back to the noted position. Both steps move the same reader, so a lookup changes the
 * object's state.
 */
#include "plugins/excel/globals/ExSST.h"

#include <algorithm>

ExSST::ExSST(const ExRecordStream& stream, const ExRecord& record) : mReader(stream, record)
{
    if (!mReader.ReadU32(mTotal) || !mReader.ReadU32(mUnique))
        return;
    // Every string takes at least 3 bytes: reserve no more than the records can hold.
    mIndex.reserve(std::min<size_t>(mUnique, (size_t(mReader.GetEnd() - record.offset)) / 3));
    while (true) {
        // The start is noted before the skip but stored only after it succeeds, so a string that
        // cannot be skipped ends the index without an entry.
        const ExContinueReader::Position start = mReader.Tell();
        if (!mReader.SkipString())
            break;
        mIndex.push_back(start);
    }
}

bool ExSST::ReadStringByIndex(UInt32 index, std::vector<UniChar>& text, std::vector<ExFormatRun>* runs)
{
    text.clear();
    if (runs)
        runs->clear();
    if (index >= mIndex.size())
        return false;
    mReader.Seek(mIndex[index]);
    return mReader.ReadString(text, runs);
}
