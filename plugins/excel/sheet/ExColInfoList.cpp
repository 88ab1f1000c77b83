#include "plugins/excel/sheet/ExColInfoList.h"

void ExColInfoList::ReadDefColWidth(const ExRecord& record)
{
    if (record.header.length < 2)
        return;
    mDefaultWidth = GetLE16(record.data);
}

void ExColInfoList::ReadColInfo(const ExRecord& record)
{
    // Writers leave out the reserved word at the end; the options are the last field needed.
    if (record.header.length < 10)
        return;
    const UInt8* data = record.data;
    const ExColInfo entry {GetLE16(data), GetLE16(data + 2), GetLE16(data + 4), GetLE16(data + 6), GetLE16(data + 8)};
    mEntries.push_back(entry);
    for (UInt32 column = entry.firstColumn; column <= entry.lastColumn && column < 256; ++column)
        mEntryOfColumn[column] = UInt32(mEntries.size());
}
