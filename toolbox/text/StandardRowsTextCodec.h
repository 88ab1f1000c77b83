// A Mac East Asian code page written through the Windows code page that
// reads it (Mac Japanese through CP932, Mac Korean through CP949), without
// the rows the Windows page adds: NEC's and IBM's rows of CP932 and the
// extended hangul of CP949 hold other characters, or none, on a Mac, so a
// character found only there is one the Mac code page lacks. Reading keeps
// the Windows page whole.
#pragma once

#include "toolbox/text/TextCodec.h"

namespace grix::text {

class StandardRowsTextCodec : public TextCodec {
public:
    // Whether the bytes of one character are in the Mac code page's own rows.
    using RowCheck = bool (*)(const UInt8* bytes, size_t count);

    StandardRowsTextCodec(std::unique_ptr<TextCodec> windows, RowCheck inMacRows)
        : mWindows(std::move(windows)), mMacRows(inMacRows)
    {
    }

    // The codec of a Mac East Asian encoding written through a Windows page, or null for others.
    static std::unique_ptr<TextCodec> Wrap(TextEncodingBase base, std::unique_ptr<TextCodec> windows);

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;
    bool FinishDecode(UniChar*& out, UniChar* outEnd) override;
    bool FinishEncode(UInt8*& out, UInt8* outEnd) override;
    void Reset() override;

private:
    std::unique_ptr<TextCodec> mWindows;
    RowCheck mMacRows;
};

} // namespace grix::text
