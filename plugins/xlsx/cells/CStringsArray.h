// The shared strings of a workbook (xl/sharedStrings.xml), read once in a
// stream into blocks of UTF-16 text with the runs of rich strings, so a cell
// that shows string i points at its text without copying it. The text and
// the entries lie in blocks that never move: the table grows without copying
// what it holds (a copy writes fresh memory, which is dear on this system).
#pragma once

#include "plugins/xlsx/cells/CRichString.h"
#include "toolbox/memory/LargeBlock.h"

#include <memory>
#include <string_view>

class CUnzipper;

class CStringsArray {
public:
    static constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";
    // What the table may hold in all (text, runs, entries); strings beyond it are empty.
    static constexpr size_t kMaxBytes = size_t(512) << 20;

    // A missing or unreadable part leaves the table empty (its strings read
    // before damage are kept).
    CStringsArray(CUnzipper& package, const CTheme* theme);
    CStringsArray() = default;

    struct Entry {
        UInt32 textStart;
        UInt32 textLength;
        UInt32 runStart;
        UInt32 runCount;
    };
    size_t GetCount() const { return mCount; }
    // The string of an index; false for an index the table does not hold.
    bool GetString(SInt64 index, const UniChar*& text, UInt32& length, const RichRun*& runs, UInt32& runCount) const;
    // The run properties that runs name by index.
    const std::vector<FontProperties>& Properties() const { return mProperties; }
    // True when a string was cut at the cell limit or left out at the table's.
    bool WasCut() const { return mCut; }

    // Appends one string (the reader's; tests build tables with it).
    void AddString(const CRichString& string);

private:
    using Block = std::unique_ptr<UInt8[], LargeBlock::Free>;
    static constexpr size_t kTextBlockUnits = LargeBlock::kHugePage / sizeof(UniChar);
    static constexpr unsigned kEntryShift = 17; // a huge page of entries
    static constexpr size_t kEntriesPerBlock = size_t(1) << kEntryShift;
    static_assert(kEntriesPerBlock * sizeof(Entry) == LargeBlock::kHugePage);

    // A shared strings part this large asks for huge pages from the first block on.
    static constexpr UInt64 kLargePart = UInt64(1) << 20;

    // A new block, in huge pages when asked (the kernel may decline).
    static Block NewBlock(bool huge);
    // Where the next text of count units goes, in the last text block or a new one.
    UInt32 PlaceText(size_t count);
    const Entry& EntryAt(size_t index) const;
    size_t BytesHeld() const;

    std::vector<Block> mTextBlocks;
    size_t mTextUsed = kTextBlockUnits; // units used in the last text block
    std::vector<Block> mEntryBlocks;
    size_t mCount = 0;
    std::vector<RichRun> mRuns;
    std::vector<FontProperties> mProperties;
    size_t mBytesHeld = 0; // text, runs and entries held (with the properties, against kMaxBytes)
    bool mCut = false;
    bool mHugeBlocks = false; // huge pages from the first block on; else from the second
};
