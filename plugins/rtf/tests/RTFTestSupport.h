// Shared by the RTF tests: writer output collected in a string.
#pragma once

#include "framework/core/LStream.h"
#include "plugins/common/SVTextSink.h"

#include <string>

namespace rtftest {

class StringStream : public LStream {
public:
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override
    {
        bytes.append(static_cast<const char*>(buffer), size_t(ioByteCount));
        mMarker += ioByteCount;
        mLength = mMarker;
        return noErr;
    }
    std::string bytes;
};

// A sink whose bytes are read with Text().
class CapturedOutput {
public:
    CapturedOutput() : mSink(mStream) {}
    SVTextSink& Sink() { return mSink; }
    std::string Text()
    {
        mSink.Flush();
        std::string text = std::move(mStream.bytes);
        mStream.bytes.clear();
        return text;
    }

private:
    StringStream mStream;
    SVTextSink mSink;
};

// Mac font numbers by script: fonts from 0x4000 on come 512 to a script.
constexpr SInt16 kGeneva = 3;
constexpr SInt16 kJapaneseFont = 0x4000;
constexpr SInt16 kHebrewFont = 0x4000 + 4 * 512;
constexpr SInt16 kCyrillicFont = 0x4000 + 6 * 512;

} // namespace rtftest
