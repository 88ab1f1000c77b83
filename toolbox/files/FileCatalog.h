// The catalogue as the File Manager calls see it: what one item on disk is,
// read and written with its companion. Shared by the FSRef and the
// parameter-block calls.
#pragma once

#include "toolbox/files/Files.h"

#include <string>
#include <vector>

namespace FileCatalog {

struct NodeInfo {
    bool isDirectory = false;
    UInt64 dataSize = 0;
    UInt64 rsrcSize = 0;
    UInt8 finderBytes[32] = {}; // Finder information as stored: FInfo+FXInfo or DInfo+DXInfo
    SInt64 createTime = 0;    // Unix seconds
    SInt64 modifyTime = 0;
    SInt64 accessTime = 0;
    SInt64 backupTime = 0;
    UInt32 mode = 0;
    UInt32 owner = 0;
    UInt32 group = 0;
};

/// What is known of an existing item; fnfErr when missing.
OSErr ReadNodeInfo(const std::string& path, NodeInfo& info);
/// Items of a folder in name order, sound companions left out; fnfErr, errFSNotAFolder.
OSErr ListFolder(const std::string& path, std::vector<std::string>& leaves);
/// Mac Roman name (at most 63 bytes) of an item: its own, or a mangled "name#ID.ext".
std::string MacLeafName(const std::string& path);
/// Writes the 32 bytes of Finder information to the companion (made when missing).
OSErr WriteFinderBytes(const std::string& path, const UInt8* finderBytes);
/// Writes creation and backup dates (Unix seconds; null leaves one as it is).
OSErr WriteDates(const std::string& path, const SInt64* createTime, const SInt64* backupTime);
/// Sets the modification time of the item.
OSErr WriteModifyTime(const std::string& path, SInt64 modifyTime);
enum class ItemKind { File, Folder };
// Whether Finder information or dates go into the new item's companion right after it is made.
enum class CompanionUse { None, Written };

/// Creates an empty file or folder, and removes a stale companion of the name. Checked
/// before anything is made: bdNamErr for a companion's name ("._name", files only) or a name
/// too long for its companion; dupFNErr when the name exists, or when the companion is to be
/// written and its name holds something that is no companion (the user's own file).
OSErr CreateItem(const std::string& path, ItemKind kind, CompanionUse use);
/// Deletes a file (its companion too) or an empty folder; fBsyErr when open or not empty.
OSErr DeleteItem(const std::string& path);
/// Renames within the folder, carrying the companion; dupFNErr when the new name exists or
/// the companion's new name holds the user's own file; bdNamErr as for CreateItem.
OSErr RenameItem(const std::string& path, const std::string& newPath);
/// Renames replacement over target, the companion following (or the target's going);
/// notAFileErr for folders; dupFNErr and bdNamErr as for RenameItem.
OSErr ReplaceFile(const std::string& replacement, const std::string& target);
/// Name of an existing item as UTF-8, checked for a leaf ('.' '..' and empty refused).
bool IsValidLeaf(const std::string& leaf);

// Finder information in its stored big-endian form
FInfo DecodeFInfo(const UInt8* bytes);
void EncodeFInfo(const FInfo& info, UInt8* bytes);
FXInfo DecodeFXInfo(const UInt8* bytes);
void EncodeFXInfo(const FXInfo& info, UInt8* bytes);
DInfo DecodeDInfo(const UInt8* bytes);
void EncodeDInfo(const DInfo& info, UInt8* bytes);

// Dates
SInt64 UnixFromMacLocal(UInt32 seconds);
UInt32 MacLocalFromUnix(SInt64 seconds);
UTCDateTime UTCFromUnix(SInt64 seconds);
SInt64 UnixFromUTC(const UTCDateTime& date);

} // namespace FileCatalog
