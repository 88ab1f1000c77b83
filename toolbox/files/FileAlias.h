// The Linux form of an alias record: a file's path with its device, inode
// number and birth time. Resolving takes the path while a regular file is there (a file saved
// anew under its name is still the user's file); otherwise it looks for the
// inode near where the file was, on the same device, so that a file renamed or
// moved within its volume is found. The search is bounded in depth and in the
// entries it reads, follows no links and stays on the device.
#pragma once

#include "toolbox/files/Files.h"

#include <string>

namespace grix::files {

/// A new alias record of the file (a handle the caller owns); fnfErr when it does not exist.
OSErr NewFileAlias(const FSSpec& inFile, Handle& outAlias);
/// The file the record stands for; outMoved tells whether it was found away from its path.
/// fnfErr when it cannot be found, paramErr for a damaged record.
OSErr ResolveFileAlias(Handle inAlias, FSSpec& outFile, bool& outMoved);
/// Whether the record stands for the file: the same path, or the same device and inode (a
/// file since moved). Nothing is searched.
bool FileAliasIsOf(Handle inAlias, const FSSpec& inFile);
/// Whether two records stand for the same file by the same rule.
bool FileAliasesMatch(Handle inOne, Handle inTwo);
/// The file's name as it was recorded (UTF-8); empty for a damaged record.
std::string FileAliasName(Handle inAlias);
/// The recorded path; empty for a damaged record.
std::string FileAliasPath(Handle inAlias);

} // namespace grix::files
