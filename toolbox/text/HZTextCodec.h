// HZ (RFC 1843): GB 2312 in 7 bits between "~{" and "~}", ASCII outside,
// "~~" for a tilde and "~" before a line end to join lines. glibc has no HZ,
// so the GB 2312 characters go through its EUC-CN converter.
#pragma once

#include "toolbox/text/IconvTextCodec.h"

namespace grix::text {

class HZTextCodec : public TextCodec {
public:
    // Null when iconv lacks EUC-CN.
    static std::unique_ptr<HZTextCodec> Open();

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;
    bool FinishEncode(UInt8*& out, UInt8* outEnd) override;
    void Reset() override;

private:
    explicit HZTextCodec(std::unique_ptr<IconvTextCodec> gb) : mGB(std::move(gb)) {}

    std::unique_ptr<IconvTextCodec> mGB;
    bool mDecodingGB = false;
    bool mEncodingGB = false;
};

} // namespace grix::text
