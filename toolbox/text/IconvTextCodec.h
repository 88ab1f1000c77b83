// A code page converted by glibc iconv.
#pragma once

#include "toolbox/text/TextCodec.h"

#include <iconv.h>

namespace grix::text {

class IconvTextCodec : public TextCodec {
public:
    // Null when iconv has no conversion between the name and UTF-16.
    static std::unique_ptr<IconvTextCodec> Open(const char* iconvName);
    ~IconvTextCodec() override;

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;
    bool FinishDecode(UniChar*& out, UniChar* outEnd) override;
    bool FinishEncode(UInt8*& out, UInt8* outEnd) override;
    void Reset() override;

private:
    IconvTextCodec(iconv_t decoder, iconv_t encoder) : mDecoder(decoder), mEncoder(encoder) {}
    IconvTextCodec(const IconvTextCodec&) = delete;
    IconvTextCodec& operator=(const IconvTextCodec&) = delete;

    iconv_t mDecoder;
    iconv_t mEncoder;
};

} // namespace grix::text
