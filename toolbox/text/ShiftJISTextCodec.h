// Shift-JIS as text files hold it: the single bytes 0x5C and 0x7E are a
// backslash and a tilde, as Windows' code page 932 and other programs read
// them, not JIS-Roman's yen sign and overline. A yen sign or an overline then
// has no byte of its own: written as 0x5C or 0x7E it would come back as the
// other character. Everything else is glibc's SHIFT_JIS.
#pragma once

#include "toolbox/text/IconvTextCodec.h"

namespace grix::text {

class ShiftJISTextCodec : public TextCodec {
public:
    // Null when iconv lacks SHIFT_JIS.
    static std::unique_ptr<ShiftJISTextCodec> Open();

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;

private:
    explicit ShiftJISTextCodec(std::unique_ptr<IconvTextCodec> jis) : mJIS(std::move(jis)) {}

    std::unique_ptr<IconvTextCodec> mJIS;
};

} // namespace grix::text
