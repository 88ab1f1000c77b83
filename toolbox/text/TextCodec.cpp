/*
 * Chooses the codec for a text encoding. The base picks the family: Unicode bases go by their
 * format, HZ and Shift-JIS have codecs of their own, and the others try the built-in tables and
 * then iconv. Null comes back when no step knows the encoding or when iconv cannot open the chosen
 * name, so callers must check the result. The base class defaults here serve codecs that hold no
 * state between calls.
 */
#include "toolbox/text/TextCodec.h"

#include "toolbox/text/HZTextCodec.h"
#include "toolbox/text/IconvTextCodec.h"
#include "toolbox/text/ShiftJISTextCodec.h"
#include "toolbox/text/StandardRowsTextCodec.h"
#include "toolbox/text/TableTextCodec.h"
#include "toolbox/text/UTF16TextCodec.h"

#include <bit>

namespace grix::text {

// Succeeds without touching the output, as nothing is held back; a codec that buffers characters
// has to override this.
bool TextCodec::FinishDecode(UniChar*&, UniChar*)
{
    return true;
}

bool TextCodec::FinishEncode(UInt8*&, UInt8*)
{
    return true;
}

void TextCodec::Reset() {}

namespace {

struct IconvEncoding {
    TextEncodingBase base;
    const char* iconvName;
};

// Code pages glibc carries. The Mac CJK scripts use the nearest Windows or EUC
// code page: Mac Japanese as CP932, traditional Chinese as CP950, Korean as
// CP949 (both written without the rows Windows adds), simplified Chinese as
// EUC-CN. Mac Roman-Latin 1 is read as ISO Latin 1.
constexpr IconvEncoding kIconvEncodings[] = {
    {kTextEncodingMacRoman, "MACINTOSH"},
    {kTextEncodingMacJapanese, "CP932"},
    {kTextEncodingMacChineseTrad, "CP950"},
    {kTextEncodingMacKorean, "CP949"},
    {kTextEncodingMacCyrillic, "MAC-CYRILLIC"},
    {kTextEncodingMacChineseSimp, "EUC-CN"},
    {kTextEncodingMacCentralEurRoman, "MAC-CENTRALEUROPE"},
    {kTextEncodingMacUkrainian, "MAC-UK"},
    {0x0201, "ISO-8859-1"},
    {0x0202, "ISO-8859-2"},
    {0x0203, "ISO-8859-3"},
    {0x0204, "ISO-8859-4"},
    {0x0205, "ISO-8859-5"},
    {0x0206, "ISO-8859-6"},
    {0x0207, "ISO-8859-7"},
    {0x0208, "ISO-8859-8"},
    {0x0209, "ISO-8859-9"},
    {0x020A, "ISO-8859-10"},
    {0x020B, "ISO-8859-11"},
    {0x020D, "ISO-8859-13"},
    {0x020E, "ISO-8859-14"},
    {0x020F, "ISO-8859-15"},
    {0x0210, "ISO-8859-16"},
    {0x0400, "CP437"},
    {0x0405, "CP737"},
    {0x0406, "CP775"},
    {0x0410, "CP850"},
    {0x0411, "CP851"},
    {0x0412, "CP852"},
    {0x0413, "CP855"},
    {0x0414, "CP857"},
    {0x0415, "CP860"},
    {0x0416, "CP861"},
    {0x0417, "CP862"},
    {0x0418, "CP863"},
    {0x0419, "CP864"},
    {0x041A, "CP865"},
    {0x041B, "CP866"},
    {0x041C, "CP869"},
    {0x041D, "CP874"},
    {0x0420, "CP932"},
    {0x0421, "CP936"},
    {0x0422, "CP949"},
    {0x0423, "CP950"},
    {0x0500, "CP1252"},
    {0x0501, "CP1250"},
    {0x0502, "CP1251"},
    {0x0503, "CP1253"},
    {0x0504, "CP1254"},
    {0x0505, "CP1255"},
    {0x0506, "CP1256"},
    {0x0507, "CP1257"},
    {0x0508, "CP1258"},
    {0x0510, "JOHAB"},
    {kTextEncodingUS_ASCII, "ANSI_X3.4-1968"},
    {kTextEncodingGBK_95, "GBK"},
    {kTextEncodingGB_18030_2000, "GB18030"},
    {kTextEncodingISO_2022_JP, "ISO-2022-JP"},
    {kTextEncodingISO_2022_JP_2, "ISO-2022-JP-2"},
    {kTextEncodingISO_2022_CN, "ISO-2022-CN"},
    {kTextEncodingISO_2022_CN_EXT, "ISO-2022-CN-EXT"},
    {kTextEncodingISO_2022_KR, "ISO-2022-KR"},
    {kTextEncodingEUC_JP, "EUC-JP"},
    {kTextEncodingEUC_CN, "EUC-CN"},
    {kTextEncodingEUC_TW, "EUC-TW"},
    {kTextEncodingEUC_KR, "EUC-KR"},
    {kTextEncodingKOI8_R, "KOI8-R"},
    {kTextEncodingBig5, "BIG5"},
    {kTextEncodingMacRomanLatin1, "ISO-8859-1"},
    {kTextEncodingBig5_HKSCS_1999, "BIG5-HKSCS"},
    {kTextEncodingKOI8_U, "KOI8-U"},
};

bool IsUnicodeBase(TextEncodingBase base)
{
    // The whole block counts as Unicode whatever the version, so an unfamiliar base within it is
    // still opened by its format alone.
    return base >= 0x100 && base <= 0x1FF;
}

std::unique_ptr<TextCodec> MakeUnicodeCodec(TextEncodingFormat format)
{
    constexpr bool kLittleEndian = std::endian::native == std::endian::little;
    // The UTF16TextCodec argument is true exactly when the requested byte order differs from the
    // host's: on a little-endian machine the BE format passes true and the LE format false.
    switch (format) {
    case kUnicode16BitFormat:
        return std::make_unique<UTF16TextCodec>(false);
    case kUnicodeUTF16BEFormat:
        return std::make_unique<UTF16TextCodec>(kLittleEndian);
    case kUnicodeUTF16LEFormat:
        return std::make_unique<UTF16TextCodec>(!kLittleEndian);
    case kUnicodeUTF7Format:
        return IconvTextCodec::Open("UTF-7");
    case kUnicodeUTF8Format:
        return IconvTextCodec::Open("UTF-8");
    case kUnicode32BitFormat:
        // The byte order is spelled out because glibc's plain "UTF-32" puts a byte order mark in
        // front of its output.
        return IconvTextCodec::Open(kLittleEndian ? "UTF-32LE" : "UTF-32BE");
    case kUnicodeUTF32BEFormat:
        return IconvTextCodec::Open("UTF-32BE");
    case kUnicodeUTF32LEFormat:
        return IconvTextCodec::Open("UTF-32LE");
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<TextCodec> MakeTextCodec(TextEncoding encoding)
{
    const TextEncodingBase base = GetTextEncodingBase(encoding);
    if (IsUnicodeBase(base))
        return MakeUnicodeCodec(GetTextEncodingFormat(encoding));
    if (base == kTextEncodingHZ_GB_2312)
        return HZTextCodec::Open();
    if (base == kTextEncodingShiftJIS)
        return ShiftJISTextCodec::Open();
    // Tables come before iconv, so a base listed in both uses the table, and its row in
    // kIconvEncodings matters only if the table is absent.
    if (auto table = TableTextCodec::Open(base))
        return table;
    for (const IconvEncoding& entry : kIconvEncodings) {
        // Wrap passes a null codec through as null and adds its row check only for Mac Japanese
        // and Mac Korean. Both kTextEncodingMacJapanese and 0x0420 open CP932, for example, but
        // only the Mac base then refuses to write the rows that Windows adds.
        if (entry.base == base)
            return StandardRowsTextCodec::Wrap(base, IconvTextCodec::Open(entry.iconvName));
    }
    return nullptr;
}

bool IsNativeUTF16(TextEncoding encoding)
{
    // Goes by the format value and not by the actual byte order: kUnicodeUTF16LEFormat gives false
    // even on a little-endian host, where the bytes would be the same.
    return IsUnicodeBase(GetTextEncodingBase(encoding)) && GetTextEncodingFormat(encoding) == kUnicode16BitFormat;
}

} // namespace grix::text
