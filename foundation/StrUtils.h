// Pascal and C strings, string-list and error texts, numbers as text.
// Pascal strings made here are followed by a zero byte, so a Pascal buffer
// needs 257 bytes (StrBuf): length byte, up to 255 characters, the zero.
// A null buffer means the function's own scratch buffer, overwritten by the
// next call that uses it.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

typedef unsigned char StrBuf[257];

// Room for the longest Bstrnum text: a sign, 64 binary digits and the zero.
constexpr size_t kNumberTextSize = 67;

/// Characters of a Pascal string and a terminating zero into c.
char* strP2C(char* c, const unsigned char* p);
/// Pascal string of a C string (at most 255 characters are taken), zero after.
unsigned char* strC2P(unsigned char* p, const char* c);
/// Copies source (at most limit characters when limit is not 0).
unsigned char* strCpy(unsigned char* destination, const unsigned char* source, SInt16 limit);
/// Appends source (at most limit characters when not 0); never past 255 characters.
unsigned char* strCat(unsigned char* destination, const unsigned char* source, SInt16 limit);
/// Appends one character unless the string holds 255.
unsigned char* strChr(unsigned char* destination, unsigned char character);
/// Item index of 'STR#' listID (empty when missing) into buffer or the scratch.
unsigned char* strGet(unsigned char* buffer, SInt16 listID, SInt16 index);
/// The message text of an error code from 'errs' 10000; empty when none.
unsigned char* strErr(unsigned char* buffer, SInt16 error);
/// The same for any code a run or an exception carries: a 16-bit one as strErr gives it, a
/// four-character one ('nilP', 'asrt') from the entries 'errs' 10000 keeps for them. The one source
/// of the words the alerts and grix-convert give a code.
unsigned char* strErrCode(unsigned char* buffer, SInt32 error);
/// value as text in radix (2 to 36; others count as 10), digits from zeroChar; unsigned when the flag is not 0.
unsigned char* numStr(UInt32 value, unsigned char* buffer, SInt16 radix, SInt16 zeroChar, SInt16 unsignedFlag);
/// value as exactly width decimal characters, '0'-filled, no terminator; high digits dropped when too narrow.
void strNum(char* buffer, UInt32 value, SInt16 width, SInt16 unsignedFlag);
void BlockFill(void* pointer, UInt8 byte, long count);
SInt16 Swap(SInt16* value);
UInt16 Swap(UInt16* value);
SInt32 Swap(SInt32* value);
UInt32 Swap(UInt32* value);
/// Copies source with its zero to destination; returns the address of that zero.
char* X_strcat(char* destination, const char* source);
SInt32 Min(SInt32 a, SInt32 b);
/// Units before the terminating zero unit.
UInt32 xstrlen(const UniChar* text);

namespace TUtils {
/// Same length and characters (case-sensitive).
bool PStringsEqual(const unsigned char* a, const unsigned char* b);
}

// C-string kit
/// vsnprintf into buffer (size bytes) or, when buffer is null, the scratch C string.
char* Bprint(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
/// The application's localized string of the key ('LStr' resource key; the key's digits when none),
/// at most 254 characters and a zero; buffer (255 bytes) unchanged on failure.
char* Bstrget(char* buffer, SInt16 key);
/// Sort order ignoring diacritical marks, and case unless caseSensitive: -1, 0 or 1; -1 for a null string.
SInt16 Bstrcmp(const char* a, const char* b, bool caseSensitive);
unsigned char* BstrC2P(unsigned char* p, const char* c);
/// 64-bit numStr into a C string (kNumberTextSize bytes); unsigned only when the flag is exactly 1.
char* Bstrnum(char* buffer, UInt64 value, SInt16 radix, SInt16 zeroChar, SInt16 unsignedFlag);
/// Signed decimal.
char* Bstrnum(UInt64 value, char* buffer);
