// Files and folders being written in a folder before they take their place there. Where the file
// system allows, a work file has no name at all (O_TMPFILE), so a process killed while writing
// leaves nothing behind. Elsewhere (FAT, network mounts), and for a work folder always, it is named
// ".grix-work-" and a random part, and locked for as long as its writer has it open, so that the
// next writer in the folder knows a stale one (its process was killed) and removes it.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

namespace WorkFile {

inline constexpr char kPrefix[] = ".grix-work-";

/// A new work file in folder, open for reading and writing, mode 0600, locked: unnamed where the
/// file system allows (outPath empty), else named (outPath its path). The folder's stale work
/// files are removed first. dirNFErr, permErr, dskFulErr, ioErr.
OSErr Create(const std::string& folder, int& outFd, std::string& outPath);
/// Gives the unnamed work file fd the name path, never replacing anything there; 0 or an errno
/// value (EEXIST when path is taken).
int Link(int fd, const std::string& path);
/// Gives the unnamed work file fd a work file's name in folder (outPath); its lock keeps it from
/// the clean-up of others until it is closed.
OSErr Name(int fd, const std::string& folder, std::string& outPath);
/// A new work folder in folder (outPath), mode 0700, empty, locked for as long as outLock is open.
/// The folder's stale work files and folders are removed first. dirNFErr, permErr, dskFulErr, ioErr.
OSErr CreateFolder(const std::string& folder, std::string& outPath, int& outLock);
/// Removes the named work files and folders (with what they hold) of folder that no open writer
/// holds, the user's own only, each held until it is gone; first gives back the folders a killed
/// replace set aside there (AsideFolder::GiveBack).
void RemoveStale(const std::string& folder);
/// Whether a lock's error (flock, fcntl) says the file system keeps no such locks: no lock manager
/// (ENOLCK), none at all (EINVAL, EOPNOTSUPP), or none of that kind on the descriptor (EBADF: NFSv4
/// has no exclusive lock on one not open for writing, as a folder's never is). No live writer can be
/// told from a killed one there; it is no error.
bool NoLocks(int error);

} // namespace WorkFile
