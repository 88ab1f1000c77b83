// The font and colour tables of an RTF document: entries are numbered 1, 2, ...
// in the order the document first uses them and kept sorted by key, so a
// lookup is a binary search and a miss adds the entry.
#pragma once

#include "toolbox/MacTypes.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

// Sorted by Entry::key; every entry carries its number of first use.
template <class Entry>
class TNumberedArray {
public:
    using Key = decltype(Entry::key);

    // The entry of key; made with make(key, number) when new.
    template <class Make>
    const Entry& Get(const Key& key, Make&& make)
    {
        auto at = std::lower_bound(mEntries.begin(), mEntries.end(), key,
                                   [](const Entry& entry, const Key& k) { return entry.key < k; });
        if (at == mEntries.end() || key < at->key)
            at = mEntries.insert(at, make(key, SInt32(mEntries.size() + 1)));
        return *at;
    }

    bool IsEmpty() const { return mEntries.empty(); }
    size_t Size() const { return mEntries.size(); }
    // In key order.
    const std::vector<Entry>& Entries() const { return mEntries; }
    void DeleteAll() { mEntries.clear(); }

private:
    std::vector<Entry> mEntries;
};

struct TFont {
    SInt16 key;      // Mac font number
    SInt32 index;    // "\f" number
    SInt16 charSet;  // "\fcharset"
    std::string name; // UTF-8
};

// A colour of 8-bit components, ordered red, green, blue.
struct TColorKey {
    UInt8 red;
    UInt8 green;
    UInt8 blue;
    bool operator<(const TColorKey& other) const
    {
        return std::tie(red, green, blue) < std::tie(other.red, other.green, other.blue);
    }
};

struct TColor {
    TColorKey key;
    SInt32 index; // "\cf" number
};

class TFontArray : public TNumberedArray<TFont> {
public:
    // The entry of a Mac font; a new one gets its character set and name.
    const TFont& GetFont(SInt16 fontNumber);
};

class TColorArray : public TNumberedArray<TColor> {
public:
    // Components divided by 257 and truncated, as the document writes them.
    const TColor& GetColor(const RGBColor& color);
};
