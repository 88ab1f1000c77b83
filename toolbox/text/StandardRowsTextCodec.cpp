#include "toolbox/text/StandardRowsTextCodec.h"

#include "toolbox/text/UnicodeTables.h"

namespace grix::text {

namespace {

// CP932 adds NEC's row 13 (lead byte 0x87) and the IBM rows (0xED, 0xEE, 0xFA to 0xFC).
bool MacJapaneseRows(const UInt8* bytes, size_t count)
{
    if (count < 2)
        return true;
    const UInt8 lead = bytes[0];
    return lead != 0x87 && lead != 0xED && lead != 0xEE && lead < 0xFA;
}

// CP949 adds the extended hangul, whose bytes leave the range 0xA1 to 0xFE of EUC-KR.
bool MacKoreanRows(const UInt8* bytes, size_t count)
{
    return count < 2 || (bytes[0] >= 0xA1 && bytes[1] >= 0xA1);
}

} // namespace

std::unique_ptr<TextCodec> StandardRowsTextCodec::Wrap(TextEncodingBase base, std::unique_ptr<TextCodec> windows)
{
    if (!windows)
        return nullptr;
    switch (base) {
    case kTextEncodingMacJapanese:
        return std::make_unique<StandardRowsTextCodec>(std::move(windows), &MacJapaneseRows);
    case kTextEncodingMacKorean:
        return std::make_unique<StandardRowsTextCodec>(std::move(windows), &MacKoreanRows);
    default:
        return windows;
    }
}

CodecStop StandardRowsTextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    return mWindows->Decode(in, inEnd, out, outEnd);
}

CodecStop StandardRowsTextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    // One character at a time: its bytes tell whether the Mac page has it. Both pages are stateless.
    while (in < inEnd) {
        const UniChar* const character = in;
        const UniChar* const next = in + (IsHighSurrogate(*in) && in + 1 < inEnd && IsLowSurrogate(in[1]) ? 2 : 1);
        UInt8* const start = out;
        const CodecStop stop = mWindows->Encode(in, next, out, outEnd);
        if (stop != CodecStop::kDone)
            return stop;
        if (!mMacRows(start, size_t(out - start))) {
            in = character;
            out = start;
            return CodecStop::kInvalid;
        }
    }
    return CodecStop::kDone;
}

bool StandardRowsTextCodec::FinishDecode(UniChar*& out, UniChar* outEnd)
{
    return mWindows->FinishDecode(out, outEnd);
}

bool StandardRowsTextCodec::FinishEncode(UInt8*& out, UInt8* outEnd)
{
    return mWindows->FinishEncode(out, outEnd);
}

void StandardRowsTextCodec::Reset()
{
    mWindows->Reset();
}

} // namespace grix::text
