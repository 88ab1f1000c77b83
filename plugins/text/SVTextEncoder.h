// A cell's UTF-16 text in the one encoding a text file is written in: UTF-8,
// which holds every character, or a code page, where what it lacks becomes '?'
// and the text counts as having lost characters. A file has no style runs to
// say which bytes are in which code page, so it keeps to one. No NUL is
// written (readers take a file with one for binary data): U+0000 is lost too.
// A UTF-16 file's text is converted to UTF-8 as well, and becomes UTF-16 only
// on its way to the file (SVUTF16Output), so delimiters, quotes and padding
// stay single bytes until then.
#pragma once

#include "toolbox/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace grix::text {
class TextCodec;
enum class CodecStop;
}

class SVTextEncoder {
public:
    SVTextEncoder();
    ~SVTextEncoder();
    SVTextEncoder(const SVTextEncoder&) = delete;
    SVTextEncoder& operator=(const SVTextEncoder&) = delete;

    /// UTF-8, UTF-16 (16-bit Unicode) or a code page the toolbox converts; any other throws
    /// kTextUnsupportedEncodingErr.
    void SetEncoding(UInt32 encoding);
    /// The code page, converted by the codec given (the toolbox's, or one that stands for it).
    void SetCodePage(UInt32 encoding, std::unique_ptr<grix::text::TextCodec> codec);
    /// "UTF-8", "Windows Latin 1", ...
    std::string EncodingName() const;
    bool IsUTF8() const { return !mCodec && !mUTF16; }
    /// The file is UTF-16, made of the UTF-8 text Convert gives.
    bool IsUTF16() const { return mUTF16; }
    bool IsCodePage() const { return mCodec != nullptr; }

    /// The text in the encoding, replacing Bytes(); a lone surrogate and U+0000 are lost too
    /// (U+FFFD in UTF-8). Each character is converted once.
    void Convert(const UniChar* units, UInt32 count);
    const std::vector<UInt8>& Bytes() const { return mBytes; }
    bool Lost() const { return mLost; }

    /// The columns a text takes when padded: a character one, a wide or fullwidth one or an emoji two.
    static UInt32 Columns(const UniChar* units, UInt32 count);
    /// The units of the longest start of the text, cut between characters, that takes at most
    /// inColumns columns; outColumns, the columns it takes.
    static UInt32 FittingUnits(const UniChar* units, UInt32 count, UInt32 inColumns, UInt32& outColumns);

private:
    void ConvertToUTF8(const UniChar* units, UInt32 count);
    void ConvertToCodePage(const UniChar* units, UInt32 count);
    // Whether the code page gives the character back from what it writes for it alone.
    bool ReadsBack(UniChar unit);
    // A NUL, a lone surrogate or a character the code page was found to lack: no codec call needed.
    bool IsKnownLost(const UniChar* units, UInt32 count, UInt32 at, UInt32& outLength) const;
    // The codec's conversion from ioIn into mBytes at ioWritten, which grows as needed.
    grix::text::CodecStop Encode(const UniChar*& ioIn, const UniChar* inEnd, size_t& ioWritten);
    // The '?'s as the codec writes them; true when each is the byte '?'.
    bool WriteQuestionMarks(UInt32 count, size_t& ioWritten);

    UInt32 mEncoding;
    std::unique_ptr<grix::text::TextCodec> mCodec; // null for UTF-8 and UTF-16
    bool mUTF16 = false;
    std::vector<UInt64> mLacked; // a bit for each BMP character the code page lacks, found so far
    UInt32 mStopControls = 0;    // a bit for each control that ends a window: NUL, and those lacked
    std::vector<UInt8> mBytes;
    bool mLost = false;
};
