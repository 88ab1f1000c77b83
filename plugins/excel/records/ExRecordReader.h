// A cursor over bytes of one record. Every read checks what is left; a read
// that does not fit fails and moves nothing.
#pragma once

#include "plugins/excel/records/ExRecordHeader.h"

#include <cstddef>

// Walks borrowed bytes front to back, so they must outlive the reader; each read compares its size
// with the bytes left, decodes at the front, then advances, and Here with Left lets a caller open
// a second reader on a sub-range.
class ExRecordReader {
public:
    ExRecordReader(const UInt8* data, size_t size) : mData(data), mLeft(size) {}
    // Bounded by this record's own data; bytes carried on in CONTINUE records lie outside it.
    explicit ExRecordReader(const ExRecord& record) : mData(record.data), mLeft(record.header.length) {}

    size_t Left() const { return mLeft; }
    const UInt8* Here() const { return mData; }

    bool ReadU8(UInt8& out)
    {
        if (mLeft < 1)
            return false;
        out = mData[0];
        Advance(1);
        return true;
    }
    bool ReadU16(UInt16& out)
    {
        if (mLeft < 2)
            return false;
        out = GetLE16(mData);
        Advance(2);
        return true;
    }
    bool ReadU32(UInt32& out)
    {
        if (mLeft < 4)
            return false;
        out = GetLE32(mData);
        Advance(4);
        return true;
    }
    bool ReadDouble(double& out)
    {
        if (mLeft < 8)
            return false;
        out = GetLEDouble(mData);
        Advance(8);
        return true;
    }
    bool Skip(size_t count)
    {
        if (mLeft < count)
            return false;
        Advance(count);
        return true;
    }
    bool ReadBytes(void* out, size_t count)
    {
        if (mLeft < count)
            return false;
        std::memcpy(out, mData, count);
        Advance(count);
        return true;
    }

private:
    // Callers compare count with mLeft first: it is unsigned, so advancing 4 with 2 left would
    // wrap it to a huge size and let later reads pass.
    void Advance(size_t count)
    {
        mData += count;
        mLeft -= count;
    }

    const UInt8* mData;
    size_t mLeft;
};
