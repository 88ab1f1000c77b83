// Checked big-endian reading and writing of PICT data.
#pragma once

#include "toolbox/BigEndian.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>
#include <vector>

// A read past the end fails and moves nothing.
class QDBigEndianReader {
public:
    // Keeps the pointer without copying, so the data must outlive the reader.
    QDBigEndianReader(const UInt8* data, size_t size) : mData(data), mSize(size) {}

    // The position moves only after a check against this value, so it never passes the size and
    // the subtraction cannot wrap.
    size_t Left() const { return mSize - mPos; }
    size_t Position() const { return mPos; }
    const UInt8* Here() const { return mData + mPos; }
    bool Skip(size_t count)
    {
        // Comparing with what is left, rather than adding count to the position, keeps a huge
        // count from overflowing.
        if (count > Left())
            return false;
        mPos += count;
        return true;
    }
    bool ReadU8(UInt8& out)
    {
        if (Left() < 1)
            return false;
        out = mData[mPos++];
        return true;
    }
    bool ReadU16(UInt16& out)
    {
        if (Left() < 2)
            return false;
        out = GetBigU16(mData + mPos);
        mPos += 2;
        return true;
    }
    bool ReadS16(SInt16& out)
    {
        UInt16 value;
        if (!ReadU16(value))
            return false;
        // The same 16 bits read as signed: 0xFFFE becomes -2.
        out = SInt16(value);
        return true;
    }
    bool ReadU32(UInt32& out)
    {
        if (Left() < 4)
            return false;
        out = GetBigU32(mData + mPos);
        mPos += 4;
        return true;
    }
    bool ReadPoint(Point& out) { return ReadS16(out.v) && ReadS16(out.h); }
    bool ReadRect(Rect& out) { return ReadS16(out.top) && ReadS16(out.left) && ReadS16(out.bottom) && ReadS16(out.right); }
    bool ReadBytes(void* out, size_t count);

private:
    const UInt8* mData;
    size_t mSize;
    size_t mPos = 0;
};

class QDBigEndianWriter {
public:
    // Appends to the caller's vector through a reference, so whatever it already holds stays in
    // front and it must outlive the writer.
    explicit QDBigEndianWriter(std::vector<UInt8>& out) : mOut(out) {}

    void U8(UInt8 value) { mOut.push_back(value); }
    void U16(UInt16 value)
    {
        UInt8 bytes[2];
        PutBigU16(bytes, value);
        mOut.insert(mOut.end(), bytes, bytes + 2);
    }
    void U32(UInt32 value)
    {
        UInt8 bytes[4];
        PutBigU32(bytes, value);
        mOut.insert(mOut.end(), bytes, bytes + 4);
    }
    // Vertical before horizontal, the order in which ReadPoint takes them back.
    void Pt(Point p)
    {
        U16(UInt16(p.v));
        U16(UInt16(p.h));
    }
    void Box(const Rect& r)
    {
        U16(UInt16(r.top));
        U16(UInt16(r.left));
        U16(UInt16(r.bottom));
        U16(UInt16(r.right));
    }
    void Bytes(const void* data, size_t count);
    /// Pads to an even length, as version 2 opcodes must start on word boundaries.
    void Align()
    {
        // Evenness is judged on the whole vector, including bytes present before this writer: a
        // size of 7 grows to 8, while 8 stays.
        if (mOut.size() & 1)
            mOut.push_back(0);
    }
    size_t Size() const { return mOut.size(); }

private:
    std::vector<UInt8>& mOut;
};

inline bool QDBigEndianReader::ReadBytes(void* out, size_t count)
{
    // Checked before the first byte is copied, so a failed read leaves both out and the position
    // as they were.
    if (count > Left())
        return false;
    const UInt8* from = mData + mPos;
    UInt8* to = static_cast<UInt8*>(out);
    for (size_t i = 0; i < count; ++i)
        to[i] = from[i];
    mPos += count;
    return true;
}

inline void QDBigEndianWriter::Bytes(const void* data, size_t count)
{
    const UInt8* bytes = static_cast<const UInt8*>(data);
    // The data must not lie inside the output vector itself, since inserting may move its storage
    // while the source is still being read.
    mOut.insert(mOut.end(), bytes, bytes + count);
}
