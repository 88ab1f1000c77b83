// Unicode Converter, text runs: native UTF-16 to 8-bit text in several
// encodings at once, each stretch in the first encoding of a priority list
// that holds it, with the runs that say where each encoding starts. Text of
// several scripts thus keeps every character some listed script has.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

typedef struct OpaqueUnicodeToTextRunInfo* UnicodeToTextRunInfo;

struct TextEncodingRun {
    ByteOffset offset; // where the run starts in the output
    TextEncoding textEncoding;
};

struct ScriptCodeRun {
    ByteOffset offset; // where the run starts in the output
    ScriptCode script;
};

// Control flags of the run conversions, besides those of ConvertFromUnicodeToText.
constexpr OptionBits kUnicodeTextRunMask = 1u << 11;          // several encodings; else the one that holds most
constexpr OptionBits kUnicodeKeepSameEncodingMask = 1u << 12; // stay in the current encoding while it holds the text

constexpr OSStatus kTECArrayFullErr = -8762;

/// A run converter over encodings in priority order; paramErr for a null out-parameter or an empty list,
/// kTextUnsupportedEncodingErr when one of them has no converter, memFullErr.
OSStatus CreateUnicodeToTextRunInfoByEncoding(ItemCount count, const TextEncoding encodings[],
                                              UnicodeToTextRunInfo* outInfo);
/// The same over the encodings of scripts. With no scripts (count 0): the system script, then every
/// other script that has an installed font family, by script code. Scripts without a converter are
/// refused as above.
OSStatus CreateUnicodeToTextRunInfoByScriptCode(ItemCount count, const ScriptCode scripts[],
                                                UnicodeToTextRunInfo* outInfo);
/// Frees the converter and clears the reference; paramErr for null.
OSStatus DisposeUnicodeToTextRunInfo(UnicodeToTextRunInfo* info);

/// Converts UTF-16 (lengths in bytes) to text and its encoding runs. With kUnicodeTextRunMask each text
/// element (a surrogate pair, or a character with its combining marks) goes to the first listed encoding
/// that holds it, or stays in the current one under kUnicodeKeepSameEncodingMask while that holds it;
/// without it the whole text goes to the first encoding that holds all of it, else to the one that holds
/// the most. An element no listed encoding holds is written with the current encoding's fallbacks
/// (kUnicodeUseFallbacksMask; status kTECUsedFallbacksStatus) or stops the conversion with
/// kTECUnmappableElementErr. kTECOutputBufferFullStatus when the output is full, kTECArrayFullErr when
/// the runs are; the counts always cover what was done. Offsets are not supported (paramErr).
OSStatus ConvertFromUnicodeToTextRun(UnicodeToTextRunInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                     OptionBits controlFlags, ItemCount offsetCount, const ByteOffset offsetArray[],
                                     ItemCount* outOffsetCount, ByteOffset outOffsetArray[],
                                     ByteCount outputBufferLength, ByteCount* outInputRead,
                                     ByteCount* outOutputLength, LogicalAddress outText, ItemCount runBufferLength,
                                     ItemCount* outRunCount, TextEncodingRun outRuns[]);
/// The same with the runs given as scripts.
OSStatus ConvertFromUnicodeToScriptCodeRun(UnicodeToTextRunInfo info, ByteCount unicodeLength,
                                           const UniChar unicode[], OptionBits controlFlags, ItemCount offsetCount,
                                           const ByteOffset offsetArray[], ItemCount* outOffsetCount,
                                           ByteOffset outOffsetArray[], ByteCount outputBufferLength,
                                           ByteCount* outInputRead, ByteCount* outOutputLength,
                                           LogicalAddress outText, ItemCount runBufferLength,
                                           ItemCount* outRunCount, ScriptCodeRun outRuns[]);
