// A sheet's cell texts: for each distinct content one entry holding the
// display text, the formula and, when the importer sent one, the value with
// its number format. Texts are UTF-16 when the application draws Unicode
// (decided once, at construction), else 8-bit in the Mac encoding of the
// cell's font.
//
// Entries are packed one after another in large blocks, with one offset per
// entry; a sheet of millions of short texts costs little more than its
// characters. In Unicode mode an entry whose characters all lie below U+0100
// keeps one byte per character (compact); any other keeps UTF-16 (wide).
// Entry layout:
//   short form  byte n < 0x80, then n bytes: a text of n units, nothing else;
//   long form   byte 0x80 | kinds, a zero byte when wide, u32 text length,
//               [u32 formula length], [u32 format length] (lengths in units),
//               text, [formula], [14-byte number block {u32 format flags,
//               8-byte value, u8 kind, u8 decimals}, format text].
// A wide entry starts on an even offset, so its units are aligned.
#pragma once

#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "framework/core/LArray.h"
#include "model/SVHashIndex.h"
#include "protocol/SVCellRecords.h"

#include <memory>
#include <utility>
#include <vector>

constexpr UInt32 kSVNumberBlockSize = 14;

// One stored entry as it lies in storage. Lengths are in units: one byte each unless wide.
struct SVTextEntry {
    const UInt8* text;
    UInt32 textLength;
    const UInt8* formula;
    UInt32 formulaLength;
    const UInt8* number; // the 14-byte number block, null without a value
    const UInt8* format;
    UInt32 formatLength;
    bool wide; // UTF-16 units (Unicode mode only)
};

// The converters of the encodings a sheet meets, kept for every later text.
class SVTextConverters {
public:
    /// Throw the converter's error when the encoding has none.
    CEncToUnicode& ToUnicode(TextEncoding inEncoding);
    CUnicodeToEnc& FromUnicode(TextEncoding inEncoding);

private:
    template <class Converter>
    using Cache = std::vector<std::pair<TextEncoding, std::unique_ptr<Converter>>>;
    template <class Converter>
    static Converter& Find(Cache<Converter>& ioCache, TextEncoding inEncoding);

    Cache<CEncToUnicode> mToUnicode;
    Cache<CUnicodeToEnc> mFromUnicode;
};

class SVTextList {
public:
    SVTextList();
    ~SVTextList();
    SVTextList(const SVTextList&) = delete;
    SVTextList& operator=(const SVTextList&) = delete;

    /// The index of the entry for the cell's content (shared with equal contents); 0 when there is
    /// nothing to store. A value record alone is kept too, with empty text and formula.
    ArrayIndexT AddText(const SVFCellText& inText);
    bool IsUnicode() const { return mUnicode; }
    UInt32 GetCount() const { return UInt32(mOffsets.size()); }
    /// The bytes of the stored entries, without the storage's own.
    size_t GetTextBytes() const { return mTextBytes; }
    /// The entry as stored; false for 0 or an index past the end.
    bool GetEntry(long inIndex, SVTextEntry& outEntry) const;
    SVTextConverters& GetConverters() { return mConverters; }

    // Unicode mode; an invalid index gives null and 0. A compact entry's text is widened into a
    // buffer of the list, valid until the next call of the same reader.
    const UniChar* GetUniTextPtr(long inIndex, unsigned long& outLength) const;
    const UniChar* GetUniFormulaPtr(long inIndex, unsigned long& outLength) const;
    /// The number block, followed by the UTF-16 format text of outLength units; null without a value.
    const UInt8* GetNumberAndUniFormat(long inIndex, unsigned long& outLength) const;

    // 8-bit mode, lengths in bytes; pointers into storage, valid while the list is unchanged.
    const UInt8* GetTextPtr(long inIndex, unsigned long& outLength) const;
    const UInt8* GetFormulaPtr(long inIndex, unsigned long& outLength) const;
    const UInt8* GetNumberAndFormat(long inIndex, unsigned long& outLength) const;

private:
    // One part of a text being stored: one byte a unit, or UTF-16 once a unit needs it.
    struct Part {
        std::vector<UInt8> bytes;
        bool wide = false;
        void Clear()
        {
            bytes.clear();
            wide = false;
        }
        UInt32 Units() const { return UInt32(wide ? bytes.size() / 2 : bytes.size()); }
        void Widen();
    };
    enum PartKind { kText, kFormula, kFormat, kPartCount };

    void BuildUnicode(const SVFCellText& inText);
    void BuildMacEncoding(const SVFCellText& inText);
    void UnicodePart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, Part& outPart);
    void MacPart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, TextEncoding inTarget, bool inSymbol,
        Part& outPart);
    // The entry of the built parts in mEntry; false when there is nothing to store.
    bool Encode(const SVFCellAltData* inValue);
    const UInt8* EntryAt(ArrayIndexT inIndex) const;
    static size_t EntrySize(const UInt8* inEntry);
    // Copies the entry into storage and returns its offset. Throws memFullErr.
    UInt32 Store(const UInt8* inEntry, size_t inSize, bool inWide);
    // A compact part widened into the reader's buffer (or the stored units of a wide one).
    const UniChar* UnitsOf(const UInt8* inPart, UInt32 inLength, bool inWide, PartKind inKind) const;

    bool mUnicode;
    SVTextConverters mConverters;
    // Storage: blocks of kBlockSize bytes addressed by offset (block number << kBlockShift | position);
    // an entry larger than a block gets blocks of its own.
    std::vector<std::unique_ptr<UInt8[]>> mOwnedBlocks;
    std::vector<UInt8*> mBlockStarts; // per block number
    UInt32 mNextOffset = 0;           // where the next entry goes in the open block
    UInt32 mOpenBlockEnd = 0;
    std::vector<UInt32> mOffsets;     // per entry, in index order
    size_t mTextBytes = 0;
    SVHashIndex mIndex;
    // Scratch space reused for every text, so adding one allocates only when it is new.
    Part mParts[kPartCount];
    std::vector<UInt8> mConverted;
    std::vector<UInt8> mEntry;
    mutable std::vector<UniChar> mWidened[kPartCount];
};
