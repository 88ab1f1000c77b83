// Buffered output of the exporters: bytes collect in a block and go to
// the stream 64 KiB at a time. Length() counts every byte written.
#pragma once

#include "framework/core/LStream.h"

#include <cstring>
#include <memory>

class SVTextSink {
public:
    explicit SVTextSink(LStream& out) : mOut(out), mBuffer(new UInt8[kBlockSize]) {}
    SVTextSink(const SVTextSink&) = delete;
    SVTextSink& operator=(const SVTextSink&) = delete;

    void Write(const void* bytes, UInt32 count)
    {
        if (count > kBlockSize - mUsed) {
            Flush();
            if (count > kBlockSize) {
                mOut.WriteBlock(bytes, SInt32(count));
                mFlushed += count;
                return;
            }
        }
        std::memcpy(mBuffer.get() + mUsed, bytes, count);
        mUsed += count;
    }
    void WriteByte(UInt8 byte)
    {
        if (mUsed == kBlockSize)
            Flush();
        mBuffer[mUsed++] = byte;
    }
    void WriteRepeated(UInt8 byte, UInt32 count)
    {
        while (count-- > 0)
            WriteByte(byte);
    }
    void WritePString(ConstStringPtr string) { Write(string + 1, string[0]); }

    UInt64 Length() const { return mFlushed + mUsed; }

    // Writes what is buffered; the stream's error is thrown.
    void Flush()
    {
        if (mUsed > 0)
            mOut.WriteBlock(mBuffer.get(), SInt32(mUsed));
        mFlushed += mUsed;
        mUsed = 0;
    }

private:
    static constexpr UInt32 kBlockSize = 64 * 1024;

    LStream& mOut;
    std::unique_ptr<UInt8[]> mBuffer;
    UInt32 mUsed = 0;
    UInt64 mFlushed = 0;
};
