// The tokenizer of delimited text: reads 8-bit units, or UTF-16 units after a
// byte-order mark, from a stream and tells column and row delimiters from
// ordinary characters. A comma, a semicolon or a tab as column delimiter turns
// on quoting: a quote at the start of a field opens a quoted field.
#pragma once

#include "framework/core/LStream.h"
#include "toolbox/text/TextEncoding.h"

#include <array>
#include <memory>

class SVDelimTextStream {
public:
    enum EFound : SInt32 {
        found_Character = 0,
        found_ColumnDelimiter = 1,
        found_RowDelimiter = 2
    };

    // Reads the byte-order mark: a UTF-16 one makes the encoding kUnicodeEncoding, a UTF-8 one
    // kUTF8Encoding. Without one the encoding holds for the whole file: a 16-bit Unicode encoding
    // reads it as big-endian UTF-16, any other as 8-bit text. The source must outlive the
    // tokenizer.
    SVDelimTextStream(LStream& source, ConstStr31Param column, ConstStr31Param row, UInt32 encoding);

    // False at the end of the data (or on a read error). Otherwise the next
    // character and what it is (GetFound).
    bool NextChar(UInt16& outChar);
    EFound GetFound() const { return mFound; }
    // The ordinary characters of 8-bit text that come next, as many as the read buffer holds:
    // none of them starts a delimiter, a line break or a quote, nor is a NUL byte of UTF-8 text
    // (which NextChar gives alone), so a field's text is taken a run at a time. The run stays
    // valid until the next call; 0 for UTF-16 text.
    size_t NextRun(const UInt8*& outRun);

    bool IsTwoByte() const { return mTwoByte; }
    bool IsUTF8() const { return mEncoding == kUTF8Encoding; }
    UInt32 GetEncoding() const { return mEncoding; }
    // Bytes consumed so far, the byte-order mark included.
    SInt64 GetOffset() const { return mBase + SInt64(mPos); }

    // The encoding of UTF-16 text handed to the host.
    static constexpr UInt32 kUnicodeEncoding = 256;
    // Unicode in UTF-8.
    static constexpr UInt32 kUTF8Encoding = kTextEncodingUTF8;

private:
    typedef std::array<UInt16, 32> Delimiter; // [0] the length, then the characters

    static void Widen(ConstStr31Param source, Delimiter& out);
    static bool IsLineBreak(const Delimiter& delimiter);

    bool ReadUnit(UInt16& outUnit);
    void Refill();
    bool StartsLineBreak(UInt16 unit);
    bool MatchRest(const Delimiter& delimiter, UInt16 first);
    // What the unit just read starts, its delimiter's other units consumed.
    EFound FindDelimiter(UInt16 unit);

    LStream& mSource;
    Delimiter mColumn {};
    Delimiter mRow {};
    bool mColumnIsLineBreak = false;
    bool mRowIsLineBreak = false;
    bool mQuoteMode = false;
    bool mInsideQuotes = false;
    bool mAtFieldStart = true; // nothing of the current field read yet
    bool mTwoByte = false;
    bool mLittleEndian = false;
    bool mSourceEnded = false;
    UInt32 mEncoding;
    EFound mFound = found_Character;
    // Units below 256 that may start a delimiter, a line break or a quote;
    // all others are ordinary characters without further tests.
    std::array<bool, 256> mSpecial {};
    // The column delimiter is one unit that starts no line break: found without a search.
    bool mSingleColumnUnit = false;

    // Read-ahead buffer: bytes [mPos, mEnd) are unread; mBase is the stream
    // offset of mBuffer[0]. Refilled early so a delimiter test can look ahead
    // and rewind inside the buffer.
    static constexpr size_t kBufferSize = 64 * 1024;
    static constexpr size_t kLookAhead = 160; // covers a quote, 31 delimiter units and CR LF
    std::unique_ptr<UInt8[]> mBuffer;
    size_t mPos = 0;
    size_t mEnd = 0;
    SInt64 mBase = 0;
};
