#include "plugins/excel/sheet/ExTextObject.h"

#include "plugins/excel/ExRecordVariants.h"

#include <algorithm>

ExTextObject::ExTextObject(const ExRecordStream& stream, const ExRecord& txo, const ExRecordVariants& variants,
    const ExWorkbook& book, UInt32& next)
{
    next = txo.End();
    UInt16 textLength = 0;
    UInt16 runsLength = 0;
    ExRecordReader reader(txo);
    if (!reader.ReadU16(mOptions) || !reader.ReadU16(mRotation) || !reader.Skip(6) || !reader.ReadU16(textLength)
        || !reader.ReadU16(runsLength))
        return;
    // Without characters there are no runs either: the records after it are not its own.
    if (textLength == 0)
        return;

    ExRecord record;
    // The characters, in as many CONTINUE records as they need.
    while (mText.size() < textLength && stream.ReadRecord(next, record) && record.header.id == kRecContinue) {
        next = record.End();
        const size_t before = mText.size();
        variants.ReadTextBoxChars(record.data, record.header.length, textLength - before, book, mText);
        if (mText.size() == before)
            break; // a record holding no characters: the rest is not text
    }
    // Then the runs, 8 bytes each.
    std::vector<UInt8> runs;
    while (runs.size() < runsLength && stream.ReadRecord(next, record) && record.header.id == kRecContinue) {
        next = record.End();
        const size_t part = std::min<size_t>(record.header.length, runsLength - runs.size());
        runs.insert(runs.end(), record.data, record.data + part);
    }
    mRuns.reserve(runs.size() / 8);
    for (size_t at = 0; at + 8 <= runs.size(); at += 8)
        mRuns.push_back({GetLE16(runs.data() + at), GetLE16(runs.data() + at + 2)});
}
