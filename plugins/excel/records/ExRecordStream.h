// The workbook stream (a compound file's "Workbook" or "Book" stream) in
// memory: a sequence of records, each a 4-byte header and its data.
#pragma once

#include "plugins/excel/records/ExRecordHeader.h"

#include "toolbox/memory/LargeBlock.h"

#include <vector>

class ExRecordStream {
public:
    explicit ExRecordStream(LargeBlock::FillBytes bytes) : mBytes(std::move(bytes)) {}
    explicit ExRecordStream(const std::vector<UInt8>& bytes) : mBytes(bytes.begin(), bytes.end()) {}

    UInt32 GetLength() const { return UInt32(mBytes.size()); }
    const UInt8* GetBytes() const { return mBytes.data(); }

    // The record whose header starts at offset. False at the end of the
    // stream and for a record whose header or data would run past it: the
    // stream ends there for every walker.
    bool ReadRecord(UInt32 offset, ExRecord& out) const
    {
        if (offset > mBytes.size() || mBytes.size() - offset < 4)
            return false;
        const UInt8* at = mBytes.data() + offset;
        const ExRecordHeader header {GetLE16(at), GetLE16(at + 2)};
        if (mBytes.size() - offset - 4 < header.length)
            return false;
        out.offset = offset;
        out.header = header;
        out.data = at + 4;
        return true;
    }

private:
    LargeBlock::FillBytes mBytes;
};
