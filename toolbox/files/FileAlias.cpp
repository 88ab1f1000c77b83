#include "toolbox/files/FileAlias.h"

#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace grix::files {

namespace {

// 'GxAl', version 1, device, inode, birth time in nanoseconds (64 bits each; 0: the file system
// does not tell), path length (32 bits), the path's bytes. The birth time tells a moved file from
// another that was given the inode of a file since deleted.
constexpr UInt32 kMagic = 'GxAl';
constexpr UInt16 kVersion = 1;
constexpr size_t kHeaderSize = 4 + 2 + 8 + 8 + 8 + 4;
constexpr size_t kLongestPath = 4096;
// The search for a moved file: how far above its old folder it starts, how deep it goes below,
// and how many directory entries it reads at most.
constexpr int kLevelsUp = 2;
constexpr int kLevelsDown = 4;
constexpr size_t kMostEntries = 20000;

struct Record {
    UInt64 device = 0;
    UInt64 inode = 0;
    UInt64 born = 0;
    std::string path;
};

UInt64 GetBig64(const UInt8* p)
{
    return (UInt64(GetBigU32(p)) << 32) | GetBigU32(p + 4);
}

void PutBig64(UInt8* p, UInt64 v)
{
    PutBigU32(p, UInt32(v >> 32));
    PutBigU32(p + 4, UInt32(v));
}

// The file's birth time in nanoseconds, 0 when the file system keeps none.
UInt64 BirthOf(const std::string& inPath)
{
    struct statx info;
    if (statx(AT_FDCWD, inPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0
        || !(info.stx_mask & STATX_BTIME))
        return 0;
    return UInt64(info.stx_btime.tv_sec) * 1000000000u + info.stx_btime.tv_nsec;
}

// Whether the entry is the record's file: its inode, and its birth time where both are known.
bool IsRecordedFile(const std::string& inPath, const struct stat& inInfo, const Record& inRecord)
{
    if (UInt64(inInfo.st_ino) != inRecord.inode || UInt64(inInfo.st_dev) != inRecord.device)
        return false;
    const UInt64 born = inRecord.born ? BirthOf(inPath) : 0;
    return born == 0 || born == inRecord.born;
}

std::string PathOf(const FSSpec& inFile)
{
    FSRef ref;
    UInt8 path[kLongestPath];
    if (FSpMakeFSRef(&inFile, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

OSErr SpecOf(const std::string& inPath, FSSpec& outFile)
{
    FSRef ref;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, nullptr); err != noErr)
        return err;
    return FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &outFile, nullptr);
}

bool ReadRecord(Handle inAlias, Record& outRecord)
{
    if (!inAlias || !*inAlias)
        return false;
    const size_t size = size_t(GetHandleSize(inAlias));
    const auto* bytes = reinterpret_cast<const UInt8*>(*inAlias);
    if (size < kHeaderSize || GetBigU32(bytes) != kMagic || GetBigU16(bytes + 4) != kVersion)
        return false;
    outRecord.device = GetBig64(bytes + 6);
    outRecord.inode = GetBig64(bytes + 14);
    outRecord.born = GetBig64(bytes + 22);
    const UInt32 length = GetBigU32(bytes + 30);
    if (length == 0 || length > kLongestPath || size - kHeaderSize < length)
        return false;
    outRecord.path.assign(reinterpret_cast<const char*>(bytes + kHeaderSize), length);
    return outRecord.path.find('\0') == std::string::npos && outRecord.path[0] == '/';
}

bool IsRegularFile(const std::string& inPath, struct stat& outInfo)
{
    return lstat(inPath.c_str(), &outInfo) == 0 && S_ISREG(outInfo.st_mode);
}

std::string ParentOf(const std::string& inPath)
{
    const size_t slash = inPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : inPath.substr(0, slash);
}

// Breadth first below inTop: the regular file with the record's inode, on its device.
std::string FindInode(const std::string& inTop, const Record& inRecord, size_t& ioEntriesLeft)
{
    std::deque<std::pair<std::string, int>> folders{{inTop, 0}};
    while (!folders.empty() && ioEntriesLeft > 0) {
        const auto [folder, depth] = folders.front();
        folders.pop_front();
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir)) {
            if (ioEntriesLeft == 0)
                break;
            --ioEntriesLeft;
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string path = (folder == "/" ? "" : folder) + "/" + entry->d_name;
            struct stat info;
            if (lstat(path.c_str(), &info) != 0 || UInt64(info.st_dev) != inRecord.device)
                continue; // another device: a mount point is not the volume the file was on
            if (S_ISREG(info.st_mode) && IsRecordedFile(path, info, inRecord)) {
                closedir(dir);
                return path;
            }
            if (S_ISDIR(info.st_mode) && depth < kLevelsDown)
                folders.emplace_back(path, depth + 1);
        }
        closedir(dir);
    }
    return {};
}

} // namespace

OSErr NewFileAlias(const FSSpec& inFile, Handle& outAlias)
{
    outAlias = nullptr;
    const std::string path = PathOf(inFile);
    struct stat info;
    if (path.empty() || path.size() > kLongestPath || !IsRegularFile(path, info))
        return fnfErr;
    Handle alias = NewHandle(Size(kHeaderSize + path.size()));
    if (!alias)
        return memFullErr;
    auto* bytes = reinterpret_cast<UInt8*>(*alias);
    PutBigU32(bytes, kMagic);
    PutBigU16(bytes + 4, kVersion);
    PutBig64(bytes + 6, UInt64(info.st_dev));
    PutBig64(bytes + 14, UInt64(info.st_ino));
    PutBig64(bytes + 22, BirthOf(path));
    PutBigU32(bytes + 30, UInt32(path.size()));
    std::memcpy(bytes + kHeaderSize, path.data(), path.size());
    outAlias = alias;
    return noErr;
}

OSErr ResolveFileAlias(Handle inAlias, FSSpec& outFile, bool& outMoved)
{
    outMoved = false;
    Record record;
    if (!ReadRecord(inAlias, record))
        return paramErr;
    struct stat info;
    if (IsRegularFile(record.path, info))
        return SpecOf(record.path, outFile);
    // Gone from its path: looked for by its inode in the folder it was in, then around it.
    std::string top = ParentOf(record.path);
    while (top != "/" && lstat(top.c_str(), &info) != 0)
        top = ParentOf(top);
    size_t entriesLeft = kMostEntries;
    std::string found;
    for (int up = 0; up <= kLevelsUp && found.empty() && entriesLeft > 0; ++up) {
        if (lstat(top.c_str(), &info) != 0 || UInt64(info.st_dev) != record.device)
            break;
        found = FindInode(top, record, entriesLeft);
        if (top == "/")
            break;
        top = ParentOf(top);
    }
    if (found.empty())
        return fnfErr;
    outMoved = true;
    return SpecOf(found, outFile);
}

bool FileAliasIsOf(Handle inAlias, const FSSpec& inFile)
{
    Handle other = nullptr;
    if (NewFileAlias(inFile, other) != noErr)
        return false;
    const bool same = FileAliasesMatch(inAlias, other);
    DisposeHandle(other);
    return same;
}

bool FileAliasesMatch(Handle inOne, Handle inTwo)
{
    Record one, two;
    if (!ReadRecord(inOne, one) || !ReadRecord(inTwo, two))
        return false;
    return one.path == two.path
        || (one.device == two.device && one.inode == two.inode && (!one.born || !two.born || one.born == two.born));
}

std::string FileAliasName(Handle inAlias)
{
    Record record;
    if (!ReadRecord(inAlias, record))
        return {};
    return record.path.substr(record.path.find_last_of('/') + 1);
}

std::string FileAliasPath(Handle inAlias)
{
    Record record;
    return ReadRecord(inAlias, record) ? record.path : std::string();
}

} // namespace grix::files
