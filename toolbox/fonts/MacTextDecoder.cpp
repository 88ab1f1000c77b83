#include "toolbox/fonts/MacTextDecoder.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

namespace grix::fonts {

namespace {

bool IsDoubleByteScript(ScriptCode script)
{
    return script == smJapanese || script == smTradChinese || script == smKorean || script == smSimpChinese;
}

} // namespace

MacTextDecoder::MacTextDecoder(SInt16 family, bool symbolMapFace)
{
    // A family known by a document's name alone reads its bytes as the family that draws it.
    family = DrawingFontFamily(family);
    Str255 name;
    GetFontName(family, name);
    // A symbol family's name tells what its bytes stand for, whatever face draws them.
    if (const SymbolFontTable table = SymbolFontTableOf(name); table != SymbolFontTable::kNone) {
        for (int b = 0; b < 256; ++b) {
            const UInt32 character = SymbolFontCharacter(table, UInt8(b));
            mSingle[b] = b < 0x20 ? UInt32(b) : character ? character : 0xF000u | UInt32(b);
        }
        return;
    }
    const ScriptCode script = FontToScript(family);
    TextEncoding encoding = 0;
    if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, name, &encoding) != noErr)
        encoding = 0;
    if (symbolMapFace && GetTextEncodingBase(encoding) != kTextEncodingMacSymbol) {
        // A symbol font of no known encoding: its bytes name its glyphs, at U+F000 + byte.
        for (int b = 0; b < 256; ++b)
            mSingle[b] = b < 0x20 ? UInt32(b) : 0xF000u | UInt32(b);
        return;
    }
    std::unique_ptr<text::TextCodec> codec = text::MakeTextCodec(encoding);
    if (!codec)
        codec = text::MakeTextCodec(0);
    // A byte Symbol's encoding leaves undefined (0x80-0x9F) is the character a symbol font's byte is
    // read as (Œ for 0x8C), which the face has no symbol for: drawn as itself from a face that has it.
    const bool symbolEncoding = GetTextEncodingBase(encoding) == kTextEncodingMacSymbol;
    for (int b = 0; b < 256; ++b) {
        const UInt8 byte = UInt8(b);
        const UInt8* in = &byte;
        UniChar unit = 0xFFFD;
        UniChar* out = &unit;
        codec->Reset();
        if (!codec || codec->Decode(in, in + 1, out, out + 1) != text::CodecStop::kDone || out == &unit)
            unit = symbolEncoding ? SymbolFontUnitOf(byte) : b < 0x80 ? UniChar(b) : UniChar(0xFFFD);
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
            text::AppendUTF16(mSingle[text[i]], out);
            offsets.resize(out.size(), UInt32(i));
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
