// A sheet's cell texts: entries holding a display text, a formula and, for
// rows, columns and text boxes, the value with its number format (a cell's
// value stays with the cell, SVCellList). Texts are UTF-16 when the
// application draws Unicode (decided once, at construction), else 8-bit in
// the Mac encoding of the cell's font.
//
// Entries are appended in the order they come, packed one after another in
// large blocks; an entry's index is its offset in storage + 1, so there is no
// table of offsets. Equal texts share an entry only where that is cheap to
// see: a text equal to one stored lately (a small cache of recent entries)
// takes that entry, any other a new one; number formats, which are few,
// always share theirs. In Unicode mode an entry whose
// characters all lie below U+0100 keeps one byte per character (compact);
// any other keeps UTF-16 (wide).
// Entry layout:
//   short form  byte n < 0x80, then n bytes: a text of n units, nothing else;
//   long form   byte 0x80 | kinds, a zero byte when wide, u32 text length,
//               [u32 formula length] (lengths in units), text, [formula],
//               [18-byte number block {u32 format flags, 8-byte value,
//               u8 kind, u8 decimals, s32 format entry}].
// A wide entry starts on an even offset, so its units are aligned.
#pragma once

#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "framework/core/LArray.h"
#include "model/SVCellData.h"
#include "model/SVHashIndex.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/memory/LargeBlock.h"

#include <memory>
#include <utility>
#include <vector>

// One stored entry as it lies in storage. Lengths are in units: one byte each unless wide.
struct SVTextEntry {
    const UInt8* text;
    UInt32 textLength;
    const UInt8* formula;
    UInt32 formulaLength;
    bool wide;           // UTF-16 units (Unicode mode only)
    const UInt8* number; // the number block, null without a value
};

// The converters of the encodings a sheet meets, kept for every later text.
class SVTextConverters {
public:
    /// Throw the converter's error when the encoding has none.
    CEncToUnicode& ToUnicode(TextEncoding inEncoding);
    CUnicodeToEnc& FromUnicode(TextEncoding inEncoding);
    /// The byte table of the encoding's converter to Unicode (CEncToUnicode::ByteTable); the
    /// last one asked for is kept at hand, as most cells of a sheet come in one encoding.
    const ConversionTable& ByteTable(TextEncoding inEncoding)
    {
        if (!mLastTable || mLastTableEncoding != inEncoding)
            KeepTable(inEncoding);
        return *mLastTable;
    }
    /// Whether the encoding's byte table maps every ASCII byte to itself (most do).
    bool KeepsAscii(TextEncoding inEncoding)
    {
        ByteTable(inEncoding);
        return mLastTableKeepsAscii;
    }

private:
    void KeepTable(TextEncoding inEncoding);
    template <class Converter>
    using Cache = std::vector<std::pair<TextEncoding, std::unique_ptr<Converter>>>;
    template <class Converter>
    static Converter& Find(Cache<Converter>& ioCache, TextEncoding inEncoding, bool& outAdded);

    Cache<CEncToUnicode> mToUnicode;
    Cache<CUnicodeToEnc> mFromUnicode;
    const ConversionTable* mLastTable = nullptr; // of a converter in mToUnicode
    TextEncoding mLastTableEncoding = 0;
    bool mLastTableKeepsAscii = false;
};

class SVTextList {
public:
    SVTextList();
    ~SVTextList();
    SVTextList(const SVTextList&) = delete;
    SVTextList& operator=(const SVTextList&) = delete;

    /// The entry of the text, formula and value (its format text an entry of its own, AddFormat);
    /// 0 when there is nothing to store. A value record alone is kept too, with empty text and formula.
    ArrayIndexT AddText(const SVFCellText& inText);
    /// The entry of the text and formula alone, for a cell, whose value the cell list keeps; 0 without
    /// either, unless the cell has a value (an empty entry then).
    ArrayIndexT AddDisplayText(const SVFCellText& inText);
    /// The entry of the value's number-format text, converted as the cell's text is; 0 without one.
    /// Equal formats share one entry.
    ArrayIndexT AddFormat(const SVFCellText& inText);
    bool IsUnicode() const { return mUnicode; }
    /// The number of entries stored (indexes are offsets, not counted from 1 to this).
    UInt32 GetCount() const { return mCount; }
    /// The bytes of the stored entries, without the storage's own.
    size_t GetTextBytes() const { return mTextBytes; }
    /// The entry as stored; false for 0 or an index past the end. Any other index must be one the
    /// list gave.
    bool GetEntry(long inIndex, SVTextEntry& outEntry) const;
    /// The value an entry of AddText holds; false without one (or for an invalid index).
    bool GetValue(long inIndex, SVStoredValue& outValue) const;
    SVTextConverters& GetConverters() { return mConverters; }

    // Unicode mode; an invalid index gives null and 0. A compact entry's text is widened into a
    // buffer of the list, valid until the next call of the same reader.
    const UniChar* GetUniTextPtr(long inIndex, unsigned long& outLength) const;
    const UniChar* GetUniFormulaPtr(long inIndex, unsigned long& outLength) const;

    // 8-bit mode, lengths in bytes; pointers into storage, valid while the list is unchanged.
    const UInt8* GetTextPtr(long inIndex, unsigned long& outLength) const;
    const UInt8* GetFormulaPtr(long inIndex, unsigned long& outLength) const;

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
    // A format text as an importer sent it, and the entry it gave.
    struct SentFormat {
        TextEncoding encoding = 0;
        TextEncoding target = 0;
        std::vector<UInt8> bytes;
        ArrayIndexT index = 0;
    };
    // A recent entry: its index and the whole hash of its bytes, so a slot that only shares
    // the hash's top bits is passed over without reaching into storage.
    struct RecentEntry {
        ArrayIndexT index;
        UInt32 hash;
    };

    void BuildParts(const SVFCellText& inText);
    void UnicodePart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, Part& outPart);
    void MacPart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, TextEncoding inTarget, bool inSymbol,
        Part& outPart);
    static TextEncoding MacTarget(const SVFCellText& inText);
    // A text without formula or value that needs at most kShortMax bytes, converted straight into
    // storage; false (nothing stored) when it takes the general way.
    bool StoreShortText(const SVFCellText& inText, ArrayIndexT& outIndex);
    // Texts share an entry stored lately; formats any equal one (there are few).
    enum Sharing { kShareRecent, kShareFormats };
    // The entry of the parts, with the value's block when inValue is not null.
    ArrayIndexT StoreParts(
        Part& ioText, Part& ioFormula, const SVFCellAltData* inValue, ArrayIndexT inFormat, Sharing inSharing);
    static void Encode(const Part& inText, const Part& inFormula, const SVFCellAltData* inValue, ArrayIndexT inFormat,
        bool inWide, UInt8* outEntry);
    // Where an entry of inSize bytes (at most a block) goes at the end of storage, opening a block
    // when the open one is full. Nothing is stored until Keep or Commit. Throws memFullErr.
    UInt8* Room(size_t inSize, bool inWide);
    // Room's way when the entry does not fit: a new block opened, its start.
    UInt8* OpenBlock();
    // The entry written at Room: an equal entry's index, or its own.
    ArrayIndexT Keep(const UInt8* inEntry, size_t inSize);
    ArrayIndexT KeepFormat(const UInt8* inEntry, size_t inSize);
    ArrayIndexT Commit(size_t inSize);
    // An entry larger than a block, in blocks of its own. Throws memFullErr.
    ArrayIndexT StoreLarge(const UInt8* inEntry, size_t inSize);
    UInt8* NewBlock(size_t inBytes, bool inHuge);
    bool IsStored(long inIndex) const;
    const UInt8* EntryAt(ArrayIndexT inIndex) const;
    static size_t EntrySize(const UInt8* inEntry);
    // A compact part widened into the reader's buffer (or the stored units of a wide one).
    const UniChar* UnitsOf(const UInt8* inPart, UInt32 inLength, bool inWide, PartKind inKind) const;

    bool mUnicode;
    SVTextConverters mConverters;
    // Storage: blocks of kBlockSize bytes addressed by offset (block number << kBlockShift | position);
    // an entry larger than a block gets blocks of its own.
    typedef std::unique_ptr<UInt8[], LargeBlock::Free> OwnedBlock;
    std::vector<OwnedBlock> mOwnedBlocks;
    std::vector<UInt8*> mBlockStarts; // per block number
    std::vector<UInt32> mBlockUsed;   // per block number, the bytes its entries take
    UInt32 mOpenBlock = 0;
    UInt32 mNextOffset = 0;           // where the next entry goes in the open block
    UInt32 mOpenBlockEnd = 0;
    UInt32 mCount = 0;
    size_t mTextBytes = 0;
    std::unique_ptr<RecentEntry[]> mRecent;
    unsigned mRecentBits = 0;
    SVHashIndex mFormatIndex; // of the format entries
    SentFormat mSentFormats[8];
    size_t mNextSentFormat = 0;
    // Scratch space reused for every text, so adding one allocates only when it is new.
    Part mParts[kPartCount];
    std::vector<UInt8> mConverted;
    std::vector<UInt8> mEntry;
    mutable std::vector<UniChar> mWidened[kPartCount];
};
