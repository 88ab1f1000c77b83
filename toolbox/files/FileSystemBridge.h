// What the other toolbox services (Resource Manager, folders) use of the
// File Manager beneath its Mac API: the POSIX paths behind FSSpecs and FSRefs,
// whole-fork reads and atomic fork replacement, shared reference numbers.
#pragma once

#include "toolbox/files/Files.h"

#include <string>
#include <vector>

namespace FileSystemBridge {

enum class ForkKind { Data, Resource };

// Name of the single volume in full Mac paths ("Linux:home:user:file").
inline constexpr const char* kVolumeName = "Linux";
// The resource fork of a file holds at most this much (24-bit data offsets plus a map).
constexpr size_t kMaxResourceForkSize = 32 * 1024 * 1024;

/// Path named by (vRefNum, dirID, Mac Roman name or ':' partial path); the item itself may be missing.
/// nsvErr, dirNFErr, bdNamErr.
OSErr ResolveName(SInt16 vRefNum, long dirID, ConstStr255Param name, std::string& path);
/// Path named by an FSSpec; the item itself may be missing.
OSErr PathForSpec(const FSSpec& spec, std::string& path);
/// Path of a ref; fnfErr when the ref names nothing.
OSErr PathForRef(const FSRef& ref, std::string& path);
/// FSSpec for a path, existing or not (a mangled "#id" name when the leaf has no short Mac Roman
/// form, which resolves back to the full name); bdNamErr for a new leaf the disk cannot take.
OSErr SpecForPath(const std::string& path, FSSpec& spec);
/// Ref for an existing path.
void RefForPath(const std::string& path, FSRef& ref);
/// Path of a directory id (0: the default directory); dirNFErr.
OSErr PathForDirID(long dirID, std::string& path);

/// The whole fork of a file: fnfErr when the file is missing; an absent resource fork is empty.
OSErr ReadFork(const std::string& path, ForkKind kind, size_t maxBytes, std::vector<UInt8>& bytes);
/// Replaces the whole fork of an existing file atomically (a resource fork in its companion).
OSErr ReplaceFork(const std::string& path, ForkKind kind, const std::vector<UInt8>& bytes);
/// True when a fork of the item is open through the File Manager.
bool IsItemOpen(const std::string& path);
/// Open forks follow a rename of their file.
void ItemRenamed(const std::string& oldPath, const std::string& newPath);
/// True when the fork is open for writing through the File Manager.
bool IsForkOpenForWriting(const std::string& path, ForkKind kind);

/// A reference number no open fork or resource file uses; 0 when all are taken.
SInt16 NewRefNum();
void FreeRefNum(SInt16 refNum);

} // namespace FileSystemBridge
