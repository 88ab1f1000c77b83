// The catalogue as the File Manager calls see it: what one item on disk is,
// read and written with its companion. Shared by the FSRef and the
// parameter-block calls.
#pragma once

#include "toolbox/files/Files.h"

namespace AtomicFile {
class Writer;
}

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
/// Writes the 32 bytes of Finder information into the item's companion. An item without one gets
/// none: Finder information alone is not worth a companion on Linux (it reads back as '????').
OSErr WriteFinderBytes(const std::string& path, const UInt8* finderBytes);
/// Writes creation and backup dates (Unix seconds; null leaves one as it is) into the item's
/// companion; as for Finder information, an item without one gets none.
OSErr WriteDates(const std::string& path, const SInt64* createTime, const SInt64* backupTime);
/// Sets the modification time of the item.
OSErr WriteModifyTime(const std::string& path, SInt64 modifyTime);
enum class ItemKind { File, Folder };

/// Creates an empty file or folder, and removes a stale companion of the name. Checked
/// before anything is made: bdNamErr for a companion's name ("._name", files only) or a name
/// too long for its companion; dupFNErr when the name exists.
OSErr CreateItem(const std::string& path, ItemKind kind);
/// Deletes a file (its companion too) or an empty folder; fBsyErr when open or not empty.
OSErr DeleteItem(const std::string& path);
/// Renames within the folder, carrying the companion; dupFNErr when the new name exists or
/// the companion's new name holds the user's own file; bdNamErr as for CreateItem.
OSErr RenameItem(const std::string& path, const std::string& newPath);
/// Renames the complete file replacement over target's place (AtomicFile::ReplaceWith: the file
/// at the end of its links, whose permissions and owner it takes), the companion following (or
/// the replaced file's going); notAFileErr for folders; dupFNErr and bdNamErr as for RenameItem.
OSErr ReplaceFile(const std::string& replacement, const std::string& target);
/// Starts a new file for target's place (AtomicFile::Writer); checked as ReplaceFile checks,
/// notAFileErr also when the place holds a special file.
OSErr OpenReplacement(const std::string& target, AtomicFile::Writer& writer);
/// Puts the new file in target's place (Writer::Commit); the replaced file's companion goes, as
/// it described what is no longer there.
OSErr CommitReplacement(AtomicFile::Writer& writer, const std::string& target);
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
