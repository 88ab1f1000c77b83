// AppleDouble companions ("._name"), as Mac systems write them on foreign
// volumes: magic 0x00051607, version 0x00020000, 16 filler bytes, an entry
// count and 12-byte entry descriptors {id, offset, length}, all big-endian.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

class AppleDouble {
public:
    static constexpr UInt32 kMagic = 0x00051607;
    static constexpr UInt32 kVersion = 0x00020000;
    static constexpr UInt32 kResourceFork = 2;
    static constexpr UInt32 kComment = 4;
    static constexpr UInt32 kFileDates = 8;
    static constexpr UInt32 kFinderInfo = 9;
    static constexpr size_t kFinderInfoSize = 32;
    // Companions beyond this are refused rather than read into memory.
    static constexpr size_t kMaxSize = 64 * 1024 * 1024;

    /// What stands at an item's companion path.
    enum class Slot {
        Empty,     // nothing
        Companion, // a regular file with a sound AppleDouble header and entry table
        Foreign,   // anything else: the user's own file, a damaged companion, a folder, a FIFO
    };

    /// Companion path of a file path: "/dir/name" -> "/dir/._name".
    static std::string CompanionPath(const std::string& path);
    /// What the companion path of path holds; reads only the header and entry
    /// table, and never waits on a special file. Only a Companion may be
    /// removed, replaced or hidden; a Foreign one is the user's data.
    static Slot CompanionSlot(const std::string& path);
    /// Parses companion bytes; false when the header or an entry is out of range.
    bool Parse(const UInt8* data, size_t size);
    /// Reads the companion of path: noErr with no entries when there is none;
    /// ioErr when it is damaged or too large.
    OSErr Load(const std::string& path);
    /// Writes the companion of path atomically.
    OSErr Store(const std::string& path) const;
    std::vector<UInt8> Serialize() const;

    /// The entry's bytes, or null.
    const std::vector<UInt8>* Find(UInt32 id) const;
    void Set(UInt32 id, std::vector<UInt8> bytes);
    void Remove(UInt32 id);
    bool IsEmpty() const { return mEntries.empty(); }

private:
    struct Entry {
        UInt32 id;
        std::vector<UInt8> bytes;
    };
    std::vector<Entry> mEntries;
};
