// The shared strings of a workbook (xl/sharedStrings.xml), read once in a
// stream into one block of UTF-16 text with the runs of rich strings, so a
// cell that shows string i points at its text without copying it.
#pragma once

#include "plugins/xlsx/cells/CRichString.h"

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
    size_t GetCount() const { return mEntries.size(); }
    // The string of an index; false for an index the table does not hold.
    bool GetString(SInt64 index, const UniChar*& text, UInt32& length, const RichRun*& runs, UInt32& runCount) const;
    // The run properties that runs name by index.
    const std::vector<FontProperties>& Properties() const { return mProperties; }
    // True when a string was cut at the cell limit or left out at the table's.
    bool WasCut() const { return mCut; }

    // Appends one string (the reader's; tests build tables with it).
    void AddString(const CRichString& string);

private:
    size_t BytesHeld() const;

    std::vector<UniChar> mText;
    std::vector<RichRun> mRuns;
    std::vector<Entry> mEntries;
    std::vector<FontProperties> mProperties;
    bool mCut = false;
};
