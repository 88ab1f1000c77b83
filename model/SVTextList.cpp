#include "model/SVTextList.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVHash.h"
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
constexpr size_t kMaxBlocks = size_t(1) << (32 - kBlockShift); // offsets are 32 bits

// Recent entries, by a quick hash of their bytes: enough to catch the texts a sheet repeats
// within some thousands of cells (the cell above, a column of few values) while staying in
// cache. The table starts small and grows with the list, so small sheets stay small.
constexpr unsigned kFirstRecentBits = 8;
constexpr unsigned kMaxRecentBits = 15;

// A sheet meets few encodings; more than this and the oldest converter goes.
constexpr size_t kMaxConverters = 8;

const UniChar kNoUnits[1] = {0};

UInt32 LoadU32(const UInt8* inBytes)
{
    UInt32 value;
    std::memcpy(&value, inBytes, sizeof value);
    return value;
}

void AppendU32(std::vector<UInt8>& ioBytes, UInt32 inValue)
{
    const UInt8* bytes = reinterpret_cast<const UInt8*>(&inValue);
    ioBytes.insert(ioBytes.end(), bytes, bytes + sizeof inValue);
}

bool IsSymbolFont(const SVFCellText& inText)
{
    return inText.runs && inText.runCount > 0 && (inText.runs[0].style.flags & kSVTextSymbolFont);
}

// Not keyed: the recent entries are a cache of fixed size, so texts made to collide only
// miss it and are stored again; nothing grows with the collisions.
UInt32 QuickHash(const UInt8* inBytes, size_t inSize)
{
    UInt64 hash = UInt64(inSize) * 0x9E3779B97F4A7C15ull;
    for (; inSize >= 8; inBytes += 8, inSize -= 8) {
        UInt64 word;
        std::memcpy(&word, inBytes, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    if (inSize > 0) {
        UInt64 word = 0;
        std::memcpy(&word, inBytes, inSize);
        hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ull;
    }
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
Converter& SVTextConverters::Find(Cache<Converter>& ioCache, TextEncoding inEncoding)
{
    for (auto& [encoding, converter] : ioCache) {
        if (encoding == inEncoding)
            return *converter;
    }
    auto converter = std::make_unique<Converter>(inEncoding);
    if (ioCache.size() == kMaxConverters)
        ioCache.erase(ioCache.begin());
    ioCache.emplace_back(inEncoding, std::move(converter));
    return *ioCache.back().second;
}

CEncToUnicode& SVTextConverters::ToUnicode(TextEncoding inEncoding)
{
    return Find(mToUnicode, inEncoding);
}

CUnicodeToEnc& SVTextConverters::FromUnicode(TextEncoding inEncoding)
{
    return Find(mFromUnicode, inEncoding);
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
        const ArrayIndexT format = inText.altData ? AddFormat(inText) : 0;
        BuildParts(inText);
        Part& text = mParts[kText];
        Part& formula = mParts[kFormula];
        // A value without text or formula is kept: exporters still need the number.
        if (text.bytes.empty() && formula.bytes.empty() && !inText.altData)
            return 0;
        Encode(text, formula, inText.altData, format);
        return StoreShared();
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

ArrayIndexT SVTextList::AddDisplayText(const SVFCellText& inText)
{
    try {
        BuildParts(inText);
        Part& text = mParts[kText];
        Part& formula = mParts[kFormula];
        // A cell with a value keeps a text of its own, empty or not, so it never shows its row's.
        if (text.bytes.empty() && formula.bytes.empty() && !inText.altData)
            return 0;
        Encode(text, formula, nullptr, 0);
        return StoreShared();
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
            Encode(format, none, nullptr, 0);
            const UInt32 hash = SVHash::GetKeyedHashValue(mEntry.data(), UInt32(mEntry.size()));
            const SVHashIndex::Probe probe = mFormatIndex.Find(
                hash,
                [&](ArrayIndexT stored) {
                    const UInt8* entry = EntryAt(stored);
                    return EntrySize(entry) == mEntry.size() && std::memcmp(entry, mEntry.data(), mEntry.size()) == 0;
                },
                [&](ArrayIndexT stored) {
                    const UInt8* entry = EntryAt(stored);
                    return SVHash::GetKeyedHashValue(entry, UInt32(EntrySize(entry)));
                });
            index = probe.found;
            if (index == 0) {
                index = StoreNew();
                mFormatIndex.Add(probe, hash, index);
            }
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
            // A symbol font's glyphs sit in the low byte of each unit.
            for (UInt32 i = 0; i + 1 < inLength; i += 2) {
                UniChar unit;
                std::memcpy(&unit, bytes + i, 2);
                outPart.bytes.push_back(UInt8(unit));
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

void SVTextList::Encode(Part& ioText, Part& ioFormula, const SVFCellAltData* inValue, ArrayIndexT inFormat)
{
    const bool wide = ioText.wide || ioFormula.wide;
    mEntry.clear();
    if (!wide && ioFormula.bytes.empty() && !inValue && ioText.bytes.size() <= kShortMax) {
        mEntry.push_back(UInt8(ioText.bytes.size()));
        mEntry.insert(mEntry.end(), ioText.bytes.begin(), ioText.bytes.end());
        return;
    }
    if (wide) {
        ioText.Widen();
        ioFormula.Widen();
    }
    const size_t total = 16 + ioText.bytes.size() + ioFormula.bytes.size() + (inValue ? kNumberBlockSize : 0);
    if (total > size_t(kMaxBlockSize))
        Throw_(memFullErr);
    const UInt8 kinds = UInt8((wide ? kWide : 0) | (ioFormula.bytes.empty() ? 0 : kHasFormula) | (inValue ? kHasNumber : 0));
    mEntry.push_back(UInt8(kLongForm | kinds));
    if (wide)
        mEntry.push_back(0); // keeps the units that follow on even offsets
    AppendU32(mEntry, ioText.Units());
    if (kinds & kHasFormula)
        AppendU32(mEntry, ioFormula.Units());
    mEntry.insert(mEntry.end(), ioText.bytes.begin(), ioText.bytes.end());
    mEntry.insert(mEntry.end(), ioFormula.bytes.begin(), ioFormula.bytes.end());
    if (inValue) {
        AppendU32(mEntry, inValue->formatFlags);
        mEntry.insert(mEntry.end(), std::begin(inValue->value.bytes), std::end(inValue->value.bytes));
        mEntry.push_back(inValue->kind);
        mEntry.push_back(inValue->decimals);
        AppendU32(mEntry, UInt32(inFormat));
    }
}

ArrayIndexT SVTextList::StoreShared()
{
    const UInt8* entry = mEntry.data();
    const size_t size = mEntry.size();
    if (mRecentBits < kMaxRecentBits && mOffsets.size() >= (size_t(1) << mRecentBits) / 2) {
        // What the smaller table knew is dropped: it only saves storage.
        const unsigned bits = mRecentBits == 0 ? kFirstRecentBits : std::min(mRecentBits + 2, kMaxRecentBits);
        mRecent.reset(new RecentEntry[size_t(1) << bits]());
        mRecentBits = bits;
    }
    RecentEntry& recent = mRecent[QuickHash(entry, size) >> (32 - mRecentBits)];
    if (recent.index != 0) {
        // A short entry of the recent's length is all in its first bytes.
        const bool inStart = !(entry[0] & kLongForm) && size <= sizeof recent.start;
        if (inStart ? std::memcmp(recent.start, entry, size) == 0
                    : std::memcmp(recent.start, entry, std::min(size, sizeof recent.start)) == 0
                        && EntrySize(EntryAt(recent.index)) == size
                        && std::memcmp(EntryAt(recent.index), entry, size) == 0)
            return recent.index;
    }
    const ArrayIndexT index = StoreNew();
    recent.index = index;
    std::memcpy(recent.start, entry, std::min(size, sizeof recent.start));
    return index;
}

ArrayIndexT SVTextList::StoreNew()
{
    if (mOffsets.size() >= size_t(0x7FFFFFFF))
        Throw_(memFullErr);
    mOffsets.Reserve();
    const UInt8* entry = mEntry.data();
    const size_t size = mEntry.size();
    mOffsets.AppendReserved(Store(entry, size, (entry[0] & (kLongForm | kWide)) == (kLongForm | kWide)));
    mTextBytes += size;
    return ArrayIndexT(mOffsets.size());
}

UInt32 SVTextList::Store(const UInt8* inEntry, size_t inSize, bool inWide)
{
    if (inWide && (mNextOffset & 1))
        ++mNextOffset;
    if (inSize > kBlockSize) {
        // Blocks of its own, numbered on from the last one; the open block stays open.
        const size_t blocks = (inSize + kBlockSize - 1) / kBlockSize;
        const size_t first = mBlockStarts.size();
        if (first + blocks > kMaxBlocks)
            Throw_(memFullErr);
        mOwnedBlocks.reserve(mOwnedBlocks.size() + 1);
        mBlockStarts.reserve(first + blocks);
        OwnedBlock block(static_cast<UInt8*>(LargeBlock::Allocate(inSize, false)));
        if (!block)
            Throw_(memFullErr);
        // Only the first number is ever read; the others just keep later offsets apart.
        mBlockStarts.insert(mBlockStarts.end(), blocks, block.get());
        std::memcpy(block.get(), inEntry, inSize);
        mOwnedBlocks.push_back(std::move(block));
        return UInt32(first << kBlockShift);
    }
    if (mBlockStarts.empty() || UInt64(mNextOffset) + inSize > mOpenBlockEnd) {
        const size_t number = mBlockStarts.size();
        if (number >= kMaxBlocks)
            Throw_(memFullErr);
        // The first block is ordinary memory; from the second on the list is large.
        OwnedBlock block(static_cast<UInt8*>(LargeBlock::Allocate(kBlockSize, number > 0)));
        if (!block)
            Throw_(memFullErr);
        mBlockStarts.reserve(number + 1);
        mOwnedBlocks.push_back(std::move(block));
        mBlockStarts.push_back(mOwnedBlocks.back().get());
        mNextOffset = UInt32(number << kBlockShift);
        mOpenBlockEnd = UInt64(mNextOffset) + kBlockSize;
    }
    const UInt32 offset = mNextOffset;
    std::memcpy(mBlockStarts[offset >> kBlockShift] + (offset & kBlockMask), inEntry, inSize);
    mNextOffset += UInt32(inSize);
    return offset;
}

const UInt8* SVTextList::EntryAt(ArrayIndexT inIndex) const
{
    const UInt32 offset = mOffsets[size_t(inIndex - 1)];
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
    if (inIndex < 1 || size_t(inIndex) > mOffsets.size())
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
