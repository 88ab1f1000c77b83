// A record and the CONTINUE records right after it, read as one sequence of
// bytes except where the characters of a string go on in the next record:
// that record begins with a new option byte (bit 0: UTF-16) for the
// characters that follow. Every other field may be cut between any two
// bytes. See MS-XLS 2.5.293 (XLUnicodeRichExtendedString) and 2.4.265 (SST).
#pragma once

#include "plugins/excel/records/ExRecordStream.h"

#include <cstring>
#include <vector>

// A UTF-16 text (native order) with its rich-text runs.
struct ExFormatRun {
    UInt16 firstChar;
    UInt16 fontIndex;
};

class ExContinueReader {
public:
    // Starts at the data of first.
    ExContinueReader(const ExRecordStream& stream, const ExRecord& first);

    struct Position {
        UInt32 container;
        UInt32 at;
    };
    // Where the next field starts: a field that begins exactly where a
    // container ends begins in the next one.
    Position Tell();
    void Seek(Position position);

    size_t GetContainerCount() const { return mContainers.size(); }
    // Asks for the bytes at a position to be brought into the cache. Inlined
    // always: the compiler takes a function that only prefetches for one
    // without effect and drops its calls.
    [[gnu::always_inline]] void Prefetch(Position position) const
    {
        if (position.container >= mContainers.size() || position.at >= mContainers[position.container].length)
            return;
        __builtin_prefetch(mContainers[position.container].data + position.at);
    }
    // Offset of the first record after the last container.
    UInt32 GetEnd() const { return mEnd; }

    // Each read fails at the end of the last container, having moved nothing
    // that it could not complete.
    bool ReadU8(UInt8& out) { return ReadBytes(&out, 1); }
    bool ReadU16(UInt16& out)
    {
        UInt8 bytes[2];
        if (!ReadBytes(bytes, 2))
            return false;
        out = GetLE16(bytes);
        return true;
    }
    bool ReadU32(UInt32& out)
    {
        UInt8 bytes[4];
        if (!ReadBytes(bytes, 4))
            return false;
        out = GetLE32(bytes);
        return true;
    }
    bool Skip(UInt32 count) { return ReadBytes(nullptr, count); }
    // Into out when it is not null. Most fields lie inside one record: they
    // are read here, the others by ReadAcross.
    bool ReadBytes(UInt8* out, UInt32 count)
    {
        if (count > LeftHere())
            return ReadAcross(out, count);
        if (out)
            std::memcpy(out, mContainers[mIndex].data + mAt, count);
        mAt += count;
        return true;
    }
    // count characters that begin with the string's option byte; into out
    // (which holds count units) when it is not null.
    bool ReadChars(UInt32 count, UInt8 option, UniChar* out);

    // One whole string of the form {u16 count, option byte, [u16 run count],
    // [u32 extension size], characters, runs, extension}. The text and its
    // runs go into the vectors (replacing what they held). False when the
    // sequence ends before the characters do; runs cut short keep those read.
    bool ReadString(std::vector<UniChar>& text, std::vector<ExFormatRun>* runs);
    // The same, skipping everything. True when the characters were all there.
    bool SkipString();

private:
    struct Container {
        const UInt8* data;
        UInt32 length;
    };
    bool NextContainer();
    bool ReadAcross(UInt8* out, UInt32 count);
    UInt32 LeftHere() const { return mContainers[mIndex].length - mAt; }

    std::vector<Container> mContainers;
    UInt32 mIndex = 0;
    UInt32 mAt = 0;
    UInt32 mEnd = 0;
};
