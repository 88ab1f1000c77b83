/*
 * Gathers a record and its CONTINUE records as a list of containers, then reads them through one
 * shared position, mIndex and mAt. Plain fields cross container boundaries byte by byte through
 * ReadAcross, while characters go through ReadChars, which takes a fresh option byte at each
 * boundary. ReadString and SkipString parse the same header and build on both.
 */
#include "plugins/excel/records/ExContinueReader.h"

#include <algorithm>

ExContinueReader::ExContinueReader(const ExRecordStream& stream, const ExRecord& first)
{
    // The first record goes in whatever its id, so the list is never empty and LeftHere always has
    // a container to measure. Only pointers are kept, so the stream's bytes must outlive the
    // reader.
    mContainers.push_back({first.data, first.header.length});
    mEnd = first.End();
    ExRecord next;
    while (stream.ReadRecord(mEnd, next) && next.header.id == kRecContinue) {
        mContainers.push_back({next.data, next.header.length});
        mEnd = next.End();
    }
}

bool ExContinueReader::NextContainer()
{
    if (mIndex + 1 >= mContainers.size())
        return false;
    ++mIndex;
    mAt = 0;
    return true;
}

ExContinueReader::Position ExContinueReader::Tell()
{
    // A loop, because a CONTINUE record may be empty. At the very end the position stays at the
    // last container's length.
    while (LeftHere() == 0 && NextContainer()) {
    }
    return {mIndex, mAt};
}

void ExContinueReader::Seek(Position position)
{
    // A position outside the containers is ignored and the current one stays. An offset equal to
    // the length is valid: ReadAcross may start there.
    if (position.container < mContainers.size() && position.at <= mContainers[position.container].length) {
        mIndex = position.container;
        mAt = position.at;
    }
}

bool ExContinueReader::ReadAcross(UInt8* out, UInt32 count)
{
    const Position start {mIndex, mAt};
    while (count > 0) {
        if (LeftHere() == 0 && !NextContainer()) {
            Seek(start);
            return false;
        }
        // With 3 bytes left, a 4-byte field takes 3 here and 1 from the next container.
        const UInt32 part = std::min(count, LeftHere());
        if (out) {
            std::memcpy(out, mContainers[mIndex].data + mAt, part);
            out += part;
        }
        mAt += part;
        count -= part;
    }
    return true;
}

bool ExContinueReader::ReadChars(UInt32 count, UInt8 option, UniChar* out)
{
    while (count > 0) {
        if (LeftHere() == 0) {
            // The characters go on in the next record, behind its own option byte.
            if (!NextContainer() || LeftHere() == 0)
                return false;
            option = mContainers[mIndex].data[mAt++];
            continue;
        }
        const UInt8* bytes = mContainers[mIndex].data + mAt;
        const bool wide = option & 0x01;
        // Counts whole characters: 7 bytes left hold 3 wide ones, and the odd byte is dropped on
        // the next pass.
        const UInt32 fit = std::min(count, wide ? LeftHere() / 2 : LeftHere());
        if (fit == 0) { // half a UTF-16 character before the record's end
            mAt = mContainers[mIndex].length;
            continue;
        }
        if (out) {
            if (wide)
                for (UInt32 i = 0; i < fit; ++i)
                    out[i] = GetLE16(bytes + 2 * i);
            else
                for (UInt32 i = 0; i < fit; ++i)
                    out[i] = bytes[i];
            out += fit;
        }
        mAt += wide ? 2 * fit : fit;
        count -= fit;
    }
    return true;
}

bool ExContinueReader::ReadString(std::vector<UniChar>& text, std::vector<ExFormatRun>* runs)
{
    UInt16 count = 0;
    UInt8 option = 0;
    UInt16 runCount = 0;
    UInt32 extension = 0;
    if (!ReadU16(count) || !ReadU8(option) || ((option & 0x08) && !ReadU16(runCount))
        || ((option & 0x04) && !ReadU32(extension)))
        return false;
    text.resize(count);
    if (!ReadChars(count, option, text.data()))
        return false;
    if (runs) {
        runs->clear();
        runs->reserve(runCount);
        for (UInt16 i = 0; i < runCount; ++i) {
            UInt16 first = 0;
            UInt16 font = 0;
            if (!ReadU16(first) || !ReadU16(font))
                break;
            runs->push_back({first, font});
        }
    } else {
        Skip(UInt32(runCount) * 4);
    }
    return true;
}

bool ExContinueReader::SkipString()
{
    UInt16 count = 0;
    UInt8 option = 0;
    UInt16 runCount = 0;
    UInt32 extension = 0;
    if (!ReadU16(count) || !ReadU8(option) || ((option & 0x08) && !ReadU16(runCount))
        || ((option & 0x04) && !ReadU32(extension)))
        return false;
    // A plain Skip would not do, since option bytes at record boundaries are not part of count.
    if (!ReadChars(count, option, nullptr))
        return false;
    // Runs or extension data cut short by the table's end: the string stands,
    // and nothing follows it.
    if (!Skip(UInt32(runCount) * 4) || !Skip(extension)) {
        // A failed Skip restores its start, so without this move the next read would take leftover
        // run bytes for a new string.
        mIndex = UInt32(mContainers.size() - 1);
        mAt = mContainers[mIndex].length;
    }
    return true;
}
