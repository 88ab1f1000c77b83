/*
 * Loads the shared strings once, in the constructor, and then answers lookups by index without
 * copying text. Each string becomes a fixed-size entry that refers to a stretch of the text blocks
 * and of one common run array. Everything counts against one byte budget; what does not fit is
 * left out and mCut is set.
 */
#include "plugins/xlsx/cells/CStringsArray.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/package/CMemberStream.h"

#include <algorithm>
#include <new>

CStringsArray::CStringsArray(CUnzipper& package, const CTheme* theme)
{
    try {
        CMemberStream stream(package, kSharedStringsPart);
        // A large part fills blocks: huge pages from the first one then (a
        // hint only; blocks are still added one at a time as strings arrive).
        mHugeBlocks = stream.DeclaredSize() >= kLargePart;
        XmlScanner scanner(stream);
        if (scanner.Next() != XmlScanner::Event::kStartElement || !scanner.IsElement(XmlNs::kSpreadsheet, "sst"))
            return;
        CRichString string;
        for (;;) {
            const XmlScanner::Event event = scanner.Next();
            if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
                break;
            if (event != XmlScanner::Event::kStartElement)
                continue;
            if (!scanner.IsElement(XmlNs::kSpreadsheet, "si")) {
                scanner.SkipElement();
                continue;
            }
            // Fonts go straight into the table's mProperties, so the run indexes hold for the
            // whole table.
            string.Read(scanner, theme, mProperties);
            AddString(string);
        }
    } catch (const LException&) {
        // Damage ends the table; the strings before it stay, later indexes read as empty.
    }
    mRuns.shrink_to_fit();
}

CStringsArray::Block CStringsArray::NewBlock(bool huge)
{
    Block block(static_cast<UInt8*>(LargeBlock::Allocate(LargeBlock::kHugePage, huge)));
    if (!block)
        throw std::bad_alloc();
    return block;
}

// Expects count to be at most kTextBlockUnits, which AddString checks. A text never spans two
// blocks, so one pointer reaches all of it; the tail of the old block stays unused.
UInt32 CStringsArray::PlaceText(size_t count)
{
    if (kTextBlockUnits - mTextUsed < count) {
        mTextBlocks.reserve(mTextBlocks.size() + 1);
        mTextBlocks.push_back(NewBlock(mHugeBlocks || !mTextBlocks.empty()));
        mTextUsed = 0;
    }
    // The position counts across all blocks: with three blocks and 100 units used in the last, it
    // is 2 * kTextBlockUnits + 100. GetString takes it apart again by division and remainder.
    const UInt32 start = UInt32((mTextBlocks.size() - 1) * kTextBlockUnits + mTextUsed);
    mTextUsed += count;
    return start;
}

// Properties are counted here because CRichString appends them before AddString runs.
size_t CStringsArray::BytesHeld() const
{
    return mBytesHeld + mProperties.size() * sizeof(FontProperties);
}

// The high bits pick the block and the low ones the slot, so kEntriesPerBlock must be 1 <<
// kEntryShift. The caller checks the index.
const CStringsArray::Entry& CStringsArray::EntryAt(size_t index) const
{
    return reinterpret_cast<const Entry*>(mEntryBlocks[index >> kEntryShift].get())[index & (kEntriesPerBlock - 1)];
}

void CStringsArray::AddString(const CRichString& string)
{
    mCut = mCut || string.cut;
    // A string over budget keeps this entry with zero lengths, so that later strings do not shift
    // to other indexes.
    Entry entry {0, 0, UInt32(mRuns.size()), 0};
    const size_t textBytes = string.text.size() * sizeof(UniChar);
    const size_t runBytes = string.runs.size() * sizeof(RichRun);
    // A text longer than a block is no cell's (the reader cuts at the cell limit).
    if (string.text.size() <= kTextBlockUnits && BytesHeld() + textBytes + runBytes <= kMaxBytes) {
        if (!string.text.empty()) {
            entry.textStart = PlaceText(string.text.size());
            // PlaceText has already moved mTextUsed past this text, so its length is taken off
            // again.
            UniChar* at = reinterpret_cast<UniChar*>(mTextBlocks.back().get()) + (mTextUsed - string.text.size());
            std::copy(string.text.begin(), string.text.end(), at);
        }
        mRuns.insert(mRuns.end(), string.runs.begin(), string.runs.end());
        entry.textLength = UInt32(string.text.size());
        entry.runCount = UInt32(string.runs.size());
        mBytesHeld += textBytes + runBytes;
    } else {
        mCut = true;
    }
    // The bytes held never shrink, so after one refused entry all later ones are refused too and
    // the stored indexes stay right.
    if (BytesHeld() + sizeof(Entry) > kMaxBytes) {
        mCut = true;
        return;
    }
    if ((mCount >> kEntryShift) == mEntryBlocks.size()) {
        mEntryBlocks.reserve(mEntryBlocks.size() + 1);
        mEntryBlocks.push_back(NewBlock(mHugeBlocks || !mEntryBlocks.empty()));
    }
    reinterpret_cast<Entry*>(mEntryBlocks.back().get())[mCount & (kEntriesPerBlock - 1)] = entry;
    ++mCount;
    mBytesHeld += sizeof(Entry);
}

// The pointers lead into the table's own storage, so they must not outlive it. On false the
// outputs are left untouched.
bool CStringsArray::GetString(SInt64 index, const UniChar*& text, UInt32& length, const RichRun*& runs,
    UInt32& runCount) const
{
    if (index < 0 || UInt64(index) >= mCount)
        return false;
    static constexpr UniChar kEmpty = 0;
    const Entry& entry = EntryAt(size_t(index));
    // An empty string has no place in the blocks, and there may be no block at all, so it points
    // at a static unit.
    if (entry.textLength == 0)
        text = &kEmpty;
    else
        text = reinterpret_cast<const UniChar*>(mTextBlocks[entry.textStart / kTextBlockUnits].get())
            + entry.textStart % kTextBlockUnits;
    length = entry.textLength;
    runs = mRuns.data() + entry.runStart;
    runCount = entry.runCount;
    return true;
}
