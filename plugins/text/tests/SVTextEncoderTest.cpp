// The text encoder on its own: how much a code page is handed for a text, so
// a text of characters it lacks costs what any other text costs.
#include "plugins/text/SVTextEncoder.h"
#include "testing/Repeat.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using grixtest::Repeat;

namespace {

// The toolbox's codec of a code page, counting the units it is handed to encode.
class CountingCodec : public grix::text::TextCodec {
public:
    CountingCodec(std::unique_ptr<grix::text::TextCodec> inner, size_t& handed)
        : mInner(std::move(inner)), mHanded(handed) {}

    grix::text::CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override
    {
        return mInner->Decode(in, inEnd, out, outEnd);
    }
    grix::text::CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override
    {
        mHanded += size_t(inEnd - in);
        return mInner->Encode(in, inEnd, out, outEnd);
    }
    bool FinishEncode(UInt8*& out, UInt8* outEnd) override { return mInner->FinishEncode(out, outEnd); }
    void Reset() override { mInner->Reset(); }

private:
    std::unique_ptr<grix::text::TextCodec> mInner;
    size_t& mHanded;
};

} // namespace

// Each character is handed to the code page about once, whatever it lacks; each it lacks becomes
// '?', in a code page that shifts written in its single-byte state. The bytes are Python's codecs'
// (cp1252, cp932, iso2022_jp) for the text with a '?' for each character lost.
TEST(TextEncoder, EachCharacterIsHandedToTheCodePageAboutOnce)
{
    std::u16string han;
    for (char16_t i = 0; i < 65535; ++i)
        han += char16_t(0x4E00 + i % 20902);
    struct Case {
        const char* what;
        UInt32 encoding;
        std::u16string text;
        std::string bytes;
        bool lost;
    };
    const Case cases[] = {
        {"every character lacked", kTextEncodingWindowsLatin1, han, std::string(65535, '?'), true},
        {"lacked and held in turn", kTextEncodingWindowsLatin1, Repeat<std::u16string>(u"\u65E5a", 30000),
         Repeat<std::string>("?a", 30000), true},
        {"all held", kTextEncodingWindowsLatin1, std::u16string(65535, u'\u00E9'), std::string(65535, '\xE9'), false},
        {"pairs lacked whole", kTextEncodingWindowsLatin1, Repeat<std::u16string>(u"\U0001F600x", 1000),
         Repeat<std::string>("?x", 1000), true},
        {"a lone surrogate and a NUL", kTextEncodingWindowsLatin1, std::u16string(u"a\xD800" "b\0c", 5), "a?b?c",
         true},
        {"double bytes", kTextEncodingDOSJapanese, Repeat<std::u16string>(u"\u65E5\u00E9\u0E01\u20AC\u672C", 100),
         Repeat<std::string>("\x93\xFA???\x96{", 100), true},
        {"shifted", kTextEncodingISO_2022_JP, Repeat<std::u16string>(u"\u65E5\u00E9\u0E01\u20AC\u672C", 100),
         "\x1B$B" + Repeat<std::string>("F|\x1B(B???\x1B$BK\\", 100) + "\x1B(B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t handed = 0;
        SVTextEncoder encoder;
        encoder.SetCodePage(c.encoding, std::make_unique<CountingCodec>(grix::text::MakeTextCodec(c.encoding), handed));
        encoder.Convert(reinterpret_cast<const UniChar*>(c.text.data()), UInt32(c.text.size()));
        EXPECT_LE(handed, 4 * c.text.size());
        EXPECT_EQ(encoder.Lost(), c.lost);
        EXPECT_EQ(std::string(encoder.Bytes().begin(), encoder.Bytes().end()), c.bytes);
    }
}
