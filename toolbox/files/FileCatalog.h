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
/// Items of a folder in name order, companions left out; fnfErr, errFSNotAFolder.
OSErr ListFolder(const std::string& path, std::vector<std::string>& leaves);
/// Mac Roman name (at most 63 bytes) of an item: its own, or a mangled "name#ID.ext".
std::string MacLeafName(const std::string& path);
/// Writes the 32 bytes of Finder information to the companion (made when missing).
OSErr WriteFinderBytes(const std::string& path, const UInt8* finderBytes);
/// Writes creation and backup dates (Unix seconds; null leaves one as it is).
OSErr WriteDates(const std::string& path, const SInt64* createTime, const SInt64* backupTime);
/// Sets the modification time of the item.
OSErr WriteModifyTime(const std::string& path, SInt64 modifyTime);
/// Creates an empty file; dupFNErr when it exists.
OSErr CreateFile(const std::string& path);
/// Deletes a file (its companion too) or an empty folder; fBsyErr when open or not empty.
OSErr DeleteItem(const std::string& path);
/// Renames within the folder, carrying the companion; dupFNErr when the new name exists.
OSErr RenameItem(const std::string& path, const std::string& newPath);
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
