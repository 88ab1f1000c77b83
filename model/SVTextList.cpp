#include "model/SVTextList.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVHash.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr UInt8 kLongForm = 0x80;
constexpr UInt8 kWide = 0x01;
constexpr UInt8 kHasFormula = 0x02;
constexpr UInt8 kHasNumber = 0x04;
constexpr UInt32 kShortMax = 0x7F;
constexpr size_t kNumberBlockSize = 18;

constexpr UInt32 kBlockShift = 21; // a huge page a block
constexpr UInt32 kBlockSize = UInt32(1) << kBlockShift;
constexpr UInt32 kBlockMask = kBlockSize - 1;
// An index is an offset + 1 and must stay a positive 31-bit number.
constexpr size_t kMaxBlocks = (size_t(1) << (31 - kBlockShift)) - 1;

// Recent entries, by a quick hash of their bytes: enough to catch the texts a sheet repeats
// within some thousands of cells (the cell above, a column of few values) while staying in
// cache. The table starts small and grows with the list, so small sheets stay small.
constexpr unsigned kFirstRecentBits = 8;
constexpr unsigned kMaxRecentBits = 12;

// A sheet meets few encodings; more than this and the oldest converter goes.
constexpr size_t kMaxConverters = 8;

const UniChar kNoUnits[1] = {0};

UInt32 LoadU32(const UInt8* inBytes)
{
    UInt32 value;
    std::memcpy(&value, inBytes, sizeof value);
    return value;
}

bool IsSymbolFont(const SVFCellText& inText)
{
    return inText.runs && inText.runCount > 0 && (inText.runs[0].style.flags & kSVTextSymbolFont);
}

// Not keyed: the recent entries are a cache of fixed size, so texts made to collide only
// miss it and are stored again; nothing grows with the collisions. Most entries are short:
// their bytes are read as one or two overlapping loads, not byte by byte.
UInt32 QuickHash(const UInt8* inBytes, size_t inSize)
{
    const auto load64 = [](const UInt8* inAt) {
        UInt64 word;
        std::memcpy(&word, inAt, 8);
        return word;
    };
    const auto load32 = [](const UInt8* inAt) {
        UInt32 word;
        std::memcpy(&word, inAt, 4);
        return UInt64(word);
    };
    UInt64 hash = UInt64(inSize) * 0x9E3779B97F4A7C15ull;
    UInt64 last;
    if (inSize >= 8) {
        const UInt8* const lastWord = inBytes + inSize - 8;
        for (; inBytes < lastWord; inBytes += 8) {
            hash = (hash ^ load64(inBytes)) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        last = load64(lastWord);
    } else if (inSize >= 4) {
        last = load32(inBytes) << 32 | load32(inBytes + inSize - 4);
    } else {
        last = UInt64(inBytes[0]) << 16 | UInt64(inBytes[inSize / 2]) << 8 | inBytes[inSize - 1];
    }
    hash = (hash ^ last) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 29;
    return UInt32(hash >> 32);
}

// UTF-16 units as bytes: one byte each when every unit fits one, else the units themselves.
// Narrowed in one pass that also sees whether any unit was too wide; texts mostly fit.
void TakeUnits(const UInt8* inUnits, size_t inBytes, std::vector<UInt8>& outBytes, bool& outWide)
{
    const size_t count = inBytes / 2;
    outBytes.resize(count);
    UInt8* const out = outBytes.data();
    UniChar high = 0;
    for (size_t i = 0; i < count; ++i) {
        UniChar unit;
        std::memcpy(&unit, inUnits + 2 * i, 2);
        high |= unit;
        out[i] = UInt8(unit);
    }
    outWide = high > 0xFF;
    if (outWide)
        outBytes.assign(inUnits, inUnits + count * 2);
}

} // namespace

template <class Converter>
Converter& SVTextConverters::Find(Cache<Converter>& ioCache, TextEncoding inEncoding, bool& outAdded)
{
    outAdded = false;
    for (auto& [encoding, converter] : ioCache) {
        if (encoding == inEncoding)
            return *converter;
    }
    outAdded = true;
    auto converter = std::make_unique<Converter>(inEncoding);
    if (ioCache.size() == kMaxConverters)
        ioCache.erase(ioCache.begin());
    ioCache.emplace_back(inEncoding, std::move(converter));
    return *ioCache.back().second;
}

CEncToUnicode& SVTextConverters::ToUnicode(TextEncoding inEncoding)
{
    bool added;
    // Adding one may drop the oldest converter, and the table kept at hand with it.
    const ConversionTable* const kept = mLastTable;
    mLastTable = nullptr;
    CEncToUnicode& converter = Find(mToUnicode, inEncoding, added);
    if (!added)
        mLastTable = kept;
    return converter;
}

void SVTextConverters::KeepTable(TextEncoding inEncoding)
{
    const ConversionTable& table = ToUnicode(inEncoding).ByteTable();
    bool keepsAscii = true;
    for (unsigned byte = 0; byte < 0x80; ++byte)
        keepsAscii = keepsAscii && table[byte] == byte;
    mLastTable = &table;
    mLastTableEncoding = inEncoding;
    mLastTableKeepsAscii = keepsAscii;
}

CUnicodeToEnc& SVTextConverters::FromUnicode(TextEncoding inEncoding)
{
    bool added;
    return Find(mFromUnicode, inEncoding, added);
}

void SVTextList::Part::Widen()
{
    if (wide)
        return;
    const size_t count = bytes.size();
    bytes.resize(count * 2);
    for (size_t i = count; i-- > 0;) {
        const UniChar unit = bytes[i];
        std::memcpy(bytes.data() + 2 * i, &unit, 2);
    }
    wide = true;
}

SVTextList::SVTextList()
    : mUnicode(SVGlobal::sATSUIAvailable)
{
}

SVTextList::~SVTextList() = default;

ArrayIndexT SVTextList::AddText(const SVFCellText& inText)
{
    try {
        ArrayIndexT index = 0;
        if (!inText.altData && StoreShortText(inText, index))
            return index;
        const ArrayIndexT format = inText.altData ? AddFormat(inText) : 0;
        BuildParts(inText);
        Part& text = mParts[kText];
        Part& formula = mParts[kFormula];
        // A value without text or formula is kept: exporters still need the number.
        if (text.bytes.empty() && formula.bytes.empty() && !inText.altData)
            return 0;
        return StoreParts(text, formula, inText.altData, format, kShareRecent);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

ArrayIndexT SVTextList::AddDisplayText(const SVFCellText& inText)
{
    try {
        ArrayIndexT index = 0;
        if (StoreShortText(inText, index))
            return index;
        BuildParts(inText);
        Part& text = mParts[kText];
        Part& formula = mParts[kFormula];
        // A cell with a value keeps a text of its own, empty or not, so it never shows its row's.
        if (text.bytes.empty() && formula.bytes.empty() && !inText.altData)
            return 0;
        return StoreParts(text, formula, nullptr, 0, kShareRecent);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

ArrayIndexT SVTextList::AddFormat(const SVFCellText& inText)
{
    const SVFCellAltData* value = inText.altData;
    if (!value || !value->formatText || value->formatLength == 0)
        return 0;
    const UInt8* sent = static_cast<const UInt8*>(value->formatText);
    const TextEncoding target = mUnicode ? 0 : MacTarget(inText);
    // Importers send the format with every cell: one sent lately is not converted again.
    for (const SentFormat& known : mSentFormats) {
        if (known.index != 0 && known.encoding == value->formatEncoding && known.target == target
            && known.bytes.size() == value->formatLength && std::memcmp(known.bytes.data(), sent, value->formatLength) == 0)
            return known.index;
    }
    try {
        Part& format = mParts[kFormat];
        if (mUnicode)
            UnicodePart(sent, value->formatLength, value->formatEncoding, format);
        else
            MacPart(sent, value->formatLength, value->formatEncoding, target, false, format);
        ArrayIndexT index = 0;
        if (!format.bytes.empty()) {
            Part none;
            index = StoreParts(format, none, nullptr, 0, kShareFormats);
        }
        SentFormat& known = mSentFormats[mNextSentFormat];
        mNextSentFormat = (mNextSentFormat + 1) % std::size(mSentFormats);
        known.index = 0;
        known.bytes.assign(sent, sent + value->formatLength);
        known.encoding = value->formatEncoding;
        known.target = target;
        known.index = index;
        return index;
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

void SVTextList::BuildParts(const SVFCellText& inText)
{
    Part& text = mParts[kText];
    if (!mUnicode) {
        const TextEncoding target = MacTarget(inText);
        MacPart(inText.text, inText.textLength, inText.textEncoding, target, IsSymbolFont(inText), text);
        MacPart(inText.formula, inText.formulaLength, inText.formulaEncoding, target, false, mParts[kFormula]);
        return;
    }
    text.Clear();
    if (inText.text && inText.textLength > 0) {
        if (!SVUtils::IsTwoByteUnicode(inText.textEncoding) && IsSymbolFont(inText)) {
            // Symbol fonts draw their bytes as they are: each byte is one unit of the same value.
            const UInt8* bytes = static_cast<const UInt8*>(inText.text);
            text.bytes.assign(bytes, bytes + inText.textLength);
        } else {
            UnicodePart(inText.text, inText.textLength, inText.textEncoding, text);
        }
    }
    UnicodePart(inText.formula, inText.formulaLength, inText.formulaEncoding, mParts[kFormula]);
}

// Copies two-byte Unicode as it is, else converts it: bytes the code page maps one by one
// through its table, anything else through the converter kept for the encoding.
void SVTextList::UnicodePart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, Part& outPart)
{
    outPart.Clear();
    if (!inBytes || inLength == 0)
        return;
    const UInt8* bytes = static_cast<const UInt8*>(inBytes);
    if (SVUtils::IsTwoByteUnicode(inEncoding)) {
        TakeUnits(bytes, inLength & ~UInt32(1), outPart.bytes, outPart.wide);
        return;
    }
    CEncToUnicode& converter = mConverters.ToUnicode(inEncoding);
    const ConversionTable& table = converter.ByteTable();
    // Most texts map byte by byte below U+0100: narrowed in one pass that also gathers every
    // unit's bits, so a wide unit or a byte without an entry (0xFFFF) shows at the end.
    outPart.bytes.resize(inLength);
    UInt8* out = outPart.bytes.data();
    UInt16 bits = 0;
    for (UInt32 i = 0; i < inLength; ++i) {
        const UInt16 unit = table[bytes[i]];
        bits |= unit;
        out[i] = UInt8(unit);
    }
    if (bits <= 0xFF)
        return;
    const bool mapped
        = std::none_of(bytes, bytes + inLength, [&](UInt8 byte) { return table[byte] == kNoTableEntry; });
    if (!mapped) {
        mConverted.clear();
        converter.ConvertAppend(reinterpret_cast<const char*>(bytes), inLength, mConverted);
        TakeUnits(mConverted.data(), mConverted.size(), outPart.bytes, outPart.wide);
        return;
    }
    outPart.wide = true;
    outPart.bytes.resize(size_t(inLength) * 2);
    out = outPart.bytes.data();
    for (UInt32 i = 0; i < inLength; ++i)
        std::memcpy(out + 2 * size_t(i), &table[bytes[i]], 2);
}

// 8-bit mode keeps texts in the encoding of the first run's font.
TextEncoding SVTextList::MacTarget(const SVFCellText& inText)
{
    return SVUtils::FontToEncoding((inText.runs && inText.runCount > 0) ? inText.runs[0].style.font : 0);
}

// Mac-encoded bytes are copied; anything else goes through UTF-16 to the target.
// A conversion that gives nothing leaves the part empty.
void SVTextList::MacPart(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, TextEncoding inTarget,
    bool inSymbol, Part& outPart)
{
    outPart.Clear();
    if (!inBytes || inLength == 0)
        return;
    const UInt8* bytes = static_cast<const UInt8*>(inBytes);
    const char* chars = static_cast<const char*>(inBytes);
    if (SVUtils::IsMacintoshEncoding(inEncoding)) {
        outPart.bytes.assign(bytes, bytes + inLength);
    } else if (SVUtils::IsTwoByteUnicode(inEncoding)) {
        if (inSymbol) {
            // A symbol font's units stand for its bytes, as the cell panes draw them.
            for (UInt32 i = 0; i + 1 < inLength; i += 2) {
                UniChar unit;
                std::memcpy(&unit, bytes + i, 2);
                UInt8 byte;
                if (!grix::fonts::SymbolFontByteOf(unit, byte))
                    byte = '?';
                outPart.bytes.push_back(byte);
            }
        } else {
            mConverters.FromUnicode(inTarget).ConvertAppend(chars, inLength & ~UInt32(1), outPart.bytes);
        }
    } else if (inSymbol) {
        outPart.bytes.assign(bytes, bytes + inLength);
    } else {
        mConverted.clear();
        mConverters.ToUnicode(inEncoding).ConvertAppend(chars, inLength, mConverted);
        mConverters.FromUnicode(inTarget).ConvertAppend(
            reinterpret_cast<const char*>(mConverted.data()), mConverted.size(), outPart.bytes);
    }
}

bool SVTextList::StoreShortText(const SVFCellText& inText, ArrayIndexT& outIndex)
{
    if (!mUnicode || !inText.text || (inText.formula && inText.formulaLength > 0))
        return false;
    const UInt8* bytes = static_cast<const UInt8*>(inText.text);
    UInt8* entry;
    UInt32 units;
    if (SVUtils::IsTwoByteUnicode(inText.textEncoding)) {
        units = inText.textLength / 2;
        if (units == 0 || units > kShortMax)
            return false;
        entry = Room(1 + units, false);
        UniChar high = 0;
        for (UInt32 i = 0; i < units; ++i) {
            UniChar unit;
            std::memcpy(&unit, bytes + 2 * size_t(i), 2);
            high |= unit;
            entry[1 + i] = UInt8(unit);
        }
        if (high > 0xFF)
            return false;
    } else {
        units = inText.textLength;
        if (units == 0 || units > kShortMax || IsSymbolFont(inText))
            return false;
        const ConversionTable& table = mConverters.ByteTable(inText.textEncoding);
        const bool keepsAscii = mConverters.KeepsAscii(inText.textEncoding);
        entry = Room(1 + units, false);
        UInt32 i = 0;
        if (keepsAscii) {
            // ASCII a word at a time, as it is; the first word with another byte goes through the table.
            for (; i + 8 <= units; i += 8) {
                UInt64 word;
                std::memcpy(&word, bytes + i, 8);
                if (word & 0x8080808080808080ull)
                    break;
                std::memcpy(entry + 1 + i, &word, 8);
            }
            if (i + 4 <= units) {
                UInt32 word;
                std::memcpy(&word, bytes + i, 4);
                if ((word & 0x80808080u) == 0) {
                    std::memcpy(entry + 1 + i, &word, 4);
                    i += 4;
                }
            }
        }
        UInt16 bits = 0;
        for (; i < units; ++i) {
            const UInt16 unit = table[bytes[i]];
            bits |= unit;
            entry[1 + i] = UInt8(unit);
        }
        if (bits > 0xFF)
            return false;
    }
    entry[0] = UInt8(units);
    outIndex = Keep(entry, 1 + size_t(units));
    return true;
}

ArrayIndexT SVTextList::StoreParts(
    Part& ioText, Part& ioFormula, const SVFCellAltData* inValue, ArrayIndexT inFormat, Sharing inSharing)
{
    const bool wide = ioText.wide || ioFormula.wide;
    if (wide) {
        ioText.Widen();
        ioFormula.Widen();
    }
    size_t size = 1 + ioText.bytes.size();
    const bool isShort = !wide && ioFormula.bytes.empty() && !inValue && ioText.bytes.size() <= kShortMax;
    if (!isShort) {
        size = (wide ? 2 : 1) + 4 + (ioFormula.bytes.empty() ? 0 : 4) + ioText.bytes.size() + ioFormula.bytes.size()
            + (inValue ? kNumberBlockSize : 0);
    }
    if (size > size_t(kMaxBlockSize))
        Throw_(memFullErr);
    if (size > kBlockSize) {
        mEntry.resize(size);
        Encode(ioText, ioFormula, inValue, inFormat, wide, mEntry.data());
        return StoreLarge(mEntry.data(), size);
    }
    UInt8* const entry = Room(size, wide);
    Encode(ioText, ioFormula, inValue, inFormat, wide, entry);
    return inSharing == kShareRecent ? Keep(entry, size) : KeepFormat(entry, size);
}

void SVTextList::Encode(const Part& inText, const Part& inFormula, const SVFCellAltData* inValue,
    ArrayIndexT inFormat, bool inWide, UInt8* outEntry)
{
    UInt8* out = outEntry;
    const auto put = [&out](const void* inBytes, size_t inSize) {
        if (inSize > 0)
            std::memcpy(out, inBytes, inSize);
        out += inSize;
    };
    const auto putU32 = [&put](UInt32 inValue) { put(&inValue, sizeof inValue); };
    if (!inWide && inFormula.bytes.empty() && !inValue && inText.bytes.size() <= kShortMax) {
        *out++ = UInt8(inText.bytes.size());
        put(inText.bytes.data(), inText.bytes.size());
        return;
    }
    const UInt8 kinds
        = UInt8((inWide ? kWide : 0) | (inFormula.bytes.empty() ? 0 : kHasFormula) | (inValue ? kHasNumber : 0));
    *out++ = UInt8(kLongForm | kinds);
    if (inWide)
        *out++ = 0; // keeps the units that follow on even offsets
    putU32(inText.Units());
    if (kinds & kHasFormula)
        putU32(inFormula.Units());
    put(inText.bytes.data(), inText.bytes.size());
    put(inFormula.bytes.data(), inFormula.bytes.size());
    if (inValue) {
        putU32(inValue->formatFlags);
        put(inValue->value.bytes, sizeof inValue->value.bytes);
        *out++ = inValue->kind;
        *out++ = inValue->decimals;
        putU32(UInt32(inFormat));
    }
}

UInt8* SVTextList::Room(size_t inSize, bool inWide)
{
    // Small enough to be inlined where texts are stored; a block is opened out of line.
    const UInt32 offset = mNextOffset + (inWide ? (mNextOffset & 1) : 0);
    if (UInt64(offset) + inSize > mOpenBlockEnd)
        return OpenBlock();
    mNextOffset = offset;
    return mBlockStarts[offset >> kBlockShift] + (offset & kBlockMask);
}

UInt8* SVTextList::OpenBlock()
{
    // The first block is ordinary memory; from the second on the list is large.
    UInt8* const block = NewBlock(kBlockSize, !mBlockStarts.empty());
    mOpenBlock = UInt32(mBlockStarts.size());
    mBlockStarts.push_back(block);
    mBlockUsed.push_back(0);
    mNextOffset = mOpenBlock << kBlockShift;
    mOpenBlockEnd = mNextOffset + kBlockSize;
    return block;
}

ArrayIndexT SVTextList::Keep(const UInt8* inEntry, size_t inSize)
{
    if (mRecentBits < kMaxRecentBits && mCount >= (UInt32(1) << mRecentBits) / 2) {
        // What the smaller table knew is dropped: it only saves storage.
        const unsigned bits = mRecentBits == 0 ? kFirstRecentBits : std::min(mRecentBits + 2, kMaxRecentBits);
        mRecent.reset(new RecentEntry[size_t(1) << bits]());
        mRecentBits = bits;
    }
    const UInt32 hash = QuickHash(inEntry, inSize);
    RecentEntry& recent = mRecent[hash >> (32 - mRecentBits)];
    if (recent.index != 0 && recent.hash == hash) {
        const UInt8* const stored = EntryAt(recent.index);
        if (EntrySize(stored) == inSize && std::memcmp(stored, inEntry, inSize) == 0)
            return recent.index;
    }
    const ArrayIndexT index = Commit(inSize);
    recent = {index, hash};
    return index;
}

ArrayIndexT SVTextList::KeepFormat(const UInt8* inEntry, size_t inSize)
{
    const UInt32 hash = SVHash::GetKeyedHashValue(inEntry, UInt32(inSize));
    const SVHashIndex::Probe probe = mFormatIndex.Find(
        hash,
        [&](ArrayIndexT stored) {
            const UInt8* entry = EntryAt(stored);
            return EntrySize(entry) == inSize && std::memcmp(entry, inEntry, inSize) == 0;
        },
        [&](ArrayIndexT stored) {
            const UInt8* entry = EntryAt(stored);
            return SVHash::GetKeyedHashValue(entry, UInt32(EntrySize(entry)));
        });
    if (probe.found != 0)
        return probe.found;
    const ArrayIndexT index = Commit(inSize);
    mFormatIndex.Add(probe, hash, index);
    return index;
}

ArrayIndexT SVTextList::Commit(size_t inSize)
{
    const UInt32 offset = mNextOffset;
    mNextOffset += UInt32(inSize);
    mBlockUsed[mOpenBlock] = mNextOffset & kBlockMask ? mNextOffset & kBlockMask : kBlockSize;
    ++mCount;
    mTextBytes += inSize;
    return ArrayIndexT(offset + 1);
}

ArrayIndexT SVTextList::StoreLarge(const UInt8* inEntry, size_t inSize)
{
    // Blocks of its own, numbered on from the last one; the open block stays open.
    const size_t blocks = (inSize + kBlockSize - 1) / kBlockSize;
    const size_t first = mBlockStarts.size();
    if (first + blocks > kMaxBlocks)
        Throw_(memFullErr);
    mBlockStarts.reserve(first + blocks);
    mBlockUsed.reserve(first + blocks);
    UInt8* const block = NewBlock(inSize, false);
    std::memcpy(block, inEntry, inSize);
    // Only the first number is ever read; the others just keep later offsets apart.
    mBlockStarts.insert(mBlockStarts.end(), blocks, block);
    mBlockUsed.push_back(UInt32(inSize));
    mBlockUsed.insert(mBlockUsed.end(), blocks - 1, 0);
    ++mCount;
    mTextBytes += inSize;
    return ArrayIndexT((first << kBlockShift) + 1);
}

// Leaves room in the block lists for the new block's number, so nothing after the allocation fails.
UInt8* SVTextList::NewBlock(size_t inBytes, bool inHuge)
{
    if (mBlockStarts.size() >= kMaxBlocks)
        Throw_(memFullErr);
    mOwnedBlocks.reserve(mOwnedBlocks.size() + 1);
    mBlockStarts.reserve(mBlockStarts.size() + 1);
    mBlockUsed.reserve(mBlockUsed.size() + 1);
    OwnedBlock block(static_cast<UInt8*>(LargeBlock::Allocate(inBytes, inHuge)));
    if (!block)
        Throw_(memFullErr);
    mOwnedBlocks.push_back(std::move(block));
    return mOwnedBlocks.back().get();
}

bool SVTextList::IsStored(long inIndex) const
{
    if (inIndex < 1)
        return false;
    const UInt32 offset = UInt32(inIndex - 1);
    const size_t block = offset >> kBlockShift;
    return block < mBlockUsed.size() && (offset & kBlockMask) < mBlockUsed[block];
}

const UInt8* SVTextList::EntryAt(ArrayIndexT inIndex) const
{
    const UInt32 offset = UInt32(inIndex - 1);
    return mBlockStarts[offset >> kBlockShift] + (offset & kBlockMask);
}

size_t SVTextList::EntrySize(const UInt8* inEntry)
{
    const UInt8 head = inEntry[0];
    if (!(head & kLongForm))
        return 1 + size_t(head);
    const bool wide = head & kWide;
    size_t units = LoadU32(inEntry + (wide ? 2 : 1));
    size_t header = (wide ? 2 : 1) + 4;
    if (head & kHasFormula) {
        units += LoadU32(inEntry + header);
        header += 4;
    }
    return header + units * (wide ? 2 : 1) + ((head & kHasNumber) ? kNumberBlockSize : 0);
}

bool SVTextList::GetEntry(long inIndex, SVTextEntry& outEntry) const
{
    if (!IsStored(inIndex))
        return false;
    const UInt8* stored = EntryAt(ArrayIndexT(inIndex));
    const UInt8 head = stored[0];
    SVTextEntry entry{};
    if (!(head & kLongForm)) {
        entry.text = stored + 1;
        entry.textLength = head;
        entry.formula = entry.text + head;
        outEntry = entry;
        return true;
    }
    entry.wide = head & kWide;
    const size_t unit = entry.wide ? 2 : 1;
    const UInt8* field = stored + (entry.wide ? 2 : 1);
    entry.textLength = LoadU32(field);
    field += 4;
    if (head & kHasFormula) {
        entry.formulaLength = LoadU32(field);
        field += 4;
    }
    entry.text = field;
    entry.formula = entry.text + entry.textLength * unit;
    if (head & kHasNumber)
        entry.number = entry.formula + entry.formulaLength * unit;
    outEntry = entry;
    return true;
}

bool SVTextList::GetValue(long inIndex, SVStoredValue& outValue) const
{
    SVTextEntry entry;
    if (!GetEntry(inIndex, entry) || !entry.number)
        return false;
    SVStoredValue value{};
    value.formatFlags = LoadU32(entry.number);
    std::memcpy(value.value.bytes, entry.number + 4, 8);
    value.kind = entry.number[12];
    value.decimals = entry.number[13];
    value.formatIndex = SInt32(LoadU32(entry.number + 14));
    outValue = value;
    return true;
}

const UniChar* SVTextList::UnitsOf(const UInt8* inPart, UInt32 inLength, bool inWide, PartKind inKind) const
{
    if (inWide)
        return reinterpret_cast<const UniChar*>(inPart);
    if (inLength == 0)
        return kNoUnits;
    std::vector<UniChar>& widened = mWidened[inKind];
    widened.assign(inPart, inPart + inLength);
    return widened.data();
}

const UniChar* SVTextList::GetUniTextPtr(long inIndex, unsigned long& outLength) const
{
    SVTextEntry entry;
    outLength = 0;
    if (!mUnicode || !GetEntry(inIndex, entry))
        return nullptr;
    outLength = entry.textLength;
    return UnitsOf(entry.text, entry.textLength, entry.wide, kText);
}

const UniChar* SVTextList::GetUniFormulaPtr(long inIndex, unsigned long& outLength) const
{
    SVTextEntry entry;
    outLength = 0;
    if (!mUnicode || !GetEntry(inIndex, entry))
        return nullptr;
    outLength = entry.formulaLength;
    return UnitsOf(entry.formula, entry.formulaLength, entry.wide, kFormula);
}

const UInt8* SVTextList::GetTextPtr(long inIndex, unsigned long& outLength) const
{
    SVTextEntry entry;
    outLength = 0;
    if (mUnicode || !GetEntry(inIndex, entry))
        return nullptr;
    outLength = entry.textLength;
    return entry.text;
}

const UInt8* SVTextList::GetFormulaPtr(long inIndex, unsigned long& outLength) const
{
    SVTextEntry entry;
    outLength = 0;
    if (mUnicode || !GetEntry(inIndex, entry))
        return nullptr;
    outLength = entry.formulaLength;
    return entry.formula;
}
