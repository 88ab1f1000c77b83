// Static helpers the Excel readers and the number-format engine share:
// RK numbers, code pages, digit widths, widening 8-bit text to UTF-16 and
// parsing UTF-16 digit strings.
#pragma once

#include "toolbox/text/TextEncoding.h"

class ExUtils {
public:
    // Decodes an RK number into value. True when it was an integer without
    // the /100 flag; rk then holds that integer.
    static bool NumFromRk(SInt32& rk, double& value);
    // The platform text encoding of a Windows code page (Windows Latin 1 when unknown).
    static void CodePageToEncoding(UInt16 codePage, UInt32& encoding);
    // Average width of the digits '0' to '9' in pixels, as QuickDraw measures
    // them in the font, size and face (low byte).
    static double GetCharWidth(SInt16 fontNumber, SInt16 size, UInt32 face);
    // Widens the first count bytes of the handle (count 0: all) in place to
    // UTF-16 units of the same values, growing it; throws the Memory Manager error.
    static void U8ToU16(Handle h, SInt32 count);
    // A new zero-terminated UTF-16 copy of a zero-terminated 8-bit string,
    // one unit per byte; deletes the old array and clears the pointer.
    static UniChar* PtrU8ToU16(char*& string);
    // The system's text encoding (Mac Roman here); noErr.
    static OSStatus GetSystemTextEncoding(UInt32* encoding);
    // Units before the zero unit; 0 for null. Stops at 65535.
    static UInt16 Bxstrlen(const UniChar* text);
    // The magnitude of the number at the start of text in the base, with the
    // sign in sign (-1 after a leading zero - 3, that is '-').
    static UInt64 Bnumxstr(const UniChar* text, UInt16 base, UInt16 zero, SInt16& sign);
    // The signed decimal number at the start of text (low 32 bits).
    static SInt32 xchar2int(const UniChar* text);
};
