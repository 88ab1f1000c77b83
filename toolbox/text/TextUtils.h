// Text Utilities: case conversion, diacritics and comparison of 8-bit text
// in a script's encoding. Roman text sorts in the Mac Roman order: letters by
// their base letter whatever their case and accents, then accents, then case
// (upper before lower).
#pragma once

#include "toolbox/MacTypes.h"

// CharacterByteType results.
constexpr short smSingleByte = 0;
constexpr short smFirstByte = -1;
constexpr short smLastByte = 1;

/// What the byte at textOffset is in 8-bit text of the script, walking from the start: smSingleByte,
/// smFirstByte (a double-byte character's first byte) or smLastByte (its second).
short CharacterByteType(Ptr textBuf, short textOffset, ScriptCode script);
/// Lower-cases len bytes in place by the rules of the script (smSystemScript/smCurrentScript: Roman);
/// double-byte characters stay as they are.
void LowercaseText(Ptr textPtr, short len, ScriptCode script);
/// Upper-cases len bytes in place, like LowercaseText.
void UppercaseText(Ptr textPtr, short len, ScriptCode script);
/// Removes accents in place (é becomes e) where the script has the plain letter.
void StripDiacritics(Ptr textPtr, short len, ScriptCode script);
/// UppercaseText and StripDiacritics in one pass.
void UppercaseStripDiacritics(Ptr textPtr, short len, ScriptCode script);

/// Sort order of two Roman texts: base letters first, then accents, then case; -1, 0 or 1.
/// The itl2 handle is ignored (null is the normal value).
short CompareText(const void* aPtr, const void* bPtr, short aLen, short bLen, Handle itl2Handle);
/// 0 when the texts are identical for sorting, 1 otherwise.
short IdenticalText(const void* aPtr, const void* bPtr, short aLen, short bLen, Handle itl2Handle);
/// Order of two Pascal strings, each in its script (scripts compare by code first); -1, 0 or 1.
short StringOrder(ConstStr255Param aStr, ConstStr255Param bStr, ScriptCode aScript, ScriptCode bScript,
                  LangCode aLang, LangCode bLang);
/// Order of two Roman Pascal strings by base letters, then by accents and case as the flags ask; -1, 0 or 1.
short RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);
/// True when the Roman Pascal strings are equal, ignoring case and accents unless the flags ask.
Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);
