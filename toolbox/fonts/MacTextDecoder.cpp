#include "toolbox/fonts/MacTextDecoder.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <cstring>

namespace grix::fonts {

namespace {

// The Zapf Dingbats encoding: mostly the Dingbats block in order, the rest where
// Unicode had already placed those shapes.
UniChar DingbatOf(UInt8 byte)
{
    static const std::pair<UInt8, UniChar> kMoved[] = {
        {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF},
        {0x6E, 0x25A0}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7},
        {0xA8, 0x2663}, {0xA9, 0x2666}, {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192},
        {0xD6, 0x2194}, {0xD7, 0x2195},
    };
    for (const auto& [from, to] : kMoved)
        if (from == byte)
            return to;
    if (byte <= 0x20)
        return byte;
    if (byte <= 0x7E)
        return UniChar(0x2701 + (byte - 0x21));
    if (byte >= 0x80 && byte <= 0x8D)
        return UniChar(0x2768 + (byte - 0x80));
    if (byte >= 0xA1 && byte <= 0xA7)
        return UniChar(0x2761 + (byte - 0xA1));
    if (byte >= 0xAC && byte <= 0xB5)
        return UniChar(0x2460 + (byte - 0xAC));
    if (byte >= 0xB6 && byte <= 0xD4)
        return UniChar(0x2776 + (byte - 0xB6));
    if (byte >= 0xD8 && byte <= 0xEF)
        return UniChar(0x2798 + (byte - 0xD8));
    if (byte >= 0xF1 && byte <= 0xFE)
        return UniChar(0x27B1 + (byte - 0xF1));
    return 0xFFFD;
}

bool IsDoubleByteScript(ScriptCode script)
{
    return script == smJapanese || script == smTradChinese || script == smKorean || script == smSimpChinese;
}

} // namespace

MacTextDecoder::MacTextDecoder(SInt16 family, bool symbolMapFace)
{
    Str255 name;
    GetFontName(family, name);
    const bool dingbats = name[0] == 13 && std::memcmp(name + 1, "Zapf Dingbats", 13) == 0;
    if (dingbats || symbolMapFace) {
        for (int b = 0; b < 256; ++b)
            mSingle[b] = dingbats ? DingbatOf(UInt8(b)) : (b < 0x20 ? UniChar(b) : UniChar(0xF000 | b));
        return;
    }
    const ScriptCode script = FontToScript(family);
    TextEncoding encoding = 0;
    if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, name, &encoding) != noErr)
        encoding = 0;
    std::unique_ptr<text::TextCodec> codec = text::MakeTextCodec(encoding);
    if (!codec)
        codec = text::MakeTextCodec(0);
    for (int b = 0; b < 256; ++b) {
        const UInt8 byte = UInt8(b);
        const UInt8* in = &byte;
        UniChar unit = 0xFFFD;
        UniChar* out = &unit;
        codec->Reset();
        if (!codec || codec->Decode(in, in + 1, out, out + 1) != text::CodecStop::kDone || out == &unit)
            unit = b < 0x80 ? UniChar(b) : UniChar(0xFFFD);
        mSingle[b] = unit;
    }
    if (IsDoubleByteScript(script))
        mCodec = std::move(codec);
}

void MacTextDecoder::Decode(const UInt8* text, size_t length, std::vector<UniChar>& out, std::vector<UInt32>& offsets) const
{
    out.clear();
    offsets.clear();
    if (!mCodec) {
        for (size_t i = 0; i < length; ++i) {
            out.push_back(mSingle[text[i]]);
            offsets.push_back(UInt32(i));
        }
        return;
    }
    mCodec->Reset();
    size_t i = 0;
    while (i < length) {
        // One character at a time: a lead byte and its trail byte, or a single byte.
        UniChar units[4];
        const UInt8* in = text + i;
        UniChar* o = units;
        const size_t take = (i + 1 < length && text[i] >= 0x80) ? 2 : 1;
        text::CodecStop stop = mCodec->Decode(in, text + i + take, o, units + 4);
        if (in == text + i) {
            // Not decodable as a pair: the byte alone.
            in = text + i;
            o = units;
            stop = mCodec->Decode(in, text + i + 1, o, units + 4);
            if (in == text + i) {
                units[0] = text[i] < 0x80 ? UniChar(text[i]) : UniChar(0xFFFD);
                o = units + 1;
                in = text + i + 1;
            }
        }
        (void)stop;
        for (UniChar* u = units; u < o; ++u) {
            out.push_back(*u);
            offsets.push_back(UInt32(i));
        }
        i = size_t(in - text);
    }
}

} // namespace grix::fonts
