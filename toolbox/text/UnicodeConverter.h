// Unicode Converter: text of one encoding to native UTF-16 and back, with
// fallbacks, kept state and a caller's fallback handler.
#pragma once

#include "toolbox/text/TextEncoding.h"

typedef struct OpaqueTextToUnicodeInfo* TextToUnicodeInfo;
typedef struct OpaqueUnicodeToTextInfo* UnicodeToTextInfo;

typedef SInt32 UnicodeMapVersion;
constexpr UnicodeMapVersion kUnicodeUseLatestMapping = -1;

struct UnicodeMapping {
    TextEncoding unicodeEncoding;
    TextEncoding otherEncoding;
    UnicodeMapVersion mappingVersion;
};
typedef UnicodeMapping* UnicodeMappingPtr;
typedef const UnicodeMapping* ConstUnicodeMappingPtr;

// Control flags of the conversions.
constexpr OptionBits kUnicodeUseFallbacksMask = 1u << 0;
constexpr OptionBits kUnicodeKeepInfoMask = 1u << 1;
constexpr OptionBits kUnicodeLooseMappingsMask = 1u << 5;
constexpr OptionBits kUnicodeStringUnterminatedMask = 1u << 6;
// Accepted and needs no work: every code page here already maps U+0000..U+007F to ASCII.
constexpr OptionBits kUnicodeForceASCIIRangeMask = 1u << 9;

// Order of the default and the caller's fallback (SetFallbackHandler).
constexpr OptionBits kUnicodeFallbackDefaultOnly = 0;
constexpr OptionBits kUnicodeFallbackCustomOnly = 1;
constexpr OptionBits kUnicodeFallbackDefaultFirst = 2;
constexpr OptionBits kUnicodeFallbackCustomFirst = 3;
constexpr OptionBits kUnicodeFallbackSequencingMask = 3;
constexpr OptionBits kUnicodeFallbackInterruptSafeMask = 1u << 2;

// A caller's fallback: gets the unmappable character (1 unit, or 2 for a surrogate
// pair), writes bytes of the target encoding, reports what it used and wrote.
typedef OSStatus (*UnicodeToTextFallbackProcPtr)(UniChar* iSrcUniStr, ByteCount iSrcUniStrLen,
                                                 ByteCount* oSrcConvLen, TextPtr oDestStr, ByteCount iDestStrLen,
                                                 ByteCount* oDestConvLen, LogicalAddress iInfoPtr,
                                                 ConstUnicodeMappingPtr iUnicodeMappingPtr);
typedef UnicodeToTextFallbackProcPtr UnicodeToTextFallbackUPP;

/// The routine itself serves as its callable reference; null only for a null routine.
UnicodeToTextFallbackUPP NewUnicodeToTextFallbackUPP(UnicodeToTextFallbackProcPtr userRoutine);
/// Nothing to free; present for callers that pair it with NewUnicodeToTextFallbackUPP.
void DisposeUnicodeToTextFallbackUPP(UnicodeToTextFallbackUPP userUPP);

/// Converter from an encoding to native UTF-16; paramErr for a null out-parameter,
/// kTextUnsupportedEncodingErr when the encoding has no converter.
OSStatus CreateTextToUnicodeInfoByEncoding(TextEncoding encoding, TextToUnicodeInfo* outInfo);
/// The same from a mapping whose Unicode side must be 16-bit UTF-16.
OSStatus CreateTextToUnicodeInfo(ConstUnicodeMappingPtr mapping, TextToUnicodeInfo* outInfo);
/// Converter from native UTF-16 to an encoding; errors as CreateTextToUnicodeInfoByEncoding.
OSStatus CreateUnicodeToTextInfoByEncoding(TextEncoding encoding, UnicodeToTextInfo* outInfo);
/// The same from a mapping whose Unicode side must be 16-bit UTF-16.
OSStatus CreateUnicodeToTextInfo(ConstUnicodeMappingPtr mapping, UnicodeToTextInfo* outInfo);
/// Frees the converter and clears the reference; paramErr for null.
OSStatus DisposeTextToUnicodeInfo(TextToUnicodeInfo* info);
/// Frees the converter and clears the reference; paramErr for null.
OSStatus DisposeUnicodeToTextInfo(UnicodeToTextInfo* info);

/// Converts bytes to UTF-16 (lengths in bytes). Offsets are not supported (a non-zero count gives paramErr).
/// Returns noErr, kTECUsedFallbacksStatus (bad bytes became U+FFFD), kTECOutputBufferFullStatus,
/// kTECBufferBelowMinimumSizeErr (not even one character fits), kTextMalformedInputErr without fallbacks,
/// kTECPartialCharErr when unterminated input ends inside a character; the counts always cover what was done.
OSStatus ConvertFromTextToUnicode(TextToUnicodeInfo info, ByteCount sourceLength, ConstLogicalAddress source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset offsetArray[],
                                  ItemCount* outOffsetCount, ByteOffset outOffsetArray[], ByteCount outputBufferLength,
                                  ByteCount* outSourceRead, ByteCount* outUnicodeLength, UniChar outUnicode[]);
/// Converts UTF-16 to bytes (lengths in bytes); statuses as ConvertFromTextToUnicode, with
/// kTECUnmappableElementErr for a character the encoding lacks when fallbacks are off.
OSStatus ConvertFromUnicodeToText(UnicodeToTextInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset offsetArray[],
                                  ItemCount* outOffsetCount, ByteOffset outOffsetArray[], ByteCount outputBufferLength,
                                  ByteCount* outInputRead, ByteCount* outOutputLength, LogicalAddress outText);
/// Converts a Pascal string to UTF-16 with fallbacks; statuses as ConvertFromTextToUnicode.
OSStatus ConvertFromPStringToUnicode(TextToUnicodeInfo info, ConstStr255Param source, ByteCount outputBufferLength,
                                     ByteCount* outUnicodeLength, UniChar outUnicode[]);
/// Converts UTF-16 to a Pascal string with fallbacks, cut to 255 bytes (kTECOutputBufferFullStatus then).
OSStatus ConvertFromUnicodeToPString(UnicodeToTextInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                     Str255 outString);
/// Installs the caller's fallback (null removes it) with its order flags; paramErr for a null converter.
OSStatus SetFallbackHandler(UnicodeToTextInfo info, UnicodeToTextFallbackUPP handler, OptionBits controlFlags,
                            LogicalAddress infoPtr);
/// The longest byte length up to maxLength that ends between text elements (a surrogate pair or a
/// character with its combining marks stays whole); with kUnicodeStringUnterminatedMask the last
/// element of the text is held back. paramErr for null arguments.
OSStatus TruncateForUnicodeToText(UnicodeToTextInfo info, ConstUniCharPtr source, ByteCount sourceLength,
                                  OptionBits controlFlags, ByteCount maxLength, ByteCount* outTruncatedLength);
