// Text encoding values: a base, a variant and a format packed in 32 bits.
#pragma once

#include "toolbox/MacTypes.h"

typedef UInt32 TextEncoding;
typedef UInt32 TextEncodingBase;
typedef UInt32 TextEncodingVariant;
typedef UInt32 TextEncodingFormat;

typedef UInt8* TextPtr;
typedef const UInt8* ConstTextPtr;

// Mac script encodings (the same numbers as the script codes up to 32).
constexpr TextEncodingBase kTextEncodingMacRoman = 0;
constexpr TextEncodingBase kTextEncodingMacJapanese = 1;
constexpr TextEncodingBase kTextEncodingMacChineseTrad = 2;
constexpr TextEncodingBase kTextEncodingMacKorean = 3;
constexpr TextEncodingBase kTextEncodingMacArabic = 4;
constexpr TextEncodingBase kTextEncodingMacHebrew = 5;
constexpr TextEncodingBase kTextEncodingMacGreek = 6;
constexpr TextEncodingBase kTextEncodingMacCyrillic = 7;
constexpr TextEncodingBase kTextEncodingMacThai = 21;
constexpr TextEncodingBase kTextEncodingMacChineseSimp = 25;
constexpr TextEncodingBase kTextEncodingMacCentralEurRoman = 29;
constexpr TextEncodingBase kTextEncodingMacSymbol = 33;
constexpr TextEncodingBase kTextEncodingMacTurkish = 35;
constexpr TextEncodingBase kTextEncodingMacCroatian = 36;
constexpr TextEncodingBase kTextEncodingMacIcelandic = 37;
constexpr TextEncodingBase kTextEncodingMacRomanian = 38;
constexpr TextEncodingBase kTextEncodingMacFarsi = 140;
constexpr TextEncodingBase kTextEncodingMacUkrainian = 152;

// Unicode.
constexpr TextEncodingBase kTextEncodingUnicodeDefault = 0x0100;
constexpr TextEncodingBase kTextEncodingUnicodeV2_0 = 0x0103;
constexpr TextEncodingBase kTextEncodingUnicodeV3_0 = 0x0104;
constexpr TextEncodingBase kTextEncodingUnicodeV3_2 = 0x0106;

// ISO 8859: 0x200 + part number.
constexpr TextEncodingBase kTextEncodingISOLatin1 = 0x0201;
constexpr TextEncodingBase kTextEncodingISOLatin2 = 0x0202;
constexpr TextEncodingBase kTextEncodingISOLatinCyrillic = 0x0205;
constexpr TextEncodingBase kTextEncodingISOLatinArabic = 0x0206;
constexpr TextEncodingBase kTextEncodingISOLatinGreek = 0x0207;
constexpr TextEncodingBase kTextEncodingISOLatinHebrew = 0x0208;
constexpr TextEncodingBase kTextEncodingISOLatin5 = 0x0209;

// DOS code pages.
constexpr TextEncodingBase kTextEncodingDOSLatinUS = 0x0400;
constexpr TextEncodingBase kTextEncodingDOSGreek = 0x0405;
constexpr TextEncodingBase kTextEncodingDOSLatin1 = 0x0410;
constexpr TextEncodingBase kTextEncodingDOSLatin2 = 0x0412;
constexpr TextEncodingBase kTextEncodingDOSTurkish = 0x0414;
constexpr TextEncodingBase kTextEncodingDOSArabic = 0x0419;
constexpr TextEncodingBase kTextEncodingDOSRussian = 0x041B;
constexpr TextEncodingBase kTextEncodingDOSThai = 0x041D;
constexpr TextEncodingBase kTextEncodingDOSJapanese = 0x0420;
constexpr TextEncodingBase kTextEncodingDOSChineseSimplif = 0x0421;
constexpr TextEncodingBase kTextEncodingDOSKorean = 0x0422;
constexpr TextEncodingBase kTextEncodingDOSChineseTrad = 0x0423;

// Windows code pages.
constexpr TextEncodingBase kTextEncodingWindowsLatin1 = 0x0500;
constexpr TextEncodingBase kTextEncodingWindowsLatin2 = 0x0501;
constexpr TextEncodingBase kTextEncodingWindowsCyrillic = 0x0502;
constexpr TextEncodingBase kTextEncodingWindowsGreek = 0x0503;
constexpr TextEncodingBase kTextEncodingWindowsLatin5 = 0x0504;
constexpr TextEncodingBase kTextEncodingWindowsHebrew = 0x0505;
constexpr TextEncodingBase kTextEncodingWindowsArabic = 0x0506;
constexpr TextEncodingBase kTextEncodingWindowsBalticRim = 0x0507;
constexpr TextEncodingBase kTextEncodingWindowsVietnamese = 0x0508;
constexpr TextEncodingBase kTextEncodingWindowsKoreanJohab = 0x0510;

// Other standards.
constexpr TextEncodingBase kTextEncodingUS_ASCII = 0x0600;
constexpr TextEncodingBase kTextEncodingGBK_95 = 0x0631;
constexpr TextEncodingBase kTextEncodingGB_18030_2000 = 0x0632;
constexpr TextEncodingBase kTextEncodingISO_2022_JP = 0x0820;
constexpr TextEncodingBase kTextEncodingISO_2022_JP_2 = 0x0821;
constexpr TextEncodingBase kTextEncodingISO_2022_CN = 0x0830;
constexpr TextEncodingBase kTextEncodingISO_2022_CN_EXT = 0x0831;
constexpr TextEncodingBase kTextEncodingISO_2022_KR = 0x0840;
constexpr TextEncodingBase kTextEncodingEUC_JP = 0x0920;
constexpr TextEncodingBase kTextEncodingEUC_CN = 0x0930;
constexpr TextEncodingBase kTextEncodingEUC_TW = 0x0931;
constexpr TextEncodingBase kTextEncodingEUC_KR = 0x0940;
constexpr TextEncodingBase kTextEncodingShiftJIS = 0x0A01;
constexpr TextEncodingBase kTextEncodingKOI8_R = 0x0A02;
constexpr TextEncodingBase kTextEncodingBig5 = 0x0A03;
constexpr TextEncodingBase kTextEncodingMacRomanLatin1 = 0x0A04;
constexpr TextEncodingBase kTextEncodingHZ_GB_2312 = 0x0A05;
constexpr TextEncodingBase kTextEncodingBig5_HKSCS_1999 = 0x0A06;
constexpr TextEncodingBase kTextEncodingKOI8_U = 0x0A08;

constexpr TextEncodingVariant kTextEncodingDefaultVariant = 0;

// Formats of the Unicode bases.
constexpr TextEncodingFormat kTextEncodingDefaultFormat = 0;
constexpr TextEncodingFormat kUnicode16BitFormat = 0;
constexpr TextEncodingFormat kUnicodeUTF7Format = 1;
constexpr TextEncodingFormat kUnicodeUTF8Format = 2;
constexpr TextEncodingFormat kUnicode32BitFormat = 3;
constexpr TextEncodingFormat kUnicodeUTF16BEFormat = 4;
constexpr TextEncodingFormat kUnicodeUTF16LEFormat = 5;
constexpr TextEncodingFormat kUnicodeUTF32BEFormat = 6;
constexpr TextEncodingFormat kUnicodeUTF32LEFormat = 7;
constexpr TextEncodingFormat kUnicodeUTF16Format = kUnicode16BitFormat;
constexpr TextEncodingFormat kUnicodeUTF32Format = kUnicode32BitFormat;
// UTF-8 as one value, as CreateTextEncoding packs it.
constexpr TextEncoding kTextEncodingUTF8 = kTextEncodingUnicodeDefault | TextEncoding(kUnicodeUTF8Format) << 26;

// Don't-care values of the script information.
constexpr ScriptCode kTextScriptDontCare = -128;
constexpr LangCode kTextLanguageDontCare = -128;
constexpr RegionCode kTextRegionDontCare = -128;

// Converter statuses and errors.
constexpr OSStatus kTextUnsupportedEncodingErr = -8738;
constexpr OSStatus kTextMalformedInputErr = -8739;
constexpr OSStatus kTextUndefinedElementErr = -8740;
constexpr OSStatus kTECNoConversionPathErr = -8749;
constexpr OSStatus kTECBufferBelowMinimumSizeErr = -8750;
constexpr OSStatus kTECPartialCharErr = -8753;
constexpr OSStatus kTECUnmappableElementErr = -8754;
constexpr OSStatus kTECUsedFallbacksStatus = -8783;
constexpr OSStatus kTECOutputBufferFullStatus = -8785;

/// Packs a base, a variant (10 bits) and a format (6 bits) into one value; never fails.
TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format);
/// The base of an encoding (its low 16 bits).
TextEncodingBase GetTextEncodingBase(TextEncoding encoding);
/// The variant of an encoding (bits 16 to 25).
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding);
/// The format of an encoding (bits 26 to 31).
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding);
/// Replaces the default Unicode base by the Unicode version the converters implement; other values unchanged.
TextEncoding ResolveDefaultTextEncoding(TextEncoding encoding);

/// The encoding of a script, refined by language, region or font name ("Symbol", in any capitals); paramErr for a null
/// out-parameter, kTextUnsupportedEncodingErr when the script is unknown (and not don't-care with a font name).
OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode language, RegionCode region,
                                         ConstStr255Param fontName, TextEncoding* outEncoding);
/// The script and language of a Mac encoding (any out-parameter may be null; the font name comes back empty);
/// kTextUnsupportedEncodingErr for encodings that belong to no Mac script.
OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* outScript, LangCode* outLanguage,
                                        Str255 outFontName);
