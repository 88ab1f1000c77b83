// A cell's UTF-16 text in the one encoding a text file is written in: UTF-8,
// which holds every character, or a code page, where what it lacks becomes '?'
// and the text counts as having lost characters. A file has no style runs to
// say which bytes are in which code page, so it keeps to one.
#pragma once

#include "toolbox/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace grix::text {
class TextCodec;
}

class SVTextEncoder {
public:
    SVTextEncoder();
    ~SVTextEncoder();
    SVTextEncoder(const SVTextEncoder&) = delete;
    SVTextEncoder& operator=(const SVTextEncoder&) = delete;

    /// UTF-8, or a code page the toolbox converts; any other throws kTextUnsupportedEncodingErr.
    void SetEncoding(UInt32 encoding);
    /// "UTF-8", "Windows Latin 1", ...
    std::string EncodingName() const;

    /// The text in the encoding, replacing Bytes(); a lone surrogate is lost too (U+FFFD in UTF-8).
    void Convert(const UniChar* units, UInt32 count);
    const std::vector<UInt8>& Bytes() const { return mBytes; }
    bool Lost() const { return mLost; }

    /// The columns a text takes when padded: a character one, an East Asian wide one two.
    static UInt32 Columns(const UniChar* units, UInt32 count);
    /// The units of the longest start of the text, cut between characters, that takes at most
    /// inColumns columns; outColumns, the columns it takes.
    static UInt32 FittingUnits(const UniChar* units, UInt32 count, UInt32 inColumns, UInt32& outColumns);

private:
    void ConvertToUTF8(const UniChar* units, UInt32 count);
    void ConvertToCodePage(const UniChar* units, UInt32 count);

    UInt32 mEncoding;
    std::unique_ptr<grix::text::TextCodec> mCodec; // null for UTF-8
    std::vector<UInt8> mBytes;
    bool mLost = false;
};
