// One FONT record (0x0031): its text style values for the host and the
// installed font the host matched to its name. See MS-XLS 2.4.122.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

class ExFont {
public:
    // From the record's first 14 bytes (height, options, colour, weight,
    // escapement, underline, family, character set); a shorter record
    // leaves the missing values 0.
    ExFont(const UInt8* data, size_t length);

    // Asks the host for the font of the name (through the font service) as
    // the font at the 1-based position of the list; the answer decides the
    // font's wanted encoding. Throws the service's error.
    void ResloveFont(SInt16 position, const std::vector<UniChar>& name);


    UInt32 GetWantedEncoding() const { return mWantedEncoding; }
    UInt32 GetFace() const { return mFace; }
    SInt16 GetFontNumber() const { return mFontNumber; }
    SInt16 GetSize() const { return mSize; } // tenths of a point
    UInt16 GetColorIndex() const { return mColorIndex; }
    bool IsSymbol() const { return mSymbol; }

private:
    UInt32 mWantedEncoding = 0x0500;
    UInt32 mFace = 0;
    SInt16 mFontNumber = 0;
    SInt16 mSize = 0;
    UInt16 mColorIndex = 0;
    UInt8 mFamily = 0;
    UInt8 mCharset = 0;
    bool mSymbol = false;
};
