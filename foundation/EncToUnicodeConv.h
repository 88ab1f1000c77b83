// One byte of an encoding to one UTF-16 unit.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

class EncToUnicodeConv {
public:
    // Throws LException with the converter's error when the encoding has no converter.
    explicit EncToUnicodeConv(TextEncoding encoding);
    virtual ~EncToUnicodeConv();

    EncToUnicodeConv(const EncToUnicodeConv&) = delete;
    EncToUnicodeConv& operator=(const EncToUnicodeConv&) = delete;

    // The UTF-16 unit of the byte; '?' when the byte gives none (a shift byte). Any status other
    // than noErr, fallbacks included, is thrown.
    UInt16 Translate(UInt8 byte);

private:
    TextToUnicodeInfo mConverter = nullptr;
    UniChar mOutput = 0;
};
